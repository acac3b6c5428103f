// The sigweave command line that a fuzzer byte chooses, and a whole run over fuzzed list bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Each bit of `flags` adds one option; "--y-fatal-warnings" is never chosen, since a fatal
// warning aborts by design. The high bits may repeat the input or ask for usage or version text.
std::vector<std::string> sigweave_args(std::uint8_t flags, const std::string& input);

// Runs sigweave in-process over `list` (given as a file) with the options `flags` chooses; traps
// when the run ends with a status other than 0 or 1.
void fuzz_sigweave_run(std::uint8_t flags, std::string_view list);
