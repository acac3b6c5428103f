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

// Keeps the first keyword of a line that names no type, for the warning that processing gives.
void keep_unknown(Signature& sig, std::string_view keyword, KeywordPlace place) {
  if (!sig.unknown_keyword.empty()) return;
  sig.unknown_keyword.assign(keyword);
  sig.unknown_place = place;
}

// Completes `record` from the table; false when `keyword` names no type, whose place the caller
// then keeps. The place of a known argument keyword is never needed, so it is not read.
template <typename Record>
bool complete_record(Signature& sig, Record& record, std::string_view keyword) {
  const TypeRow* row = find_type(keyword);
  if (!row) return false;
  record.take_row(*row);
  sig.aliased |= row->alias;
  return true;
}

}  // namespace

void Signature::set_return(std::string_view keyword, KeywordPlace place) {
  OutArgument& record = rarg.emplace();
  record.place = place;
  if (!complete_record(*this, record, keyword)) keep_unknown(*this, keyword, place);
}

void Signature::add_argument(std::string_view keyword, KeywordPlace place) {
  if (!complete_record(*this, args.emplace_back(), keyword)) keep_unknown(*this, keyword, place);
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
    const std::string_view keyword = scanner.value().v_identifier;
    if (!complete_record(sig, sig.args.emplace_back(), keyword))
      keep_unknown(sig, keyword, place_of_token(scanner));
    after_argument = scanner.get_next_token();
  } while (after_argument == ',');
  if (after_argument != '\n') return '\n';
  return Y_TOKEN_NONE;
}
