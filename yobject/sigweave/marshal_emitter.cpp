// Writes the header and body text of one marshaller. Fixed texts that follow each other are
// written as one literal, and every width is worked out once per marshaller.
#include <cstddef>
#include <string_view>

#include "platform/output.h"
#include "yobject/sigweave/generator.h"
#include "yobject/sigweave/signature.h"
#include "yobject/sigweave/std_marshallers.h"
#include "yobject/sigweave/type_tables.h"

namespace {

// The two ways the last parameter line ends: a prototype's semicolon, or a definition's brace and
// the start of the callback type, whose continuation lines are counted from the start of its line.
constexpr std::string_view kPrototypeEnd = "ypointer      marshal_data);\n";
constexpr std::string_view kDefinitionEnd = "ypointer      marshal_data)\n{\n  typedef ";
constexpr std::size_t kTypedefColumn = kDefinitionEnd.size() - kDefinitionEnd.rfind('\n') - 1;

// What pads a C type to the type column and starts the parameter name after it: the padding of
// a type is the part after as many bytes as the type has.
constexpr std::string_view kPaddedArg = "             arg_";
static_assert(kPaddedArg.find('a') == kTypeColumn + 1);

// Writes HEAD NAME and the marshaller's parameters, the last line being `last`.
void put_parameter_list(Writer& out, std::string_view head, std::string_view name,
                        std::string_view last) {
  constexpr std::string_view kFirst = " (YClosure     *closure,\n";
  out.append(head);
  out.append(name);
  out.append(kFirst);
  // Later lines start as many bytes in as the text before them on the first line has: a prefix
  // may hold any byte, a newline too, and every one of them counts.
  constexpr std::size_t kOpenWidth = kFirst.find('Y');
  const std::size_t ind = head.size() + name.size() + kOpenWidth;
  out.append_spaces(ind);
  out.append("YValue       *return_value,\n");
  out.append_spaces(ind);
  out.append("yuint         n_param_values,\n");
  out.append_spaces(ind);
  out.append("const YValue *param_values,\n");
  out.append_spaces(ind);
  out.append("ypointer      invocation_hint,\n");
  out.append_spaces(ind);
  out.append(last);
}

// The callback type after the "typedef " that opens its line, up to the start of the locals;
// returns the number of values the marshaller takes, the instance included.
unsigned long put_callback_type(Writer& out, std::string_view signame, const Signature& sig) {
  constexpr std::string_view kFunctionType = " (*YMarshalFunc_";
  constexpr std::string_view kFirst = ") (ypointer     data1,\n";
  const std::string_view ctype = sig.rarg->ctype();
  out.append(ctype);
  out.append(kFunctionType);
  out.append(signame);
  out.append(kFirst);
  // The parameters line up below the first type, as many bytes in as the text before it.
  constexpr std::size_t kFixedWidth = kTypedefColumn + kFunctionType.size() + kFirst.find('y');
  const std::size_t ind = kFixedWidth + ctype.size() + signame.size();
  unsigned long a = 1;
  for (const InArgument& iarg : sig.args) {
    if (iarg.getter().empty()) continue;
    out.append_spaces(ind);
    out.append(iarg.ctype());
    out.append(kPaddedArg.substr(iarg.ctype().size()));
    out.append_decimal(a++);
    out.append(",\n");
  }
  out.append_spaces(ind);
  out.append("ypointer     data2);\n  register YMarshalFunc_");
  return a;
}

// The locals, the checks and the choice of callback, from the callback's type name on.
void put_locals_and_checks(Writer& out, std::string_view signame, const Signature& sig,
                           unsigned long n_values) {
  constexpr std::string_view kSwap =
      ");\n"
      "\n"
      "  if (Y_CCLOSURE_SWAP_DATA (closure))\n    {\n"
      "      data1 = closure->data;\n"
      "      data2 = y_value_peek_pointer (param_values + 0);\n"
      "    }\n  else\n    {\n"
      "      data1 = y_value_peek_pointer (param_values + 0);\n"
      "      data2 = closure->data;\n"
      "    }\n"
      "  callback = (YMarshalFunc_";
  const bool returns_value = !sig.rarg->setter().empty();
  out.append(signame);
  out.append(
      " callback;\n"
      "  register YCClosure *cc = (YCClosure*) closure;\n"
      "  register ypointer data1, data2;\n");
  if (returns_value) {
    out.append("  ");
    out.append(sig.rarg->ctype());
    out.append(" v_return;\n\n  y_return_if_fail (return_value != NULL);\n");
  } else if (!sig.args.empty()) {
    out.append("\n");
  }
  if (sig.args.empty()) {
    out.append(kSwap.substr(3));
  } else {
    out.append("  y_return_if_fail (n_param_values == ");
    out.append_decimal(n_values);
    out.append(kSwap);
  }
  out.append(signame);
}

// The choice of callback after its type name, the call and the end of the definition.
void put_call(Writer& out, const Signature& sig) {
  // The call's later lines line up below its first argument, so their indent is fixed: the text
  // after the last newline of its first line.
  constexpr std::string_view kCall =
      ") (marshal_data ? marshal_data : cc->callback);\n\n"
      "  callback (data1,\n"
      "            ";
  constexpr std::string_view kReturnCall =
      ") (marshal_data ? marshal_data : cc->callback);\n\n"
      "  v_return = callback (data1,\n"
      "                       ";
  constexpr std::string_view kLineEnd = "),\n                       ";
  constexpr std::size_t kCallIndent = kCall.size() - kCall.rfind('\n') - 1;
  constexpr std::size_t kReturnCallIndent = kReturnCall.size() - kReturnCall.rfind('\n') - 1;
  static_assert(kLineEnd.size() == 3 + kReturnCallIndent);
  const bool returns_value = !sig.rarg->setter().empty();
  out.append(returns_value ? kReturnCall : kCall);
  const std::string_view line_end =
      kLineEnd.substr(0, 3 + (returns_value ? kReturnCallIndent : kCallIndent));
  unsigned long a = 1;
  for (const InArgument& iarg : sig.args) {
    if (iarg.getter().empty()) continue;
    out.append(iarg.getter());
    out.append(" (param_values + ");
    out.append_decimal(a++);
    out.append(line_end);
  }
  if (!returns_value) return out.append("data2);\n}\n");
  out.append("data2);\n\n  ");
  out.append(sig.rarg->setter());
  out.append(" (return_value, v_return);\n}\n");
}

// The definition's text from the line after its parameter list to its closing brace.
void put_definition_body(Writer& out, std::string_view signame, const Signature& sig) {
  const unsigned long n_values = put_callback_type(out, signame, sig);
  put_locals_and_checks(out, signame, sig, n_values);
  put_call(out, sig);
}

}  // namespace

void Generator::generate_marshal(std::string_view name, const Signature& sig) {
  const std::string& prefix = settings_.marshaller_prefix;
  if (!marshallers_.insert(name)) return;
  const std::string_view signame = name.substr(prefix.size() + 1);
  // The lookup comes after the insertion, so with the standard prefix as our own prefix a new
  // signature finds itself and is written as a define of its own name.
  if (settings_.std_includes && marshallers_.contains(joined(std_marshaller_prefix, signame))) {
    if (settings_.gen_cheader) put_define(prefix, signame, std_marshaller_prefix, signame);
    return;
  }
  if (settings_.gen_cheader) put_parameter_list(out_, "extern void ", name, kPrototypeEnd);
  if (!settings_.gen_cbody) return;
  out_.append("void\n");
  put_parameter_list(out_, "", name, kDefinitionEnd);
  put_definition_body(out_, signame, sig);
}
