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

  class Batch;

  // Adds `text` after what is buffered; when it does not fit, the buffer goes to the sink first,
  // and a text as long as the buffer goes to it directly.
  inline void append(std::string_view text);
  // Adds `count` spaces, however many.
  inline void append_spaces(std::size_t count);
  // Adds `value` in decimal, without sign or padding.
  inline void append_decimal(unsigned long value);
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
      "                                                                "
      "                                                                ";
  static_assert(kSpaces.size() == 128);

  friend class Batch;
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

// A run of appends that keeps the writer's position in itself: a byte stored through a char
// pointer may be any object's, the writer's position too, so the writer's own appends reload and
// store it at every step, while a batch that lives on the stack keeps it in registers. The writer
// takes the position back when the batch ends; while one is open, nothing else may write to the
// writer or ask its column.
class Writer::Batch {
 public:
  explicit Batch(Writer& out)
      : out_(out), next_(out.buffer_.get() + out.used_), end_(out.buffer_.get() + kBufferSize) {}
  ~Batch() { settle(); }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // The same as the writer's appends of the same names.
  void append(std::string_view text) {
    if (text.size() > room()) {
      settle();
      out_.append_long(text);
      return resume();
    }
    copy_bytes(next_, text.data(), text.size());
    next_ += text.size();
  }
  void append_spaces(std::size_t count) {
    // The second test is implied by the first; it tells the compiler the run's bound.
    if (count > room() || count > kBufferSize) {
      settle();
      out_.append_long_spaces(count);
      return resume();
    }
    if (count <= 64) {
      copy_bytes(next_, kSpaces.data(), count);
    } else if (count <= kSpaces.size()) {
      // Continuation lines of a marshaller's head mostly start some sixty to a hundred bytes in.
      std::memcpy(next_, kSpaces.data(), 64);
      std::memcpy(next_ + count - 64, kSpaces.data(), 64);
    } else {
      std::memset(next_, ' ', count);
    }
    next_ += count;
  }
  void append_decimal(unsigned long value) {
    if (value >= 10 || next_ == end_) {
      settle();
      out_.append_long_decimal(value);
      return resume();
    }
    *next_++ = static_cast<char>('0' + value);
  }

 private:
  std::size_t room() const { return static_cast<std::size_t>(end_ - next_); }
  void settle() { out_.used_ = static_cast<std::size_t>(next_ - out_.buffer_.get()); }
  void resume() { next_ = out_.buffer_.get() + out_.used_; }

  Writer& out_;
  char* next_;
  char* const end_;
};

void Writer::append(std::string_view text) { Batch(*this).append(text); }
void Writer::append_spaces(std::size_t count) { Batch(*this).append_spaces(count); }
void Writer::append_decimal(unsigned long value) { Batch(*this).append_decimal(value); }
