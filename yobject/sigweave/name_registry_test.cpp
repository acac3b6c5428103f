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
  EXPECT_FALSE(names.insert(std::string("", 0)));
  EXPECT_TRUE(names.insert(std::string("a\0b", 3)));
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

// A registry that has grown to each size still finds every name and none that it lacks.
TEST(NameRegistryTest, GrownRegistryFindsNoMissingName) {
  const std::size_t kSizes[] = {0, 1, 235, 236, 237, 255, 256, 257, 600, 4096};
  for (std::size_t size : kSizes) {
    SCOPED_TRACE(size);
    NameRegistry names;
    for (std::size_t i = 0; i < size; ++i)
      ASSERT_TRUE(names.insert("y_VOID__" + std::to_string(i)));
    EXPECT_EQ(names.size(), size);
    for (std::size_t i = 0; i < size; ++i)
      EXPECT_TRUE(names.contains("y_VOID__" + std::to_string(i)));
    for (std::size_t i = size; i < size + 1000; ++i) {
      EXPECT_FALSE(names.contains("y_VOID__" + std::to_string(i)));
      EXPECT_FALSE(names.contains("y_UINT__" + std::to_string(i % (size + 1))));
    }
    EXPECT_EQ(names.size(), size);
  }
}

// Names that some hashes map alike are still two names.
TEST(NameRegistryTest, NamesOfEqualShortHashesStayApart) {
  NameRegistry names;
  EXPECT_TRUE(names.insert("y_cclosure_user_marshal_VOID__INT_BOXED_UINT"));
  EXPECT_TRUE(names.insert("y_cclosure_user_marshal_BOOLEAN__OBJECT_ENUM_VOID"));
  EXPECT_TRUE(names.contains("y_cclosure_user_marshal_VOID__INT_BOXED_UINT"));
  EXPECT_TRUE(names.contains("y_cclosure_user_marshal_BOOLEAN__OBJECT_ENUM_VOID"));
  EXPECT_EQ(names.size(), 2u);
}

}  // namespace
