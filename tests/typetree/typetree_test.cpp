// End-to-end tests of typetree: the trees, the command line, usage text and exit statuses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/process.h"

namespace {

using Args = std::vector<std::string>;

// What the default settings draw below the base object type, under its own line.
constexpr const char* kBelowObject = R"(  |
  +YTypeModule
  | |
  | `YPluginModule
  |   |
  |   `YScriptModule
  |
  +YInitiallyUnowned
  |
  +YBinding
  |
  `YSignalGroup
)";

// The root's own line is added separately because kFroots puts the same subtree under a root drawn
// with a backtick instead of a blank. Either way one character comes before the name, so the lines
// below keep their columns.
const std::string kTree = std::string(" YObject\n") + kBelowObject;

// The same tree as kTree without the lines that hold nothing but bars, which is what a spacing of
// 0 removes.
constexpr const char* kTreeSpacing0 = R"( YObject
  +YTypeModule
  | `YPluginModule
  |   `YScriptModule
  +YInitiallyUnowned
  +YBinding
  `YSignalGroup
)";

// Without descent each root stands alone after one bar line. Each is drawn with a backtick, which
// elsewhere marks the last child, because the roots are separate trees and not siblings.
constexpr const char* kFrootsFlat =
    "|\n`yvoid\n|\n`YInterface\n|\n`yboolean\n|\n`ychar\n|\n`yuchar\n|\n`yint\n|\n`yuint\n"
    "|\n`ylong\n|\n`yulong\n|\n`yint64\n|\n`yuint64\n|\n`YEnum\n|\n`YFlags\n|\n`yfloat\n"
    "|\n`ydouble\n|\n`ystring\n|\n`YParam\n|\n`YBoxed\n|\n`ypointer\n|\n`YObject\n";

// Every fundamental tree but the last, which is the tree below the base object type.
constexpr const char* kFrootsBeforeObject = R"(|
`yvoid
|
`YInterface
  |
  `YTypePlugin
|
`yboolean
|
`ychar
|
`yuchar
|
`yint
|
`yuint
|
`ylong
|
`yulong
|
`yint64
|
`yuint64
|
`YEnum
|
`YFlags
  |
  +YSignalFlags
  |
  +YConnectFlags
  |
  `YBindingFlags
|
`yfloat
|
`ydouble
|
`ystring
|
`YParam
  |
  +YParamBoolean
  |
  +YParamChar
  |
  +YParamUChar
  |
  +YParamInt
  |
  +YParamUInt
  |
  +YParamLong
  |
  +YParamULong
  |
  +YParamInt64
  |
  +YParamUInt64
  |
  +YParamEnum
  |
  +YParamFlags
  |
  +YParamFloat
  |
  +YParamDouble
  |
  +YParamString
  |
  +YParamParam
  |
  +YParamBoxed
  |
  +YParamPointer
  |
  `YParamObject
|
`YBoxed
  |
  +YClosure
  |
  +YValue
  |
  +YValueArray
  |
  `YStrv
|
`ypointer
|
)";

// kFrootsBeforeObject ends with the bar line that belongs above this last root, so the root's line
// can follow directly.
const std::string kFroots = std::string(kFrootsBeforeObject) + "`YObject\n" + kBelowObject;

// The interface type has a single child, which keeps the expected texts for options short. A child
// is indented by one column plus the length of the increment: 1 + 1 = 2 with the default.
constexpr const char* kInterfaceTree = " YInterface\n  |\n  `YTypePlugin\n";
// With an empty increment the indent is 1 + 0 = 1 column; the bar line stays, since spacing is a
// separate setting.
constexpr const char* kInterfaceFlat = " YInterface\n |\n `YTypePlugin\n";
constexpr const char* kInterfaceSpacing0 = " YInterface\n  `YTypePlugin\n";
// A spacing of 2 gives two bar lines before the child, where the default gives one.
constexpr const char* kInterfaceSpacing2 = " YInterface\n  |\n  |\n  `YTypePlugin\n";

// `text` with `prefix` put before each of its lines.
std::string prefix_lines(const std::string& text, const std::string& prefix) {
  // `text` must end in a newline, because each step takes the piece up to and including the next
  // one. For "a\nb\n" the first `end` is 2, the second is 4, and the loop stops there. Empty text
  // gives an empty result.
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start) + 1;
    out += prefix + text.substr(start, end - start);
    start = end;
  }
  return out;
}

// One run of the program and all it should produce. With `usage` set, standard error must equal
// the whole usage text; otherwise it must be empty. `out` is compared in both cases, so usage
// cases give "" there.
struct Case {
  const char* name;
  Args args;
  int status;
  std::string out;
  bool usage = false;
};

