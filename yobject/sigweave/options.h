// The sigweave command line: options into settings, and the usage and version texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "yobject/sigweave/settings.h"

class Writer;

// What a command line asks for: the run's settings, and its input names in command-line order
// (none means standard input).
struct CommandLine {
  Settings settings;
  std::vector<std::string> input_names;
};

// Returns what the options in `args` (args[0] is the program name) give, every other argument
// being an input name. For -h, --help, -v and --version it writes the usage or version text to
// `bout` at once and returns nothing: the run ends there.
std::optional<CommandLine> parse_args(const std::vector<std::string>& args, Writer& bout);

// Whether `prefix` is empty or a C identifier, [A-Za-z_][A-Za-z0-9_]*: each generated name is the
// prefix, "_" and the rest.
bool is_valid_prefix(std::string_view prefix);

enum class Blurb { kUsage, kVersion };
void print_blurb(Writer& bout, Blurb blurb);
