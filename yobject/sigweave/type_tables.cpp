// The one constant table that gives each type keyword its meaning, and the lookup into it.
#include "yobject/sigweave/type_tables.h"

#include <algorithm>
#include <iterator>

// No type reaches the column, so padding never has to give up on one.
static_assert(std::all_of(std::begin(kTypes), std::end(kTypes), [](const TypeRow& row) {
  return row.in_ctype.size() < kTypeColumn && row.out_ctype.size() < kTypeColumn;
}));
// No keyword holds an underscore, so a name splits back into its parts at its underscores: names
// of the same prefix are equal exactly when their parts are.
static_assert(std::none_of(std::begin(kTypes), std::end(kTypes), [](const TypeRow& row) {
  return row.keyword.find('_') != std::string_view::npos;
}));

const TypeRow* find_type(std::string_view keyword) {
  const TypeRow* row =
      std::find_if(std::begin(kTypes), std::end(kTypes),
                   [keyword](const TypeRow& candidate) { return candidate.keyword == keyword; });
  return row == std::end(kTypes) ? nullptr : row;
}
