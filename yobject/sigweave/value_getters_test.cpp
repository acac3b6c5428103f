// Tests of the value peek macro block.
#include "yobject/sigweave/generator.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "yobject/sigweave/generator_fixture.h"
#include "yobject/sigweave/type_tables.h"

namespace {

// The whole block, as the end-to-end tests expect it too; every replacement text starts in
// column 42.
std::string expected_block() {
  std::ifstream file(VALUE_PEEK_BLOCK, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

using ValueGettersTest = GeneratorTest;

TEST_F(ValueGettersTest, WritesTheWholeBlock) {
  generator().put_marshal_value_getters();
  const std::string block = expected_block();
  ASSERT_FALSE(block.empty()) << VALUE_PEEK_BLOCK;
  EXPECT_EQ(output(), block);
  EXPECT_EQ(std::count(output().begin(), output().end(), '\n'), 45);
}

// Each getter of the argument table is defined in both variants, so every definition compiles.
TEST_F(ValueGettersTest, DefinesEveryGetterOfTheTypeTable) {
  generator().put_marshal_value_getters();
  for (const TypeRow& row : kTypes) {
    if (row.getter.empty()) continue;
    SCOPED_TRACE(std::string(row.keyword));
    std::string define = "\n#define " + std::string(row.getter) + "(v) ";
    std::size_t first = output().find(define);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(output().find(define, first + 1), std::string::npos);
  }
}

}  // namespace
