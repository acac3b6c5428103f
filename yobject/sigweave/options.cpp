// The sigweave command line: options into settings, and the usage and version texts.
#include "yobject/sigweave/options.h"

#include <array>
#include <cstddef>

#include "platform/log.h"
#include "platform/output.h"
#include "yobject/sigweave/config.h"

#ifndef SIGWEAVE_URL
#define SIGWEAVE_URL "https://sigweave.invalid/"
#endif

namespace {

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

// Sets the flag that `arg` names; false when it names none.
bool set_flag(const std::string& arg) {
  struct Flag {
    const char* word;
    bool* variable;
    bool value;
  };
  const Flag flags[] = {
      {"--header", &gen_cheader, true},   {"--body", &gen_cbody, true},
      {"--skip-source", &skip_ploc, true}, {"--nostdinc", &std_includes, false},
      {"--stdinc", &std_includes, true},
  };
  for (const Flag& flag : flags) {
    if (arg == flag.word) {
      *flag.variable = flag.value;
      return true;
    }
  }
  return false;
}

bool is_prefix_option(const std::string& arg) {
  return arg == "--prefix" || arg.compare(0, 9, "--prefix=") == 0;
}

}  // namespace

void print_blurb(Writer& bout, bool print_help) {
  if (print_help) {
    y_fprintf(bout, "Usage: %s [options] [files...]\n", kProgramName);
    for (const char* line : kUsageOptions) bout.puts(line);
    return;
  }
  y_fprintf(bout, "%s version ", kProgramName);
  y_fprintf(bout, "%u.%u.%u", SIGWEAVE_VERSION_MAJOR, SIGWEAVE_VERSION_MINOR,
            SIGWEAVE_VERSION_MICRO);
  y_fprintf(bout, "\n");
  for (const char* line : kVersionNotice) bout.puts(line);
  y_fprintf(bout, "information are available at %s\n", SIGWEAVE_URL);
}

ArgsOutcome parse_args(std::vector<std::string>& args, Writer& bout) {
  const std::size_t argc = args.size();
  if (argc < 2) return ArgsOutcome::kRun;
  std::vector<bool> taken(argc, false);
  for (std::size_t i = 1; i < argc; ++i) {
    const std::string& arg = args[i];
    if (set_flag(arg)) {
      taken[i] = true;
    } else if (is_prefix_option(arg)) {
      taken[i] = true;
      if (arg.size() > 8 && arg[8] == '=') {
        marshaller_prefix = arg.substr(9);
      } else if (i + 1 < argc) {
        // The value is taken whatever it looks like, and never tested as an option.
        marshaller_prefix = args[++i];
        taken[i] = true;
      }
    } else if (arg == "-h" || arg == "--help" || arg == "-v" || arg == "--version") {
      print_blurb(bout, arg == "-h" || arg == "--help");
      return ArgsOutcome::kExit;
    } else if (arg == "--y-fatal-warnings") {
      y_log_make_warnings_fatal();
      taken[i] = true;
    }
  }
  std::size_t kept = 1;
  for (std::size_t i = 1; i < argc; ++i) {
    if (taken[i]) continue;
    if (kept != i) args[kept] = std::move(args[i]);
    ++kept;
  }
  args.resize(kept);
  return ArgsOutcome::kRun;
}
