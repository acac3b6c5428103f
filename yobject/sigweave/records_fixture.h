// Test support: records as the reader leaves them, before the type table completes them.
#pragma once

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

// The record of the line RET:ARG1,ARG2... read at `ploc`.
inline Signature parsed(std::string_view ploc, std::string_view ret,
                        const std::vector<const char*>& args) {
  Signature sig;
  sig.ploc = ploc;
  sig.rarg = new_out_arg(ret);
  for (const char* keyword : args) sig.args.push_back(new_in_arg(keyword));
  return sig;
}
