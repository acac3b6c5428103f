// Lexical scanner for line-oriented text, configured by character sets and flags.
#include "platform/scanner.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

#include "platform/strings.h"

namespace {

// Our own classification: <cctype> depends on the locale.
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_octal_digit(int c) { return c >= '0' && c <= '7'; }
bool is_binary_digit(int c) { return c == '0' || c == '1'; }
bool is_hex_digit(int c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void fill_set(std::array<bool, 256>& set, const char* chars) {
  for (const char* p = chars ? chars : ""; *p; ++p) set[static_cast<unsigned char>(*p)] = true;
}

std::string describe_byte(unsigned char c) {
  if (c >= 0x20 && c < 0x7f) return y_strdup_printf("'%c'", c);
  return y_strdup_printf("byte 0x%02x", c);
}

const char* describe_error(ScanError error) {
  switch (error) {
    case ScanError::kNulByte: return "NUL byte";
    case ScanError::kUnterminatedComment: return "unterminated comment";
    case ScanError::kUnterminatedString: return "unterminated string";
    case ScanError::kMalformedNumber: return "malformed number";
    case ScanError::kNone: break;
  }
  return "error";
}

}  // namespace

Scanner::Scanner(const ScannerConfig& config, std::size_t block_size)
    : config_(config), block_size_(block_size == 0 ? 1 : block_size) {
  fill_set(is_skip_, config.cset_skip_characters);
  fill_set(is_id_first_, config.cset_identifier_first);
  fill_set(is_id_nth_, config.cset_identifier_nth);
  block_.reserve(block_size_);
  reset_input();
}

void Scanner::reset_input() {
  block_.clear();
  pos_ = 0;
  at_end_ = false;
  read_error_ = 0;
  line_ = 0;
  column_ = 0;
  current_ = Token();
  next_ = Token();
  have_next_ = false;
  next_token = Y_TOKEN_NONE;
}

void Scanner::input_file(int fd) {
  reset_input();
  fd_ = fd;
}

void Scanner::input_text(std::string_view text) {
  reset_input();
  fd_ = -1;
  block_.assign(text);
  at_end_ = true;
}

// Makes at least `wanted` unread bytes available unless the input ends first.
bool Scanner::fill(std::size_t wanted) {
  while (block_.size() - pos_ < wanted && !at_end_) {
    block_.erase(0, pos_);
    pos_ = 0;
    std::size_t old = block_.size();
    block_.resize(old + block_size_);
    ssize_t n = ::read(fd_, block_.data() + old, block_size_);
    if (n < 0 && errno == EINTR) {
      block_.resize(old);
      continue;
    }
    block_.resize(old + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n <= 0) {
      at_end_ = true;
      if (n < 0) read_error_ = errno;
    }
  }
  return block_.size() - pos_ >= wanted;
}

int Scanner::peek_byte(std::size_t ahead) {
  if (pos_ + ahead >= block_.size() && !fill(ahead + 1)) return kEnd;
  return static_cast<unsigned char>(block_[pos_ + ahead]);
}

// The one place that counts lines and columns.
void Scanner::advance() {
  int c = peek_byte();
  if (c == kEnd) return;
  ++pos_;
  if (c == '\n') {
    ++line_;
    column_ = 0;
  } else {
    ++column_;
  }
}

unsigned Scanner::char_kind(unsigned char c) const {
  return config_.char_2_token ? c : static_cast<unsigned>(Y_TOKEN_CHAR);
}

unsigned Scanner::get_next_token() {
  if (have_next_) {
    current_ = std::move(next_);
    have_next_ = false;
  } else {
    scan(current_);
  }
  next_token = Y_TOKEN_NONE;
  return current_.kind;
}

unsigned Scanner::peek_next_token() {
  if (!have_next_) {
    scan(next_);
    have_next_ = true;
  }
  next_token = next_.kind;
  return next_token;
}

void Scanner::scan(Token& token) {
  bool delivered = false;
  skip_blanks_and_comments(token, delivered);
  if (delivered) return;
  token.value = TokenValue();
  token.line = line_;
  token.column = column_;
  int c = peek_byte();
  if (c == kEnd) {
    token.kind = Y_TOKEN_EOF;
  } else if (c == 0) {
    advance();
    token.kind = Y_TOKEN_ERROR;
    token.value.v_error = ScanError::kNulByte;
  } else if (config_.scan_identifier && is_id_first_[c]) {
    scan_identifier(token);
  } else if (is_digit(c) || (config_.scan_float && c == '.' && is_digit(peek_byte(1))) ||
             (config_.scan_hex_dollar && c == '$' && is_hex_digit(peek_byte(1)))) {
    scan_number(token);
  } else if ((c == '\'' && config_.scan_string_sq) || (c == '"' && config_.scan_string_dq)) {
    scan_string(token, static_cast<char>(c));
  } else {
    advance();
    token.kind = char_kind(static_cast<unsigned char>(c));
    token.value.v_char = static_cast<unsigned char>(c);
  }
}

// Skips blanks and skipped comments; a comment that is not skipped becomes the token.
void Scanner::skip_blanks_and_comments(Token& token, bool& delivered) {
  for (;;) {
    int c = peek_byte();
    if (c != kEnd && is_skip_[c]) {
      advance();
    } else if (at_single_comment()) {
      scan_single_comment(token);
      if (!config_.skip_comment_single) break;
    } else if (at_multi_comment()) {
      scan_multi_comment(token);
      if (token.kind == Y_TOKEN_ERROR || !config_.skip_comment_multi) break;
    } else {
      return;
    }
  }
  delivered = true;
}

bool Scanner::at_single_comment() {
  const char* pair = config_.cpair_comment_single;
  return pair && pair[0] && peek_byte() == static_cast<unsigned char>(pair[0]);
}

bool Scanner::at_multi_comment() {
  return config_.scan_comment_multi && peek_byte() == '/' && peek_byte(1) == '*';
}

// The closing byte stays unread, so a newline that ends a comment is still a newline token.
void Scanner::scan_single_comment(Token& token) {
  int close = static_cast<unsigned char>(config_.cpair_comment_single[1]);
  token.value = TokenValue();
  token.line = line_;
  token.column = column_;
  token.kind = Y_TOKEN_COMMENT_SINGLE;
  advance();
  for (int c = peek_byte(); c != kEnd && c != close; c = peek_byte()) {
    token.value.text.push_back(static_cast<char>(c));
    advance();
  }
}

void Scanner::scan_multi_comment(Token& token) {
  token.value = TokenValue();
  token.line = line_;
  token.column = column_;
  token.kind = Y_TOKEN_COMMENT_MULTI;
  advance();
  advance();
  for (;;) {
    int c = peek_byte();
    if (c == kEnd) {
      token.kind = Y_TOKEN_ERROR;
      token.value.v_error = ScanError::kUnterminatedComment;
      return;
    }
    if (c == '*' && peek_byte(1) == '/') {
      advance();
      advance();
      return;
    }
    token.value.text.push_back(static_cast<char>(c));
    advance();
  }
}

void Scanner::scan_identifier(Token& token) {
  std::string& text = token.value.v_identifier;
  text.push_back(static_cast<char>(peek_byte()));
  advance();
  for (int c = peek_byte(); c != kEnd && is_id_nth_[c]; c = peek_byte()) {
    text.push_back(static_cast<char>(c));
    advance();
  }
  if (text.size() == 1 && !config_.scan_identifier_1char) {
    unsigned char c = static_cast<unsigned char>(text[0]);
    token.value = TokenValue();
    token.value.v_char = c;
    token.kind = char_kind(c);
  } else if (config_.scan_identifier_NULL && text == "NULL") {
    token.kind = Y_TOKEN_IDENTIFIER_NULL;
  } else if (config_.identifier_2_string) {
    token.kind = Y_TOKEN_STRING;
    token.value.text = text;
  } else {
    token.kind = Y_TOKEN_IDENTIFIER;
  }
}

void Scanner::take_while(Token& token, bool (*accept)(int)) {
  for (int c = peek_byte(); c != kEnd && accept(c); c = peek_byte()) {
    token.value.text.push_back(static_cast<char>(c));
    advance();
  }
}

void Scanner::scan_number(Token& token) {
  std::string& text = token.value.text;
  int c = peek_byte();
  int next = peek_byte(1);
  int base = 10;
  token.kind = Y_TOKEN_INT;
  if (c == '$') {
    base = 16;
    token.kind = Y_TOKEN_HEX;
    text.push_back('$');
    advance();
  } else if (c == '0' && (next == 'x' || next == 'X') && config_.scan_hex) {
    base = 16;
    token.kind = Y_TOKEN_HEX;
    text.push_back('0');
    text.push_back(static_cast<char>(next));
    advance();
    advance();
  } else if (c == '0' && (next == 'b' || next == 'B') && config_.scan_binary) {
    base = 2;
    token.kind = Y_TOKEN_BINARY;
    text.push_back('0');
    text.push_back(static_cast<char>(next));
    advance();
    advance();
  } else if (c == '0' && is_digit(next) && config_.scan_octal) {
    base = 8;
    token.kind = Y_TOKEN_OCTAL;
  }
  std::size_t digits_from = text.size();
  take_while(token, base == 16 ? is_hex_digit
                    : base == 8 ? is_octal_digit
                    : base == 2 ? is_binary_digit
                                : is_digit);
  std::string digits = text.substr(digits_from);
  if (base == 10 && config_.scan_float) {
    bool is_float = false;
    if (peek_byte() == '.') {
      is_float = true;
      text.push_back('.');
      advance();
      take_while(token, is_digit);
    }
    int e = peek_byte();
    int after = peek_byte(1);
    if ((e == 'e' || e == 'E') &&
        (is_digit(after) || ((after == '+' || after == '-') && is_digit(peek_byte(2))))) {
      is_float = true;
      text.push_back(static_cast<char>(e));
      advance();
      if (!is_digit(after)) {
        text.push_back(static_cast<char>(after));
        advance();
      }
      take_while(token, is_digit);
    }
    if (is_float) token.kind = Y_TOKEN_FLOAT;
  }
  if (token.kind == Y_TOKEN_FLOAT) {
    token.value.v_float = std::strtod(text.c_str(), nullptr);
  } else {
    token.value.v_int = std::strtoull(digits.empty() ? "0" : digits.c_str(), nullptr, base);
    if (!config_.store_int64) token.value.v_int = static_cast<unsigned long>(token.value.v_int);
    if (config_.numbers_2_int) token.kind = Y_TOKEN_INT;
    if (config_.int_2_float) {
      token.kind = Y_TOKEN_FLOAT;
      token.value.v_float = static_cast<double>(token.value.v_int);
    }
  }
  // A number that runs on into letters or digits of another base is one bad token, not two.
  int tail = peek_byte();
  if (tail != kEnd && (is_id_nth_[tail] || is_digit(tail))) {
    for (; tail != kEnd && (is_id_nth_[tail] || is_digit(tail)); tail = peek_byte()) {
      text.push_back(static_cast<char>(tail));
      advance();
    }
    token.kind = Y_TOKEN_ERROR;
    token.value.v_error = ScanError::kMalformedNumber;
  }
}

void Scanner::scan_string(Token& token, char quote) {
  std::string& text = token.value.text;
  text.push_back(quote);
  advance();
  for (;;) {
    int c = peek_byte();
    if (c == kEnd) {
      token.kind = Y_TOKEN_ERROR;
      token.value.v_error = ScanError::kUnterminatedString;
      return;
    }
    text.push_back(static_cast<char>(c));
    advance();
    if (c == quote) break;
    if (c == '\\' && quote == '"' && peek_byte() != kEnd) {
      text.push_back(static_cast<char>(peek_byte()));
      advance();
    }
  }
  token.kind = Y_TOKEN_STRING;
}

std::string Scanner::describe(const Token& token, const char* identifier_spec) const {
  const TokenValue& v = token.value;
  switch (token.kind) {
    case Y_TOKEN_EOF: return "end of file";
    case '\n': return "end of line";
    case Y_TOKEN_ERROR:
      if (v.v_error == ScanError::kMalformedNumber)
        return y_strdup_printf("malformed number '%s'", v.text.c_str());
      return describe_error(v.v_error);
    case Y_TOKEN_CHAR: return describe_byte(v.v_char);
    case Y_TOKEN_INT:
    case Y_TOKEN_BINARY:
    case Y_TOKEN_OCTAL:
    case Y_TOKEN_HEX:
    case Y_TOKEN_FLOAT: return y_strdup_printf("number '%s'", v.text.c_str());
    case Y_TOKEN_STRING: return y_strdup_printf("string %s", v.text.c_str());
    case Y_TOKEN_IDENTIFIER:
    case Y_TOKEN_IDENTIFIER_NULL:
      return y_strdup_printf("%s '%s'", identifier_spec ? identifier_spec : "identifier",
                             v.v_identifier.c_str());
    case Y_TOKEN_COMMENT_SINGLE:
    case Y_TOKEN_COMMENT_MULTI: return "comment";
    default: break;
  }
  if (token.kind < 256) return describe_byte(static_cast<unsigned char>(token.kind));
  return "token";
}

std::string Scanner::describe_expected(unsigned kind, const char* identifier_spec) const {
  switch (kind) {
    case Y_TOKEN_EOF: return "end of file";
    case '\n': return "end of line";
    case Y_TOKEN_IDENTIFIER: return identifier_spec ? identifier_spec : "identifier";
    case Y_TOKEN_STRING: return "string";
    case Y_TOKEN_INT:
    case Y_TOKEN_FLOAT: return "number";
    default: break;
  }
  if (kind < 256) return describe_byte(static_cast<unsigned char>(kind));
  return "token";
}

std::string Scanner::unexp_token(unsigned expected_token, const char* identifier_spec,
                                 const char* symbol_spec, const char* symbol_name,
                                 const char* message, bool is_error) const {
  std::string line = y_strdup_printf("%s:%u:%u: %s: unexpected %s", input_name.c_str(), this->line(),
                                     column(), is_error ? "error" : "warning",
                                     describe(current_, identifier_spec).c_str());
  if (expected_token != Y_TOKEN_NONE)
    line += ", expected " + describe_expected(expected_token, identifier_spec);
  if (symbol_spec && symbol_name) line += y_strdup_printf(" (%s '%s')", symbol_spec, symbol_name);
  if (message) line += y_strdup_printf(": %s", message);
  line += '\n';
  return line;
}
