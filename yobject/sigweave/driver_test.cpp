// In-process tests of a whole sigweave run.
#include "yobject/sigweave/driver.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/output.h"

namespace {

// A list file that is removed again when the test ends.
struct TempList {
  std::string path;
  explicit TempList(const std::string& text) {
    char name[] = "/tmp/sigweave-driver-XXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    path = name;
  }
  ~TempList() { std::remove(path.c_str()); }
};

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

RunResult run_with(const std::vector<std::string>& args) {
  RunResult r;
  Writer out = Writer::to_string(&r.out);
  Writer err = Writer::to_string(&r.err);
  r.status = run(args, out, err);
  out.flush();
  err.flush();
  return r;
}

TEST(RunTest, EveryRunStartsFromTheInitialSettings) {
  TempList list("VOID:INT\nVOID:INT\n");
  RunResult first = run_with({"sigweave", "--header", "--prefix=abc", "--nostdinc", list.path});
  RunResult plain = run_with({"sigweave", "--skip-source", list.path});
  EXPECT_EQ(plain.out, "\n\n/* VOID:INT */\n\n/* VOID:INT */\n\n");
  RunResult again = run_with({"sigweave", "--header", "--prefix=abc", "--nostdinc", list.path});
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.err, "");
}

// Repeated lines, some cut by the end of a 64 KiB read, keep their own line numbers; lines that
// only look like a repeat (a blank, CRLF, a comment, an underscore) are read as tokens.
TEST(RunTest, RepeatedLinesKeepTheirPlacesAcrossReads) {
  const std::string kLookalikes = "VOID:INT,INT \nVOID:INT,INT\r\nVOID:INT,INT# note\n\n";
  std::string list = "VOID:INT,INT\n" + kLookalikes;
  while (list.size() < 3 * 64 * 1024) list += "VOID:INT,INT\n";
  list += kLookalikes + "VOID:INT_INT\nVOID:INT,INT\n";
  TempList file(list);
  for (bool skip_source : {false, true}) {
    SCOPED_TRACE(skip_source ? "without source" : "with source");
    std::string expected = "\n";
    unsigned number = 0;
    for (std::size_t from = 0; from < list.size(); from = list.find('\n', from) + 1) {
      ++number;
      if (list.compare(from, 12, "VOID:INT,INT") != 0) continue;
      expected += "\n/* VOID:INT,INT";
      if (!skip_source) expected += " (" + file.path + ":" + std::to_string(number) + ")";
      expected += " */\n";
    }
    expected += "\n";
    std::vector<std::string> args = {"sigweave", file.path};
    if (skip_source) args.insert(args.begin() + 1, "--skip-source");
    RunResult r = run_with(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
    std::size_t unknown_at = list.find("VOID:INT_INT");
    auto unknown_line = std::count(list.begin(), list.begin() + unknown_at, '\n') + 1;
    const std::string place = file.path + ":" + std::to_string(unknown_line) + ":6: ";
    // The line number is wider than the quoted line's gutter of four.
    const std::string shown_number = std::to_string(unknown_line);
    const std::string quoted = " " + shown_number + " | VOID:INT_INT\n" +
                               std::string(shown_number.size() + 1, ' ') + " |      ^~~~~~~\n";
    EXPECT_EQ(r.err, place + "warning: unknown type: INT_INT\n" + quoted + place +
                         "note: 'INT_INT' names no type\n");
  }
}

struct PlaceCase {
  const char* list;
  const char* comment;  // with "NAME" for the list's path
};

// A comment line gives the line of its return keyword, however many lines its arguments span.
TEST(RunTest, CommentLineNamesTheLineOfTheReturnKeyword) {
  const PlaceCase kCases[] = {
      {"VOID:/*\n*/INT\n", "/* VOID:INT (NAME:1) */"},
      {"/*\n*/VOID:/*\n\n*/INT,/*\n*/STRING\n", "/* VOID:INT,STRING (NAME:2) */"},
      {"\nNONE/*\n*/:BOOL # x\n", "/* NONE:BOOL (NAME:2) */"},
  };
  for (const PlaceCase& row : kCases) {
    SCOPED_TRACE(row.list);
    TempList list(row.list);
    RunResult r = run_with({"sigweave", list.path});
    std::string comment = row.comment;
    comment.replace(comment.find("NAME"), 4, list.path);
    EXPECT_EQ(r.out, "\n\n" + comment + "\n\n");
    EXPECT_EQ(r.status, 0);
  }
}

struct SlipCase {
  const char* name;
  std::string list;
  std::string err;  // with "NAME" for the list's path
  std::string out;
};

// A byte order mark before the first line and a last line without its newline get a note after
// their error; the status and the output stay those of any malformed line.
TEST(RunTest, CommonSlipsGetANoteAfterTheirError) {
  const std::string kBom = "\xef\xbb\xbf";
  const std::string kNothing = "\n\n";
  const SlipCase kCases[] = {
      {"a byte order mark", kBom + "VOID:INT\n",
       "NAME:1:1: error: unexpected byte 0xef, expected type name\n"
       "    1 | \\357\\273\\277VOID:INT\n"
       "      | ^~~~\n"
       "NAME:1:1: note: the input begins with a UTF-8 byte order mark; save it without one\n",
       kNothing},
      {"a byte order mark and no final newline", kBom + "VOID:INT",
       "NAME:1:1: error: unexpected byte 0xef, expected type name\n"
       "    1 | \\357\\273\\277VOID:INT\n"
       "      | ^~~~\n"
       "NAME:1:1: note: the input begins with a UTF-8 byte order mark; save it without one\n",
       kNothing},
      {"no final newline", "VOID:INT\nVOID:INT,STRING",
       "NAME:2:16: error: unexpected end of file, expected end of line\n"
       "    2 | VOID:INT,STRING\n"
       "      |                ^\n"
       "NAME:2:16: note: the last line has no newline at its end\n",
       "\n\n/* VOID:INT */\n\n"},
      {"no final newline after a comment", "VOID:INT # note",
       "NAME:1:16: error: unexpected end of file, expected end of line\n"
       "    1 | VOID:INT # note\n"
       "      |                ^\n"
       "NAME:1:16: note: the last line has no newline at its end\n",
       kNothing},
      {"the end of a line that wants more", "VOID:INT,",
       "NAME:1:10: error: unexpected end of file, expected type name\n"
       "    1 | VOID:INT,\n"
       "      |          ^\n",
       kNothing},
      {"a mark inside the line", "VOID:" + kBom + "INT\n",
       "NAME:1:6: error: unexpected byte 0xef, expected type name\n"
       "    1 | VOID:\\357\\273\\277INT\n"
       "      |      ^~~~\n",
       kNothing},
      {"a mark on the second line", "VOID:INT\n" + kBom + "VOID:INT\n",
       "NAME:2:1: error: unexpected byte 0xef, expected type name\n"
       "    2 | \\357\\273\\277VOID:INT\n"
       "      | ^~~~\n",
       "\n\n/* VOID:INT */\n\n"},
  };
  for (const SlipCase& row : kCases) {
    SCOPED_TRACE(row.name);
    TempList list(row.list);
    RunResult r = run_with({"sigweave", "--skip-source", list.path});
    std::string err = row.err;
    for (std::size_t at; (at = err.find("NAME")) != std::string::npos;)
      err.replace(at, 4, list.path);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.status, 1);
  }
}

