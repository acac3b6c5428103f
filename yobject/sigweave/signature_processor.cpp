// Writes what a parsed line stands for: its comment line, its marshaller and its alias.
#include <string>
#include <string_view>

#include "platform/excerpt.h"
#include "platform/log.h"
#include "platform/output.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/unknown_type_note.h"

namespace {

// Appends RETURN__ARG1_ARG2 to `name`, the parts from `field` of each record.
template <typename Field>
void append_joined_name(std::string& name, const Signature& sig, Field field) {
  name += field(*sig.rarg);
  name += '_';
  for (const InArgument& iarg : sig.args) {
    name += '_';
    name += field(iarg);
  }
}

}  // namespace

// The warning, and a note that points at the keyword in its own line and column.
void Generator::warn_unknown_type(const Signature& sig) {
  y_log_with_note("Sigweave", Y_LOG_LEVEL_WARNING,
                  unknown_type_note(input_name_, sig.unknown_place, sig.unknown_keyword),
                  "unknown type: %s", excerpt(sig.unknown_keyword).c_str());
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
void Generator::put_alias(const Signature& sig) {
  const std::string& prefix = settings_.marshaller_prefix;
  alias_.resize(prefix.size() + 1);
  append_joined_name(alias_, sig, [](const auto& arg) { return arg.keyword; });
  if (!marshallers_.insert(alias_)) return;
  put_define(prefix, std::string_view(alias_).substr(prefix.size() + 1), prefix,
             std::string_view(name_).substr(prefix.size() + 1));
}

void Generator::process_signature(const Signature& sig) {
  if (!sig.unknown_keyword.empty()) return warn_unknown_type(sig);
  put_comment_line(sig);
  name_.resize(settings_.marshaller_prefix.size() + 1);
  append_joined_name(name_, sig, [](const auto& arg) { return arg.sig_name; });
  generate_marshal(name_, sig);
  if (settings_.gen_cheader && sig.aliased) put_alias(sig);
}
