// Tests of the type registry: the system's types, lookups, children and registration.
#include "platform/type_registry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/output.h"

namespace {

// The ids of the children of `type` up to the terminator; {0} stands for a null array.
std::vector<YType> children_of(YType type) {
  // The count argument is left out, so the loop below depends on the 0 that y_type_children puts
  // after the last child.
  std::unique_ptr<YType[]> ids = y_type_children(type);
  // A registered type without children yields an empty vector instead, and 0 is never a child's
  // id, so the two results cannot be confused.
  if (!ids) return {0};
  std::vector<YType> out;
  for (const YType* id = ids.get(); *id != 0; ++id) out.push_back(*id);
  return out;
}

// One line "ID NAME" per registered fundamental type, in id order.
std::string fundamental_listing() {
  std::string out;
  // Every id is tried, not just the multiples of 4, so a name answering to an id in between would
  // show up in the listing.
  for (YType id = 0; id < 256; ++id) {
    if (const char* name = y_type_name(id)) out += std::to_string(id) + " " + name + "\n";
  }
  return out;
}

TEST(TypeRegistryTest, InitRegistersTheFundamentalTypes) {
  ScopedTypeRegistry registry;
  EXPECT_EQ(fundamental_listing(), "");
  y_type_init();
  EXPECT_EQ(fundamental_listing(),
            "4 yvoid\n8 YInterface\n12 yboolean\n16 ychar\n20 yuchar\n24 yint\n28 yuint\n"
            "32 ylong\n36 yulong\n40 yint64\n44 yuint64\n48 YEnum\n52 YFlags\n56 yfloat\n"
            "60 ydouble\n64 ystring\n68 YParam\n72 YBoxed\n76 ypointer\n80 YObject\n");
  // The constant is written by hand while the id follows from the position in the table: YObject
  // is the 20th entry, and 20 * 4 = 80.
  EXPECT_EQ(y_type_from_name("YObject"), Y_TYPE_OBJECT);
}

TEST(TypeRegistryTest, InitTwiceRegistersNothingMore) {
  ScopedTypeRegistry registry;
  y_type_init();
  std::vector<YType> object_children = children_of(Y_TYPE_OBJECT);
  // YSignalGroup is the last of the 32 derived types and gets 256 + 31 = 287, so 288 stays
  // nameless only if the second call adds nothing.
  YType last = y_type_from_name("YSignalGroup");
  y_type_init();
  EXPECT_EQ(children_of(Y_TYPE_OBJECT), object_children);
  EXPECT_EQ(y_type_name(last + 1), nullptr);
}

TEST(TypeRegistryTest, DerivedTypesSitBelowTheirParents) {
  ScopedTypeRegistry registry;
  y_type_init();
  struct Case {
    const char* parent;
    std::vector<std::string> children;
  };
  const Case cases[] = {
      {"YObject", {"YTypeModule", "YInitiallyUnowned", "YBinding", "YSignalGroup"}},
      {"YTypeModule", {"YPluginModule"}},
      {"YPluginModule", {"YScriptModule"}},
      {"YBoxed", {"YClosure", "YValue", "YValueArray", "YStrv"}},
      {"YInterface", {"YTypePlugin"}},
      {"yint", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    std::vector<std::string> names;
    for (YType id : children_of(y_type_from_name(c.parent))) {
      EXPECT_GE(id, 256u);
      names.push_back(y_type_name(id));
    }
    // The comparison includes the order, which is that of registration, and covers direct children
    // only: YPluginModule is missing from the row of YObject because it sits below YTypeModule.
    EXPECT_EQ(names, c.children);
  }
  EXPECT_EQ(children_of(y_type_from_name("YParam")).size(), 18u);
}

TEST(TypeRegistryTest, LookupsOfNoType) {
  ScopedTypeRegistry registry;
  y_type_init();
  EXPECT_EQ(y_type_from_name("nosuchtype"), 0u);
  EXPECT_EQ(y_type_from_name("yobject"), 0u);
  EXPECT_EQ(y_type_from_name(""), 0u);
  EXPECT_EQ(y_type_from_name(nullptr), 0u);
  // 1 and 81 are not multiples of 4; 84 and 252 are well-formed fundamental ids past the 20
  // registered ones; the last two lie beyond the derived types.
  for (YType id : {0ul, 1ul, 81ul, 84ul, 252ul, 100000ul, ~0ul}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(y_type_name(id), nullptr);
    // Starting from 7 shows that the count is set to 0 even when the result is null.
    unsigned count = 7;
    EXPECT_EQ(y_type_children(id, &count), nullptr);
    EXPECT_EQ(count, 0u);
  }
}

TEST(TypeRegistryTest, RegistrationBuildsAHierarchy) {
  ScopedTypeRegistry registry;
  YType top = y_type_register(0, "Top");
  YType second_top = y_type_register(0, "SecondTop");
  YType a = y_type_register(top, "A");
  YType b = y_type_register(top, "B");
  // Derived ids follow the order of registration whatever the parent, so C takes 258 between its
  // parent's siblings B and D.
  YType c = y_type_register(a, "C");
  YType d = y_type_register(top, "D");
  EXPECT_EQ(top, 4u);
  EXPECT_EQ(second_top, 8u);
  EXPECT_EQ(std::vector<YType>({a, b, c, d}), std::vector<YType>({256, 257, 258, 259}));
  EXPECT_EQ(children_of(top), std::vector<YType>({a, b, d}));
  EXPECT_EQ(children_of(a), std::vector<YType>({c}));
  // A leaf has an array holding just the terminator, not a null one.
  EXPECT_EQ(children_of(c), std::vector<YType>());
  unsigned count = 0;
  std::unique_ptr<YType[]> ids = y_type_children(top, &count);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(ids[3], 0u);
  EXPECT_STREQ(y_type_name(c), "C");
  EXPECT_EQ(y_type_from_name("D"), d);
}

TEST(TypeRegistryTest, RefusedRegistrations) {
  ScopedTypeRegistry registry;
  YType top = y_type_register(0, "Top");
  y_type_register(top, "Child");
  struct Case {
    YType parent;
    const char* name;
    const char* message;
  };
  // Only id 4 is taken among the fundamental ids, so 12 is well formed but names nothing. Names
  // are unique across the whole registry, and a null name is handled as an empty one.
  const Case cases[] = {
      {top, "Child", "YObject: critical: cannot register type 'Child': the name is taken\n"},
      {0, "Top", "YObject: critical: cannot register type 'Top': the name is taken\n"},
      {12, "Orphan", "YObject: critical: cannot register type 'Orphan': no type has id 12\n"},
      {999, "Orphan", "YObject: critical: cannot register type 'Orphan': no type has id 999\n"},
      {top, "", "YObject: critical: cannot register a type without a name\n"},
      {top, nullptr, "YObject: critical: cannot register a type without a name\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string log;
    Writer target = Writer::to_string(&log);
    {
      ScopedLogTarget scope(target);
      EXPECT_EQ(y_type_register(c.parent, c.name), 0u);
    }
    EXPECT_EQ(log, c.message);
  }
  // A refusal returns before anything is stored, so neither the parent's children nor the next
  // fundamental id, 8, has changed.
  EXPECT_EQ(children_of(top), std::vector<YType>({y_type_from_name("Child")}));
  EXPECT_EQ(y_type_name(8), nullptr);
  EXPECT_EQ(y_type_name(258), nullptr);
}

TEST(TypeRegistryTest, FundamentalIdsRunOutBelow256) {
  ScopedTypeRegistry registry;
  YType id = 0;
  // The ids are 4 * n, so the 63rd is 252; a 64th would be 256, where the derived ids begin.
  for (int n = 1; n <= 63; ++n) id = y_type_register(0, ("F" + std::to_string(n)).c_str());
  EXPECT_EQ(id, 252u);
  std::string log;
  Writer target = Writer::to_string(&log);
  {
    ScopedLogTarget scope(target);
    EXPECT_EQ(y_type_register(0, "F64"), 0u);
  }
  EXPECT_EQ(log, "YObject: critical: cannot register type 'F64': no fundamental id is left\n");
  // Derived types are stored and numbered apart, so the full fundamental range does not stop them,
  // and 252 serves as a parent.
  EXPECT_NE(y_type_register(id, "StillDerived"), 0u);
}

TEST(TypeRegistryTest, ScopeRestoresThePreviousRegistry) {
  ScopedTypeRegistry outer;
  YType top = y_type_register(0, "Outer");
  {
    ScopedTypeRegistry inner;
    EXPECT_EQ(y_type_name(top), nullptr);
    // Each registry numbers from its own start, so both types get id 4, and an id means something
    // only in the registry that gave it.
    EXPECT_EQ(y_type_register(0, "Inner"), top);
  }
  EXPECT_STREQ(y_type_name(top), "Outer");
  EXPECT_EQ(y_type_from_name("Inner"), 0u);
}

}  // namespace
