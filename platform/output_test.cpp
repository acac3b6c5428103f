// Tests of buffered output: appends, byte counts and the sticky failure flag.
#include "platform/output.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A sink that takes `capacity` bytes in all and then fails with ENOSPC.
struct LimitedSink {
  // The Writer holds the sink inside a std::function, so the bytes go to a string the test owns,
  // and its size doubles as the count of what has been taken.
  std::string* received;
  std::size_t capacity;
  bool operator()(std::string_view bytes) {
    // This cannot wrap below zero, because the append that follows takes at most `room` bytes.
    std::size_t room = capacity - received->size();
    received->append(bytes.substr(0, room));
    if (bytes.size() <= room) return true;
    errno = ENOSPC;
    return false;
  }
};

TEST(WriterTest, EndingAWriterDeliversWhatItHolds) {
  // Declared before the writer, as in the other tests, so the string is still alive when the
  // destructor flushes into it.
  std::string text;
  {
    Writer out = Writer::to_string(&text);
    out.append("held");
  }
  EXPECT_EQ(text, "held");
}

TEST(WriterTest, CountsAreBytesOfTheFormattedText) {
  std::string text;
  Writer out = Writer::to_string(&text);
  // The accented letter is two bytes in UTF-8: 5 for the first word, 1 for the underscore, 9 for
  // the second word and 2 for " (" make 17.
  EXPECT_EQ(y_fprintf(out, "%s_%s (", "pre\xc3\xa9", "VOID__INT"), 17);
  EXPECT_EQ(y_fprintf(out, "%5d|", 42), 6);
  out.append("tail");
  out.append("\n");
  EXPECT_TRUE(out.flush());
  EXPECT_EQ(text, "pre\xc3\xa9_VOID__INT (   42|tail\n");
}

TEST(WriterTest, LongFormattedTextIsWrittenWhole) {
  std::string text;
  Writer out = Writer::to_string(&text);
  std::string long_word(100000, 'x');
  // At 100002 bytes the text exceeds the whole buffer and takes the direct path to the sink.
  EXPECT_EQ(y_fprintf(out, "<%s>", long_word.c_str()), 100002);
  out.flush();
  EXPECT_EQ(text, "<" + long_word + ">");
}

TEST(WriterTest, FailureIsStickyAndKeepsWhatGotThrough) {
  std::string received;
  Writer out(LimitedSink{&received, 70000});
  std::string block(40000, 'a');
  out.append(block);
  out.append(std::string(40000, 'b'));  // overflows the buffer: the first block is handed on
  EXPECT_FALSE(out.failed());
  EXPECT_EQ(y_fprintf(out, "%s", "counted all the same"), 20);
  // The flush hands over 40020 bytes, the b's and the 20 formatted ones, while the sink has room
  // for 30000. It keeps that many b's and fails.
  EXPECT_FALSE(out.flush());
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(out.error(), ENOSPC);
  EXPECT_EQ(received, block + std::string(30000, 'b'));
  // This only lands in the buffer; the flush then discards it without calling the sink and still
  // reports the old failure.
  out.append("more");
  EXPECT_FALSE(out.flush());
  EXPECT_EQ(received.size(), 70000u);
}

// A sink that fails its first block and takes every later one: after the failure nothing more
// may reach it, whatever is written or flushed.
TEST(WriterTest, NothingAfterAFailureIsDelivered) {
  struct Case {
    const char* name;
    std::size_t before;  // bytes written before the first flush
    std::size_t after;   // bytes written after it
  };
  // The second row sends text down the direct path after the failure and makes the run of spaces
  // flush repeatedly. In the third, the first append already fails, so the flush finds an empty
  // buffer and must still return false.
  const Case kCases[] = {
      {"small writes", 5, 5},
      {"a later text fills the buffer", 5, 3 * Writer::kBufferSize},
      {"the first block is a long text", Writer::kBufferSize + 1, 7},
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> blocks;
    bool failed_once = false;
    {
      Writer out([&](std::string_view bytes) {
        if (!failed_once) {
          failed_once = true;
          errno = EPIPE;
          return false;
        }
        blocks.emplace_back(bytes);
        return true;
      });
      out.append(std::string(row.before, 'a'));
      EXPECT_FALSE(out.flush());
      EXPECT_TRUE(failed_once);
      out.append(std::string(row.after, 'b'));
      out.append_spaces(row.after);
      out.append_decimal(12345);
      EXPECT_EQ(y_fprintf(out, "%s", "x"), 1);
      EXPECT_FALSE(out.flush());
      EXPECT_TRUE(out.failed());
      EXPECT_EQ(out.error(), EPIPE);
    }
    // Checked after the writer has gone, so the flush in its destructor is covered too.
    EXPECT_EQ(blocks.size(), 0u);
  }
}

// A writer has one owner: it cannot be moved, so no writer is left with a buffer it gave away.
static_assert(!std::is_move_constructible_v<Writer> && !std::is_copy_constructible_v<Writer>);

