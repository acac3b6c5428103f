// Tests of the excerpt that diagnostics quote.
#include "platform/excerpt.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Checks the cut on both sides of the limit: 99 and 100 bytes come back unchanged, 101 become 100
// plus "...", and ten million give that same short result.
TEST(Excerpt, KeepsShortTextAndCutsLongTextAtTheLimit) {
  struct Case {
    std::size_t length;
    std::string expected;
  };
  const Case cases[] = {
      {0, ""},
      {99, std::string(99, 'x')},
      {100, std::string(100, 'x')},
      {101, std::string(100, 'x') + "..."},
      {10'000'000, std::string(100, 'x') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(excerpt(std::string(c.length, 'x')), c.expected);
  }
}

}  // namespace
