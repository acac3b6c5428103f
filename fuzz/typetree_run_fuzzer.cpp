// Fuzzes a whole typetree run over an argument vector: the bytes split at NUL into arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output.h"
#include "yobject/typetree/driver.h"

namespace {

// A spacing is honoured line by line, so a value in the billions is a long run rather than a
// fault; four bytes keep every value below 10,000 while still reaching blanks, signs and digits.
constexpr std::size_t kSpacingValueBytes = 4;

std::vector<std::string> split_args(std::string_view bytes) {
  std::vector<std::string> args = {"typetree"};
  std::size_t start = 0;
  while (!bytes.empty() && start <= bytes.size()) {
    std::size_t end = bytes.find('\0', start);
    if (end == std::string_view::npos) end = bytes.size();
    args.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "-s" && args[i + 1].size() > kSpacingValueBytes)
      args[i + 1].resize(kSpacingValueBytes);
  }
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args =
      split_args(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string out_text, err_text;
  Writer out = Writer::to_string(&out_text);
  Writer err = Writer::to_string(&err_text);
  int status = run(args, out, err);
  if (status != 0 && status != 1) __builtin_trap();
  // Exactly one of the two streams speaks: a tree on success, the usage text otherwise, except
  // that "-h" prints the usage with status 0.
  if (status == 1 && (err_text.empty() || !out_text.empty())) __builtin_trap();
  return 0;
}
