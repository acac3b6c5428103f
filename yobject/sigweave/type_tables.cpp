// The one constant table that gives each type keyword its meaning, and the lookups into it.
#include "yobject/sigweave/type_tables.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "yobject/sigweave/precondition.h"
#include "yobject/sigweave/signature.h"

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

// Keywords are found through an index of slots. Every keyword is short, so its bytes pack into
// one integer that, with its length, names it exactly; the slot comes from that integer and the
// length, under a multiplier chosen so that every keyword has a slot of its own. A lookup reads one
// slot and compares one integer and a length. A longer word is no keyword.
constexpr std::size_t kLongestKeyword = 7;
constexpr std::size_t kSlots = 64;
constexpr std::uint8_t kNoRow = 0xff;
static_assert(std::size(kTypes) < kSlots && std::size(kTypes) < kNoRow);

constexpr bool keywords_are_short() {
  for (const TypeRow& row : kTypes) {
    if (row.keyword.size() > kLongestKeyword) return false;
  }
  return true;
}
static_assert(keywords_are_short());

constexpr std::uint64_t byte_at(std::string_view word, std::size_t at) {
  return static_cast<unsigned char>(word[at]);
}

constexpr std::uint64_t four_bytes_at(std::string_view word, std::size_t at) {
  // At run time, on a little-endian machine, the four bytes are one load of the same integer.
  if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
    std::uint32_t bytes;
    std::memcpy(&bytes, word.data() + at, sizeof bytes);
    return bytes;
  }
  return byte_at(word, at) | byte_at(word, at + 1) << 8 | byte_at(word, at + 2) << 16 |
         byte_at(word, at + 3) << 24;
}

// A word of one to seven bytes as an integer, read in a fixed number of loads whatever its length
// (a loop over its bytes would end at a branch that keywords of every length mispredict): the
// first four bytes and the last four, which overlap, or for a shorter word its first, middle and
// last byte. With the length, the integer gives back every byte.
constexpr std::uint64_t packed(std::string_view word) {
  const std::size_t size = word.size();
  if (size >= 4) return four_bytes_at(word, 0) | four_bytes_at(word, size - 4) << 32;
  return byte_at(word, 0) | byte_at(word, size / 2) << 8 | byte_at(word, size - 1) << 16;
}

constexpr std::size_t slot_of(std::uint64_t key, std::size_t size, std::uint64_t multiplier) {
  return static_cast<std::size_t>(((key + size) * multiplier) >> 58);
}
static_assert(kSlots == std::size_t{1} << (64 - 58));

constexpr bool slots_are_distinct(std::uint64_t multiplier) {
  std::array<bool, kSlots> taken{};
  for (const TypeRow& row : kTypes) {
    std::size_t slot = slot_of(packed(row.keyword), row.keyword.size(), multiplier);
    if (taken[slot]) return false;
    taken[slot] = true;
  }
  return true;
}

// The first odd multiplier from the golden ratio's on that gives every keyword its own slot, or 0.
constexpr std::uint64_t find_multiplier() {
  std::uint64_t multiplier = 0x9e3779b97f4a7c15u;
  for (int tries = 0; tries < 10000; ++tries, multiplier += 2) {
    if (slots_are_distinct(multiplier)) return multiplier;
  }
  return 0;
}
constexpr std::uint64_t kMultiplier = find_multiplier();
static_assert(kMultiplier != 0, "no multiplier gives every keyword a slot of its own");

struct KeywordIndex {
  std::array<std::uint8_t, kSlots> rows{};
  std::array<std::uint64_t, std::size(kTypes)> keys{};
};

constexpr KeywordIndex build_index() {
  KeywordIndex index;
  index.rows.fill(kNoRow);
  for (std::size_t row = 0; row < std::size(kTypes); ++row) {
    index.keys[row] = packed(kTypes[row].keyword);
    index.rows[slot_of(index.keys[row], kTypes[row].keyword.size(), kMultiplier)] =
        static_cast<std::uint8_t>(row);
  }
  return index;
}
constexpr KeywordIndex kIndex = build_index();

}  // namespace

const TypeRow* find_type(std::string_view keyword) {
  if (keyword.empty() || keyword.size() > kLongestKeyword) return nullptr;
  const std::uint64_t key = packed(keyword);
  const std::size_t size = keyword.size();
  const std::uint8_t row = kIndex.rows[slot_of(key, size, kMultiplier)];
  if (row == kNoRow || kIndex.keys[row] != key || kTypes[row].keyword.size() != size)
    return nullptr;
  return &kTypes[row];
}

namespace {

// Points the name fields of `record` at the row of its keyword: `ctype` and `value` pick the
// row's columns for this kind of record, `accessor` is the record's getter or setter field.
template <typename Record>
const TypeRow* complete_from_row(Record& record, std::string_view TypeRow::*ctype,
                                 std::string_view TypeRow::*value,
                                 std::string_view Record::*accessor) {
  const TypeRow* row = find_type(record.keyword);
  if (!row) return nullptr;
  record.sig_name = row->sig_name;
  record.ctype = row->*ctype;
  record.*accessor = row->*value;
  return row;
}

// Each row's argument C type as a callback type writes it, by row.
constexpr auto kTypedArgs = [] {
  std::array<TypedArgText, std::size(kTypes)> texts{};
  for (std::size_t row = 0; row < std::size(kTypes); ++row) {
    TypedArgText& text = texts[row];
    text.fill(' ');
    std::string_view ctype = kTypes[row].in_ctype;
    for (std::size_t at = 0; at < ctype.size(); ++at) text[at] = ctype[at];
    for (std::size_t at = 0; at < kArgNameStart.size(); ++at)
      text[text.size() - kArgNameStart.size() + at] = kArgNameStart[at];
  }
  return texts;
}();

}  // namespace

const TypeRow* complete_in_arg(InArgument* iarg) {
  sigweave_return_val_if_fail(iarg != NULL, nullptr);
  const TypeRow* row =
      complete_from_row(*iarg, &TypeRow::in_ctype, &TypeRow::getter, &InArgument::getter);
  if (row) iarg->typed_arg = &kTypedArgs[static_cast<std::size_t>(row - kTypes)];
  return row;
}

const TypeRow* complete_out_arg(OutArgument* oarg) {
  sigweave_return_val_if_fail(oarg != NULL, nullptr);
  return complete_from_row(*oarg, &TypeRow::out_ctype, &TypeRow::setter, &OutArgument::setter);
}
