// The sigweave command line that a fuzzer byte chooses, and a whole run over fuzzed list bytes.
#include "fuzz/sigweave_args.h"

#include "fuzz/memory_file.h"
#include "platform/output.h"
#include "yobject/sigweave/driver.h"

std::vector<std::string> sigweave_args(std::uint8_t flags, const std::string& input) {
  static const char* const kOptions[] = {"--header", "--body", "--skip-source", "--nostdinc",
                                         "--prefix=fz_"};
  std::vector<std::string> args = {"sigweave"};
  for (unsigned bit = 0; bit < 5; ++bit) {
    if (flags & (1u << bit)) args.push_back(kOptions[bit]);
  }
  args.push_back(input);
  // Reading the same input twice exercises a registry that already holds its names.
  if (flags & 0x20) args.push_back(input);
  if ((flags & 0xc0) == 0xc0) args.push_back((flags & 1) ? "--help" : "--version");
  if ((flags & 0xc0) == 0x40) args.push_back("--prefix");
  return args;
}

void fuzz_sigweave_run(std::uint8_t flags, std::string_view list) {
  MemoryFile file(list);
  std::string out_text, err_text;
  Writer out = Writer::to_string(&out_text);
  Writer err = Writer::to_string(&err_text);
  int status = run(sigweave_args(flags, file.path()), out, err);
  if (status != 0 && status != 1) __builtin_trap();
}
