// Lexical scanner for line-oriented text, configured by character sets and flags.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

// Token kinds. A byte that begins no other token is its own kind (0 to 255); named kinds follow.
enum YTokenType : unsigned {
  Y_TOKEN_EOF = 0,
  Y_TOKEN_NONE = 256,
  Y_TOKEN_ERROR = 257,
  Y_TOKEN_CHAR = 258,  // a byte, when char_2_token is off
  Y_TOKEN_INT = 259,
  Y_TOKEN_BINARY = 260,
  Y_TOKEN_OCTAL = 261,
  Y_TOKEN_HEX = 262,
  Y_TOKEN_FLOAT = 263,
  Y_TOKEN_STRING = 264,
  Y_TOKEN_IDENTIFIER_NULL = 265,
  Y_TOKEN_IDENTIFIER = 266,
  Y_TOKEN_COMMENT_SINGLE = 267,
  Y_TOKEN_COMMENT_MULTI = 268,
};

// Why an error token was formed.
enum class ScanError : std::uint8_t {
  kNone,
  kNulByte,
  kUnterminatedComment,
  kUnterminatedString,
  kMalformedNumber
};

struct ScannerConfig {
  const char* cset_skip_characters = "";
  const char* cset_identifier_first = "";
  const char* cset_identifier_nth = "";
  const char* cpair_comment_single = "";  // opening, closing byte; the closing one is not eaten
  unsigned skip_comment_multi : 1 = 0;
  unsigned skip_comment_single : 1 = 0;
  unsigned scan_comment_multi : 1 = 0;  // "/* ... */", may span lines
  unsigned scan_identifier : 1 = 0;
  unsigned scan_identifier_1char : 1 = 0;
  unsigned scan_identifier_NULL : 1 = 0;
  unsigned scan_binary : 1 = 0;      // 0b101
  unsigned scan_octal : 1 = 0;       // 017
  unsigned scan_float : 1 = 0;       // 1.5, .5, 1e3
  unsigned scan_hex : 1 = 0;         // 0x1f
  unsigned scan_hex_dollar : 1 = 0;  // $1f
  unsigned scan_string_sq : 1 = 0;   // 'text', no escapes
  unsigned scan_string_dq : 1 = 0;   // "text", backslash escapes the next byte
  unsigned numbers_2_int : 1 = 0;    // binary, octal and hex numbers become Y_TOKEN_INT
  unsigned int_2_float : 1 = 0;      // integers become Y_TOKEN_FLOAT
  unsigned identifier_2_string : 1 = 0;
  unsigned char_2_token : 1 = 0;
  unsigned store_int64 : 1 = 0;  // integers keep 64 bits; otherwise they are cut to unsigned long
};

// The views stay valid until the next get or peek. They hold at most Scanner::kKeptTextSize
// bytes of a longer text, which is all that a diagnostic quotes, so a token of any length takes
// bounded memory; full_size is the whole text's length.
struct TokenValue {
  std::string_view v_identifier;  // identifier text, as written
  std::string_view text;          // the bytes of a number, string or comment token, as written
  std::uint64_t full_size = 0;
  std::uint64_t v_int = 0;
  double v_float = 0;  // read from the kept text
  unsigned char v_char = 0;
  ScanError v_error = ScanError::kNone;
};

// All scanner state. Input is read in blocks from a descriptor (or from a string, for tests); a
// refill drops the bytes read before it, so memory stays constant however long the input and
// its tokens are. Lines and columns are zero-based inside; line() and the diagnostics add 1.
class Scanner {
 public:
  static constexpr std::size_t kDefaultBlockSize = 64 * 1024;
  // The most of a token's text that its value holds: more than a diagnostic quotes, and more than
  // any keyword.
  static constexpr std::size_t kKeptTextSize = 128;

