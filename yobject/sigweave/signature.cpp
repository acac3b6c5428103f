// The records of one parsed signature line.
#include "yobject/sigweave/signature.h"

#include <utility>

InArgument new_in_arg(std::string keyword) {
  InArgument arg;
  arg.keyword = std::move(keyword);
  return arg;
}

OutArgument new_out_arg(std::string keyword) {
  OutArgument arg;
  arg.keyword = std::move(keyword);
  return arg;
}
