// Tests of descriptor reads and writes: waits on non-blocking descriptors, ends and failures.
#include "platform/descriptor_io.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A non-blocking pipe whose reader starts late: the writer waits instead of failing.
TEST(DescriptorIoTest, WriteAllWaitsForASlowReader) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  ASSERT_EQ(fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK), 0);
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char buf[4096];
    for (;;) {
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      received.append(buf, static_cast<std::size_t>(n));
      if (received.size() % (16 * 4096) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  std::string expected;
  for (unsigned i = 0; i < 100000; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_TRUE(write_all(fds[1], expected));
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected);
}

// A non-blocking pipe that is empty for a while: the reader waits for its bytes instead of
// failing, and then finds the end.
TEST(DescriptorIoTest, ReadSomeWaitsForBytesAndThenTheEnd) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  ASSERT_EQ(fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK), 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(write_all(fds[1], "AB"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    close(fds[1]);
  });
  char buf[8];
  ssize_t first = read_some(fds[0], buf, sizeof buf);
  std::string got(buf, static_cast<std::size_t>(std::max<ssize_t>(first, 0)));
  ssize_t second = read_some(fds[0], buf, sizeof buf);
  writer.join();
  close(fds[0]);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(got, "AB");
  EXPECT_EQ(second, 0);
}

TEST(DescriptorIoTest, FailuresKeepTheirError) {
  int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  errno = 0;
  EXPECT_FALSE(write_all(fd, "x"));
  EXPECT_EQ(errno, ENOSPC);
  close(fd);
  fd = ::open(".", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  char buf[8];
  errno = 0;
  EXPECT_EQ(read_some(fd, buf, sizeof buf), -1);
  EXPECT_EQ(errno, EISDIR);
  close(fd);
}

}  // namespace
