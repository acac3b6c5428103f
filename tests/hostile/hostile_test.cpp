// Both programs under hostile inputs and surroundings: each row gives its status and first
// diagnostic line.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/process.h"

namespace {

// How a row's child is wired, beyond its arguments and the bytes on its standard input.
enum class Wiring {
  kPipes,                    // input on a pipe, both outputs captured
  kNamedFifo,                // a writer fills the FIFO named "@DIR@/fifo" while the child reads
  kStdinFinishedFifo,        // standard input is a FIFO whose writer has already finished
  kStdinSocket,              // standard input is a socket whose peer has sent everything
  kStdinAdvancedFile,        // standard input is a file whose offset is past its first line
  kStdoutFull,               // standard output is /dev/full
  kStdoutClosed,             // the child starts with descriptor 1 closed
  kStdoutNonBlockingSlow,    // a non-blocking pipe whose reader starts late and reads slowly
  kStdoutPipeClosed,         // a pipe whose reader is gone, SIGPIPE ignored as inherited
  kStdoutPipeClosedSigpipe,  // the same with SIGPIPE at its default action
  kStderrFull,               // standard error is /dev/full
  kStderrClosed,             // the child starts with descriptor 2 closed
  kStderrPipeClosed,         // standard error a pipe whose reader is gone, SIGPIPE ignored
  kStderrPipeClosedSigpipe,  // the same with SIGPIPE at its default action
  kStderrTerminal,           // standard error is a pseudo-terminal, read after the child ends
  kCoreUnlimited,            // pipes, the core limit raised, started in the folder "@DIR@/cwd"
  kStdinStream,  // standard input a pipe that the row's `stream` fills as the child reads
  kStdinNonBlockingPaused,  // a non-blocking pipe whose writer pauses between the halves of input
  kNamedFile,               // the input is a file under the name the last argument gives
  kSmallAddressSpace,       // pipes, the child limited to kSmallAddressSpace bytes
  kSmallStack,              // pipes, the child's stack limited to kSmallStack bytes
};

// Input too large to hold: `head`, then `piece` `times` times (or for `seconds`, when `times` is
// 0), then `tail`.
struct Stream {
  std::string head;
  std::string piece;
  std::uint64_t times = 0;
  int seconds = 0;
  std::string tail;
};

// Leaves either program room to start, and a large argument vector room to be handed over (the
// larger stack limit lets one of up to 6 MiB through), but not room to copy it.
constexpr std::size_t kSmallAddressSpace = 16 << 20;
constexpr std::size_t kLargeStack = 64 << 20;
// Less than either program's output buffers together.
constexpr std::size_t kSmallStack = 64 << 10;

#ifdef SIGWEAVE_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct Row {
  const char* name;
  const char* program;
  std::vector<std::string> args;  // "@DIR@" stands for the scratch folder
  std::string input;
  Wiring wiring;
  int status;
  std::string first_err_line;      // empty: nothing on standard error
  std::optional<std::string> out;  // the whole standard output, where a row pins it
  bool out_without_fill = false;   // compare `out` with blanks and key fill taken out
  long peak_kib_below = 0;         // the child's peak resident memory, where a row bounds it
  Stream stream = {};              // for kStdinStream
  // A program that still waits for its input after this long will wait for ever; a row that
  // streams gigabytes through a sanitized build on a busy machine may need longer.
  int timeout_seconds = 30;
  std::vector<std::string> environment = {};  // as ChildStreams::environment
};

constexpr const char* kDirMark = "@DIR@";
constexpr const char* kUsageLine =
    "usage: query <qualifier> [-r <type>] [-{i|b} \"\"] [-s #] [-{h|x|y}]";

std::string with_dir(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find(kDirMark)) != std::string::npos;)
    text.replace(at, std::string(kDirMark).size(), dir);
  return text;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string without_fill(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '_'; });
  return text;
}

// Equal texts; a difference is told by its place and a short excerpt, since outputs run to
// megabytes.
testing::AssertionResult same_text(const std::string& got, const std::string& want) {
  if (got == want) return testing::AssertionSuccess();
  auto [at, ignored] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
  std::size_t offset = static_cast<std::size_t>(at - got.begin());
  return testing::AssertionFailure()
         << "got " << got.size() << " bytes, want " << want.size() << "; first difference at byte "
         << offset << ": got \"" << got.substr(offset, 60) << "\", want \""
         << want.substr(offset, 60) << "\"";
}

// Sigweave's whole output without header or body: one comment line per signature.
std::string comment_lines(const std::string& input_name, const std::vector<std::string>& lines) {
  std::string out = "\n";
  for (std::size_t i = 0; i < lines.size(); ++i)
    out += "\n/* " + lines[i] + " (" + input_name + ":" + std::to_string(i + 1) + ") */\n";
  return out + "\n";
}

std::string header_frame(const std::string& prefix) {
  return "\n#ifndef __" + prefix + "_MARSHAL_H__\n#define __" + prefix + "_MARSHAL_H__\n\n" +
         "#include\t<tevra-object.h>\n\nY_BEGIN_DECLS\n\nY_END_DECLS\n\n#endif /* __" + prefix +
         "_MARSHAL_H__ */\n\n";
}

std::string random_bytes(std::size_t count) {
  std::mt19937 generator(8);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
  return bytes;
}

std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::string every_line_after(const std::string& prefix, const std::string& text) {
  std::string out;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    out += prefix + text.substr(start, end - start);
    start = end;
  }
  return out;
}

std::vector<std::string> copies(const std::string& line, std::size_t times) {
  return std::vector<std::string>(times, line);
}