TEST(RunTest, OutputThatFailsPartwayIsAFailedRun) {
  TempList list("VOID:INT\n");
  std::string received;
  Writer out([&received](std::string_view bytes) {
    received.append(bytes.substr(0, 3));
    errno = EPIPE;
    return bytes.size() <= 3;
  });
  std::string errors;
  Writer err = Writer::to_string(&errors);
  EXPECT_EQ(run({"sigweave", "--header", list.path}, out, err), 1);
  err.flush();
  EXPECT_EQ(received, "\n#i");
  EXPECT_EQ(errors, "Sigweave: error: failed to write output: Broken pipe\n");
}

// A warning that does not reach standard error in full fails the run, which goes on and writes
// its whole output. The sink takes blocks while they fit in `room` bytes, then fails.
TEST(RunTest, ADiagnosticThatCannotBeWrittenIsAFailedRun) {
  TempList list("VOID:INTT\nVOID:INT\nVOID:UINTT\n");
  const RunResult reference = run_with({"sigweave", "--header", list.path});
  ASSERT_EQ(reference.status, 0);
  const std::string first = list.path + ":1:6: warning: unknown type: INTT\n" +
                            "    1 | VOID:INTT\n" + "      |      ^~~~\n" + list.path +
                            ":1:6: note: did you mean 'INT'?\n";
  struct Case {
    std::size_t room;
    std::string delivered;
  };
  const Case kCases[] = {{0, ""}, {10, ""}, {first.size(), first}};
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.room);
    std::string out_text;
    std::string delivered;
    Writer out = Writer::to_string(&out_text);
    Writer err([&](std::string_view bytes) {
      if (delivered.size() + bytes.size() > row.room) {
        errno = ENOSPC;
        return false;
      }
      delivered.append(bytes);
      return true;
    });
    EXPECT_EQ(run({"sigweave", "--header", list.path}, out, err), 1);
    out.flush();
    EXPECT_EQ(out_text, reference.out);
    EXPECT_EQ(delivered, row.delivered);
  }
}

