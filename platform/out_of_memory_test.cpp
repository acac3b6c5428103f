// Running out of memory as a failed run that keeps its output, not an abort.
#include "platform/out_of_memory.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/output.h"

namespace {

struct GuardCase {
  const char* name;
  bool runs_out;
  int status;
  std::string delivered;  // what reached the sinks before the writers ended, in order
};

// Each sink tags what reaches it, so the order of output and error shows.
Writer tagged(std::string* delivered, const char* tag) {
  return Writer([delivered, tag](std::string_view bytes) {
    *delivered += tag;
    delivered->append(bytes);
    return true;
  });
}

TEST(OutOfMemory, GeneratedOutputIsFlushedBeforeTheOneErrorLine) {
  const GuardCase kCases[] = {
      {"the body returns", false, 3, ""},
      {"an allocation fails", true, 1,
       "out:generated\nhalf a li"
       "err:warning: earlier\nSigweave: error: out of memory\n"},
  };
  for (const GuardCase& row : kCases) {
    SCOPED_TRACE(row.name);
    std::string delivered;
    Writer out = tagged(&delivered, "out:");
    Writer err = tagged(&delivered, "err:");
    int status = run_reporting_out_of_memory("Sigweave", out, err, [&] {
      out.append("generated\nhalf a li");
      err.append("warning: earlier\n");
      if (row.runs_out) throw std::bad_alloc();
      return 3;
    });
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(delivered, row.delivered);
  }
}

// Only a failed allocation is a run's own ending; anything else passes through.
TEST(OutOfMemory, OtherExceptionsPassThrough) {
  std::string delivered;
  Writer out = tagged(&delivered, "out:");
  Writer err = tagged(&delivered, "err:");
  EXPECT_THROW(run_reporting_out_of_memory("typetree", out, err,
                                           []() -> int { throw std::length_error("long"); }),
               std::length_error);
  EXPECT_EQ(delivered, "");
}

}  // namespace