  // `block_size` is how many bytes one read asks for; tests and fuzzers use tiny blocks so that
  // refills fall inside tokens.
  explicit Scanner(const ScannerConfig& config, std::size_t block_size = kDefaultBlockSize);
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // Reads from `fd` from now on; the caller keeps and closes it. Nothing of the previous input
  // carries over.
  void input_file(int fd);
  void input_text(std::string_view text);

  // Consumes and returns the next token kind; its value and place become current.
  unsigned get_next_token();
  // Returns the next token kind without consuming it, and records it in next_token.
  unsigned peek_next_token();

  // Returns the report "NAME:LINE:COLUMN: error: unexpected FOUND, expected WANTED\n" for the
  // current token; the caller decides where it goes. Quoted input is shortened by excerpt().
  std::string unexp_token(unsigned expected_token, const char* identifier_spec,
                          const char* symbol_spec, const char* symbol_name, const char* message,
                          bool is_error) const;

  unsigned token() const { return current_.kind; }
  const TokenValue& value() const { return current_.value; }
  // The line of the token got last, counted from 1.
  std::uint64_t line() const { return current_.line + 1; }
  std::uint64_t column() const { return current_.column + 1; }
  // errno of a failed read of the current input, 0 while none; a failed read ends the input. A
  // descriptor that has nothing to read yet is waited for, not taken for a failure.
  int read_error() const { return read_error_; }
  // Bytes the read block can hold now; tests and fuzzers watch it stay bounded.
  std::size_t block_capacity() const { return capacity_; }

  std::string input_name;
  unsigned next_token = Y_TOKEN_NONE;

 private:
  struct Token {
    unsigned kind = Y_TOKEN_NONE;
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    // Input offset of the first byte of the token's text, set by each form whose text a refill
    // can fall inside; the refill sets the first of the bytes it drops aside in `kept`, followed
    // by a NUL.
    std::uint64_t start = 0;
    TokenValue value;
    std::array<char, kKeptTextSize + 1> kept{};
  };
  // What a byte at the start of a token begins.
  enum class TokenStart : std::uint8_t {
    kSkip,
    kByte,     // a byte that is its own kind
    kNewline,  // the same, for the newline
    kChar,     // a byte of kind Y_TOKEN_CHAR
    kNul,
    kIdentifier,
    kNumber,
    kNumberAfterDot,
    kNumberAfterDollar,
    kString,
    kComment  // a comment opener, which may begin a comment
  };
  struct FreeBlock {
    void operator()(char* p) const { std::free(p); }
  };

  void fill_token_starts();
  TokenStart form_of(unsigned char c) const;
  TokenStart byte_start(unsigned char c) const;
  void reset_input();
  const char* at() const { return block_.get() + pos_; }
  const char* end() const { return block_.get() + size_; }
  std::uint64_t offset() const { return dropped_ + pos_; }
  Token& scanning() { return have_next_ ? next_ : current_; }
  bool ensure(std::size_t wanted) { return size_ - pos_ >= wanted || ensure_by_refills(wanted); }
  bool ensure_by_refills(std::size_t wanted);
  bool refill();
  void drop_consumed_bytes();
  void grow_block(std::size_t needed);
  void count_newline_at(std::size_t offset);
  void count_newlines_to(std::size_t to);
  void move_to(std::size_t to);
  void move_over_run(std::size_t to);
  std::size_t run_end(std::uint8_t wanted) const;
  void take_class(std::uint8_t wanted);
  std::uint64_t take_digits(std::uint8_t wanted, unsigned base);
  void move_to_byte(Token& token, char byte, bool keep);
  bool next_in_class(std::uint8_t wanted);

