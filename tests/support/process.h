// Runs a built program as a child process and captures what it writes.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
  int status = -1;  // exit status, or 128 plus the signal that ended the child
  std::string out;
  std::string err;
};

// Runs `program` with `args` (not including argv[0], which is `program`), feeding `input` on
// standard input. When `stdout_path` is not empty, standard output goes to that file instead.
ProcessResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input = "", const std::string& stdout_path = "");

// The whole content of a file; fails the current test when it cannot be read.
std::string read_file(const std::string& path);
