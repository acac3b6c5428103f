// Entry point of typetree.
#include <string>
#include <vector>

#include "platform/output.h"
#include "yobject/typetree/driver.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  Writer out = Writer::to_fd(1);
  Writer err = Writer::to_fd(2);
  return run(args, out, err);
}
