// Lexical scanner for line-oriented text, configured by character sets and flags.
#include "platform/scanner.h"

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/fd_wait.h"

namespace {

// Byte classes, one bit each; the first three come from the configuration.
enum : std::uint8_t {
  kSkip = 1 << 0,
  kIdFirst = 1 << 1,
  kIdNth = 1 << 2,
  kDigit = 1 << 3,
  kOctalDigit = 1 << 4,
  kBinaryDigit = 1 << 5,
  kHexDigit = 1 << 6,
  kCommentOpener = 1 << 7,
};

// Our own classification: <cctype> depends on the locale. NUL is in no class, so the NUL after
// the read block ends every run.
constexpr std::array<std::uint8_t, 256> kDigitClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = '0'; c <= '9'; ++c) classes[c] |= kDigit | kHexDigit;
  for (int c = '0'; c <= '7'; ++c) classes[c] |= kOctalDigit;
  for (int c = '0'; c <= '1'; ++c) classes[c] |= kBinaryDigit;
  for (int c = 'a'; c <= 'f'; ++c) classes[c] |= kHexDigit;
  for (int c = 'A'; c <= 'F'; ++c) classes[c] |= kHexDigit;
  return classes;
}();

void add_class(std::array<std::uint8_t, 256>& classes, const char* chars, std::uint8_t bit) {
  for (const char* p = chars ? chars : ""; *p; ++p) classes[static_cast<unsigned char>(*p)] |= bit;
}

unsigned digit_value(unsigned char c) {
  if (c >= 'a') return c - 'a' + 10u;
  if (c >= 'A') return c - 'A' + 10u;
  return c - '0';
}

// Digits too many for 64 bits give the largest value, as strtoull does.
std::uint64_t with_digit(std::uint64_t value, unsigned digit, unsigned base) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  return value > (kMax - digit) / base ? kMax : value * base + digit;
}

}  // namespace

Scanner::Scanner(const ScannerConfig& config, std::size_t block_size)
    : config_(config), block_size_(block_size == 0 ? 1 : block_size), class_(kDigitClasses) {
  add_class(class_, config.cset_skip_characters, kSkip);
  add_class(class_, config.cset_identifier_first, kIdFirst);
  add_class(class_, config.cset_identifier_nth, kIdNth);
  if (const char* pair = config.cpair_comment_single)
    class_[static_cast<unsigned char>(pair[0])] |= kCommentOpener;
  if (config.scan_comment_multi) class_['/'] |= kCommentOpener;
  class_[0] &= static_cast<std::uint8_t>(~kCommentOpener);
  fill_token_starts();
  newline_in_runs_ = (class_['\n'] & (kSkip | kIdFirst | kIdNth)) != 0;
  grow_block(block_size_);
  reset_input();
}

// What a byte begins: a comment opener first, then the form of token it starts.
void Scanner::fill_token_starts() {
  for (int c = 0; c < 256; ++c)
    start_[c] =
        class_[c] & kCommentOpener ? TokenStart::kComment : form_of(static_cast<unsigned char>(c));
}

// The form of token that `c` begins, by the same precedence as the configuration gives them.
Scanner::TokenStart Scanner::form_of(unsigned char c) const {
  if (c == '\0') return TokenStart::kNul;
  if (config_.scan_identifier && (class_[c] & kIdFirst)) return TokenStart::kIdentifier;
  if (class_[c] & kDigit) return TokenStart::kNumber;
  if (c == '$' && config_.scan_hex_dollar) return TokenStart::kNumberAfterDollar;
  if (c == '.' && config_.scan_float) return TokenStart::kNumberAfterDot;
  if ((c == '"' && config_.scan_string_dq) || (c == '\'' && config_.scan_string_sq))
    return TokenStart::kString;
  return TokenStart::kByte;
}

