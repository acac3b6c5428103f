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
  std::uint64_t line = 0;
  std::uint64_t column = 0;
};

// What a record of either kind holds: the keyword and the row it names. Once completed from the
// type table, `keyword` is the row's own keyword, which the lookup found equal to the keyword as
// read, and the texts are read from the row. The record of a keyword that names no type keeps an
// empty keyword and the empty row (Signature keeps that keyword).
struct TypedKeyword {
  std::string_view keyword;
  const TypeRow* row = &kNoType;

  std::string_view sig_name() const { return row->sig_name; }
  // Points the record at `found`, the row of its keyword.
  void take_row(const TypeRow& found) {
    keyword = found.keyword;
    row = &found;
  }
};

// One argument type.
struct InArgument : TypedKeyword {
  std::string_view ctype() const { return row->in_ctype; }
  std::string_view getter() const { return row->getter; }  // empty also for a type with no value
};

// The return type; `setter` is empty for no return value.
struct OutArgument : TypedKeyword {
  KeywordPlace place;  // its line names the line in the comment of its marshaller
  std::string_view ctype() const { return row->out_ctype; }
  std::string_view setter() const { return row->setter; }
};

// One line's records, completed as they are read. A record that is cleared and refilled line after
// line keeps the storage it has grown, so reading allocates nothing once lines stop getting longer.
struct Signature {
  std::optional<OutArgument> rarg;  // absent until the return keyword is read
  std::vector<InArgument> args;     // in input order
  // The first keyword that names no type, the return keyword before any argument: its text as
  // read, at most the bytes the scanner keeps of a token, and its place. Empty while none.
  std::string unknown_keyword;
  KeywordPlace unknown_place;
  // Some keyword is an alias, so the keywords spell another name than the signature names do.
  bool aliased = false;

  // Empties the record for the next line.
  void clear() {
    rarg.reset();
    args.clear();
    unknown_keyword.clear();
    aliased = false;
  }
  // Completes the return record from `keyword`, read at `place`.
  void set_return(std::string_view keyword, KeywordPlace place) {
    rarg.emplace().place = place;
    if (!complete(*rarg, keyword)) keep_unknown(keyword, place);
  }
  // Adds the next argument record, completed from `keyword`; false when it names no type, which
  // the caller then hands to keep_unknown with its place. No other argument keeps its place: no
  // other place is ever reported.
  bool add_argument(std::string_view keyword) { return complete(args.emplace_back(), keyword); }
  // Keeps `keyword`, read at `place`, as the line's unknown keyword unless one is kept already;
  // defined in signature_reader.cpp, with the reader that calls it.
  void keep_unknown(std::string_view keyword, KeywordPlace place);

 private:
  // Points `record` at the row of `keyword`; false when it names no type.
  bool complete(TypedKeyword& record, std::string_view keyword) {
    const TypeRow* row = find_type(keyword);
    if (!row) return false;
    record.take_row(*row);
    aliased |= row->alias;
    return true;
  }
};
