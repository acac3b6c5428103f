// An anonymous in-memory file holding fuzzer bytes, reachable by descriptor and by path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class MemoryFile {
 public:
  // Holds `bytes`, with the offset back at 0. Aborts when no such file can be made: a fuzzer
  // that silently stops reading its input would report nothing.
  explicit MemoryFile(std::string_view bytes);
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int fd() const { return fd_; }
  // A name that open() resolves to this file, as a command line would give it.
  std::string path() const;

 private:
  int fd_;
};

// Views fuzzer data as bytes to take from the front; an exhausted source gives zeros.
class FuzzBytes {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t take_byte() {
    if (rest_.empty()) return 0;
    auto byte = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};