// `count` lines that each name another signature: VOID and five arguments.
std::string distinct_signatures(std::size_t count) {
  const char* const kArguments[] = {"BOOLEAN", "CHAR",   "UCHAR",  "INT",   "UINT",    "LONG",
                                    "ULONG",   "INT64",  "UINT64", "ENUM",  "FLAGS",   "FLOAT",
                                    "DOUBLE",  "STRING", "PARAM",  "BOXED", "POINTER", "OBJECT"};
  constexpr std::size_t kKinds = std::size(kArguments);
  std::string text;
  for (std::size_t line = 0; line < count; ++line) {
    std::size_t digits = line;
    for (int arg = 0; arg < 5; ++arg, digits /= kKinds)
      text += (arg == 0 ? "VOID:" : ",") + std::string(kArguments[digits % kKinds]);
    text += '\n';
  }
  return text;
}

std::string excerpt_of(const std::string& text) {
  return text.size() <= 100 ? text : text.substr(0, 100) + "...";
}

std::string quoted_excerpt(const std::string& text) { return "'" + excerpt_of(text) + "'"; }

// A folder with a FIFO in it, removed at the end.
class Scratch {
 public:
  Scratch() {
    std::string base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::string pattern = base + "/hostile-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    dir = pattern;
    fifo = dir + "/fifo";
    if (mkfifo(fifo.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo: " << std::strerror(errno);
  }
  ~Scratch() { std::filesystem::remove_all(dir); }
  std::string dir;
  std::string fifo;
};

int checked(int fd, const char* what) {
  if (fd < 0) ADD_FAILURE() << what << ": " << std::strerror(errno);
  return fd;
}

void write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

// A FIFO that already holds `bytes` and has no writer left, opened for reading.
int finished_fifo(const std::string& path, const std::string& bytes) {
  int reader = checked(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), "open fifo");
  int writer = checked(open(path.c_str(), O_WRONLY | O_CLOEXEC), "open fifo writer");
  write_all(writer, bytes);
  close(writer);
  fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
  return reader;
}

int finished_socket(const std::string& bytes) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) ADD_FAILURE() << "socketpair";
  write_all(ends[0], bytes);
  close(ends[0]);
  return ends[1];
}

// A file holding a first line and then `bytes`, its offset just past that first line.
int advanced_file(const std::string& path, const std::string& bytes) {
  const std::string first = "first line read by someone else\n";
  int fd = checked(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), "open file");
  write_all(fd, first + bytes);
  lseek(fd, static_cast<off_t>(first.size()), SEEK_SET);
  return fd;
}

// Reads all of `fd` after a late start, a small piece at a time, so the writer keeps finding
// the pipe full.
std::string slow_read(int fd) {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string got;
  char piece[4096];
  for (int round = 0;; ++round) {
    ssize_t n = read(fd, piece, sizeof piece);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      break;
    }
    got.append(piece, static_cast<std::size_t>(n));
    if (round % 16 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return got;
}

ProcessResult run_with_output_pipe(const Row& row, const std::vector<std::string>& args,
                                   ChildStreams& streams) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
  streams.stdout_fd = ends[1];
  if (row.wiring != Wiring::kStdoutNonBlockingSlow) {
    close(ends[0]);
    streams.default_sigpipe = row.wiring == Wiring::kStdoutPipeClosedSigpipe;
    ProcessResult result = run_child(row.program, args, streams);
    close(ends[1]);
    return result;
  }
  fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  std::string delivered;
  std::thread reader([&] { delivered = slow_read(ends[0]); });
  ProcessResult result = run_child(row.program, args, streams);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  result.out = delivered;
  return result;
}

// Fills the FIFO once the child has opened it for reading; gives up after `seconds`.
void feed_fifo_when_opened(const std::string& path, const std::string& bytes, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int fd;
  // Without a reader a non-blocking open fails with ENXIO, where a blocking one would wait for
  // ever.
  while ((fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
    if (errno != ENXIO || std::chrono::steady_clock::now() > deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  write_all(fd, bytes);
  close(fd);
}

void write_stream(int fd, const Stream& stream) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(stream.seconds);
  write_all(fd, stream.head);
  for (std::uint64_t i = 0;
       stream.times ? i < stream.times : std::chrono::steady_clock::now() < deadline; ++i)
    if (write(fd, stream.piece.data(), stream.piece.size()) <= 0) return;
  write_all(fd, stream.tail);
}

// Standard input is a pipe filled from another thread while the child reads: `row.stream`, or
// the row's input in two halves with a pause between them, the reading end non-blocking.
ProcessResult run_with_input_pipe(const Row& row, const std::vector<std::string>& args,
                                  ChildStreams& streams) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
  streams.stdin_fd = ends[0];
  fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);  // fewer turns between writer and reader
  bool paused = row.wiring == Wiring::kStdinNonBlockingPaused;
  if (paused) fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  std::thread writer([&] {
    if (paused) {
      std::size_t half = row.input.size() / 2;
      write_all(ends[1], row.input.substr(0, half));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      write_all(ends[1], row.input.substr(half));
    } else {
      write_stream(ends[1], row.stream);
    }
    close(ends[1]);
  });
  ProcessResult result = run_child(row.program, args, streams);
  close(ends[0]);
  writer.join();
  return result;
}

int open_dev_full() { return checked(open("/dev/full", O_WRONLY | O_CLOEXEC), "/dev/full"); }

// The writing end of a pipe whose reader is gone.
int pipe_closed_early() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
  close(ends[0]);
  return ends[1];
}

// Standard error is a pseudo-terminal that passes bytes as they are; what the child wrote is read
// from it once the child has ended, which is small enough to wait in the terminal's buffer.
ProcessResult run_on_terminal(const Row& row, const std::vector<std::string>& args,
                              ChildStreams& streams) {
  int terminal = checked(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC), "posix_openpt");
  if (grantpt(terminal) != 0 || unlockpt(terminal) != 0) ADD_FAILURE() << "pseudo-terminal";
  int side = checked(open(ptsname(terminal), O_RDWR | O_NOCTTY | O_CLOEXEC), "open pts");
  termios raw{};
  tcgetattr(side, &raw);
  cfmakeraw(&raw);
  tcsetattr(side, TCSANOW, &raw);
  streams.stderr_fd = side;
  ProcessResult result = run_child(row.program, args, streams);
  close(side);
  // The bytes may reach this side a little after the child has ended; once they are all read, a
  // read fails with EIO, since no one holds the other side open.
  char piece[4096];
  for (pollfd ready = {terminal, POLLIN, 0}; poll(&ready, 1, 10'000) > 0;) {
    ssize_t n = read(terminal, piece, sizeof piece);
    if (n <= 0) break;
    result.err.append(piece, static_cast<std::size_t>(n));
  }
  close(terminal);
  return result;
}