void check_cases(const std::vector<Case>& cases) {
  // The usage text is compared with a file named by the build, so a change of wording has to be
  // made there as well.
  const std::string usage_text = read_file(TYPETREE_USAGE_FILE);
  for (const Case& c : cases) {
    // Names the case in each failure message; the EXPECT checks let the remaining cases run after
    // a mismatch.
    SCOPED_TRACE(c.name);
    ProcessResult result = run_program(TYPETREE_BIN, c.args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.usage ? usage_text : "");
  }
}

TEST(TypetreeTest, Trees) {
  // One expected text serves both orders and repeated qualifiers: the tree comes first and each
  // part is printed once. An unknown root is no error either, giving empty output and status 0. In
  // the increment cases "abcd" indents by 1 + 4 = 5 columns, and two UTF-8 letters of two bytes
  // each give the same. With twelve characters the column is 13, so underscores pad the ten-letter
  // "YInterface" by three and the eleven-letter "YTypePlugin" by two.
  const std::string both = kTree + kFroots;
  check_cases({
      {"tree", {"tree"}, 0, kTree},
      {"froots", {"froots"}, 0, kFroots},
      {"froots without descent", {"froots", "-n"}, 0, kFrootsFlat},
      {"tree without descent", {"-n", "tree"}, 0, " YObject\n"},
      {"tree then froots", {"tree", "froots"}, 0, both},
      {"froots then tree", {"froots", "tree"}, 0, both},
      {"qualifiers repeated", {"tree", "tree", "froots", "tree"}, 0, both},
      {"another root", {"-r", "YInterface", "tree"}, 0, kInterfaceTree},
      {"last root wins", {"-r", "YBoxed", "tree", "-r", "YInterface"}, 0, kInterfaceTree},
      {"unknown root", {"-r", "YNothing", "tree"}, 0, ""},
      {"root name is case-sensitive", {"-r", "yobject", "tree"}, 0, ""},
      {"root leaves froots alone", {"-r", "YInterface", "froots", "-n"}, 0, kFrootsFlat},
      {"initial indent", {"-b", "# ", "tree"}, 0, prefix_lines(kTree, "# ")},
      {"initial indent on froots", {"froots", "-n", "-b", ">"}, 0, prefix_lines(kFrootsFlat, ">")},
      {"four-character increment",
       {"-i", "abcd", "-r", "YInterface", "tree"},
       0,
       " YInterface\n     |\n     `YTypePlugin\n"},
      {"increment counts bytes",
       {"-i", "\xc3\xa4\xc3\xb6", "-r", "YInterface", "tree"},
       0,
       " YInterface\n     |\n     `YTypePlugin\n"},
      {"increment longer than names",
       {"-i", "123456789012", "-r", "YInterface", "tree"},
       0,
       " YInterface___\n             |\n             `YTypePlugin__\n"},
      {"empty increment", {"-i", "", "-r", "YInterface", "tree"}, 0, kInterfaceFlat},
      {"last increment wins",
       {"-i", "abcd", "-i", "", "-r", "YInterface", "tree"},
       0,
       kInterfaceFlat},
  });
}

TEST(TypetreeTest, UsageText) {
  // Arguments count from left to right: asking for help gives status 0 even after a qualifier, but
  // an unknown word before it gives 1. An option that takes a value takes the next word whatever
  // it is, so "-r tree" leaves no qualifier and ends in the usage text with status 1.
  check_cases({
      {"no arguments", {}, 1, "", true},
      {"-h", {"-h"}, 0, "", true},
      {"--help", {"--help"}, 0, "", true},
      {"-h after a qualifier", {"tree", "-h"}, 0, "", true},
      {"--help after a qualifier", {"froots", "--help", "tree"}, 0, "", true},
      {"x", {"-x"}, 1, "", true},
      {"y after a qualifier", {"tree", "-y", "froots"}, 1, "", true},
      {"capital qualifier", {"Tree"}, 1, "", true},
      {"unknown word before -h", {"tree", "-help", "-h"}, 1, "", true},
      {"only options", {"-n", "-b", "x"}, 1, "", true},
      {"value eats the qualifier", {"-r", "tree"}, 1, "", true},
      {"-s eats the qualifier", {"-s", "froots"}, 1, "", true},
  });
}

TEST(TypetreeTest, ValueOptionsAtTheEnd) {
  // A value option as the last word has no value to take and changes nothing, so the tree comes
  // out with default settings. A qualifier is still needed: the same options without one give
  // status 1.
  check_cases({
      {"-s", {"tree", "-s"}, 0, kTree},
      {"-i", {"tree", "-i"}, 0, kTree},
      {"-b", {"tree", "-b"}, 0, kTree},
      {"-r", {"tree", "-r"}, 0, kTree},
      {"-s alone", {"-s"}, 1, "", true},
      {"-s with a value, no qualifier", {"-s", "3"}, 1, "", true},
      {"-r alone", {"-r"}, 1, "", true},
  });
}

