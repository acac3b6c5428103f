// Text helpers: formatting, and the excerpt and the escaping of input that diagnostics quote.
#include "platform/strings.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
  std::string text;
  std::string printed;
};

TEST(Escaped, ControlsBecomeEscapesAndOtherBytesStay) {
  const EscapeCase kCases[] = {
      {"widget.list", "widget.list"},
      {"", ""},
      {"a\nSigweave: error: forged", "a\\nSigweave: error: forged"},
      {"\r\t\n", "\\r\\t\\n"},
      {std::string("a\0b", 3), "a\\000b"},
      {"\x1b]0;owned\a\x1b[2J", "\\033]0;owned\\007\\033[2J"},
      {"\x01\x1f\x7f", "\\001\\037\\177"},
      {" ~", " ~"},
      // C1 controls, U+0080 and U+009F, and the code points just outside them.
      {"\xc2\x80|\xc2\x9f", "\\302\\200|\\302\\237"},
      {"\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},
      // Bidirectional controls: U+202A to U+202E and U+2066 to U+2069, and their neighbours.
      {"\xe2\x80\xaa\xe2\x80\xae", "\\342\\200\\252\\342\\200\\256"},
      {"\xe2\x81\xa6\xe2\x81\xa9", "\\342\\201\\246\\342\\201\\251"},
      {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
       "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
      // Lone and cut bytes are not controls of their own.
      {"\x80\xff\xc2", "\x80\xff\xc2"},
      {"\xe2\x80", "\xe2\x80"},
      {"a\\b", "a\\b"},
  };
  for (const EscapeCase& row : kCases) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(escaped(row.text), row.printed);
    EXPECT_EQ(escaped(row.printed), row.printed);
  }
}

TEST(Escaped, AppendsAfterWhatIsThere) {
  std::string out = "name: ";
  append_escaped(out, "a\tb");
  EXPECT_EQ(out, "name: a\\tb");
}

TEST(Excerpt, KeepsShortTextAndCutsLongTextAtTheLimit) {
  struct Case {
    std::size_t length;
    std::string expected;
  };
  const Case cases[] = {
      {0, ""},
      {99, std::string(99, 'x')},
      {100, std::string(100, 'x')},
      {101, std::string(100, 'x') + "..."},
      {10'000'000, std::string(100, 'x') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(excerpt(std::string(c.length, 'x')), c.expected);
  }
}

}  // namespace