  unsigned take_peeked();
  unsigned take_kept_text();
  unsigned char_kind(unsigned char c) const;
  TokenStart begin_token(Token& token, unsigned char& c);
  void set_aside(Token& token);
  std::string_view token_text(Token& token);
  std::string_view kept_text(Token& token);
  unsigned scan(Token& token);
  unsigned take_byte(Token& token, unsigned char c);
  unsigned take_newline(Token& token, unsigned char c);
  unsigned scan_other(Token& token, TokenStart start, unsigned char c);
  bool form_other(Token& token, TokenStart start, unsigned char c);
  void scan_form(Token& token, TokenStart start, unsigned char c);
  bool scan_comment(Token& token, unsigned char c);
  bool is_skipped(const Token& token) const;
  void scan_single_comment(Token& token);
  void scan_multi_comment(Token& token);
  unsigned scan_identifier(Token& token);
  unsigned scan_identifier_on(Token& token, std::size_t size);
  unsigned classify_identifier(Token& token, std::string_view text);
  bool at_exponent();
  void scan_number(Token& token);
  void take_float_part(Token& token);
  void set_integer_value(Token& token, std::uint64_t value);
  void scan_string(Token& token, char quote);

  ScannerConfig config_;
  std::size_t block_size_;
  std::array<std::uint8_t, 256> class_{};
  std::array<TokenStart, 256> start_{};
  bool newline_in_runs_ = false;  // a configured class holds '\n', so runs must count lines
  // The least length of an identifier that stays one and holds no newline, if any does.
  std::size_t plain_identifier_size_ = SIZE_MAX;

  int fd_ = -1;
  // The read block: bytes [0, size_) hold input from the first byte of the live tokens on, and a
  // NUL follows them, so a run of one byte class stops at the end without a bound check.
  std::unique_ptr<char, FreeBlock> block_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  bool at_end_ = false;
  int read_error_ = 0;
  std::uint64_t line_ = 0;
  std::uint64_t dropped_ = 0;  // input bytes dropped from the front of the block so far
  // Offset in the block of the first byte of the current line, which lies before the block once
  // a refill has dropped it; unsigned arithmetic makes a column the difference all the same.
  std::size_t line_origin_ = 0;

  // The current token is a member of its own, so that the scan that writes it is seen apart from
  // the state it reads. A peek sets have_next_ before it scans, so scanning() is the token being
  // formed; the next get moves the peeked token in.
  Token current_;
  Token next_;
  bool have_next_ = false;
};

// Moves over the read block, used by every part of the scanner. These and the functions marked
// inline in scanner.cpp are on the path of every token: without the mark, the scanner takes 4 %
// more instructions on a real list.

// The one place that counts lines; a column is the distance from the start of its line.
inline void Scanner::count_newline_at(std::size_t offset) {
  ++line_;
  line_origin_ = offset + 1;
}

inline void Scanner::move_to(std::size_t to) {
  for (const char *p = at(), *stop = block_.get() + to; p < stop; ++p)
    if (*p == '\n') count_newline_at(static_cast<std::size_t>(p - block_.get()));
  pos_ = to;
}

// Moves over a run of one byte class, which holds no newline unless the configuration puts one
// into a class.
inline void Scanner::move_over_run(std::size_t to) {
  if (newline_in_runs_) return move_to(to);
  pos_ = to;
}

// The offset where the buffered run of bytes of class `wanted` from here ends.
inline std::size_t Scanner::run_end(std::uint8_t wanted) const {
  const char* p = at();
  while (class_[static_cast<unsigned char>(*p)] & wanted) ++p;
  return static_cast<std::size_t>(p - block_.get());
}

// Moves over the bytes of class `wanted` from here on, refilling as the run reaches the end.
inline void Scanner::take_class(std::uint8_t wanted) {
  do {
    move_over_run(run_end(wanted));
  } while (pos_ == size_ && refill());
}

// The text of the token from its first byte to here, at most kKeptTextSize bytes of it: a view
// of the block, or of what was set aside when a refill fell inside the token. Its full length
// goes to full_size.
inline std::string_view Scanner::token_text(Token& token) {
  std::uint64_t size = offset() - token.start;
  token.value.full_size = size;
  if (token.start < dropped_) return kept_text(token);
  return std::string_view(block_.get() + (token.start - dropped_),
                          std::min<std::uint64_t>(size, kKeptTextSize));
}
