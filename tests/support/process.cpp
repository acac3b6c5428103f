// Runs a built program as a child process and captures what it writes.
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string_view>

#include <gtest/gtest.h>

namespace {

// Owns both ends of a pipe, with -1 for an end that is not open, so closing an end twice does
// nothing. Pass it by reference: the destructor of a copy would close the same descriptors.
struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() {
    // With O_CLOEXEC these ends vanish at execv, while the copies dup2 makes stay open. Otherwise
    // the child would hold the write end of its own input and would not see that input end.
    if (pipe2(fds, O_CLOEXEC) != 0) fds[0] = fds[1] = -1;
  }
  ~Pipe() {
    close_read();
    close_write();
  }
  void close_read() {
    if (fds[0] >= 0) close(fds[0]);
    fds[0] = -1;
  }
  void close_write() {
    if (fds[1] >= 0) close(fds[1]);
    fds[1] = -1;
  }
};

// Puts `fd` at `target`: a pipe end when no descriptor is given, or nothing when it is closed.
void wire(int target, int fd, int pipe_end) {
  if (fd == ChildStreams::kClosed)
    close(target);
  else
    dup2(fd == ChildStreams::kPipe ? pipe_end : fd, target);
}

// Lowers (or, within the hard limit, raises) the soft limit of `resource` to `bytes`; 0 keeps it.
void limit(int resource, std::size_t bytes) {
  rlimit current;
  if (bytes == 0 || getrlimit(resource, &current) != 0) return;
  // setrlimit refuses a soft limit above the hard one, so a request for 64 MiB under a hard limit
  // of 32 MiB becomes 32 MiB.
  current.rlim_cur = std::min(static_cast<rlim_t>(bytes), current.rlim_max);
  setrlimit(resource, &current);
}

std::string_view variable_name(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// The parent's environment with `changes` made (see ChildStreams::environment), built before the
// fork so that the child allocates nothing.
std::vector<std::string> child_environment(const std::vector<std::string>& changes) {
  std::vector<std::string> names = {"CLICOLOR_FORCE"};
  for (const std::string& change : changes) names.emplace_back(variable_name(change));
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    if (std::find(names.begin(), names.end(), variable_name(*entry)) == names.end())
      entries.emplace_back(*entry);
  }
  for (const std::string& change : changes)
    if (change.find('=') != std::string::npos) entries.push_back(change);
  return entries;
}

