// Tests of reading one signature line.
#include "yobject/sigweave/signature_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "yobject/sigweave/signature.h"

namespace {

// Gets the first token of the next line, as the driver does, and reads the line from it.
unsigned get_and_parse_line(Scanner& scanner, Signature& sig) {
  // parse_line starts from the current token and does not fetch the first one itself. After a line
  // that ended or broke at its newline, that newline is still current, so this call steps over it
  // to the next line's first token.
  scanner.get_next_token();
  return parse_line(scanner, sig);
}

// A record's keyword as its row spells it, "?" for one that names no type.
std::string spelled(const TypeRecord& record) {
  return record.row ? std::string(record.keyword()) : "?";
}

// The argument keywords as read.
std::vector<std::string> keywords(const Signature& sig) {
  std::vector<std::string> out;
  for (const InArgument& arg : sig.args) out.push_back(spelled(arg));
  return out;
}

TEST(ParseLineTest, WellFormedAndMalformedLines) {
  struct Case {
    const char* input;
    unsigned result;
    const char* rarg;  // null: no return record
    std::vector<std::string> args;
    const char* unknown;  // the first keyword that names no type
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
      EXPECT_EQ(spelled(*sig.rarg), c.rarg);
      EXPECT_EQ(sig.rarg->place.line, 1u);
    }
    EXPECT_EQ(keywords(sig), c.args);
    EXPECT_EQ(sig.unknown_keyword, c.unknown);
  }
}

// Each record holds the row its keyword names; the line keeps the text of its first unknown
// keyword, which outlives the scanner's token.
TEST(ParseLineTest, RecordsHoldTheirRowsAndTheFirstUnknownKeyword) {
  Scanner scanner(scanner_config_template);
  scanner.input_text("BOOL: STRING, Int, NONE, XY\nVOID:INT\n");
  Signature sig;
  ASSERT_EQ(get_and_parse_line(scanner, sig), Y_TOKEN_NONE);
  ASSERT_EQ(scanner.get_next_token(), Y_TOKEN_IDENTIFIER);
  EXPECT_EQ(sig.rarg->row, find_type("BOOL"));
  EXPECT_EQ(keywords(sig), (std::vector<std::string>{"STRING", "?", "NONE", "?"}));
  EXPECT_EQ(sig.args[0].row, find_type("STRING"));
  EXPECT_EQ(sig.unknown_keyword, "Int");
  EXPECT_EQ(sig.first_unknown(), &sig.args[1]);
}

// The line of the first unknown keyword is kept when the keyword is read, so it is the keyword's
// own even when the signature goes on to other lines.
TEST(ParseLineTest, TheFirstUnknownKeywordKeepsItsLine) {
  Scanner scanner(scanner_config_template);
  scanner.input_text("VOID: INTT, XY, /*\n\n*/ INT\n");
  Signature sig;
  ASSERT_EQ(get_and_parse_line(scanner, sig), Y_TOKEN_NONE);
  EXPECT_EQ(scanner.line(), 3u);
  EXPECT_EQ(sig.unknown_line.source_lines(),
            "    1 | VOID: INTT, XY, /*\n"
            "      |       ^~~~\n");
}

// One record cleared and refilled line after line holds what a new record would, and nothing of
// the line before: fewer or more arguments, short and long keywords.
TEST(ParseLineTest, AClearedRecordIsRefilledLikeANewOne) {
  const std::string l40(40, 'L');
  const std::string l200(200, 'L');
  struct Case {
    std::string line;
    unsigned result;
    std::string rarg;
    std::vector<std::string> args;
    std::string unknown;
  };
  const Case cases[] = {
      {"VOID:INT,STRING,BOOLEAN\n", Y_TOKEN_NONE, "VOID", {"INT", "STRING", "BOOLEAN"}, ""},
      {"BOOL:" + l40 + "\n", Y_TOKEN_NONE, "BOOL", {"?"}, l40},
      {l40 + "_RET:AA," + l40 + "\n", Y_TOKEN_NONE, "?", {"?", "?"}, l40 + "_RET"},
      {"NONE:XY\n", Y_TOKEN_NONE, "NONE", {"?"}, "XY"},
      {"UINT:INT\n", Y_TOKEN_NONE, "UINT", {"INT"}, ""},
      // The scanner keeps at most 128 bytes of a token, all that a diagnostic quotes.
      {"UINT:" + l200 + "\n", Y_TOKEN_NONE, "UINT", {"?"}, l200.substr(0, 128)},
      {"VOID:,\n", Y_TOKEN_IDENTIFIER, "VOID", {}, ""},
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
    EXPECT_EQ(spelled(*sig.rarg), c.rarg);
    EXPECT_EQ(sig.rarg->place.line, ++line_number);
    EXPECT_EQ(keywords(sig), c.args);
    EXPECT_EQ(sig.unknown_keyword, c.unknown);
  }
  sig.clear();
  EXPECT_FALSE(sig.rarg.has_value());
  EXPECT_TRUE(sig.args.empty());
  EXPECT_TRUE(sig.unknown_keyword.empty());
}

