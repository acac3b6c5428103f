// Tests of the type keyword table and the lookup that completes records from it.
#include "yobject/sigweave/type_tables.h"

#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "yobject/sigweave/signature.h"

namespace {

struct KeywordCase {
  const char* keyword;
  const char* sig_name;
  const char* in_ctype;
  const char* getter;
  const char* out_ctype;
  const char* setter;
};

// Both tables, row by row, as they are to read.
constexpr KeywordCase kKeywords[] = {
    {"VOID", "VOID", "void", nullptr, "void", nullptr},
    {"BOOLEAN", "BOOLEAN", "yboolean", "y_marshal_value_peek_boolean", "yboolean",
     "y_value_set_boolean"},
    {"CHAR", "CHAR", "ychar", "y_marshal_value_peek_char", "ychar", "y_value_set_char"},
    {"UCHAR", "UCHAR", "yuchar", "y_marshal_value_peek_uchar", "yuchar", "y_value_set_uchar"},
    {"INT", "INT", "yint", "y_marshal_value_peek_int", "yint", "y_value_set_int"},
    {"UINT", "UINT", "yuint", "y_marshal_value_peek_uint", "yuint", "y_value_set_uint"},
    {"LONG", "LONG", "ylong", "y_marshal_value_peek_long", "ylong", "y_value_set_long"},
    {"ULONG", "ULONG", "yulong", "y_marshal_value_peek_ulong", "yulong", "y_value_set_ulong"},
    {"INT64", "INT64", "yint64", "y_marshal_value_peek_int64", "yint64", "y_value_set_int64"},
    {"UINT64", "UINT64", "yuint64", "y_marshal_value_peek_uint64", "yuint64", "y_value_set_uint64"},
    {"ENUM", "ENUM", "yint", "y_marshal_value_peek_enum", "yint", "y_value_set_enum"},
    {"FLAGS", "FLAGS", "yuint", "y_marshal_value_peek_flags", "yuint", "y_value_set_flags"},
    {"FLOAT", "FLOAT", "yfloat", "y_marshal_value_peek_float", "yfloat", "y_value_set_float"},
    {"DOUBLE", "DOUBLE", "ydouble", "y_marshal_value_peek_double", "ydouble", "y_value_set_double"},
    {"STRING", "STRING", "ypointer", "y_marshal_value_peek_string", "ychar*",
     "y_value_set_string_take_ownership"},
    {"PARAM", "PARAM", "ypointer", "y_marshal_value_peek_param", "YParamSpec*",
     "y_value_set_param_take_ownership"},
    {"BOXED", "BOXED", "ypointer", "y_marshal_value_peek_boxed", "ypointer",
     "y_value_set_boxed_take_ownership"},
    {"POINTER", "POINTER", "ypointer", "y_marshal_value_peek_pointer", "ypointer",
     "y_value_set_pointer"},
    {"OBJECT", "OBJECT", "ypointer", "y_marshal_value_peek_object", "YObject*",
     "y_value_set_object_take_ownership"},
    {"NONE", "VOID", "void", nullptr, "void", nullptr},
    {"BOOL", "BOOLEAN", "yboolean", "y_marshal_value_peek_boolean", "yboolean",
     "y_value_set_boolean"},
};

std::string or_none(const char* text) { return text ? text : "(none)"; }
std::string or_none(std::string_view text) { return text.empty() ? "(none)" : std::string(text); }

// Each keyword gives both records its row's texts, read from the table's own row.
TEST(TypeTablesTest, EveryKeywordCompletesBothRecords) {
  for (const KeywordCase& row : kKeywords) {
    SCOPED_TRACE(row.keyword);
    const TypeRow* found = find_type(row.keyword);
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(found >= std::begin(kTypes) && found < std::end(kTypes));
    InArgument iarg;
    OutArgument oarg;
    iarg.row = oarg.row = found;
    EXPECT_EQ(found->keyword, row.keyword);
    EXPECT_EQ(or_none(iarg.sig_name()), row.sig_name);
    EXPECT_EQ(or_none(iarg.ctype()), row.in_ctype);
    EXPECT_EQ(or_none(iarg.getter()), or_none(row.getter));
    EXPECT_EQ(or_none(oarg.sig_name()), row.sig_name);
    EXPECT_EQ(or_none(oarg.ctype()), row.out_ctype);
    EXPECT_EQ(or_none(oarg.setter()), or_none(row.setter));
  }
}

// Every row is found by its own keyword, and the table holds no keyword that the expected list
// does not.
TEST(TypeTablesTest, EveryRowIsFoundByItsKeyword) {
  EXPECT_EQ(std::size(kTypes), std::size(kKeywords));
  for (const TypeRow& row : kTypes) {
    SCOPED_TRACE(std::string(row.keyword));
    EXPECT_EQ(find_type(row.keyword), &row);
    // Only the aliases spell another row's signature name with a keyword of their own.
    EXPECT_EQ(row.keyword != row.sig_name, row.keyword == "NONE" || row.keyword == "BOOL");
  }
}

TEST(TypeTablesTest, UnknownKeywordsFindNoRow) {
  const char* kUnknown[] = {"void",    "Int",     "",
                            "VOID ",   " INT",    "BOOLEANS",
                            "INT6",    "XY",      "y_marshal_value_peek_int",
                            "ychar*",  "V",       "D",
                            "TNI",     "BOOLEAM", "POINTEX",
                            "OBJECTS", "UINT64X", "UINTINT",
                            "INTT",    "IIT",     "INNT",
                            "OBJCT",   "DOUBL",   "FLAGSS",
                            "BOOLEA",  "NON",     "CHR"};
  for (const char* keyword : kUnknown) {
    SCOPED_TRACE(std::string("'") + keyword + "'");
    EXPECT_EQ(find_type(keyword), nullptr);
  }
}

// Bytes that may stand in a keyword as the reader reads one.
constexpr std::string_view kKeywordBytes =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789abcdefghijklmnopqrstuvwxyz";

// Every word one letter away from a keyword (changed, dropped or added), and every keyword in
// lower case, finds no type, unless the word happens to be another keyword (INT for UINT less U).
TEST(TypeTablesTest, NearMissesOfKeywordsFindNoType) {
  std::set<std::string_view> keywords;
  for (const KeywordCase& row : kKeywords) keywords.insert(row.keyword);
  std::vector<std::string> words = {"AAI", "U64", "INTT", "IN", "NT", "VOIDVOID", "BOOLEANS"};
  for (const KeywordCase& row : kKeywords) {
    const std::string keyword = row.keyword;
    std::string lower = keyword;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    words.push_back(lower);
    for (std::size_t at = 0; at <= keyword.size(); ++at) {
      if (at < keyword.size()) words.push_back(std::string(keyword).erase(at, 1));
      for (char byte : kKeywordBytes) {
        words.push_back(std::string(keyword).insert(at, 1, byte));
        if (at < keyword.size() && byte != keyword[at])
          words.push_back(std::string(keyword).replace(at, 1, 1, byte));
      }
    }
  }
  for (const std::string& word : words) {
    SCOPED_TRACE(word);
    const TypeRow* found = find_type(word);
    ASSERT_EQ(found != nullptr, keywords.count(word) == 1);
    if (found) {
      EXPECT_EQ(found->keyword, word);
    }
  }
}

TEST(TypeTablesTest, KeywordWithEmbeddedNulIsNoKeyword) {
  EXPECT_EQ(find_type(std::string("INT\0X", 5)), nullptr);
  EXPECT_EQ(find_type(std::string("INT\0", 4)), nullptr);
}

}  // namespace
