// Running out of memory as a failed run that keeps its output, not an abort.
#pragma once

#include <new>
#include <string_view>

class Writer;

// Hands what `out` holds to its sink, then writes "DOMAIN: error: out of memory" as one line to
// `err` and flushes it. Allocates nothing. Returns the exit status of such a run, 1.
int report_out_of_memory(std::string_view domain, Writer& out, Writer& err);

// Returns what `body()` returns; when an allocation inside it fails, reports that as
// report_out_of_memory does and returns its status. `out` and `err` must outlive the call.
template <typename Body>
int run_reporting_out_of_memory(std::string_view domain, Writer& out, Writer& err, Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return report_out_of_memory(domain, out, err);
  }
}
