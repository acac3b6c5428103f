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

// One argument type. Once completed from the type table, every text is a view of the table's
// own: `keyword` is the row's keyword, which the lookup found equal to the keyword as read. The
// record of a keyword that names no type keeps empty texts (Signature keeps that keyword).
struct InArgument {
  std::string_view keyword;
  KeywordPlace place;
  std::string_view sig_name;
  std::string_view ctype;
  std::string_view getter;  // empty also for a type that carries no value
};

// The return type, completed the same way; `setter` is empty for no return value.
struct OutArgument {
  std::string_view keyword;
  KeywordPlace place;
  std::string_view sig_name;
  std::string_view ctype;
  std::string_view setter;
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
  // Completes the return record from `keyword`, read at `place`; these two are defined in
  // signature_reader.cpp, with the reader that calls them.
  void set_return(std::string_view keyword, KeywordPlace place);
  // Adds the next argument record, completed from `keyword`, read at `place`.
  void add_argument(std::string_view keyword, KeywordPlace place);
};
