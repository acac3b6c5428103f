// Text from the input made safe to stand inside a one-line C comment.
#include "yobject/sigweave/comment_text.h"

#include <cstddef>

namespace {

// A compiler joins a line that ends in a backslash (or "??/" with trigraphs) to the next before
// it looks for the end of a comment, so no byte that can end a line may stand in one as it is.
bool is_control(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

void append_escape(std::string& out, char c) {
  switch (c) {
    case '\n': out.append("\\n"); return;
    case '\r': out.append("\\r"); return;
    case '\t': out.append("\\t"); return;
    default: break;
  }
  auto byte = static_cast<unsigned char>(c);
  const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                        static_cast<char>('0' + ((byte >> 3) & 7)),
                        static_cast<char>('0' + (byte & 7))};
  out.append(std::string_view(octal, sizeof octal));
}

}  // namespace

// Checking against the byte before also breaks overlaps such as "/*/".
void append_comment_safe(std::string& out, std::string_view text) {
  char last = '\0';
  std::size_t written = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool control = is_control(c);
    bool pair = (last == '*' && c == '/') || (last == '/' && c == '*');
    if (control || pair) {
      out.append(text.substr(written, i - written));
      written = i;
    }
    if (pair) out += ' ';
    if (control) {
      append_escape(out, c);
      written = i + 1;
    }
    last = c;
  }
  out.append(text.substr(written));
}
