// The records of one parsed signature line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "yobject/sigweave/type_tables.h"

// Where a keyword stands in its input, line and column counted from 1.
struct KeywordPlace {
  std::uint64_t line = 0;
  std::uint64_t column = 0;
};

// A type keyword as read, and the table row it names once the record is completed (null before,
// and for a keyword that names no type).
struct TypeRecord {
  std::string keyword;
  KeywordPlace place;
  const TypeRow* row = nullptr;

  std::string_view sig_name() const { return row->sig_name; }
};

// One argument type; `getter` is empty for a type that carries no value.
struct InArgument : TypeRecord {
  std::string_view ctype() const { return row->in_ctype; }
  std::string_view getter() const { return row->getter; }
};

// The return type; `setter` is empty for no return value.
struct OutArgument : TypeRecord {
  std::string_view ctype() const { return row->out_ctype; }
  std::string_view setter() const { return row->setter; }
};

// One line's records. A record that is cleared and refilled line after line keeps the storage it
// has grown.
struct Signature {
  std::optional<OutArgument> rarg;  // absent until the return keyword is read
  std::vector<InArgument> args;     // in input order

  void clear() {
    rarg.reset();
    args.clear();
  }
};
