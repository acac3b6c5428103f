// End-to-end tests of sigweave: the output frame, inputs, failures and exit statuses.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// The default empty `input` matters: a test that names no list file relies on the program meeting
// an empty standard input, which gives the bare frame.
ProcessResult sigweave(const Args& args, const std::string& input = "",
                       const std::string& stdout_path = "") {
  return run_program(SIGWEAVE_BIN, args, input, stdout_path);
}

// Runs sigweave through the shell, whose `script` sees the program as "$0".
ProcessResult sigweave_from_shell(const std::string& script) {
  // With sh -c, the first operand after the script becomes $0, so the program's path is never
  // pasted into shell text. The scripts start it with exec, so the status a test sees is the
  // program's own and not a later shell command's.
  return run_program("/bin/sh", {"-c", script, SIGWEAVE_BIN});
}

// A scratch folder with list files, removed at the end of the test.
class SigweaveRun : public ::testing::Test {
 protected:
  // The process id keeps parallel test processes apart, and the test name keeps the tests of one
  // process apart, so none finds another's list files.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("sigweave-frame-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  // gtest calls this after a fatal assertion in the test body too, so a failed test leaves no
  // folder behind.
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the bytes unchanged and returns the full path, which the expected comments and
  // diagnostics repeat. The stream is a temporary, destroyed at the end of its statement, so the
  // file is flushed and closed before any child reads it. A second call with the same name
  // replaces the file.
  std::string write_list(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Only builds the name and creates nothing, which is how tests obtain the path of a missing
  // input.
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

std::string repeated_text(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The control bytes of `text` as diagnostics write them; the prefixes of these tests hold no
// other bytes that need it.
std::string escaped_for_test(const std::string& text) {
  // For example, the prefix ESC [2J becomes the text \033[2J, while the two UTF-8 bytes of a
  // non-ASCII letter pass through unchanged.
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\x1b') {
      out += "\\033";
    } else {
      out += c;
    }
  }
  return out;
}

// The guard for runs without --prefix. Its name is "__", the prefix and "_MARSHAL_H__", so rows
// that set a prefix spell out their own guard.
const char kGuard[] =
    "#ifndef __y_cclosure_user_marshal_MARSHAL_H__\n"
    "#define __y_cclosure_user_marshal_MARSHAL_H__\n\n";
const char kEndGuard[] = "\n#endif /* __y_cclosure_user_marshal_MARSHAL_H__ */\n";
const char kInclude[] = "#include\t<tevra-object.h>\n\n";

TEST_F(SigweaveRun, FramesOfAnEmptyInput) {
  // The macro block that body output opens with.
  const std::string block = read_file(VALUE_PEEK_BLOCK);
  struct Case {
    Args args;
    std::string out;
  };
  // Each expected frame opens and closes with a newline, even when nothing lies between. In header
  // output --nostdinc drops the guard as well as the include line. With --header and --body
  // together, the macro block stands inside the declaration markers. An empty prefix leaves three
  // underscores in the guard: two from "__" and one from "_MARSHAL_H__".
  const Case cases[] = {
      {{}, "\n\n"},
      {{"--nostdinc"}, "\n\n"},
      {{"--header"},
       std::string("\n") + kGuard + kInclude + "Y_BEGIN_DECLS\n\nY_END_DECLS\n" + kEndGuard + "\n"},
      {{"--header", "--nostdinc"}, "\nY_BEGIN_DECLS\n\nY_END_DECLS\n\n"},
      {{"--body"}, std::string("\n") + kInclude + block + "\n"},
      {{"--body", "--nostdinc"}, "\n" + block + "\n"},
      {{"--header", "--body"},
       std::string("\n") + kGuard + kInclude + "Y_BEGIN_DECLS\n" + block + "\nY_END_DECLS\n" +
           kEndGuard + "\n"},
      {{"--header", "--body", "--nostdinc"}, "\nY_BEGIN_DECLS\n" + block + "\nY_END_DECLS\n\n"},
      {{"--header", "--prefix=abc"},
       "\n#ifndef __abc_MARSHAL_H__\n#define __abc_MARSHAL_H__\n\n" + std::string(kInclude) +
           "Y_BEGIN_DECLS\n\nY_END_DECLS\n\n#endif /* __abc_MARSHAL_H__ */\n\n"},
      {{"--header", "--prefix="},
       "\n#ifndef ___MARSHAL_H__\n#define ___MARSHAL_H__\n\n" + std::string(kInclude) +
           "Y_BEGIN_DECLS\n\nY_END_DECLS\n\n#endif /* ___MARSHAL_H__ */\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    ProcessResult r = sigweave(c.args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    // A list of blank lines and both comment styles holds no signature, so naming it must give the
    // same frame as empty standard input.
    Args with_file = c.args;
    with_file.push_back(write_list("empty.list", "\n  \n# only comments\n/* and\n more */\n"));
    EXPECT_EQ(sigweave(with_file).out, c.out);
  }
  // The block comes from a file, so the comparisons above would still pass if that file and the
  // program changed together; the line count pins its size separately.
  EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 45);
}

TEST_F(SigweaveRun, UsageAndVersionGoToStandardError) {
  ProcessResult help = sigweave({"--header", "-h", "in.list"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, "");
  // rfind with position 0 can match only at the start, so this is a prefix test: no warning about
  // in.list, which was never created, may come before the usage text.
  EXPECT_EQ(help.err.rfind("Usage: sigweave [options] [files...]\n", 0), 0u);
  // Of the two options the first one given decides, so -v before -h prints the version.
  ProcessResult version = sigweave({"-v", "-h"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "");
  EXPECT_EQ(version.err.rfind("sigweave version 2.2.2\n", 0), 0u);
  // The value of --prefix is never an option, so -h there is a prefix, and no C identifier.
  EXPECT_EQ(sigweave({"--prefix", "-h"}).err,
            "Sigweave: error: the prefix \"-h\" is not a C identifier\n");
}

TEST_F(SigweaveRun, UsageOrVersionThatCannotBeWrittenFails) {
  // Every write to /dev/full fails with "No space left on device"; systems without the device skip
  // the test.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Standard error goes to the full device, so no message can be captured and the exit status is
  // the only sign of the failure. The last script also puts the option after an input name.
  const char* kScripts[] = {
      "exec \"$0\" --help 2>/dev/full",
      "exec \"$0\" -h 2>/dev/full",
      "exec \"$0\" --version 2>/dev/full",
      "exec \"$0\" a.list -v 2>/dev/full",
  };
  for (const char* script : kScripts) {
    SCOPED_TRACE(script);
    ProcessResult r = sigweave_from_shell(script);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
  }
}

// Standard input is the descriptor as the caller left it: a file whose offset has moved on is
// read from there, not from its start.
TEST_F(SigweaveRun, StandardInputIsReadWhereItStands) {
  std::string list = write_list("two.list", "VOID:INT\nVOID:UINT\n");
  ProcessResult r = sigweave_from_shell("{ read line; exec \"$0\"; } < '" + list + "'");
  // The shell's read takes the first line and leaves the shared offset just behind it. The program
  // therefore sees only VOID:UINT and numbers it 1, counting from where its own reading began.
  EXPECT_EQ(r.out, "\n\n/* VOID:UINT (/dev/stdin:1) */\n\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST_F(SigweaveRun, UnopenableInputsAreReportedAndSkipped) {
  std::string good = write_list("good.list", "VOID:INT\nBOOL:FLAGS\n");
  // "-x" matches no option and is taken as an input name, as is the empty string. The readable
  // list between the bad names is still processed, and warnings follow argument order.
  ProcessResult r = sigweave({"--skip-source", path("missing.list"), good, "-x", ""});
  EXPECT_EQ(r.out, "\n\n/* VOID:INT */\n\n/* BOOL:FLAGS */\n\n");
  EXPECT_EQ(r.err, "Sigweave: warning: failed to open \"" + path("missing.list") +
                       "\": No such file or directory\n"
                       "Sigweave: warning: failed to open \"-x\": No such file or directory\n"
                       "Sigweave: warning: failed to open \"\": No such file or directory\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(SigweaveRun, MalformedLineStopsOnlyItsOwnInput) {
  std::string first =
      write_list("a.list", "VOID:INT\nVOID:UINT\nVOID:INT STRING\nVOID:LONG\nVOID:ULONG\n");
  std::string second = write_list("b.list", "VOID:FLOAT\n\nVOID:DOUBLE\n");
  ProcessResult r = sigweave({first, second});
  EXPECT_EQ(r.out,
            "\n"
            "\n/* VOID:INT (" +
                first +
                ":1) */\n"
                "\n/* VOID:UINT (" +
                first +
                ":2) */\n"
                "\n/* VOID:FLOAT (" +
                second +
                ":1) */\n"
                "\n/* VOID:DOUBLE (" +
                second +
                ":3) */\n"
                "\n");
  // "VOID:INT " is nine characters, so STRING starts at column 10, and the marker below it is as
  // wide as the word.
  EXPECT_EQ(r.err, first + ":3:10: error: unexpected type name 'STRING', expected end of line\n" +
                       "    3 | VOID:INT STRING\n" + "      |          ^~~~~~\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(SigweaveRun, MalformedLineDiagnostics) {
  struct Case {
    std::string input;
    std::string err;
  };
  // An error at a line's end points one column past its last character: "VOID" has four, so column
  // 5. The last row needs an explicit length, because its literal would otherwise end at the NUL.
  // That byte is quoted as \000, so its marker is four columns wide.
  const Case cases[] = {
      {"VOID\n",
       "/dev/stdin:1:5: error: unexpected end of line, expected ':'\n"
       "    1 | VOID\n"
       "      |     ^\n"},
      {"VOID:\n",
       "/dev/stdin:1:6: error: unexpected end of line, expected type name\n"
       "    1 | VOID:\n"
       "      |      ^\n"},
      {"\n\nVOID:INT,\n",
       "/dev/stdin:3:10: error: unexpected end of line, expected type name\n"
       "    3 | VOID:INT,\n"
       "      |          ^\n"},
      {"VOID:INT",
       "/dev/stdin:1:9: error: unexpected end of file, expected end of line\n"
       "    1 | VOID:INT\n"
       "      |         ^\n"
       "/dev/stdin:1:9: note: the last line has no newline at its end\n"},
      {"VOID:X\n",
       "/dev/stdin:1:6: error: unexpected 'X', expected type name\n"
       "    1 | VOID:X\n"
       "      |      ^\n"},
      {"VOID:INT 42\n",
       "/dev/stdin:1:10: error: unexpected number '42', expected end of line\n"
       "    1 | VOID:INT 42\n"
       "      |          ^~\n"},
      {std::string("VOID:INT\nVOID:\0INT\nVOID:UINT\n", 25),
       "/dev/stdin:2:6: error: unexpected NUL byte, expected type name\n"
       "    2 | VOID:\\000INT\n"
       "      |      ^~~~\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    ProcessResult r = sigweave({"--skip-source"}, c.input);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, 1);
  }
  // Index 6 is the NUL row and must follow it if rows are added before it. The signature ahead of
  // the bad line is still output.
  EXPECT_EQ(sigweave({"--skip-source"}, cases[6].input).out, "\n\n/* VOID:INT */\n\n");
}

// A signature of `count` INT arguments, on a line of its own.
std::string signature_of(std::size_t count) {
  // Counts 0 and 1 both give a single INT, since the loop only adds arguments from the second on.
  std::string line = "VOID:INT";
  for (std::size_t i = 1; i < count; ++i) line += ",INT";
  return line + "\n";
}

// The 256th argument ends its line as a malformed token does: the rest of that input is skipped,
// the next input is read, and the run fails.
TEST_F(SigweaveRun, ASignatureTakesAtMost255Arguments) {
  std::string widest = signature_of(255);
  std::string first =
      write_list("a.list", "VOID:INT\n" + widest + signature_of(256) + "VOID:UINT\n");
  std::string second = write_list("b.list", "VOID:LONG\n");
  ProcessResult r = sigweave({"--skip-source", first, second});
  // The 255-argument line is accepted whole; substr removes only its newline.
  EXPECT_EQ(r.out, "\n\n/* VOID:INT */\n\n/* " + widest.substr(0, widest.size() - 1) +
                       " */\n\n/* VOID:LONG */\n\n");
  // The long line is quoted up to its end, which lies near the 256th keyword.
  const std::string line = signature_of(256).substr(0, 1028);
  // The 256th keyword has "VOID:" and 255 times "INT," before it, 5 + 1020 = 1025 characters,
  // hence column 1026. The quote keeps the last 200 of 1028 characters behind "...", so the caret
  // is indented by 3 + 1025 - 828 = 200 blanks.
  EXPECT_EQ(r.err, first + ":3:1026: error: a signature takes at most 255 arguments\n" +
                       "    3 | ..." + line.substr(828) + "\n      | " +
                       std::string(3 + 1025 - 828, ' ') + "^~~\n");
  EXPECT_EQ(r.status, 1);
  // The column is that of the 256th keyword, wherever it stands.
  ProcessResult spaced = sigweave({}, "VOID: INT" + repeated_text(", INT", 254) + ", /*\n*/ XY\n");
  // XY is the 256th argument, on the input's second line. It names no type either, yet the limit
  // is what gets reported.
  EXPECT_EQ(spaced.err,
            "/dev/stdin:2:4: error: a signature takes at most 255 arguments\n"
            "    2 | */ XY\n"
            "      |    ^~\n");
  EXPECT_EQ(spaced.status, 1);
}

// Each name is the prefix, "_" and the rest, so a prefix must be empty or a C identifier; any
// other is refused before anything is written. Every identifier prefix works as before.
TEST_F(SigweaveRun, PrefixIsEmptyOrACIdentifier) {
  const char* const kRefused[] = {"my-prefix", "9abc",     "a b", "x\nint injected(void);",
                                  "--header",  "\xc3\xbc", "a.b", "\x1b[2J"};
  for (const char* prefix : kRefused) {
    SCOPED_TRACE(prefix);
    const std::string err = std::string("Sigweave: error: the prefix \"") +
                            escaped_for_test(prefix) + "\" is not a C identifier\n";
    // Both spellings of the option are tried. In the separate form the next argument is taken as
    // the value whatever it looks like, so "--header" is refused there as a prefix.
    for (const Args& args : {Args{"--header", std::string("--prefix=") + prefix},
                             Args{"--prefix", prefix, "--body"}}) {
      ProcessResult r = sigweave(args, "VOID:INT\n");
      // Not even the frame's opening newline may appear, which shows that the check comes before
      // any output.
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, err);
      EXPECT_EQ(r.status, 1);
    }
  }
  const char* const kAccepted[] = {"", "_", "abc", "_x9", "A_B_", "y_cclosure_marshal"};
  for (const char* prefix : kAccepted) {
    SCOPED_TRACE(prefix);
    ProcessResult r = sigweave({"--header", "--prefix", prefix}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find(std::string("\n#ifndef __") + prefix + "_MARSHAL_H__\n"),
              std::string::npos);
  }
  // A later prefix replaces an earlier one before it is checked, and usage ends the run first.
  EXPECT_EQ(sigweave({"--prefix=my-prefix", "--prefix=ok"}, "").status, 0);
  EXPECT_EQ(sigweave({"--prefix=my-prefix", "-h"}, "").status, 0);
}

TEST_F(SigweaveRun, InputThatCannotBeRead) {
  std::string after = write_list("after.list", "VOID:INT\n");
  // On Linux a directory can be opened for reading and only the read fails, so the message says
  // "failed to read" where a missing file gives "failed to open".
  ProcessResult r = sigweave({"--skip-source", dir_.string(), after});
  EXPECT_EQ(r.out, "\n\n/* VOID:INT */\n\n");
  EXPECT_EQ(r.err, "Sigweave: warning: failed to read \"" + dir_.string() + "\": Is a directory\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(SigweaveRun, FailedWriteToStandardOutput) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ProcessResult r = sigweave({"--header"}, "VOID:INT\n", "/dev/full");
  EXPECT_EQ(r.err, "Sigweave: error: failed to write output: No space left on device\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(SigweaveRun, FatalWarningsEndTheRunAtTheFirstWarning) {
  std::string good = write_list("good.list", "VOID:INT\n");
  // The run without the option is the contrast: the same missing file only makes the status 1.
  ProcessResult plain = sigweave({path("missing.list"), good});
  EXPECT_EQ(plain.status, 1);
  ProcessResult fatal = sigweave({"--y-fatal-warnings", path("missing.list"), good});
  EXPECT_EQ(fatal.status, 128 + SIGABRT);
  EXPECT_EQ(fatal.err, "Sigweave: warning: failed to open \"" + path("missing.list") +
                           "\": No such file or directory\n");
  // Only the frame's opening newline was produced before the warning; good.list comes later and is
  // never reached.
  EXPECT_EQ(fatal.out, "\n");
}

struct TypoRow {
  std::string lines;  // of the list, each ending in a newline
  const char* keyword;
  std::string note;    // after "NAME:"
  std::string quoted;  // the keyword's line and the caret under it
};

// Each keyword that names no type is followed by a note at its own line and column; the notes
// leave standard output and the exit status as they were.
TEST_F(SigweaveRun, UnknownKeywordsGetANoteAtTheirPlace) {
  const TypoRow kRows[] = {
      {"VOID:INTT\n", "INTT", "1:6: note: did you mean 'INT'?",
       "    1 | VOID:INTT\n      |      ^~~~\n"},
      {"void:INT\n", "void", "2:1: note: did you mean 'VOID'?", "    2 | void:INT\n      | ^~~~\n"},
      {"  BOOL:Int\n", "Int", "3:8: note: did you mean 'INT'?",
       "    3 |   BOOL:Int\n      |        ^~~\n"},
      {"BOOLEN:STRING\n", "BOOLEN", "4:1: note: did you mean 'BOOLEAN'?",
       "    4 | BOOLEN:STRING\n      | ^~~~~~\n"},
      {"VOID:INT, OBJECTS\n", "OBJECTS", "5:11: note: did you mean 'OBJECT'?",
       "    5 | VOID:INT, OBJECTS\n      |           ^~~~~~~\n"},
      {"VOID:/* two\nlines */ XYZZY\n", "XYZZY", "7:10: note: 'XYZZY' names no type",
       "    7 | lines */ XYZZY\n      |          ^~~~~\n"},
  };
  const std::string list_path = path("widget.list");
  std::string list;
  std::string diagnostics;
  for (const TypoRow& row : kRows) {
    list += row.lines;
    // Cuts the note's text before "note: ", so "1:6: note: ..." leaves "1:6: ", and the warning is
    // expected at the same place as its note.
    const std::string place = list_path + ":" + row.note.substr(0, row.note.find("note: "));
    diagnostics += place + "warning: unknown type: " + row.keyword + "\n" + row.quoted + list_path +
                   ":" + row.note + "\n";
  }
  write_list("widget.list", list + "VOID:INT\n");
  ProcessResult result = sigweave({list_path});
  // An unknown keyword drops its line but does not fail the run.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, diagnostics);
  EXPECT_EQ(result.out, "\n\n/* VOID:INT (" + list_path + ":8) */\n\n");
}

// What was generated before the fatal warning reaches standard output; nothing after it does.
TEST_F(SigweaveRun, FatalWarningKeepsTheOutputProducedBeforeIt) {
  const std::string kInput = "VOID:INT\nBOOL:STRING\nVOID:FOO\nVOID:LONG\n";
  const std::string kEpilogue = "\nY_END_DECLS\n\n";
  const Args kArgs = {"--header", "--body", "--nostdinc"};
  // This run gets only the two lines ahead of the unknown keyword, so its output without the
  // epilogue is what the fatal run must have written.
  ProcessResult plain = sigweave(kArgs, "VOID:INT\nBOOL:STRING\n");
  ASSERT_EQ(plain.status, 0);
  // The sizes are unsigned, so a shorter output would make the subtraction below wrap around.
  ASSERT_GT(plain.out.size(), kEpilogue.size());
  Args fatal_args = kArgs;
  fatal_args.push_back("--y-fatal-warnings");
  ProcessResult fatal = sigweave(fatal_args, kInput);
  EXPECT_EQ(fatal.status, 128 + SIGABRT);
  // The quoted line and the note still appear: the run ends after the complete diagnostic, not
  // right after the warning line.
  EXPECT_EQ(fatal.err,
            "/dev/stdin:3:6: warning: unknown type: FOO\n"
            "    3 | VOID:FOO\n"
            "      |      ^~~\n"
            "/dev/stdin:3:6: note: did you mean 'BOOL'?\n");
  EXPECT_EQ(fatal.out, plain.out.substr(0, plain.out.size() - kEpilogue.size()));
}

TEST_F(SigweaveRun, SameInputTwiceRepeatsOnlyItsComments) {
  std::string list = write_list("twice.list", "VOID:INT,INT\n");
  ProcessResult once = sigweave({"--header", "--body", "--nostdinc", list});
  ProcessResult twice = sigweave({"--header", "--body", "--nostdinc", list, list});
  std::string comment = "\n/* VOID:INT,INT (" + list + ":1) */\n";
  std::size_t end = once.out.find("\nY_END_DECLS\n");
  // Without this check a missing marker would make the second substr below throw, as npos lies
  // past the end of the text.
  ASSERT_NE(end, std::string::npos);
  // The repeated signature adds one comment just before the closing marker and no second
  // declaration or definition.
  EXPECT_EQ(twice.out, once.out.substr(0, end) + comment + once.out.substr(end));
  EXPECT_EQ(twice.status, 0);
}

}  // namespace
