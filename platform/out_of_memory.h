// Running out of memory as a failed run that keeps its output, not an abort.
#pragma once

#include <new>
#include <string_view>

class Writer;

// Hands what `out` holds to its sink, then writes "DOMAIN: error: out of memory" as one line to
// `err` and flushes it. Allocates nothing. Returns the exit status of such a run, 1.
int report_out_of_memory(std::string_view domain, Writer& out, Writer& err);

// For its lifetime, an allocation that fails is reported as report_out_of_memory does, and the
// process ends at once with its status. Nothing is thrown: an exception needs memory of its own,
// which is what has run out. `out` and `err` must outlive the guard; the handler of failed
// allocations that was in force before comes back when it ends.
class OutOfMemoryGuard {
 public:
  OutOfMemoryGuard(std::string_view domain, Writer& out, Writer& err);
  ~OutOfMemoryGuard();
  OutOfMemoryGuard(const OutOfMemoryGuard&) = delete;
  OutOfMemoryGuard& operator=(const OutOfMemoryGuard&) = delete;

 private:
  std::new_handler previous_;
};
