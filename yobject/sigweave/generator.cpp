// One run's generator: its settings, the writer it prints to and the registry of names.
#include "yobject/sigweave/generator.h"

#include <utility>

#include "platform/output.h"
#include "yobject/sigweave/comment_text.h"
#include "yobject/sigweave/std_marshallers.h"

Generator::Generator(Settings settings, Writer& out) : settings_(std::move(settings)), out_(out) {
  name_.assign(settings_.marshaller_prefix);
  name_ += '_';
  alias_ = name_;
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
    out_.append("_MARSHAL_H__\n#define __");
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
  input_name_.assign(input_name);
  ploc_open_.assign(" (");
  append_comment_safe(ploc_open_, input_name);
  ploc_open_ += ':';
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

std::string_view Generator::joined(std::string_view prefix, std::string_view name) {
  joined_.assign(prefix);
  joined_ += '_';
  joined_ += name;
  return joined_;
}
