// Tests of leveled logging and the always-fatal set.
#include "platform/log.h"

#include <csignal>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/output.h"

namespace {

// A null domain leaves out the whole "DOMAIN: " prefix, so the third line starts with its level.
// `err` can be read without a flush because each log line is flushed as it is written.
TEST(LogTest, OneLineWithDomainLevelAndText) {
  std::string err;
  Writer sink = Writer::to_string(&err);
  // Declared after the sink and so destroyed before it: the previous target is back in force by
  // the time the writer ends, and the writer in turn flushes into a string that still exists.
  ScopedLogTarget target(sink);
  y_log("Sigweave", Y_LOG_LEVEL_WARNING, "unknown type: %s", "FOO");
  y_log("Sigweave", Y_LOG_LEVEL_CRITICAL, "broken %d", 1);
  y_log(nullptr, Y_LOG_LEVEL_WARNING, "no domain");
  EXPECT_EQ(err,
            "Sigweave: warning: unknown type: FOO\n"
            "Sigweave: critical: broken 1\n"
            "warning: no domain\n");
}

// Input quoted in a message, and the name of a place, can neither forge a line nor reach the
// terminal as a control sequence.
TEST(LogTest, QuotedInputIsEscapedOnItsOneLine) {
  std::string err;
  Writer sink = Writer::to_string(&err);
  ScopedLogTarget target(sink);
  // The newline would start a second line that reads as an error of its own; escaped, it shows as
  // a backslash and an "n" inside the quotes.
  y_log("Sigweave", Y_LOG_LEVEL_WARNING, "failed to open \"%s\"", "x\nSigweave: error: forged");
  // ESC and BEL have to come out as the octal text \033 and \007, so the terminal neither takes a
  // new title nor clears its screen.
  y_log("Sigweave", Y_LOG_LEVEL_WARNING, "failed to open \"%s\"", "\x1b]0;owned\a\x1b[2J");
  // A raw carriage return in a file name would let the rest overwrite the start of the line. The
  // name is escaped by y_log_location, before y_log_at_with_note sees it, and a located message
  // carries no domain.
  y_log_at_with_note(y_log_location("a\rb.list", 3, 6), Y_LOG_LEVEL_WARNING, "", "unknown type: %s",
                     "INTT");
  EXPECT_EQ(err,
            "Sigweave: warning: failed to open \"x\\nSigweave: error: forged\"\n"
            "Sigweave: warning: failed to open \"\\033]0;owned\\007\\033[2J\"\n"
            "a\\rb.list:3:6: warning: unknown type: INTT\n");
}

TEST(LogTest, LocationsCountLinesPastFourBillion) {
  // The number is 2^32 + 1, which would print as 1 if the line were narrowed to 32 bits on the
  // way.
  EXPECT_EQ(y_log_location("w.list", 4'294'967'297u, 1), "w.list:4294967297:1: ");
}

TEST(LogTest, SetAlwaysFatalReturnsTheOldMask) {
  std::string err;
  Writer sink = Writer::to_string(&err);
  ScopedLogTarget target(sink);
  // The set can be read only through its setter, so each check also installs a mask. The new
  // target started the set at its default, recursion 1 plus error 4, which makes 5.
  EXPECT_EQ(y_log_set_always_fatal(Y_LOG_FLAG_RECURSION | Y_LOG_LEVEL_ERROR), kDefaultAlwaysFatal);
  y_log_make_warnings_fatal();
  // Critical (8) and warning (16) joined the default 5, giving 29; the same call puts 5 back for
  // the next check.
  EXPECT_EQ(y_log_set_always_fatal(kDefaultAlwaysFatal),
            kDefaultAlwaysFatal | Y_LOG_LEVEL_CRITICAL | Y_LOG_LEVEL_WARNING);
  // Errors stay fatal whatever mask is asked for.
  EXPECT_EQ(y_log_set_always_fatal(0), kDefaultAlwaysFatal);
  // Asking for 0 left 4 in force: the error bit is put back by the setter, but the recursion bit
  // is not. The braces make the enumerator unsigned, the type the setter returns.
  EXPECT_EQ(y_log_set_always_fatal(kDefaultAlwaysFatal), unsigned{Y_LOG_LEVEL_ERROR});
}

// The levels made fatal under a target stop being fatal when the target goes.
TEST(LogTest, EndingATargetRestoresTheFatalLevels) {
  // Reads the mask in force outside the target by replacing it, then puts it back, so that the
  // scope below starts from the state the last line compares with.
  const unsigned before = y_log_set_always_fatal(kDefaultAlwaysFatal);
  y_log_set_always_fatal(before);
  {
    std::string err;
    Writer sink = Writer::to_string(&err);
    ScopedLogTarget target(sink);
    y_log_make_warnings_fatal();
  }
  EXPECT_EQ(y_log_set_always_fatal(before), before);
}

// Each statement runs in a child process, so the wider fatal set does not leak into other tests.
// With no target in force the lines go to fd 2, the stream a death test matches. The error needs
// no preparation, as its level is fatal under every mask.
TEST(LogDeathTest, FatalLevelsAbortAfterTheMessage) {
  EXPECT_DEATH(
      {
        y_log_make_warnings_fatal();
        y_log("Sigweave", Y_LOG_LEVEL_WARNING, "made fatal");
      },
      "Sigweave: warning: made fatal");
  EXPECT_DEATH(y_log("Sigweave", Y_LOG_LEVEL_ERROR, "always fatal"), "always fatal");
}

// The flushed text goes to fd 1, which the death test checks for in the child's output.
TEST(LogDeathTest, FatalMessageFlushesTheGivenOutputFirst) {
  // Both writers share fd 2, so one stream shows the order: message first, then the held output.
  // An abort runs no destructors, so the text still in `out` can arrive only through the flush
  // that the target was asked to make.
  EXPECT_EXIT(
      {
        Writer err = Writer::to_fd(2);
        Writer out = Writer::to_fd(2);
        ScopedLogTarget target(err, &out);
        out.append("generated so far");
        y_log_make_warnings_fatal();
        y_log("Sigweave", Y_LOG_LEVEL_WARNING, "made fatal");
      },
      testing::KilledBySignal(SIGABRT), "Sigweave: warning: made fatal\ngenerated so far");
}

// `note` is what is passed along with the message, in whole lines, and `log` is everything the
// target should then hold.
struct NoteCase {
  const char* name;
  std::string note;
  std::string log;
};

TEST(LogTest, NoteFollowsItsMessage) {
  // The note is written as it stands, so it brings its own place and newline, and an empty one
  // adds not even a blank line.
  const NoteCase kCases[] = {
      {"a note line", "a.list:1:6: note: here\n",
       "a.list:1:6: warning: unknown type: FOO\na.list:1:6: note: here\n"},
      {"no note", "", "a.list:1:6: warning: unknown type: FOO\n"},
  };
  for (const NoteCase& row : kCases) {
    SCOPED_TRACE(row.name);
    std::string err;
    Writer sink = Writer::to_string(&err);
    ScopedLogTarget target(sink);
    y_log_at_with_note(y_log_location("a.list", 1, 6), Y_LOG_LEVEL_WARNING, row.note,
                       "unknown type: %s", "FOO");
    EXPECT_EQ(err, row.log);
  }
}

// A note is part of what the process shows before a fatal message ends it.
TEST(LogDeathTest, NoteComesBeforeTheEnd) {
  // The note is handed over with the message because a second call after a fatal one would never
  // run.
  EXPECT_EXIT(
      {
        Writer err = Writer::to_fd(2);
        ScopedLogTarget target(err);
        y_log_make_warnings_fatal();
        y_log_at_with_note(y_log_location("a.list", 1, 6), Y_LOG_LEVEL_WARNING,
                           "a.list:1:6: note: here\n", "made fatal");
      },
      testing::KilledBySignal(SIGABRT),
      "a.list:1:6: warning: made fatal\na.list:1:6: note: here\n");
}

// If either level were fatal, the process would abort before the comparison is reached.
TEST(LogTest, WarningsAreNotFatalByDefault) {
  std::string err;
  Writer sink = Writer::to_string(&err);
  ScopedLogTarget target(sink);
  y_log("Sigweave", Y_LOG_LEVEL_WARNING, "goes on");
  y_log("Sigweave", Y_LOG_LEVEL_CRITICAL, "goes on too");
  EXPECT_EQ(err, "Sigweave: warning: goes on\nSigweave: critical: goes on too\n");
}

// The three environment values are null for an unset variable and "" for one that is set but
// empty; the two can differ in effect.
struct ColourCase {
  const char* name;
  bool terminal;
  const char* term;
  const char* no_color;
  const char* clicolor_force;
  bool coloured;
};

TEST(LogTest, ColourOnATerminalOrWhenForced) {
  // The rows fix which setting wins. NO_COLOR with a value and TERM "dumb" beat CLICOLOR_FORCE, as
  // the last two show. CLICOLOR_FORCE can turn colour on but not off: "0" on a terminal still
  // gives colour. An empty NO_COLOR counts as unset.
  const ColourCase kCases[] = {
      {"a terminal", true, "xterm", nullptr, nullptr, true},
      {"a terminal without TERM", true, nullptr, nullptr, nullptr, true},
      {"a pipe", false, "xterm", nullptr, nullptr, false},
      {"a dumb terminal", true, "dumb", nullptr, nullptr, false},
      {"a terminal, NO_COLOR set", true, "xterm", "1", nullptr, false},
      {"a terminal, NO_COLOR empty", true, "xterm", "", nullptr, true},
      {"a pipe, CLICOLOR_FORCE 1", false, "xterm", nullptr, "1", true},
      {"a pipe, CLICOLOR_FORCE yes", false, nullptr, nullptr, "yes", true},
      {"a pipe, CLICOLOR_FORCE 0", false, "xterm", nullptr, "0", false},
      {"a pipe, CLICOLOR_FORCE empty", false, "xterm", nullptr, "", false},
      {"a terminal, CLICOLOR_FORCE 0", true, "xterm", nullptr, "0", true},
      {"a pipe forced, NO_COLOR set", false, "xterm", "1", "1", false},
      {"a pipe forced, TERM dumb", false, "dumb", nullptr, "1", false},
  };
  for (const ColourCase& row : kCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(colour_wanted(row.terminal, row.term, row.no_color, row.clicolor_force),
              row.coloured);
  }
}

// A target that is no descriptor, such as a string, is never coloured on its own.
TEST(LogTest, AStringTargetIsNotColoured) {
  std::string err;
  Writer sink = Writer::to_string(&err);
  ScopedLogTarget target(sink);
  // y_log_write_line adds nothing to the text, so the newline is part of it.
  y_log_write_line(y_log_location("a.list", 1, 6) + y_log_kind(DiagnosticKind::kError) + "plain\n");
  y_log("Sigweave", Y_LOG_LEVEL_WARNING, "plain");
  EXPECT_EQ(err, "a.list:1:6: error: plain\nSigweave: warning: plain\n");
}

// The place in bold, the kind in its colour: what compilers write on a terminal.
TEST(LogTest, ColouredKindsAndPlaces) {
  std::string err;
  Writer sink = Writer::to_string(&err);
  {
    // A string target has no descriptor and stays plain under kAuto, so colour has to be asked for
    // outright.
    ScopedLogTarget target(sink, nullptr, LogColour::kAlways);
    y_log("Sigweave", Y_LOG_LEVEL_WARNING, "failed to open \"%s\"", "x");
    y_log("Sigweave", Y_LOG_LEVEL_CRITICAL, "broken");
    // The place and kind strings take their colour when they are built, not when they are written,
    // so they must be made while this target is in force.
    y_log_at_with_note(y_log_location("a.list", 3, 6), Y_LOG_LEVEL_WARNING,
                       y_log_location("a.list", 3, 6) + y_log_kind(DiagnosticKind::kNote) +
                           "did you mean 'INT'?\n",
                       "unknown type: %s", "INTT");
    y_log_write_line(y_log_location("a.list", 2, 9) + y_log_kind(DiagnosticKind::kError) +
                     "unexpected end of line, expected ':'\n");
    // The name and the text both look like a kind, yet the colour of a kind goes to what
    // y_log_kind returned and to nothing else.
    y_log_write_line(y_log_location("note: x", 1, 1) + y_log_kind(DiagnosticKind::kWarning) +
                     "note: y\n");
    // Coloured because `sink` is also the current log target; the call therefore has to stay
    // inside the scope.
    y_write_error_line(sink, "Sigweave", "failed to write output", "Broken pipe");
  }
  // Bold covers the place up to its last colon and ends before the space. Each kind has its own
  // colour: 31 for error and critical, 35 for warning, 36 for note. The domain and the text stay
  // plain.
  EXPECT_EQ(err,
            "Sigweave: \033[01;35m\033[Kwarning: \033[m\033[Kfailed to open \"x\"\n"
            "Sigweave: \033[01;31m\033[Kcritical: \033[m\033[Kbroken\n"
            "\033[01m\033[Ka.list:3:6:\033[m\033[K \033[01;35m\033[Kwarning: \033[m\033[K"
            "unknown type: INTT\n"
            "\033[01m\033[Ka.list:3:6:\033[m\033[K \033[01;36m\033[Knote: \033[m\033[K"
            "did you mean 'INT'?\n"
            "\033[01m\033[Ka.list:2:9:\033[m\033[K \033[01;31m\033[Kerror: \033[m\033[K"
            "unexpected end of line, expected ':'\n"
            "\033[01m\033[Knote: x:1:1:\033[m\033[K \033[01;35m\033[Kwarning: \033[m\033[K"
            "note: y\n"
            "Sigweave: \033[01;31m\033[Kerror: \033[m\033[Kfailed to write output: Broken pipe\n");
}

// `column` is zero-based and counts bytes of the whole input line, not of `line`, when `first` is
// not 0.
struct SourceCase {
  const char* name;
  std::string line;
  std::uint64_t line_number;
  std::uint64_t column;
  std::uint64_t length;
  std::string shown;
  // A window on part of a line: the column of its first byte, and whether the line goes on.
  std::uint64_t first = 0;
  bool cut_after = false;
};

TEST(LogTest, SourceLinesShowTheLineAndACaretUnderTheFault) {
  // 305 bytes, the fault at columns 150 to 154. Centred on it, the window of 200 bytes runs from
  // column 50 to 249, so the caret stands after 150 - 50 = 100 characters plus 3 for the leading
  // "...", which makes 103 blanks.
  const std::string long_line = std::string(150, 'a') + "FAULT" + std::string(150, 'b');
  // Columns are given in bytes but the caret counts what is shown. In "escaped bytes before the
  // fault", six bytes come first, two of which print as four characters each, so the caret moves
  // 12 places. A two-byte UTF-8 character takes one place, unless the fault starts inside it: then
  // both bytes are escaped. In the widened cut, the window would start at byte 100, the second
  // half of such a character, so it starts at 99.
  const SourceCase kCases[] = {
      {"a keyword", "VOID:INTT,INT\n", 3, 5, 4,
       "    3 | VOID:INTT,INT\n"
       "      |      ^~~~\n"},
      {"the end of a line", "VOID:INT\n", 2, 8, 0,
       "    2 | VOID:INT\n"
       "      |         ^\n"},
      {"a CRLF line end, not shown", "VOID:\r\n", 1, 5, 1,
       "    1 | VOID:\n"
       "      |      ^\n"},
      {"the first byte", "?\n", 1, 0, 1,
       "    1 | ?\n"
       "      | ^\n"},
      {"a column past the end", "AB", 1, 9, 2,
       "    1 | AB\n"
       "      |   ^\n"},
      {"a span past the end", "VOID:INTT", 1, 5, 10,
       "    1 | VOID:INTT\n"
       "      |      ^~~~\n"},
      {"a line number wider than the gutter", "VOID:X\n", 123456, 5, 1,
       " 123456 | VOID:X\n"
       "        |      ^\n"},
      {"line 9999", "X\n", 9999, 0, 1,
       " 9999 | X\n"
       "      | ^\n"},
      {"tabs show as one space", "\tVOID:\tINTT\n", 1, 7, 4,
       "    1 |  VOID: INTT\n"
       "      |        ^~~~\n"},
      {"escaped bytes before the fault", "\x01\x1b[2J:INTT\n", 1, 6, 4,
       "    1 | \\001\\033[2J:INTT\n"
       "      |             ^~~~\n"},
      {"an escaped fault", "VOID:\x01,INT\n", 1, 5, 1,
       "    1 | VOID:\\001,INT\n"
       "      |      ^~~~\n"},
      {"a forged diagnostic in the line", "x\rw.list:1:1: error: forged\n", 1, 0, 1,
       "    1 | x\\rw.list:1:1: error: forged\n"
       "      | ^\n"},
      {"UTF-8 before the fault", "\xc3\xa9\xc3\xa9:INTT\n", 1, 5, 4,
       "    1 | \xc3\xa9\xc3\xa9:INTT\n"
       "      |    ^~~~\n"},
      {"UTF-8 in the fault", "VOID:\xc3\xa9T\n", 1, 5, 3,
       "    1 | VOID:\xc3\xa9T\n"
       "      |      ^~\n"},
      {"a fault inside a UTF-8 sequence", "\xc3\xa9X", 1, 1, 1,
       "    1 | \\303\\251X\n"
       "      |     ^~~~\n"},
      {"200 bytes, not cut", std::string(200, 'x'), 1, 199, 1,
       "    1 | " + std::string(200, 'x') + "\n      | " + std::string(199, ' ') + "^\n"},
      {"a long line cut on both sides", long_line, 1, 150, 5,
       "    1 | ..." + long_line.substr(50, 200) + "...\n      | " + std::string(103, ' ') +
           "^~~~~\n"},
      {"a long line cut after", long_line, 1, 3, 2,
       "    1 | " + long_line.substr(0, 200) + "...\n      |    ^~\n"},
      {"a long line cut before", long_line, 1, 304, 1,
       "    1 | ..." + long_line.substr(105) + "\n      | " + std::string(202, ' ') + "^\n"},
      {"a cut widened to whole UTF-8 sequences",
       std::string(99, 'a') + "\xc3\xa9" + std::string(200, 'b'), 1, 200, 1,
       "    1 | ...\xc3\xa9" + std::string(199, 'b') + "...\n      | " + std::string(103, ' ') +
           "^\n"},
      // A window keeps the line's columns, and what lies outside it shows as "...".
      {"a window cut before, the end known", long_line, 7, 1150, 5,
       "    7 | ..." + long_line.substr(50, 200) + "...\n      | " + std::string(103, ' ') +
           "^~~~~\n",
       1000},
      {"a window cut before, the fault near the end", "VOID:INT", 2, 5008, 0,
       "    2 | ...VOID:INT\n      | " + std::string(11, ' ') + "^\n", 5000},
      {"a window cut after", "VOID:INTT", 1, 5, 4, "    1 | VOID:INTT...\n      |      ^~~~\n", 0,
       true},
      {"a fault past the bytes at hand", "VOID:", 1, 4'294'967'301, 1,
       "    1 | ...VOID:...\n      |         ^\n", 4'294'967'296, true},
      {"a CR kept where the line is cut after", "A\r", 1, 0, 1, "    1 | A\\r...\n      | ^\n", 0,
       true},
  };
  for (const SourceCase& row : kCases) {
    SCOPED_TRACE(row.name);
    // The bytes are a view into the row's own string, which outlives the call.
    const SourceLine line = {row.line, row.line_number, row.first, row.cut_after};
    EXPECT_EQ(y_log_source_lines(line, row.column, row.length), row.shown);
  }
}

TEST(LogTest, SourceLinesColourTheCaret) {
  std::string err;
  Writer sink = Writer::to_string(&err);
  ScopedLogTarget target(sink, nullptr, LogColour::kAlways);
  // Only line and number are given, so the window starts at column 0 and is not cut after. The
  // colour begins after the blanks and ends behind the last mark, leaving the caret in its place.
  EXPECT_EQ(y_log_source_lines({"VOID:INTT,INT\n", 3}, 5, 4),
            "    3 | VOID:INTT,INT\n"
            "      |      \033[32m\033[K^~~~\033[m\033[K\n");
}

}  // namespace
