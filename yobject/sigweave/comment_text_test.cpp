// Text from the input made safe to stand inside a one-line C comment.
#include "yobject/sigweave/comment_text.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct SafeCase {
  std::string text;
  std::string written;
};

// What appending `text` after a prefix adds to it; the prefix itself stays as it was.
std::string comment_safe(const std::string& text) {
  std::string written = "(";
  append_comment_safe(written, text);
  EXPECT_EQ(written.substr(0, 1), "(");
  return written.substr(1);
}

TEST(CommentText, ControlBytesAreEscapedAndCommentPairsBroken) {
  const SafeCase kCases[] = {
      {"widget.list", "widget.list"},
      {"", ""},
      {"a\nb", "a\\nb"},
      {"\r\t\n", "\\r\\t\\n"},
      {std::string("a\0b", 3), "a\\000b"},
      {"\x01\x07\x0b\x0c\x1b\x1f\x7f", "\\001\\007\\013\\014\\033\\037\\177"},
      {"\x1b"
       "7",
       "\\0337"},
      // The bytes just outside the control range and well-formed UTF-8 are kept; bytes from 0x80
      // up that are not part of it are escaped.
      {" ~\x80\xc3\xa9\xff", " ~\\200\xc3\xa9\\377"},
      {"p*\\\n/ int injected = 1; /\\\n*", "p*\\\\n/ int injected = 1; /\\\\n*"},
      {"p*?\?/\n/ x; /?\?/\n*", "p*?\?/\\n/ x; /?\?/\\n*"},
      {"x*/y", "x* /y"},
      {"/*/", "/ * /"},
      {"*\n/", "*\\n/"},
      {"*/\n/*", "* /\\n/ *"},
      {"a\\", "a\\"},
      // A right-to-left override would reorder the comment in an editor and fails -Werror builds.
      {"a\xe2\x80\xae"
       "b.list",
       "a\\342\\200\\256b.list"},
      // So would a left-to-right mark under -Wbidi-chars=any.
      {"a\342\200\216b.list", "a\\342\\200\\216b.list"},
  };
  for (const SafeCase& row : kCases) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(comment_safe(row.text), row.written);
  }
}

}  // namespace
