// The scanner's unexpected-token report: the names of token kinds and the found token's text.
#include "platform/scanner.h"

#include "platform/log.h"
#include "platform/strings.h"

// A kept text longer than an excerpt is quoted exactly as the whole text would be.
static_assert(Scanner::kKeptTextSize > kExcerptLimit);

namespace {

// How a found token's text follows its name in a report.
enum class Quote { kNone, kInQuotes, kAsWritten };

// The kinds from `first` to `last` share a name; the found and the expected side both start with
// it, and the found side quotes the text as `quote` says.
struct KindName {
  unsigned first, last;
  const char* name;
  Quote quote;
};

// Every named kind, for both sides of the unexpected-token report. Bytes name themselves.
constexpr KindName kKindNames[] = {
    {Y_TOKEN_EOF, Y_TOKEN_EOF, "end of file", Quote::kNone},
    {'\n', '\n', "end of line", Quote::kNone},
    {Y_TOKEN_NONE, Y_TOKEN_NONE, "no token", Quote::kNone},
    {Y_TOKEN_ERROR, Y_TOKEN_ERROR, "error", Quote::kNone},
    {Y_TOKEN_CHAR, Y_TOKEN_CHAR, "character", Quote::kNone},
    {Y_TOKEN_INT, Y_TOKEN_FLOAT, "number", Quote::kInQuotes},
    {Y_TOKEN_STRING, Y_TOKEN_STRING, "string", Quote::kAsWritten},
    {Y_TOKEN_IDENTIFIER_NULL, Y_TOKEN_IDENTIFIER, "identifier", Quote::kInQuotes},
    {Y_TOKEN_COMMENT_SINGLE, Y_TOKEN_COMMENT_MULTI, "comment", Quote::kNone},
};

// What an error token reports in place of its kind's name, by its ScanError.
constexpr const char* kErrorNames[] = {"error", "NUL byte", "unterminated comment",
                                       "unterminated string", "malformed number"};

const KindName* find_kind_name(unsigned kind) {
  for (const KindName& row : kKindNames)
    if (kind >= row.first && kind <= row.last) return &row;
  return nullptr;
}

bool is_identifier_kind(unsigned kind) {
  return kind == Y_TOKEN_IDENTIFIER || kind == Y_TOKEN_IDENTIFIER_NULL;
}

// The name of `kind` as the report gives it: a caller's identifier description wins.
std::string kind_name(unsigned kind, const char* identifier_spec) {
  if (is_identifier_kind(kind) && identifier_spec) return identifier_spec;
  if (const KindName* row = find_kind_name(kind)) return row->name;
  if (kind >= 256) return "token";
  if (kind >= 0x20 && kind < 0x7f) return std::string{'\'', static_cast<char>(kind), '\''};
  constexpr const char* kHex = "0123456789abcdef";
  return std::string("byte 0x") + kHex[kind >> 4] + kHex[kind & 0xf];
}

// The found side of a report: the kind of token, or the error that formed it, and its text. A
// report line carries no NUL byte: a quoted text stops before its first one.
std::string describe(unsigned kind, const TokenValue& v, const char* identifier_spec) {
  bool is_error = kind == Y_TOKEN_ERROR;
  std::string out = is_error ? kErrorNames[static_cast<std::size_t>(v.v_error)]
                             : kind_name(kind, identifier_spec);
  const KindName* row = find_kind_name(kind);
  Quote quote = row ? row->quote : Quote::kNone;
  if (is_error) quote = v.v_error == ScanError::kMalformedNumber ? Quote::kInQuotes : Quote::kNone;
  std::string_view text = is_identifier_kind(kind) ? v.v_identifier : v.text;
  text = text.substr(0, text.find('\0'));
  if (quote == Quote::kInQuotes) out += " '" + escaped(excerpt(text)) + "'";
  if (quote == Quote::kAsWritten) out += ' ' + escaped(excerpt(text));
  return out;
}

}  // namespace

std::string Scanner::unexp_token(unsigned expected_token, const char* identifier_spec,
                                 const char* symbol_spec, const char* symbol_name,
                                 const char* message, bool is_error) const {
  std::string line = y_log_location(input_name, this->line(), column());
  line += y_log_kind(is_error ? DiagnosticKind::kError : DiagnosticKind::kWarning);
  line += "unexpected " + describe(token(), value(), identifier_spec);
  if (expected_token != Y_TOKEN_NONE)
    line += ", expected " + kind_name(expected_token, identifier_spec);
  if (symbol_spec && symbol_name)
    line += std::string(" (") + symbol_spec + " '" + symbol_name + "')";
  if (message) line += std::string(": ") + message;
  line += '\n';
  return line;
}
