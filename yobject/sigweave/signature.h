// The records of one parsed signature line.
#pragma once

#include <optional>
#include <string>
#include <vector>

// One argument type. The three name fields point into the constant type tables once the record is
// completed, and are null before.
struct InArgument {
  std::string keyword;
  const char* sig_name = nullptr;
  const char* ctype = nullptr;
  const char* getter = nullptr;  // null also for a type that carries no value
};

// The return type, completed from the return table; `setter` is null for no return value.
struct OutArgument {
  std::string keyword;
  const char* sig_name = nullptr;
  const char* ctype = nullptr;
  const char* setter = nullptr;
};

struct Signature {
  std::string ploc;                // "NAME:LINE" of the return keyword; empty until read
  std::optional<OutArgument> rarg;  // absent until the return keyword is read
  std::vector<InArgument> args;     // in input order

  // Empties the record for the next line, keeping the storage it has grown.
  void clear() {
    ploc.clear();
    rarg.reset();
    args.clear();
  }
};

InArgument new_in_arg(std::string keyword);
OutArgument new_out_arg(std::string keyword);
