// Running out of memory as a failed run that keeps its output, not an abort.
#include "platform/out_of_memory.h"

#include <cstdlib>

#include "platform/log.h"
#include "platform/output.h"

namespace {

// The run that a failed allocation ends.
struct GuardedRun {
  std::string_view domain;
  Writer* out = nullptr;
  Writer* err = nullptr;
};
GuardedRun guarded;

[[noreturn]] void end_out_of_memory() {
  std::_Exit(report_out_of_memory(guarded.domain, *guarded.out, *guarded.err));
}

}  // namespace

// Both writers own their buffers already, so nothing here asks for memory.
int report_out_of_memory(std::string_view domain, Writer& out, Writer& err) {
  out.flush();
  y_write_error_line(err, domain, "out of memory");
  return 1;
}

OutOfMemoryGuard::OutOfMemoryGuard(std::string_view domain, Writer& out, Writer& err)
    : previous_(std::get_new_handler()) {
  guarded = {domain, &out, &err};
  std::set_new_handler(end_out_of_memory);
}

OutOfMemoryGuard::~OutOfMemoryGuard() {
  std::set_new_handler(previous_);
  guarded = {};
}
