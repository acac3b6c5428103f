// Tests of the registry of marshaller names.
#include "yobject/sigweave/name_registry.h"

#include <string>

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

}  // namespace
