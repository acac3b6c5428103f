// Leveled log messages in named domains, with a set of levels that end the process.
#include "platform/log.h"

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/descriptor_io.h"
#include "platform/output.h"
#include "platform/strings.h"

namespace {

unsigned always_fatal = kDefaultAlwaysFatal;
Writer* log_target = nullptr;
Writer* abort_flush_target = nullptr;
bool colour_on = false;

// The colours and their end, as compilers write them by default; the erase to the end of the line
// keeps a coloured background from running on.
constexpr std::string_view kPlaceColour = "\033[01m\033[K";
constexpr std::string_view kErrorColour = "\033[01;31m\033[K";
constexpr std::string_view kWarningColour = "\033[01;35m\033[K";
constexpr std::string_view kNoteColour = "\033[01;36m\033[K";
constexpr std::string_view kCaretColour = "\033[32m\033[K";
constexpr std::string_view kColourEnd = "\033[m\033[K";

// A kind as a diagnostic names it, with the colour it is written in.
struct Kind {
  std::string_view lead;  // "error: "
  std::string_view colour;
};

// One row a DiagnosticKind, in its order.
constexpr Kind kKinds[] = {
    {"error: ", kErrorColour},
    {"critical: ", kErrorColour},
    {"warning: ", kWarningColour},
    {"note: ", kNoteColour},
};
static_assert(std::size(kKinds) == static_cast<std::size_t>(DiagnosticKind::kNote) + 1);

const Kind& kind_row(DiagnosticKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

const Kind& level_kind(unsigned level) {
  if (level & Y_LOG_LEVEL_ERROR) return kind_row(DiagnosticKind::kError);
  if (level & Y_LOG_LEVEL_CRITICAL) return kind_row(DiagnosticKind::kCritical);
  if (level & Y_LOG_LEVEL_WARNING) return kind_row(DiagnosticKind::kWarning);
  static constexpr Kind kMessage = {"message: ", {}};
  return kMessage;
}

void append_kind(std::string& line, const Kind& kind) {
  if (!colour_on || kind.colour.empty()) {
    line += kind.lead;
    return;
  }
  line.append(kind.colour).append(kind.lead).append(kColourEnd);
}

void emit(std::string_view line) {
  if (log_target) {
    log_target->append(line);
    log_target->flush();
    return;
  }
  write_all(2, line);
}

std::string domain_lead(const char* domain) {
  return domain ? std::string(domain) + ": " : std::string();
}

// A fatal message ends the run as an abort, which build tools and shells see as one, but a typo
// in an input is no crash: no core file is written for it.
[[noreturn]] void end_process() {
  if (abort_flush_target) abort_flush_target->flush();
  const rlimit no_core = {0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  std::abort();
}

// `line` starts with "DOMAIN: " or a location, which the level follows.
void log_with_note(std::string line, unsigned level, std::string_view note, const char* format,
                   std::va_list args) {
  append_kind(line, level_kind(level));
  append_escaped(line, y_strdup_vprintf(format, args));
  line += '\n';
  line += note;
  emit(line);
  unsigned levels = level & ~(Y_LOG_FLAG_RECURSION | Y_LOG_FLAG_FATAL);
  if ((level & Y_LOG_FLAG_FATAL) || (levels & always_fatal)) end_process();
}

bool is_continuation(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 && byte <= 0xbf;
}

// Columns that escaped text takes on a terminal: one for each character, which is well-formed
// UTF-8 once escaped.
std::size_t display_width(std::string_view shown) {
  return static_cast<std::size_t>(
      std::count_if(shown.begin(), shown.end(), [](char c) { return !is_continuation(c); }));
}

// `bytes` as a quoted line shows them: escaped, each tab as one space.
std::string shown(std::string_view bytes) {
  std::string text(bytes);
  std::replace(text.begin(), text.end(), '\t', ' ');
  return escaped(text);
}

// The columns of a line that are quoted, [begin, end): all of `line` when it is the whole line
// and fits, otherwise kQuotedLineWidth bytes around `column`, within the bytes at hand and widened
// to whole UTF-8 sequences at both ends.
struct Window {
  std::uint64_t begin, end;
};

Window quoted_window(const SourceLine& line, std::uint64_t column) {
  const std::uint64_t first = line.first, last = first + line.bytes.size();
  if (first == 0 && !line.cut_after && last <= kQuotedLineWidth) return {0, last};
  std::uint64_t begin = column > kQuotedLineWidth / 2 ? column - kQuotedLineWidth / 2 : 0;
  // Where the line's end is known, a fault near it has the width before it.
  if (!line.cut_after && last > kQuotedLineWidth) begin = std::min(begin, last - kQuotedLineWidth);
  begin = std::max(begin, first);
  std::uint64_t end = std::min(begin + kQuotedLineWidth, last);
  auto at = [&](std::uint64_t c) { return line.bytes[c - first]; };
  // A sequence is at most four bytes long.
  for (int i = 0; i < 3 && begin > first && is_continuation(at(begin)); ++i) --begin;
  for (int i = 0; i < 3 && end < last && is_continuation(at(end)); ++i) ++end;
  return {begin, end};
}

std::string_view without_line_end(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

void y_log(const char* domain, unsigned level, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  log_with_note(domain_lead(domain), level, {}, format, args);
  va_end(args);
}

void y_log_at_with_note(std::string_view location, unsigned level, std::string_view note,
                        const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  log_with_note(std::string(location), level, note, format, args);
  va_end(args);
}

void y_log_write_line(std::string_view line) { emit(line); }

std::string y_log_kind(DiagnosticKind kind) {
  std::string lead;
  append_kind(lead, kind_row(kind));
  return lead;
}

std::string y_log_source_lines(const SourceLine& whole, std::uint64_t column,
                               std::uint64_t length) {
  SourceLine line = whole;
  if (!line.cut_after) line.bytes = without_line_end(line.bytes);
  const std::uint64_t last = line.first + line.bytes.size();
  column = std::clamp(column, line.first, last);
  const Window window = quoted_window(line, column);
  const std::uint64_t mark_end = std::min(column + std::min(length, last - column), window.end);
  auto part = [&](std::uint64_t from, std::uint64_t to) {
    return shown(line.bytes.substr(from - line.first, to - from));
  };
  // Each part is escaped on its own, so the caret line measures exactly what the line shows.
  const std::string lead = window.begin > 0 ? "..." : "";
  const std::string before = lead + part(window.begin, column);
  const std::string marked = part(column, mark_end);
  const std::string after = part(mark_end, window.end);
  const std::string number = std::to_string(line.number);
  const std::size_t gutter = std::max<std::size_t>(number.size(), 4);

  std::string out(1 + gutter - number.size(), ' ');
  out.append(number).append(" | ").append(before).append(marked).append(after);
  if (window.end < last || line.cut_after) out += "...";
  out += '\n';
  out.append(1 + gutter, ' ').append(" | ").append(display_width(before), ' ');
  if (colour_on) out += kCaretColour;
  out += '^';
  out.append(std::max<std::size_t>(display_width(marked), 1) - 1, '~');
  if (colour_on) out += kColourEnd;
  out += '\n';
  return out;
}

void y_write_error_line(Writer& err, std::string_view domain, std::string_view what,
                        std::string_view reason) {
  const bool coloured = colour_on && &err == log_target;
  err.append(domain);
  err.append(": ");
  if (coloured) err.append(kErrorColour);
  err.append("error: ");
  if (coloured) err.append(kColourEnd);
  err.append(what);
  if (!reason.empty()) {
    err.append(": ");
    err.append(reason);
  }
  err.append("\n");
  err.flush();
}

unsigned y_log_set_always_fatal(unsigned fatal_mask) {
  unsigned old = always_fatal;
  always_fatal = fatal_mask | Y_LOG_LEVEL_ERROR;
  return old;
}

void y_log_make_warnings_fatal() {
  // The mask can be read only by replacing it, so this first call sets a passing value to learn
  // the old one. From the default 5, the second call sets 5 | 8 | 16 = 29.
  unsigned old = y_log_set_always_fatal(Y_LOG_FLAG_RECURSION | Y_LOG_LEVEL_ERROR);
  y_log_set_always_fatal(old | Y_LOG_LEVEL_CRITICAL | Y_LOG_LEVEL_WARNING);
}

bool colour_wanted(bool terminal, const char* term, const char* no_color,
                   const char* clicolor_force) {
  const bool forced = clicolor_force && *clicolor_force && std::strcmp(clicolor_force, "0") != 0;
  const bool dumb = term && std::strcmp(term, "dumb") == 0;
  const bool refused = no_color && *no_color;
  return (terminal || forced) && !dumb && !refused;
}

namespace {

bool target_coloured(const Writer& target, LogColour colour) {
  if (colour == LogColour::kAlways) return true;
  const int fd = target.fd();
  return fd >= 0 && colour_wanted(isatty(fd) == 1, std::getenv("TERM"), std::getenv("NO_COLOR"),
                                  std::getenv("CLICOLOR_FORCE"));
}

}  // namespace

ScopedLogTarget::ScopedLogTarget(Writer& target, Writer* flush_before_abort, LogColour colour)
    : previous_target_(log_target),
      previous_flush_before_abort_(abort_flush_target),
      previous_mask_(always_fatal),
      previous_colour_(colour_on) {
  log_target = &target;
  abort_flush_target = flush_before_abort;
  always_fatal = kDefaultAlwaysFatal;
  colour_on = target_coloured(target, colour);
}

ScopedLogTarget::~ScopedLogTarget() {
  log_target = previous_target_;
  abort_flush_target = previous_flush_before_abort_;
  always_fatal = previous_mask_;
  colour_on = previous_colour_;
}

std::string y_log_location(std::string_view name, std::uint64_t line, std::uint64_t column) {
  std::string place = colour_on ? std::string(kPlaceColour) : std::string();
  append_escaped(place, name);
  place += ':' + std::to_string(line) + ':' + std::to_string(column) + ':';
  if (colour_on) place += kColourEnd;
  place += ' ';
  return place;
}