// A run over no input name with `fd` as descriptor 0, which takes the place of `fd`; tells in
// `still_open`, when given, whether the run left descriptor 0 open.
RunResult run_on_stdin(int fd, bool* still_open = nullptr) {
  int saved_stdin = dup(0);
  EXPECT_GE(saved_stdin, 0);
  EXPECT_EQ(dup2(fd, 0), 0);
  close(fd);
  RunResult r = run_with({"sigweave"});
  if (still_open) *still_open = fcntl(0, F_GETFD) != -1;
  dup2(saved_stdin, 0);
  close(saved_stdin);
  return r;
}

// With no input name the run reads descriptor 0 under the name /dev/stdin and leaves it open.
TEST(RunTest, StandardInputIsDescriptorZeroAndStaysOpen) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string kList = "VOID:INT\n";
  ASSERT_EQ(write(fds[1], kList.data(), kList.size()), static_cast<ssize_t>(kList.size()));
  close(fds[1]);
  bool still_open = false;
  RunResult r = run_on_stdin(fds[0], &still_open);
  EXPECT_EQ(r.out, "\n\n/* VOID:INT (/dev/stdin:1) */\n\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(still_open);
}

// A read that fails inside a line is reported as the read failure alone, not also as the line
// that it cut short.
TEST(RunTest, AReadFailureInsideALineIsReportedOnce) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  // Closing a socket with bytes unread resets the connection: its peer reads what was sent and
  // then fails.
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  const std::string kList = "VOID:INT\nVOID:";
  ASSERT_EQ(write(ends[0], kList.data(), kList.size()), static_cast<ssize_t>(kList.size()));
  close(ends[0]);
  RunResult r = run_on_stdin(ends[1]);
  EXPECT_EQ(r.out, "\n\n/* VOID:INT (/dev/stdin:1) */\n\n");
  EXPECT_EQ(r.err, "Sigweave: warning: failed to read \"/dev/stdin\": Connection reset by peer\n");
  EXPECT_EQ(r.status, 1);
}

TEST(RunTest, UsageThatCannotBeWrittenIsAFailedRun) {
  for (const char* option : {"--help", "-v"}) {
    SCOPED_TRACE(option);
    std::string out_text;
    Writer out = Writer::to_string(&out_text);
    Writer err([](std::string_view) {
      errno = ENOSPC;
      return false;
    });
    EXPECT_EQ(run({"sigweave", option}, out, err), 1);
    out.flush();
    EXPECT_EQ(out_text, "");
  }
}

TEST(RunTest, UsageEndsTheRunWithSuccess) {
  RunResult r = run_with({"sigweave", "missing.list", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("--y-fatal-warnings"), std::string::npos);
}

}  // namespace
