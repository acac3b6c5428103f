// Writes the header and body text of one marshaller. Each function writes whole lines, and the
// indentation of a continuation line is worked out where its line is written.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/output.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/std_marshallers.h"
#include "yobject/sigweave/type_tables.h"

namespace {

bool carries_value(const InArgument& arg) { return !arg.getter().empty(); }
bool returns_value(const Signature& sig) { return !sig.rarg->setter().empty(); }

// HEAD NAME (...) and the marshaller's six parameters, `end` after the closing parenthesis; each
// parameter line after the first starts below the first parameter.
void put_parameter_list(Writer& out, std::string_view head, std::string_view name,
                        std::string_view end) {
  constexpr std::string_view kOpen = " (";
  out.append(head);
  out.append(name);
  out.append(kOpen);
  out.append("YClosure     *closure,\n");
  const std::size_t ind = head.size() + name.size() + kOpen.size();
  out.append_spaces(ind);
  out.append("YValue       *return_value,\n");
  out.append_spaces(ind);
  out.append("yuint         n_param_values,\n");
  out.append_spaces(ind);
  out.append("const YValue *param_values,\n");
  out.append_spaces(ind);
  out.append("ypointer      invocation_hint,\n");
  out.append_spaces(ind);
  out.append("ypointer      marshal_data)");
  out.append(end);
}

// A C type padded to the type column, and the space before the name that follows it.
void put_padded_type(Writer& out, std::string_view ctype) {
  out.append(ctype);
  out.append_spaces(kTypeColumn - ctype.size() + 1);
}

// The callback type: the instance, the arguments that carry a value and the data, each parameter
// below the first.
void put_callback_type(Writer& out, std::string_view signame, const Signature& sig) {
  constexpr std::string_view kTypedef = "  typedef ";
  constexpr std::string_view kFunctionType = " (*YMarshalFunc_";
  constexpr std::string_view kOpen = ") (";
  const std::string_view ctype = sig.rarg->ctype();
  out.append(kTypedef);
  out.append(ctype);
  out.append(kFunctionType);
  out.append(signame);
  out.append(kOpen);
  const std::size_t ind =
      kTypedef.size() + ctype.size() + kFunctionType.size() + signame.size() + kOpen.size();
  put_padded_type(out, "ypointer");
  out.append("data1,\n");
  unsigned long a = 1;
  for (const InArgument& arg : sig.args) {
    if (!carries_value(arg)) continue;
    out.append_spaces(ind);
    put_padded_type(out, arg.ctype());
    out.append("arg_");
    out.append_decimal(a++);
    out.append(",\n");
  }
  out.append_spaces(ind);
  put_padded_type(out, "ypointer");
  out.append("data2);\n");
}

// The locals, and the checks of the return value and of the number of values, which counts the
// instance as well.
void put_locals_and_checks(Writer& out, std::string_view signame, const Signature& sig) {
  out.append("  register YMarshalFunc_");
  out.append(signame);
  out.append(" callback;\n");
  out.append("  register YCClosure *cc = (YCClosure*) closure;\n");
  out.append("  register ypointer data1, data2;\n");
  if (returns_value(sig)) {
    out.append("  ");
    out.append(sig.rarg->ctype());
    out.append(" v_return;\n");
  }
  if (!sig.args.empty() || returns_value(sig)) out.append("\n");
  if (returns_value(sig)) out.append("  y_return_if_fail (return_value != NULL);\n");
  if (!sig.args.empty()) {
    out.append("  y_return_if_fail (n_param_values == ");
    out.append_decimal(1 + std::count_if(sig.args.begin(), sig.args.end(), carries_value));
    out.append(");\n");
  }
  out.append("\n");
}

// Which of the instance and the closure's data goes first, and which callback is called.
void put_data_and_callback(Writer& out, std::string_view signame) {
  out.append("  if (Y_CCLOSURE_SWAP_DATA (closure))\n");
  out.append("    {\n");
  out.append("      data1 = closure->data;\n");
  out.append("      data2 = y_value_peek_pointer (param_values + 0);\n");
  out.append("    }\n");
  out.append("  else\n");
  out.append("    {\n");
  out.append("      data1 = y_value_peek_pointer (param_values + 0);\n");
  out.append("      data2 = closure->data;\n");
  out.append("    }\n");
  out.append("  callback = (YMarshalFunc_");
  out.append(signame);
  out.append(") (marshal_data ? marshal_data : cc->callback);\n");
  out.append("\n");
}

// The call, each argument below the first, and the store of its result.
void put_call(Writer& out, const Signature& sig) {
  const std::string_view call = returns_value(sig) ? "  v_return = callback (" : "  callback (";
  out.append(call);
  out.append("data1,\n");
  unsigned long a = 1;
  for (const InArgument& arg : sig.args) {
    if (!carries_value(arg)) continue;
    out.append_spaces(call.size());
    out.append(arg.getter());
    out.append(" (param_values + ");
    out.append_decimal(a++);
    out.append("),\n");
  }
  out.append_spaces(call.size());
  out.append("data2);\n");
  if (!returns_value(sig)) return;
  out.append("\n");
  out.append("  ");
  out.append(sig.rarg->setter());
  out.append(" (return_value, v_return);\n");
}

void put_definition(Writer& out, std::string_view name, std::string_view signame,
                    const Signature& sig) {
  out.append("void\n");
  put_parameter_list(out, "", name, "\n");
  out.append("{\n");
  put_callback_type(out, signame, sig);
  put_locals_and_checks(out, signame, sig);
  put_data_and_callback(out, signame);
  put_call(out, sig);
  out.append("}\n");
}

}  // namespace

void Generator::generate_marshal(const std::string& name, const Signature& sig) {
  const std::string& prefix = settings_.marshaller_prefix;
  if (!marshallers_.insert(name)) return;
  const std::string_view signame = std::string_view(name).substr(prefix.size() + 1);
  // The lookup comes after the insertion, so with the standard prefix as our own prefix a new
  // signature finds itself and is written as a define of its own name.
  if (settings_.std_includes) {
    const std::string_view standard = standard_name(signame);
    if (marshallers_.contains(standard)) {
      if (settings_.gen_cheader) put_define(name, standard);
      return;
    }
  }
  if (settings_.gen_cheader) put_parameter_list(out_, "extern void ", name, ";\n");
  if (settings_.gen_cbody) put_definition(out_, name, signame, sig);
}
