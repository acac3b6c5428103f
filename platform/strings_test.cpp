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
      {"a\xe2\x80\xab", "a\\342\\200\\253"},
      {"a\xe2\x80\xac", "a\\342\\200\\254"},
      {"a\xe2\x80\xad", "a\\342\\200\\255"},
      {"\xe2\x81\xa6\xe2\x81\xa9", "\\342\\201\\246\\342\\201\\251"},
      {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
       "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
      // The marks U+200E, U+200F and U+061C, and their neighbours.
      {"a\xe2\x80\x8e", "a\\342\\200\\216"},
      {"a\xe2\x80\x8f", "a\\342\\200\\217"},
      {"a\xd8\x9c", "a\\330\\234"},
      {"\xe2\x80\x8d\xe2\x80\x90\xd8\x9b\xd8\x9d", "\xe2\x80\x8d\xe2\x80\x90\xd8\x9b\xd8\x9d"},
      // Bytes that are not part of well-formed UTF-8 become escapes one by one: lone continuation
      // bytes, bytes that never occur, truncated sequences (the 8-bit CSI among them).
      {"\x80\xbf\xfe\xff", "\\200\\277\\376\\377"},
      {"\2332J", "\\2332J"},
      {"\xc2", "\\302"},
      {"\xe2\x80", "\\342\\200"},
      {"\342\200a", "\\342\\200a"},
      {"\xf0\x9f\x98", "\\360\\237\\230"},
      {"\xc3\xc3\xa9", "\\303\xc3\xa9"},
      // Overlong forms, encoded surrogates and code points beyond U+10FFFF, beside the nearest
      // well-formed sequences (U+0080, U+0800, U+10000, U+D7FF, U+E000, U+10FFFF).
      {"\xc0\xaf\xc1\xbf", "\\300\\257\\301\\277"},
      {"\xe0\x9f\xbf", "\\340\\237\\277"},
      {"\xf0\x8f\xbf\xbf", "\\360\\217\\277\\277"},
      {"\xed\xa0\x80\xed\xbf\xbf", "\\355\\240\\200\\355\\277\\277"},
      {"\xf4\x90\x80\x80", "\\364\\220\\200\\200"},
      {"\xf5\x80\x80\x80", "\\365\\200\\200\\200"},
      {"\xe0\xa0\x80\xf0\x90\x80\x80\xed\x9f\xbf\xee\x80\x80\xf4\x8f\xbf\xbf",
       "\xe0\xa0\x80\xf0\x90\x80\x80\xed\x9f\xbf\xee\x80\x80\xf4\x8f\xbf\xbf"},
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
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
