// Prints the text of one signature line: its comment line, and a marshaller's define, prototype
// and definition. Each function writes whole lines, and the indentation of a continuation line is
// worked out where its line is written.
#include "yobject/sigweave/marshal_emitter.h"

#include <algorithm>
#include <cstddef>

#include "platform/output.h"
#include "yobject/sigweave/signature.h"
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
  out.append(R"( callback;
  register YCClosure *cc = (YCClosure*) closure;
  register ypointer data1, data2;
)");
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
  out.append(R"(  if (Y_CCLOSURE_SWAP_DATA (closure))
    {
      data1 = closure->data;
      data2 = y_value_peek_pointer (param_values + 0);
    }
  else
    {
      data1 = y_value_peek_pointer (param_values + 0);
      data2 = closure->data;
    }
)");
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

}  // namespace

// The comment line repeats the keywords as written, never their signature names.
void put_comment_line(Writer& out, const Signature& sig,
                      std::optional<std::string_view> input_name) {
  out.append("\n/* ");
  out.append(sig.rarg->keyword());
  std::string_view separator = ":";
  for (const InArgument& arg : sig.args) {
    out.append(separator);
    out.append(arg.keyword());
    separator = ",";
  }
  if (input_name) {
    out.append(" (");
    out.append(*input_name);
    out.append(":");
    out.append_decimal(sig.rarg->place.line);
    out.append(")");
  }
  out.append(" */\n");
}

void put_define(Writer& out, std::string_view name, std::string_view target) {
  out.append("#define ");
  out.append(name);
  out.append("\t");
  out.append(target);
  out.append("\n");
}

void put_prototype(Writer& out, std::string_view name) {
  put_parameter_list(out, "extern void ", name, ";\n");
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
