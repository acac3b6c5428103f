// Tests of the registry of marshaller names.
#include "yobject/sigweave/name_registry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(NameRegistryTest, InsertsEachNameOnceComparedByContent) {
  NameRegistry names;
  std::string buffer = "y_VOID__INT";
  EXPECT_TRUE(names.insert(buffer));
  buffer.assign("y_VOID__INT");
  EXPECT_FALSE(names.insert(buffer));
  // The registry keeps its own copy: the buffer that held the name can change.
  buffer.assign("y_VOID__UINT");
  EXPECT_TRUE(names.contains("y_VOID__INT"));
  EXPECT_FALSE(names.contains("y_VOID__INTX"));
  EXPECT_FALSE(names.contains("y_VOID__IN"));
  EXPECT_TRUE(names.insert(buffer));
  EXPECT_TRUE(names.insert(""));
  EXPECT_FALSE(names.insert(std::string_view("", 0)));
  EXPECT_TRUE(names.insert(std::string_view("a\0b", 3)));
  EXPECT_FALSE(names.contains("a"));
  EXPECT_EQ(names.size(), 4u);
}

// Names of every size, many of them, stay whole however their storage grows.
TEST(NameRegistryTest, ManyNamesOfEverySizeStayWhole) {
  NameRegistry names;
  std::vector<std::string> all;
  for (std::size_t i = 0; i < 5000; ++i) {
    std::size_t length = (i * 37) % 300 + (i % 500 == 0 ? 40000 : 0);
    std::string name = std::to_string(i) + std::string(length, static_cast<char>('a' + i % 26));
    all.push_back(name);
    EXPECT_TRUE(names.insert(name)) << i;
  }
  EXPECT_EQ(names.size(), all.size());
  for (const std::string& name : all) {
    EXPECT_TRUE(names.contains(name));
    EXPECT_FALSE(names.insert(name));
    EXPECT_FALSE(names.contains(name + "x"));
  }
}

// A mark stays with its name while the table grows many times over, and marks no other name.
TEST(NameRegistryTest, MarkedSpellingsStayMarkedAsTheTableGrows) {
  NameRegistry names;
  names.mark_done_spelling("y_VOID__INT");
  EXPECT_FALSE(names.is_done_spelling("y_VOID__INT"));
  ASSERT_TRUE(names.insert("y_VOID__INT"));
  EXPECT_FALSE(names.is_done_spelling("y_VOID__INT"));
  names.mark_done_spelling("y_VOID__INT");
  for (int i = 0; i < 20000; ++i) {
    std::string name = "y_VOID__" + std::to_string(i);
    ASSERT_TRUE(names.insert(name));
    if (i % 3 == 0) names.mark_done_spelling(name);
  }
  EXPECT_TRUE(names.is_done_spelling("y_VOID__INT"));
  for (int i = 0; i < 20000; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(names.is_done_spelling("y_VOID__" + std::to_string(i)), i % 3 == 0);
  }
  EXPECT_FALSE(names.is_done_spelling("y_VOID__20000"));
  EXPECT_EQ(names.size(), 20001u);
}

}  // namespace
