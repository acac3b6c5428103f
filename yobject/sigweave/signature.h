// The records of one parsed signature line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "yobject/sigweave/type_tables.h"

// Where a keyword stands in its input, line and column counted from 1; 0 in a record made by hand.
struct KeywordPlace {
  unsigned line = 0;
  std::uint64_t column = 0;
};

// One argument type. The name fields view the constant type tables once the record is completed,
// and are empty before.
struct InArgument {
  std::string keyword;
  KeywordPlace place;
  std::string_view sig_name;
  std::string_view ctype;
  std::string_view getter;                  // empty also for a type that carries no value
  const TypedArgText* typed_arg = nullptr;  // `ctype` padded for a callback type; null before
};

// The return type, completed from the return table; `setter` is empty for no return value.
struct OutArgument {
  std::string keyword;
  KeywordPlace place;
  std::string_view sig_name;
  std::string_view ctype;
  std::string_view setter;
};

// One line's records. A record that is cleared and refilled line after line reuses the keyword
// and location strings it has grown, so reading allocates nothing once lines stop getting longer.
struct Signature {
  std::string ploc;                 // "NAME:LINE" of the return keyword; empty until read
  std::optional<OutArgument> rarg;  // absent until the return keyword is read
  std::vector<InArgument> args;     // in input order

  // Empties the record for the next line, keeping the storage it has grown.
  void clear() {
    ploc.clear();
    if (rarg) keep_spare(rarg->keyword);
    rarg.reset();
    for (InArgument& arg : args) keep_spare(arg.keyword);
    args.clear();
  }
  // Sets the return record to a fresh one for `keyword`.
  OutArgument& set_return(std::string_view keyword) {
    assign_keyword(rarg.emplace().keyword, keyword);
    return *rarg;
  }
  // Appends a fresh argument record for `keyword`.
  InArgument& add_arg(std::string_view keyword) {
    InArgument& arg = args.emplace_back();
    assign_keyword(arg.keyword, keyword);
    return arg;
  }

 private:
  // A keyword too long for a string's inline storage keeps its buffer for a later keyword.
  void keep_spare(std::string& keyword) {
    if (keyword.capacity() > std::string().capacity()) keep_long_spare(keyword);
  }
  void assign_keyword(std::string& target, std::string_view keyword) {
    if (keyword.size() > target.capacity() && !spare_keywords_.empty()) take_spare(target);
    target.assign(keyword);
  }
  void keep_long_spare(std::string& keyword);
  void take_spare(std::string& target);

  std::vector<std::string> spare_keywords_;  // keyword buffers of cleared records
};

InArgument new_in_arg(std::string keyword);
OutArgument new_out_arg(std::string keyword);
