// Buffered text output whose formatted writes report how many bytes they formatted.
#include "platform/output.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "platform/strings.h"

Writer::Writer(ByteSink sink) : sink_(std::move(sink)) { buffer_.reserve(kBufferSize); }

Writer Writer::to_fd(int fd) {
  return Writer([fd](std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  });
}

Writer Writer::to_string(std::string* text) {
  return Writer([text](std::string_view bytes) {
    text->append(bytes);
    return true;
  });
}

Writer::~Writer() {
  if (sink_) flush();
}

int Writer::printf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  int n = vprintf(format, args);
  va_end(args);
  return n;
}

int Writer::vprintf(const char* format, std::va_list args) {
  // Short texts, nearly all of them, go through a stack buffer without allocating.
  char small[256];
  std::va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return n;
  if (static_cast<std::size_t>(n) < sizeof small) {
    puts(std::string_view(small, static_cast<std::size_t>(n)));
  } else {
    puts(y_strdup_vprintf(format, args));
  }
  return n;
}

void Writer::puts(std::string_view text) {
  if (failed_) return;
  if (buffer_.size() + text.size() > kBufferSize) {
    flush();
    if (text.size() >= kBufferSize) {
      deliver(text);
      return;
    }
  }
  buffer_.append(text);
}

void Writer::putc(char c) { puts(std::string_view(&c, 1)); }

bool Writer::flush() {
  if (!buffer_.empty()) {
    deliver(buffer_);
    buffer_.clear();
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