std::vector<char*> pointers_to(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

[[noreturn]] void exec_child(const std::string& program, std::vector<char*>& argv,
                             std::vector<char*>& envp, Pipe& in, Pipe& out, Pipe& err,
                             const ChildStreams& streams) {
  if (streams.default_sigpipe) signal(SIGPIPE, SIG_DFL);
  limit(RLIMIT_AS, streams.address_space_limit);
  limit(RLIMIT_STACK, streams.stack_limit);
  limit(RLIMIT_CORE, streams.core_limit);
  if (!streams.working_dir.empty() && chdir(streams.working_dir.c_str()) != 0) _exit(127);
  wire(0, streams.stdin_fd, in.fds[0]);
  wire(1, streams.stdout_fd, out.fds[1]);
  wire(2, streams.stderr_fd, err.fds[1]);
  execve(program.c_str(), argv.data(), envp.data());
  _exit(127);
}

// The soft core-size limit in /proc/PID/limits of a child that has ended but is not yet waited for.
std::string core_limit_of(pid_t pid) {
  std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
  const std::string kRow = "Max core file size";
  for (std::string row; std::getline(limits, row);) {
    if (!row.starts_with(kRow)) continue;
    std::istringstream fields(row.substr(kRow.size()));
    std::string soft;
    fields >> soft;
    return soft;
  }
  ADD_FAILURE() << "no core limit listed for " << pid;
  return "";
}

// Feeds `input` and drains both output pipes together, so no pipe can fill up and stall the child.
// Kills the child once `timeout_seconds` have passed.
void exchange(Pipe& in, Pipe& out, Pipe& err, const std::string& input, pid_t pid,
              int timeout_seconds, ProcessResult& result) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  // The parent has to drop the child's ends: while it held a write end itself, reading would not
  // come to an end of file.
  in.close_read();
  out.close_write();
  err.close_write();
  std::size_t written = 0;
  if (input.empty()) in.close_write();
  // A blocking write of a large input would stall while the child waits for its output to drain.
  if (in.fds[1] >= 0) fcntl(in.fds[1], F_SETFL, fcntl(in.fds[1], F_GETFL) | O_NONBLOCK);
  char buf[65536];
  bool killed = false;
  while (out.fds[0] >= 0 || err.fds[0] >= 0) {
    // poll skips negative descriptors and reports no events for them, so closed pipes can keep
    // their places.
    pollfd fds[3] = {{out.fds[0], POLLIN, 0}, {err.fds[0], POLLIN, 0}, {in.fds[1], POLLOUT, 0}};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // With 1500 ms left poll waits that long, and past the deadline it waits 0. After the kill it
    // waits without limit for the outputs to end.
    int wait_ms = killed ? -1 : static_cast<int>(std::max<long long>(left.count(), 0));
    int ready = poll(fds, 3, wait_ms);
    if (ready < 0 && errno != EINTR) break;
    if (ready == 0) {
      kill(pid, SIGKILL);
      killed = true;
      continue;
    }
    if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
      ssize_t n = write(in.fds[1], input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // EAGAIN and EINTR leave `written` as it is for another try. Other errors, such as EPIPE
      // from a child that closed its input, give up the rest.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) in.close_write();
    }
    Pipe* pipes[2] = {&out, &err};
    std::string* sinks[2] = {&result.out, &result.err};
    for (int i = 0; i < 2; ++i) {
      // A hang-up can leave unread data behind, so it leads to a read too; the end is closed once
      // read returns 0 or fails.
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(pipes[i]->fds[0], buf, sizeof buf);
      if (n > 0)
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      else
        pipes[i]->close_read();
    }
  }
  in.close_write();
}

}  // namespace

ProcessResult run_child(const std::string& program, const std::vector<std::string>& args,
                        const ChildStreams& streams) {
  signal(SIGPIPE, SIG_IGN);
  ProcessResult result;
  std::vector<std::string> argv_texts = {program};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  std::vector<char*> argv = pointers_to(argv_texts);
  std::vector<std::string> environment = child_environment(streams.environment);
  std::vector<char*> envp = pointers_to(environment);
  Pipe in, out, err;
  pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return result;
  }
  if (pid == 0) exec_child(program, argv, envp, in, out, err, streams);
  exchange(in, out, err, streams.stdin_fd == ChildStreams::kPipe ? streams.input : "", pid,
           streams.timeout_seconds, result);
  if (streams.core_limit != 0) {
    siginfo_t ended{};
    while (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    result.core_limit_at_exit = core_limit_of(pid);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.peak_kib = usage.ru_maxrss;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.dumped_core = WIFSIGNALED(status) && WCOREDUMP(status);
  return result;
}

ProcessResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input, const std::string& stdout_path) {
  ChildStreams streams;
  streams.input = input;
  int fd = -1;
  if (!stdout_path.empty()) {
    fd = open(stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      ADD_FAILURE() << "cannot create " << stdout_path;
      return ProcessResult();
    }
    streams.stdout_fd = fd;
  }
  ProcessResult result = run_child(program, args, streams);
  if (fd >= 0) close(fd);
  return result;
}

// If fork fails, the loop is skipped and the zeroed usage makes the result 0.
long peak_kib_of_an_empty_child() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  rusage usage{};
  while (pid > 0 && wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  return usage.ru_maxrss;
}

// An empty file and an unreadable one both give "", but the second also records a test failure.
std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ADD_FAILURE() << "cannot read " << path;
    return "";
  }
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}
