// Lexical scanner for line-oriented text, configured by character sets and flags.
#pragma once

#include <array>
#include <cstdint>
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
enum class ScanError { kNone, kNulByte, kUnterminatedComment, kUnterminatedString, kMalformedNumber };

struct ScannerConfig {
  const char* cset_skip_characters;
  const char* cset_identifier_first;
  const char* cset_identifier_nth;
  const char* cpair_comment_single;  // opening byte, closing byte; the closing byte is not eaten
  unsigned case_sensitive : 1;       // governs symbols only; identifier text is kept as written
  unsigned skip_comment_multi : 1;
  unsigned skip_comment_single : 1;
  unsigned scan_comment_multi : 1;  // "/* ... */", may span lines
  unsigned scan_identifier : 1;
  unsigned scan_identifier_1char : 1;
  unsigned scan_identifier_NULL : 1;
  unsigned scan_symbols : 1;  // no symbols can be registered, so every identifier stays one
  unsigned scan_binary : 1;   // 0b101
  unsigned scan_octal : 1;    // 017
  unsigned scan_float : 1;    // 1.5, .5, 1e3
  unsigned scan_hex : 1;      // 0x1f
  unsigned scan_hex_dollar : 1;  // $1f
  unsigned scan_string_sq : 1;   // 'text', no escapes
  unsigned scan_string_dq : 1;   // "text", backslash escapes the next byte
  unsigned numbers_2_int : 1;    // binary, octal and hex numbers become Y_TOKEN_INT
  unsigned int_2_float : 1;      // integers become Y_TOKEN_FLOAT
  unsigned identifier_2_string : 1;
  unsigned char_2_token : 1;
  unsigned symbol_2_token : 1;
  unsigned scope_0_fallback : 1;
  unsigned store_int64 : 1;  // integers keep 64 bits; otherwise they are cut to unsigned long
};

struct TokenValue {
  std::string v_identifier;  // identifier text, as written
  std::string text;          // the bytes of a number, string or comment token, as written
  std::uint64_t v_int = 0;
  double v_float = 0;
  unsigned char v_char = 0;
  ScanError v_error = ScanError::kNone;
};

// All scanner state. Input is read in blocks from a descriptor (or from a string, for tests), so
// memory stays bounded however long the input is. Lines and columns are zero-based inside;
// line() and the diagnostics add 1.
class Scanner {
 public:
  static constexpr std::size_t kDefaultBlockSize = 64 * 1024;

  // `block_size` is how many bytes one read asks for; tests and fuzzers use tiny blocks so that
  // refills fall inside tokens.
  explicit Scanner(const ScannerConfig& config, std::size_t block_size = kDefaultBlockSize);

  // Reads from `fd` from now on; the caller keeps and closes it. Nothing of the previous input
  // carries over.
  void input_file(int fd);
  void input_text(std::string_view text);

  // Consumes and returns the next token kind; its value and place become current.
  unsigned get_next_token();
  // Returns the next token kind without consuming it, and records it in next_token.
  unsigned peek_next_token();

  // Returns the report "NAME:LINE:COLUMN: error: unexpected FOUND, expected WANTED\n" for the
  // current token; the caller decides where it goes.
  std::string unexp_token(unsigned expected_token, const char* identifier_spec, const char* symbol_spec,
                   const char* symbol_name, const char* message, bool is_error) const;

  unsigned token() const { return current_.kind; }
  const TokenValue& value() const { return current_.value; }
  // The line of the token got last, counted from 1.
  unsigned line() const { return current_.line + 1; }
  unsigned column() const { return current_.column + 1; }
  // errno of a failed read of the current input, 0 while none; a failed read ends the input.
  int read_error() const { return read_error_; }

  std::string input_name;
  unsigned next_token = Y_TOKEN_NONE;

 private:
  struct Token {
    unsigned kind = Y_TOKEN_NONE;
    TokenValue value;
    unsigned line = 0;
    unsigned column = 0;
  };
  static constexpr int kEnd = -1;  // no byte equals it, so NUL stays an ordinary byte

  void reset_input();
  int peek_byte(std::size_t ahead = 0);
  void advance();
  bool fill(std::size_t wanted);

  unsigned char_kind(unsigned char c) const;
  void scan(Token& token);
  void skip_blanks_and_comments(Token& token, bool& delivered);
  bool at_single_comment();
  bool at_multi_comment();
  void scan_single_comment(Token& token);
  void scan_multi_comment(Token& token);
  void scan_identifier(Token& token);
  void scan_number(Token& token);
  void scan_string(Token& token, char quote);
  void take_while(Token& token, bool (*accept)(int));
  std::string describe(const Token& token, const char* identifier_spec) const;
  std::string describe_expected(unsigned kind, const char* identifier_spec) const;

  ScannerConfig config_;
  std::size_t block_size_;
  std::array<bool, 256> is_skip_{};
  std::array<bool, 256> is_id_first_{};
  std::array<bool, 256> is_id_nth_{};

  int fd_ = -1;
  std::string block_;
  std::size_t pos_ = 0;
  bool at_end_ = false;
  int read_error_ = 0;
  unsigned line_ = 0;
  unsigned column_ = 0;

  Token current_;
  Token next_;
  bool have_next_ = false;
};
