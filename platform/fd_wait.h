// Waiting on a descriptor that is not ready, for code that reads or writes non-blocking ones.
#pragma once

// Waits until `fd` is ready for `events` (POLLIN, POLLOUT); false when the wait itself fails, with
// errno telling why.
bool wait_for_fd(int fd, short events);
