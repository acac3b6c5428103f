// Test support: the records of a line as the reader leaves them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "yobject/sigweave/signature.h"

// The record of the line RET:ARG1,ARG2... as the reader leaves it when it reads the line at
// `line`, with no blanks in it: rows and places, and the first unknown keyword's text.
inline Signature parsed(std::uint64_t line, std::string_view ret,
                        const std::vector<const char*>& args) {
  Signature sig;
  sig.resolve(sig.rarg.emplace(), ret, {line, 1});
  std::uint64_t column = 1 + ret.size() + 1;
  for (std::string_view keyword : args) {
    sig.resolve(sig.args.emplace_back(), keyword, {line, column});
    column += keyword.size() + 1;
  }
  return sig;
}
