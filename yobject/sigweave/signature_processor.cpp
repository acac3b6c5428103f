// Resolves the keywords of a parsed line and writes what the line stands for.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/excerpt.h"
#include "platform/log.h"
#include "platform/output.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/type_tables.h"

namespace {

void warn_unknown_type(const std::string& keyword) {
  y_log("Sigweave", Y_LOG_LEVEL_WARNING, "unknown type: %s", excerpt(keyword).c_str());
}

// How completing a line went.
enum class Resolved { kUnknownType, kCanonical, kAliased };

// Completes every record of `sig`; at the first keyword that names no type, warns about it. The
// return keyword is tried before any argument. kAliased when some keyword is an alias, so that
// the keywords spell another name than the signature names do.
Resolved complete_signature(Signature& sig) {
  const TypeRow* row = complete_out_arg(&*sig.rarg);
  if (!row) {
    warn_unknown_type(sig.rarg->keyword);
    return Resolved::kUnknownType;
  }
  bool aliased = is_alias(*row);
  for (InArgument& iarg : sig.args) {
    row = complete_in_arg(&iarg);
    if (!row) {
      warn_unknown_type(iarg.keyword);
      return Resolved::kUnknownType;
    }
    aliased |= is_alias(*row);
  }
  return aliased ? Resolved::kAliased : Resolved::kCanonical;
}

// Writes `text` made safe inside a C comment: a space goes between the two characters of every
// "*/" and "/*", so an input name can neither close the comment nor make compilers warn about a
// nested opener. Checking against what was already written also breaks overlaps such as "/*/".
void append_comment_safe(Writer& out, std::string_view text) {
  // Both pairs hold a '*'; names nearly never do.
  if (text.find('*') == std::string_view::npos) return out.append(text);
  char last = '\0';
  std::size_t written = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if ((last == '*' && c == '/') || (last == '/' && c == '*')) {
      out.append(text.substr(written, i - written));
      out.putc(' ');
      written = i;
    }
    last = c;
  }
  out.append(text.substr(written));
}

// Appends the return part and the arguments as RETURN__ARG1_ARG2 to `name`, from `field` of
// each record.
template <typename Field>
void append_joined_name(std::string& name, const Signature& sig, Field field) {
  name += field(*sig.rarg);
  name += '_';
  for (const InArgument& iarg : sig.args) {
    name += '_';
    name += field(iarg);
  }
}

// A spelling joins keywords with underscores, so it names its keywords only while no keyword
// holds one.
constexpr bool keywords_hold_no_underscore() {
  for (const TypeRow& row : kTypes)
    if (row.keyword.find('_') != std::string_view::npos) return false;
  return true;
}
static_assert(keywords_hold_no_underscore());

// Whether the keywords of `sig` spell `pname` and no other keywords do: none of them holds an
// underscore of its own.
bool spells_its_keywords_alone(std::string_view pname, const Signature& sig) {
  auto underscores = static_cast<std::size_t>(std::count(pname.begin(), pname.end(), '_'));
  return underscores == sig.args.size() + 1;
}

enum : std::uint8_t { kOther, kKeywordByte, kColon, kComma };

// The bytes of a line that the done-line check reads: letters and digits, ':' and ','.
constexpr std::array<std::uint8_t, 256> kLineBytes = [] {
  std::array<std::uint8_t, 256> bytes{};
  for (int c = 'a'; c <= 'z'; ++c) bytes[c] = kKeywordByte;
  for (int c = 'A'; c <= 'Z'; ++c) bytes[c] = kKeywordByte;
  for (int c = '0'; c <= '9'; ++c) bytes[c] = kKeywordByte;
  bytes[':'] = kColon;
  bytes[','] = kComma;
  return bytes;
}();

