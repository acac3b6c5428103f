// Writes the header and body text of one marshaller.
#include <cstddef>
#include <string_view>

#include "platform/output.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/std_marshallers.h"
#include "yobject/sigweave/type_tables.h"

namespace {

// The parameters after the first, each on its own line below the first one.
constexpr std::string_view kLaterParameters[] = {
    "YValue       *return_value,\n",
    "yuint         n_param_values,\n",
    "const YValue *param_values,\n",
    "ypointer      invocation_hint,\n",
};

// Writes "HEAD PREFIX_SIGNAME (" and the marshaller's parameters, the last one followed by `end`.
void put_parameter_list(Writer& out, std::string_view head, std::string_view prefix,
                        std::string_view signame, std::string_view end) {
  out.append(head);
  out.append(prefix);
  out.append("_");
  out.append(signame);
  out.append(" (");
  // Later lines start as many bytes in as the text before them on the first line has, counted
  // from its pieces: a prefix may hold any byte, a newline too, and every one of them counts.
  const std::size_t ind = head.size() + prefix.size() + 1 + signame.size() + 2;
  out.append("YClosure     *closure,\n");
  for (std::string_view parameter : kLaterParameters) {
    out.append_spaces(ind);
    out.append(parameter);
  }
  out.append_spaces(ind);
  out.append("ypointer      marshal_data)");
  out.append(end);
  out.append("\n");
}

// A C type brought to the type column, then the space before the name.
void append_padded(Writer& out, std::string_view ctype) {
  out.append(ctype);
  out.append_spaces(kTypeColumn + 1 - ctype.size());
}

void put_callback_type(Writer& out, std::string_view signame, const Signature& sig) {
  constexpr std::string_view kTypedef = "  typedef ";
  constexpr std::string_view kFunctionType = " (*YMarshalFunc_";
  constexpr std::string_view kParameters = ") (";
  const std::string_view ctype = sig.rarg->ctype;
  out.append(kTypedef);
  out.append(ctype);
  out.append(kFunctionType);
  out.append(signame);
  out.append(kParameters);
  // The parameters line up below the first type, as many bytes in as the text before it.
  const std::size_t ind =
      kTypedef.size() + ctype.size() + kFunctionType.size() + signame.size() + kParameters.size();
  append_padded(out, "ypointer");
  out.append("data1,\n");
  unsigned long a = 1;
  for (const InArgument& iarg : sig.args) {
    if (!iarg.getter) continue;
    out.append_spaces(ind);
    append_padded(out, iarg.ctype);
    out.append("arg_");
    out.append_decimal(a++);
    out.append(",\n");
  }
  out.append_spaces(ind);
  append_padded(out, "ypointer");
  out.append("data2);\n");
}

void put_locals_and_checks(Writer& out, std::string_view signame, const Signature& sig) {
  const bool returns_value = sig.rarg->setter != nullptr;
  out.append("  register YMarshalFunc_");
  out.append(signame);
  out.append(" callback;\n"
             "  register YCClosure *cc = (YCClosure*) closure;\n"
             "  register ypointer data1, data2;\n");
  if (returns_value) {
    out.append("  ");
    out.append(sig.rarg->ctype);
    out.append(" v_return;\n");
  }
  if (!sig.args.empty() || returns_value) {
    out.append("\n");
    if (returns_value) out.append("  y_return_if_fail (return_value != NULL);\n");
    if (!sig.args.empty()) {
      unsigned long n_values = 1;
      for (const InArgument& iarg : sig.args) n_values += iarg.getter != nullptr;
      out.append("  y_return_if_fail (n_param_values == ");
      out.append_decimal(n_values);
      out.append(");\n");
    }
  }
  out.append("\n");
}

void put_data_selection(Writer& out, std::string_view signame) {
  out.append("  if (Y_CCLOSURE_SWAP_DATA (closure))\n    {\n"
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
  const bool returns_value = sig.rarg->setter != nullptr;
  const std::string_view head = returns_value ? "  v_return = callback (" : "  callback (";
  out.append(head);
  const std::size_t ind = head.size();
  out.append("data1,\n");
  unsigned long a = 1;
  for (const InArgument& iarg : sig.args) {
    if (!iarg.getter) continue;
    out.append_spaces(ind);
    out.append(iarg.getter);
    out.append(" (param_values + ");
    out.append_decimal(a++);
    out.append("),\n");
  }
  out.append_spaces(ind);
  out.append("data2);\n");
  if (returns_value) {
    out.append("\n  ");
    out.append(sig.rarg->setter);
    out.append(" (return_value, v_return);\n");
  }
}

void put_definition(Writer& out, std::string_view prefix, std::string_view signame,
                    const Signature& sig) {
  out.append("void\n");
  put_parameter_list(out, "", prefix, signame, "");
  out.append("{\n");
  put_callback_type(out, signame, sig);
  put_locals_and_checks(out, signame, sig);
  put_data_selection(out, signame);
  put_call(out, sig);
  out.append("}\n");
}

}  // namespace

void Generator::generate_marshal(std::string_view signame, const Signature& sig) {
  const std::string& prefix = settings_.marshaller_prefix;
  if (!marshallers_.insert(joined(prefix, signame))) return;
  // The lookup comes after the insertion, so with the standard prefix as our own prefix a new
  // signature finds itself and is written as a define of its own name.
  const bool have_std_marshaller =
      settings_.std_includes && marshallers_.contains(joined(std_marshaller_prefix, signame));
  if (settings_.gen_cheader && have_std_marshaller) {
    put_define(prefix, signame, std_marshaller_prefix, signame);
  } else if (settings_.gen_cheader) {
    put_parameter_list(out_, "extern void ", prefix, signame, ";");
  }
  if (settings_.gen_cbody && !have_std_marshaller) put_definition(out_, prefix, signame, sig);
}
