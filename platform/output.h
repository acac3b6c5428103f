// Buffered text output: direct appends of text, spaces and decimals, and formatted writes.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

// Receives a block of bytes; returns false (with errno set) when the bytes could not be written.
using ByteSink = std::function<bool(std::string_view bytes)>;

// Bytes collect in one buffer and reach the sink in blocks of up to kBufferSize bytes. A write
// failure is sticky: once a block fails, no later byte reaches the sink and failed() stays true.
// Counts returned by y_fprintf are those of the text written, whether or not it reaches the sink.
class Writer {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  explicit Writer(ByteSink sink);
  // Writes to a descriptor that the caller keeps open and closes, as write_all does.
  static Writer to_fd(int fd);
  // Appends to a string that must outlive the writer.
  static Writer to_string(std::string* text);
  // Not movable, so no writer is ever left to flush a buffer that it has handed on.
  Writer(Writer&&) = delete;
  ~Writer();

  // Adds `text` after what is buffered; when it does not fit, the buffer goes to the sink first,
  // and a text as long as the buffer goes to it directly.
  void append(std::string_view text) {
    if (text.size() > room()) return append_long(text);
    std::memcpy(next_, text.data(), text.size());
    next_ += text.size();
  }
  // Adds `count` spaces, however many.
  void append_spaces(std::size_t count) {
    if (count > room()) return append_long_spaces(count);
    std::memset(next_, ' ', count);
    next_ += count;
  }
  // Adds `value` in decimal, without sign or padding. The digits are written straight into the
  // buffer, which goes to the sink first when the longest decimal might not fit.
  void append_decimal(unsigned long value) {
    if (room() < kMostDigits) flush();
    next_ = std::to_chars(next_, end_, value).ptr;
  }
  // The descriptor a writer made by to_fd writes to; -1 for any other writer.
  int fd() const { return fd_; }

  // Hands buffered bytes to the sink; returns false when any write so far has failed.
  bool flush();
  bool failed() const { return failed_; }
  // errno of the first failure, 0 while none.
  int error() const { return error_; }

 private:
  static constexpr std::size_t kMostDigits = std::numeric_limits<unsigned long>::digits10 + 1;

  Writer(ByteSink sink, int fd);

  std::size_t room() const { return static_cast<std::size_t>(end_ - next_); }
  std::string_view buffered() const {
    return std::string_view(buffer_.data(), static_cast<std::size_t>(next_ - buffer_.data()));
  }
  void append_long(std::string_view text);
  void append_long_spaces(std::size_t count);
  void deliver(std::string_view bytes);

  ByteSink sink_;
  std::array<char, kBufferSize> buffer_;
  // The next byte to fill and the end of the buffer.
  char* next_ = nullptr;
  char* end_ = nullptr;
  bool failed_ = false;
  int error_ = 0;
  int fd_ = -1;
};

// Appends the formatted text; returns its number of bytes.
[[gnu::format(printf, 2, 3)]] int y_fprintf(Writer& out, const char* format, ...);
