// The scanner's numbers: their forms, and their values counted as their digits are read.
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/byte_classes.h"
#include "platform/scanner.h"

namespace {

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
