// An anonymous in-memory file holding fuzzer bytes, reachable by descriptor and by path.
#include "fuzz/memory_file.h"

#include <sys/mman.h>
#include <unistd.h>
#include <cstdlib>

MemoryFile::MemoryFile(std::string_view bytes) : fd_(memfd_create("fuzz-input", MFD_CLOEXEC)) {
  if (fd_ < 0) std::abort();
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n <= 0) std::abort();
    written += static_cast<std::size_t>(n);
  }
  if (::lseek(fd_, 0, SEEK_SET) != 0) std::abort();
}

MemoryFile::~MemoryFile() { ::close(fd_); }

std::string MemoryFile::path() const { return "/proc/self/fd/" + std::to_string(fd_); }
