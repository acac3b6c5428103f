// Lexical scanner for line-oriented text, configured by character sets and flags.
#include "platform/scanner.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/descriptor_io.h"
#include "platform/log.h"

namespace {

// The value of a hex digit, 16 for any other byte and for the end; <cctype> depends on the locale.
unsigned digit_value(int c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  int lower = c | 0x20;
  return lower >= 'a' && lower <= 'f' ? static_cast<unsigned>(lower - 'a' + 10) : 16;
}

bool is_digit(int c) { return digit_value(c) < 10; }

// Digits too many for 64 bits give the largest value, as strtoull does.
std::uint64_t with_digit(std::uint64_t value, unsigned digit, unsigned base) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  return value > (kMax - digit) / base ? kMax : value * base + digit;
}

// The forms implemented here are a signature list's; a configuration asks for no other.
void require_implemented_forms(const ScannerConfig& c) {
  if (c.forms != ScannerForms())
    y_log("Tevra", Y_LOG_LEVEL_ERROR, "scanner: the configuration asks for a form not implemented");
  std::size_t pair_size = c.cpair_comment_single ? std::strlen(c.cpair_comment_single) : 0;
  if (pair_size != 0 && pair_size != 2)
    y_log("Tevra", Y_LOG_LEVEL_ERROR, "scanner: a comment pair is two bytes, not %zu", pair_size);
}

}  // namespace

Scanner::Scanner(const ScannerConfig& config, std::size_t block_size)
    : block_size_(std::max<std::size_t>(block_size, 1)), block_(block_size_ + kLookahead) {
  require_implemented_forms(config);
  fill_tables(config);
}

// What each byte begins, and its classes. Later rules win: a skipped byte is never a comment
// opener, an opener never begins a form, and a '/' that opens no comment is a byte token.
void Scanner::fill_tables(const ScannerConfig& config) {
  auto each = [](const char* set, auto&& mark) {
    for (const char* p = set ? set : ""; *p; ++p) mark(static_cast<unsigned char>(*p));
  };
  const char* pair = config.cpair_comment_single ? config.cpair_comment_single : "";
  int close = pair[0] ? static_cast<unsigned char>(pair[1]) : kEnd;
  for (int c = 0; c < 256; ++c) {
    start_[c] = Start::kByte;
    if (c != close) classes_[c] |= kInSingleComment;
  }
  start_[0] = Start::kNul;
  start_[kEnd] = Start::kEnd;
  start_['\''] = start_['"'] = Start::kQuote;
  start_['.'] = Start::kDot;
  each("0123456789", [&](unsigned char c) { start_[c] = Start::kNumber; });
  each(config.cset_identifier_first, [&](unsigned char c) { start_[c] = Start::kWord; });
  each(config.cset_identifier_nth, [&](unsigned char c) { classes_[c] |= kIdentifierNth; });
  start_['/'] = Start::kSlash;
  if (pair[0]) start_[static_cast<unsigned char>(pair[0])] = Start::kComment;
  each(config.cset_skip_characters, [&](unsigned char c) { start_[c] = Start::kSkip; });
}

void Scanner::input_file(int fd) { start_input(fd, block_.data(), 0); }

void Scanner::input_text(std::string_view text) {
  text_.assign(text);
  start_input(-1, text_.data(), text_.size());
}

// `fd` is -1 for a text, which holds all the input there is.
void Scanner::start_input(int fd, const char* data, std::size_t size) {
  fd_ = fd;
  data_ = pos_ = data;
  end_ = data + size;
  base_ = line_ = line_start_ = 0;
  read_error_ = 0;
  current_ = Token();
  next_ = Token();
  have_next_ = false;
  next_token = Y_TOKEN_NONE;
  c_ = pos_ < end_ ? static_cast<unsigned char>(*pos_) : refill();
}

// Moves the unread bytes to the front of the block and reads more after them; returns the byte at
// pos_, or kEnd once the input has ended or failed, when the descriptor is forgotten. Every
// caller shares it, as it is rare.
int Scanner::refill() {
  if (fd_ < 0) return kEnd;
  std::size_t unread = static_cast<std::size_t>(end_ - pos_);
  base_ += static_cast<std::size_t>(pos_ - data_);
  std::memmove(block_.data(), pos_, unread);
  data_ = pos_ = block_.data();
  end_ = pos_ + unread;
  ssize_t n = read_some(fd_, block_.data() + unread, block_size_);
  if (n < 0) read_error_ = errno;
  if (n <= 0) fd_ = -1;
  if (n <= 0) return kEnd;
  end_ += n;
  return static_cast<unsigned char>(*pos_);
}

// Moves to the next byte, the one place that counts lines. Never called at the end.
void Scanner::step() {
  if (c_ == '\n') {
    ++line_;
    line_start_ = offset() + 1;
  }
  c_ = ++pos_ < end_ ? static_cast<unsigned char>(*pos_) : refill();
}

// Keeps the current byte in the token's text, and moves on.
void Scanner::take(Token& token) {
  if (token.value.full_size < kKeptTextSize)
    token.text[token.value.full_size] = static_cast<char>(c_);
  ++token.value.full_size;
  step();
}

// The byte `ahead` places after the current one, at most kLookahead, or kEnd.
int Scanner::peek(std::size_t ahead) {
  while (static_cast<std::size_t>(end_ - pos_) <= ahead)
    if (refill() == kEnd) return kEnd;
  return static_cast<unsigned char>(pos_[ahead]);
}

