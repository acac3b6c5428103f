// One sigweave run: options, inputs read line by line, and the frame of the output.
#pragma once

#include <string>
#include <vector>

class Writer;

// Runs sigweave over `args` (args[0] is the program name), writing generated text to `out` and
// every diagnostic to `err`. Returns the exit status: 0, or 1 when the prefix is no C identifier,
// an input could not be opened or read, a line was malformed, or `out` failed. Usage and version
// texts return 0, or 1 when `err` failed to take them.
int run(const std::vector<std::string>& args, Writer& out, Writer& err);