void Scanner::reset_input() {
  size_ = 0;
  pos_ = 0;
  block_.get()[0] = '\0';
  at_end_ = false;
  read_error_ = 0;
  line_ = 0;
  dropped_ = 0;
  line_start_ = 0;
  tokens_[0] = Token();
  tokens_[1] = Token();
  scanning_ = nullptr;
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
  if (text.size() > capacity_) grow_block(text.size());
  std::memcpy(block_.get(), text.data(), text.size());
  size_ = text.size();
  block_.get()[size_] = '\0';
  at_end_ = true;
}

// Makes at least `wanted` unread bytes available unless the input ends first.
bool Scanner::ensure(std::size_t wanted) {
  if (size_ - pos_ >= wanted) return true;
  while (refill())
    if (size_ - pos_ >= wanted) return true;
  return false;
}

// Reads one more piece of input; false once it has ended. A descriptor that has nothing yet is
// waited for, whoever made it non-blocking.
bool Scanner::refill() {
  for (;;) {
    if (at_end_) return false;
    drop_consumed_bytes();
    if (capacity_ - size_ < block_size_) grow_block(size_ + block_size_);
    ssize_t n = ::read(fd_, block_.get() + size_, block_size_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_for_fd(fd_, POLLIN)) continue;
    if (n <= 0) {
      at_end_ = true;
      if (n < 0) read_error_ = errno;
      return false;
    }
    size_ += static_cast<std::size_t>(n);
    block_.get()[size_] = '\0';
    return true;
  }
}

// Drops every byte before the next one to read. The token being formed keeps the first of its
// bytes aside, so the block holds no more than one read and a few bytes of lookahead, however
// long a token runs.
void Scanner::drop_consumed_bytes() {
  if (scanning_) set_aside(*scanning_);
  if (pos_ == 0) return;
  std::memmove(block_.get(), block_.get() + pos_, size_ - pos_);
  size_ -= pos_;
  dropped_ += pos_;
  block_.get()[size_] = '\0';
  pos_ = 0;
  if (scanning_) scanning_->begin = 0;
  // The current token is being replaced, or was peeked past; either way its bytes are gone.
  current_->value.v_identifier = {};
  current_->value.text = {};
}

// Only the constructor, a text input and the first refills grow the block, while no token's view
// points into it.
void Scanner::grow_block(std::size_t needed) {
  std::size_t capacity = std::max(needed, capacity_ * 2);
  char* grown = static_cast<char*>(std::realloc(block_.get(), capacity + 1));
  if (!grown) throw std::bad_alloc();
  (void)block_.release();
  block_.reset(grown);
  capacity_ = capacity;
}

// The functions marked inline are on the path of every token: inlining them into scan() saves 13 %
// of the scanner's instructions on a real list.

