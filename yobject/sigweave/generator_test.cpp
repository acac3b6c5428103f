// Tests of the generator: the registry it starts with, and signature processing: keyword
// resolution, comment lines and alias defines.
#include "yobject/sigweave/generator.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/output.h"
#include "yobject/sigweave/generator_fixture.h"
#include "yobject/sigweave/marshal_emitter.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/std_marshallers.h"

namespace {

// The registry's key of a name written under the default prefix or the standard one.
std::string key_of(std::string_view name) {
  // The two prefixes part right after y_cclosure_, so a name matches at most one of them and the
  // order of the pairs does not matter. What follows the prefix becomes the key's text:
  // y_cclosure_user_marshal_VOID__INT asks name_key for VOID__INT under kOwn.
  for (auto [prefix, key_prefix] :
       {std::pair{std::string_view("y_cclosure_user_marshal_"), NamePrefix::kOwn},
        std::pair{std::string_view("y_cclosure_marshal_"), NamePrefix::kStandard}}) {
    // A name shorter than the prefix yields a shorter substring and compares unequal, so the
    // substr below runs only on a name that is long enough for it.
    if (name.substr(0, prefix.size()) != prefix) continue;
    std::optional<std::string> key = name_key(key_prefix, name.substr(prefix.size()));
    // A name without a key is recorded as a failure and the test goes on with an empty string;
    // value() would throw here instead.
    EXPECT_TRUE(key.has_value()) << name;
    return key.value_or("");
  }
  // Reached only by a name under neither prefix, such as one written with the prefix of a single
  // case; that is a mistake in the test, so it fails.
  ADD_FAILURE() << name;
  return "";
}

using GeneratorStateTest = GeneratorTest;

TEST_F(GeneratorStateTest, StandardMarshallersSeedTheRegistry) {
  const NameRegistry& seeded = generator().marshallers();
  // Equal sizes together with the lookups below show that the seeded keys are distinct and that
  // nothing else was put in.
  EXPECT_EQ(seeded.size(), yobject_marshallers.size());
  for (const char* name : yobject_marshallers) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(seeded.contains(key_of(name)));
  }
  // Later cases rely on this name being absent from the seeds: they use BOOLEAN:FLAGS as a line
  // whose marshaller is new even under the standard prefix.
  EXPECT_FALSE(seeded.contains(key_of("y_cclosure_marshal_BOOLEAN__FLAGS")));

  // The generator takes its settings when it is made, so it has to be dropped before a changed
  // setting can count. This also ends the life of the registry that seeded refers to, which is why
  // the registry is fetched anew below.
  restart();
  settings.std_includes = false;
  EXPECT_EQ(generator().marshallers().size(), 0u);
  // Making a generator writes nothing; the frame around the text comes only from write_prologue
  // and write_epilogue, which these tests do not call.
  EXPECT_EQ(output(), "");
}

// One line of a list as its keywords. The pointers are not owned, so text that is not a literal
// must outlive the Line.
struct Line {
  const char* ret;
  std::vector<const char*> args;
};

// The comment line of `line` without its place.
std::string comment_line(const Line& line) {
  std::string comment = "\n/* " + std::string(line.ret);
  // The first argument follows a colon and later ones a comma, so VOID with INT and STRING gives
  // VOID:INT,STRING.
  for (std::size_t i = 0; i < line.args.size(); ++i)
    comment += (i == 0 ? ":" : ",") + std::string(line.args[i]);
  return comment + " */\n";
}

// The two flags become gen_cheader and gen_cbody; expected is the whole output, places included,
// because these cases leave skip_ploc off.
struct RunCase {
  const char* name;
  bool header;
  bool body;
  std::vector<Line> lines;
  std::string expected;
};

