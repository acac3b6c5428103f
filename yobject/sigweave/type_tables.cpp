// The one constant table that gives each type keyword its meaning, and the lookup into it.
#include "yobject/sigweave/type_tables.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr bool rows_are_whole() {
  for (const TypeRow& row : kTypes) {
    if (row.keyword.empty() || row.sig_name.empty() || row.in_ctype.empty() ||
        row.out_ctype.empty())
      return false;
    if (row.getter.empty() != row.setter.empty()) return false;
    if (row.debug_peek.empty() != row.direct_peek.empty()) return false;
    if (!row.debug_peek.empty() && row.getter.empty()) return false;
  }
  return true;
}
static_assert(rows_are_whole(), "every row names its keyword, signature name and C types");

// No type reaches the column, so padding never has to give up on one.
constexpr bool types_fit_the_column() {
  for (const TypeRow& row : kTypes) {
    if (row.in_ctype.size() >= kTypeColumn || row.out_ctype.size() >= kTypeColumn) return false;
  }
  return true;
}
static_assert(types_fit_the_column());

// Every getter that a definition calls is a macro that the peek block defines.
constexpr bool getters_are_defined() {
  for (const TypeRow& user : kTypes) {
    if (user.getter.empty()) continue;
    bool defined = false;
    for (const TypeRow& row : kTypes)
      defined |= !row.debug_peek.empty() && row.getter == user.getter;
    if (!defined) return false;
  }
  return true;
}
static_assert(getters_are_defined());

}  // namespace

// Most rows differ from a keyword in its length, which the comparison looks at first, so the
// bytes of only a few rows are compared.
const TypeRow* find_type(std::string_view keyword) {
  const TypeRow* row =
      std::find_if(std::begin(kTypes), std::end(kTypes),
                   [keyword](const TypeRow& candidate) { return candidate.keyword == keyword; });
  return row == std::end(kTypes) ? nullptr : row;
}