// Appends the name that `line` spells to `name` when `line` is RET:ARG,ARG... with every
// keyword made of letters and digits; false for any other line, `name` then holding anything.
bool append_line_spelling(std::string& name, std::string_view line) {
  std::size_t from = name.size();
  // One ':' becomes two bytes, every other byte stays one.
  name.resize(from + line.size() + 1);
  char* out = name.data() + from;
  bool after_separator = true;
  bool colon_seen = false;
  for (char c : line) {
    std::uint8_t kind = kLineBytes[static_cast<unsigned char>(c)];
    if (kind == kKeywordByte) {
      *out++ = c;
      after_separator = false;
      continue;
    }
    if (after_separator || kind == kOther || (kind == kColon) == colon_seen) return false;
    if (kind == kColon) *out++ = '_';
    *out++ = '_';
    colon_seen = true;
    after_separator = true;
  }
  name.resize(static_cast<std::size_t>(out - name.data()));
  return colon_seen && !after_separator;
}

}  // namespace

void Generator::start_spelling() {
  spelled_.assign(settings_.marshaller_prefix);
  spelled_ += '_';
}

// The comment line repeats the keywords as written, never their signature names.
void Generator::put_comment_line(const Signature& sig) {
  out_.append("\n/* ");
  out_.append(sig.rarg->keyword);
  char separator = ':';
  for (const InArgument& iarg : sig.args) {
    out_.putc(separator);
    out_.append(iarg.keyword);
    separator = ',';
  }
  put_comment_end(sig.ploc);
}

// A name and a number joined by ':' are made safe as the name alone: ':' and digits end no pair.
void Generator::put_comment_end(std::string_view place, unsigned line_number) {
  if (!settings_.skip_ploc) {
    out_.append(" (");
    append_comment_safe(out_, place);
    if (line_number != 0) {
      out_.putc(':');
      out_.append_decimal(line_number);
    }
    out_.append(")");
  }
  out_.append(" */\n");
}

void Generator::process_signature(Signature& sig) {
  const std::string& prefix = settings_.marshaller_prefix;
  // The name that the keywords as written spell, and without the prefix, `pname`.
  start_spelling();
  append_joined_name(spelled_, sig,
                     [](const auto& arg) -> std::string_view { return arg.keyword; });
  const std::string_view pname = std::string_view(spelled_).substr(prefix.size() + 1);
  // A line spelled like one already done leads only to names that are registered by now, so all
  // it writes is its comment line.
  if (spells_its_keywords_alone(pname, sig) && marshallers_.is_done_spelling(spelled_))
    return put_comment_line(sig);

  Resolved resolved = complete_signature(sig);
  if (resolved == Resolved::kUnknownType) return;
  sname_.clear();
  append_joined_name(sname_, sig,
                     [](const auto& arg) -> std::string_view { return arg.sig_name; });
  put_comment_line(sig);
  generate_marshal(sname_, sig);
  // Canonical keywords spell the marshaller's own name, which generate_marshal has just
  // registered, so only aliased ones can give an alias; it is registered like a marshaller, so
  // it is written once per run, and a seeded standard name of the same spelling suppresses it.
  if (settings_.gen_cheader && resolved == Resolved::kAliased && marshallers_.insert(spelled_))
    put_define(prefix, pname, prefix, sname_);
  // The spelling is a registered name now unless an alias went without its define.
  if (settings_.gen_cheader || resolved == Resolved::kCanonical)
    marshallers_.mark_done_spelling(spelled_);
}

// A line of plain keywords is read as the tokens of its bytes, so when it spells a done name its
// keywords are those of the line that was done, and it is written as that line's repeats are.
bool Generator::is_done_line(std::string_view line) {
  if (done_lines_.contains(line)) return true;
  start_spelling();
  if (!append_line_spelling(spelled_, line) || !marshallers_.is_done_spelling(spelled_))
    return false;
  done_lines_.keep(line);
  return true;
}

void Generator::put_done_line(std::string_view line, std::string_view input_name,
                              unsigned line_number) {
  out_.append("\n/* ");
  out_.append(line);
  put_comment_end(input_name, line_number);
}
