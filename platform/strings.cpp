// printf-style formatting into a new string.
#include "platform/strings.h"

#include <cstdarg>

#include "platform/output.h"

std::string y_strdup_printf(const char* format, ...) {
  std::string result;
  Writer out = Writer::to_string(&result);
  std::va_list args;
  va_start(args, format);
  out.vprintf(format, args);
  va_end(args);
  out.flush();
  return result;
}
