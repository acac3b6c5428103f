// The note that points at a keyword which names no type, with the keyword it was likely meant as.
#include "yobject/sigweave/unknown_type_note.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/log.h"
#include "platform/strings.h"
#include "yobject/sigweave/type_tables.h"

namespace {

constexpr std::size_t kMostEdits = 2;

constexpr std::size_t longest_keyword() {
  std::size_t longest = 0;
  for (const TypeRow& row : kTypes) longest = std::max(longest, row.keyword.size());
  return longest;
}

// Keywords are upper case, so folding the word to upper case is enough to ignore letter case.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The fewest single-byte insertions, deletions and replacements that turn `word` into `keyword`,
// letter case ignored; `keyword` is one of the table's.
std::size_t edit_distance(std::string_view word, std::string_view keyword) {
  std::array<std::size_t, longest_keyword() + 1> row{};
  for (std::size_t j = 0; j <= keyword.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= word.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= keyword.size(); ++j) {
      std::size_t replaced = diagonal + (upper(word[i - 1]) == keyword[j - 1] ? 0 : 1);
      diagonal = row[j];
      row[j] = std::min({replaced, row[j] + 1, row[j - 1] + 1});
    }
  }
  return row[keyword.size()];
}

// Whether `word` is too much longer or shorter than `keyword` to be within reach; this also keeps
// a huge word from being compared byte by byte.
bool out_of_reach(std::string_view word, std::string_view keyword) {
  std::size_t longer = std::max(word.size(), keyword.size());
  std::size_t shorter = std::min(word.size(), keyword.size());
  return longer - shorter > kMostEdits;
}

}  // namespace

std::optional<std::string_view> closest_type_keyword(std::string_view word) {
  std::optional<std::string_view> closest;
  std::size_t fewest = kMostEdits + 1;
  for (const TypeRow& row : kTypes) {
    if (out_of_reach(word, row.keyword)) continue;
    std::size_t edits = edit_distance(word, row.keyword);
    if (edits < fewest) {
      fewest = edits;
      closest = row.keyword;
    }
  }
  return closest;
}

std::string unknown_type_note(std::string_view input_name, KeywordPlace place,
                              std::string_view keyword) {
  std::string note =
      y_log_location(input_name, place.line, place.column) + y_log_kind(DiagnosticKind::kNote);
  if (std::optional<std::string_view> meant = closest_type_keyword(keyword))
    note += "did you mean '" + std::string(*meant) + "'?\n";
  else
    note.append("'").append(excerpt(keyword)).append("' names no type\n");
  return note;
}
