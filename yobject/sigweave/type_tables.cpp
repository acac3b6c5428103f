// The one constant table that gives each type keyword its meaning, and the lookups into it.
#include "yobject/sigweave/type_tables.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "yobject/sigweave/precondition.h"
#include "yobject/sigweave/signature.h"

namespace {

constexpr std::size_t length_of(const char* text) {
  return std::string_view(text).size();
}

constexpr bool rows_are_whole() {
  for (const TypeRow& row : kTypes) {
    if (row.keyword.empty() || !row.sig_name || !row.in_ctype || !row.out_ctype) return false;
    if ((row.getter == nullptr) != (row.setter == nullptr)) return false;
    if ((row.debug_peek == nullptr) != (row.direct_peek == nullptr)) return false;
    if (row.debug_peek && !row.getter) return false;
  }
  return true;
}
static_assert(rows_are_whole(), "every row names its keyword, signature name and C types");

// No type reaches the column, so padding never has to give up on one.
constexpr bool types_fit_the_column() {
  for (const TypeRow& row : kTypes) {
    if (length_of(row.in_ctype) >= kTypeColumn || length_of(row.out_ctype) >= kTypeColumn)
      return false;
  }
  return true;
}
static_assert(types_fit_the_column());

// Every getter that a definition calls is a macro that the peek block defines.
constexpr bool getters_are_defined() {
  for (const TypeRow& user : kTypes) {
    if (!user.getter) continue;
    bool defined = false;
    for (const TypeRow& row : kTypes)
      defined |= row.debug_peek && std::string_view(row.getter) == user.getter;
    if (!defined) return false;
  }
  return true;
}
static_assert(getters_are_defined());

// Keywords are found through an open-addressed index: a slot from the length and the outer
// bytes, then a probe over the few keywords that share it. Every keyword is short, so a longer
// word is no keyword without looking further.
constexpr std::size_t kSlots = 64;
constexpr std::uint8_t kNoRow = 0xff;
static_assert(std::size(kTypes) < kSlots && std::size(kTypes) < kNoRow);

constexpr std::size_t longest_keyword() {
  std::size_t longest = 0;
  for (const TypeRow& row : kTypes) longest = std::max(longest, row.keyword.size());
  return longest;
}
constexpr std::size_t kLongestKeyword = longest_keyword();

constexpr std::size_t slot_of(std::string_view keyword) {
  auto byte = [](char c) { return static_cast<std::size_t>(static_cast<unsigned char>(c)); };
  return (keyword.size() * 31 + byte(keyword.front()) * 7 + byte(keyword.back())) % kSlots;
}

constexpr std::array<std::uint8_t, kSlots> build_index() {
  std::array<std::uint8_t, kSlots> index{};
  index.fill(kNoRow);
  for (std::size_t row = 0; row < std::size(kTypes); ++row) {
    std::size_t slot = slot_of(kTypes[row].keyword);
    while (index[slot] != kNoRow) slot = (slot + 1) % kSlots;
    index[slot] = static_cast<std::uint8_t>(row);
  }
  return index;
}
constexpr std::array<std::uint8_t, kSlots> kIndex = build_index();

}  // namespace

const TypeRow* find_type(std::string_view keyword) {
  if (keyword.empty() || keyword.size() > kLongestKeyword) return nullptr;
  for (std::size_t slot = slot_of(keyword); kIndex[slot] != kNoRow; slot = (slot + 1) % kSlots) {
    const TypeRow& row = kTypes[kIndex[slot]];
    if (row.keyword == keyword) return &row;
  }
  return nullptr;
}

namespace {

// Points the name fields of `record` at the row of its keyword: `ctype` and `value` pick the
// row's columns for this kind of record, `accessor` is the record's getter or setter field.
template <typename Record>
bool complete_from_row(Record& record, const char* TypeRow::*ctype, const char* TypeRow::*value,
                       const char* Record::*accessor) {
  const TypeRow* row = find_type(record.keyword);
  if (!row) return false;
  record.sig_name = row->sig_name;
  record.ctype = row->*ctype;
  record.*accessor = row->*value;
  return true;
}

}  // namespace

bool complete_in_arg(InArgument* iarg) {
  sigweave_return_val_if_fail(iarg != NULL, false);
  return complete_from_row(*iarg, &TypeRow::in_ctype, &TypeRow::getter, &InArgument::getter);
}

bool complete_out_arg(OutArgument* oarg) {
  sigweave_return_val_if_fail(oarg != NULL, false);
  return complete_from_row(*oarg, &TypeRow::out_ctype, &TypeRow::setter, &OutArgument::setter);
}
