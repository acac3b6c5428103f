// Reads one line of a signature list ("RET:ARG,ARG") into a Signature.
#include "yobject/sigweave/signature_reader.h"

#include "yobject/sigweave/signature.h"

// The forms are the scanner's own; numbers and quoted strings among them are scanned only so that
// a line fails on each as one token.
const ScannerConfig scanner_config_template = {
    .cset_skip_characters = " \t\r",
    .cset_identifier_first = "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    .cset_identifier_nth = "abcdefghijklmnopqrstuvwxyz_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    .cpair_comment_single = "#\n",
};

namespace {

// Fills `record` from the current token, an identifier. The line of the first keyword that names
// no type is kept now, while the scanner still holds it, for the warning that comes after the line.
void read_keyword(const Scanner& scanner, Signature& sig, TypeRecord& record) {
  if (sig.resolve(record, scanner.value().v_identifier, {scanner.line(), scanner.column()}))
    sig.unknown_line = scanner.token_line();
}

}  // namespace

// RET ':' ARG { ',' ARG } '\n'
unsigned parse_line(Scanner& scanner, Signature& sig) {
  if (scanner.token() != Y_TOKEN_IDENTIFIER) return Y_TOKEN_IDENTIFIER;
  read_keyword(scanner, sig, sig.rarg.emplace());
  if (scanner.get_next_token() != ':') return ':';
  do {
    if (scanner.get_next_token() != Y_TOKEN_IDENTIFIER) return Y_TOKEN_IDENTIFIER;
    if (sig.args.size() == kMostArguments) return kTooManyArguments;
    read_keyword(scanner, sig, sig.args.emplace_back());
  } while (scanner.get_next_token() == ',');
  if (scanner.token() != '\n') return '\n';
  return Y_TOKEN_NONE;
}
