// Lexical scanner for line-oriented text, configured by character sets and flags.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_window.h"

// Token kinds. A byte that begins no other token is its own kind (0 to 255); named kinds follow.
enum YTokenType : unsigned {
  Y_TOKEN_EOF = 0,
  Y_TOKEN_NONE = 256,
  Y_TOKEN_ERROR = 257,
  Y_TOKEN_CHAR = 258,
  Y_TOKEN_INT = 259,
  Y_TOKEN_BINARY = 260,
  Y_TOKEN_OCTAL = 261,
  Y_TOKEN_HEX = 262,
  Y_TOKEN_FLOAT = 263,
  Y_TOKEN_STRING = 264,
  Y_TOKEN_IDENTIFIER_NULL = 265,
  Y_TOKEN_IDENTIFIER = 266,
  Y_TOKEN_COMMENT_SINGLE = 267,
  Y_TOKEN_COMMENT_MULTI = 268
};

// Why an error token was formed.
enum class ScanError : std::uint8_t {
  kNone,
  kNulByte,
  kUnterminatedComment,
  kUnterminatedString,
  kMalformedNumber
};

// The forms of a signature list, the only ones implemented: each flag's default is its one legal
// value, and making a scanner with any other ends the process.
struct ScannerForms {
  unsigned skip_comment_multi : 1 = 1;  // comments are skipped
  unsigned skip_comment_single : 1 = 1;
  unsigned scan_comment_multi : 1 = 1;  // "/* ... */", may span lines
  unsigned scan_identifier : 1 = 1;
  unsigned scan_identifier_1char : 1 = 0;  // a lone identifier byte is a byte token
  unsigned scan_identifier_NULL : 1 = 0;
  unsigned scan_binary : 1 = 0;
  unsigned scan_octal : 1 = 1;  // 017
  unsigned scan_float : 1 = 1;  // 1.5, .5, 1e3
  unsigned scan_hex : 1 = 1;    // 0x1f
  unsigned scan_hex_dollar : 1 = 0;
  unsigned scan_string_sq : 1 = 1;  // 'text', no escapes
  unsigned scan_string_dq : 1 = 1;  // "text", backslash escapes the next byte
  unsigned numbers_2_int : 1 = 1;   // octal and hex numbers are Y_TOKEN_INT
  unsigned int_2_float : 1 = 0;
  unsigned identifier_2_string : 1 = 0;
  unsigned char_2_token : 1 = 1;  // a byte token's kind is the byte
  unsigned store_int64 : 1 = 0;
  bool operator==(const ScannerForms&) const = default;
};

// The character sets are free; the forms are those of ScannerForms.
struct ScannerConfig {
  const char* cset_skip_characters = "";
  const char* cset_identifier_first = "";
  const char* cset_identifier_nth = "";
  // Empty, or the opening and the closing byte; the closing one is not eaten.
  const char* cpair_comment_single = "";
  ScannerForms forms = {};
};

// The views hold at most Scanner::kKeptTextSize bytes of the token's text, which is all that a
// diagnostic quotes, and stay valid until the next get; full_size is the whole text's length.
struct TokenValue {
  std::string_view v_identifier;  // identifier text, as written
  std::string_view text;          // the bytes of a number or string token, as written
  std::uint64_t full_size = 0;
  unsigned char v_char = 0;
  ScanError v_error = ScanError::kNone;
};

// All scanner state. Input is read through one block of fixed size, and a token keeps a bounded
// prefix of its text, so memory stays constant however long the input and its tokens are. Of the
// current line the block keeps the last LineWindow::kCapacity bytes read, and of the line of the
// token scanned last a LineWindow is saved when its bytes would leave the block, so a token's line
// is there to quote however long the line or the token. A token reads no byte past its end but
// those its form looks at, and nothing is read before a token is asked for: a line that a pipe or
// a terminal delivers is answered at its newline. Lines and columns are zero-based inside; line()
// and column() add 1.
class Scanner {
 public:
  static constexpr std::size_t kDefaultBlockSize = 64 * 1024;
  // More than a diagnostic quotes, and more than any keyword.
  static constexpr std::size_t kKeptTextSize = 128;

  // `block_size` is how many bytes one read asks for; tests use tiny blocks so that refills fall
  // inside tokens. Ends the process when `config` asks for a form that is not implemented.
  explicit Scanner(const ScannerConfig& config, std::size_t block_size = kDefaultBlockSize);
  // Not copyable: the place in the input points into the scanner's own block.
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // Reads from `fd` from now on; the caller keeps and closes it. Nothing of the previous input
  // carries over.
  void input_file(int fd);
  // Reads a copy of `text` from now on.
  void input_text(std::string_view text);

