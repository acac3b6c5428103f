// One sigweave run: options, inputs read line by line, and the frame of the output.
#include "yobject/sigweave/driver.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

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
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// Reads inputs one after another with one scanner and one signature record, and hands each
// well-formed line to the generator.
class InputReader {
 public:
  explicit InputReader(Generator& generator)
      : scanner_(scanner_config_template), generator_(generator) {}

  // Reads the input named `file`; false when it could not be opened or read, or was malformed.
  bool read_input(const std::string& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      y_log(kDomain, Y_LOG_LEVEL_WARNING, "failed to open \"%s\": %s", file.c_str(),
            std::strerror(errno));
      return false;
    }
    bool ok = read_descriptor(fd, file);
    ::close(fd);
    return ok;
  }

  // Reads `fd` under the name `file`; false when it could not be read or was malformed.
  bool read_descriptor(int fd, std::string_view file) {
    scanner_.input_name = file;
    scanner_.input_file(fd);
    generator_.begin_input(scanner_.input_name);
    bool ok = read_lines();
    if (scanner_.read_error() != 0) {
      y_log(kDomain, Y_LOG_LEVEL_WARNING, "failed to read \"%s\": %s", scanner_.input_name.c_str(),
            std::strerror(scanner_.read_error()));
      ok = false;
    }
    return ok;
  }

 private:
  // Reads lines until the input ends or a line is malformed; false after a malformed line, which
  // has been reported unless the input failed to read (the caller reports that).
  bool read_lines() {
    for (;;) {
      // The line's first token is got here and parse_line starts from it, so no token is peeked.
      unsigned kind = scanner_.get_next_token();
      if (kind == Y_TOKEN_EOF) return true;
      if (kind == '\n') continue;
      signature_.clear();
      unsigned expected_token = parse_line(scanner_, signature_);
      if (expected_token != Y_TOKEN_NONE) {
        if (scanner_.read_error() == 0) y_log_write_line(line_error(expected_token));
        return false;
      }
      generator_.process_signature(signature_);
    }
  }

  // The report of a malformed line, which ends at the scanner's current token: the error, the
  // line quoted under it and a note on a common slip behind it.
  std::string line_error(unsigned expected_token) const {
    const LineWindow line = scanner_.token_line();
    std::string report =
        expected_token != kTooManyArguments
            ? scanner_.unexp_token(expected_token, "type name", nullptr, nullptr, nullptr, true)
            : place() + y_log_kind(DiagnosticKind::kError) + "a signature takes at most " +
                  std::to_string(kMostArguments) + " arguments\n";
    return report + line.source_lines() + slip_note(expected_token, line.line());
  }

  // A byte order mark makes the first line fail at its first byte, and a missing newline makes
  // the last line fail at its end; either is named, from the bytes at hand only.
  std::string slip_note(unsigned expected_token, const SourceLine& line) const {
    if (line.number == 1 && line.first == 0 && line.bytes.starts_with(kByteOrderMark))
      return y_log_location(scanner_.input_name, 1, 1) + y_log_kind(DiagnosticKind::kNote) +
             "the input begins with a UTF-8 byte order mark; save it without one\n";
    if (scanner_.token() == Y_TOKEN_EOF && expected_token == '\n')
      return place() + y_log_kind(DiagnosticKind::kNote) +
             "the last line has no newline at its end\n";
    return {};
  }

  std::string place() const {
    return y_log_location(scanner_.input_name, scanner_.line(), scanner_.column());
  }

  Scanner scanner_;
  Generator& generator_;
  Signature signature_;
};

// Reads every input of the run; returns the exit status they give.
int read_inputs(InputReader& reader, const std::vector<std::string>& input_names) {
  // Standard input is read from descriptor 0 as it stands, under the name /dev/stdin, which also
  // serves pipes, sockets and files whose offset the caller has moved; it stays open.
  if (input_names.empty()) return reader.read_descriptor(0, "/dev/stdin") ? 0 : 1;
  int result = 0;
  for (const std::string& file : input_names) {
    if (!reader.read_input(file)) result = 1;
  }
  return result;
}

}  // namespace

int run(const std::vector<std::string>& args, Writer& out, Writer& err) {
  // A fatal warning ends the process; what was generated before it still reaches `out`.
  ScopedLogTarget log_target(err, &out);
  std::optional<CommandLine> command_line = parse_args(args, err);
  if (!command_line) return err.flush() ? 0 : 1;
  const std::string& prefix = command_line->settings.marshaller_prefix;
  if (!is_valid_prefix(prefix)) {
    y_write_error_line(err, kDomain,
                       "the prefix \"" + escaped(prefix) + "\" is not a C identifier");
    return 1;
  }
  if (command_line->settings.fatal_warnings) y_log_make_warnings_fatal();

  Generator generator(std::move(command_line->settings), out);
  InputReader reader(generator);
  generator.write_prologue();
  int result = read_inputs(reader, command_line->input_names);
  generator.write_epilogue();

  if (!out.flush()) {
    y_write_error_line(err, kDomain, "failed to write output", std::strerror(out.error()));
    result = 1;
  }
  // A diagnostic that did not reach standard error in full fails the run: it may be the only
  // trace of a dropped line.
  if (!err.flush()) result = 1;
  return result;
}
