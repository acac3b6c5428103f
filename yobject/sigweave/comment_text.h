// Text from the input made safe to stand inside a one-line C comment.
#pragma once

#include <string>
#include <string_view>

// Appends `text` to `out` so that it stays inside the comment and on its line: every control byte
// (0x00 to 0x1f and 0x7f) becomes a C escape (\n, \r, \t, otherwise \ooo in octal), and a space
// goes between the two characters of every "*/" and "/*", so that it neither closes the comment
// nor makes compilers warn of a nested opener. All other bytes are kept as they are.
void append_comment_safe(std::string& out, std::string_view text);