TEST(TypetreeTest, SpacingValues) {
  // Leading blanks and a plus sign are accepted, text after the digits is ignored, and input
  // without digits counts as 0. Accepted values run from 0 to 4294967295; -1 and 4294967296 lie
  // just outside. The largest is tried on YStrv, which has no children and so draws no bar lines.
  // The "\x0e" literal is split from the "2" because a hex escape would otherwise take that digit
  // as its own.
  check_cases({
      {"0", {"-s", "0", "tree"}, 0, kTreeSpacing0},
      {"2", {"-s", "2", "-r", "YInterface", "tree"}, 0, kInterfaceSpacing2},
      {"last one wins", {"-s", "5", "-s", "1", "tree"}, 0, kTree},
      {"plus sign", {"-s", "+1", "tree"}, 0, kTree},
      {"blanks and trailing text", {"-s", " \t1x", "tree"}, 0, kTree},
      {"newline before", {"-s", "\n2", "-r", "YInterface", "tree"}, 0, kInterfaceSpacing2},
      {"vertical tab before", {"-s", "\v2", "-r", "YInterface", "tree"}, 0, kInterfaceSpacing2},
      {"form feed before", {"-s", "\f2", "-r", "YInterface", "tree"}, 0, kInterfaceSpacing2},
      {"carriage return before", {"-s", "\r2", "-r", "YInterface", "tree"}, 0, kInterfaceSpacing2},
      {"0x0e is no blank",
       {"-s",
        "\x0e"
        "2",
        "-r", "YInterface", "tree"},
       0,
       kInterfaceSpacing0},
      {"not a number", {"-s", "abc", "tree"}, 0, kTreeSpacing0},
      {"empty", {"-s", "", "tree"}, 0, kTreeSpacing0},
      {"minus zero", {"-s", "-0", "tree"}, 0, kTreeSpacing0},
      {"largest 32-bit count", {"-s", "4294967295", "-r", "YStrv", "tree"}, 0, " YStrv\n"},
      {"minus one", {"-s", "-1", "tree"}, 1, "", true},
      {"most negative int", {"-s", "-2147483648", "tree"}, 1, "", true},
      {"one beyond 32 bits", {"-s", "4294967296", "tree"}, 1, "", true},
      {"far beyond 64 bits", {"-s", "123456789012345678901234567890", "tree"}, 1, "", true},
  });
}

// Runs typetree by `sh -c SCRIPT`, where SCRIPT ends in `exec "$0" "$@"` with whatever limits
// and redirections the test needs.
ProcessResult run_by_shell(const std::string& script, const Args& args,
                           const std::string& stdout_path = "") {
  // After the script, sh takes the first word as $0 and the rest as "$@", so the program's path
  // must come right before its arguments. Because of exec the status is that of typetree itself,
  // and no argument needs quoting for the shell.
  Args shell = {"-c", script, TYPETREE_BIN};
  shell.insert(shell.end(), args.begin(), args.end());
  return run_program("/bin/sh", shell, "", stdout_path);
}

// Every write fails, so the run stops at once: the CPU limit ends a walk that goes on without
// output (a huge spacing would take hours).
TEST(TypetreeTest, FullOutputDevice) {
  // The second set asks for over four billion bar lines before each child, so a walk that ignored
  // the failed write would run into the CPU limit and end by a signal instead of with status 1.
  const Args cases[] = {{"tree", "froots"}, {"-s", "4294967295", "tree", "froots"}};
  for (const Args& args : cases) {
    SCOPED_TRACE(args.front());
    ProcessResult result = run_by_shell("ulimit -t 10; exec \"$0\" \"$@\"", args, "/dev/full");
    EXPECT_EQ(result.status, 1);
    // Standard output goes to the device and not to the pipe, so nothing can be captured here; the
    // error message on standard error is the real evidence.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "typetree: error: failed to write output: No space left on device\n");
  }
}

// The usage text cannot reach a full standard error, and the status says so.
TEST(TypetreeTest, UsageTextToFullDevice) {
  // Includes requests for help, which give status 0 when the text can be written; here the failed
  // write must turn that into 1.
  const Args cases[] = {{"-h"}, {"--help"}, {"tree", "-h"}, {"-x"}, {}};
  for (const Args& args : cases) {
    // back() needs at least one element, so the empty argument list gets a name of its own.
    SCOPED_TRACE(args.empty() ? "no arguments" : args.back());
    ProcessResult result = run_by_shell("exec \"$0\" \"$@\" 2>/dev/full", args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // The script points descriptor 2 at the device before exec, so the capturing pipe stays empty
    // and the status is the one sign of failure.
    EXPECT_EQ(result.err, "");
  }
}

}  // namespace