// Feeds the generator signatures made from keywords, without a scanner. Settings must be final
// before the first call of process or process_line, since generator() is made then and keeps its
// own copy.
class SignatureProcessorTest : public GeneratorTest {
 protected:
  // Processes `lines` as lines 1, 2, ... of a.list, as the driver would.
  void process(const std::vector<Line>& lines) {
    generator().begin_input("a.list");
    unsigned number = 0;
    for (const Line& line : lines) process_line(++number, line.ret, line.args);
  }
  // Processes the line RET:ARGS as line `number` of the current input.
  void process_line(std::uint64_t number, const char* ret, const std::vector<const char*>& args) {
    // The signature carries no quoted source line, so the logs expected in these tests have a
    // warning and its note with nothing between them.
    Signature sig = parsed(number, ret, args);
    generator().process_signature(sig);
  }
};

// Each case starts with the standard names seeded, as a default run does; the standard
// marshallers keep the header text of these lines to one define each.
TEST_F(SignatureProcessorTest, CommentLinesMarshallersAndAliases) {
  const std::string kVoidVoid =
      "#define y_cclosure_user_marshal_VOID__VOID\ty_cclosure_marshal_VOID__VOID\n";
  const std::string kVoidBoolean =
      "#define y_cclosure_user_marshal_VOID__BOOLEAN\ty_cclosure_marshal_VOID__BOOLEAN\n";
  const std::string kBoolAlias =
      "#define y_cclosure_user_marshal_VOID__BOOL\ty_cclosure_user_marshal_VOID__BOOLEAN\n";
  // Marshaller and alias are registered separately. In "alias line first", VOID:BOOL registers
  // VOID__BOOLEAN and VOID__BOOL, so VOID:BOOLEAN then adds only its comment. In "alias line
  // second" the marshaller is already known when VOID:BOOL comes, and only the alias define is
  // written. With the body alone, standard marshallers need no definition and aliases are not
  // considered, which leaves the comment lines.
  const RunCase kCases[] = {
      {"canonical keywords get no alias",
       true,
       false,
       {{"VOID", {"VOID"}}},
       "\n/* VOID:VOID (a.list:1) */\n" + kVoidVoid},
      {"NONE:NONE defines its alias after the marshaller",
       true,
       false,
       {{"NONE", {"NONE"}}},
       "\n/* NONE:NONE (a.list:1) */\n" + kVoidVoid +
           "#define y_cclosure_user_marshal_NONE__NONE\ty_cclosure_user_marshal_VOID__VOID\n"},
      {"alias line first",
       true,
       false,
       {{"VOID", {"BOOL"}}, {"VOID", {"BOOLEAN"}}},
       "\n/* VOID:BOOL (a.list:1) */\n" + kVoidBoolean + kBoolAlias +
           "\n/* VOID:BOOLEAN (a.list:2) */\n"},
      {"alias line second",
       true,
       false,
       {{"VOID", {"BOOLEAN"}}, {"VOID", {"BOOL"}}},
       "\n/* VOID:BOOLEAN (a.list:1) */\n" + kVoidBoolean + "\n/* VOID:BOOL (a.list:2) */\n" +
           kBoolAlias},
      {"repeated lines",
       true,
       false,
       {{"VOID", {"BOOL"}}, {"VOID", {"BOOL"}}, {"VOID", {"BOOL"}}},
       "\n/* VOID:BOOL (a.list:1) */\n" + kVoidBoolean + kBoolAlias +
           "\n/* VOID:BOOL (a.list:2) */\n\n/* VOID:BOOL (a.list:3) */\n"},
      {"body alone writes no alias",
       false,
       true,
       {{"NONE", {"NONE"}}, {"VOID", {"BOOL"}}},
       "\n/* NONE:NONE (a.list:1) */\n\n/* VOID:BOOL (a.list:2) */\n"},
      {"neither output writes comment lines only",
       false,
       false,
       {{"VOID", {"INT", "STRING"}}, {"NONE", {"BOOL", "VOID", "OBJECT"}}},
       "\n/* VOID:INT,STRING (a.list:1) */\n\n/* NONE:BOOL,VOID,OBJECT (a.list:2) */\n"},
  };
  for (const RunCase& row : kCases) {
    SCOPED_TRACE(row.name);
    // Without a fresh registry, names registered by an earlier row would suppress the defines that
    // this row expects.
    restart();
    settings.gen_cheader = row.header;
    settings.gen_cbody = row.body;
    process(row.lines);
    EXPECT_EQ(output(), row.expected);
  }
  // restart() clears the output but not the log, so this one check after the loop covers the rows
  // together.
  EXPECT_EQ(log(), "");
}

