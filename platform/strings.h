// Text helpers: printf-style formatting into a new string, and input made short and safe to print.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

[[gnu::format(printf, 1, 0)]] std::string y_strdup_vprintf(const char* format, std::va_list args);

// Appends `text` to `out` so that it prints as one line that a terminal shows as it is: control
// bytes (below 0x20, and 0x7f), every byte that is not part of well-formed UTF-8 (a lone
// continuation byte, a truncated or overlong sequence, an encoded surrogate, a code point beyond
// U+10FFFF), and the UTF-8 encodings of the C1 controls (U+0080 to U+009F), of the bidirectional
// controls (U+202A to U+202E, U+2066 to U+2069) and of the marks U+200E, U+200F and U+061C become
// C escapes (\n, \r, \t, otherwise \ooo for each byte). Every other byte is kept, so well-formed
// UTF-8 text reads as written. Escaping escaped text changes nothing.
void append_escaped(std::string& out, std::string_view text);
std::string escaped(std::string_view text);

// Diagnostics quote at most this many bytes of one token.
inline constexpr std::size_t kExcerptLimit = 100;

// Returns `text` as it stands when it has at most kExcerptLimit bytes, otherwise its first
// kExcerptLimit bytes followed by "...".
std::string excerpt(std::string_view text);
