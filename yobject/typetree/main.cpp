// Entry point of typetree.
#include <csignal>
#include <string>
#include <vector>

#include "platform/out_of_memory.h"
#include "platform/output.h"
#include "yobject/typetree/driver.h"

int main(int argc, char** argv) {
  // A reader that went away is a failed write, reported and ended with status 1 like any other.
  std::signal(SIGPIPE, SIG_IGN);
  Writer out = Writer::to_fd(1);
  Writer err = Writer::to_fd(2);
  return run_reporting_out_of_memory("typetree", out, err, [&] {
    return run(std::vector<std::string>(argv, argv + argc), out, err);
  });
}
