// Waiting on a descriptor that is not ready, for code that reads or writes non-blocking ones.
#include "platform/fd_wait.h"

#include <poll.h>
#include <cerrno>

bool wait_for_fd(int fd, short events) {
  pollfd ready = {fd, events, 0};
  for (;;) {
    if (::poll(&ready, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}
