// Tests of the lexical scanner: token forms, places, streaming and the unexpected-token report.
#include "platform/scanner.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

// The rules of a line-oriented list format: blanks, "#" comments, no one-letter identifiers.
const ScannerConfig kListConfig = {
    .cset_skip_characters = " \t\r",
    .cset_identifier_first = "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    .cset_identifier_nth = "abcdefghijklmnopqrstuvwxyz_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    .cpair_comment_single = "#\n",
};

// "KIND@LINE:COLUMN" for every token up to and including end of input.
std::string tokens_of(Scanner& scanner) {
  std::string out;
  for (int guard = 0; guard < 1000; ++guard) {
    unsigned kind = scanner.get_next_token();
    const TokenValue& v = scanner.value();
    if (!out.empty()) out += ' ';
    if (kind == Y_TOKEN_IDENTIFIER)
      out += "id(" + std::string(v.v_identifier) + ")";
    else if (kind == Y_TOKEN_INT || kind == Y_TOKEN_FLOAT)
      out += "num(" + std::string(v.text) + ")";
    else if (kind == Y_TOKEN_STRING)
      out += "str(" + std::string(v.text) + ")";
    else if (kind == Y_TOKEN_ERROR)
      out += "error";
    else if (kind == '\n')
      out += "nl";
    else if (kind == Y_TOKEN_EOF)
      out += "eof";
    else
      out += "c" + std::to_string(kind);
    out += "@" + std::to_string(scanner.line()) + ":" + std::to_string(scanner.column());
    if (kind == Y_TOKEN_EOF) break;
  }
  return out;
}

std::string tokens_of(std::string_view text) {
  Scanner scanner(kListConfig);
  scanner.input_text(text);
  return tokens_of(scanner);
}

// What `read_all` makes of `text` read from a pipe in blocks of `block_size` bytes, so refills
// fall inside tokens and between the two bytes of "/*" or "0x". The text must fit into the pipe.
std::string through_pipe(std::string_view text, std::size_t block_size,
                         const std::function<std::string(Scanner&)>& read_all) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  bool written = write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fds[1]);
  Scanner scanner(kListConfig, block_size);
  const std::size_t block = scanner.block_capacity();
  scanner.input_file(fds[0]);
  std::string result = written ? read_all(scanner) : "write failed";
  // However refills fall, between tokens or inside them, the block stays the one it was.
  if (scanner.block_capacity() != block) result += " (the block grew)";
  close(fds[0]);
  return result;
}

std::string tokens_through_pipe(std::string_view text, std::size_t block_size) {
  return through_pipe(text, block_size, [](Scanner& s) { return tokens_of(s); });
}

