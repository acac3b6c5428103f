// printf-style formatting into a new string.
#pragma once

#include <string>

[[gnu::format(printf, 1, 2)]] std::string y_strdup_printf(const char* format, ...);
