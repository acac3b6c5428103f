// Tests of the sigweave command line.
#include "yobject/sigweave/options.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/output.h"

namespace {

using Args = std::vector<std::string>;

// The outcome of one parse as plain fields, used for both the expected and the actual result. The
// defaults repeat those of Settings, so a case spells out fields only up to the last one it
// changes: {{}, false, false, false, false} reaches stdinc, the fifth member.
struct Parsed {
  Args left;
  bool header = false;
  bool body = false;
  bool skip_source = false;
  bool stdinc = true;
  std::string prefix = "y_cclosure_user_marshal";
  bool fatal_warnings = false;
};

// For command lines that should give settings: any printed text fails the test. When no settings
// come back, the failure is recorded and default values are returned, so the remaining cases still
// run.
Parsed parse(Args args) {
  std::string blurb;
  Writer bout = Writer::to_string(&blurb);
  args.insert(args.begin(), "sigweave");
  std::optional<CommandLine> line = parse_args(args, bout);
  // Flushed before the comparison, so that text the Writer may still hold is in the string.
  bout.flush();
  EXPECT_EQ(blurb, "");
  if (!line) {
    ADD_FAILURE() << "no settings";
    return {};
  }
  const Settings& settings = line->settings;
  // Filled by position, so the list must follow the member order of Parsed; two flags exchanged
  // here would still compile.
  return {line->input_names,      settings.gen_cheader,  settings.gen_cbody,
          settings.skip_ploc,     settings.std_includes, settings.marshaller_prefix,
          settings.fatal_warnings};
}

TEST(ParseArgsTest, OptionsAndInputNames) {
  struct Case {
    const char* name;
    Args args;
    Parsed want;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"flags", {"--header", "--body", "--skip-source"}, {{}, true, true, true}},
      {"options between names", {"a.list", "--header", "b.list"}, {{"a.list", "b.list"}, true}},
      {"nostdinc then stdinc", {"--nostdinc", "--stdinc"}, {}},
      {"stdinc then nostdinc", {"--stdinc", "--nostdinc"}, {{}, false, false, false, false}},
      {"prefix with equals", {"--prefix=abc", "x"}, {{"x"}, false, false, false, true, "abc"}},
      {"prefix as two words", {"--prefix", "abc", "x"}, {{"x"}, false, false, false, true, "abc"}},
      {"empty prefix", {"--prefix="}, {{}, false, false, false, true, ""}},
      {"later prefix wins", {"--prefix=a", "--prefix", "b"}, {{}, false, false, false, true, "b"}},
      {"prefix value is never an option",
       {"--prefix", "--header"},
       {{}, false, false, false, true, "--header"}},
      {"prefix value -h prints nothing",
       {"--prefix", "-h", "in"},
       {{"in"}, false, false, false, true, "-h"}},
      {"prefix last is ignored", {"in", "--prefix"}, {{"in"}}},
      {"no bundling, no end marker",
       {"--", "-", "-x", "-hv", "--Header", "--prefixes", ""},
       {{"--", "-", "-x", "-hv", "--Header", "--prefixes", ""}}},
      {"fatal warnings is taken",
       {"--y-fatal-warnings", "in"},
       {{"in"}, false, false, false, true, "y_cclosure_user_marshal", true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed got = parse(c.args);
    EXPECT_EQ(got.left, c.want.left);
    EXPECT_EQ(got.header, c.want.header);
    EXPECT_EQ(got.body, c.want.body);
    EXPECT_EQ(got.skip_source, c.want.skip_source);
    EXPECT_EQ(got.stdinc, c.want.stdinc);
    EXPECT_EQ(got.prefix, c.want.prefix);
    EXPECT_EQ(got.fatal_warnings, c.want.fatal_warnings);
  }
}

// Spelled out in full rather than taken from the program's own table, so a change to the usage
// text fails here until this copy follows.
const char kUsage[] =
    "Usage: sigweave [options] [files...]\n"
    "  --header                   generate C headers\n"
    "  --body                     generate C code\n"
    "  --prefix=string            specify marshaller prefix\n"
    "  --skip-source              skip source location comments\n"
    "  --stdinc, --nostdinc       include/use standard marshallers\n"
    "  -h, --help                 show this help message\n"
    "  -v, --version              print version informations\n"
    "  --y-fatal-warnings         make warnings fatal (abort)\n";

// The counterpart of parse() for command lines that end the run: it expects no settings and
// returns what was printed.
std::string blurb_for(Args args) {
  std::string blurb;
  Writer bout = Writer::to_string(&blurb);
  args.insert(args.begin(), "sigweave");
  EXPECT_EQ(parse_args(args, bout), std::nullopt);
  bout.flush();
  return blurb;
}

TEST(ParseArgsTest, HelpAndVersionStopParsing) {
  std::string version = blurb_for({"-v"});
  // rfind from position 0 can match only at the very start, which makes this a test of the first
  // line. The number must follow the SIGWEAVE_VERSION macros.
  EXPECT_EQ(version.rfind("sigweave version 2.2.2\n", 0), 0u) << version;
  // One line for the version, four for the notice and one for the address make six.
  EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 6);
  EXPECT_NE(version.find("\ninformation are available at "), std::string::npos);

  EXPECT_EQ(blurb_for({"-h"}), kUsage);
  EXPECT_EQ(blurb_for({"--help"}), kUsage);
  // The first request met decides: the later -v prints nothing, and the --header before it does
  // not hold back the usage text.
  EXPECT_EQ(blurb_for({"--header", "-h", "-v"}), kUsage);
  EXPECT_EQ(blurb_for({"-v", "-h"}), version);
  EXPECT_EQ(blurb_for({"in", "--version"}), version);
}

struct PrefixCase {
  const char* prefix;
  bool valid;
};

// A prefix is empty or a C identifier: each end of every byte range it may hold, and the bytes
// right beside them, first and later.
TEST(PrefixTest, IsEmptyOrACIdentifier) {
  const PrefixCase kCases[] = {
      {"", true},           {"A", true},   {"Z", true},   {"a", true},       {"z", true},
      {"_", true},          {"a0", true},  {"a9", true},  {"AZaz_09", true}, {"0", false},
      {"9", false},         {"0a", false}, {"9_", false}, {"@", false},      {"[", false},
      {"`", false},         {"{", false},  {"a/", false}, {"a:", false},     {"a-b", false},
      {"a\xc3\xbc", false},
  };
  for (const PrefixCase& row : kCases) {
    SCOPED_TRACE(row.prefix);
    EXPECT_EQ(is_valid_prefix(row.prefix), row.valid);
  }
}

}  // namespace
