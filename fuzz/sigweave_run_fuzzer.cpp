// Fuzzes a whole sigweave run: the first byte chooses the options, the rest is the list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/memory_file.h"
#include "fuzz/sigweave_args.h"
#include "platform/output.h"
#include "yobject/sigweave/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes bytes(data, size);
  std::uint8_t flags = bytes.take_byte();
  MemoryFile list(bytes.rest());
  std::string out_text, err_text;
  Writer out = Writer::to_string(&out_text);
  Writer err = Writer::to_string(&err_text);
  int status = run(sigweave_args(flags, list.path()), out, err);
  if (status != 0 && status != 1) __builtin_trap();
  return 0;
}
