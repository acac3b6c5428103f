// The sigweave command line that a fuzzer byte chooses, around the input names it is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Each bit of `flags` adds one option; "--y-fatal-warnings" is never chosen, since a fatal
// warning aborts by design. The high bits may repeat the input or ask for usage or version text.
std::vector<std::string> sigweave_args(std::uint8_t flags, const std::string& input);
