// The note that points at a keyword which names no type, with the keyword it was likely meant as.
#include "yobject/sigweave/unknown_type_note.h"

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

struct TypoCase {
  std::string word;
  std::optional<std::string_view> meant;
};

TEST(UnknownTypeNote, ClosestKeywordWithinTwoEditsOrLetterCase) {
  const TypoCase kCases[] = {
      {"INTT", "INT"},
      {"void", "VOID"},
      {"Int", "INT"},
      {"BOOLEN", "BOOLEAN"},
      {"OBJECTS", "OBJECT"},
      {"XYZZY", std::nullopt},
      {"boolen", "BOOLEAN"},  // letter case and an edit together
      {"DUBLE", "DOUBLE"},
      {"DOUBEL", "DOUBLE"},      // two replacements
      {"UNIT", "INT"},           // two edits from INT and from UINT; INT comes first in the table
      {"INT6", "INT"},           // one edit from INT and from INT64
      {"FOO", "BOOL"},           // a replacement and an insertion
      {"BOOLEANXY", "BOOLEAN"},  // two deletions
      {"BOOLEANXYZ", std::nullopt},
      {"POINTERS", "POINTER"},
      // Lower-case letters fold to upper case, 'a' as any other.
      {"paraam", "PARAM"},
      {"flaot", "FLAGS"},  // two edits from FLAGS and from FLOAT; FLAGS comes first in the table
      {"X", std::nullopt},
      {"INT_INT", std::nullopt},
      {std::string(10'000'000, 'A'), std::nullopt},
  };
  for (const TypoCase& row : kCases) {
    SCOPED_TRACE(row.word.substr(0, 20));
    EXPECT_EQ(closest_type_keyword(row.word), row.meant);
  }
}

struct NoteCase {
  std::string keyword;
  KeywordPlace place;
  std::string note;
};

TEST(UnknownTypeNote, NotePointsAtTheKeyword) {
  const std::string kLong = std::string(100, 'Q') + "R";
  const NoteCase kCases[] = {
      {"INTT", {3, 6}, "widget.list:3:6: note: did you mean 'INT'?\n"},
      {"XYZZY", {1, 1}, "widget.list:1:1: note: 'XYZZY' names no type\n"},
      {"INTT", {4'294'967'297, 6}, "widget.list:4294967297:6: note: did you mean 'INT'?\n"},
      {kLong,
       {2, 4'294'967'312},
       "widget.list:2:4294967312: note: '" + kLong.substr(0, 100) + "...' names no type\n"},
  };
  for (const NoteCase& row : kCases) {
    SCOPED_TRACE(row.keyword.substr(0, 20));
    EXPECT_EQ(unknown_type_note("widget.list", row.place, row.keyword), row.note);
  }
}

}  // namespace
