// printf-style formatting into a new string.
#pragma once

#include <cstdarg>
#include <string>

[[gnu::format(printf, 1, 2)]] std::string y_strdup_printf(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string y_strdup_vprintf(const char* format, std::va_list args);
