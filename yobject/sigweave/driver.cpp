// One sigweave run: options, inputs read line by line, and the frame of the output.
#include "yobject/sigweave/driver.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/log.h"
#include "platform/output.h"
#include "platform/scanner.h"
#include "platform/strings.h"
#include "yobject/sigweave/config.h"
#include "yobject/sigweave/options.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/signature_processor.h"
#include "yobject/sigweave/signature_reader.h"
#include "yobject/sigweave/std_marshallers.h"
#include "yobject/sigweave/value_getters.h"

namespace {

constexpr const char* kDomain = "Sigweave";
constexpr const char* kStdinName = "/dev/stdin";

void write_prologue() {
  const char* prefix = marshaller_prefix.c_str();
  y_fprintf(*fout, "\n");
  if (gen_cheader && std_includes) {
    y_fprintf(*fout, "#ifndef __%s_MARSHAL_H__\n", prefix);
    y_fprintf(*fout, "#define __%s_MARSHAL_H__\n\n", prefix);
  }
  if ((gen_cheader || gen_cbody) && std_includes) y_fprintf(*fout, "#include\t<tevra-object.h>\n\n");
  if (gen_cheader) y_fprintf(*fout, "Y_BEGIN_DECLS\n");
  if (gen_cbody) put_marshal_value_getters();
}

void write_epilogue() {
  if (gen_cheader) {
    y_fprintf(*fout, "\nY_END_DECLS\n");
    if (std_includes) y_fprintf(*fout, "\n#endif /* __%s_MARSHAL_H__ */\n", marshaller_prefix.c_str());
  }
  y_fprintf(*fout, "\n");
}

// Reads lines until the input ends or a line is malformed; false after a malformed line, which
// has been reported unless the input failed to read (the caller reports that).
bool read_lines(Scanner& scanner) {
  do {
    unsigned kind = scanner.peek_next_token();
    if (kind == Y_TOKEN_EOF) break;
    if (kind == '\n') {
      scanner.get_next_token();
      continue;
    }
    Signature signature;
    unsigned expected_token = parse_line(scanner, signature);
    if (expected_token != Y_TOKEN_NONE) {
      if (scanner.read_error() == 0)
        y_log_write_line(
            scanner.unexp_token(expected_token, "type name", nullptr, nullptr, nullptr, true));
      return false;
    }
    process_signature(signature);
    scanner.peek_next_token();
  } while (scanner.next_token != Y_TOKEN_EOF);
  return true;
}

// Reads `fd` under the name `file`; false when it could not be read or held a malformed line.
bool read_descriptor(Scanner& scanner, int fd, const std::string& file) {
  scanner.input_name = file;
  scanner.input_file(fd);
  bool ok = read_lines(scanner);
  if (scanner.read_error() != 0) {
    y_log(kDomain, Y_LOG_LEVEL_WARNING, "failed to read \"%s\": %s", file.c_str(),
          std::strerror(scanner.read_error()));
    ok = false;
  }
  return ok;
}

// Reads the input named `file`; false when it could not be opened or read, or held a malformed
// line.
bool read_input(Scanner& scanner, const std::string& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    y_log(kDomain, Y_LOG_LEVEL_WARNING, "failed to open \"%s\": %s", file.c_str(),
          std::strerror(errno));
    return false;
  }
  bool ok = read_descriptor(scanner, fd, file);
  ::close(fd);
  return ok;
}

}  // namespace

int run(const std::vector<std::string>& argv, Writer& out, Writer& err) {
  ScopedLogTarget log_target(err, &out);
  reset_config();
  std::vector<std::string> args = argv;
  if (args.empty()) args.push_back("sigweave");
  if (parse_args(args, err) == ArgsOutcome::kExit) return err.flush() ? 0 : 1;
  std::vector<std::string> files(args.begin() + 1, args.end());

  Scanner scanner(scanner_config_template);
  fout = &out;
  if (std_includes) marshallers.insert(yobject_marshallers.begin(), yobject_marshallers.end());
  write_prologue();
  int result = 0;
  // Standard input is read from descriptor 0 as it stands, which also serves pipes, sockets and
  // files whose offset the caller has moved; it stays open.
  if (files.empty() && !read_descriptor(scanner, 0, kStdinName)) result = 1;
  for (const std::string& file : files) {
    if (!read_input(scanner, file)) result = 1;
  }
  write_epilogue();
  reset_config();

  if (!out.flush()) {
    y_log_write_line(y_strdup_printf("%s: error: failed to write output: %s\n", kDomain,
                                     std::strerror(out.error())));
    result = 1;
  }
  return result;
}
