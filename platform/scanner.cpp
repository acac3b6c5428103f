// Lexical scanner for line-oriented text, configured by character sets and flags.
#include "platform/scanner.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/excerpt.h"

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

// How a found token's text follows its name in a report.
enum class Quote { kNone, kInQuotes, kAsWritten };

struct KindName {
  unsigned kind;
  const char* name;  // the found and the expected side both start with it
  Quote quote;
};

// Every named kind, for both sides of the unexpected-token report. Bytes name themselves.
constexpr KindName kKindNames[] = {
    {Y_TOKEN_EOF, "end of file", Quote::kNone},
    {'\n', "end of line", Quote::kNone},
    {Y_TOKEN_NONE, "no token", Quote::kNone},
    {Y_TOKEN_ERROR, "error", Quote::kNone},
    {Y_TOKEN_CHAR, "character", Quote::kNone},
    {Y_TOKEN_INT, "number", Quote::kInQuotes},
    {Y_TOKEN_BINARY, "number", Quote::kInQuotes},
    {Y_TOKEN_OCTAL, "number", Quote::kInQuotes},
    {Y_TOKEN_HEX, "number", Quote::kInQuotes},
    {Y_TOKEN_FLOAT, "number", Quote::kInQuotes},
    {Y_TOKEN_STRING, "string", Quote::kAsWritten},
    {Y_TOKEN_IDENTIFIER_NULL, "identifier", Quote::kInQuotes},
    {Y_TOKEN_IDENTIFIER, "identifier", Quote::kInQuotes},
    {Y_TOKEN_COMMENT_SINGLE, "comment", Quote::kNone},
    {Y_TOKEN_COMMENT_MULTI, "comment", Quote::kNone},
};

struct ErrorName {
  ScanError error;
  const char* name;
  Quote quote;
};

// What an error token reports in place of its kind's name.
constexpr ErrorName kErrorNames[] = {
    {ScanError::kNone, "error", Quote::kNone},
    {ScanError::kNulByte, "NUL byte", Quote::kNone},
    {ScanError::kUnterminatedComment, "unterminated comment", Quote::kNone},
    {ScanError::kUnterminatedString, "unterminated string", Quote::kNone},
    {ScanError::kMalformedNumber, "malformed number", Quote::kInQuotes},
};

const KindName* find_kind_name(unsigned kind) {
  for (const KindName& row : kKindNames)
    if (row.kind == kind) return &row;
  return nullptr;
}

const ErrorName& find_error_name(ScanError error) {
  for (const ErrorName& row : kErrorNames)
    if (row.error == error) return row;
  return kErrorNames[0];
}

bool is_identifier_kind(unsigned kind) {
  return kind == Y_TOKEN_IDENTIFIER || kind == Y_TOKEN_IDENTIFIER_NULL;
}

std::string describe_byte(unsigned char c) {
  if (c >= 0x20 && c < 0x7f) return std::string{'\'', static_cast<char>(c), '\''};
  constexpr const char* kHex = "0123456789abcdef";
  return std::string("byte 0x") + kHex[c >> 4] + kHex[c & 0xf];
}

// The name of `kind` as the report gives it: a caller's identifier description wins.
std::string kind_name(unsigned kind, const char* identifier_spec) {
  if (is_identifier_kind(kind) && identifier_spec) return identifier_spec;
  if (const KindName* row = find_kind_name(kind)) return row->name;
  if (kind < 256) return describe_byte(static_cast<unsigned char>(kind));
  return "token";
}

// A report line carries no NUL byte: a quoted string stops before its first one.
void append_quoted(std::string& out, Quote quote, std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (quote == Quote::kInQuotes) out += " '" + excerpt(text) + "'";
  if (quote == Quote::kAsWritten) out += ' ' + excerpt(text);
}

}  // namespace

// The path every token takes is inlined into scan(), and scan() into get and peek; comments,
// numbers and strings stay calls.
#define kHot [[gnu::always_inline]] inline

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

