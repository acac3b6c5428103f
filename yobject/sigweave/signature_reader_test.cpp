// Tests of reading one signature line.
#include "yobject/sigweave/signature_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "yobject/sigweave/signature.h"

namespace {

std::vector<std::string> keywords(const Signature& sig) {
  std::vector<std::string> out;
  for (const InArgument& arg : sig.args) out.push_back(arg.keyword);
  return out;
}

TEST(ParseLineTest, WellFormedAndMalformedLines) {
  struct Case {
    const char* input;
    unsigned result;
    const char* rarg;  // null: no return record
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"VOID:INT\n", Y_TOKEN_NONE, "VOID", {"INT"}},
      {" VOID\t: INT ,\tSTRING \r\n", Y_TOKEN_NONE, "VOID", {"INT", "STRING"}},
      {"void:int\n", Y_TOKEN_NONE, "void", {"int"}},
      {"INT64:UINT64,_MY_TYPE\n", Y_TOKEN_NONE, "INT64", {"UINT64", "_MY_TYPE"}},
      {"VOID:XY\n", Y_TOKEN_NONE, "VOID", {"XY"}},
      {"VOID:INT # why\n", Y_TOKEN_NONE, "VOID", {"INT"}},
      {"VOID:/* a\nb */INT\n", Y_TOKEN_NONE, "VOID", {"INT"}},
      {"VOID:AA,BB,CC,DD,EE\n", Y_TOKEN_NONE, "VOID", {"AA", "BB", "CC", "DD", "EE"}},
      {",VOID:INT\n", Y_TOKEN_IDENTIFIER, nullptr, {}},
      {"12:INT\n", Y_TOKEN_IDENTIFIER, nullptr, {}},
      {"VOID\n", ':', "VOID", {}},
      {"VOID,INT\n", ':', "VOID", {}},
      {"VOID:\n", Y_TOKEN_IDENTIFIER, "VOID", {}},
      {"VOID:,INT\n", Y_TOKEN_IDENTIFIER, "VOID", {}},
      {"VOID:INT,\n", Y_TOKEN_IDENTIFIER, "VOID", {"INT"}},
      {"VOID:INT,,STRING\n", Y_TOKEN_IDENTIFIER, "VOID", {"INT"}},
      {"VOID:X\n", Y_TOKEN_IDENTIFIER, "VOID", {}},
      {"VOID:9INT\n", Y_TOKEN_IDENTIFIER, "VOID", {}},
      {"VOID:'INT'\n", Y_TOKEN_IDENTIFIER, "VOID", {}},
      {"VOID:\xc3\xa9t\xc3\xa9\n", Y_TOKEN_IDENTIFIER, "VOID", {}},
      {"VOID:INT STRING\n", '\n', "VOID", {"INT"}},
      {"VOID:INT 0x10\n", '\n', "VOID", {"INT"}},
      {"VOID:INT", '\n', "VOID", {"INT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Scanner scanner(scanner_config_template);
    scanner.input_name = "a.list";
    scanner.input_text(c.input);
    Signature sig;
    EXPECT_EQ(parse_line(scanner, sig), c.result);
    EXPECT_EQ(sig.rarg.has_value(), c.rarg != nullptr);
    if (c.rarg) {
      EXPECT_EQ(sig.rarg->keyword, c.rarg);
      EXPECT_EQ(sig.ploc, "a.list:1");
    } else {
      EXPECT_EQ(sig.ploc, "");
    }
    EXPECT_EQ(keywords(sig), c.args);
  }
}

// One record cleared and refilled line after line holds what a new record would, and nothing of
// the line before: fewer or more arguments, shorter or longer keywords, completion fields unset.
TEST(ParseLineTest, AClearedRecordIsRefilledLikeANewOne) {
  const std::string l40(40, 'L');
  struct Case {
    std::string line;
    unsigned result;
    std::string rarg;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"VOID:INT,STRING,BOOLEAN\n", Y_TOKEN_NONE, "VOID", {"INT", "STRING", "BOOLEAN"}},
      {"BOOL:" + l40 + "\n", Y_TOKEN_NONE, "BOOL", {l40}},
      {l40 + "_RET:AA," + l40 + "\n", Y_TOKEN_NONE, l40 + "_RET", {"AA", l40}},
      {"NONE:XY\n", Y_TOKEN_NONE, "NONE", {"XY"}},
      {"UINT:" + l40 + "2," + l40 + "3\n", Y_TOKEN_NONE, "UINT", {l40 + "2", l40 + "3"}},
      {"VOID:,\n", Y_TOKEN_IDENTIFIER, "VOID", {}},
  };
  std::string text;
  for (const Case& c : cases) text += c.line;
  Scanner scanner(scanner_config_template);
  scanner.input_name = "a.list";
  scanner.input_text(text);
  Signature sig;
  unsigned line_number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    sig.clear();
    EXPECT_EQ(parse_line(scanner, sig), c.result);
    ASSERT_TRUE(sig.rarg.has_value());
    EXPECT_EQ(sig.rarg->keyword, c.rarg);
    EXPECT_EQ(sig.rarg->sig_name, "");
    EXPECT_EQ(sig.rarg->setter, "");
    EXPECT_EQ(sig.ploc, "a.list:" + std::to_string(++line_number));
    EXPECT_EQ(keywords(sig), c.args);
    for (const InArgument& arg : sig.args) {
      EXPECT_EQ(arg.getter, "");
    }
    // What the type lookup fills in must not survive into the next line.
    sig.rarg->sig_name = "completed";
    for (InArgument& arg : sig.args) arg.getter = "completed";
  }
  sig.clear();
  EXPECT_FALSE(sig.rarg.has_value());
  EXPECT_TRUE(sig.args.empty());
  EXPECT_EQ(sig.ploc, "");
}

