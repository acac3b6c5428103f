// Lexical scanner for line-oriented text, configured by character sets and flags.
#include "platform/scanner.h"

#include <algorithm>
#include <cstring>

#include "platform/log.h"

namespace {

// The value of a hex digit, 16 for any other byte and for the end; <cctype> depends on the locale.
unsigned digit_value(int c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  int lower = c | 0x20;
  return lower >= 'a' && lower <= 'f' ? static_cast<unsigned>(lower - 'a' + 10) : 16;
}

bool is_digit(int c) { return digit_value(c) < 10; }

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
    : block_size_(std::max<std::size_t>(block_size, 1)),
      block_(LineWindow::kCapacity + kLookahead + block_size_) {
  require_implemented_forms(config);
  fill_tables(config);
}

// What each byte begins, and its classes. Later rules win: an opener never begins a form, and a
// '/' that opens no comment is a byte token. A skipped byte begins nothing: the blanks before a
// token are passed before its first byte is looked up.
void Scanner::fill_tables(const ScannerConfig& config) {
  auto each = [](const char* set, auto&& mark) {
    for (const char* p = set ? set : ""; *p; ++p) mark(static_cast<unsigned char>(*p));
  };
  const char* pair = config.cpair_comment_single ? config.cpair_comment_single : "";
  int close = pair[0] ? static_cast<unsigned char>(pair[1]) : kEnd;
  for (int c = 0; c < 256; ++c) {
    start_[c] = Start::kByte;
    if (c != close) classes_[c] |= kInSingleComment;
    if (c != '*') classes_[c] |= kInMultiComment;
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
  each(config.cset_skip_characters, [&](unsigned char c) { classes_[c] |= kBlank; });
  run_classes_ = classes_;
  run_classes_['\n'] = 0;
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
  saved_start_ = kNoToken;
}

// Moves past the current byte, which has been read; the one place that counts lines. The byte
// after it is read only when it is asked for.
void Scanner::step() {
  if (*pos_ == '\n') {
    ++line_;
    line_start_ = offset() + 1;
  }
  ++pos_;
}

// Adds `size` bytes to the token's text, keeping those that fit.
void Scanner::keep(Token& token, const char* bytes, std::size_t size) {
  std::size_t kept = token.value.full_size;
  if (kept < kKeptTextSize)
    std::memcpy(token.text.data() + kept, bytes, std::min(size, kKeptTextSize - kept));
  token.value.full_size += size;
}

// Keeps the current byte, which has been read, in the token's text, and moves on.
void Scanner::take(Token& token) {
  keep(token, pos_, 1);
  step();
}

// Moves past the bytes of `run_class` from the current one on, keeping them in `token` when one is
// given, and returns the byte after them, or kEnd. The bytes of the block are taken as one run up
// to a newline, which passes through step.
int Scanner::pass_run(std::uint8_t run_class, Token* token) {
  for (;;) {
    const char* run = pos_;
    while (pos_ < end_ && (run_classes_[static_cast<unsigned char>(*pos_)] & run_class)) ++pos_;
    if (token) keep(*token, run, static_cast<std::size_t>(pos_ - run));
    int c = current();
    if (!(classes_[c] & run_class)) return c;
    // A newline of the class; any other byte begins a block just read, and the run goes on.
    if (c != '\n') continue;
    if (token)
      take(*token);
    else
      step();
  }
}

// The byte `ahead` places after the current one, at most kLookahead, or kEnd.
int Scanner::peek_byte(std::size_t ahead) {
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

// The peeked token is the one scanned last from the start of its scan, so that a refill saves its
// line; the current one ends where it starts.
unsigned Scanner::peek_next_token() {
  if (!have_next_) {
    current_end_ = offset();
    have_next_ = true;
    scan(next_);
  }
  return next_token = next_.kind;
}

unsigned Scanner::scan(Token& token) {
  token.value = TokenValue();
  for (;;) {
    int c = pass_run(kBlank, nullptr);
    token.line = line_;
    token.start = offset();
    token.line_start = line_start_;
    switch (start_[c]) {
      case Start::kByte: return byte_token(token);
      case Start::kWord: return identifier(token);
      case Start::kEnd: return token.kind = Y_TOKEN_EOF;
      case Start::kComment: skip_single_comment(); continue;
      case Start::kSlash:
        if (peek_byte(1) != '*') return byte_token(token);
        if (!skip_multi_comment()) return error_token(token, ScanError::kUnterminatedComment);
        continue;
      case Start::kNul: step(); return error_token(token, ScanError::kNulByte);
      case Start::kDot: return is_digit(peek_byte(1)) ? number(token) : byte_token(token);
      case Start::kNumber: return number(token);
      case Start::kQuote: return quoted_string(token);
    }
  }
}

unsigned Scanner::byte_token(Token& token) {
  token.value.v_char = static_cast<unsigned char>(*pos_);
  token.kind = token.value.v_char;
  step();
  return token.kind;
}

// The closing byte stays unread, so a newline that ends a comment is a newline token.
void Scanner::skip_single_comment() {
  step();
  pass_run(kInSingleComment, nullptr);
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
  while (pass_run(kInMultiComment, nullptr) != kEnd) {
    step();
    if (current() == '/') {
      step();
      return true;
    }
  }
  return false;
}

unsigned Scanner::identifier(Token& token) {
  auto first = static_cast<unsigned char>(*pos_);
  take(token);
  pass_run(kIdentifierNth, &token);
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
  int next = *pos_ == '0' ? peek_byte(1) : kEnd;
  unsigned base = next == 'x' || next == 'X' ? 16 : is_digit(next) ? 8 : 10;
  if (base != 10) take(token);
  if (base == 16) take(token);
  take_digits(token, base);
  bool is_float = base == 10 && take_float_part(token);
  int c = current();
  bool runs_on = (classes_[c] & kIdentifierNth) || is_digit(c);
  for (; (classes_[c] & kIdentifierNth) || is_digit(c); c = current()) take(token);
  token.value.text = kept(token);
  if (runs_on) token.value.v_error = ScanError::kMalformedNumber;
  return token.kind = runs_on ? Y_TOKEN_ERROR : is_float ? Y_TOKEN_FLOAT : Y_TOKEN_INT;
}

void Scanner::take_digits(Token& token, unsigned base) {
  while (digit_value(current()) < base) take(token);
}

// The fraction and the exponent of a decimal; true when it has either. An exponent is looked for
// only after an 'e', so a number followed by its newline reads nothing past it.
bool Scanner::take_float_part(Token& token) {
  bool is_float = current() == '.';
  if (is_float) {
    take(token);
    take_digits(token, 10);
  }
  int e = current();
  if (e != 'e' && e != 'E') return is_float;
  int sign = peek_byte(1);
  bool has_sign = sign == '+' || sign == '-';
  if (!is_digit(has_sign ? peek_byte(2) : sign)) return is_float;
  take(token);
  if (has_sign) take(token);
  take_digits(token, 10);
  return true;
}

unsigned Scanner::quoted_string(Token& token) {
  int quote = *pos_;
  take(token);
  for (int c; (c = current()) != quote;) {
    if (c == kEnd) return error_token(token, ScanError::kUnterminatedString);
    // The escaped byte is taken whatever it is, a quote or a newline too.
    if (c == '\\' && quote == '"') {
      take(token);
      if (current() == kEnd) continue;
    }
    take(token);
  }
  take(token);
  token.value.text = kept(token);
  return token.kind = Y_TOKEN_STRING;
}
