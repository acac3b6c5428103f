// Buffered text output: direct appends of text, spaces and decimals, and formatted writes.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Receives a block of bytes; returns false (with errno set) when the bytes could not be written.
using ByteSink = std::function<bool(std::string_view bytes)>;

// Writes all of `bytes` to `fd`, going on after EINTR and, on a non-blocking descriptor, waiting
// until it is writable again after EAGAIN. Returns false with errno set when a write fails.
bool write_all(int fd, std::string_view bytes);

// Bytes collect in one large buffer and reach the sink in blocks of up to kBufferSize bytes.
// A write failure is sticky: once a block fails, later blocks are dropped and failed() stays true.
// Counts returned by printf and column() are those of the text written, whether or not it reaches
// the sink.
class Writer {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  explicit Writer(ByteSink sink);
  // Writes to a descriptor that the caller keeps open and closes.
  static Writer to_fd(int fd);
  // Appends to a string that must outlive the writer.
  static Writer to_string(std::string* text);
  Writer(Writer&&) = default;
  Writer& operator=(Writer&&) = default;
  ~Writer();

  // Adds `text` after what is buffered; when it does not fit, the buffer goes to the sink first,
  // and a text as long as the buffer goes to it directly.
  void append(std::string_view text) {
    if (text.size() > kBufferSize - used_) return append_long(text);
    copy_bytes(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
  }
  // Adds `count` spaces, however many.
  void append_spaces(std::size_t count) {
    // The second test is implied by the first; it tells the compiler the run's bound.
    if (count > kBufferSize - used_ || count > kBufferSize) return append_long_spaces(count);
    if (count <= kSpaces.size()) {
      copy_bytes(buffer_.get() + used_, kSpaces.data(), count);
    } else {
      std::memset(buffer_.get() + used_, ' ', count);
    }
    used_ += count;
  }
  // Adds `value` in decimal, without sign or padding.
  void append_decimal(unsigned long value) {
    if (value >= 10 || used_ == kBufferSize) return append_long_decimal(value);
    buffer_[used_++] = static_cast<char>('0' + value);
  }
  void puts(std::string_view text) { append(text); }
  void putc(char c) { append(std::string_view(&c, 1)); }
  // Formats straight into the buffer; returns the number of bytes formatted, or a negative number
  // for a format that vsnprintf rejects.
  [[gnu::format(printf, 2, 3)]] int printf(const char* format, ...);
  [[gnu::format(printf, 2, 0)]] int vprintf(const char* format, std::va_list args);

  // Bytes written since the last newline: the zero-based column the next byte lands in.
  std::size_t column() const;

  // Hands buffered bytes to the sink; returns false when any write so far has failed.
  bool flush();
  bool failed() const { return failed_; }
  // errno of the first failure, 0 while none.
  int error() const { return error_; }

 private:
  // Most appended texts are names and fixed pieces of a line: those are copied in a few moves of
  // fixed size, without a call.
  static void copy_bytes(char* to, const char* from, std::size_t size) {
    if (size > 64) {
      std::memcpy(to, from, size);
    } else if (size > 32) {
      std::memcpy(to, from, 32);
      std::memcpy(to + size - 32, from + size - 32, 32);
    } else if (size > 16) {
      std::memcpy(to, from, 16);
      std::memcpy(to + size - 16, from + size - 16, 16);
    } else if (size >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + size - 4, from + size - 4, 4);
    } else {
      for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
    }
  }
  void append_long(std::string_view text);
  void append_long_spaces(std::size_t count);
  void append_long_decimal(unsigned long value);
  void deliver(std::string_view bytes);

  static constexpr std::string_view kSpaces =
      "                                                                ";
  static_assert(kSpaces.size() == 64);

  ByteSink sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  // The column at the first byte of the buffer.
  std::size_t buffer_column_ = 0;
  bool failed_ = false;
  int error_ = 0;
};

// The base library's spelling of a formatted write; returns the number of bytes formatted.
[[gnu::format(printf, 2, 3)]] int y_fprintf(Writer& out, const char* format, ...);