// The one place that counts lines; a column is the distance from the start of its line.
inline void Scanner::count_newline_at(std::size_t offset) {
  ++line_;
  line_start_ = dropped_ + offset + 1;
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

// Like take_class over digits of `base`, which hold no newline; returns their value.
std::uint64_t Scanner::take_digits(std::uint8_t wanted, unsigned base) {
  std::uint64_t value = 0;
  do {
    const char* p = at();
    for (; class_[static_cast<unsigned char>(*p)] & wanted; ++p)
      value = with_digit(value, digit_value(static_cast<unsigned char>(*p)), base);
    pos_ = static_cast<std::size_t>(p - block_.get());
  } while (pos_ == size_ && refill());
  return value;
}

inline unsigned Scanner::char_kind(unsigned char c) const {
  return config_.char_2_token ? c : static_cast<unsigned>(Y_TOKEN_CHAR);
}

unsigned Scanner::get_next_token() {
  if (have_next_) {
    std::swap(current_, next_);
    have_next_ = false;
  } else {
    scan(*current_);
  }
  next_token = Y_TOKEN_NONE;
  return current_->kind;
}

unsigned Scanner::peek_next_token() {
  if (!have_next_) {
    scan(*next_);
    have_next_ = true;
  }
  next_token = next_->kind;
  return next_token;
}

std::optional<std::string_view> Scanner::peek_line() {
  if (have_next_ || dropped_ + pos_ != line_start_) return std::nullopt;
  const void* newline = std::memchr(at(), '\n', size_ - pos_);
  // The refill keeps the unread bytes, so a line cut by the end of a read is read once more; a
  // line longer than a read is left to the tokens, whose bytes are bounded.
  if (!newline && size_ - pos_ < block_size_ && refill())
    newline = std::memchr(at(), '\n', size_ - pos_);
  if (!newline) return std::nullopt;
  peeked_line_size_ = static_cast<std::size_t>(static_cast<const char*>(newline) - at());
  return std::string_view(at(), peeked_line_size_);
}

void Scanner::skip_line() {
  std::size_t newline = pos_ + peeked_line_size_;
  count_newline_at(newline);
  pos_ = newline + 1;
}

inline void Scanner::start_token(Token& token) {
  token.value = TokenValue();
  token.line = line_;
  token.column = dropped_ + pos_ - line_start_;
  token.begin = pos_;
  token.kept_size = 0;
  token.set_aside = 0;
}

// Before a refill drops the token's bytes read so far: the first of them are kept, the rest only
// counted.
void Scanner::set_aside(Token& token) {
  std::size_t size = pos_ - token.begin;
  std::size_t kept = std::min(size, kKeptTextSize - token.kept_size);
  std::memcpy(token.kept.data() + token.kept_size, block_.get() + token.begin, kept);
  token.kept_size += kept;
  token.kept[token.kept_size] = '\0';
  token.set_aside += size;
  token.begin = pos_;
}

// The text of the token from its first byte to here, at most kKeptTextSize bytes of it: a view
// of the block, or of what was set aside when a refill fell inside the token. Its full length
// goes to full_size.
inline std::string_view Scanner::token_text(Token& token) {
  if (token.set_aside == 0) {
    std::size_t size = pos_ - token.begin;
    token.value.full_size = size;
    return std::string_view(block_.get() + token.begin, std::min(size, kKeptTextSize));
  }
  set_aside(token);
  token.value.full_size = token.set_aside;
  return std::string_view(token.kept.data(), token.kept_size);
}

// Forms the next token: blanks and skipped comments are passed over, and the byte after them
// decides what follows.
inline void Scanner::scan(Token& token) {
  scanning_ = &token;
  for (;;) {
    if (class_[static_cast<unsigned char>(*at())] & kSkip) move_over_run(run_end(kSkip));
    start_token(token);
    unsigned char c = static_cast<unsigned char>(*at());
    TokenStart start = start_[c];
    if (start == TokenStart::kIdentifier) {
      scan_identifier(token);
    } else if (start == TokenStart::kByte) {
      if (c == '\n') count_newline_at(pos_);
      ++pos_;
      token.kind = char_kind(c);
      token.value.v_char = c;
    } else if (start == TokenStart::kNul && pos_ == size_) {
      // The NUL after the block: the buffered bytes are all read.
      if (refill()) continue;
      token.kind = Y_TOKEN_EOF;
    } else if (start != TokenStart::kComment) {
      scan_form(token, start, c);
    } else if (!scan_comment(token)) {
      scan_form(token, form_of(c), c);
    } else if (is_skipped(token)) {
      continue;
    }
    break;
  }
  scanning_ = nullptr;
}

// The forms that begin less often than an identifier or a byte.
void Scanner::scan_form(Token& token, TokenStart start, unsigned char c) {
  switch (start) {
    case TokenStart::kNumber: return scan_number(token);
    case TokenStart::kNumberAfterDot:
      if (next_in_class(kDigit)) return scan_number(token);
      break;
    case TokenStart::kNumberAfterDollar:
      if (next_in_class(kHexDigit)) return scan_number(token);
      break;
    case TokenStart::kString: return scan_string(token, static_cast<char>(c));
    case TokenStart::kNul:
      move_to(pos_ + 1);
      token.kind = Y_TOKEN_ERROR;
      token.value.v_error = ScanError::kNulByte;
      return;
    case TokenStart::kIdentifier: return scan_identifier(token);
    case TokenStart::kComment:
    case TokenStart::kByte: break;
  }
  move_to(pos_ + 1);
  token.kind = char_kind(c);
  token.value.v_char = c;
}

bool Scanner::next_in_class(std::uint8_t wanted) {
  return ensure(2) && (class_[static_cast<unsigned char>(at()[1])] & wanted);
}

// At a comment opener: false when no comment begins here after all.
bool Scanner::scan_comment(Token& token) {
  if (at_single_comment()) {
    scan_single_comment(token);
    return true;
  }
  if (at_multi_comment()) {
    scan_multi_comment(token);
    return true;
  }
  return false;
}

// An unterminated comment is an error token, never skipped.
bool Scanner::is_skipped(const Token& token) const {
  return (token.kind == Y_TOKEN_COMMENT_SINGLE && config_.skip_comment_single) ||
         (token.kind == Y_TOKEN_COMMENT_MULTI && config_.skip_comment_multi);
}

bool Scanner::at_single_comment() {
  const char* pair = config_.cpair_comment_single;
  return pair && pair[0] && ensure(1) && *at() == pair[0];
}

bool Scanner::at_multi_comment() {
  return config_.scan_comment_multi && ensure(2) && at()[0] == '/' && at()[1] == '*';
}

// Moves to the next `byte` or to the end of input; a comment that is skipped keeps none of the
// bytes it passes.
void Scanner::move_to_byte(Token& token, char byte, bool keep) {
  for (;;) {
    const char* found = static_cast<const char*>(std::memchr(at(), byte, size_ - pos_));
    std::size_t to = found ? static_cast<std::size_t>(found - block_.get()) : size_;
    // No newline comes before the first one, so only other bytes make the lines passed count.
    if (byte == '\n')
      pos_ = to;
    else
      move_to(to);
    if (found) return;
    if (!keep) token.begin = pos_;
    if (!refill()) return;
  }
}

// The closing byte stays unread, so a newline that ends a comment is still a newline token.
void Scanner::scan_single_comment(Token& token) {
  bool keep = !config_.skip_comment_single;
  token.kind = Y_TOKEN_COMMENT_SINGLE;
  move_to(pos_ + 1);
  token.begin = pos_;
  move_to_byte(token, config_.cpair_comment_single[1], keep);
  if (keep) token.value.text = token_text(token);
}

void Scanner::scan_multi_comment(Token& token) {
  bool keep = !config_.skip_comment_multi;
  token.kind = Y_TOKEN_COMMENT_MULTI;
  move_to(pos_ + 2);
  token.begin = pos_;
  for (;;) {
    move_to_byte(token, '*', keep);
    if (!ensure(1)) {
      token.kind = Y_TOKEN_ERROR;
      token.value.v_error = ScanError::kUnterminatedComment;
      return;
    }
    if (ensure(2) && at()[1] == '/') break;
    move_to(pos_ + 1);
  }
  if (keep) token.value.text = token_text(token);
  move_to(pos_ + 2);
}

inline void Scanner::scan_identifier(Token& token) {
  move_over_run(pos_ + 1);
  take_class(kIdNth);
  std::string_view text = token_text(token);
  if (token.value.full_size == 1 && !config_.scan_identifier_1char) {
    unsigned char c = static_cast<unsigned char>(text[0]);
    token.value.v_char = c;
    token.kind = char_kind(c);
  } else if (config_.scan_identifier_NULL && text == "NULL") {
    token.kind = Y_TOKEN_IDENTIFIER_NULL;
    token.value.v_identifier = text;
  } else if (config_.identifier_2_string) {
    token.kind = Y_TOKEN_STRING;
    token.value.v_identifier = text;
    token.value.text = text;
  } else {
    token.kind = Y_TOKEN_IDENTIFIER;
    token.value.v_identifier = text;
  }
}

bool Scanner::at_exponent() {
  ensure(3);
  std::size_t available = size_ - pos_;
  const char* p = at();
  if (available < 2 || (p[0] != 'e' && p[0] != 'E')) return false;
  if (class_[static_cast<unsigned char>(p[1])] & kDigit) return true;
  return available >= 3 && (p[1] == '+' || p[1] == '-') &&
         (class_[static_cast<unsigned char>(p[2])] & kDigit);
}

void Scanner::scan_number(Token& token) {
  ensure(2);
  char c = at()[0];
  char next = size_ - pos_ >= 2 ? at()[1] : '\0';
  unsigned base = 10;
  std::uint8_t digits = kDigit;
  token.kind = Y_TOKEN_INT;
  if (c == '$') {
    base = 16;
    digits = kHexDigit;
    token.kind = Y_TOKEN_HEX;
    move_over_run(pos_ + 1);
  } else if (c == '0' && (next == 'x' || next == 'X') && config_.scan_hex) {
    base = 16;
    digits = kHexDigit;
    token.kind = Y_TOKEN_HEX;
    move_over_run(pos_ + 2);
  } else if (c == '0' && (next == 'b' || next == 'B') && config_.scan_binary) {
    base = 2;
    digits = kBinaryDigit;
    token.kind = Y_TOKEN_BINARY;
    move_over_run(pos_ + 2);
  } else if (c == '0' && config_.scan_octal &&
             (class_[static_cast<unsigned char>(next)] & kDigit)) {
    base = 8;
    digits = kOctalDigit;
    token.kind = Y_TOKEN_OCTAL;
  }
  std::uint64_t value = take_digits(digits, base);
  if (base == 10 && config_.scan_float) take_float_part(token);
  // A number that runs on into letters or digits of another base is one bad token, not two.
  bool runs_on = ensure(1) && (class_[static_cast<unsigned char>(*at())] & (kIdNth | kDigit));
  if (runs_on) take_class(kIdNth | kDigit);
  token.value.text = token_text(token);
  if (token.kind == Y_TOKEN_FLOAT)
    // Read from the kept text, so a number's value does not depend on where reads fall.
    token.value.v_float = std::strtod(std::string(token.value.text).c_str(), nullptr);
  else
    set_integer_value(token, value);
  if (runs_on) {
    token.kind = Y_TOKEN_ERROR;
    token.value.v_error = ScanError::kMalformedNumber;
  }
}

// The fraction and exponent of a decimal number, which make it a float.
void Scanner::take_float_part(Token& token) {
  bool is_float = false;
  if (ensure(1) && *at() == '.') {
    is_float = true;
    move_over_run(pos_ + 1);
    take_class(kDigit);
  }
  if (at_exponent()) {
    is_float = true;
    move_over_run(pos_ + (class_[static_cast<unsigned char>(at()[1])] & kDigit ? 1 : 2));
    take_class(kDigit);
  }
  if (is_float) token.kind = Y_TOKEN_FLOAT;
}

void Scanner::set_integer_value(Token& token, std::uint64_t value) {
  if (!config_.store_int64) value = static_cast<unsigned long>(value);
  token.value.v_int = value;
  if (config_.numbers_2_int) token.kind = Y_TOKEN_INT;
  if (config_.int_2_float) {
    token.kind = Y_TOKEN_FLOAT;
    token.value.v_float = static_cast<double>(value);
  }
}

void Scanner::scan_string(Token& token, char quote) {
  bool escapes = quote == '"';
  move_to(pos_ + 1);
  for (;;) {
    const char* p = at();
    const char* stop = end();
    while (p < stop && *p != quote && !(escapes && *p == '\\')) ++p;
    move_to(static_cast<std::size_t>(p - block_.get()));
    if (p == stop) {
      if (refill()) continue;
      token.kind = Y_TOKEN_ERROR;
      token.value.v_error = ScanError::kUnterminatedString;
      return;
    }
    move_to(pos_ + 1);
    if (*p == quote) break;
    if (ensure(1)) move_to(pos_ + 1);
  }
  token.kind = Y_TOKEN_STRING;
  token.value.text = token_text(token);
}
