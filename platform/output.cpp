// Buffered text output: direct appends of text, spaces and decimals, and formatted writes.
#include "platform/output.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <utility>

#include "platform/descriptor_io.h"
#include "platform/strings.h"

Writer::Writer(ByteSink sink) : Writer(std::move(sink), -1) {}

Writer::Writer(ByteSink sink, int fd)
    : sink_(std::move(sink)),
      next_(buffer_.data()),
      end_(buffer_.data() + buffer_.size()),
      fd_(fd) {}

// The result is built directly in the caller's variable, which is what lets a type that cannot be
// moved be returned. It also keeps `next_` and `end_` valid, since they point into the object's
// own buffer.
Writer Writer::to_fd(int fd) {
  return Writer([fd](std::string_view bytes) { return write_all(fd, bytes); }, fd);
}

Writer Writer::to_string(std::string* text) {
  return Writer([text](std::string_view bytes) {
    text->append(bytes);
    return true;
  });
}

Writer::~Writer() { flush(); }

void Writer::append_long(std::string_view text) {
  // What is buffered goes first, or the long text would overtake it. The buffer is then empty, so
  // a shorter text fits and append cannot come back here.
  flush();
  if (text.size() < buffer_.size()) return append(text);
  deliver(text);
}

void Writer::append_long_spaces(std::size_t count) {
  while (count > 0) {
    if (room() == 0) flush();
    std::size_t run = std::min(count, room());
    std::memset(next_, ' ', run);
    next_ += run;
    count -= run;
  }
}

bool Writer::flush() {
  if (next_ != buffer_.data()) {
    deliver(buffered());
    // Emptied after a failed delivery too, so later appends still find room.
    next_ = buffer_.data();
  }
  return !failed_;
}

void Writer::deliver(std::string_view bytes) {
  if (failed_) return;
  if (!sink_(bytes)) {
    failed_ = true;
    // EIO stands in when the sink left errno at 0, so a failure never reads as none.
    error_ = errno ? errno : EIO;
  }
}

int y_fprintf(Writer& out, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string text = y_strdup_vprintf(format, args);
  va_end(args);
  out.append(text);
  return static_cast<int>(text.size());
}
