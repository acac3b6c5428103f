// The records of one parsed signature line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_window.h"
#include "yobject/sigweave/type_tables.h"

// Where a keyword stands in its input, line and column counted from 1.
struct KeywordPlace {
  std::uint64_t line = 0;
  std::uint64_t column = 0;
};

// A type keyword: the table row it names, null for a keyword that names no type, and its place.
// A known keyword is spelled exactly as its row's keyword.
struct TypeRecord {
  const TypeRow* row = nullptr;
  KeywordPlace place;

  std::string_view keyword() const { return row->keyword; }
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
  // The text of the line's first keyword that names no type; empty while every keyword does.
  std::string unknown_keyword;
  // The window on that keyword's line, which its warning quotes; set by the reader.
  LineWindow unknown_line;

  // Fills `record`, one of this line's, for `keyword` read at `place`; the records are to be
  // filled in the order of the line. True when the keyword is the line's first that names no type.
  bool resolve(TypeRecord& record, std::string_view keyword, KeywordPlace place) {
    record.row = find_type(keyword);
    record.place = place;
    if (record.row != nullptr || !unknown_keyword.empty()) return false;
    unknown_keyword.assign(keyword);
    return true;
  }
  // The record of the first keyword that names no type, the return keyword before any argument;
  // null when every keyword names one.
  const TypeRecord* first_unknown() const {
    if (rarg && rarg->row == nullptr) return &*rarg;
    for (const InArgument& arg : args) {
      if (arg.row == nullptr) return &arg;
    }
    return nullptr;
  }
  void clear() {
    rarg.reset();
    args.clear();
    unknown_keyword.clear();
  }
};
