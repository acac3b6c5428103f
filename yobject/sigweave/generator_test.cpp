// Tests of the generator's own state: the registry it starts with.
#include "yobject/sigweave/generator.h"

#include <string>

#include <gtest/gtest.h>

#include "yobject/sigweave/generator_fixture.h"
#include "yobject/sigweave/std_marshallers.h"

namespace {

using GeneratorStateTest = GeneratorTest;

TEST_F(GeneratorStateTest, StandardMarshallersSeedTheRegistry) {
  const NameRegistry& seeded = generator().marshallers();
  EXPECT_EQ(seeded.size(), yobject_marshallers.size());
  for (const char* name : yobject_marshallers) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(seeded.contains(name));
  }
  EXPECT_FALSE(seeded.contains("y_cclosure_marshal_BOOLEAN__FLAGS"));

  restart();
  settings.std_includes = false;
  EXPECT_EQ(generator().marshallers().size(), 0u);
  EXPECT_EQ(output(), "");
}

}  // namespace
