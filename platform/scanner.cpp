// Lexical scanner for line-oriented text, configured by character sets and flags.
#include "platform/scanner.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/byte_classes.h"

namespace {

void add_class(std::array<std::uint8_t, 256>& classes, const char* chars, std::uint8_t bit) {
  for (const char* p = chars ? chars : ""; *p; ++p) classes[static_cast<unsigned char>(*p)] |= bit;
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
  if (!newline_in_runs_ && !config.scan_identifier_NULL && !config.identifier_2_string)
    plain_identifier_size_ = config.scan_identifier_1char ? 1 : 2;
  grow_block(block_size_);
  reset_input();
}

// What a byte begins: a skipped byte first, then a comment opener, then the form of token it
// starts.
void Scanner::fill_token_starts() {
  for (int c = 0; c < 256; ++c) {
    if (class_[c] & kSkip)
      start_[c] = TokenStart::kSkip;
    else if (class_[c] & kCommentOpener)
      start_[c] = TokenStart::kComment;
    else
      start_[c] = byte_start(static_cast<unsigned char>(c));
  }
}

// A byte that begins no other form is its own kind, or a Y_TOKEN_CHAR.
Scanner::TokenStart Scanner::byte_start(unsigned char c) const {
  TokenStart start = form_of(c);
  if (start != TokenStart::kByte) return start;
  if (!config_.char_2_token) return TokenStart::kChar;
  return c == '\n' ? TokenStart::kNewline : TokenStart::kByte;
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

inline unsigned Scanner::char_kind(unsigned char c) const {
  return config_.char_2_token ? c : static_cast<unsigned>(Y_TOKEN_CHAR);
}

unsigned Scanner::get_next_token() {
  if (have_next_) return take_peeked();
  return scan(current_);
}

unsigned Scanner::peek_next_token() {
  if (!have_next_) {
    have_next_ = true;
    scan(next_);
  }
  next_token = next_.kind;
  return next_token;
}

// Passes over skipped bytes and begins the token at the byte after them: its line and column. Its
// value is written by the form it takes. Returns what the byte `c` begins.
inline Scanner::TokenStart Scanner::begin_token(Token& token, unsigned char& c) {
  c = static_cast<unsigned char>(*at());
  TokenStart start = start_[c];
  if (start == TokenStart::kSkip) {
    // A run of skipped bytes ends before a byte that is not skipped.
    move_over_run(run_end(kSkip));
    c = static_cast<unsigned char>(*at());
    start = start_[c];
  }
  token.line = line_;
  token.column = pos_ - line_origin_;
  return start;
}

// Forms the next token and returns its kind. Identifiers and bytes are formed here; every call
// on their way is a tail call, so they need no frame.
inline unsigned Scanner::scan(Token& token) {
  unsigned char c;
  TokenStart start = begin_token(token, c);
  if (start == TokenStart::kIdentifier) return scan_identifier(token);
  if (start == TokenStart::kByte) return take_byte(token, c);
  if (start == TokenStart::kNewline) return take_newline(token, c);
  return scan_other(token, start, c);
}

inline unsigned Scanner::take_newline(Token& token, unsigned char c) {
  count_newline_at(pos_);
  return take_byte(token, c);
}

inline unsigned Scanner::take_byte(Token& token, unsigned char c) {
  ++pos_;
  // The value is written whole, in one place, so no field of the last token stays.
  token.value = TokenValue();
  token.value.v_char = c;
  return token.kind = c;
}

// Every other start, and what follows a skipped comment or a refill at the end of the block.
unsigned Scanner::scan_other(Token& token, TokenStart start, unsigned char c) {
  while (!form_other(token, start, c)) {
    start = begin_token(token, c);
    // A skipped comment mostly ends before a newline.
    if (start == TokenStart::kNewline) return take_newline(token, c);
  }
  return token.kind;
}

// False when nothing was formed (a skipped comment, or a refill at the end of the block) and the
// scan goes on.
bool Scanner::form_other(Token& token, TokenStart start, unsigned char c) {
  token.value = TokenValue();
  token.start = offset();
  if (start == TokenStart::kNul && pos_ == size_) {
    // The NUL after the block: the buffered bytes are all read.
    if (refill()) return false;
    token.kind = Y_TOKEN_EOF;
    return true;
  }
  if (start != TokenStart::kComment) {
    scan_form(token, start, c);
    return true;
  }
  if (!scan_comment(token, c)) {
    scan_form(token, form_of(c), c);
    return true;
  }
  return !is_skipped(token);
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
    case TokenStart::kIdentifier: scan_identifier(token); return;
    case TokenStart::kSkip:
    case TokenStart::kComment:
    case TokenStart::kByte:
    case TokenStart::kNewline:
    case TokenStart::kChar: break;
  }
  move_to(pos_ + 1);
  token.kind = char_kind(c);
  token.value.v_char = c;
}

bool Scanner::next_in_class(std::uint8_t wanted) {
  return ensure(2) && (class_[static_cast<unsigned char>(at()[1])] & wanted);
}

// At a comment opener `c`: false when no comment begins here after all. A single-line opener
// wins over "/*".
bool Scanner::scan_comment(Token& token, unsigned char c) {
  const char* pair = config_.cpair_comment_single;
  if (pair && c == static_cast<unsigned char>(pair[0])) {
    scan_single_comment(token);
    return true;
  }
  if (ensure(2) && at()[1] == '*') {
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

// Counts the newlines up to `to` with one search each, for long stretches such as comments.
void Scanner::count_newlines_to(std::size_t to) {
  const char* stop = block_.get() + to;
  for (const char* p = at(); (p = static_cast<const char*>(std::memchr(p, '\n', stop - p))); ++p)
    count_newline_at(static_cast<std::size_t>(p - block_.get()));
  pos_ = to;
}

// Moves to the next `byte` or to the end of input; a comment that is skipped keeps none of the
// bytes it passes.
inline void Scanner::move_to_byte(Token& token, char byte, bool keep) {
  for (;;) {
    const char* found = static_cast<const char*>(std::memchr(at(), byte, size_ - pos_));
    std::size_t to = found ? static_cast<std::size_t>(found - block_.get()) : size_;
    // No newline comes before the first one, so only other bytes make the lines passed count.
    if (byte == '\n')
      pos_ = to;
    else
      count_newlines_to(to);
    if (found) return;
    if (!keep) token.start = offset();
    if (!refill()) return;
  }
}

// The closing byte stays unread, so a newline that ends a comment is still a newline token.
void Scanner::scan_single_comment(Token& token) {
  bool keep = !config_.skip_comment_single;
  token.kind = Y_TOKEN_COMMENT_SINGLE;
  move_to(pos_ + 1);
  token.start = offset();
  move_to_byte(token, config_.cpair_comment_single[1], keep);
  if (keep) token.value.text = token_text(token);
}

void Scanner::scan_multi_comment(Token& token) {
  bool keep = !config_.skip_comment_multi;
  token.kind = Y_TOKEN_COMMENT_MULTI;
  // Neither "/*" nor "*/" holds a newline, so moving over them counts no line.
  pos_ += 2;
  token.start = offset();
  for (;;) {
    move_to_byte(token, '*', keep);
    if (!ensure(1)) {
      token.kind = Y_TOKEN_ERROR;
      token.value.v_error = ScanError::kUnterminatedComment;
      return;
    }
    if (ensure(2) && at()[1] == '/') break;
    ++pos_;
  }
  if (keep) token.value.text = token_text(token);
  pos_ += 2;
}

inline unsigned Scanner::scan_identifier(Token& token) {
  const char* first = at();
  const char* p = first + 1;
  while (class_[static_cast<unsigned char>(*p)] & kIdNth) ++p;
  std::size_t size = static_cast<std::size_t>(p - first);
  // A longer identifier is cut to the kept size, off this path.
  if (p == end() || size < plain_identifier_size_ || size > kKeptTextSize)
    return scan_identifier_on(token, size);
  pos_ += size;
  token.value = TokenValue();
  token.value.v_identifier = std::string_view(first, size);
  token.value.full_size = size;
  return token.kind = Y_TOKEN_IDENTIFIER;
}

// An identifier of `size` bytes buffered that may go on after a refill, hold a newline, or become
// another kind.
unsigned Scanner::scan_identifier_on(Token& token, std::size_t size) {
  token.value = TokenValue();
  token.start = offset();
  move_over_run(pos_ + size);
  if (pos_ == size_) take_class(kIdNth);
  return classify_identifier(token, token_text(token));
}

// An identifier that the configuration may turn into another kind.
unsigned Scanner::classify_identifier(Token& token, std::string_view text) {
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
  return token.kind;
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