TEST(ParseLineTest, LocationNamesTheLineOfTheReturnKeyword) {
  Scanner scanner(scanner_config_template);
  scanner.input_name = "/dev/stdin";
  scanner.input_text("VOID:INT\n/* two\nlines */ BOOL:FLAGS\nNONE:\n/*" + std::string(1200, '\n') +
                     "*/ INT:INT\n");
  Signature first, second, third, fourth;
  EXPECT_EQ(parse_line(scanner, first), Y_TOKEN_NONE);
  EXPECT_EQ(parse_line(scanner, second), Y_TOKEN_NONE);
  EXPECT_EQ(parse_line(scanner, third), Y_TOKEN_IDENTIFIER);
  EXPECT_EQ(scanner.token(), '\n');
  EXPECT_EQ(scanner.line(), 4u);
  EXPECT_EQ(parse_line(scanner, fourth), Y_TOKEN_NONE);
  EXPECT_EQ(first.ploc, "/dev/stdin:1");
  EXPECT_EQ(second.ploc, "/dev/stdin:3");
  EXPECT_EQ(third.ploc, "/dev/stdin:4");
  EXPECT_EQ(fourth.ploc, "/dev/stdin:1205");
}

struct PlaceCase {
  const char* text;
  std::vector<KeywordPlace> places;  // the return keyword's, then each argument's
};

// Every keyword keeps its own line and column, also after blanks and comments that span lines.
TEST(ParseLineTest, EachKeywordKeepsItsPlace) {
  const PlaceCase kCases[] = {
      {"VOID:INT,STRING\n", {{1, 1}, {1, 6}, {1, 10}}},
      {"  BOOL : INT , OBJECT\n", {{1, 3}, {1, 10}, {1, 16}}},
      {"VOID:/* two\nlines */ INT,\t/*\n\n*/FLAGS\n", {{1, 1}, {2, 10}, {4, 3}}},
  };
  for (const PlaceCase& row : kCases) {
    SCOPED_TRACE(row.text);
    Scanner scanner(scanner_config_template);
    scanner.input_text(row.text);
    Signature sig;
    ASSERT_EQ(parse_line(scanner, sig), Y_TOKEN_NONE);
    std::vector<KeywordPlace> places = {sig.rarg->place};
    for (const InArgument& arg : sig.args) places.push_back(arg.place);
    ASSERT_EQ(places.size(), row.places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_EQ(places[i].line, row.places[i].line) << "keyword " << i;
      EXPECT_EQ(places[i].column, row.places[i].column) << "keyword " << i;
    }
  }
}

}  // namespace
