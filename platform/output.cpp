// Buffered text output: direct appends of text, spaces and decimals, and formatted writes.
#include "platform/output.h"

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/fd_wait.h"
#include "platform/strings.h"

namespace {

// The column after `bytes`, given the column before them.
std::size_t column_after(std::string_view bytes, std::size_t column) {
  std::size_t newline = bytes.rfind('\n');
  return newline == std::string_view::npos ? column + bytes.size() : bytes.size() - newline - 1;
}

}  // namespace

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!wait_for_fd(fd, POLLOUT)) return false;
      continue;
    }
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

Writer::Writer(ByteSink sink)
    : sink_(std::move(sink)),
      buffer_(kBufferSize),
      next_(buffer_.data()),
      end_(buffer_.data() + buffer_.size()) {}

Writer Writer::to_fd(int fd) {
  return Writer([fd](std::string_view bytes) { return write_all(fd, bytes); });
}

Writer Writer::to_string(std::string* text) {
  return Writer([text](std::string_view bytes) {
    text->append(bytes);
    return true;
  });
}

Writer::~Writer() { flush(); }

void Writer::append_long(std::string_view text) {
  flush();
  if (text.size() < buffer_.size()) return append(text);
  buffer_column_ = column_after(text, buffer_column_);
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

int Writer::printf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  int n = vprintf(format, args);
  va_end(args);
  return n;
}

int Writer::vprintf(const char* format, std::va_list args) {
  // Formats straight into the buffer when the text fits what is left of it; vsnprintf needs one
  // byte more for its terminator.
  std::va_list copy;
  va_copy(copy, args);
  std::size_t room = this->room();
  int n = std::vsnprintf(next_, room, format, copy);
  va_end(copy);
  if (n < 0) return n;
  if (static_cast<std::size_t>(n) < room) {
    next_ += n;
  } else {
    append(y_strdup_vprintf(format, args));
  }
  return n;
}

std::size_t Writer::column() const { return column_after(buffered(), buffer_column_); }

bool Writer::flush() {
  if (next_ != buffer_.data()) {
    std::string_view bytes = buffered();
    buffer_column_ = column_after(bytes, buffer_column_);
    deliver(bytes);
    next_ = buffer_.data();
  }
  return !failed_;
}

void Writer::deliver(std::string_view bytes) {
  if (failed_) return;
  if (!sink_(bytes)) {
    failed_ = true;
    error_ = errno ? errno : EIO;
  }
}

int y_fprintf(Writer& out, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  int n = out.vprintf(format, args);
  va_end(args);
  return n;
}
