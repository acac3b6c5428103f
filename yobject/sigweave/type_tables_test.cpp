// Tests of the type keyword tables and the lookups that complete records from them.
#include "yobject/sigweave/type_tables.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/output.h"
#include "yobject/sigweave/records_fixture.h"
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

TEST(TypeTablesTest, EveryKeywordCompletesBothRecords) {
  for (const KeywordCase& row : kKeywords) {
    SCOPED_TRACE(row.keyword);
    InArgument iarg = new_in_arg(row.keyword);
    OutArgument oarg = new_out_arg(row.keyword);
    ASSERT_TRUE(complete_in_arg(&iarg));
    ASSERT_TRUE(complete_out_arg(&oarg));
    EXPECT_EQ(or_none(iarg.sig_name()), row.sig_name);
    EXPECT_EQ(or_none(iarg.ctype()), row.in_ctype);
    EXPECT_EQ(or_none(iarg.getter()), or_none(row.getter));
    EXPECT_EQ(or_none(oarg.sig_name()), row.sig_name);
    EXPECT_EQ(or_none(oarg.ctype()), row.out_ctype);
    EXPECT_EQ(or_none(oarg.setter()), or_none(row.setter));
    EXPECT_EQ(iarg.keyword, row.keyword);
  }
}

// The records point at the table's own row and keyword, not at copies of them.
TEST(TypeTablesTest, CompletedRecordsPointIntoTheTable) {
  InArgument iarg = new_in_arg("BOOL");
  OutArgument oarg = new_out_arg("STRING");
  ASSERT_TRUE(complete_in_arg(&iarg));
  ASSERT_TRUE(complete_out_arg(&oarg));
  const TypeRow* bool_row = find_type("BOOL");
  const TypeRow* string_row = find_type("STRING");
  ASSERT_NE(bool_row, nullptr);
  ASSERT_NE(string_row, nullptr);
  EXPECT_EQ(iarg.row, bool_row);
  EXPECT_EQ(iarg.keyword.data(), bool_row->keyword.data());
  EXPECT_EQ(oarg.row, string_row);
  EXPECT_EQ(oarg.keyword.data(), string_row->keyword.data());
}

// Every row is found by its own keyword, and the table holds no keyword that the expected list
// does not.
TEST(TypeTablesTest, EveryRowIsFoundByItsKeyword) {
  EXPECT_EQ(std::size(kTypes), std::size(kKeywords));
  for (const TypeRow& row : kTypes) {
    SCOPED_TRACE(std::string(row.keyword));
    EXPECT_EQ(find_type(row.keyword), &row);
    EXPECT_EQ(row.alias, row.keyword == "NONE" || row.keyword == "BOOL");
  }
}

TEST(TypeTablesTest, UnknownKeywordsLeaveTheRecordAsItWas) {
  const char* kUnknown[] = {"void",    "Int",     "",
                            "VOID ",   " INT",    "BOOLEANS",
                            "INT6",    "XY",      "y_marshal_value_peek_int",
                            "ychar*",  "V",       "D",
                            "TNI",     "BOOLEAM", "POINTEX",
                            "OBJECTS", "UINT64X", "UINTINT",
                            "INTT",    "IIT",     "INNT",
                            "OBJCT",   "DOUBL",   "FLAGSS",
                            "BOOLEA",  "NON",     "CHR"};
  static constexpr TypeRow kSentinel{};  // any row but the empty one
  for (const char* keyword : kUnknown) {
    SCOPED_TRACE(std::string("'") + keyword + "'");
    InArgument iarg = new_in_arg(keyword);
    iarg.row = &kSentinel;
    OutArgument oarg = new_out_arg(keyword);
    EXPECT_FALSE(complete_in_arg(&iarg));
    EXPECT_FALSE(complete_out_arg(&oarg));
    EXPECT_EQ(iarg.keyword.data(), keyword);
    EXPECT_EQ(iarg.row, &kSentinel);
    EXPECT_EQ(oarg.keyword.data(), keyword);
    EXPECT_EQ(oarg.row, &kNoType);
    EXPECT_EQ(oarg.sig_name(), "");
    EXPECT_EQ(oarg.ctype(), "");
    EXPECT_EQ(oarg.setter(), "");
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
  const std::string keyword("INT\0X", 5);
  InArgument iarg = new_in_arg(keyword);
  EXPECT_FALSE(complete_in_arg(&iarg));
}

TEST(TypeTablesTest, NullRecordIsAReportedPrecondition) {
  std::string log;
  Writer sink = Writer::to_string(&log);
  ScopedLogTarget target(sink);
  EXPECT_FALSE(complete_in_arg(nullptr));
  EXPECT_FALSE(complete_out_arg(nullptr));
  EXPECT_TRUE(testing::internal::RE::FullMatch(
      log,
      "Sigweave: critical: file type_tables\\.cpp: line [0-9]+ \\(complete_in_arg\\): "
      "assertion `iarg != NULL' failed\n"
      "Sigweave: critical: file type_tables\\.cpp: line [0-9]+ \\(complete_out_arg\\): "
      "assertion `oarg != NULL' failed\n"))
      << log;
}

}  // namespace
