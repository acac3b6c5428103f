// Shortens text taken from the input before it is quoted in a diagnostic.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Diagnostics quote at most this many bytes of one token.
inline constexpr std::size_t kExcerptLimit = 100;

// Returns `text` as it stands when it has at most kExcerptLimit bytes, otherwise its first
// kExcerptLimit bytes followed by "...".
std::string excerpt(std::string_view text);
