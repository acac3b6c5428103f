// Tests of the value peek macro block.
#include "yobject/sigweave/value_getters.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/output.h"
#include "yobject/sigweave/type_tables.h"

namespace {

// The whole block, as the end-to-end tests expect it too; every replacement text starts in
// column 42.
std::string expected_block() {
  std::ifstream file(VALUE_PEEK_BLOCK, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The block as it is written.
std::string written_block() {
  std::string text;
  Writer out = Writer::to_string(&text);
  put_marshal_value_getters(out);
  out.flush();
  return text;
}

TEST(ValueGettersTest, WritesTheWholeBlock) {
  const std::string block = expected_block();
  ASSERT_FALSE(block.empty()) << VALUE_PEEK_BLOCK;
  const std::string written = written_block();
  EXPECT_EQ(written, block);
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 45);
}

// Each getter of the argument table is defined in both variants, so every definition compiles.
TEST(ValueGettersTest, DefinesEveryGetterOfTheTypeTable) {
  const std::string written = written_block();
  for (const TypeRow& row : kTypes) {
    if (row.getter.empty()) continue;
    SCOPED_TRACE(std::string(row.keyword));
    std::string define = "\n#define " + std::string(row.getter) + "(v) ";
    std::size_t first = written.find(define);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(written.find(define, first + 1), std::string::npos);
  }
}

}  // namespace
