// Buffered text output whose formatted writes report how many bytes they formatted.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Receives a block of bytes; returns false (with errno set) when the bytes could not be written.
using ByteSink = std::function<bool(std::string_view bytes)>;

// A write failure is sticky: once a block fails, later writes are dropped and failed() stays true.
// Counts returned by printf are the bytes of the formatted text, whether or not they reach the sink.
class Writer {
 public:
  explicit Writer(ByteSink sink);
  // Writes to a descriptor that the caller keeps open and closes.
  static Writer to_fd(int fd);
  // Appends to a string that must outlive the writer.
  static Writer to_string(std::string* text);
  Writer(Writer&&) = default;
  Writer& operator=(Writer&&) = default;
  ~Writer();

  [[gnu::format(printf, 2, 3)]] int printf(const char* format, ...);
  int vprintf(const char* format, std::va_list args);
  void puts(std::string_view text);
  void putc(char c);

  // Hands buffered bytes to the sink; returns false when any write so far has failed.
  bool flush();
  bool failed() const { return failed_; }
  // errno of the first failure, 0 while none.
  int error() const { return error_; }

 private:
  static constexpr std::size_t kBufferSize = 64 * 1024;
  void deliver(std::string_view bytes);

  ByteSink sink_;
  std::string buffer_;
  bool failed_ = false;
  int error_ = 0;
};

// The base library's spelling of a formatted write; returns the number of bytes formatted.
[[gnu::format(printf, 2, 3)]] int y_fprintf(Writer& out, const char* format, ...);