TEST_F(SignatureProcessorTest, NamesAreRegisteredOnceWhateverTheOutputs) {
  settings.std_includes = false;
  // NONE:BOOL resolves to VOID__BOOLEAN, the same name that the second line spells directly, and
  // the third line repeats the first.
  process({{"NONE", {"BOOL"}}, {"VOID", {"BOOLEAN"}}, {"NONE", {"BOOL"}}});
  // One key for three lines: no standard names are seeded, and without header output the spelling
  // NONE__BOOL is not registered as an alias.
  EXPECT_EQ(generator().marshallers().size(), 1u);
  EXPECT_TRUE(generator().marshallers().contains(key_of("y_cclosure_user_marshal_VOID__BOOLEAN")));
  EXPECT_EQ(output(),
            "\n/* NONE:BOOL (a.list:1) */\n\n/* VOID:BOOLEAN (a.list:2) */\n"
            "\n/* NONE:BOOL (a.list:3) */\n");
}

// With header output an alias is registered beside the marshaller, so its define is written once.
TEST_F(SignatureProcessorTest, HeaderRegistersAliasNames) {
  settings.gen_cheader = true;
  settings.std_includes = false;
  settings.skip_ploc = true;
  process({{"BOOL", {"NONE"}}, {"BOOL", {"NONE"}}});
  const NameRegistry& marshallers = generator().marshallers();
  // BOOL:NONE gives two keys, BOOLEAN__VOID for the marshaller and BOOL__NONE for the alias; the
  // repeated line adds neither.
  EXPECT_EQ(marshallers.size(), 2u);
  EXPECT_TRUE(marshallers.contains(key_of("y_cclosure_user_marshal_BOOL__NONE")));
  EXPECT_TRUE(marshallers.contains(key_of("y_cclosure_user_marshal_BOOLEAN__VOID")));
  const std::string define =
      "#define y_cclosure_user_marshal_BOOL__NONE\ty_cclosure_user_marshal_BOOLEAN__VOID\n";
  // The output also holds comment lines and a prototype, so the define is searched for rather than
  // the whole text compared. Should the first search fail, npos + 1 wraps to 0 and the second one
  // merely searches from the start again.
  std::size_t first = output().find(define);
  EXPECT_NE(first, std::string::npos) << output();
  EXPECT_EQ(output().find(define, first + 1), std::string::npos) << output();
}

// Names are joined in buffers kept from line to line: a short name after a long one is exactly
// its own, and so is its alias.
TEST_F(SignatureProcessorTest, NamesAfterLongerNamesAreExact) {
  settings.gen_cheader = true;
  settings.std_includes = false;
  const std::vector<const char*> many(60, "POINTER");
  const std::vector<const char*> many_aliases(60, "BOOL");
  // The order matters: the two lines of 60 arguments fill the name buffers first, and the short
  // lines then have to replace that text completely.
  process({{"BOOLEAN", many}, {"NONE", many_aliases}, {"INT", {"INT"}}, {"BOOL", {"NONE"}}});
  // The trailing underscore and the one that opens the first appended part make up the double
  // underscore after the return type; further parts are joined by one.
  std::string long_name = "y_cclosure_user_marshal_BOOLEAN_";
  std::string long_alias = "y_cclosure_user_marshal_NONE_";
  std::string long_target = "y_cclosure_user_marshal_VOID_";
  for (int i = 0; i < 60; ++i) {
    long_name += "_POINTER";
    long_alias += "_BOOL";
    long_target += "_BOOLEAN";
  }
  // The POINTER line and INT:INT give one name each; the two lines with aliases give a marshaller
  // and an alias each, so 1 + 2 + 1 + 2 = 6.
  EXPECT_EQ(generator().marshallers().size(), 6u);
  for (const std::string& name :
       {long_name, long_alias, long_target, std::string("y_cclosure_user_marshal_INT__INT"),
        std::string("y_cclosure_user_marshal_BOOL__NONE"),
        std::string("y_cclosure_user_marshal_BOOLEAN__VOID")})
    EXPECT_TRUE(generator().marshallers().contains(key_of(name))) << name;
  // The registry shows that the keys are exact; this shows the same for the C names, which are
  // built in a separate set of buffers.
  EXPECT_NE(output().find("#define y_cclosure_user_marshal_BOOL__NONE\t"
                          "y_cclosure_user_marshal_BOOLEAN__VOID\n"),
            std::string::npos);
}

