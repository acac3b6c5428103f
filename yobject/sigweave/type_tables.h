// The two constant tables that give each type keyword its meaning, and the lookups into them.
#pragma once

#include <array>

struct InArgument;
struct OutArgument;

// One row of either table; `accessor` is the getter macro (argument table) or the setter function
// (return table), null for the two keywords that carry no value.
struct TypeRow {
  const char* keyword;
  const char* sig_name;
  const char* ctype;
  const char* accessor;
};

inline constexpr std::size_t kTypeRows = 21;
extern const std::array<TypeRow, kTypeRows> kArgumentTypes;
extern const std::array<TypeRow, kTypeRows> kReturnTypes;

// Returns true when `iarg->keyword` is an argument keyword, after pointing `sig_name`, `ctype` and
// `getter` at that row. False leaves the record as it was; a null record is a logged precondition.
bool complete_in_arg(InArgument* iarg);
// The same for the return table, filling `setter` instead of `getter`.
bool complete_out_arg(OutArgument* oarg);