// What a byte begins, by the same precedence as the configuration gives the forms.
void Scanner::fill_token_starts() {
  start_.fill(TokenStart::kByte);
  if (config_.scan_string_sq) start_['\''] = TokenStart::kString;
  if (config_.scan_string_dq) start_['"'] = TokenStart::kString;
  if (config_.scan_float) start_['.'] = TokenStart::kNumberAfterDot;
  if (config_.scan_hex_dollar) start_['$'] = TokenStart::kNumberAfterDollar;
  for (int c = '0'; c <= '9'; ++c) start_[c] = TokenStart::kNumber;
  if (config_.scan_identifier)
    for (int c = 0; c < 256; ++c)
      if (class_[c] & kIdFirst) start_[c] = TokenStart::kIdentifier;
  start_[0] = TokenStart::kNul;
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
kHot bool Scanner::ensure(std::size_t wanted) {
  if (size_ - pos_ >= wanted) return true;
  while (refill())
    if (size_ - pos_ >= wanted) return true;
  return false;
}

// Reads one more piece of input; false once it has ended. Bytes before the token being formed
// are dropped first, so the views of an earlier token do not survive a refill.
bool Scanner::refill() {
  for (;;) {
    if (at_end_) return false;
    drop_consumed_bytes();
    if (capacity_ - size_ < block_size_) grow_block(size_ + block_size_);
    ssize_t n = ::read(fd_, block_.get() + size_, block_size_);
    if (n < 0 && errno == EINTR) continue;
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

void Scanner::drop_consumed_bytes() {
  std::size_t keep = scanning_ ? scanning_->begin : pos_;
  if (keep == 0) return;
  std::memmove(block_.get(), block_.get() + keep, size_ - keep);
  size_ -= keep;
  dropped_ += keep;
  block_.get()[size_] = '\0';
  pos_ -= keep;
  if (scanning_) scanning_->begin -= keep;
  // The current token is being replaced, or was peeked past; either way its bytes are gone.
  current_->value.v_identifier = {};
  current_->value.text = {};
}

// The block grows geometrically; realloc of a large block remaps it, and pages that no read has
// touched cost no memory.
void Scanner::grow_block(std::size_t needed) {
  std::size_t capacity = std::max(needed, capacity_ * 2);
  std::ptrdiff_t identifier_at = offset_in_block(current_->value.v_identifier);
  std::ptrdiff_t text_at = offset_in_block(current_->value.text);
  char* grown = static_cast<char*>(std::realloc(block_.get(), capacity + 1));
  if (!grown) throw std::bad_alloc();
  (void)block_.release();
  block_.reset(grown);
  capacity_ = capacity;
  current_->value.v_identifier = view_in_block(identifier_at, current_->value.v_identifier.size());
  current_->value.text = view_in_block(text_at, current_->value.text.size());
}

std::ptrdiff_t Scanner::offset_in_block(std::string_view view) const {
  return view.empty() ? 0 : view.data() - block_.get();
}

std::string_view Scanner::view_in_block(std::ptrdiff_t offset, std::size_t size) const {
  return size == 0 ? std::string_view() : std::string_view(block_.get() + offset, size);
}

// The one place that counts lines; a column is the distance from the start of its line.
kHot void Scanner::count_newline_at(std::size_t offset) {
  ++line_;
  line_start_ = dropped_ + offset + 1;
}

kHot void Scanner::move_to(std::size_t to) {
  for (const char *p = at(), *stop = block_.get() + to; p < stop; ++p)
    if (*p == '\n') count_newline_at(static_cast<std::size_t>(p - block_.get()));
  pos_ = to;
}

// Moves over a run of one byte class, which holds no newline unless the configuration puts one
// into a class.
kHot void Scanner::move_over_run(std::size_t to) {
  if (newline_in_runs_) return move_to(to);
  pos_ = to;
}

// The offset where the buffered run of bytes of class `wanted` from here ends.
kHot std::size_t Scanner::run_end(std::uint8_t wanted) const {
  const char* p = at();
  while (class_[static_cast<unsigned char>(*p)] & wanted) ++p;
  return static_cast<std::size_t>(p - block_.get());
}

// Moves over the bytes of class `wanted` from here on, refilling as the run reaches the end.
kHot void Scanner::take_class(std::uint8_t wanted) {
  do {
    move_over_run(run_end(wanted));
  } while (pos_ == size_ && refill());
}

// Like take_class, but the blanks passed are not kept for the token that follows.
kHot void Scanner::skip_blanks(Token& token) {
  do {
    move_over_run(run_end(kSkip));
    token.begin = pos_;
  } while (pos_ == size_ && refill());
}

kHot unsigned Scanner::char_kind(unsigned char c) const {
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

kHot void Scanner::start_token(Token& token) {
  token.value = TokenValue();
  token.line = line_;
  token.column = static_cast<unsigned>(dropped_ + pos_ - line_start_);
  token.begin = pos_;
}

kHot std::string_view Scanner::token_bytes(const Token& token) const {
  return std::string_view(block_.get() + token.begin, pos_ - token.begin);
}

kHot void Scanner::scan(Token& token) {
  scanning_ = &token;
  if (!skip_blanks_and_comments(token)) scan_token(token);
  scanning_ = nullptr;
}

kHot void Scanner::scan_token(Token& token) {
  start_token(token);
  // Blanks were skipped up to here with a refill at the end, so an empty block is the end.
  if (pos_ == size_) {
    token.kind = Y_TOKEN_EOF;
    return;
  }
  unsigned char c = static_cast<unsigned char>(*at());
  switch (start_[c]) {
    case TokenStart::kIdentifier: return scan_identifier(token);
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
    case TokenStart::kByte: break;
  }
  move_to(pos_ + 1);
  token.kind = char_kind(c);
  token.value.v_char = c;
}

bool Scanner::next_in_class(std::uint8_t wanted) {
  return ensure(2) && (class_[static_cast<unsigned char>(at()[1])] & wanted);
}

// Skips blanks and skipped comments; true when a comment (or an unterminated one) became the
// token instead.
kHot bool Scanner::skip_blanks_and_comments(Token& token) {
  for (;;) {
    skip_blanks(token);
    if (!(class_[static_cast<unsigned char>(*at())] & kCommentOpener)) return false;
    if (at_single_comment()) {
      scan_single_comment(token);
      if (!config_.skip_comment_single) return true;
    } else if (at_multi_comment()) {
      scan_multi_comment(token);
      if (token.kind == Y_TOKEN_ERROR || !config_.skip_comment_multi) return true;
    } else {
      return false;
    }
  }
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
    if (found) return move_to(pos_ + static_cast<std::size_t>(found - at()));
    move_to(size_);
    if (!keep) token.begin = pos_;
    if (!refill()) return;
  }
}

// The closing byte stays unread, so a newline that ends a comment is still a newline token.
void Scanner::scan_single_comment(Token& token) {
  bool keep = !config_.skip_comment_single;
  start_token(token);
  token.kind = Y_TOKEN_COMMENT_SINGLE;
  move_to(pos_ + 1);
  move_to_byte(token, config_.cpair_comment_single[1], keep);
  if (keep) token.value.text = token_bytes(token).substr(1);
}

void Scanner::scan_multi_comment(Token& token) {
  bool keep = !config_.skip_comment_multi;
  start_token(token);
  token.kind = Y_TOKEN_COMMENT_MULTI;
  move_to(pos_ + 2);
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
  if (keep) token.value.text = token_bytes(token).substr(2);
  move_to(pos_ + 2);
}

kHot void Scanner::scan_identifier(Token& token) {
  move_over_run(pos_ + 1);
  take_class(kIdNth);
  std::string_view text = token_bytes(token);
  if (text.size() == 1 && !config_.scan_identifier_1char) {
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
  int base = 10;
  token.kind = Y_TOKEN_INT;
  if (c == '$') {
    base = 16;
    token.kind = Y_TOKEN_HEX;
    move_over_run(pos_ + 1);
  } else if (c == '0' && (next == 'x' || next == 'X') && config_.scan_hex) {
    base = 16;
    token.kind = Y_TOKEN_HEX;
    move_over_run(pos_ + 2);
  } else if (c == '0' && (next == 'b' || next == 'B') && config_.scan_binary) {
    base = 2;
    token.kind = Y_TOKEN_BINARY;
    move_over_run(pos_ + 2);
  } else if (c == '0' && config_.scan_octal &&
             (class_[static_cast<unsigned char>(next)] & kDigit)) {
    base = 8;
    token.kind = Y_TOKEN_OCTAL;
  }
  std::size_t digits_from = pos_ - token.begin;
  take_class(base == 16 ? kHexDigit : base == 8 ? kOctalDigit : base == 2 ? kBinaryDigit : kDigit);
  std::size_t digits_to = pos_ - token.begin;
  if (base == 10 && config_.scan_float) {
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
  if (token.kind == Y_TOKEN_FLOAT) {
    // The NUL after the block ends the conversion where the token ends at the latest.
    token.value.v_float = std::strtod(block_.get() + token.begin, nullptr);
  } else {
    set_integer_value(token, token_bytes(token).substr(digits_from, digits_to - digits_from), base);
  }
  // A number that runs on into letters or digits of another base is one bad token, not two.
  if (ensure(1) && (class_[static_cast<unsigned char>(*at())] & (kIdNth | kDigit))) {
    take_class(kIdNth | kDigit);
    token.kind = Y_TOKEN_ERROR;
    token.value.v_error = ScanError::kMalformedNumber;
  }
  token.value.text = token_bytes(token);
}

// Digits too many for 64 bits give the largest value, as strtoull does.
void Scanner::set_integer_value(Token& token, std::string_view digits, int base) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (char digit : digits) {
    unsigned d = digit_value(static_cast<unsigned char>(digit));
    value = value > (kMax - d) / static_cast<unsigned>(base) ? kMax : value * base + d;
  }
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
  token.value.text = token_bytes(token);
}

std::string Scanner::describe(const Token& token, const char* identifier_spec) const {
  const TokenValue& v = token.value;
  if (token.kind == Y_TOKEN_ERROR) {
    const ErrorName& row = find_error_name(v.v_error);
    std::string out = row.name;
    append_quoted(out, row.quote, v.text);
    return out;
  }
  if (token.kind == Y_TOKEN_CHAR) return describe_byte(v.v_char);
  std::string out = kind_name(token.kind, identifier_spec);
  if (const KindName* row = find_kind_name(token.kind))
    append_quoted(out, row->quote, is_identifier_kind(token.kind) ? v.v_identifier : v.text);
  return out;
}

std::string Scanner::unexp_token(unsigned expected_token, const char* identifier_spec,
                                 const char* symbol_spec, const char* symbol_name,
                                 const char* message, bool is_error) const {
  std::string line = input_name;
  line += ':' + std::to_string(this->line()) + ':' + std::to_string(column()) + ": ";
  line += is_error ? "error" : "warning";
  line += ": unexpected " + describe(*current_, identifier_spec);
  if (expected_token != Y_TOKEN_NONE)
    line += ", expected " + kind_name(expected_token, identifier_spec);
  if (symbol_spec && symbol_name)
    line += std::string(" (") + symbol_spec + " '" + symbol_name + "')";
  if (message) line += std::string(": ") + message;
  line += '\n';
  return line;
}