// Sets up the descriptor that `row` hands to the child in place of a pipe; -1 when none.
int hand_over(const Row& row, const Scratch& scratch, ChildStreams& streams) {
  switch (row.wiring) {
    case Wiring::kStdinFinishedFifo:
      return streams.stdin_fd = finished_fifo(scratch.fifo, row.input);
    case Wiring::kStdinSocket: return streams.stdin_fd = finished_socket(row.input);
    case Wiring::kStdinAdvancedFile:
      return streams.stdin_fd = advanced_file(scratch.dir + "/two.list", row.input);
    case Wiring::kStdoutFull: return streams.stdout_fd = open_dev_full();
    case Wiring::kStderrFull: return streams.stderr_fd = open_dev_full();
    case Wiring::kStderrClosed: streams.stderr_fd = ChildStreams::kClosed; return -1;
    case Wiring::kStderrPipeClosedSigpipe: streams.default_sigpipe = true; [[fallthrough]];
    case Wiring::kStderrPipeClosed: return streams.stderr_fd = pipe_closed_early();
    case Wiring::kCoreUnlimited:
      streams.core_limit = SIZE_MAX;
      streams.working_dir = scratch.dir + "/cwd";
      std::filesystem::create_directories(streams.working_dir);
      return -1;
    case Wiring::kStdoutClosed: streams.stdout_fd = ChildStreams::kClosed; return -1;
    case Wiring::kSmallAddressSpace:
      streams.address_space_limit = kSmallAddressSpace;
      streams.stack_limit = kLargeStack;
      return -1;
    case Wiring::kSmallStack: streams.stack_limit = kSmallStack; return -1;
    case Wiring::kNamedFile: {
      std::filesystem::path path = with_dir(row.args.back(), scratch.dir);
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary) << row.input;
      streams.input.clear();
      return -1;
    }
    default: return -1;
  }
}

ProcessResult run_row(const Row& row, const Scratch& scratch) {
  std::vector<std::string> args;
  for (const std::string& arg : row.args) args.push_back(with_dir(arg, scratch.dir));
  ChildStreams streams;
  streams.input = row.input;
  streams.timeout_seconds = row.timeout_seconds;
  streams.environment = row.environment;
  switch (row.wiring) {
    case Wiring::kStderrTerminal: return run_on_terminal(row, args, streams);
    case Wiring::kStdoutNonBlockingSlow:
    case Wiring::kStdoutPipeClosed:
    case Wiring::kStdoutPipeClosedSigpipe: return run_with_output_pipe(row, args, streams);
    case Wiring::kStdinStream:
    case Wiring::kStdinNonBlockingPaused: return run_with_input_pipe(row, args, streams);
    case Wiring::kNamedFifo: {
      streams.input.clear();
      std::thread writer(feed_fifo_when_opened, scratch.fifo, row.input, streams.timeout_seconds);
      ProcessResult result = run_child(row.program, args, streams);
      writer.join();
      return result;
    }
    default: {
      int handed = hand_over(row, scratch, streams);
      ProcessResult result = run_child(row.program, args, streams);
      if (handed >= 0) close(handed);
      return result;
    }
  }
}

