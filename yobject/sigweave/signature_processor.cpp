// Resolves the keywords of a parsed line and writes what the line stands for.
#include <string>
#include <string_view>

#include "platform/excerpt.h"
#include "platform/log.h"
#include "platform/output.h"
#include "yobject/sigweave/comment_text.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/type_tables.h"
#include "yobject/sigweave/unknown_type_note.h"

namespace {

// The warning, and a note that points at the keyword. `ploc` is "NAME:LINE" of the line's return
// keyword; the note gives the line of the keyword itself.
template <typename Argument>
void warn_unknown_type(const Argument& arg, std::string_view ploc) {
  std::string_view input_name = ploc.substr(0, ploc.rfind(':'));
  y_log_with_note("Sigweave", Y_LOG_LEVEL_WARNING,
                  unknown_type_note(input_name, arg.place, arg.keyword), "unknown type: %s",
                  excerpt(arg.keyword).c_str());
}

// How completing a line went.
enum class Resolved { kUnknownType, kCanonical, kAliased };

// Completes every record of `sig`; at the first keyword that names no type, warns about it. The
// return keyword is tried before any argument. kAliased when some keyword is an alias, so that
// the keywords spell another name than the signature names do.
Resolved complete_signature(Signature& sig) {
  const TypeRow* row = complete_out_arg(&*sig.rarg);
  if (!row) {
    warn_unknown_type(*sig.rarg, sig.ploc);
    return Resolved::kUnknownType;
  }
  bool aliased = is_alias(*row);
  for (InArgument& iarg : sig.args) {
    row = complete_in_arg(&iarg);
    if (!row) {
      warn_unknown_type(iarg, sig.ploc);
      return Resolved::kUnknownType;
    }
    aliased |= is_alias(*row);
  }
  return aliased ? Resolved::kAliased : Resolved::kCanonical;
}

// Sets `name` to RETURN__ARG1_ARG2, the parts from `field` of each record.
template <typename Field>
void assign_joined_name(std::string& name, const Signature& sig, Field field) {
  name.assign(field(*sig.rarg));
  name += '_';
  for (const InArgument& iarg : sig.args) {
    name += '_';
    name += field(iarg);
  }
}

}  // namespace

// The comment line repeats the keywords as written, never their signature names.
void Generator::put_comment_line(const Signature& sig) {
  out_.append("\n/* ");
  out_.append(sig.rarg->keyword);
  std::string_view separator = ":";
  for (const InArgument& iarg : sig.args) {
    out_.append(separator);
    out_.append(iarg.keyword);
    separator = ",";
  }
  if (!settings_.skip_ploc) {
    out_.append(" (");
    append_comment_safe(out_, sig.ploc);
    out_.append(")");
  }
  out_.append(" */\n");
}

void Generator::process_signature(Signature& sig) {
  const Resolved resolved = complete_signature(sig);
  if (resolved == Resolved::kUnknownType) return;
  put_comment_line(sig);
  assign_joined_name(sname_, sig, [](const auto& arg) -> std::string_view { return arg.sig_name; });
  generate_marshal(sname_, sig);
  // Canonical keywords spell the marshaller's own name, which generate_marshal has just
  // registered, so only aliased ones can give an alias; it is registered like a marshaller, so
  // it is written once per run, and a seeded standard name of the same spelling suppresses it.
  if (!settings_.gen_cheader || resolved != Resolved::kAliased) return;
  assign_joined_name(pname_, sig, [](const auto& arg) -> std::string_view { return arg.keyword; });
  const std::string& prefix = settings_.marshaller_prefix;
  if (marshallers_.insert(joined(prefix, pname_))) put_define(prefix, pname_, prefix, sname_);
}
