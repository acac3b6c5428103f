// The sigweave command line: options into settings, and the usage and version texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "yobject/sigweave/settings.h"

class Writer;

// Returns the settings that the options in `args` (args[0] is the program name) give, with the
// other arguments as input names in order. For -h, --help, -v and --version it writes the usage
// or version text to `bout` at once and returns nothing: the run ends there.
std::optional<Settings> parse_args(const std::vector<std::string>& args, Writer& bout);

// Writes the usage text when `print_help`, the version text otherwise.
void print_blurb(Writer& bout, bool print_help);
