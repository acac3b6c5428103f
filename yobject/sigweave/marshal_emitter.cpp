// Writes the header and body text of one marshaller.
#include <cstddef>
#include <string_view>

#include "platform/output.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/std_marshallers.h"
#include "yobject/sigweave/type_tables.h"

namespace {

// What follows a definition's parameter list: the opening brace and the start of the callback
// type, whose continuation lines are counted from the start of its line.
constexpr std::string_view kBodyOpen = "\n{\n  typedef ";
constexpr std::string_view kTypedef = kBodyOpen.substr(3);

// The parameters after the first, each on its own line below the first one; the last one's line
// ends in the text the caller gives.
constexpr std::string_view kLaterParameters[] = {
    "YValue       *return_value,\n", "yuint         n_param_values,\n",
    "const YValue *param_values,\n", "ypointer      invocation_hint,\n",
    "ypointer      marshal_data)",
};

// Writes "HEAD PREFIX_SIGNAME (" and the marshaller's parameters, the last one followed by `end`.
void put_parameter_list(Writer& out, std::string_view head, std::string_view prefix,
                        std::string_view signame, std::string_view end) {
  constexpr std::string_view kOpen = " (";
  out.append(head);
  out.append(prefix);
  out.append("_");
  out.append(signame);
  out.append(" (YClosure     *closure,\n");
  // Later lines start as many bytes in as the text before them on the first line has, counted
  // from its pieces: a prefix may hold any byte, a newline too, and every one of them counts.
  const std::size_t ind = head.size() + prefix.size() + 1 + signame.size() + kOpen.size();
  for (std::string_view parameter : kLaterParameters) {
    out.append_spaces(ind);
    out.append(parameter);
  }
  out.append(end);
}

// The callback type, after the kTypedef that opens its line.
void put_callback_type(Writer& out, std::string_view signame, const Signature& sig) {
  constexpr std::string_view kFunctionType = " (*YMarshalFunc_";
  constexpr std::string_view kParameters = ") (";
  const std::string_view ctype = sig.rarg->ctype;
  out.append(ctype);
  out.append(kFunctionType);
  out.append(signame);
  // The data pointers are brought to the type column like every other parameter type.
  out.append(") (ypointer     data1,\n");
  // The parameters line up below the first type, as many bytes in as the text before it.
  const std::size_t ind =
      kTypedef.size() + ctype.size() + kFunctionType.size() + signame.size() + kParameters.size();
  unsigned long a = 1;
  for (const InArgument& iarg : sig.args) {
    if (iarg.getter.empty()) continue;
    out.append_spaces(ind);
    out.append(iarg.ctype);
    out.append_spaces(kTypeColumn + 1 - iarg.ctype.size());
    out.append("arg_");
    out.append_decimal(a++);
    out.append(",\n");
  }
  out.append_spaces(ind);
  out.append("ypointer     data2);\n");
}

void put_locals_and_checks(Writer& out, std::string_view signame, const Signature& sig) {
  const bool returns_value = !sig.rarg->setter.empty();
  out.append("  register YMarshalFunc_");
  out.append(signame);
  out.append(
      " callback;\n"
      "  register YCClosure *cc = (YCClosure*) closure;\n"
      "  register ypointer data1, data2;\n");
  if (returns_value) {
    out.append("  ");
    out.append(sig.rarg->ctype);
    out.append(" v_return;\n");
  }
  if (!sig.args.empty() || returns_value) {
    out.append(returns_value ? "\n  y_return_if_fail (return_value != NULL);\n" : "\n");
    if (!sig.args.empty()) {
      unsigned long n_values = 1;
      for (const InArgument& iarg : sig.args) n_values += !iarg.getter.empty();
      out.append("  y_return_if_fail (n_param_values == ");
      out.append_decimal(n_values);
      out.append(");\n");
    }
  }
  out.append(
      "\n"
      "  if (Y_CCLOSURE_SWAP_DATA (closure))\n    {\n"
      "      data1 = closure->data;\n"
      "      data2 = y_value_peek_pointer (param_values + 0);\n"
      "    }\n  else\n    {\n"
      "      data1 = y_value_peek_pointer (param_values + 0);\n"
      "      data2 = closure->data;\n"
      "    }\n"
      "  callback = (YMarshalFunc_");
  out.append(signame);
  out.append(") (marshal_data ? marshal_data : cc->callback);\n\n");
}

void put_call(Writer& out, const Signature& sig) {
  const bool returns_value = !sig.rarg->setter.empty();
  const std::string_view head =
      returns_value ? "  v_return = callback (data1,\n" : "  callback (data1,\n";
  const std::size_t ind = head.size() - std::string_view("data1,\n").size();
  out.append(head);
  unsigned long a = 1;
  for (const InArgument& iarg : sig.args) {
    if (iarg.getter.empty()) continue;
    out.append_spaces(ind);
    out.append(iarg.getter);
    out.append(" (param_values + ");
    out.append_decimal(a++);
    out.append("),\n");
  }
  out.append_spaces(ind);
  if (!returns_value) return out.append("data2);\n}\n");
  out.append("data2);\n\n  ");
  out.append(sig.rarg->setter);
  out.append(" (return_value, v_return);\n}\n");
}

// The definition's text from "void" to its closing brace.
void put_definition(Writer& out, std::string_view prefix, std::string_view signame,
                    const Signature& sig) {
  out.append("void\n");
  put_parameter_list(out, "", prefix, signame, kBodyOpen);
  put_callback_type(out, signame, sig);
  put_locals_and_checks(out, signame, sig);
  put_call(out, sig);
}

}  // namespace

void Generator::generate_marshal(std::string_view signame, const Signature& sig) {
  const std::string& prefix = settings_.marshaller_prefix;
  if (!marshallers_.insert(joined(prefix, signame))) return;
  // The lookup comes after the insertion, so with the standard prefix as our own prefix a new
  // signature finds itself and is written as a define of its own name.
  const bool have_std_marshaller =
      settings_.std_includes && marshallers_.contains(joined(std_marshaller_prefix, signame));
  if (settings_.gen_cheader && have_std_marshaller)
    put_define(prefix, signame, std_marshaller_prefix, signame);
  else if (settings_.gen_cheader)
    put_parameter_list(out_, "extern void ", prefix, signame, ";\n");
  if (settings_.gen_cbody && !have_std_marshaller) put_definition(out_, prefix, signame, sig);
}
