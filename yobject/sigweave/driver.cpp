// One sigweave run: options, inputs read line by line, and the frame of the output.
#include "yobject/sigweave/driver.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/log.h"
#include "platform/output.h"
#include "platform/scanner.h"
#include "platform/strings.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/options.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/signature_reader.h"

namespace {

constexpr const char* kDomain = "Sigweave";
constexpr const char* kStdinName = "/dev/stdin";

// What one run reads with and writes to; the signature record is reused from line to line.
struct Pass {
  Scanner& scanner;
  Generator& generator;
  Signature& signature;
};

// Reads lines until the input ends or a line is malformed; false after a malformed line, which
// has been reported unless the input failed to read (the caller reports that).
bool read_lines(Pass& pass) {
  Scanner& scanner = pass.scanner;
  for (;;) {
    // The line's first token is got here and parse_line starts from it, so no token is peeked.
    unsigned kind = scanner.get_next_token();
    if (kind == Y_TOKEN_EOF) break;
    if (kind == '\n') continue;
    pass.signature.clear();
    unsigned expected_token = parse_line(scanner, pass.signature);
    if (expected_token != Y_TOKEN_NONE) {
      if (scanner.read_error() == 0)
        y_log_write_line(
            scanner.unexp_token(expected_token, "type name", nullptr, nullptr, nullptr, true));
      return false;
    }
    pass.generator.process_signature(pass.signature);
  }
  return true;
}

// Reads `fd` under the name `file`; false when it could not be read or held a malformed line.
bool read_descriptor(Pass& pass, int fd, const std::string& file) {
  pass.scanner.input_name = file;
  pass.scanner.input_file(fd);
  pass.generator.begin_input(file);
  bool ok = read_lines(pass);
  if (pass.scanner.read_error() != 0) {
    y_log(kDomain, Y_LOG_LEVEL_WARNING, "failed to read \"%s\": %s", file.c_str(),
          std::strerror(pass.scanner.read_error()));
    ok = false;
  }
  return ok;
}

// Reads the input named `file`; false when it could not be opened or read, or held a malformed
// line.
bool read_input(Pass& pass, const std::string& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    y_log(kDomain, Y_LOG_LEVEL_WARNING, "failed to open \"%s\": %s", file.c_str(),
          std::strerror(errno));
    return false;
  }
  bool ok = read_descriptor(pass, fd, file);
  ::close(fd);
  return ok;
}

// Reads every input of the run; returns the exit status they give.
int read_inputs(Pass& pass, const std::vector<std::string>& input_names) {
  // Standard input is read from descriptor 0 as it stands, which also serves pipes, sockets and
  // files whose offset the caller has moved; it stays open.
  if (input_names.empty()) return read_descriptor(pass, 0, kStdinName) ? 0 : 1;
  int result = 0;
  for (const std::string& file : input_names) {
    if (!read_input(pass, file)) result = 1;
  }
  return result;
}

}  // namespace

int run(const std::vector<std::string>& args, Writer& out, Writer& err) {
  // A fatal warning ends the process; what was generated before it still reaches `out`.
  ScopedLogTarget log_target(err, &out);
  std::optional<Settings> settings = parse_args(args, err);
  if (!settings) return err.flush() ? 0 : 1;
  if (settings->fatal_warnings) y_log_make_warnings_fatal();

  Generator generator(std::move(*settings), out);
  Scanner scanner(scanner_config_template);
  Signature signature;
  Pass pass{scanner, generator, signature};
  generator.write_prologue();
  int result = read_inputs(pass, generator.settings().input_names);
  generator.write_epilogue();

  if (!out.flush()) {
    y_write_error_line(err, kDomain, "failed to write output", std::strerror(out.error()));
    result = 1;
  }
  return result;
}
