// Tests of the window on one input line around a token.
#include "platform/line_window.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

// Builds windows from table rows and reads them back through line(), then checks the quoted text
// with its caret line. A row's `first` and `column` both count from the start of the whole line,
// so the token sits at `column - first` in `bytes`: 304 - 300 = 4, the X of "INT,X\nY".
struct WindowCase {
  const char* name;
  std::string bytes;
  std::uint64_t first;
  std::uint64_t column;
  bool more;
  std::string kept;
  bool cut_after;
};

TEST(LineWindowTest, KeepsTheLineUpToItsNewlineAndItsCapacity) {
  // Ten bytes over capacity, so the constructor's own cut has to set cut_after although the row
  // passes `more` as false.
  const std::string long_line(LineWindow::kCapacity + 10, 'a');
  const WindowCase kCases[] = {
      {"a whole line", "VOID:INT\n", 0, 5, false, "VOID:INT", false},
      {"the bytes read so far", "VOID:IN", 0, 5, true, "VOID:IN", true},
      {"a newline ends the line however far it goes on", "VOID:\nINT", 0, 5, true, "VOID:", false},
      {"a newline token ends the line at its own column", "VOID\n", 0, 4, false, "VOID", false},
      {"a window that starts into its line", "INT,X\nY", 300, 304, false, "INT,X", false},
      {"a long line", long_line, 0, 3, false, long_line.substr(0, LineWindow::kCapacity), true},
  };
  for (const WindowCase& row : kCases) {
    SCOPED_TRACE(row.name);
    const LineWindow window(row.bytes, 4, row.first, row.column, 1, row.more);
    // The SourceLine views bytes stored inside `window`, which therefore has to outlive it.
    const SourceLine line = window.line();
    EXPECT_EQ(line.bytes, row.kept);
    EXPECT_EQ(line.first, row.first);
    EXPECT_EQ(line.number, 4u);
    EXPECT_EQ(line.cut_after, row.cut_after);
  }
}

TEST(LineWindowTest, QuotesItsLineUnderTheToken) {
  // Length 4 gives one caret and three tildes; colour stays off without a ScopedLogTarget, so no
  // escape sequences appear.
  EXPECT_EQ(LineWindow("VOID:INTT,INT\n", 3, 0, 5, 4, false).source_lines(),
            "    3 | VOID:INTT,INT\n"
            "      |      ^~~~\n");
  // A record filled without a scanner has a window on no line.
  EXPECT_EQ(LineWindow().source_lines(), "");
}

}  // namespace
