// Leveled log messages in named domains, with a set of levels that end the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Writer;

enum YLogLevelFlags : unsigned {
  Y_LOG_FLAG_RECURSION = 1 << 0,
  Y_LOG_FLAG_FATAL = 1 << 1,
  Y_LOG_LEVEL_ERROR = 1 << 2,
  Y_LOG_LEVEL_CRITICAL = 1 << 3,
  Y_LOG_LEVEL_WARNING = 1 << 4,
};

inline constexpr unsigned kDefaultAlwaysFatal = Y_LOG_FLAG_RECURSION | Y_LOG_LEVEL_ERROR;

// Writes "DOMAIN: LEVEL: TEXT" as one line to the current log target, TEXT escaped as
// append_escaped does, so that input quoted in it can neither break the line nor reach the
// terminal as a control. A message whose level is in the always-fatal set, or that carries the
// fatal flag, is written and then the process aborts with SIGABRT, its core-size limit set to zero
// first so that no core file is left behind.
[[gnu::format(printf, 3, 4)]] void y_log(const char* domain, unsigned level, const char* format,
                                         ...);

// The same as y_log for a message about a place in the input: "LOCATION LEVEL: TEXT", where
// `location` is what y_log_location returns, so that editors and build logs find the place; `note`
// (whole lines, such as the source lines and notes, or nothing when empty) follows right after, so
// that it shows also when the message ends the process.
[[gnu::format(printf, 4, 5)]] void y_log_at_with_note(std::string_view location, unsigned level,
                                                      std::string_view note, const char* format,
                                                      ...);

// "NAME:LINE:COLUMN: ", the place a diagnostic about input starts with, NAME escaped as
// append_escaped does; line and column as they are printed, counted from 1. When the log target
// is coloured, the place is in bold.
std::string y_log_location(std::string_view name, std::uint64_t line, std::uint64_t column);

// Writes an already formatted line (a diagnostic) to the current log target as it stands.
void y_log_write_line(std::string_view line);

// The kinds a located diagnostic names after its place.
enum class DiagnosticKind { kError, kCritical, kWarning, kNote };

// "error: ", "critical: ", "warning: " or "note: ", in the kind's colour when the log target is
// coloured: what follows the place of a diagnostic built as text.
std::string y_log_kind(DiagnosticKind kind);

// Located diagnostics quote at most this many bytes of their input line.
inline constexpr std::size_t kQuotedLineWidth = 200;

// Part of one input line, as a located diagnostic quotes it.
struct SourceLine {
  std::string_view bytes;    // the line's bytes from column `first` on, as read
  std::uint64_t number = 0;  // counted from 1
  std::uint64_t first = 0;   // zero-based; the line is cut before `bytes` when not 0
  bool cut_after = false;    // the line goes on past `bytes`
};

// The two lines that show where a located diagnostic points, written right after its first line
// in the form compilers use:
//     3 | VOID:INTT,INT
//       |      ^~~~
// The fault starts at zero-based column `column` of `line` and covers `length` bytes, of which at
// least the first is marked; a final "\n" or "\r\n" of a line not cut after is not shown. The
// line is escaped as append_escaped does and a tab shows as one space, so the caret stands under
// the fault however the bytes before it print; a line of more than kQuotedLineWidth bytes is cut
// to that many around the fault, "..." standing for what is left out, and so is a line cut before
// or after. The caret line counts one column for each character shown, as a terminal does for all
// but wide ones. Both lines begin with blanks, the line number or nothing, and " | ", so no input
// can make them read as a diagnostic. The caret is coloured when the log target is.
std::string y_log_source_lines(const SourceLine& line, std::uint64_t column, std::uint64_t length);

// Writes "DOMAIN: error: WHAT" or, with a reason, "DOMAIN: error: WHAT: REASON" as one line to
// `err` and flushes it: a failure that ends the run with status 1 and no abort. The kind is
// coloured when `err` is the log target and that is coloured. Allocates nothing, so that it also
// reports running out of memory.
void y_write_error_line(Writer& err, std::string_view domain, std::string_view what,
                        std::string_view reason = {});

// Replaces the always-fatal set and returns the one in force before. Error stays always fatal.
unsigned y_log_set_always_fatal(unsigned fatal_mask);

// Makes warnings and criticals fatal the way both programs ask for it.
void y_log_make_warnings_fatal();

// Whether diagnostics are coloured, given whether they go to a terminal and the values of TERM,
// NO_COLOR and CLICOLOR_FORCE (null when unset): on a terminal, or anywhere when CLICOLOR_FORCE
// is neither empty nor "0", unless TERM is "dumb" or NO_COLOR is set and not empty.
bool colour_wanted(bool terminal, const char* term, const char* no_color,
                   const char* clicolor_force);

// kAuto colours a target made by Writer::to_fd as colour_wanted says for its descriptor and the
// environment, and no other target.
enum class LogColour { kAuto, kAlways };

// For its lifetime, log lines go to `target` (flushed after every line), coloured as `colour`
// says, and the always-fatal set starts at its default; all are restored on destruction. Without
// one, lines go to fd 2 uncoloured.
// When `flush_before_abort` is given, a fatal message flushes it after the message and before the
// process ends, so output produced up to then is not lost.
class ScopedLogTarget {
 public:
  explicit ScopedLogTarget(Writer& target, Writer* flush_before_abort = nullptr,
                           LogColour colour = LogColour::kAuto);
  ~ScopedLogTarget();
  ScopedLogTarget(const ScopedLogTarget&) = delete;
  ScopedLogTarget& operator=(const ScopedLogTarget&) = delete;

 private:
  Writer* previous_target_;
  Writer* previous_flush_before_abort_;
  unsigned previous_mask_;
  bool previous_colour_;
};
