// Leveled log messages in named domains, with a set of levels that end the process.
#include "platform/log.h"

#include <cstdarg>
#include <cstdlib>
#include <string>

#include "platform/descriptor_io.h"
#include "platform/output.h"
#include "platform/strings.h"

namespace {

unsigned always_fatal = kDefaultAlwaysFatal;
Writer* log_target = nullptr;
Writer* abort_flush_target = nullptr;

const char* level_name(unsigned level) {
  if (level & Y_LOG_LEVEL_ERROR) return "error";
  if (level & Y_LOG_LEVEL_CRITICAL) return "critical";
  if (level & Y_LOG_LEVEL_WARNING) return "warning";
  return "message";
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

[[noreturn]] void end_process() {
  if (abort_flush_target) abort_flush_target->flush();
  std::abort();
}

// `line` starts with "DOMAIN: " or a location, which the level follows.
void log_with_note(std::string line, unsigned level, std::string_view note, const char* format,
                   std::va_list args) {
  line += level_name(level);
  line += ": ";
  append_escaped(line, y_strdup_vprintf(format, args));
  line += '\n';
  emit(line);
  if (!note.empty()) emit(note);
  unsigned levels = level & ~(Y_LOG_FLAG_RECURSION | Y_LOG_FLAG_FATAL);
  if ((level & Y_LOG_FLAG_FATAL) || (levels & always_fatal)) end_process();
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

void y_write_error_line(Writer& err, std::string_view domain, std::string_view what,
                        std::string_view reason) {
  err.append(domain);
  err.append(": error: ");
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
  unsigned old = y_log_set_always_fatal(Y_LOG_FLAG_RECURSION | Y_LOG_LEVEL_ERROR);
  y_log_set_always_fatal(old | Y_LOG_LEVEL_CRITICAL | Y_LOG_LEVEL_WARNING);
}

ScopedLogTarget::ScopedLogTarget(Writer& target, Writer* flush_before_abort)
    : previous_target_(log_target),
      previous_flush_before_abort_(abort_flush_target),
      previous_mask_(always_fatal) {
  log_target = &target;
  abort_flush_target = flush_before_abort;
  always_fatal = kDefaultAlwaysFatal;
}

ScopedLogTarget::~ScopedLogTarget() {
  log_target = previous_target_;
  abort_flush_target = previous_flush_before_abort_;
  always_fatal = previous_mask_;
}

std::string y_log_location(std::string_view name, std::uint64_t line, std::uint64_t column) {
  std::string place = escaped(name);
  place += ':' + std::to_string(line) + ':' + std::to_string(column) + ": ";
  return place;
}
