// Fuzzes a whole sigweave run with the list bytes placed across the scanner's first refill.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/memory_file.h"
#include "fuzz/sigweave_args.h"
#include "platform/scanner.h"

namespace {

// One well-formed line, then filler up to `length` bytes: blanks, so the fuzzed bytes continue
// a line of blanks, or an open comment, so they begin inside one. Blanks cost little to skip.
std::string padding(std::size_t length, bool inside_comment) {
  std::string text = "VOID:INT\n";
  if (inside_comment) text += '#';
  text.append(length - text.size(), ' ');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes bytes(data, size);
  std::uint8_t flags = bytes.take_byte();
  std::uint8_t placement = bytes.take_byte();
  // The refill falls this many bytes into the fuzzed part (0 to 127).
  std::size_t into = placement & 0x7f;
  std::string text = padding(Scanner::kDefaultBlockSize - into, placement & 0x80);
  text += bytes.rest();
  fuzz_sigweave_run(flags, text);
  return 0;
}
