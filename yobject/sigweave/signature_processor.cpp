// Resolves the keywords of a parsed line and writes what the line stands for.
#include "yobject/sigweave/signature_processor.h"

#include <string>
#include <string_view>

#include "platform/excerpt.h"
#include "platform/log.h"
#include "platform/output.h"
#include "yobject/sigweave/config.h"
#include "yobject/sigweave/marshal_emitter.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/type_tables.h"

namespace {

// Completes every record of `sig`; at the first keyword that names no type, warns about it and
// returns false. The return keyword is tried before any argument.
bool complete_signature(Signature& sig) {
  if (!complete_out_arg(&*sig.rarg)) {
    y_log("Sigweave", Y_LOG_LEVEL_WARNING, "unknown type: %s", excerpt(sig.rarg->keyword).c_str());
    return false;
  }
  for (InArgument& iarg : sig.args) {
    if (!complete_in_arg(&iarg)) {
      y_log("Sigweave", Y_LOG_LEVEL_WARNING, "unknown type: %s", excerpt(iarg.keyword).c_str());
      return false;
    }
  }
  return true;
}

// Returns `text` made safe inside a C comment: a space is put between the two characters of every
// "*/" and "/*", so an input name can neither close the comment nor make compilers warn about a
// nested opener. Checking against what was already written also breaks overlaps such as "/*/".
std::string comment_safe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (char c : text) {
    char last = safe.empty() ? '\0' : safe.back();
    if ((last == '*' && c == '/') || (last == '/' && c == '*')) safe.push_back(' ');
    safe.push_back(c);
  }
  return safe;
}

// The comment line repeats the keywords as written, never their signature names.
void put_comment_line(const Signature& sig) {
  y_fprintf(*fout, "\n/* %s", sig.rarg->keyword.c_str());
  bool first = true;
  for (const InArgument& iarg : sig.args) {
    y_fprintf(*fout, "%c%s", first ? ':' : ',', iarg.keyword.c_str());
    first = false;
  }
  if (!skip_ploc) y_fprintf(*fout, " (%s)", comment_safe(sig.ploc).c_str());
  y_fprintf(*fout, " */\n");
}

// Joins the return part and the arguments as RETURN__ARG1_ARG2, from `field` of each record.
template <typename Field>
std::string join_name(const Signature& sig, Field field) {
  std::string name = std::string(field(*sig.rarg)) + "_";
  for (const InArgument& iarg : sig.args) name += std::string("_") + field(iarg);
  return name;
}

}  // namespace

void process_signature(Signature& sig) {
  if (!complete_signature(sig)) return;
  std::string pname = join_name(sig, [](const auto& arg) { return arg.keyword.c_str(); });
  std::string sname = join_name(sig, [](const auto& arg) { return arg.sig_name; });
  put_comment_line(sig);
  generate_marshal(sname, sig);
  // An alias is registered like a marshaller, so it is written once per run, and a seeded
  // standard name of the same spelling suppresses it.
  if (gen_cheader && marshallers.insert(marshaller_prefix + "_" + pname).second) {
    y_fprintf(*fout, "#define %s_%s\t%s_%s\n", marshaller_prefix.c_str(), pname.c_str(),
              marshaller_prefix.c_str(), sname.c_str());
  }
}
