// The byte classes of the scanner, one bit each; the first three come from its configuration.
#pragma once

#include <array>
#include <cstdint>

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
inline constexpr std::array<std::uint8_t, 256> kDigitClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = '0'; c <= '9'; ++c) classes[c] |= kDigit | kHexDigit;
  for (int c = '0'; c <= '7'; ++c) classes[c] |= kOctalDigit;
  for (int c = '0'; c <= '1'; ++c) classes[c] |= kBinaryDigit;
  for (int c = 'a'; c <= 'f'; ++c) classes[c] |= kHexDigit;
  for (int c = 'A'; c <= 'F'; ++c) classes[c] |= kHexDigit;
  return classes;
}();
