// The sigweave command line: options into settings, and the usage and version texts.
#pragma once

#include <string>
#include <vector>

class Writer;

enum class ArgsOutcome { kRun, kExit };

// Sets the configuration from the options in `args` and removes them (and a consumed "--prefix"
// value), keeping the program name and the remaining input names in order. For -h, --help, -v and
// --version it writes the usage or version text to `bout` and returns kExit at once.
ArgsOutcome parse_args(std::vector<std::string>& args, Writer& bout);

// Writes the usage text when `print_help`, the version text otherwise.
void print_blurb(Writer& bout, bool print_help);