  // Consumes and returns the next token kind; its value and place become current.
  unsigned get_next_token();
  // Returns the next token kind without consuming it, and records it in next_token.
  unsigned peek_next_token();

  // Returns the report "NAME:LINE:COLUMN: error: unexpected FOUND, expected WANTED\n" for the
  // current token, on one line with the input it quotes escaped; the caller decides where it goes.
  std::string unexp_token(unsigned expected_token, const char* identifier_spec,
                          const char* symbol_spec, const char* symbol_name, const char* message,
                          bool is_error) const;

  // The window on the line of the current token, around the token, as far as the line has been
  // read: nothing more is read for it, and a line cut only by the end of the bytes read is shown
  // as it stands. After a peek it may hold less of the line than the window
  // of a token got without one.
  LineWindow token_line() const;

  unsigned token() const { return current_.kind; }
  const TokenValue& value() const { return current_.value; }
  // The place of the token got last, counted from 1.
  std::uint64_t line() const { return current_.line + 1; }
  std::uint64_t column() const { return current_.column() + 1; }
  // errno of a failed read of the current input, 0 while none; a failed read ends the input. A
  // descriptor that has nothing to read yet is waited for, not taken for a failure.
  int read_error() const { return read_error_; }
  // Bytes the read block holds; tests watch it stay one block.
  std::size_t block_capacity() const { return block_.capacity(); }

  std::string input_name;
  unsigned next_token = Y_TOKEN_NONE;

 private:
  // End of input, a value that no byte has.
  static constexpr int kEnd = 256;
  // Bytes looked at beyond the current one, as "e+" of "1e+5" is.
  static constexpr std::size_t kLookahead = 2;
  // What a byte begins.
  enum class Start { kByte, kNul, kEnd, kComment, kSlash, kWord, kNumber, kDot, kQuote };
  // What a byte may continue: bits of classes_.
  enum Class : std::uint8_t {
    kBlank = 1,
    kIdentifierNth = 2,
    kInSingleComment = 4,
    kInMultiComment = 8
  };
  struct Token {
    unsigned kind = Y_TOKEN_NONE;
    std::uint64_t line = 0;
    // Offsets in the input of the token's first byte and of the first byte of its line.
    std::uint64_t start = 0;
    std::uint64_t line_start = 0;
    std::uint64_t column() const { return start - line_start; }
    TokenValue value;
    std::array<char, kKeptTextSize> text{};
  };

  void fill_tables(const ScannerConfig& config);
  void start_input(int fd, const char* data, std::size_t size);
  std::uint64_t offset() const { return base_ + static_cast<std::size_t>(pos_ - data_); }
  // The byte at the position, or kEnd; a block is read only when the position has passed the last.
  int current() { return pos_ < end_ ? static_cast<unsigned char>(*pos_) : refill(); }
  void step();
  int refill();
  void save_token_line(std::uint64_t keep_from);
  static std::uint64_t window_start(const Token& token);
  void keep(Token& token, const char* bytes, std::size_t size);
  void take(Token& token);
  int pass_run(std::uint8_t run_class, Token* token);
  int peek_byte(std::size_t ahead);
  static std::string_view kept(const Token& token) {
    return {token.text.data(), std::min<std::size_t>(token.value.full_size, kKeptTextSize)};
  }

  unsigned scan(Token& token);
  unsigned byte_token(Token& token);
  unsigned error_token(Token& token, ScanError error);
  void skip_single_comment();
  bool skip_multi_comment();
  unsigned identifier(Token& token);
  unsigned number(Token& token);
  void take_digits(Token& token, unsigned base);
  bool take_float_part(Token& token);
  unsigned quoted_string(Token& token);

  std::array<Start, 257> start_{};
  std::array<std::uint8_t, 257> classes_{};
  // The classes without the newline's: a run stops at a newline and leaves it to step, while the
  // loop over the bytes of a run tests one table a byte and no separate newline; a run is where
  // the scanner spends most of its time.
  std::array<std::uint8_t, 257> run_classes_{};

  int fd_ = -1;  // -1 once the input has ended, and for a text
  std::size_t block_size_;
  std::vector<char> block_;
  std::string text_;  // the input of input_text
  // The bytes at hand: data_ is the input's byte at offset base_, pos_ the current one.
  const char* data_ = nullptr;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  std::uint64_t base_ = 0;
  int read_error_ = 0;
  std::uint64_t line_ = 0;
  std::uint64_t line_start_ = 0;  // the offset of the current line's first byte

  Token current_;
  Token next_;
  std::uint64_t current_end_ = 0;  // past the current token, while a peeked one follows it
  LineWindow saved_line_;          // the line of the token that starts at saved_start_
  std::uint64_t saved_start_ = kNoToken;
  static constexpr std::uint64_t kNoToken = ~std::uint64_t{0};
  bool have_next_ = false;
};
