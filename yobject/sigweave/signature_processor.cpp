// Writes what a parsed line stands for: its comment line, its marshaller and its alias.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/output.h"
#include "platform/strings.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/type_tables.h"
#include "yobject/sigweave/unknown_type_note.h"

namespace {

// Writes RETURN__ARG1_ARG2 into `name` after the prefix and "_" that it starts with, the parts
// from `field` of each record, and returns the whole name: the start of the buffer. The buffer is
// first made long enough for the longest name of as many parts, so the parts are copied in with no
// check of their own; a completed record's texts are the table's, and only a broken caller's
// longer text would be cut.
template <typename Field>
std::string_view join_name(std::string& name, std::size_t prefix_size, const Signature& sig,
                           Field field) {
  const std::size_t longest = prefix_size + (kLongestTypeText + 2) * (sig.args.size() + 1);
  if (name.size() < longest) name.resize(longest);
  auto copy_part = [](std::string_view part, char* to) {
    part = part.substr(0, kLongestTypeText);
    return std::copy(part.begin(), part.end(), to);
  };
  char* const start = name.data();
  char* p = copy_part(field(*sig.rarg), start + prefix_size);
  *p++ = '_';
  for (const InArgument& iarg : sig.args) {
    *p++ = '_';
    p = copy_part(field(iarg), p);
  }
  return std::string_view(start, static_cast<std::size_t>(p - start));
}

}  // namespace

// The warning and its note both point at the keyword in its own line and column.
void Generator::warn_unknown_type(const Signature& sig) {
  const KeywordPlace place = sig.unknown_place;
  y_log_at_with_note(y_log_location(input_name_, place.line, place.column), Y_LOG_LEVEL_WARNING,
                     unknown_type_note(input_name_, place, sig.unknown_keyword), "unknown type: %s",
                     excerpt(sig.unknown_keyword).c_str());
}

// The comment line repeats the keywords as written, never their signature names.
void Generator::put_comment_line(const Signature& sig) {
  out_.append("\n/* ");
  out_.append(sig.rarg->keyword);
  char separator = ':';
  for (const InArgument& iarg : sig.args) {
    out_.append(std::string_view(&separator, 1));
    out_.append(iarg.keyword);
    separator = ',';
  }
  if (settings_.skip_ploc) return out_.append(" */\n");
  out_.append(ploc_open_);
  out_.append_decimal(sig.rarg->place.line);
  out_.append(") */\n");
}

// Canonical keywords spell the marshaller's own name, which generate_marshal has just registered,
// so only aliased ones can give an alias; it is registered like a marshaller, so it is written
// once per run, and a seeded standard name of the same spelling suppresses it.
void Generator::put_alias(const Signature& sig, std::string_view name) {
  const std::string& prefix = settings_.marshaller_prefix;
  const std::string_view alias =
      join_name(alias_, prefix.size() + 1, sig, [](const auto& arg) { return arg.keyword; });
  if (!marshallers_.insert(alias)) return;
  put_define(prefix, alias.substr(prefix.size() + 1), prefix, name.substr(prefix.size() + 1));
}

void Generator::process_signature(const Signature& sig) {
  if (!sig.unknown_keyword.empty()) return warn_unknown_type(sig);
  put_comment_line(sig);
  const std::string_view name = join_name(name_, settings_.marshaller_prefix.size() + 1, sig,
                                          [](const auto& arg) { return arg.sig_name(); });
  generate_marshal(name, sig);
  if (settings_.gen_cheader && sig.aliased) put_alias(sig, name);
}
