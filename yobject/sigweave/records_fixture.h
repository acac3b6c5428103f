// Test support: records as the reader leaves them, before the type table completes them.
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

// The record of the line RET:ARG1,ARG2... read at `ploc`, "NAME:LINE", with no blanks in the
// line.
inline Signature parsed(std::string_view ploc, std::string_view ret,
                        const std::vector<const char*>& args) {
  Signature sig;
  sig.ploc = ploc;
  unsigned line = static_cast<unsigned>(std::stoul(std::string(ploc.substr(ploc.rfind(':') + 1))));
  sig.rarg = new_out_arg(ret);
  sig.rarg->place = {line, 1};
  std::uint64_t column = 1 + ret.size() + 1;
  for (const char* keyword : args) {
    InArgument& arg = sig.args.emplace_back(new_in_arg(keyword));
    arg.place = {line, column};
    column += arg.keyword.size() + 1;
  }
  return sig;
}