unsigned Scanner::get_next_token() {
  if (!have_next_) return scan(current_);
  have_next_ = false;
  next_token = Y_TOKEN_NONE;
  current_ = next_;
  // The copied views still point into the peeked token's text.
  TokenValue& value = current_.value;
  if (!value.v_identifier.empty()) value.v_identifier = kept(current_);
  if (!value.text.empty()) value.text = kept(current_);
  return current_.kind;
}

unsigned Scanner::peek_next_token() {
  if (!have_next_) scan(next_);
  have_next_ = true;
  return next_token = next_.kind;
}

unsigned Scanner::scan(Token& token) {
  token.value = TokenValue();
  for (;;) {
    skip_blanks();
    token.line = line_;
    token.column = offset() - line_start_;
    switch (start_[c_]) {
      case Start::kSkip:  // not reached: skip_blanks has moved past every skipped byte
      case Start::kByte: return byte_token(token);
      case Start::kWord: return identifier(token);
      case Start::kEnd: return token.kind = Y_TOKEN_EOF;
      case Start::kComment: skip_single_comment(); continue;
      case Start::kSlash:
        if (peek(1) != '*') return byte_token(token);
        if (!skip_multi_comment()) return error_token(token, ScanError::kUnterminatedComment);
        continue;
      case Start::kNul: step(); return error_token(token, ScanError::kNulByte);
      case Start::kDot: return is_digit(peek(1)) ? number(token) : byte_token(token);
      case Start::kNumber: return number(token);
      case Start::kQuote: return string(token);
    }
  }
}

unsigned Scanner::byte_token(Token& token) {
  token.value.v_char = static_cast<unsigned char>(c_);
  token.kind = token.value.v_char;
  step();
  return token.kind;
}

void Scanner::skip_blanks() {
  while (start_[c_] == Start::kSkip) step();
}

// The closing byte stays unread, so a newline that ends a comment is a newline token.
void Scanner::skip_single_comment() {
  do step();
  while (classes_[c_] & kInSingleComment);
}

unsigned Scanner::error_token(Token& token, ScanError error) {
  token.value = TokenValue();
  token.value.v_error = error;
  return token.kind = Y_TOKEN_ERROR;
}

// False when the input ends first. The closing "*/" begins after the opening "/*", so "/*/" is
// no comment of its own.
bool Scanner::skip_multi_comment() {
  step();
  step();
  while (c_ != kEnd) {
    bool star = c_ == '*';
    step();
    if (star && c_ == '/') {
      step();
      return true;
    }
  }
  return false;
}

unsigned Scanner::identifier(Token& token) {
  auto first = static_cast<unsigned char>(c_);
  do take(token);
  while (classes_[c_] & kIdentifierNth);
  if (token.value.full_size == 1) {
    token.value.full_size = 0;
    token.value.v_char = first;
    return token.kind = first;
  }
  token.value.v_identifier = kept(token);
  return token.kind = Y_TOKEN_IDENTIFIER;
}

// Decimal, octal after a leading 0, hex after 0x; a decimal with a fraction or an exponent is a
// float. A number that runs on into identifier bytes or digits is one malformed number.
unsigned Scanner::number(Token& token) {
  int next = c_ == '0' ? peek(1) : kEnd;
  unsigned base = next == 'x' || next == 'X' ? 16 : is_digit(next) ? 8 : 10;
  if (base != 10) take(token);
  if (base == 16) take(token);
  std::uint64_t value = take_digits(token, base);
  bool is_float = base == 10 && take_float_part(token);
  bool runs_on = (classes_[c_] & kIdentifierNth) || is_digit(c_);
  while ((classes_[c_] & kIdentifierNth) || is_digit(c_)) take(token);
  TokenValue& v = token.value;
  v.text = kept(token);
  if (is_float)
    v.v_float = std::strtod(std::string(v.text).c_str(), nullptr);
  else
    v.v_int = static_cast<unsigned long>(value);
  if (runs_on) v.v_error = ScanError::kMalformedNumber;
  return token.kind = runs_on ? Y_TOKEN_ERROR : is_float ? Y_TOKEN_FLOAT : Y_TOKEN_INT;
}

std::uint64_t Scanner::take_digits(Token& token, unsigned base) {
  std::uint64_t value = 0;
  for (unsigned digit; (digit = digit_value(c_)) < base; take(token))
    value = with_digit(value, digit, base);
  return value;
}

// The fraction and the exponent of a decimal; true when it has either.
bool Scanner::take_float_part(Token& token) {
  bool is_float = c_ == '.';
  if (is_float) {
    take(token);
    take_digits(token, 10);
  }
  int sign = peek(1);
  bool has_sign = sign == '+' || sign == '-';
  if ((c_ != 'e' && c_ != 'E') || !is_digit(peek(has_sign ? 2 : 1))) return is_float;
  take(token);
  if (has_sign) take(token);
  take_digits(token, 10);
  return true;
}

unsigned Scanner::string(Token& token) {
  int quote = c_;
  take(token);
  while (c_ != quote) {
    if (c_ == kEnd) return error_token(token, ScanError::kUnterminatedString);
    // The escaped byte is taken whatever it is, a quote or a newline too.
    if (c_ == '\\' && quote == '"') {
      take(token);
      if (c_ == kEnd) continue;
    }
    take(token);
  }
  take(token);
  token.value.text = kept(token);
  return token.kind = Y_TOKEN_STRING;
}
