// Tests of the column helpers: padding to the type column and runs of spaces.
#include "yobject/sigweave/columns.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/output.h"

namespace {

// `log` is the entire log text a row must produce, so an empty string asserts that no warning was
// written.
struct PadCase {
  const char* input;
  const char* padded;
  const char* log;
};

TEST(ColumnsTest, PadWidensToTwelveOrWarnsWhenOverfull) {
  // Eleven and twelve characters both end in one space, but by different paths: 12 - 11 = 1 space
  // of padding, against the single separator of the overfull branch, which also warns.
  const PadCase kCases[] = {
      {"ypointer", "ypointer    ", ""},
      {"", "            ", ""},
      {"y", "y           ", ""},
      {"YParamSpec*", "YParamSpec* ", ""},
      {"abcdefghijk", "abcdefghijk ", ""},
      {"abcdefghijkl", "abcdefghijkl ",
       "Sigweave: warning: overfull string (12 bytes) for padspace\n"},
      {"a_much_longer_type_name", "a_much_longer_type_name ",
       "Sigweave: warning: overfull string (23 bytes) for padspace\n"},
      // After an overfull text the storage is the larger one; short texts still pad to 12.
      {"yint", "yint        ", ""},
  };
  for (const PadCase& row : kCases) {
    SCOPED_TRACE(std::string("'") + row.input + "'");
    std::string log;
    // A new log and sink for each row keep one row's warning out of the next row's comparison.
    Writer sink = Writer::to_string(&log);
    ScopedLogTarget target(sink);
    EXPECT_EQ(std::string(pad(row.input)), row.padded);
    EXPECT_EQ(log, row.log);
  }
}

TEST(ColumnsTest, PadOfNullIsAReportedPrecondition) {
  std::string log;
  Writer sink = Writer::to_string(&log);
  ScopedLogTarget target(sink);
  EXPECT_EQ(pad(nullptr), nullptr);
  // The pattern leaves the line number open, so moving code within columns.cpp does not break the
  // test.
  EXPECT_TRUE(testing::internal::RE::FullMatch(
      log,
      "Sigweave: critical: file columns\\.cpp: line [0-9]+ \\(pad\\): "
      "assertion `string != NULL' failed\n"))
      << log;
}

TEST(ColumnsTest, PadReusesItsStorage) {
  const char* first = pad("yint");
  // Each of these texts pads to 12 characters and fits the existing capacity, so the pointer stays
  // the same and `first` ends up reading the last text.
  EXPECT_EQ(pad("ydouble"), first);
  EXPECT_EQ(pad("ypointer"), first);
  EXPECT_STREQ(first, "ypointer    ");
}

TEST(ColumnsTest, IndentGivesExactlyThatManySpaces) {
  // Narrow widths follow wide ones (47 then 3, 200 then 0) to show that no earlier spaces remain.
  const unsigned kWidths[] = {0, 1, 12, 47, 3, 200, 0};
  for (unsigned width : kWidths) {
    SCOPED_TRACE(width);
    EXPECT_EQ(std::string(indent(width)), std::string(width, ' '));
  }
}

TEST(ColumnsTest, IndentReusesItsStorageForWidthsItHasRoomFor) {
  // The widest request comes first, so the later ones cannot outgrow the storage and move it.
  const char* wide = indent(64);
  EXPECT_EQ(indent(10), wide);
  EXPECT_EQ(indent(64), wide);
  EXPECT_EQ(indent(0), wide);
  EXPECT_STREQ(wide, "");
}

}  // namespace
