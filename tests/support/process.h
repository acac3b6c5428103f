// Runs a built program as a child process and captures what it writes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ProcessResult {
  int status = -1;  // exit status, or 128 plus the signal that ended the child
  std::string out;
  std::string err;
  long peak_kib = 0;         // the child's largest resident set, in KiB
  bool dumped_core = false;  // the system wrote a core of the child, wherever that went
  // The soft core-size limit the child ended with, as the system lists it ("0", "unlimited"),
  // where the child was started with a core limit of its own; empty otherwise.
  std::string core_limit_at_exit;
};

// Where a child's standard streams come from and go to. By default `input` is fed on a pipe and
// both outputs are captured; a descriptor given instead is handed over as it stands (the caller
// keeps and closes it).
struct ChildStreams {
  static constexpr int kPipe = -1;
  static constexpr int kClosed = -2;

  std::string input;
  int stdin_fd = kPipe;
  int stdout_fd = kPipe;  // or kClosed: the child starts with descriptor 1 closed
  int stderr_fd = kPipe;
  // The parent ignores SIGPIPE and children inherit that; this restores the default action.
  bool default_sigpipe = false;
  // A child still running after this long is killed (its status then tells of SIGKILL).
  int timeout_seconds = 120;
  // Limits the child starts under, in bytes; 0 keeps the parent's. A larger stack limit also
  // lets a larger argument vector through.
  std::size_t address_space_limit = 0;
  std::size_t stack_limit = 0;
  // SIZE_MAX asks for as large a core as the hard limit allows.
  std::size_t core_limit = 0;
  // The folder the child starts in; empty keeps the parent's.
  std::string working_dir;
  // Changes to the environment the child starts with: "NAME=VALUE" sets NAME, "NAME" unsets it.
  // CLICOLOR_FORCE is unset unless set here, so that the runner's own setting colours no test.
  std::vector<std::string> environment;
};

// Runs `program` with `args` (not including argv[0], which is `program`), wired as `streams` says.
ProcessResult run_child(const std::string& program, const std::vector<std::string>& args,
                        const ChildStreams& streams);

// Runs `program` with `args`, feeding `input` on standard input. When `stdout_path` is not
// empty, standard output goes to that file instead.
ProcessResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input = "", const std::string& stdout_path = "");

// The peak resident memory a child reports when it exits at once, in KiB: the pages it shares with
// this process from the fork on, which every child's `peak_kib` counts as well.
long peak_kib_of_an_empty_child();

// The whole content of a file; fails the current test when it cannot be read.
std::string read_file(const std::string& path);
