// The sigweave command line: options into settings, and the usage and version texts.
#include "yobject/sigweave/options.h"

#include <array>
#include <cstddef>

#include "platform/output.h"

#ifndef SIGWEAVE_URL
#error "the build defines SIGWEAVE_URL, the address of the version text"
#endif

namespace {

// Turns an argument list into a CommandLine in one pass from left to right: an argument is tried
// as a flag, then as a prefix option, then as a request for help or version, and otherwise becomes
// an input name. Options write straight into one Settings, so a later one overrides an earlier
// one. A request for help or version prints to the Writer and ends the pass, dropping what was
// gathered. The prefix is stored as given; is_valid_prefix is a separate check that parsing does
// not call.
constexpr const char* kProgramName = "sigweave";

constexpr std::array<const char*, 8> kUsageOptions = {
    "  --header                   generate C headers\n",
    "  --body                     generate C code\n",
    "  --prefix=string            specify marshaller prefix\n",
    "  --skip-source              skip source location comments\n",
    "  --stdinc, --nostdinc       include/use standard marshallers\n",
    "  -h, --help                 show this help message\n",
    "  -v, --version              print version informations\n",
    "  --y-fatal-warnings         make warnings fatal (abort)\n",
};

constexpr std::array<const char*, 4> kVersionNotice = {
    "Copyright (C) 2026 the sigweave authors.\n",
    "This program is free software, distributed under the terms of the MIT licence.\n",
    "It comes with NO WARRANTY, to the extent permitted by law.\n",
    "Report bugs through the project's issue tracker; further\n",
};

// Sets the flag of `settings` that `arg` names; false when it names none.
bool set_flag(const std::string& arg, Settings& settings) {
  struct Flag {
    const char* word;
    bool Settings::*variable;
    bool value;
  };
  // --nostdinc and --stdinc set the same member to opposite values, so whichever comes last
  // decides.
  static constexpr Flag kFlags[] = {
      {"--header", &Settings::gen_cheader, true},
      {"--body", &Settings::gen_cbody, true},
      {"--skip-source", &Settings::skip_ploc, true},
      {"--nostdinc", &Settings::std_includes, false},
      {"--stdinc", &Settings::std_includes, true},
      {"--y-fatal-warnings", &Settings::fatal_warnings, true},
  };
  for (const Flag& flag : kFlags) {
    if (arg == flag.word) {
      settings.*flag.variable = flag.value;
      return true;
    }
  }
  return false;
}

bool is_prefix_option(const std::string& arg) {
  // The comparison covers the "=" too, so "--prefixes" differs at its ninth character and ends up
  // as an input name.
  return arg == "--prefix" || arg.compare(0, 9, "--prefix=") == 0;
}

}  // namespace

bool is_valid_prefix(std::string_view prefix) {
  // ASCII only, as <cctype> classes bytes by the locale.
  constexpr std::string_view kIdentifierBytes =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz0123456789";
  // The emptiness test guards prefix[0]. An empty prefix then passes, as the search finds no
  // foreign byte; "a9" passes as well, while "9a" fails here.
  const bool starts_with_digit = !prefix.empty() && prefix[0] >= '0' && prefix[0] <= '9';
  return !starts_with_digit && prefix.find_first_not_of(kIdentifierBytes) == std::string_view::npos;
}

void print_blurb(Writer& bout, Blurb blurb) {
  if (blurb == Blurb::kUsage) {
    y_fprintf(bout, "Usage: %s [options] [files...]\n", kProgramName);
    for (const char* line : kUsageOptions) bout.append(line);
    return;
  }
  y_fprintf(bout, "%s version ", kProgramName);
  y_fprintf(bout, "%u.%u.%u", SIGWEAVE_VERSION_MAJOR, SIGWEAVE_VERSION_MINOR,
            SIGWEAVE_VERSION_MICRO);
  y_fprintf(bout, "\n");
  for (const char* line : kVersionNotice) bout.append(line);
  y_fprintf(bout, "information are available at %s\n", SIGWEAVE_URL);
}

std::optional<CommandLine> parse_args(const std::vector<std::string>& args, Writer& bout) {
  CommandLine line;
  Settings& settings = line.settings;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (set_flag(arg, settings)) continue;
    if (is_prefix_option(arg)) {
      // In "--prefix=abc" the "=" is at index 8 and the value starts at 9; "--prefix=" has size 9,
      // for which substr(9) validly gives an empty prefix. A bare "--prefix" at the end of the
      // list matches neither branch and leaves the prefix unchanged.
      if (arg.size() > 8 && arg[8] == '=') {
        settings.marshaller_prefix = arg.substr(9);
      } else if (i + 1 < args.size()) {
        // The value is taken whatever it looks like, and never tested as an option.
        settings.marshaller_prefix = args[++i];
      }
    } else if (arg == "-h" || arg == "--help" || arg == "-v" || arg == "--version") {
      print_blurb(bout, arg == "-h" || arg == "--help" ? Blurb::kUsage : Blurb::kVersion);
      return std::nullopt;
    } else {
      // No argument is rejected: unknown options, "-" and the empty string are kept as input
      // names.
      line.input_names.push_back(arg);
    }
  }
  return line;
}
