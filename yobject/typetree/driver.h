// One typetree run: start-up, the argument loop, and the trees it asks for.
#pragma once

#include <string>
#include <vector>

class Writer;

// Writes the usage text that -h or --help asks for to `err` and flushes it. Returns the exit
// status: 0, or 1 when `err` has failed.
int help(Writer& err);

// Writes the usage text to `err` and flushes it, for a command line that holds an argument
// typetree refuses or names no qualifier; the text never names the argument. Returns 1.
int usage_error(Writer& err);

// Runs typetree over `args` (args[0] is the program name), writing trees to `out` and the usage
// text or a write error to `err`. Returns the exit status: 0, or 1 after usage_error, when the
// usage text could not be written, or when `out` failed.
int run(const std::vector<std::string>& args, Writer& out, Writer& err);
