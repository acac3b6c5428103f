// Reading and writing descriptors through signals and non-blocking descriptors.
#pragma once

#include <sys/types.h>
#include <cstddef>
#include <string_view>

// Reads at most `size` bytes from `fd`, going on after EINTR and, on a non-blocking descriptor,
// waiting until it is readable after EAGAIN. Returns the count, 0 at the end, or -1 with errno set.
ssize_t read_some(int fd, char* buffer, std::size_t size);

// Writes all of `bytes` to `fd`, going on after EINTR and, on a non-blocking descriptor, waiting
// until it is writable again after EAGAIN. Returns false with errno set when a write fails.
bool write_all(int fd, std::string_view bytes);
