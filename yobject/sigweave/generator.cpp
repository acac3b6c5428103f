// One run's generator: the frame around the text of the inputs, and what each parsed line stands
// for: its comment line, its marshaller and its alias.
#include "yobject/sigweave/generator.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/log.h"
#include "platform/output.h"
#include "platform/strings.h"
#include "yobject/sigweave/comment_text.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/std_marshallers.h"
#include "yobject/sigweave/type_tables.h"
#include "yobject/sigweave/unknown_type_note.h"

namespace {

// Points every record of `sig` at the row of its keyword; returns the first whose keyword names no
// type, the return keyword before any argument, or null when all name types.
const TypeRecord* complete_records(Signature& sig) {
  auto complete = [](TypeRecord& record) {
    record.row = find_type(record.keyword);
    return record.row != nullptr;
  };
  if (!complete(*sig.rarg)) return &*sig.rarg;
  for (InArgument& arg : sig.args) {
    if (!complete(arg)) return &arg;
  }
  return nullptr;
}

// Writes RET__ARG1_ARG2 into `name` after its first `kept` bytes, each part being `part` of its
// record: the return part and the first argument are joined by two underscores, arguments by one.
template <typename Part>
const std::string& join_parts(std::string& name, std::size_t kept, const Signature& sig,
                              Part part) {
  name.resize(kept);
  name += part(*sig.rarg);
  name += '_';
  for (const InArgument& arg : sig.args) {
    name += '_';
    name += part(arg);
  }
  return name;
}

// Some keyword is an alias (NONE, BOOL): its signature name is spelled otherwise, and so the
// keywords spell another marshaller name than the signature names do.
bool spells_an_alias(const Signature& sig) {
  auto is_alias = [](const TypeRecord& record) { return record.keyword != record.sig_name(); };
  return is_alias(*sig.rarg) || std::any_of(sig.args.begin(), sig.args.end(), is_alias);
}

}  // namespace

Generator::Generator(Settings settings, Writer& out) : settings_(std::move(settings)), out_(out) {
  marshaller_name_ = settings_.marshaller_prefix + "_";
  alias_name_ = marshaller_name_;
  if (!settings_.std_includes) return;
  for (const char* name : yobject_marshallers) marshallers_.insert(name);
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
  if (body) put_marshal_value_getters();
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
  ploc_open_.assign(" (");
  append_comment_safe(ploc_open_, input_name);
  ploc_open_ += ':';
}

void Generator::process_signature(Signature& sig) {
  if (const TypeRecord* unknown = complete_records(sig)) return warn_unknown_type(*unknown);
  put_comment_line(sig);
  generate_marshal(join_parts(marshaller_name_, settings_.marshaller_prefix.size() + 1, sig,
                              [](const TypeRecord& record) { return record.sig_name(); }),
                   sig);
  if (settings_.gen_cheader && spells_an_alias(sig)) put_alias(sig);
}

// The warning and its note both point at the keyword in its own line and column.
void Generator::warn_unknown_type(const TypeRecord& unknown) {
  const KeywordPlace place = unknown.place;
  y_log_at_with_note(y_log_location(input_name_, place.line, place.column), Y_LOG_LEVEL_WARNING,
                     unknown_type_note(input_name_, place, unknown.keyword), "unknown type: %s",
                     excerpt(unknown.keyword).c_str());
}

// The comment line repeats the keywords as written, never their signature names.
void Generator::put_comment_line(const Signature& sig) {
  out_.append("\n/* ");
  out_.append(sig.rarg->keyword);
  std::string_view separator = ":";
  for (const InArgument& arg : sig.args) {
    out_.append(separator);
    out_.append(arg.keyword);
    separator = ",";
  }
  if (!settings_.skip_ploc) {
    out_.append(ploc_open_);
    out_.append_decimal(sig.rarg->place.line);
    out_.append(")");
  }
  out_.append(" */\n");
}

// The alias is registered like a marshaller, so it is written once per run, and a seeded standard
// name of the same spelling suppresses it.
void Generator::put_alias(const Signature& sig) {
  const std::size_t from = settings_.marshaller_prefix.size() + 1;
  const std::string& alias =
      join_parts(alias_name_, from, sig,
                 [](const TypeRecord& record) -> std::string_view { return record.keyword; });
  if (!marshallers_.insert(alias)) return;
  put_define(alias, marshaller_name_);
}

void Generator::put_define(std::string_view name, std::string_view target) {
  out_.append("#define ");
  out_.append(name);
  out_.append("\t");
  out_.append(target);
  out_.append("\n");
}

std::string_view Generator::standard_name(std::string_view signame) {
  standard_name_.assign(std_marshaller_prefix);
  standard_name_ += '_';
  standard_name_ += signame;
  return standard_name_;
}
