// Reading and writing descriptors through signals and non-blocking descriptors, and buffered text
// output over them: direct appends of text, spaces and decimals, and formatted writes.
#include "platform/output.h"

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <utility>

#include "platform/strings.h"

namespace {

// Waits until `fd` is ready for `events` (POLLIN, POLLOUT); false when the wait itself fails, with
// errno telling why.
bool wait_for_fd(int fd, short events) {
  pollfd ready = {fd, events, 0};
  for (;;) {
    if (::poll(&ready, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

ssize_t read_some(int fd, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_for_fd(fd, POLLIN)) continue;
    return n;
  }
}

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

Writer::Writer(ByteSink sink) : Writer(std::move(sink), -1) {}

Writer::Writer(ByteSink sink, int fd)
    : sink_(std::move(sink)),
      next_(buffer_.data()),
      end_(buffer_.data() + buffer_.size()),
      fd_(fd) {}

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
  std::string text = y_strdup_vprintf(format, args);
  va_end(args);
  out.append(text);
  return static_cast<int>(text.size());
}
