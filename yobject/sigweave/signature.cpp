// The records of one parsed signature line.
#include "yobject/sigweave/signature.h"

#include <utility>

// Keyword strings are moved, not copied, into new argument records and into a last-in, first-out
// list of spares, which must hold one before take_spare is called.
void Signature::keep_long_spare(std::string& keyword) {
  spare_keywords_.push_back(std::move(keyword));
}

void Signature::take_spare(std::string& target) {
  target.swap(spare_keywords_.back());
  spare_keywords_.pop_back();
}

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
