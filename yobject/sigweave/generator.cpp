// One run's generator: the frame around the text of the inputs, and what each parsed line stands
// for: its comment line, its marshaller and its alias.
#include "yobject/sigweave/generator.h"

#include <utility>

#include "platform/excerpt.h"
#include "platform/log.h"
#include "platform/output.h"
#include "yobject/sigweave/comment_text.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/std_marshallers.h"
#include "yobject/sigweave/type_tables.h"
#include "yobject/sigweave/unknown_type_note.h"

namespace {

// Points `record` at the row of its keyword; false when the keyword names no type.
bool complete(TypeRecord& record) {
  record.row = find_type(record.keyword);
  return record.row != nullptr;
}

// Completes every record of `sig`; returns the first whose keyword names no type, the return
// keyword before any argument, or null when all are types.
const TypeRecord* first_unknown_keyword(Signature& sig) {
  if (!complete(*sig.rarg)) return &*sig.rarg;
  for (InArgument& arg : sig.args) {
    if (!complete(arg)) return &arg;
  }
  return nullptr;
}

// Sets `name` to RET__ARG1_ARG2, each part being `part` of its record: the return part and the
// first argument are joined by two underscores, arguments by one.
template <typename Part>
void join_parts(std::string& name, const Signature& sig, Part part) {
  name.assign(part(*sig.rarg));
  name += '_';
  for (const InArgument& arg : sig.args) {
    name += '_';
    name += part(arg);
  }
}

}  // namespace

Generator::Generator(Settings settings, Writer& out) : settings_(std::move(settings)), out_(out) {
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
  if (const TypeRecord* unknown = first_unknown_keyword(sig)) return warn_unknown_type(*unknown);
  put_comment_line(sig);
  join_parts(signame_, sig, [](const TypeRecord& record) { return record.sig_name(); });
  generate_marshal(signame_, sig);
  if (settings_.gen_cheader) put_alias(sig);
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
  for (const InArgument& arg : sig.args) {
    out_.append(&arg == &sig.args.front() ? ":" : ",");
    out_.append(arg.keyword);
  }
  if (!settings_.skip_ploc) {
    out_.append(ploc_open_);
    out_.append_decimal(sig.rarg->place.line);
    out_.append(")");
  }
  out_.append(" */\n");
}

// Keywords that spell the signature names give the marshaller's own name, which generate_marshal
// has registered. Others give an alias, registered like a marshaller, so it is written once per
// run, and a seeded standard name of the same spelling suppresses it.
void Generator::put_alias(const Signature& sig) {
  join_parts(keyword_name_, sig,
             [](const TypeRecord& record) -> std::string_view { return record.keyword; });
  if (keyword_name_ == signame_) return;
  const std::string& prefix = settings_.marshaller_prefix;
  if (!marshallers_.insert(prefixed(prefix, keyword_name_))) return;
  put_define(prefix, keyword_name_, prefix, signame_);
}

void Generator::put_define(std::string_view prefix, std::string_view name,
                           std::string_view target_prefix, std::string_view target_name) {
  out_.append("#define ");
  out_.append(prefix);
  out_.append("_");
  out_.append(name);
  out_.append("\t");
  out_.append(target_prefix);
  out_.append("_");
  out_.append(target_name);
  out_.append("\n");
}

std::string_view Generator::prefixed(std::string_view prefix, std::string_view name) {
  prefixed_name_.assign(prefix);
  prefixed_name_ += '_';
  prefixed_name_ += name;
  return prefixed_name_;
}