std::vector<Row> sigweave_rows() {
  const char* sw = SIGWEAVE_BIN;
  const std::string ten_mb(10'000'000, 'A');
  const std::string hundred_kb(100'000, 'P');
  const std::string empty_run = "\n\n";
  const std::string void_int = comment_lines("/dev/stdin", {"VOID:INT"});
  const std::string many_lines = repeated("VOID:INT\n", 1'000'000);
  const std::string many_comments = comment_lines("/dev/stdin", copies("VOID:INT", 1'000'000));
  const std::string long_line = "VOID:" + repeated("INT,", 2'000'000) + "INT\n";
  // A warning is the only trace of the line it drops; the output of the same run with a working
  // standard error is the reference.
  const std::string warned = "VOID:INTT\nVOID:INT\n";
  const std::string warned_out = run_program(sw, {"--header"}, warned).out;
  return {
      {"random binary bytes",
       sw,
       {},
       "\x01" + random_bytes(1 << 16),
       Wiring::kPipes,
       1,
       "/dev/stdin:1:1: error: unexpected byte 0x01, expected type name",
       empty_run},
      {"NUL bytes",
       sw,
       {},
       std::string("VOID:INT\n\0\0\n", 13),
       Wiring::kPipes,
       1,
       "/dev/stdin:2:1: error: unexpected NUL byte, expected type name",
       void_int},
      {"invalid UTF-8",
       sw,
       {},
       "VOID:\xc3\x28\n",
       Wiring::kPipes,
       1,
       "/dev/stdin:1:6: error: unexpected byte 0xc3, expected type name",
       empty_run},
      {"byte-order mark",
       sw,
       {},
       "\xef\xbb\xbfVOID:INT\n",
       Wiring::kPipes,
       1,
       "/dev/stdin:1:1: error: unexpected byte 0xef, expected type name",
       empty_run},
      {"CRLF line ends",
       sw,
       {},
       "VOID:INT\r\nBOOL:STRING\r\n",
       Wiring::kPipes,
       0,
       "",
       comment_lines("/dev/stdin", {"VOID:INT", "BOOL:STRING"})},
      {"lone CR",
       sw,
       {},
       "VOID:INT\rBOOL:STRING\r",
       Wiring::kPipes,
       1,
       "/dev/stdin:1:10: error: unexpected type name 'BOOL', expected end of line",
       empty_run},
      {"10 MB identifier where a line should end",
       sw,
       {},
       "VOID:INT " + ten_mb + "\n",
       Wiring::kPipes,
       1,
       "/dev/stdin:1:10: error: unexpected type name " + quoted_excerpt(ten_mb) +
           ", expected end of line",
       empty_run},
      {"10 MB keyword that names no type",
       sw,
       {},
       "VOID:" + ten_mb + "\n",
       Wiring::kPipes,
       0,
       "/dev/stdin:1:6: warning: unknown type: " + ten_mb.substr(0, 100) + "...",
       empty_run},
      {"a million commas",
       sw,
       {},
       "VOID:INT" + std::string(1'000'000, ',') + "\n",
       Wiring::kPipes,
       1,
       "/dev/stdin:1:10: error: unexpected ',', expected type name",
       empty_run},
      {"a million lines", sw, {}, many_lines, Wiring::kPipes, 0, "", many_comments},
      {"standard input non-blocking with a pausing writer",
       sw,
       {},
       "VOID:INT\nBOOL:STRING\n",
       Wiring::kStdinNonBlockingPaused,
       0,
       "",
       comment_lines("/dev/stdin", {"VOID:INT", "BOOL:STRING"})},
      {"unterminated comment",
       sw,
       {},
       "VOID:INT /* open\n",
       Wiring::kPipes,
       1,
       "/dev/stdin:1:10: error: unexpected unterminated comment, expected end of line",
       empty_run},
      {"unterminated string",
       sw,
       {},
       "VOID:'open\n",
       Wiring::kPipes,
       1,
       "/dev/stdin:1:6: error: unexpected unterminated string, expected type name",
       empty_run},
      {"no final newline",
       sw,
       {},
       "VOID:INT,STRING",
       Wiring::kPipes,
       1,
       "/dev/stdin:1:16: error: unexpected end of file, expected end of line",
       empty_run},
      {"comments only", sw, {}, "# one\n/* two\nthree */\n", Wiring::kPipes, 0, "", empty_run},
      {"empty file", sw, {}, "", Wiring::kPipes, 0, "", empty_run},
      {"a directory",
       sw,
       {"@DIR@"},
       "",
       Wiring::kPipes,
       1,
       "Sigweave: warning: failed to read \"@DIR@\": Is a directory",
       empty_run},
      {"a missing file",
       sw,
       {"@DIR@/missing.list"},
       "",
       Wiring::kPipes,
       1,
       "Sigweave: warning: failed to open \"@DIR@/missing.list\": No such file or directory",
       empty_run},
      {"a FIFO as named input",
       sw,
       {"@DIR@/fifo"},
       "VOID:INT\n",
       Wiring::kNamedFifo,
       0,
       "",
       comment_lines("@DIR@/fifo", {"VOID:INT"})},
      {"standard input a FIFO whose writer finished",
       sw,
       {},
       "VOID:INT\n",
       Wiring::kStdinFinishedFifo,
       0,
       "",
       void_int},
      {"standard input a socket", sw, {}, "VOID:INT\n", Wiring::kStdinSocket, 0, "", void_int},
      {"standard input a file with an advanced offset",
       sw,
       {},
       "VOID:INT\n",
       Wiring::kStdinAdvancedFile,
       0,
       "",
       void_int},
      {"standard output /dev/full",
       sw,
       {},
       "VOID:INT\n",
       Wiring::kStdoutFull,
       1,
       "Sigweave: error: failed to write output: No space left on device",
       std::nullopt},
      {"standard output closed",
       sw,
       {},
       "VOID:INT\n",
       Wiring::kStdoutClosed,
       1,
       "Sigweave: error: failed to write output: Bad file descriptor",
       std::nullopt},
      {"standard output non-blocking with a slow reader",
       sw,
       {},
       many_lines,
       Wiring::kStdoutNonBlockingSlow,
       0,
       "",
       many_comments},
      {"standard output a pipe closed early",
       sw,
       {},
       "VOID:INT\n",
       Wiring::kStdoutPipeClosed,
       1,
       "Sigweave: error: failed to write output: Broken pipe",
       std::nullopt},
      {"standard output a pipe closed early, SIGPIPE at default",
       sw,
       {},
       "VOID:INT\n",
       Wiring::kStdoutPipeClosedSigpipe,
       1,
       "Sigweave: error: failed to write output: Broken pipe",
       std::nullopt},
      // Every control byte of a name is escaped, so no byte of it can end the comment line or
      // splice it with the next; other bytes stay as they are.
      {"control bytes in an input name",
       sw,
       {"@DIR@/tab\tline\ncr\rescape\x1b"
        "del\x7f"
        "high\xc3\xa9.list"},
       "VOID:INT\n",
       Wiring::kNamedFile,
       0,
       "",
       comment_lines("@DIR@/tab\\tline\\ncr\\rescape\\033del\\177high\xc3\xa9.list", {"VOID:INT"})},
      {"an input name that splices the comment line open",
       sw,
       {"@DIR@/p*\\\n/ int injected = 1; /\\\n*"},
       "VOID:INT\n",
       Wiring::kNamedFile,
       0,
       "",
       comment_lines("@DIR@/p*\\\\n/ int injected = 1; /\\\\n*", {"VOID:INT"})},
      // A line ends at its 256th argument, so however long it is it takes little memory.
      {"a line of two million arguments in a small address space",
       sw,
       {},
       "VOID:INT\n" + long_line,
       Wiring::kSmallAddressSpace,
       1,
       "/dev/stdin:2:1026: error: a signature takes at most 255 arguments",
       void_int},
      // Body output is no longer quadratic in the arguments: no line can be that wide.
      {"a 64 KB list of one 16,000-argument signature",
       sw,
       {"--nostdinc", "--header"},
       "VOID:" + repeated("INT,", 15'999) + "INT\n",
       Wiring::kPipes,
       1,
       "/dev/stdin:1:1026: error: a signature takes at most 255 arguments",
       "\nY_BEGIN_DECLS\n\nY_END_DECLS\n\n"},
      {"header and body on a 64 KiB stack",
       sw,
       {"--header", "--body"},
       "VOID:INT\nBOOL:POINTER,UINT\n",
       Wiring::kSmallStack,
       0,
       "",
       std::nullopt},
      // Running out of memory ends the run: what it generated is flushed, then one error line.
      {"a million distinct signatures in a small address space",
       sw,
       {},
       distinct_signatures(1'000'000),
       Wiring::kSmallAddressSpace,
       1,
       "Sigweave: error: out of memory",
       std::nullopt},
      {"a prefix that injects a function",
       sw,
       {"--header", "--prefix=x\nint injected(void){return 42;}\n#define y"},
       "VOID:INT\n",
       Wiring::kPipes,
       1,
       "Sigweave: error: the prefix \"x\\nint injected(void){return 42;}\\n#define y\" is not a C "
       "identifier",
       ""},
      {"a prefix no compiler accepts, as a separate argument",
       sw,
       {"--header", "--prefix", "my-prefix"},
       "VOID:INT\n",
       Wiring::kPipes,
       1,
       "Sigweave: error: the prefix \"my-prefix\" is not a C identifier",
       ""},
      {"a 100 KB prefix",
       sw,
       {"--header", "--prefix=" + hundred_kb},
       "",
       Wiring::kPipes,
       0,
       "",
       header_frame(hundred_kb)},
      {"usage text to a full standard error", sw, {"--help"}, "", Wiring::kStderrFull, 1, "", ""},
      {"a warning to a full standard error",
       sw,
       {"--header"},
       warned,
       Wiring::kStderrFull,
       1,
       "",
       warned_out},
      {"a warning to a closed standard error",
       sw,
       {"--header"},
       warned,
       Wiring::kStderrClosed,
       1,
       "",
       warned_out},
      {"a warning to a standard error pipe closed early",
       sw,
       {"--header"},
       warned,
       Wiring::kStderrPipeClosed,
       1,
       "",
       warned_out},
      {"a warning to a standard error pipe closed early, SIGPIPE at default",
       sw,
       {"--header"},
       warned,
       Wiring::kStderrPipeClosedSigpipe,
       1,
       "",
       warned_out},
      {"version text to a full standard error",
       sw,
       {"--version"},
       "",
       Wiring::kStderrFull,
       1,
       "",
       ""},
  };
}

std::vector<Row> typetree_rows() {
  const char* tt = TYPETREE_BIN;
  std::vector<Row> rows;
  for (const char* option : {"-s", "-i", "-b", "-r"}) {
    rows.push_back({option, tt, {option}, "", Wiring::kPipes, 1, kUsageLine, ""});
  }
  const std::string hundred_kb(100'000, 'x');
  std::vector<std::string> ten_thousand(9'999, "-n");
  ten_thousand.push_back("tree");
  std::vector<std::string> half_a_million(500'000, "-n");
  half_a_million.push_back("tree");
  // A value option in last place changes nothing; the plain runs are the reference.
  const std::string tree = run_program(tt, {"tree"}).out;
  const std::string flat_tree = run_program(tt, {"tree", "-n"}).out;
  for (const char* option : {"-s", "-i", "-b", "-r"}) {
    rows.push_back({option, tt, {"tree", option}, "", Wiring::kPipes, 0, "", tree});
  }
  std::vector<Row> more = {
      {"-s beyond 32 bits",
       tt,
       {"tree", "-s", "4294967296"},
       "",
       Wiring::kPipes,
       1,
       kUsageLine,
       ""},
      {"-s with twenty digits",
       tt,
       {"tree", "-s", "99999999999999999999"},
       "",
       Wiring::kPipes,
       1,
       kUsageLine,
       ""},
      {"-s negative", tt, {"tree", "-s", "-1"}, "", Wiring::kPipes, 1, kUsageLine, ""},
      // The increment's length shows only in blanks and key fill.
      {"-i 100 KB", tt, {"tree", "-i", hundred_kb}, "", Wiring::kPipes, 0, "", tree, true},
      {"-b 100 KB",
       tt,
       {"tree", "-b", hundred_kb},
       "",
       Wiring::kPipes,
       0,
       "",
       every_line_after(hundred_kb, tree)},
      {"10,000 arguments", tt, ten_thousand, "", Wiring::kPipes, 0, "", flat_tree},
      {"standard output /dev/full",
       tt,
       {"tree"},
       "",
       Wiring::kStdoutFull,
       1,
       "typetree: error: failed to write output: No space left on device",
       std::nullopt},
      {"usage text to a full standard error", tt, {"-h"}, "", Wiring::kStderrFull, 1, "", ""},
      {"usage text to a closed standard error", tt, {"-h"}, "", Wiring::kStderrClosed, 1, "", ""},
      {"usage text to a standard error pipe closed early, SIGPIPE at default",
       tt,
       {"-h"},
       "",
       Wiring::kStderrPipeClosedSigpipe,
       1,
       "",
       ""},
      {"half a million arguments in a small address space", tt, half_a_million, "",
       Wiring::kSmallAddressSpace, 1, "typetree: error: out of memory", ""},
      {"a 64 KiB stack", tt, {"tree"}, "", Wiring::kSmallStack, 0, "", tree},
  };
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

// Inputs of tens of megabytes and more, each streamed through a pipe so that the test itself stays
// small: a child's peak counts the pages it shared with the test before it started.
std::vector<Row> long_input_rows() {
  const char* sw = SIGWEAVE_BIN;
  const long kEightMib = 8 * 1024;
  const std::string empty_run = "\n\n";
  const std::string mib_of_a(1 << 20, 'A');
  const std::string a_excerpt = std::string(100, 'A') + "...";
  auto row = [&](const char* name, int status, const std::string& first_err_line, Stream stream) {
    return Row{name,           sw,        {},    "",        Wiring::kStdinStream, status,
               first_err_line, empty_run, false, kEightMib, std::move(stream)};
  };
  return {
      row("20 MiB keyword", 0, "/dev/stdin:1:6: warning: unknown type: " + a_excerpt,
          {"VOID:", mib_of_a, 20, 0, "\n"}),
      row("20 MiB number", 1,
          "/dev/stdin:1:6: error: unexpected number '" + std::string(100, '7') +
              "...', expected type name",
          {"VOID:", std::string(1 << 20, '7'), 20, 0, "\n"}),
      row("20 MiB quoted string", 1,
          "/dev/stdin:1:6: error: unexpected string '" + std::string(99, 's') +
              "..., expected type name",
          {"VOID:'", std::string(1 << 20, 's'), 20, 0, "'\n"}),
      row("an endless keyword read for 3 seconds", 0,
          "/dev/stdin:1:6: warning: unknown type: " + a_excerpt, {"VOID:", mib_of_a, 0, 3, "\n"}),
  };
}

// Runs `row` and checks what it gives; returns the result for checks of a row's own.
ProcessResult expect_row(const Row& row, const Scratch& scratch) {
  std::string program = row.program;
  SCOPED_TRACE(program.substr(program.rfind('/') + 1) + ": " + row.name);
  ProcessResult result = run_row(row, scratch);
  EXPECT_EQ(result.status, row.status);
  EXPECT_TRUE(same_text(first_line(result.err), with_dir(row.first_err_line, scratch.dir)));
  if (row.peak_kib_below) {
    EXPECT_LT(result.peak_kib, row.peak_kib_below);
  }
  if (!row.out) return result;
  std::string want = with_dir(*row.out, scratch.dir);
  if (row.out_without_fill)
    EXPECT_TRUE(same_text(without_fill(result.out), without_fill(want)));
  else
    EXPECT_TRUE(same_text(result.out, want));
  return result;
}

// Input that a diagnostic quotes, built to reach the terminal as a control or to forge a
// diagnostic line of its own.
std::vector<Row> quoted_input_rows() {
  const char* sw = SIGWEAVE_BIN;
  return {
      {"an escape sequence as an input name",
       sw,
       {"\x1b]0;owned\x07\x1b[2J"},
       "",
       Wiring::kPipes,
       1,
       "Sigweave: warning: failed to open \"\\033]0;owned\\007\\033[2J\": No such file or "
       "directory",
       "\n\n"},
      {"a newline in an input name",
       sw,
       {"x\nSigweave: error: forged"},
       "",
       Wiring::kPipes,
       1,
       "Sigweave: warning: failed to open \"x\\nSigweave: error: forged\": No such file or "
       "directory",
       "\n\n"},
      {"a quoted string holding a newline",
       sw,
       {"@DIR@/f.list"},
       "VOID:\"a\nSigweave: note: forged\"\n",
       Wiring::kNamedFile,
       1,
       "@DIR@/f.list:1:6: error: unexpected string \"a\\nSigweave: note: forged\", expected type "
       "name",
       "\n\n"},
      // The quoted line of a malformed line, and of a line with an unknown keyword, is escaped.
      {"a forged diagnostic after a carriage return in a malformed line",
       sw,
       {"@DIR@/f.list"},
       "VOID:INT ?\rw.list:1:1: error: forged\n",
       Wiring::kNamedFile,
       1,
       "@DIR@/f.list:1:10: error: unexpected '?', expected end of line",
       "\n\n"},
      {"a forged diagnostic in a comment after an unknown keyword",
       sw,
       {"@DIR@/f.list"},
       "VOID:INTT # \x1b[2J\rw.list:1:1: error: forged\n",
       Wiring::kNamedFile,
       0,
       "@DIR@/f.list:1:6: warning: unknown type: INTT",
       "\n\n"},
      {"a right-to-left override in the name of an unreadable input",
       sw,
       {"@DIR@/a\xe2\x80\xae"},
       "",
       Wiring::kPipes,
       1,
       "Sigweave: warning: failed to open \"@DIR@/a\\342\\200\\256\": No such file or directory",
       "\n\n"},
      {"a left-to-right mark in the name of an unreadable input",
       sw,
       {"@DIR@/a\342\200\216"},
       "",
       Wiring::kPipes,
       1,
       "Sigweave: warning: failed to open \"@DIR@/a\\342\\200\\216\": No such file or directory",
       "\n\n"},
      // 0x9b is the 8-bit form of the control sequence introducer: ESC [ to a terminal in an 8-bit
      // mode, here clearing the screen.
      {"an 8-bit control sequence as an input name",
       sw,
       {"\2332J"},
       "",
       Wiring::kPipes,
       1,
       "Sigweave: warning: failed to open \"\\2332J\": No such file or directory",
       "\n\n"},
      {"bytes that are not UTF-8 in an input name",
       sw,
       {"@DIR@/\x80\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xc3\xa9"},
       "",
       Wiring::kPipes,
       1,
       "Sigweave: warning: failed to open "
       "\"@DIR@/\\200\\300\\257\\355\\240\\200\\364\\220\\200\\200\xc3\xa9\": "
       "No such file or directory",
       "\n\n"},
  };
}

// Whether `line` is one of the two that quote the input under a diagnostic: blanks, a line number
// or nothing, then " | ".
bool is_quoted_line(const std::string& line) {
  static const std::regex kQuoted("^ +[0-9]* \\| ");
  return std::regex_search(line, kQuoted);
}

// Each diagnostic stays one line, and what it quotes of the input stays on lines that cannot read
// as a diagnostic: after the first line come only quoted lines and a note at the same place.
TEST(Hostile, QuotedInputMakesOneEscapedLine) {
  Scratch scratch;
  for (const Row& row : quoted_input_rows()) {
    ProcessResult result = expect_row(row, scratch);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < result.err.size();) {
      std::size_t end = result.err.find('\n', start);
      if (end == std::string::npos) end = result.err.size();
      lines.push_back(result.err.substr(start, end - start));
      start = end + 1;
    }
    ASSERT_FALSE(lines.empty()) << row.name;
    EXPECT_TRUE(result.err.ends_with('\n')) << row.name;
    EXPECT_TRUE(std::none_of(result.err.begin(), result.err.end(), [](char c) {
      return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f;
    })) << row.name;
    const std::string note = lines[0].substr(0, lines[0].find(": ") + 2) + "note: ";
    for (std::size_t i = 1; i < lines.size(); ++i)
      EXPECT_TRUE(is_quoted_line(lines[i]) || lines[i].starts_with(note))
          << row.name << ": " << lines[i];
  }
}

// An input name with a bidirectional control or mark: the generated header and body hold it
// escaped, so no compiler warns of it.
TEST(Hostile, BidirectionalControlsInAnInputNameStayOutOfTheOutput) {
  struct Name {
    const char* written;
    const char* in_comment;
  };
  const Name kNames[] = {
      {"widget\xe2\x80\xae.list", "widget\\342\\200\\256.list"},
      {"widget\xe2\x80\x8e.list", "widget\\342\\200\\216.list"},
      {"widget\xd8\x9c.list", "widget\\330\\234.list"},
  };
  Scratch scratch;
  for (const Name& name : kNames) {
    Row row{name.in_comment,
            SIGWEAVE_BIN,
            {"--header", "--body", std::string("@DIR@/") + name.written},
            "VOID:INT\n",
            Wiring::kNamedFile,
            0,
            "",
            std::nullopt};
    ProcessResult result = expect_row(row, scratch);
    EXPECT_NE(result.out.find("\n/* VOID:INT (" + scratch.dir + "/" + name.in_comment + ":1) */\n"),
              std::string::npos);
    for (const char* control : {"\xe2\x80\xaa", "\xe2\x80\xab", "\xe2\x80\xac", "\xe2\x80\xad",
                                "\xe2\x80\xae", "\xe2\x81\xa6", "\xe2\x81\xa7", "\xe2\x81\xa8",
                                "\xe2\x81\xa9", "\xe2\x80\x8e", "\xe2\x80\x8f", "\xd8\x9c"})
      EXPECT_EQ(result.out.find(control), std::string::npos) << name.in_comment;
  }
}

// What a run with a warning, its note and an error writes, on a terminal and off one.
TEST(Hostile, DiagnosticsAreColouredOnATerminalOnly) {
  const std::string plain =
      "/dev/stdin:1:6: warning: unknown type: INTT\n"
      "    1 | VOID:INTT\n"
      "      |      ^~~~\n"
      "/dev/stdin:1:6: note: did you mean 'INT'?\n"
      "/dev/stdin:2:5: error: unexpected end of line, expected ':'\n"
      "    2 | VOID\n"
      "      |     ^\n";
  const std::string coloured =
      "\033[01m\033[K/dev/stdin:1:6:\033[m\033[K \033[01;35m\033[Kwarning: \033[m\033[K"
      "unknown type: INTT\n"
      "    1 | VOID:INTT\n"
      "      |      \033[32m\033[K^~~~\033[m\033[K\n"
      "\033[01m\033[K/dev/stdin:1:6:\033[m\033[K \033[01;36m\033[Knote: \033[m\033[K"
      "did you mean 'INT'?\n"
      "\033[01m\033[K/dev/stdin:2:5:\033[m\033[K \033[01;31m\033[Kerror: \033[m\033[K"
      "unexpected end of line, expected ':'\n"
      "    2 | VOID\n"
      "      |     \033[32m\033[K^\033[m\033[K\n";
  struct Case {
    const char* name;
    Wiring wiring;
    std::vector<std::string> environment;
    const std::string& err;
  };
  const Case kCases[] = {
      {"a terminal", Wiring::kStderrTerminal, {"TERM=xterm", "NO_COLOR"}, coloured},
      {"a terminal, NO_COLOR empty",
       Wiring::kStderrTerminal,
       {"TERM=xterm", "NO_COLOR="},
       coloured},
      {"a dumb terminal", Wiring::kStderrTerminal, {"TERM=dumb", "NO_COLOR"}, plain},
      {"a terminal, NO_COLOR set", Wiring::kStderrTerminal, {"TERM=xterm", "NO_COLOR=1"}, plain},
      {"a pipe", Wiring::kPipes, {"TERM=xterm", "NO_COLOR"}, plain},
      {"a pipe, CLICOLOR_FORCE 1", Wiring::kPipes, {"CLICOLOR_FORCE=1", "NO_COLOR"}, coloured},
      {"a pipe, CLICOLOR_FORCE 0", Wiring::kPipes, {"CLICOLOR_FORCE=0", "NO_COLOR"}, plain},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Row row{c.name, SIGWEAVE_BIN, {}, "VOID:INTT\nVOID\n", c.wiring, 1, "", std::nullopt};
    row.environment = c.environment;
    ProcessResult result = run_row(row, Scratch());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.err);
  }
}

// A fatal warning ends the run with SIGABRT, but a typo is no crash: no core is written, even
// where the limit allows one.
TEST(Hostile, AFatalWarningLeavesNoCoreFile) {
  rlimit core{};
  if (getrlimit(RLIMIT_CORE, &core) != 0 || core.rlim_max == 0)
    GTEST_SKIP() << "the hard core limit allows no core, so its absence proves nothing";
  Scratch scratch;
  Row row{"a fatal warning with the core limit raised",
          SIGWEAVE_BIN,
          {"--y-fatal-warnings", "@DIR@/missing.list"},
          "",
          Wiring::kCoreUnlimited,
          128 + SIGABRT,
          "Sigweave: warning: failed to open \"@DIR@/missing.list\": No such file or directory",
          "\n"};
  ProcessResult result = expect_row(row, scratch);
  EXPECT_FALSE(result.dumped_core);
  EXPECT_EQ(result.core_limit_at_exit, "0");
  for (const auto& entry : std::filesystem::directory_iterator(scratch.dir + "/cwd"))
    ADD_FAILURE() << "left behind: " << entry.path();
}

TEST(Hostile, LongInputsTakeBoundedMemory) {
  // A sanitizer's shadow memory makes every process larger than the bound, this one too, so
  // sanitized builds check only what the rows end with.
  if (!kSanitized) {
    ASSERT_LT(peak_kib_of_an_empty_child(), 4 * 1024)
        << "the test is too large to bound its children's memory";
  }
  Scratch scratch;
  for (Row row : long_input_rows()) {
    if (kSanitized) row.peak_kib_below = 0;
    expect_row(row, scratch);
  }
}

// Seconds of work, so it runs under a label of its own.
TEST(HostileLong, ColumnsPastThirtyTwoBits) {
  Row row{"a line after 4 GiB of blanks",
          SIGWEAVE_BIN,
          {},
          "",
          Wiring::kStdinStream,
          1,
          "/dev/stdin:1:4294967312: error: unexpected end of file, expected end of line",
          "\n\n"};
  row.stream = {"", std::string(1 << 20, ' '), 4096, 0, "VOID:INT,STRING"};
  row.timeout_seconds = 300;
  expect_row(row, Scratch());
}

// The same for lines: 4 GiB of newlines inside a comment.
TEST(HostileLong, LinesPastThirtyTwoBits) {
  Row row{"a token after 4 GiB of newlines",
          SIGWEAVE_BIN,
          {},
          "",
          Wiring::kStdinStream,
          1,
          "/dev/stdin:4294967297:3: error: unexpected number '5', expected type name",
          "\n\n"};
  row.stream = {"VOID:/*", std::string(1 << 20, '\n'), 4096, 0, "*/5\n"};
  row.timeout_seconds = 300;
  expect_row(row, Scratch());
}

// Reads `fd` until `size` bytes have come or `seconds` have passed with fewer.
std::string read_up_to(int fd, std::size_t size, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::string got;
  char piece[4096];
  while (got.size() < size) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready = {fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    ssize_t n = read(fd, piece, std::min(sizeof piece, size - got.size()));
    if (n <= 0) break;
    got.append(piece, static_cast<std::size_t>(n));
  }
  return got;
}

// A line written to a pipe that its writer holds open is answered at its newline: the program
// reads nothing past it before the diagnostic is out, so a line typed or piped in shows its
// error at once.
TEST(Hostile, ADiagnosticArrivesWhileTheWriterHoldsTheInputOpen) {
  struct Case {
    const char* line;
    int status;
    const char* err;
  };
  const Case kCases[] = {
      {"VOID:INT,\n", 1,
       "/dev/stdin:1:10: error: unexpected end of line, expected type name\n"
       "    1 | VOID:INT,\n"
       "      |          ^\n"},
      {"VOID:5\n", 1,
       "/dev/stdin:1:6: error: unexpected number '5', expected type name\n"
       "    1 | VOID:5\n"
       "      |      ^\n"},
      {"VOID:INTT\n", 0,
       "/dev/stdin:1:6: warning: unknown type: INTT\n"
       "    1 | VOID:INTT\n"
       "      |      ^~~~\n"
       "/dev/stdin:1:6: note: did you mean 'INT'?\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    int in[2], err[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
    ChildStreams streams;
    streams.stdin_fd = in[0];
    streams.stderr_fd = err[1];
    ProcessResult result;
    std::thread child([&] { result = run_child(SIGWEAVE_BIN, {"--header"}, streams); });
    write_all(in[1], c.line);
    std::string arrived = read_up_to(err[0], std::strlen(c.err), 20);
    close(in[1]);
    child.join();
    close(in[0]);
    close(err[1]);
    std::string rest = read_up_to(err[0], std::string::npos, 20);
    close(err[0]);
    EXPECT_EQ(arrived, c.err);
    EXPECT_EQ(rest, "");
    EXPECT_EQ(result.status, c.status);
  }
}

// Under every address-space limit at which the loader can start a program, from the lowest at
// which it runs to its end down to the first that the loader refuses, the program either runs to
// its end or reports running out of memory with status 1: nothing aborts, at start-up neither.
TEST(Hostile, EveryAddressSpaceLimitEndsARunOrReportsRunningOut) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer reserves more address space than any limit leaves";
  struct Case {
    const char* program;
    std::vector<std::string> args;
    const char* input;
    const char* out_of_memory;
  };
  const Case kCases[] = {
      {SIGWEAVE_BIN, {"--header", "--body"}, "VOID:INT\n", "Sigweave: error: out of memory\n"},
      {TYPETREE_BIN, {"tree"}, "", "typetree: error: out of memory\n"},
  };
  constexpr std::size_t kPage = 4096;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.program);
    auto run_under = [&](std::size_t limit) {
      ChildStreams streams;
      streams.input = c.input;
      streams.address_space_limit = limit;
      return run_child(c.program, c.args, streams);
    };
    // The lowest limit at which the program runs to its end, found by halving the pages between
    // one that is too small and kSmallAddressSpace, at which every row runs.
    std::size_t too_small = 0, enough = kSmallAddressSpace / kPage;
    while (enough - too_small > 1) {
      std::size_t middle = (too_small + enough) / 2;
      if (run_under(middle * kPage).status == 0)
        enough = middle;
      else
        too_small = middle;
    }
    int reports = 0;
    for (std::size_t pages = enough; pages > 0; --pages) {
      SCOPED_TRACE(std::to_string(pages * kPage) + " bytes");
      ProcessResult result = run_under(pages * kPage);
      if (result.status == 127) break;  // the loader could not map the program
      if (result.status != 0) ++reports;
      EXPECT_EQ(result.err, result.status == 0 ? "" : c.out_of_memory);
      EXPECT_TRUE(result.status == 0 || result.status == 1) << result.status;
    }
    EXPECT_GT(reports, 0) << "no limit left the program short of memory";
  }
}

TEST(Hostile, EveryRowEndsWithItsStatusAndDiagnostic) {
  Scratch scratch;
  std::vector<Row> rows = sigweave_rows();
  for (Row& row : typetree_rows()) rows.push_back(std::move(row));
  for (const Row& row : rows) {
    if (kSanitized && row.wiring == Wiring::kSmallAddressSpace) continue;
    expect_row(row, scratch);
  }
}

}  // namespace
