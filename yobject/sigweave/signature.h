// The records of one parsed signature line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a keyword stands in its input, line and column counted from 1; 0 in a record made by hand.
struct KeywordPlace {
  unsigned line = 0;
  std::uint64_t column = 0;
};

// One argument type. The name fields view the constant type table once the record is completed,
// and are empty before.
struct InArgument {
  std::string keyword;
  KeywordPlace place;
  std::string_view sig_name;
  std::string_view ctype;
  std::string_view getter;  // empty also for a type that carries no value
};

// The return type, completed from the type table; `setter` is empty for no return value.
struct OutArgument {
  std::string keyword;
  KeywordPlace place;
  std::string_view sig_name;
  std::string_view ctype;
  std::string_view setter;
};

// One line's records. A record that is cleared and refilled line after line keeps the storage it
// has grown, so reading allocates nothing once lines stop getting longer.
struct Signature {
  std::string ploc;                 // "NAME:LINE" of the return keyword; empty until read
  std::optional<OutArgument> rarg;  // absent until the return keyword is read
  std::vector<InArgument> args;     // in input order

  // Empties the record for the next line.
  void clear() {
    ploc.clear();
    rarg.reset();
    args.clear();
  }
};
