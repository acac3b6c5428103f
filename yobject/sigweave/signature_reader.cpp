// Reads one line of a signature list ("RET:ARG,ARG") into a Signature, completing each record
// from the type table as its keyword is read.
#include "yobject/sigweave/signature_reader.h"

#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/type_tables.h"

// Numbers and quoted strings are scanned only so that a line fails on each as one token.
const ScannerConfig scanner_config_template = {
    .cset_skip_characters = " \t\r",
    .cset_identifier_first = "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    .cset_identifier_nth = "abcdefghijklmnopqrstuvwxyz_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    .cpair_comment_single = "#\n",
    .skip_comment_multi = 1,
    .skip_comment_single = 1,
    .scan_comment_multi = 1,
    .scan_identifier = 1,
    .scan_identifier_1char = 0,
    .scan_identifier_NULL = 0,
    .scan_binary = 0,
    .scan_octal = 1,
    .scan_float = 1,
    .scan_hex = 1,
    .scan_hex_dollar = 0,
    .scan_string_sq = 1,
    .scan_string_dq = 1,
    .numbers_2_int = 1,
    .int_2_float = 0,
    .identifier_2_string = 0,
    .char_2_token = 1,
    .store_int64 = 0,
};

namespace {

KeywordPlace place_of_token(const Scanner& scanner) { return {scanner.line(), scanner.column()}; }

}  // namespace

void Signature::keep_unknown(std::string_view keyword, KeywordPlace place) {
  if (!unknown_keyword.empty()) return;
  unknown_keyword.assign(keyword);
  unknown_place = place;
}

unsigned parse_line(Scanner& scanner, Signature& sig) {
  if (scanner.token() != Y_TOKEN_IDENTIFIER) return Y_TOKEN_IDENTIFIER;
  sig.set_return(scanner.value().v_identifier, place_of_token(scanner));
  if (scanner.get_next_token() != ':') return ':';
  // Each argument is followed by ',' and another, or by the newline; anything else breaks the
  // line where a newline was expected.
  unsigned after_argument;
  do {
    if (scanner.get_next_token() != Y_TOKEN_IDENTIFIER) return Y_TOKEN_IDENTIFIER;
    // The place of a known argument keyword is never reported, so it is not read.
    const std::string_view keyword = scanner.value().v_identifier;
    if (!sig.add_argument(keyword)) sig.keep_unknown(keyword, place_of_token(scanner));
    after_argument = scanner.get_next_token();
  } while (after_argument == ',');
  if (after_argument != '\n') return '\n';
  return Y_TOKEN_NONE;
}