TEST(WriterTest, FormattedTextsAroundEveryBoundaryArriveWhole) {
  struct Case {
    std::size_t before;  // bytes already buffered
    std::size_t length;  // bytes of the formatted text
  };
  constexpr std::size_t kFull = Writer::kBufferSize;
  // The rows fall just below, at and just above a full buffer. With kFull - 256 bytes held, a text
  // of 255 leaves one byte free, 256 fills the buffer exactly and 257 forces a flush first. With
  // kFull held there is no room at all, and 3 * kFull goes straight to the sink once the 100 bytes
  // are out.
  const Case kCases[] = {
      {0, 0},
      {0, 1},
      {0, 255},
      {0, 256},
      {0, 257},
      {0, kFull - 1},
      {0, kFull},
      {0, kFull + 1},
      {kFull - 256, 255},
      {kFull - 256, 256},
      {kFull - 256, 257},
      {kFull, 1},
      {kFull - 1, 0},
      {100, 3 * kFull},
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(std::to_string(row.before) + " buffered, " + std::to_string(row.length));
    std::string text;
    Writer out = Writer::to_string(&text);
    std::string head(row.before, 'h');
    std::string word(row.length, 'w');
    out.append(head);
    EXPECT_EQ(y_fprintf(out, "%s", word.c_str()), static_cast<int>(row.length));
    // A short write after the boundary case shows that the buffer position was left right.
    y_fprintf(out, "|%d", 7);
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(text, head + word + "|7");
  }
}

TEST(WriterTest, AppendsOfTextSpacesAndDecimals) {
  std::string text;
  Writer out = Writer::to_string(&text);
  out.append("arg_");
  out.append_decimal(0);
  out.append_spaces(3);
  out.append_decimal(1);
  out.append_spaces(0);
  // No separator comes before this number, so its digits follow the 1 directly and the result
  // reads 14294967295.
  out.append_decimal(4294967295u);
  out.append(",");
  // The largest 64-bit value has 20 digits, the longest decimal that append_decimal must make room
  // for.
  out.append_decimal(18446744073709551615ul);
  out.append("\n");
  EXPECT_TRUE(out.flush());
  EXPECT_EQ(text, "arg_0   14294967295,18446744073709551615\n");
}

// Texts and runs of spaces of every short length come through byte for byte.
TEST(WriterTest, AppendsOfEveryShortLengthKeepEachByte) {
  std::string text;
  Writer out = Writer::to_string(&text);
  std::string expected;
  for (std::size_t length = 0; length <= 140; ++length) {
    std::string piece;
    // The letters run from 'A' to 'z' and begin one further on for each length, so a lost or
    // shifted byte changes the result.
    for (std::size_t i = 0; i < length; ++i)
      piece.push_back(static_cast<char>('A' + (length + i) % 58));
    out.append(piece);
    out.append("|");
    out.append_spaces(length);
    out.append("|");
    expected += piece + "|" + std::string(length, ' ') + "|";
  }
  out.flush();
  EXPECT_EQ(text, expected);
}

// Decimals written where the buffer is nearly full arrive whole, in blocks no longer than the
// buffer.
TEST(WriterTest, DecimalsAtTheEndOfTheBufferArriveWhole) {
  for (std::size_t left = 0; left <= 25; ++left) {
    SCOPED_TRACE(left);
    std::vector<std::string> blocks;
    Writer out([&blocks](std::string_view bytes) {
      blocks.emplace_back(bytes);
      return true;
    });
    const std::string head(Writer::kBufferSize - left, 'h');
    out.append(head);
    out.append_decimal(18446744073709551615ul);
    out.append_decimal(7);
    EXPECT_TRUE(out.flush());
    std::string text;
    for (const std::string& block : blocks) {
      EXPECT_LE(block.size(), Writer::kBufferSize);
      text += block;
    }
    EXPECT_EQ(text, head + "184467440737095516157");
  }
}

TEST(WriterTest, RunsOfSpacesLongerThanTheBuffer) {
  std::string text;
  Writer out = Writer::to_string(&text);
  out.append("x");
  // One byte is already held, so the runs are kBufferSize - 1, then kBufferSize, then the last 6
  // spaces.
  out.append_spaces(Writer::kBufferSize * 2 + 5);
  out.append("y");
  out.flush();
  EXPECT_EQ(text, "x" + std::string(Writer::kBufferSize * 2 + 5, ' ') + "y");
}

TEST(WriterTest, FullDeviceFailsOnFlush) {
  int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  Writer out = Writer::to_fd(fd);
  out.append("x");
  // The append only fills the buffer; the device refuses the byte with ENOSPC when the flush
  // writes it.
  EXPECT_FALSE(out.flush());
  EXPECT_EQ(out.error(), ENOSPC);
  // Closing before the writer is destroyed works here because the failed flush emptied the buffer,
  // leaving the destructor nothing to write.
  close(fd);
}

}  // namespace