TEST(ScannerTest, TokenForms) {
  struct Case {
    const char* name;
    std::string input;
    const char* tokens;
  };
  const Case cases[] = {
      {"signature", "VOID:INT,STRING\n",
       "id(VOID)@1:1 c58@1:5 id(INT)@1:6 c44@1:9 id(STRING)@1:10 nl@1:16 eof@2:1"},
      {"blanks and carriage return", " \tVOID :\r\n", "id(VOID)@1:3 c58@1:8 nl@1:10 eof@2:1"},
      {"digits continue an identifier", "INT64 _MY_TYPE",
       "id(INT64)@1:1 id(_MY_TYPE)@1:7 eof@1:15"},
      {"one letter is a character", "X Y1", "c88@1:1 id(Y1)@1:3 eof@1:5"},
      {"comment keeps its newline", "A1 # note\nB2", "id(A1)@1:1 nl@1:10 id(B2)@2:1 eof@2:3"},
      {"multi-line comment counts lines", "/* a\nb */ CC\n", "id(CC)@2:6 nl@2:8 eof@3:1"},
      {"unterminated comment", "AA /* open\n", "id(AA)@1:1 error@1:4 eof@2:1"},
      {"NUL byte is an error", std::string("AA\0BB", 5), "id(AA)@1:1 error@1:3 id(BB)@1:4 eof@1:6"},
      {"NUL byte inside a comment", std::string("#\0x\nAA", 6), "nl@1:4 id(AA)@2:1 eof@2:3"},
      {"high bytes are characters", "\xc3\xa9", "c195@1:1 c169@1:2 eof@1:3"},
      {"numbers", "12 017 0x1F 1.5 .5 2e3",
       "num(12)@1:1 num(017)@1:4 num(0x1F)@1:8 num(1.5)@1:13 "
       "num(.5)@1:17 num(2e3)@1:20 eof@1:23"},
      {"the digit 9", "19 0x9F", "num(19)@1:1 num(0x9F)@1:4 eof@1:8"},
      {"hex and octal take no fraction", "0x1.5 017.5",
       "num(0x1)@1:1 num(.5)@1:4 num(017)@1:7 num(.5)@1:10 eof@1:12"},
      {"exponents with a sign", "1e+5 2E-3 4e+",
       "num(1e+5)@1:1 num(2E-3)@1:6 error@1:11 c43@1:13 eof@1:14"},
      {"leading zero before 8 or 9", "08 09 07", "error@1:1 error@1:4 num(07)@1:7 eof@1:9"},
      {"number after a dot", "AA .5 $1", "id(AA)@1:1 num(.5)@1:4 c36@1:7 num(1)@1:8 eof@1:9"},
      {"hex opener at the end", "AA 0x", "id(AA)@1:1 num(0x)@1:4 eof@1:6"},
      {"slash without star", "AA / BB", "id(AA)@1:1 c47@1:4 id(BB)@1:6 eof@1:8"},
      {"comment opener at the end", "AA /", "id(AA)@1:1 c47@1:4 eof@1:5"},
      {"star inside a comment", "/** a * b **/BB", "id(BB)@1:14 eof@1:16"},
      {"number running into letters", "12ab CC", "error@1:1 id(CC)@1:6 eof@1:8"},
      {"strings", "'a b' \"c\\\"d\"", "str('a b')@1:1 str(\"c\\\"d\")@1:7 eof@1:13"},
      {"unterminated string", "'abc", "error@1:1 eof@1:5"},
      {"comment closes only after its opener", "/*/ x */AA", "id(AA)@1:9 eof@1:11"},
      {"upper-case hex opener", "0X1F AA", "num(0X1F)@1:1 id(AA)@1:6 eof@1:8"},
      {"backslash inside single quotes", "'a\\' BB", "str('a\\')@1:1 id(BB)@1:6 eof@1:8"},
      {"backslash before the end", "\"a\\", "error@1:1 eof@1:4"},
      {"escaped newline in a string", "\"a\\\nb\" CC", "str(\"a\\\nb\")@1:1 id(CC)@2:4 eof@2:6"},
      {"comment at the end", "AA # note", "id(AA)@1:1 eof@1:10"},
      {"NUL byte alone", std::string("\0", 1), "error@1:1 eof@1:2"},
      {"refills between tokens", "AB CD,EF\nGH:IJ\n",
       "id(AB)@1:1 id(CD)@1:4 c44@1:6 id(EF)@1:7 nl@1:9 id(GH)@2:1 c58@2:3 id(IJ)@2:4 nl@2:6 "
       "eof@3:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tokens_of(c.input), c.tokens);
    for (std::size_t block_size : {1, 2, 3, 7}) {
      SCOPED_TRACE("blocks of " + std::to_string(block_size));
      EXPECT_EQ(tokens_through_pipe(c.input, block_size), c.tokens);
    }
  }
}

TEST(ScannerTest, PeekLeavesTheCurrentTokenAlone) {
  Scanner scanner(kListConfig);
  scanner.input_text("AA\nBB\n");
  EXPECT_EQ(scanner.get_next_token(), Y_TOKEN_IDENTIFIER);
  EXPECT_EQ(scanner.peek_next_token(), '\n');
  EXPECT_EQ(scanner.next_token, '\n');
  EXPECT_EQ(scanner.value().v_identifier, "AA");
  EXPECT_EQ(scanner.line(), 1u);
  EXPECT_EQ(scanner.get_next_token(), '\n');
  EXPECT_EQ(scanner.next_token, Y_TOKEN_NONE);
  EXPECT_EQ(scanner.get_next_token(), Y_TOKEN_IDENTIFIER);
  EXPECT_EQ(scanner.value().v_identifier, "BB");
  EXPECT_EQ(scanner.line(), 2u);
}

// A token got after a peek keeps its own text when the token after it is peeked in turn.
TEST(ScannerTest, AGotTokenKeepsItsTextWhenTheNextIsPeeked) {
  Scanner scanner(kListConfig);
  scanner.input_text("AB 12 CD");
  scanner.peek_next_token();
  scanner.get_next_token();
  scanner.peek_next_token();
  EXPECT_EQ(scanner.value().v_identifier, "AB");
  scanner.get_next_token();
  scanner.peek_next_token();
  EXPECT_EQ(scanner.value().text, "12");
}

// Every field of a value as "name=value", the fields left at zero omitted.
std::string set_fields(const TokenValue& v) {
  std::string out;
  if (!v.v_identifier.empty()) out += " id=" + std::string(v.v_identifier);
  if (!v.text.empty()) out += " text=" + std::string(v.text);
  if (v.full_size != 0) out += " size=" + std::to_string(v.full_size);
  if (v.v_char != 0) out += " char=" + std::to_string(v.v_char);
  if (v.v_error != ScanError::kNone) out += " error";
  return out;
}

// A token's value holds its own fields and no field of a token before it, whether each token is
// got straight away or peeked first.
TEST(ScannerTest, AValueHoldsNoFieldOfTheTokenBefore) {
  const std::string text = "1.5 AB 'q' , 0x1f CD\n\"u;";
  const std::string expected =
      "| text=1.5 size=3| id=AB size=2| text='q' size=3| char=44"
      "| text=0x1f size=4| id=CD size=2| char=10| error|";
  for (bool peek_first : {false, true}) {
    SCOPED_TRACE(peek_first);
    Scanner scanner(kListConfig);
    scanner.input_text(text);
    std::string got = "|";
    for (int i = 0; i < 8; ++i) {
      if (peek_first) scanner.peek_next_token();
      scanner.get_next_token();
      got += set_fields(scanner.value()) + "|";
    }
    EXPECT_EQ(got, expected);
  }
}

TEST(ScannerTest, NewInputDropsAPeekedToken) {
  Scanner scanner(kListConfig);
  scanner.input_text("AA");
  scanner.get_next_token();
  EXPECT_EQ(scanner.peek_next_token(), Y_TOKEN_EOF);
  scanner.input_text("BB\n");
  EXPECT_EQ(tokens_of(scanner), "id(BB)@1:1 nl@1:3 eof@2:1");
}

// A new input starts at line 1, column 1, however far the last one went.
TEST(ScannerTest, ANewInputStartsAtItsFirstLineAndColumn) {
  Scanner scanner(kListConfig);
  scanner.input_text("AA\nBB CC\n");
  EXPECT_EQ(tokens_of(scanner), "id(AA)@1:1 nl@1:3 id(BB)@2:1 id(CC)@2:4 nl@2:6 eof@3:1");
  scanner.input_text(" DD\n");
  EXPECT_EQ(tokens_of(scanner), "id(DD)@1:2 nl@1:4 eof@2:1");
}

// A pipe delivers the input in pieces; tokens that straddle block boundaries stay whole.
TEST(ScannerTest, StreamsLongInputFromADescriptor) {
  std::string long_name(100000, 'A');
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "VOID:INT,STRING\n";
  text += long_name + "\n";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::thread writer([&] {
    std::string_view rest = text;
    while (!rest.empty()) {
      ssize_t n = write(fds[1], rest.data(), std::min<std::size_t>(rest.size(), 4099));
      if (n <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    close(fds[1]);
  });
  Scanner scanner(kListConfig);
  scanner.input_file(fds[0]);
  unsigned identifiers = 0;
  unsigned kind;
  while ((kind = scanner.get_next_token()) != Y_TOKEN_EOF) {
    if (kind == Y_TOKEN_IDENTIFIER) ++identifiers;
  }
  writer.join();
  close(fds[0]);
  EXPECT_EQ(identifiers, 2000u * 3 + 1);
  EXPECT_EQ(scanner.line(), 2002u);
  EXPECT_EQ(scanner.read_error(), 0);
}

// Writes `text` into a pipe from another thread and scans it all in blocks of 4 KiB; returns the
// largest read block the scanner held.
std::size_t largest_block_for(const std::string& text, unsigned* identifiers) {
  int fds[2];
  if (pipe(fds) != 0) return 0;
  std::thread writer([&] {
    std::string_view rest = text;
    while (!rest.empty()) {
      ssize_t n = write(fds[1], rest.data(), rest.size());
      if (n <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    close(fds[1]);
  });
  Scanner scanner(kListConfig, 4096);
  scanner.input_file(fds[0]);
  std::size_t largest = 0;
  *identifiers = 0;
  for (unsigned kind; (kind = scanner.get_next_token()) != Y_TOKEN_EOF;) {
    if (kind == Y_TOKEN_IDENTIFIER) ++*identifiers;
    largest = std::max(largest, scanner.block_capacity());
  }
  writer.join();
  close(fds[0]);
  return largest;
}

// What is skipped is not kept, and a long token is held once: the block grows by doubling, and
// the part that no read has reached yet costs address space only.
TEST(ScannerTest, ReadBlockStaysBoundedByTheLongestToken) {
  constexpr std::size_t kLong = 1 << 20;
  struct Case {
    const char* name;
    std::string text;
    std::size_t at_most;
  };
  const Case cases[] = {
      {"multi-line comment", "AA /*" + std::string(kLong, 'c') + "*/ BB\n", 16 * 1024},
      {"single-line comment", "AA #" + std::string(kLong, 'c') + "\nBB\n", 16 * 1024},
      {"blanks", "AA" + std::string(kLong, ' ') + "BB\n", 16 * 1024},
      {"identifier", "AA " + std::string(kLong, 'I') + " BB\n", 16 * 1024},
      {"number", "AA " + std::string(kLong, '7') + " BB\n", 16 * 1024},
      {"string", "AA '" + std::string(kLong, 's') + "' BB\n", 16 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned identifiers = 0;
    EXPECT_LE(largest_block_for(c.text, &identifiers), c.at_most);
    EXPECT_EQ(identifiers, std::string_view(c.name) == "identifier" ? 3u : 2u);
  }
}

// "KIND:KEPT:FULL_SIZE" of the current token: the text its value holds and the length it stands
// for.
std::string token_text_of(const Scanner& scanner, unsigned kind) {
  const TokenValue& v = scanner.value();
  std::string_view kept = kind == Y_TOKEN_IDENTIFIER ? v.v_identifier : v.text;
  return std::to_string(kind) + ":" + std::string(kept) + ":" + std::to_string(v.full_size);
}

// The same of the second token.
std::string second_token_text(Scanner& scanner) {
  scanner.get_next_token();
  unsigned kind = scanner.get_next_token();
  return token_text_of(scanner, kind);
}

// The same, with the second token peeked first, so its kept text moves to the current token.
std::string second_token_text_peeked(Scanner& scanner) {
  scanner.get_next_token();
  unsigned peeked = scanner.peek_next_token();
  unsigned kind = scanner.get_next_token();
  if (kind != peeked) return "peeked " + std::to_string(peeked) + ", got " + std::to_string(kind);
  return token_text_of(scanner, kind);
}

// A token keeps the first kKeptTextSize bytes of its text whatever its length and wherever reads
// fall inside it, and counts the rest.
TEST(ScannerTest, LongTokensKeepABoundedPrefixAndTheirLength) {
  constexpr std::size_t kKept = Scanner::kKeptTextSize;
  const std::string ids(5000, 'I');
  const std::string digits(5000, '7');
  const std::string quoted = "'" + std::string(5000, 's') + "'";
  struct Case {
    std::string input;
    std::string want;
  };
  const Case cases[] = {
      {"AA " + ids + "\n", "266:" + ids.substr(0, kKept) + ":5000"},
      {"AA " + ids.substr(0, kKept) + "\n", "266:" + ids.substr(0, kKept) + ":128"},
      {"AA " + ids.substr(0, kKept - 1) + "\n", "266:" + ids.substr(0, kKept - 1) + ":127"},
      {"AA " + digits + "\n", "259:" + digits.substr(0, kKept) + ":5000"},
      {"AA " + digits + "x\n", "257:" + digits.substr(0, kKept) + ":5001"},
      {"AA " + quoted + "\n", "264:" + quoted.substr(0, kKept) + ":5002"},
      {"AA INT\n", "266:INT:3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 20) + "... of " + std::to_string(c.input.size()) + " bytes");
    Scanner scanner(kListConfig);
    scanner.input_text(c.input);
    EXPECT_EQ(second_token_text(scanner), c.want);
    for (std::size_t block_size : {1, 7, 100, 4096}) {
      SCOPED_TRACE("blocks of " + std::to_string(block_size));
      EXPECT_EQ(through_pipe(c.input, block_size, second_token_text), c.want);
      EXPECT_EQ(through_pipe(c.input, block_size, second_token_text_peeked), c.want);
    }
  }
}

TEST(ScannerTest, ReadFailureEndsTheInputWithItsError) {
  int fd = ::open(".", O_RDONLY);
  ASSERT_GE(fd, 0);
  Scanner scanner(kListConfig);
  scanner.input_file(fd);
  EXPECT_EQ(scanner.get_next_token(), Y_TOKEN_EOF);
  EXPECT_EQ(scanner.read_error(), EISDIR);
  close(fd);
}

TEST(ScannerTest, UnexpectedTokenReport) {
  struct Case {
    std::string input;
    int tokens_to_get;
    unsigned expected;
    std::string report;
  };
  const Case cases[] = {
      {"VOID:INT STRING\n", 4, '\n',
       "in:1:10: error: unexpected type name 'STRING', expected end of line\n"},
      {"VOID\n", 2, ':', "in:1:5: error: unexpected end of line, expected ':'\n"},
      {"VOID:INT", 4, '\n', "in:1:9: error: unexpected end of file, expected end of line\n"},
      {",", 1, Y_TOKEN_IDENTIFIER, "in:1:1: error: unexpected ',', expected type name\n"},
      {"\x07", 1, Y_TOKEN_IDENTIFIER, "in:1:1: error: unexpected byte 0x07, expected type name\n"},
      {"\xff", 1, Y_TOKEN_IDENTIFIER, "in:1:1: error: unexpected byte 0xff, expected type name\n"},
      {"VOID:12", 3, Y_TOKEN_IDENTIFIER,
       "in:1:6: error: unexpected number '12', expected type name\n"},
      {"VOID:\"s\"", 3, Y_TOKEN_IDENTIFIER,
       "in:1:6: error: unexpected string \"s\", expected type name\n"},
      {std::string("VOID:\"s\0t\"", 10), 3, Y_TOKEN_IDENTIFIER,
       "in:1:6: error: unexpected string \"s, expected type name\n"},
      {std::string("\0", 1), 1, Y_TOKEN_IDENTIFIER,
       "in:1:1: error: unexpected NUL byte, expected type name\n"},
      {"\n\n/*", 3, Y_TOKEN_IDENTIFIER,
       "in:3:1: error: unexpected unterminated comment, expected type name\n"},
      {"VOID:1.5", 3, Y_TOKEN_IDENTIFIER,
       "in:1:6: error: unexpected number '1.5', expected type name\n"},
      {"VOID:1.5", 3, Y_TOKEN_FLOAT, "in:1:6: error: unexpected number '1.5', expected number\n"},
      {"VOID:12", 3, Y_TOKEN_NONE, "in:1:6: error: unexpected number '12'\n"},
      {"VOID:0x1F", 3, Y_TOKEN_HEX, "in:1:6: error: unexpected number '0x1F', expected number\n"},
      {"VOID:08", 3, Y_TOKEN_IDENTIFIER,
       "in:1:6: error: unexpected malformed number '08', expected type name\n"},
      {"'abc", 1, Y_TOKEN_STRING,
       "in:1:1: error: unexpected unterminated string, expected string\n"},
      {"# only a comment", 1, Y_TOKEN_CHAR,
       "in:1:17: error: unexpected end of file, expected character\n"},
      // The printable range is 0x20 to 0x7e; a space is skipped, so it shows on the expected side.
      {"\x1f", 1, ' ', "in:1:1: error: unexpected byte 0x1f, expected ' '\n"},
      {"~", 1, Y_TOKEN_IDENTIFIER, "in:1:1: error: unexpected '~', expected type name\n"},
      {"\x7f", 1, Y_TOKEN_IDENTIFIER, "in:1:1: error: unexpected byte 0x7f, expected type name\n"},
      {"\x80", 1, Y_TOKEN_IDENTIFIER, "in:1:1: error: unexpected byte 0x80, expected type name\n"},
      // Quoted input is cut after 100 bytes.
      {"VOID:INT " + std::string(100, 'A'), 4, '\n',
       "in:1:10: error: unexpected type name '" + std::string(100, 'A') +
           "', expected end of line\n"},
      {"VOID:INT " + std::string(101, 'A'), 4, '\n',
       "in:1:10: error: unexpected type name '" + std::string(100, 'A') +
           "...', expected end of line\n"},
      {"VOID:" + std::string(250, '7'), 3, Y_TOKEN_IDENTIFIER,
       "in:1:6: error: unexpected number '" + std::string(100, '7') + "...', expected type name\n"},
      {"VOID:9" + std::string(250, 'x'), 3, Y_TOKEN_IDENTIFIER,
       "in:1:6: error: unexpected malformed number '9" + std::string(99, 'x') +
           "...', expected type name\n"},
      {"VOID:'" + std::string(250, 's') + "'", 3, Y_TOKEN_IDENTIFIER,
       "in:1:6: error: unexpected string '" + std::string(99, 's') + "..., expected type name\n"},
      // Quoted input is escaped, so that the report stays one line a terminal shows as it is.
      {"VOID:\"a\nb\x1b\"", 3, Y_TOKEN_IDENTIFIER,
       "in:1:6: error: unexpected string \"a\\nb\\033\", expected type name\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    Scanner scanner(kListConfig);
    scanner.input_name = "in";
    scanner.input_text(c.input);
    for (int i = 0; i < c.tokens_to_get; ++i) scanner.get_next_token();
    EXPECT_EQ(scanner.unexp_token(c.expected, "type name", nullptr, nullptr, nullptr, true),
              c.report);
  }
}

// "FIRST|BYTES|more" of the window on the current token's line, and its token's column and span.
std::string window_of(const Scanner& scanner) {
  const LineWindow window = scanner.token_line();
  const SourceLine line = window.line();
  return std::to_string(line.number) + ":" + std::to_string(line.first) + "|" +
         std::string(line.bytes) + "|" + (line.cut_after ? "more" : "end");
}

struct LineCase {
  const char* name;
  std::string input;
  int tokens_to_get;
  std::string window;     // what window_of gives for the whole input at hand
  std::size_t token_end;  // bytes of the window that every read holds: up to the token's end
};

// The window holds the token's line around it, however the reads fall: at least up to the token's
// end, and no more than the reads brought, which is the whole line when the input is at hand. It
// is cut after only where the line goes on past what a window holds.
TEST(ScannerTest, TheCurrentTokenKeepsAWindowOnItsLine) {
  const std::string blanks(5000, ' ');
  const std::string ids(5000, 'I');
  const LineCase cases[] = {
      {"a keyword", "VOID:INTT,INT\nBB\n", 3, "1:0|VOID:INTT,INT|end", 9},
      {"a newline ends its line", "VOID\nBB\n", 2, "1:0|VOID|end", 4},
      {"the end of the input", "AA:BB", 4, "1:0|AA:BB|end", 5},
      {"after a multi-line comment", "/*\n\n*/ AB\n", 1, "3:0|*/ AB|end", 5},
      {"a string runs past its line", "AA:'x\ny'\n", 3, "1:0|AA:'x|end", 5},
      {"an unterminated comment", "AA /* x\ny\n", 2, "1:0|AA /* x|end", 7},
      {"the line's tail before a token far into it", "AA" + blanks + "BB CC\n", 2,
       "1:" + std::to_string(5002 - LineWindow::kBefore) + "|" +
           std::string(LineWindow::kBefore, ' ') + "BB CC|end",
       LineWindow::kBefore + 2},
      {"a long token", "AA " + ids + "\n", 2,
       "1:0|AA " + ids.substr(0, LineWindow::kCapacity - 3) + "|more", LineWindow::kCapacity},
      {"a long token far into its line", "AA" + blanks + ids + " CC\n", 2,
       "1:" + std::to_string(5002 - LineWindow::kBefore) + "|" +
           std::string(LineWindow::kBefore, ' ') + ids.substr(0, LineWindow::kBefore) + "|more",
       LineWindow::kCapacity},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto window_at_token = [&](Scanner& scanner) {
      for (int i = 0; i < c.tokens_to_get; ++i) scanner.get_next_token();
      return window_of(scanner);
    };
    Scanner scanner(kListConfig);
    scanner.input_text(c.input);
    EXPECT_EQ(window_at_token(scanner), c.window);
    EXPECT_EQ(through_pipe(c.input, 4096, window_at_token), c.window);
    const std::string whole = c.window.substr(0, c.window.rfind('|'));
    const std::size_t bytes_at = whole.find('|') + 1;
    for (std::size_t block_size : {1, 2, 3, 7, 100}) {
      SCOPED_TRACE("blocks of " + std::to_string(block_size));
      std::string got = through_pipe(c.input, block_size, window_at_token);
      std::string got_bytes = got.substr(0, got.rfind('|'));
      EXPECT_EQ(whole.substr(0, got_bytes.size()), got_bytes) << got;
      EXPECT_GE(got_bytes.size(), bytes_at + c.token_end) << got;
    }
  }
}

// Without a comment pair, no byte opens a single-line comment, not even a NUL.
TEST(ScannerTest, NoCommentPairMakesEveryByteAToken) {
  for (const char* pair : {"", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(pair ? "empty pair" : "no pair");
    ScannerConfig config = kListConfig;
    config.cpair_comment_single = pair;
    Scanner scanner(config);
    scanner.input_text(std::string("AA\0#BB\n", 7));
    EXPECT_EQ(tokens_of(scanner), "id(AA)@1:1 error@1:3 c35@1:4 id(BB)@1:5 nl@1:7 eof@2:1");
  }
}

// A digit that ends no number of its base makes the number malformed, even where digits do not
// continue an identifier.
TEST(ScannerTest, StrayDigitsMakeANumberMalformedWithoutDigitsInIdentifiers) {
  ScannerConfig config = kListConfig;
  config.cset_identifier_nth = "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  Scanner scanner(config);
  scanner.input_text("08 AB");
  EXPECT_EQ(tokens_of(scanner), "error@1:1 id(AB)@1:4 eof@1:6");
}

// A configuration that asks for a form this scanner does not implement is a broken precondition.
TEST(ScannerDeathTest, RefusesFormsThatAreNotImplemented) {
  struct Case {
    const char* field;
    void (*change)(ScannerConfig&);
    const char* message =
        "Tevra: error: scanner: the configuration asks for a form not implemented";
  };
  const Case cases[] = {
      {"scan_binary", [](ScannerConfig& c) { c.forms.scan_binary = 1; }},
      {"scan_hex_dollar", [](ScannerConfig& c) { c.forms.scan_hex_dollar = 1; }},
      {"scan_identifier_1char", [](ScannerConfig& c) { c.forms.scan_identifier_1char = 1; }},
      {"identifier_2_string", [](ScannerConfig& c) { c.forms.identifier_2_string = 1; }},
      {"char_2_token", [](ScannerConfig& c) { c.forms.char_2_token = 0; }},
      {"skip_comment_single", [](ScannerConfig& c) { c.forms.skip_comment_single = 0; }},
      {"cpair_comment_single", [](ScannerConfig& c) { c.cpair_comment_single = "#"; },
       "Tevra: error: scanner: a comment pair is two bytes, not 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ScannerConfig config = kListConfig;
    c.change(config);
    EXPECT_DEATH(Scanner scanner(config), c.message);
  }
}

std::atomic<int> signals_caught{0};
void count_signal(int) { ++signals_caught; }

// A signal whose handler does not restart calls interrupts the wait for input, blocking in read()
// or, on a non-blocking descriptor, in poll(); the scanner waits on, and the token arrives whole.
TEST(ScannerTest, SignalsWhileWaitingForInputAreNoReadError) {
  struct sigaction action = {};
  action.sa_handler = count_signal;
  sigemptyset(&action.sa_mask);
  struct sigaction old_action;
  ASSERT_EQ(sigaction(SIGUSR1, &action, &old_action), 0);
  for (bool non_blocking : {false, true}) {
    SCOPED_TRACE(non_blocking ? "non-blocking" : "blocking");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    if (non_blocking) fcntl(fds[0], F_SETFL, O_NONBLOCK);
    signals_caught = 0;
    pthread_t reader = pthread_self();
    std::thread writer([&] {
      for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pthread_kill(reader, SIGUSR1);
      }
      EXPECT_EQ(write(fds[1], "AB\n", 3), 3);
      close(fds[1]);
    });
    Scanner scanner(kListConfig);
    scanner.input_file(fds[0]);
    std::string tokens = tokens_of(scanner);
    writer.join();
    close(fds[0]);
    EXPECT_EQ(tokens, "id(AB)@1:1 nl@1:3 eof@2:1");
    EXPECT_EQ(scanner.read_error(), 0);
    EXPECT_GT(signals_caught.load(), 0);
  }
  sigaction(SIGUSR1, &old_action, nullptr);
}

// Once a read finds the end, the descriptor is read no more: on a terminal the end comes between
// bytes, and what is typed after it belongs to no input of this scanner.
TEST(ScannerTest, TheEndOfAnInputIsFinal) {
  int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal < 0) GTEST_SKIP() << "no pseudo-terminal";
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  int fd = open(ptsname(terminal), O_RDONLY | O_NOCTTY);
  ASSERT_GE(fd, 0);
  // A slash looks one byte ahead, past the end. The first ^D ends a read of "/", the second one
  // ends a read of nothing: the end of input.
  const std::string typed =
      "/\x04\x04"
      "AB\n";
  ASSERT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  Scanner scanner(kListConfig);
  scanner.input_file(fd);
  EXPECT_EQ(scanner.get_next_token(), '/');
  EXPECT_EQ(scanner.get_next_token(), Y_TOKEN_EOF);
  close(fd);
  close(terminal);
}

}  // namespace
