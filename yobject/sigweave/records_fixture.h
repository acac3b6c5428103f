// Test support: records made by hand, and as the reader leaves them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "yobject/sigweave/signature.h"

inline InArgument new_in_arg(std::string_view keyword) {
  InArgument arg;
  arg.keyword = keyword;
  return arg;
}

inline OutArgument new_out_arg(std::string_view keyword) {
  OutArgument arg;
  arg.keyword = keyword;
  return arg;
}

// The record of the line RET:ARG1,ARG2... as the reader leaves it when it reads the line at
// `line`, with no blanks in it.
inline Signature parsed(std::uint64_t line, std::string_view ret,
                        const std::vector<const char*>& args) {
  Signature sig;
  sig.set_return(ret, {line, 1});
  std::uint64_t column = 1 + ret.size() + 1;
  for (std::string_view keyword : args) {
    if (!sig.add_argument(keyword)) sig.keep_unknown(keyword, {line, column});
    column += keyword.size() + 1;
  }
  return sig;
}
