// Tests of buffered output: byte counts and the sticky failure flag.
#include "platform/output.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A sink that takes `capacity` bytes in all and then fails with ENOSPC.
struct LimitedSink {
  std::string* received;
  std::size_t capacity;
  bool operator()(std::string_view bytes) {
    std::size_t room = capacity - received->size();
    received->append(bytes.substr(0, room));
    if (bytes.size() <= room) return true;
    errno = ENOSPC;
    return false;
  }
};

TEST(WriterTest, CountsAreBytesOfTheFormattedText) {
  std::string text;
  Writer out = Writer::to_string(&text);
  EXPECT_EQ(y_fprintf(out, "%s_%s (", "pre\xc3\xa9", "VOID__INT"), 17);
  EXPECT_EQ(out.printf("%5d|", 42), 6);
  out.puts("tail");
  out.putc('\n');
  EXPECT_TRUE(out.flush());
  EXPECT_EQ(text, "pre\xc3\xa9_VOID__INT (   42|tail\n");
}

TEST(WriterTest, LongFormattedTextIsWrittenWhole) {
  std::string text;
  Writer out = Writer::to_string(&text);
  std::string long_word(100000, 'x');
  EXPECT_EQ(out.printf("<%s>", long_word.c_str()), 100002);
  out.flush();
  EXPECT_EQ(text, "<" + long_word + ">");
}

TEST(WriterTest, FailureIsStickyAndKeepsWhatGotThrough) {
  std::string received;
  Writer out(LimitedSink{&received, 70000});
  std::string block(40000, 'a');
  out.puts(block);
  out.puts(std::string(40000, 'b'));  // overflows the buffer: the first block is handed on
  EXPECT_FALSE(out.failed());
  EXPECT_EQ(out.printf("%s", "counted all the same"), 20);
  EXPECT_FALSE(out.flush());
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(out.error(), ENOSPC);
  EXPECT_EQ(received, block + std::string(30000, 'b'));
  out.puts("more");
  EXPECT_FALSE(out.flush());
  EXPECT_EQ(received.size(), 70000u);
}

TEST(WriterTest, FullDeviceFailsOnFlush) {
  int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  Writer out = Writer::to_fd(fd);
  out.puts("x");
  EXPECT_FALSE(out.flush());
  EXPECT_EQ(out.error(), ENOSPC);
  close(fd);
}

}  // namespace
