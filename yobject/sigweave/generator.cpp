// One run's generator: the frame around the text of the inputs, and what each parsed line stands
// for: its comment line, its marshaller and its alias.
#include "yobject/sigweave/generator.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/log.h"
#include "platform/output.h"
#include "platform/strings.h"
#include "yobject/sigweave/comment_text.h"
#include "yobject/sigweave/marshal_emitter.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/std_marshallers.h"
#include "yobject/sigweave/unknown_type_note.h"
#include "yobject/sigweave/value_getters.h"

namespace {

// Appends RET__ARG1_ARG2 to `name`, each part being `part` of its record: the return part and the
// first argument are joined by two underscores, arguments by one.
template <typename Part>
void append_parts(std::string& name, const Signature& sig, Part part) {
  name += part(*sig.rarg);
  name += '_';
  for (const InArgument& arg : sig.args) {
    name += '_';
    name += part(arg);
  }
}

// Some keyword is an alias (NONE, BOOL): its signature name is spelled otherwise, and so the
// keywords spell another marshaller name than the signature names do.
bool spells_an_alias(const Signature& sig) {
  auto is_alias = [](const TypeRecord& record) {
    return &canonical_row(*record.row) != record.row;
  };
  return is_alias(*sig.rarg) || std::any_of(sig.args.begin(), sig.args.end(), is_alias);
}

}  // namespace

void name_signature(SignatureNames& names, std::string_view prefix, const Signature& sig) {
  auto start = [](std::string& name, std::string_view head) {
    name.assign(head);
    name += '_';
  };
  names.signame.clear();
  append_parts(names.signame, sig, [](const TypeRecord& record) { return record.sig_name(); });
  start(names.marshaller, prefix);
  names.marshaller += names.signame;
  start(names.standard, std_marshaller_prefix);
  names.standard += names.signame;
  if (!spells_an_alias(sig)) {
    names.alias = names.marshaller;  // the keywords are the signature names
    return;
  }
  start(names.alias, prefix);
  append_parts(names.alias, sig, [](const TypeRecord& record) { return record.keyword(); });
}

Generator::Generator(Settings settings, Writer& out)
    : settings_(std::move(settings)),
      out_(out),
      own_prefix_(settings_.marshaller_prefix == std_marshaller_prefix ? NamePrefix::kStandard
                                                                       : NamePrefix::kOwn) {
  if (!settings_.std_includes) return;
  for (std::string_view name : yobject_marshallers) {
    name.remove_prefix(std_marshaller_prefix.size() + 1);
    marshallers_.insert(name_key(NamePrefix::kStandard, name).value());
  }
}

void Generator::write_prologue() {
  const bool header = settings_.gen_cheader;
  const bool body = settings_.gen_cbody;
  out_.append("\n");
  if (header && settings_.std_includes) {
    out_.append("#ifndef __");
    out_.append(settings_.marshaller_prefix);
    out_.append("_MARSHAL_H__\n");
    out_.append("#define __");
    out_.append(settings_.marshaller_prefix);
    out_.append("_MARSHAL_H__\n\n");
  }
  if ((header || body) && settings_.std_includes) out_.append("#include\t<tevra-object.h>\n\n");
  if (header) out_.append("Y_BEGIN_DECLS\n");
  if (body) put_marshal_value_getters(out_);
}

void Generator::write_epilogue() {
  if (settings_.gen_cheader) {
    out_.append("\nY_END_DECLS\n");
    if (settings_.std_includes) {
      out_.append("\n#endif /* __");
      out_.append(settings_.marshaller_prefix);
      out_.append("_MARSHAL_H__ */\n");
    }
  }
  out_.append("\n");
}

void Generator::begin_input(std::string_view input_name) {
  input_name_ = input_name;
  comment_input_name_.clear();
  append_comment_safe(comment_input_name_, input_name);
}

// An alias is registered like a marshaller, so it is written once per run, and a seeded standard
// name of the same spelling suppresses it. C names are built only for a new marshaller or alias.
void Generator::process_signature(const Signature& sig) {
  if (sig.first_unknown() != nullptr) return warn_unknown_type(sig);
  put_comment_line(
      out_, sig,
      settings_.skip_ploc ? std::nullopt : std::optional<std::string_view>(comment_input_name_));
  std::string key;
  const bool new_marshaller =
      marshallers_.insert(make_name_key(key, own_prefix_, sig, Spelling::kSigName));
  // The lookup comes after the insertion, so with the standard prefix as our own a new signature
  // finds itself and is written as a define of its own name.
  key[0] = static_cast<char>(NamePrefix::kStandard);
  const bool standard = new_marshaller && settings_.std_includes && marshallers_.contains(key);
  const bool new_alias =
      settings_.gen_cheader && spells_an_alias(sig) &&
      marshallers_.insert(make_name_key(key, own_prefix_, sig, Spelling::kKeyword));
  if (!new_marshaller && !new_alias) return;
  if (!settings_.gen_cheader && !settings_.gen_cbody) return;
  name_signature(names_, settings_.marshaller_prefix, sig);
  if (new_marshaller) generate_marshal(sig, names_, standard);
  if (new_alias) put_define(out_, names_.alias, names_.marshaller);
}

// The warning and its note both point at the keyword in its own line and column; the line is
// quoted once, under the warning.
void Generator::warn_unknown_type(const Signature& sig) {
  const KeywordPlace place = sig.first_unknown()->place;
  y_log_at_with_note(
      y_log_location(input_name_, place.line, place.column), Y_LOG_LEVEL_WARNING,
      sig.unknown_line.source_lines() + unknown_type_note(input_name_, place, sig.unknown_keyword),
      "unknown type: %s", excerpt(sig.unknown_keyword).c_str());
}

void Generator::generate_marshal(const Signature& sig, const SignatureNames& names, bool standard) {
  if (standard) {
    if (settings_.gen_cheader) put_define(out_, names.marshaller, names.standard);
    return;
  }
  if (settings_.gen_cheader) put_prototype(out_, names.marshaller);
  if (settings_.gen_cbody) put_definition(out_, names.marshaller, names.signame, sig);
}