// The argument past the limit ends the line where it stands, as a token of the wrong kind does.
TEST(ParseLineTest, ASignatureTakesAtMostTheLimitOfArguments) {
  struct Case {
    std::size_t arguments;
    unsigned result;
    std::size_t kept;  // argument records when the line ends
  };
  // The limit itself is accepted and one more is refused. The row of 16,000 shows that reading
  // stops at the first argument too many, however many follow.
  const Case kCases[] = {
      {1, Y_TOKEN_NONE, 1},
      {kMostArguments, Y_TOKEN_NONE, kMostArguments},
      {kMostArguments + 1, kTooManyArguments, kMostArguments},
      {16'000, kTooManyArguments, kMostArguments},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arguments);
    std::string line = "VOID:INT";
    // The line already holds one argument, so counting starts at 1 and a row of one argument adds
    // nothing.
    for (std::size_t i = 1; i < c.arguments; ++i) line += ",INT";
    Scanner scanner(scanner_config_template);
    scanner.input_text(line + "\nVOID:INT\n");
    Signature sig;
    EXPECT_EQ(get_and_parse_line(scanner, sig), c.result);
    EXPECT_EQ(sig.args.size(), c.kept);
    if (c.result == kTooManyArguments) {
      // The limit is checked after the token is known to be an identifier and before it is stored,
      // so the refused argument is still the current token.
      EXPECT_EQ(scanner.token(), Y_TOKEN_IDENTIFIER);
      // "VOID:" fills columns 1 to 5, so the first argument starts at column 6, and each "INT,"
      // before the refused one takes four more. With 255 kept, the refused one starts at 6 + 4 *
      // 255 = 1026.
      EXPECT_EQ(scanner.column(), 6 + 4 * kMostArguments);
    }
  }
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
  // The break is at the newline itself, so the next call starts cleanly on the following line.
  EXPECT_EQ(scanner.token(), '\n');
  // A newline token belongs to the line it ends, not to the one it opens.
  EXPECT_EQ(scanner.line(), 4u);
  EXPECT_EQ(get_and_parse_line(scanner, fourth), Y_TOKEN_NONE);
  EXPECT_EQ(first.rarg->place.line, 1u);
  EXPECT_EQ(second.rarg->place.line, 3u);
  EXPECT_EQ(third.rarg->place.line, 4u);
  EXPECT_EQ(fourth.rarg->place.line, 1205u);
}

// Places are written as line, then column, both counted from 1.
struct PlaceCase {
  const char* text;
  KeywordPlace rarg_place;
  std::vector<KeywordPlace> arg_places;
};

// Keywords are found at their own line and column, also after blanks and comments that span
// lines.
TEST(ParseLineTest, KeywordsAreFoundAtTheirPlaces) {
  const PlaceCase kCases[] = {
      {"VOID:XY,STRING\n", {1, 1}, {{1, 6}, {1, 9}}},
      {"VOID:INT,STRINX\n", {1, 1}, {{1, 6}, {1, 10}}},
      {"  XY : INT , OBJECT\n", {1, 3}, {{1, 8}, {1, 14}}},
      {"  BOOL : XY , OBJECT\n", {1, 3}, {{1, 10}, {1, 15}}},
      {"  BOOL : INT , XYZ\n", {1, 3}, {{1, 10}, {1, 16}}},
      {"VOID:/* two\nlines */ XY,\t/*\n\n*/FLAGS\n", {1, 1}, {{2, 10}, {4, 3}}},
      {"VOID:/* two\nlines */ INT,\t/*\n\n*/FLAGX\n", {1, 1}, {{2, 10}, {4, 3}}},
      {"/*\n*/ \tNONE:/* two\nlines */ INT,\t/*\n\n*/FLAGX\n", {2, 5}, {{3, 10}, {5, 3}}},
  };
  for (const PlaceCase& row : kCases) {
    SCOPED_TRACE(row.text);
    Scanner scanner(scanner_config_template);
    scanner.input_text(row.text);
    Signature sig;
    ASSERT_EQ(get_and_parse_line(scanner, sig), Y_TOKEN_NONE);
    EXPECT_EQ(sig.rarg->place.line, row.rarg_place.line);
    EXPECT_EQ(sig.rarg->place.column, row.rarg_place.column);
    ASSERT_EQ(sig.args.size(), row.arg_places.size());
    for (std::size_t i = 0; i < sig.args.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(sig.args[i].place.line, row.arg_places[i].line);
      EXPECT_EQ(sig.args[i].place.column, row.arg_places[i].column);
    }
  }
}

}  // namespace
