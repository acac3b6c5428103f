// Reads one line of a signature list ("RET:ARG,ARG") into a Signature.
#include "yobject/sigweave/signature_reader.h"

#include "platform/strings.h"
#include "yobject/sigweave/signature.h"

const ScannerConfig scanner_config_template = {
    " \t\r",                                                            // cset_skip_characters
    "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ",            // cset_identifier_first
    "abcdefghijklmnopqrstuvwxyz_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",  // cset_identifier_nth
    "#\n",                                                              // cpair_comment_single
    0,  // case_sensitive
    1,  // skip_comment_multi
    1,  // skip_comment_single
    1,  // scan_comment_multi
    1,  // scan_identifier
    0,  // scan_identifier_1char
    0,  // scan_identifier_NULL
    1,  // scan_symbols
    0,  // scan_binary
    1,  // scan_octal
    1,  // scan_float
    1,  // scan_hex
    0,  // scan_hex_dollar
    1,  // scan_string_sq
    1,  // scan_string_dq
    1,  // numbers_2_int
    0,  // int_2_float
    0,  // identifier_2_string
    1,  // char_2_token
    0,  // symbol_2_token
    0,  // scope_0_fallback
    0,  // store_int64
};

unsigned parse_line(Scanner& scanner, Signature& sig) {
  if (scanner.get_next_token() != Y_TOKEN_IDENTIFIER) return Y_TOKEN_IDENTIFIER;
  sig.rarg = new_out_arg(scanner.value().v_identifier);
  sig.ploc = y_strdup_printf("%s:%u", scanner.input_name.c_str(), scanner.line());
  if (scanner.get_next_token() != ':') return ':';
  for (;;) {
    if (scanner.get_next_token() != Y_TOKEN_IDENTIFIER) return Y_TOKEN_IDENTIFIER;
    sig.args.push_back(new_in_arg(scanner.value().v_identifier));
    if (scanner.peek_next_token() != ',') break;
    scanner.get_next_token();
  }
  if (scanner.get_next_token() != '\n') return '\n';
  return Y_TOKEN_NONE;
}
