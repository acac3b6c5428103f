// Tests of reading one signature line.
#include "yobject/sigweave/signature_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/type_tables.h"

namespace {

// Gets the first token of the next line, as the driver does, and reads the line from it.
unsigned get_and_parse_line(Scanner& scanner, Signature& sig) {
  scanner.get_next_token();
  return parse_line(scanner, sig);
}

// The argument keywords as completed, "?" for one that names no type.
std::vector<std::string> keywords(const Signature& sig) {
  std::vector<std::string> out;
  for (const InArgument& arg : sig.args)
    out.push_back(arg.sig_name().empty() ? "?" : std::string(arg.keyword));
  return out;
}

TEST(ParseLineTest, WellFormedAndMalformedLines) {
  struct Case {
    const char* input;
    unsigned result;
    const char* rarg;  // null: no return record; "?": one that names no type
    std::vector<std::string> args;
    std::string unknown;  // the first keyword that names no type
  };
  const Case cases[] = {
      {"VOID:INT\n", Y_TOKEN_NONE, "VOID", {"INT"}, ""},
      {" VOID\t: INT ,\tSTRING \r\n", Y_TOKEN_NONE, "VOID", {"INT", "STRING"}, ""},
      {"void:int\n", Y_TOKEN_NONE, "?", {"?"}, "void"},
      {"INT64:UINT64,_MY_TYPE\n", Y_TOKEN_NONE, "INT64", {"UINT64", "?"}, "_MY_TYPE"},
      {"VOID:XY\n", Y_TOKEN_NONE, "VOID", {"?"}, "XY"},
      {"VOID:INT # why\n", Y_TOKEN_NONE, "VOID", {"INT"}, ""},
      {"VOID:/* a\nb */INT\n", Y_TOKEN_NONE, "VOID", {"INT"}, ""},
      {"VOID:AA,BB,CC,DD,EE\n", Y_TOKEN_NONE, "VOID", {"?", "?", "?", "?", "?"}, "AA"},
      {"NONE:BOOL,ENUM,BOOLEAN\n", Y_TOKEN_NONE, "NONE", {"BOOL", "ENUM", "BOOLEAN"}, ""},
      {",VOID:INT\n", Y_TOKEN_IDENTIFIER, nullptr, {}, ""},
      {"12:INT\n", Y_TOKEN_IDENTIFIER, nullptr, {}, ""},
      {"VOID\n", ':', "VOID", {}, ""},
      {"VOID,INT\n", ':', "VOID", {}, ""},
      {"VOID:\n", Y_TOKEN_IDENTIFIER, "VOID", {}, ""},
      {"VOID:,INT\n", Y_TOKEN_IDENTIFIER, "VOID", {}, ""},
      {"VOID:INT,\n", Y_TOKEN_IDENTIFIER, "VOID", {"INT"}, ""},
      {"VOID:INT,,STRING\n", Y_TOKEN_IDENTIFIER, "VOID", {"INT"}, ""},
      {"VOID:X\n", Y_TOKEN_IDENTIFIER, "VOID", {}, ""},
      {"VOID:9INT\n", Y_TOKEN_IDENTIFIER, "VOID", {}, ""},
      {"VOID:'INT'\n", Y_TOKEN_IDENTIFIER, "VOID", {}, ""},
      {"VOID:\xc3\xa9t\xc3\xa9\n", Y_TOKEN_IDENTIFIER, "VOID", {}, ""},
      {"VOID:INT STRING\n", '\n', "VOID", {"INT"}, ""},
      {"VOID:INT 0x10\n", '\n', "VOID", {"INT"}, ""},
      {"VOID:INT", '\n', "VOID", {"INT"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Scanner scanner(scanner_config_template);
    scanner.input_name = "a.list";
    scanner.input_text(c.input);
    Signature sig;
    EXPECT_EQ(get_and_parse_line(scanner, sig), c.result);
    EXPECT_EQ(sig.rarg.has_value(), c.rarg != nullptr);
    if (c.rarg) {
      EXPECT_EQ(sig.rarg->sig_name().empty() ? "?" : sig.rarg->keyword, c.rarg);
      EXPECT_EQ(sig.rarg->place.line, 1u);
    }
    EXPECT_EQ(keywords(sig), c.args);
    EXPECT_EQ(sig.unknown_keyword, c.unknown);
  }
}

// A known keyword is completed as it is read, its text the table's own; an unknown one leaves
// its record empty and only the first of a line is kept, with its place.
TEST(ParseLineTest, KeywordsAreResolvedAsTheyAreRead) {
  Scanner scanner(scanner_config_template);
  scanner.input_text("BOOL: STRING, Int, NONE, XY\n");
  Signature sig;
  ASSERT_EQ(get_and_parse_line(scanner, sig), Y_TOKEN_NONE);
  const TypeRow* bool_row = find_type("BOOL");
  ASSERT_NE(bool_row, nullptr);
  EXPECT_EQ(sig.rarg->keyword.data(), bool_row->keyword.data());
  EXPECT_EQ(sig.rarg->sig_name(), "BOOLEAN");
  EXPECT_EQ(sig.rarg->ctype(), "yboolean");
  EXPECT_EQ(sig.rarg->setter(), "y_value_set_boolean");
  ASSERT_EQ(sig.args.size(), 4u);
  EXPECT_EQ(sig.args[0].ctype(), "ypointer");
  EXPECT_EQ(sig.args[0].getter(), "y_marshal_value_peek_string");
  EXPECT_EQ(sig.args[1].keyword, "");
  EXPECT_EQ(sig.args[1].sig_name(), "");
  EXPECT_EQ(sig.args[2].sig_name(), "VOID");
  EXPECT_EQ(sig.args[2].getter(), "");
  EXPECT_EQ(sig.unknown_keyword, "Int");
  EXPECT_EQ(sig.unknown_place.line, 1u);
  EXPECT_EQ(sig.unknown_place.column, 15u);
  EXPECT_TRUE(sig.aliased);
}

// One record cleared and refilled line after line holds what a new record would, and nothing of
// the line before: fewer or more arguments, known and unknown keywords, aliases or none.
TEST(ParseLineTest, AClearedRecordIsRefilledLikeANewOne) {
  const std::string l40(40, 'L');
  const std::string l200(200, 'L');
  struct Case {
    std::string line;
    unsigned result;
    std::string rarg_name;  // the return record's signature name
    std::vector<std::string> args;
    std::string unknown;
    bool aliased;
  };
  const Case cases[] = {
      {"VOID:INT,STRING,BOOLEAN\n", Y_TOKEN_NONE, "VOID", {"INT", "STRING", "BOOLEAN"}, "", false},
      {"BOOL:" + l40 + "\n", Y_TOKEN_NONE, "BOOLEAN", {"?"}, l40, true},
      {l40 + "_RET:AA," + l40 + "\n", Y_TOKEN_NONE, "", {"?", "?"}, l40 + "_RET", false},
      {"NONE:XY\n", Y_TOKEN_NONE, "VOID", {"?"}, "XY", true},
      {"UINT:INT\n", Y_TOKEN_NONE, "UINT", {"INT"}, "", false},
      {"UINT:" + l200 + "\n", Y_TOKEN_NONE, "UINT", {"?"}, l200.substr(0, 128), false},
      {"VOID:,\n", Y_TOKEN_IDENTIFIER, "VOID", {}, "", false},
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
    EXPECT_EQ(get_and_parse_line(scanner, sig), c.result);
    ASSERT_TRUE(sig.rarg.has_value());
    EXPECT_EQ(sig.rarg->sig_name(), c.rarg_name);
    EXPECT_EQ(sig.rarg->place.line, ++line_number);
    EXPECT_EQ(keywords(sig), c.args);
    EXPECT_EQ(sig.unknown_keyword, c.unknown);
    EXPECT_EQ(sig.aliased, c.aliased);
  }
  sig.clear();
  EXPECT_FALSE(sig.rarg.has_value());
  EXPECT_TRUE(sig.args.empty());
  EXPECT_EQ(sig.unknown_keyword, "");
  EXPECT_FALSE(sig.aliased);
}

TEST(ParseLineTest, LocationNamesTheLineOfTheReturnKeyword) {
  Scanner scanner(scanner_config_template);
  scanner.input_name = "/dev/stdin";
  scanner.input_text("VOID:INT\n/* two\nlines */ BOOL:FLAGS\nNONE:\n/*" + std::string(1200, '\n') +
                     "*/ INT:INT\n");
  Signature first, second, third, fourth;
  EXPECT_EQ(get_and_parse_line(scanner, first), Y_TOKEN_NONE);
  EXPECT_EQ(get_and_parse_line(scanner, second), Y_TOKEN_NONE);
  EXPECT_EQ(get_and_parse_line(scanner, third), Y_TOKEN_IDENTIFIER);
  EXPECT_EQ(scanner.token(), '\n');
  EXPECT_EQ(scanner.line(), 4u);
  EXPECT_EQ(get_and_parse_line(scanner, fourth), Y_TOKEN_NONE);
  EXPECT_EQ(first.rarg->place.line, 1u);
  EXPECT_EQ(second.rarg->place.line, 3u);
  EXPECT_EQ(third.rarg->place.line, 4u);
  EXPECT_EQ(fourth.rarg->place.line, 1205u);
}

struct PlaceCase {
  const char* text;
  KeywordPlace rarg_place;
  KeywordPlace unknown_place;  // of the one keyword that names no type
};

// Keywords are found at their own line and column, also after blanks and comments that span
// lines: the return keyword's place is kept, and any keyword's when it names no type.
TEST(ParseLineTest, KeywordsAreFoundAtTheirPlaces) {
  const PlaceCase kCases[] = {
      {"VOID:XY,STRING\n", {1, 1}, {1, 6}},
      {"VOID:INT,STRINX\n", {1, 1}, {1, 10}},
      {"  XY : INT , OBJECT\n", {1, 3}, {1, 3}},
      {"  BOOL : XY , OBJECT\n", {1, 3}, {1, 10}},
      {"  BOOL : INT , XYZ\n", {1, 3}, {1, 16}},
      {"VOID:/* two\nlines */ XY,\t/*\n\n*/FLAGS\n", {1, 1}, {2, 10}},
      {"VOID:/* two\nlines */ INT,\t/*\n\n*/FLAGX\n", {1, 1}, {4, 3}},
      {"/*\n*/ \tNONE:/* two\nlines */ INT,\t/*\n\n*/FLAGX\n", {2, 5}, {5, 3}},
  };
  for (const PlaceCase& row : kCases) {
    SCOPED_TRACE(row.text);
    Scanner scanner(scanner_config_template);
    scanner.input_text(row.text);
    Signature sig;
    ASSERT_EQ(get_and_parse_line(scanner, sig), Y_TOKEN_NONE);
    EXPECT_EQ(sig.rarg->place.line, row.rarg_place.line);
    EXPECT_EQ(sig.rarg->place.column, row.rarg_place.column);
    EXPECT_EQ(sig.unknown_place.line, row.unknown_place.line);
    EXPECT_EQ(sig.unknown_place.column, row.unknown_place.column);
  }
}

}  // namespace