// A line is processed twice, and the growth of output and registry at the second time is compared
// with nothing but its comment line.
struct RepeatCase {
  const char* name;
  const char* prefix;
  bool std_includes;
  bool header;
  bool body;
  std::vector<Line> earlier;  // processed before the line and its repetition
  Line line;
};

// Whatever came before, a line spelled like an earlier one adds its comment line and nothing else.
TEST_F(SignatureProcessorTest, RepeatedSpellingAddsOnlyItsCommentLine) {
  const char* kUser = "y_cclosure_user_marshal";
  const char* kStandard = "y_cclosure_marshal";
  // The rows reach the second pass in different states. For BOOL:FLAGS under the standard prefix,
  // BOOLEAN__FLAGS is new at first while the alias BOOL__FLAGS is already seeded. For VOID:INT
  // under that prefix the marshaller itself is seeded, so even the first pass writes only a
  // comment. The unknown keyword FOO registers nothing at either pass.
  const RepeatCase kCases[] = {
      {"canonical, both outputs", kUser, false, true, true, {}, {"VOID", {"INT", "STRING"}}},
      {"alias, header", kUser, true, true, false, {}, {"NONE", {"BOOL"}}},
      {"alias, body alone", kUser, false, false, true, {}, {"NONE", {"BOOL"}}},
      {"alias after its canonical line",
       kUser,
       false,
       true,
       true,
       {{"VOID", {"BOOLEAN"}}},
       {"NONE", {"BOOL"}}},
      {"seeded alias spelling, standard prefix",
       kStandard,
       true,
       true,
       true,
       {},
       {"BOOL", {"FLAGS"}}},
      {"seeded name, standard prefix", kStandard, true, true, true, {}, {"VOID", {"INT"}}},
      {"neither output", kUser, true, false, false, {}, {"BOOL", {"NONE"}}},
      {"unknown keyword", kUser, true, true, true, {}, {"VOID", {"FOO"}}},
  };
  for (const RepeatCase& row : kCases) {
    SCOPED_TRACE(row.name);
    restart_with(row.prefix, row.std_includes, row.header, row.body);
    // Set after restart_with, which puts the settings back to their initial values. Without
    // places, the comment line of the repetition is the text that comment_line builds.
    settings.skip_ploc = true;
    std::vector<Line> lines = row.earlier;
    lines.push_back(row.line);
    process(lines);
    // This must be a copy: output() returns a reference to the string that the second pass goes on
    // filling, and a reference would be compared with itself.
    std::string once = output();
    std::size_t registered = generator().marshallers().size();
    process({row.line});
    const std::string comment = comment_line(row.line);
    // Converted to a string because comparing the pointers would compare addresses. Each row has
    // at least one argument, so args[0] exists.
    bool known = std::string(row.line.args[0]) != "FOO";
    // An unknown keyword drops the whole line, so not even a comment is added for it.
    EXPECT_EQ(output(), once + (known ? comment : ""));
    EXPECT_EQ(generator().marshallers().size(), registered);
  }
}

struct PlocCase {
  std::string input_name;
  std::uint64_t line;
  std::string comment;
};

