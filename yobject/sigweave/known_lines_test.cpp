// Tests of the memo of known line texts.
#include "yobject/sigweave/known_lines.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(KnownLinesTest, KeepsTextsByContent) {
  KnownLines lines;
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(lines.contains(""));
  std::string text = "VOID:INT";
  lines.keep(text);
  EXPECT_FALSE(lines.empty());
  text.assign("VOID:UINT");
  EXPECT_TRUE(lines.contains("VOID:INT"));
  EXPECT_FALSE(lines.contains(text));
  EXPECT_FALSE(lines.contains("VOID:IN"));
  EXPECT_FALSE(lines.contains("VOID:INTX"));
  lines.keep("");
  EXPECT_TRUE(lines.contains(""));
}

TEST(KnownLinesTest, LongTextsAreNotKept) {
  KnownLines lines;
  const std::string longest(KnownLines::kLongestText, 'A');
  const std::string too_long(KnownLines::kLongestText + 1, 'A');
  lines.keep(too_long);
  EXPECT_TRUE(lines.empty());
  lines.keep(longest);
  EXPECT_TRUE(lines.contains(longest));
  EXPECT_FALSE(lines.contains(too_long));
}

// A list's few distinct lines all stay, whatever homes they share.
TEST(KnownLinesTest, AFewTextsAllStay) {
  KnownLines lines;
  auto text_of = [](std::size_t i) { return "VOID:INT,UINT" + std::to_string(i); };
  for (std::size_t i = 0; i < 64; ++i) lines.keep(text_of(i));
  for (std::size_t i = 0; i < 64; ++i) {
    SCOPED_TRACE(text_of(i));
    EXPECT_TRUE(lines.contains(text_of(i)));
  }
}

// More texts than slots: every text kept last is there, and some earlier ones were pushed out.
TEST(KnownLinesTest, ATextOnATakenSlotReplacesTheOneThere) {
  KnownLines lines;
  const std::size_t count = 4 * KnownLines::kSlots;
  auto text_of = [](std::size_t i) { return "VOID:INT,UINT" + std::to_string(i); };
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    lines.keep(text_of(i));
    EXPECT_TRUE(lines.contains(text_of(i)));
  }
  for (std::size_t i = 0; i < count; ++i) kept += lines.contains(text_of(i)) ? 1 : 0;
  EXPECT_LE(kept, KnownLines::kSlots);
  EXPECT_GT(kept, KnownLines::kSlots / 4);
}

}  // namespace
