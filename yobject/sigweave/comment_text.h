// Text from the input made safe to stand inside a one-line C comment.
#pragma once

#include <string>
#include <string_view>

// Appends `text` to `out` so that it stays inside the comment and on its line: it is escaped as
// diagnostics escape input (append_escaped: control bytes, bytes that are not well-formed UTF-8,
// C1 controls, bidirectional controls and marks become C escapes), and a space goes between the
// two characters of every "*/" and "/*", so that it neither closes the comment nor makes compilers
// warn of a nested opener. All other bytes are kept.
void append_comment_safe(std::string& out, std::string_view text);
