// In-process tests of whole typetree runs: usage text, fresh settings per run, write failures.
#include "yobject/typetree/driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/output.h"
#include "platform/type_registry.h"
#include "tests/support/process.h"

namespace {

using Args = std::vector<std::string>;

// The expected text is read from a file, so a change to the usage text in driver.cpp needs the
// same change there.
std::string usage_text() { return read_file(TYPETREE_USAGE_FILE); }

// The status starts at -1, a value that run never returns.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// A sink that takes the first `limit` bytes into `got` and then fails as a full disk does.
ByteSink limited_sink(std::string* got, std::size_t limit) {
  // The length of `got` is the only count of bytes taken. With limit 10 and 8 bytes held, a 5-byte
  // write appends 2 and fails.
  return [got, limit](std::string_view bytes) {
    // The min keeps this unsigned subtraction from wrapping if `got` is already longer than the
    // limit.
    std::size_t room = limit - std::min(limit, got->size());
    got->append(bytes.substr(0, room));
    // A write that exactly fills the room still succeeds, so a limit equal to the full output is
    // no failure.
    if (bytes.size() <= room) return true;
    // Set before returning false, because the driver's error line ends in strerror of the writer's
    // error and the tests expect the text for ENOSPC.
    errno = ENOSPC;
    return false;
  };
}

// Runs typetree in-process over the two sinks, with its log and fatal set kept to this call.
// What each sink took is read from `out_text` and `err_text` after the run.
Outcome run_over(const Args& args, ByteSink out_sink, const std::string* out_text,
                 ByteSink err_sink, const std::string* err_text) {
  Outcome outcome;
  Writer out(std::move(out_sink));
  Writer err(std::move(err_sink));
  {
    ScopedLogTarget scope(err);
    Args argv = args;
    // run starts reading at index 1, so without a program name in front the first real argument
    // would be skipped.
    argv.insert(argv.begin(), "typetree");
    outcome.status = run(argv, out, err);
  }
  // A run that ends in usage text returns without flushing `out`. Flushing here brings any stray
  // tree bytes into the sink, where a test can see them.
  out.flush();
  err.flush();
  // Copied after both flushes. Each text pointer must name the string that the matching sink
  // fills, or the outcome shows nothing of the run.
  outcome.out = *out_text;
  outcome.err = *err_text;
  return outcome;
}

// The sink keeps the bare pointer, so the string must outlive every writer that uses it. It never
// reports a failure.
ByteSink string_sink(std::string* text) {
  return [text](std::string_view bytes) {
    text->append(bytes);
    return true;
  };
}

// Only the output side can fail here; the error side takes everything, so the driver's error line
// arrives whole.
Outcome run_with(const Args& args, ByteSink out_sink, const std::string* out_text) {
  std::string err_text;
  return run_over(args, std::move(out_sink), out_text, string_sink(&err_text), &err_text);
}

Outcome run_typetree(const Args& args) {
  std::string text;
  return run_with(args, string_sink(&text), &text);
}

// Each test gets its own registry, but the runs within one test share it, and each of them calls
// y_type_init again.
class DriverTest : public testing::Test {
 protected:
  ScopedTypeRegistry registry_;
};

TEST_F(DriverTest, HelpWritesTheUsageText) {
  struct Case {
    const char* name;
    int (*write)(Writer& err);
    int status;
  };
  // Both functions write the same text and differ only in the status they return when the write
  // succeeds.
  const Case cases[] = {{"asked for", help, 0}, {"after a bad argument", usage_error, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    Writer err = Writer::to_string(&text);
    EXPECT_EQ(c.write(err), c.status);
    err.flush();
    EXPECT_EQ(text, usage_text());
  }
}

// Even-numbered runs are a plain "tree" and must all match the first; the odd ones between them
// change settings that would show up in the next run if any state were kept.
TEST_F(DriverTest, EachRunStartsFromFreshSettings) {
  const Args runs[] = {
      {"tree"}, {"-s", "0", "-n", "-i", "xxxx", "-b", "> ", "froots", "tree"},
      {"tree"}, {"-r", "YBoxed", "tree"},
      {"tree"},
  };
  std::vector<Outcome> outcomes;
  for (const Args& args : runs) outcomes.push_back(run_typetree(args));
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outcomes[i].status, 0);
    EXPECT_EQ(outcomes[i].err, "");
    if (i % 2 == 0)
      EXPECT_EQ(outcomes[i].out, outcomes[0].out);
    else
      EXPECT_NE(outcomes[i].out, outcomes[0].out);
  }
}

// The bytes that get through must be an exact prefix of an unlimited run with the same arguments.
TEST_F(DriverTest, FailedWriteEndsInOneErrorLine) {
  const Args args = {"tree", "froots"};
  const std::string full = run_typetree(args).out;
  // Keeps the three limits below distinct and short of the full size, so each one really cuts the
  // output.
  ASSERT_GT(full.size(), 100u);
  for (std::size_t limit : {std::size_t{0}, std::size_t{10}, full.size() - 1}) {
    SCOPED_TRACE(limit);
    std::string got;
    Outcome outcome = run_with(args, limited_sink(&got, limit), &got);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "typetree: error: failed to write output: No space left on device\n");
    EXPECT_EQ(outcome.out, full.substr(0, limit));
  }
  std::string got;
  // The counterpart of the size - 1 limit above: one more byte of room turns status 1 into 0.
  Outcome exact = run_with(args, limited_sink(&got, full.size()), &got);
  EXPECT_EQ(exact.status, 0);
  EXPECT_EQ(exact.err, "");
  EXPECT_EQ(exact.out, full);
}

