// Tests of the tree printer over small hierarchies registered for the test.
#include "yobject/typetree/tree_printer.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/output.h"
#include "platform/type_registry.h"

namespace {

// Registers two small hierarchies in a registry of its own before each test. The tests hold tables
// of Case rows, and render turns a row into RenderSettings, draws it into a string and returns
// that for comparison with the expected text. Rows name types by string and render looks them up,
// so it has to run after SetUp.
class TreePrinterTest : public testing::Test {
 protected:
  // Root -> First -> Grand, Root -> Second; and Fill -> K, Kit, Kite, Kites.
  void SetUp() override {
    YType top = y_type_register(0, "Root");
    // Siblings are drawn in the order registered here: First gets the plus and Second, as the
    // last, the backquote.
    y_type_register(y_type_register(top, "First"), "Grand");
    y_type_register(top, "Second");
    YType fill = y_type_register(0, "Fill");
    // Lengths 1, 3, 4 and 5 straddle the fill limit of increment plus one. A four-space increment
    // fills to five columns, so K gets four underscores, Kite one and Kites none.
    for (const char* name : {"K", "Kit", "Kite", "Kites"}) y_type_register(fill, name);
  }

  ScopedTypeRegistry registry_;
};

// A name, or "" for type 0.
YType id_of(const char* name) { return *name ? y_type_from_name(name) : 0; }

// Rows are filled by position and stop early to take the defaults, so a new field belongs at the
// end.
struct Case {
  const char* name;
  const char* top;
  const char* expected;
  std::uint32_t spacing = 1;
  const char* increment = " ";
  const char* indent = "";
  bool top_is_root = true;
  bool recursion = true;
  const char* sibling = "";
};

std::string render(const Case& c) {
  std::string text;
  Writer out = Writer::to_string(&text);
  // Without top_is_root the root stays empty, and the top node is drawn with spacer lines and a
  // plus or backquote.
  RenderSettings settings{.out = out,
                          .indent_inc = c.increment,
                          .spacing = c.spacing,
                          .root = c.top_is_root ? std::optional<YType>(id_of(c.top)) : std::nullopt,
                          .recursion = c.recursion};
  show_nodes(settings, id_of(c.top), id_of(c.sibling), c.indent);
  out.flush();
  return text;
}

TEST_F(TreePrinterTest, DrawsWholeTrees) {
  // With four spaces, the children's indent is the root's blank column plus four, so their bars
  // stand in column 5, right under the underscore after Root.
  const Case cases[] = {
      {"example", "Root", " Root\n  |\n  +First\n  | |\n  | `Grand\n  |\n  `Second\n"},
      {"spacing 0", "Root", " Root\n  +First\n  | `Grand\n  `Second\n", 0},
      {"spacing 2", "Root",
       " Root\n  |\n  |\n  +First\n  | |\n  | |\n  | `Grand\n  |\n  |\n  `Second\n", 2},
      {"four-space increment", "Root",
       " Root_\n     |\n     +First\n     |    |\n     |    `Grand\n     |\n     `Second\n", 1,
       "    "},
      {"empty increment", "Root", " Root\n |\n +First\n ||\n |`Grand\n |\n `Second\n", 1, ""},
      {"initial indent", "Root",
       ">  Root\n>   |\n>   +First\n>   | |\n>   | `Grand\n>   |\n>   `Second\n", 1, " ", "> "},
      {"top that is not the root", "Root",
       "|\n`Root\n  |\n  +First\n  | |\n  | `Grand\n  |\n  `Second\n", 1, " ", "", false},
      {"top with a later sibling", "First", "|\n+First\n| |\n| `Grand\n", 1, " ", "", false, true,
       "Second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(render(c), c.expected);
  }
}

TEST_F(TreePrinterTest, FillsShortNamesToTheChildColumn) {
  const Case cases[] = {
      {"one-space increment", "Fill",
       " Fill\n  |\n  +K_\n  |\n  +Kit\n  |\n  +Kite\n  |\n  `Kites\n"},
      {"four-space increment", "Fill",
       " Fill_\n     |\n     +K____\n     |\n     +Kit__\n"
       "     |\n     +Kite_\n     |\n     `Kites\n",
       1, "    "},
      {"empty increment", "Fill", " Fill\n |\n +K\n |\n +Kit\n |\n +Kite\n |\n `Kites\n", 1, ""},
      {"one-character root", "K", " K_\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(render(c), c.expected);
  }
}

TEST_F(TreePrinterTest, WritesOnlyItsOwnLinesWithoutDescent) {
  // Type 0 returns before anything is written, so even spacing 2 leaves no lines. Switching
  // recursion off still leaves a non-root node its own spacer lines.
  const Case cases[] = {
      {"no recursion at the root", "Root", " Root\n", 1, " ", "", true, false},
      {"no recursion below a root", "Root", "|\n|\n`Root\n", 2, " ", "", false, false},
      {"childless root", "Grand", " Grand\n"},
      {"childless non-root", "Grand", "> |\n> `Grand\n", 1, " ", "> ", false},
      {"type 0 as the root", "", "", 2},
      {"type 0 below a root", "", "", 2, " ", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(render(c), c.expected);
  }
}

}  // namespace
