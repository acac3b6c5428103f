// Test support: the records of a line as the reader leaves them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "yobject/sigweave/signature.h"

// The record of the line RET:ARG1,ARG2... as the reader leaves it when it reads the line at
// `line`, with no blanks in it: keywords and places, no record completed.
inline Signature parsed(std::uint64_t line, std::string_view ret,
                        const std::vector<const char*>& args) {
  Signature sig;
  sig.rarg.emplace();
  sig.rarg->keyword = ret;
  sig.rarg->place = {line, 1};
  std::uint64_t column = 1 + ret.size() + 1;
  for (std::string_view keyword : args) {
    InArgument& arg = sig.args.emplace_back();
    arg.keyword = keyword;
    arg.place = {line, column};
    column += keyword.size() + 1;
  }
  return sig;
}