// help turns a failed flush into status 1, while usage_error returns 1 whether or not its text got
// out. The row for "-x" with full room shows the second half of that.
TEST_F(DriverTest, UnwritableUsageTextGivesStatusOne) {
  const std::string usage = usage_text();
  // The "--help" row cuts the text at 10 bytes, which is a cut only if the text is longer.
  ASSERT_GT(usage.size(), 10u);
  struct Case {
    const char* name;
    Args args;
    std::size_t limit;
    int status;
  };
  const Case cases[] = {
      {"-h, nothing written", {"-h"}, 0, 1},
      {"--help, cut short", {"--help"}, 10, 1},
      {"-h after a qualifier, one byte short", {"tree", "-h"}, usage.size() - 1, 1},
      {"-h, room for all of it", {"-h"}, usage.size(), 0},
      {"refused argument, nothing written", {"-x"}, 0, 1},
      {"no qualifier, nothing written", {"-n"}, 0, 1},
      {"refused argument, room for all of it", {"-x"}, usage.size(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out_text, err_text;
    Outcome outcome = run_over(c.args, string_sink(&out_text), &out_text,
                               limited_sink(&err_text, c.limit), &err_text);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, usage.substr(0, c.limit));
    EXPECT_EQ(outcome.out, "");
  }
}

// Arguments are all read before any tree is drawn, so "tree" followed by "-x" prints no tree. In
// the last row read_spacing refuses the negative count, which ends the run the same way.
TEST_F(DriverTest, UsageRunsLeaveTheOutputAlone) {
  struct Case {
    Args args;
    int status;
  };
  const Case cases[] = {{{"tree", "-x"}, 1}, {{"froots", "-h"}, 0}, {{"-s", "-1", "tree"}, 1}};
  for (const Case& c : cases) {
    // Names the row by its second argument, so every row needs at least two.
    SCOPED_TRACE(c.args[1]);
    Outcome outcome = run_typetree(c.args);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, usage_text());
    EXPECT_EQ(outcome.out, "");
  }
}

// Output reaches the sink during the run, so a warning logged there is one raised mid-run.
TEST(DriverDeathTest, WarningsAreFatalDuringTheRun) {
  ScopedTypeRegistry registry;
  // The block runs in a child process whose stderr is matched against the pattern, which is why
  // `err` goes to descriptor 2.
  EXPECT_DEATH(
      {
        Writer out([](std::string_view) {
          y_log("YObject", Y_LOG_LEVEL_WARNING, "raised while printing");
          return true;
        });
        Writer err = Writer::to_fd(2);
        run({"typetree", "tree"}, out, err);
      },
      "YObject: warning: raised while printing");
}

// A huge spacing over a failed output would go on for hours with every line dropped; the walk
// stops instead, after the bytes the sink took. The alarm ends a child that keeps walking, and
// exit status 2 says that the wrong bytes got through.
TEST(DriverDeathTest, FailedOutputStopsTheWalk) {
  // 4294967295 is the largest spacing that read_spacing accepts; one more would end in usage text
  // instead of a walk.
  const Args args = {"-s", "4294967295", "tree", "froots"};
  for (std::size_t limit : {std::size_t{0}, std::size_t{1000}, std::size_t{100000}}) {
    SCOPED_TRACE(limit);
    // The expected bytes are the root line and then spacer lines for its first child: a blank for
    // the root's column, the one-space increment and a bar. The run's error text sits in a string,
    // so the child copies it to stderr for the pattern to match.
    EXPECT_EXIT(
        {
          alarm(10);
          ScopedTypeRegistry registry;
          std::string got;
          Outcome outcome = run_with(args, limited_sink(&got, limit), &got);
          std::string expected = " YObject\n";
          while (expected.size() < limit) expected += "  |\n";
          std::fputs(outcome.err.c_str(), stderr);
          std::_Exit(outcome.out == expected.substr(0, limit) ? outcome.status : 2);
        },
        testing::ExitedWithCode(1),
        "typetree: error: failed to write output: No space left on device");
  }
}

TEST_F(DriverTest, FatalLevelsEndWithTheRun) {
  // Collects the tree and is not checked; the run matters only for the log state it leaves behind.
  std::string text;
  Writer out = Writer::to_string(&text);
  Writer err = Writer::to_string(&text);
  run({"typetree", "tree"}, out, err);
  std::string log;
  Writer log_sink = Writer::to_string(&log);
  ScopedLogTarget target(log_sink);
  // The name is taken, so this logs a critical message and returns 0. Getting past this call at
  // all shows that the message did not end the process.
  EXPECT_EQ(y_type_register(0, "YObject"), 0u);
  EXPECT_EQ(log, "YObject: critical: cannot register type 'YObject': the name is taken\n");
}

}  // namespace
