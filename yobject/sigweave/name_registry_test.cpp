// Tests of the registry of marshaller names and of the keys it knows them by.
#include "yobject/sigweave/name_registry.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "yobject/sigweave/records_fixture.h"
#include "yobject/sigweave/signature.h"

namespace {

struct KeyCase {
  const char* signame;
  std::optional<std::string> key;  // nothing: no name of table keywords
};

// A name's key is its prefix's byte and its parts' row indexes; text that is no name of table
// keywords has none.
TEST(NameKeyTest, NamesOfTableKeywordsHaveKeys) {
  const KeyCase kCases[] = {
      {"VOID__VOID", std::string("\1\0\0", 3)},
      {"BOOL__FLAGS", std::string("\1\24\13", 3)},
      {"STRING__OBJECT_POINTER", std::string("\1\16\22\21", 4)},
      {"VOID__INT_NONE_BOOL", std::string("\1\0\4\23\24", 5)},
      {"VOID_INT", std::nullopt},
      {"VOID__", std::nullopt},
      {"__INT", std::nullopt},
      {"VOID___INT", std::nullopt},
      {"VOID__INT_", std::nullopt},
      {"VOID__INT__INT", std::nullopt},
      {"void__INT", std::nullopt},
      {"VOID__INTT", std::nullopt},
      {"", std::nullopt},
  };
  for (const KeyCase& row : kCases) {
    SCOPED_TRACE(row.signame);
    EXPECT_EQ(name_key(NamePrefix::kOwn, row.signame), row.key);
  }
  EXPECT_EQ(name_key(NamePrefix::kStandard, "VOID__VOID"), std::string(3, '\0'));
}

// A line's keys: spelled by signature names, an alias keyword and its row's canonical keyword
// give one key; spelled as written, they give two. Each key is the one its name's text gives.
TEST(NameKeyTest, LineKeysFollowTheirSpelling) {
  std::string key;
  const Signature alias = parsed(1, "NONE", {"BOOL", "INT"});
  const Signature canonical = parsed(1, "VOID", {"BOOLEAN", "INT"});
  const std::string by_sig_name = make_name_key(key, NamePrefix::kOwn, alias, Spelling::kSigName);
  EXPECT_EQ(make_name_key(key, NamePrefix::kOwn, canonical, Spelling::kSigName), by_sig_name);
  EXPECT_EQ(make_name_key(key, NamePrefix::kOwn, canonical, Spelling::kKeyword), by_sig_name);
  EXPECT_EQ(by_sig_name, name_key(NamePrefix::kOwn, "VOID__BOOLEAN_INT"));
  EXPECT_EQ(make_name_key(key, NamePrefix::kOwn, alias, Spelling::kKeyword),
            name_key(NamePrefix::kOwn, "NONE__BOOL_INT"));
  EXPECT_EQ(make_name_key(key, NamePrefix::kStandard, alias, Spelling::kSigName),
            name_key(NamePrefix::kStandard, "VOID__BOOLEAN_INT"));
  EXPECT_NE(name_key(NamePrefix::kStandard, "VOID__BOOLEAN_INT"), by_sig_name);
  // A shorter line after a longer one has exactly its own key.
  EXPECT_EQ(make_name_key(key, NamePrefix::kOwn, parsed(2, "INT", {"INT"}), Spelling::kKeyword),
            name_key(NamePrefix::kOwn, "INT__INT"));
}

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
