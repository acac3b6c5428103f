// printf-style formatting into a new string.
#include "platform/strings.h"

#include <cstdarg>
#include <cstdio>

std::string y_strdup_printf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string result = y_strdup_vprintf(format, args);
  va_end(args);
  return result;
}

std::string y_strdup_vprintf(const char* format, std::va_list args) {
  std::va_list copy;
  va_copy(copy, args);
  // Most results are short: one pass into a stack buffer, a second only for longer ones.
  char small[256];
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  std::string result;
  if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
    result.assign(small, static_cast<std::size_t>(n));
  } else if (n > 0) {
    result.resize(static_cast<std::size_t>(n));
    std::vsnprintf(result.data(), result.size() + 1, format, args);
  }
  return result;
}
