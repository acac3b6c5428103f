// Running out of memory as a failed run that keeps its output, not an abort.
#include "platform/out_of_memory.h"

#include <cstddef>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/descriptor_io.h"
#include "platform/output.h"

namespace {

// Each sink tags what reaches it, so the order of output and error shows.
Writer tagged(std::string* delivered, const char* tag) {
  return Writer([delivered, tag](std::string_view bytes) {
    *delivered += tag;
    delivered->append(bytes);
    return true;
  });
}

TEST(OutOfMemory, GeneratedOutputIsFlushedBeforeTheOneErrorLine) {
  std::string delivered;
  Writer out = tagged(&delivered, "out:");
  Writer err = tagged(&delivered, "err:");
  out.append("generated\nhalf a li");
  err.append("warning: earlier\n");
  EXPECT_EQ(report_out_of_memory("Sigweave", out, err), 1);
  EXPECT_EQ(delivered,
            "out:generated\nhalf a li"
            "err:warning: earlier\nSigweave: error: out of memory\n");
}

// The same tags, written to standard error at once, which a death test sees.
Writer tagged_to_stderr(const char* tag) {
  return Writer([tag](std::string_view bytes) { return write_all(2, tag) && write_all(2, bytes); });
}

// An allocation that fails under the guard ends the process with the report and status 1, and
// no exception: throwing would need memory of its own.
TEST(OutOfMemoryDeathTest, AFailedAllocationEndsTheRunWithTheReport) {
#ifdef SIGWEAVE_SANITIZED
  GTEST_SKIP() << "a sanitizer ends the process itself when an allocation fails";
#endif
  EXPECT_EXIT(
      {
        Writer out = tagged_to_stderr("out:");
        Writer err = tagged_to_stderr("err:");
        OutOfMemoryGuard guard("Sigweave", out, err);
        out.append("generated\nhalf a li");
        err.append("warning: earlier\n");
        volatile std::size_t too_much = std::numeric_limits<std::ptrdiff_t>::max();
        try {
          ::operator delete(::operator new(too_much));
        } catch (...) {
          write_all(2, "thrown\n");
        }
        write_all(2, "went on\n");
      },
      testing::ExitedWithCode(1),
      "^out:generated\nhalf a lierr:warning: earlier\nSigweave: error: out of memory\n$");
}

// A guard that ends gives back the handler it found, and a run that ends by itself reports
// nothing.
TEST(OutOfMemory, AGuardThatEndsRestoresTheHandlerItFound) {
  std::string delivered;
  Writer out = tagged(&delivered, "out:");
  Writer err = tagged(&delivered, "err:");
  std::new_handler before = std::get_new_handler();
  {
    OutOfMemoryGuard guard("typetree", out, err);
    EXPECT_NE(std::get_new_handler(), before);
  }
  EXPECT_EQ(std::get_new_handler(), before);
  EXPECT_EQ(delivered, "");
}

}  // namespace
