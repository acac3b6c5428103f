// Text from the input made safe to stand inside a one-line C comment.
#include "yobject/sigweave/comment_text.h"

#include <cstddef>

#include "platform/strings.h"

// A compiler joins a line that ends in a backslash (or "??/" with trigraphs) to the next before
// it looks for the end of a comment, so no byte that can end a line may stand in one as it is;
// the escapes hold no '*' or '/', so breaking the pairs afterwards sees the same pairs as the
// text. Checking against the byte before also breaks overlaps such as "/*/".
void append_comment_safe(std::string& out, std::string_view text) {
  const std::string printable = escaped(text);
  char last = '\0';
  for (char c : printable) {
    if ((last == '*' && c == '/') || (last == '/' && c == '*')) out += ' ';
    out += c;
    last = c;
  }
}
