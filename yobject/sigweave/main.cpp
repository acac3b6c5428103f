// Entry point of sigweave.
#include <csignal>
#include <string>
#include <vector>

#include "platform/out_of_memory.h"
#include "platform/output.h"
#include "yobject/sigweave/driver.h"

int main(int argc, char** argv) {
  // A reader that went away is a failed write, reported and ended with status 1 like any other.
  std::signal(SIGPIPE, SIG_IGN);
  // Static, as the buffers of two writers fill a small stack; they are made before anything can
  // run out of memory, so that running out can be reported through them.
  static Writer out = Writer::to_fd(1);
  static Writer err = Writer::to_fd(2);
  OutOfMemoryGuard guard("Sigweave", out, err);
  return run(std::vector<std::string>(argv, argv + argc), out, err);
}
