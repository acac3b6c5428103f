// One typetree run: start-up, the argument loop, and the trees it asks for.
#pragma once

#include <string>
#include <vector>

class Writer;

// Writes the usage text to `err` and flushes it. Returns 1 when `arg` (the argument that ended
// the run) is not null or when `err` has failed, else 0; the text never names the argument.
int help(const char* arg, Writer& err);

// Runs typetree over `args` (args[0] is the program name), writing trees to `out` and the usage
// text or a write error to `err`. Returns the exit status: 0, or 1 after the usage text for a
// command line without qualifier or with a refused argument, when the usage text could not be
// written, or when `out` failed.
int run(const std::vector<std::string>& args, Writer& out, Writer& err);
