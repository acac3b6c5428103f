// Fuzzes a whole sigweave run: the first byte chooses the options, the rest is the list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/memory_file.h"
#include "fuzz/sigweave_args.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes bytes(data, size);
  std::uint8_t flags = bytes.take_byte();
  fuzz_sigweave_run(flags, bytes.rest());
  return 0;
}
