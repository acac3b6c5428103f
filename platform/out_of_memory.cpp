// Running out of memory as a failed run that keeps its output, not an abort.
#include "platform/out_of_memory.h"

#include "platform/log.h"
#include "platform/output.h"

// Both writers own their buffers already, so nothing here asks for memory.
int report_out_of_memory(std::string_view domain, Writer& out, Writer& err) {
  out.flush();
  y_write_error_line(err, domain, "out of memory");
  return 1;
}