// An input name lands inside a C comment: it must neither close it nor open a nested one.
TEST_F(SignatureProcessorTest, LocationTextCannotBreakTheComment) {
  const PlocCase kCases[] = {
      {"a.list", 3, "\n/* VOID:INT (a.list:3) */\n"},
      {"/dev/stdin", 12, "\n/* VOID:INT (/dev/stdin:12) */\n"},
      {"x*/y.list", 1, "\n/* VOID:INT (x* /y.list:1) */\n"},
      {"x/*y.list", 1, "\n/* VOID:INT (x/ *y.list:1) */\n"},
      {"/*/", 2, "\n/* VOID:INT (/ * /:2) */\n"},
      {"*/*", 2, "\n/* VOID:INT (* / *:2) */\n"},
      {"a**//b", 1, "\n/* VOID:INT (a** //b:1) */\n"},
      {"*/ int x; /*", 4, "\n/* VOID:INT (* / int x; / *:4) */\n"},
      {"a//b*c/d", 5, "\n/* VOID:INT (a//b*c/d:5) */\n"},
      {"%s%d%n", 6, "\n/* VOID:INT (%s%d%n:6) */\n"},
      {"\xc3\xbc*/.list", 7, "\n/* VOID:INT (\xc3\xbc* /.list:7) */\n"},
      {"a\n*/b", 4294967295u, "\n/* VOID:INT (a\\n* /b:4294967295) */\n"},
      {"a.list", 4'294'967'297, "\n/* VOID:INT (a.list:4294967297) */\n"},
  };
  for (const PlocCase& row : kCases) {
    SCOPED_TRACE(row.input_name);
    restart();
    generator().begin_input(row.input_name);
    process_line(row.line, "VOID", {"INT"});
    EXPECT_EQ(output(), row.comment);
  }
}

// Each input's lines carry its own name, also when a later input has a shorter one.
TEST_F(SignatureProcessorTest, EachInputNamesItsOwnLines) {
  generator().begin_input("first*/.list");
  process_line(2, "VOID", {"INT"});
  generator().begin_input("b");
  // The unknown line is dropped from the output but warned about under the name of the second
  // input, so both users of the name are seen to change with begin_input.
  process_line(1, "VOID", {"XY"});
  process_line(5, "VOID", {"INT"});
  EXPECT_EQ(output(), "\n/* VOID:INT (first* /.list:2) */\n\n/* VOID:INT (b:5) */\n");
  EXPECT_EQ(log(), "b:1:6: warning: unknown type: XY\nb:1:6: note: 'XY' names no type\n");
}

// Lines are counted in 64 bits, in the warning and its note as in the comment line.
TEST_F(SignatureProcessorTest, PlacesPastThirtyTwoBitsOfLines) {
  generator().begin_input("a.list");
  // The numbers are 2^32 + 1 and 2^33 + 1, and both would shrink to 1 in 32 bits. INTT stands in
  // column 10: VOID: takes five columns, INT three and the comma one.
  process_line(4'294'967'297, "VOID", {"INT", "INTT"});
  process_line(8'589'934'593, "VOID", {"INT"});
  EXPECT_EQ(log(),
            "a.list:4294967297:10: warning: unknown type: INTT\n"
            "a.list:4294967297:10: note: did you mean 'INT'?\n");
  EXPECT_EQ(output(), "\n/* VOID:INT (a.list:8589934593) */\n");
}

TEST_F(SignatureProcessorTest, SkipSourceEndsTheCommentAfterTheKeywords) {
  settings.skip_ploc = true;
  // The comment gives the keywords as written, so BOOL and NONE are not replaced by BOOLEAN and
  // VOID.
  process({{"BOOL", {"INT", "VOID", "NONE"}}});
  EXPECT_EQ(output(), "\n/* BOOL:INT,VOID,NONE */\n");
}

// A keyword that holds an underscore can spell what other keywords spell; it is still unknown.
TEST_F(SignatureProcessorTest, UnderscoreInAKeywordIsNoRepeat) {
  settings.skip_ploc = true;
  // This registers VOID__INT_INT, which is also what VOID:INT_INT would spell once its parts are
  // joined. process_signature looks for unknown keywords before it makes a key, so the two are
  // never compared.
  process({{"VOID", {"INT", "INT"}}});
  std::string once = output();
  process({{"VOID", {"INT_INT"}}, {"VOID__INT", {"INT"}}});
  EXPECT_EQ(output(), once);
  EXPECT_EQ(log(),
            "a.list:1:6: warning: unknown type: INT_INT\n"
            "a.list:1:6: note: 'INT_INT' names no type\n"
            "a.list:2:1: warning: unknown type: VOID__INT\n"
            "a.list:2:1: note: 'VOID__INT' names no type\n");
}

// The column is kept as text because it is pasted straight into the expected place.
struct UnknownCase {
  Line line;
  std::string column;
  std::string keyword;  // as the warning quotes it
  std::string note;     // after "note: "
};

// A warning quotes at most 100 bytes of a keyword, and so does the note that follows it.
TEST_F(SignatureProcessorTest, OnlyTheFirstUnknownKeywordIsReported) {
  // The two lengths sit on either side of the limit: 100 bytes are quoted whole, 101 are cut to
  // 100 and followed by three dots. Both strings must outlive kCases, whose lines point into them.
  const std::string kLongest(100, 'A');
  const std::string kTooLong = std::string(100, 'B') + "C";
  const UnknownCase kCases[] = {
      {{"void", {"INT"}}, "1", "void", "did you mean 'VOID'?"},
      {{"VOID", {"void"}}, "6", "void", "did you mean 'VOID'?"},
      {{"FOO", {"BAR"}}, "1", "FOO", "did you mean 'BOOL'?"},
      {{"VOID", {"INT", "FOO", "BAR"}}, "10", "FOO", "did you mean 'BOOL'?"},
      {{"XY", {"NONE", "BOOL"}}, "1", "XY", "'XY' names no type"},
      {{"VOID", {kLongest.c_str()}}, "6", kLongest, "'" + kLongest + "' names no type"},
      {{kTooLong.c_str(), {"INT"}},
       "1",
       kTooLong.substr(0, 100) + "...",
       "'" + kTooLong.substr(0, 100) + "...' names no type"},
  };
  // Both outputs are on, so an empty output shows that the line was dropped and not merely
  // unselected; with no names seeded, a registry of size 0 shows the same for the names.
  settings.gen_cheader = settings.gen_cbody = true;
  settings.std_includes = false;
  std::string warnings;
  for (const UnknownCase& row : kCases) {
    process({row.line});
    const std::string place = "a.list:1:" + row.column + ": ";
    warnings +=
        place + "warning: unknown type: " + row.keyword + "\n" + place + "note: " + row.note + "\n";
  }
  EXPECT_EQ(log(), warnings);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(generator().marshallers().size(), 0u);
}

// What the emitter prints for a prototype, a definition and a define.
std::string prototype(const std::string& name) {
  std::string text;
  Writer out = Writer::to_string(&text);
  put_prototype(out, name);
  // The text has to be flushed before the return, since the returned string is taken before the
  // writer is destroyed.
  out.flush();
  return text;
}
// Here sig must have keywords that name types; name and signame are passed separately, as
// generate_marshal does, so the caller has to keep them in step.
std::string definition(const std::string& name, const std::string& signame, const Signature& sig) {
  std::string text;
  Writer out = Writer::to_string(&text);
  put_definition(out, name, signame, sig);
  out.flush();
  return text;
}

// One line under one set of settings, with a fresh registry for each row.
struct DecisionCase {
  const char* name;
  const char* prefix;
  bool std_includes;
  bool header;
  bool body;
  Line line;
  std::string expected;  // after the comment line
};

// A new marshaller is a define of the standard one when that is registered, otherwise its own
// prototype and definition, each for its output.
TEST_F(SignatureProcessorTest, WritesEachNewMarshallerForTheChosenOutputs) {
  const char* kUser = "y_cclosure_user_marshal";
  const char* kStandard = "y_cclosure_marshal";
  const std::string kName = "y_cclosure_user_marshal_VOID__INT";
  const Signature void_int = parsed(1, "VOID", {"INT"});
  // Expected prototypes and definitions come from the emitter itself, so this test settles which
  // pieces are written, in which order and under which names, but not how the emitter words them.
  const std::string kDefinition = definition(kName, "VOID__INT", void_int);
  const std::string kStdDefine = "#define " + kName + "\ty_cclosure_marshal_VOID__INT\n";
  // A seeded standard name yields a define in the header and nothing in the body. Under the
  // standard prefix a new name is inserted before the lookup and so finds itself, which gives a
  // define of its own name. The prefix y_cclosure counts as an own prefix, so VOID__INT there is a
  // new key beside the seeded one and becomes a define of the standard marshaller.
  const DecisionCase kCases[] = {
      {"own marshaller, header", kUser, false, true, false, {"VOID", {"INT"}}, prototype(kName)},
      {"own marshaller, body", kUser, false, false, true, {"VOID", {"INT"}}, kDefinition},
      {"own marshaller, both",
       kUser,
       false,
       true,
       true,
       {"VOID", {"INT"}},
       prototype(kName) + kDefinition},
      {"aliases resolve first",
       kUser,
       false,
       false,
       true,
       {"NONE", {"NONE"}},
       definition("y_cclosure_user_marshal_VOID__VOID", "VOID__VOID", parsed(1, "VOID", {"VOID"}))},
      {"standard marshaller, header", kUser, true, true, false, {"VOID", {"INT"}}, kStdDefine},
      {"standard marshaller, body", kUser, true, false, true, {"VOID", {"INT"}}, ""},
      {"standard marshaller, both", kUser, true, true, true, {"VOID", {"INT"}}, kStdDefine},
      {"standard marshallers seeded, a name of our own",
       kUser,
       true,
       true,
       false,
       {"INT", {"BOOLEAN", "VOID"}},
       prototype("y_cclosure_user_marshal_INT__BOOLEAN_VOID")},
      {"neither output", kUser, false, false, false, {"VOID", {"INT"}}, ""},
      {"standard prefix, new name defines itself",
       kStandard,
       true,
       true,
       true,
       {"BOOLEAN", {"FLAGS"}},
       "#define y_cclosure_marshal_BOOLEAN__FLAGS\ty_cclosure_marshal_BOOLEAN__FLAGS\n"},
      {"standard prefix, seeded name", kStandard, true, true, true, {"VOID", {"INT"}}, ""},
      {"standard prefix, seeded alias spelling",
       kStandard,
       true,
       true,
       false,
       {"BOOL", {"FLAGS"}},
       "#define y_cclosure_marshal_BOOLEAN__FLAGS\ty_cclosure_marshal_BOOLEAN__FLAGS\n"},
      {"standard names do not stand for another prefix",
       "y_cclosure",
       true,
       true,
       false,
       {"VOID", {"INT"}},
       "#define y_cclosure_VOID__INT\ty_cclosure_marshal_VOID__INT\n"},
  };
  for (const DecisionCase& row : kCases) {
    SCOPED_TRACE(row.name);
    restart_with(row.prefix, row.std_includes, row.header, row.body);
    // comment_line leaves out the place, so the generator has to leave it out as well.
    settings.skip_ploc = true;
    process({row.line});
    EXPECT_EQ(output(), comment_line(row.line) + row.expected);
    EXPECT_EQ(log(), "");
  }
}

// Every name of a line is worked out from its rows: the marshaller and its standard spelling from
// the signature names, the alias from the keywords as written.
TEST(NameSignatureTest, NamesFromSignatureNamesAndKeywords) {
  // One object serves both calls, as the generator's does from line to line.
  SignatureNames names;
  name_signature(names, "p", parsed(1, "BOOL", {"NONE", "INT", "BOOL"}));
  EXPECT_EQ(names.signame, "BOOLEAN__VOID_INT_BOOLEAN");
  EXPECT_EQ(names.marshaller, "p_BOOLEAN__VOID_INT_BOOLEAN");
  EXPECT_EQ(names.standard, "y_cclosure_marshal_BOOLEAN__VOID_INT_BOOLEAN");
  EXPECT_EQ(names.alias, "p_BOOL__NONE_INT_BOOL");
  // The names of a shorter line after a longer one are exactly its own.
  name_signature(names, "", parsed(2, "VOID", {"INT"}));
  EXPECT_EQ(names.signame, "VOID__INT");
  EXPECT_EQ(names.marshaller, "_VOID__INT");
  EXPECT_EQ(names.standard, "y_cclosure_marshal_VOID__INT");
  EXPECT_EQ(names.alias, "_VOID__INT");
}

}  // namespace
