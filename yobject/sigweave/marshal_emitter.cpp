// Writes the header and body text of one marshaller.
#include "yobject/sigweave/marshal_emitter.h"

#include "platform/output.h"
#include "yobject/sigweave/columns.h"
#include "yobject/sigweave/config.h"
#include "yobject/sigweave/signature.h"

namespace {

// Enters the marshaller name into the registry; returns false when it was there already. Sets
// `have_std_marshaller` to whether the standard name of `signame` is registered.
bool register_marshaller(const std::string& signame, bool& have_std_marshaller) {
  if (!marshallers.insert(marshaller_prefix + "_" + signame).second) return false;
  // The lookup comes after the insertion, so with the standard prefix as our own prefix a new
  // signature finds itself and is written as a define of its own name.
  have_std_marshaller =
      std_includes && marshallers.count(std::string(std_marshaller_prefix) + "_" + signame) > 0;
  return true;
}

// The continuation lines of a parameter list start below the first parameter; `first` is the
// text up to it, whose byte count gives the column.
void put_parameter_list(const char* first, const std::string& signame, const char* end) {
  unsigned ind = y_fprintf(*fout, "%s", first);
  ind += y_fprintf(*fout, "%s_%s (", marshaller_prefix.c_str(), signame.c_str());
  y_fprintf(*fout, "YClosure     *closure,\n");
  y_fprintf(*fout, "%sYValue       *return_value,\n", indent(ind));
  y_fprintf(*fout, "%syuint         n_param_values,\n", indent(ind));
  y_fprintf(*fout, "%sconst YValue *param_values,\n", indent(ind));
  y_fprintf(*fout, "%sypointer      invocation_hint,\n", indent(ind));
  y_fprintf(*fout, "%sypointer      marshal_data)%s\n", indent(ind), end);
}

void put_prototype(const std::string& signame) {
  put_parameter_list("extern void ", signame, ";");
}

void put_callback_type(const std::string& signame, const Signature& sig) {
  unsigned ind =
      y_fprintf(*fout, "  typedef %s (*YMarshalFunc_%s) (", sig.rarg->ctype, signame.c_str());
  y_fprintf(*fout, "%s data1,\n", pad("ypointer"));
  int a = 1;
  for (const InArgument& iarg : sig.args) {
    if (!iarg.getter) continue;
    y_fprintf(*fout, "%s%s arg_%d,\n", indent(ind), pad(iarg.ctype), a++);
  }
  y_fprintf(*fout, "%s%s data2);\n", indent(ind), pad("ypointer"));
}

void put_locals_and_checks(const std::string& signame, const Signature& sig) {
  bool returns_value = sig.rarg->setter != nullptr;
  y_fprintf(*fout, "  register YMarshalFunc_%s callback;\n", signame.c_str());
  y_fprintf(*fout, "  register YCClosure *cc = (YCClosure*) closure;\n");
  y_fprintf(*fout, "  register ypointer data1, data2;\n");
  if (returns_value) y_fprintf(*fout, "  %s v_return;\n", sig.rarg->ctype);
  if (!sig.args.empty() || returns_value) {
    y_fprintf(*fout, "\n");
    if (returns_value) y_fprintf(*fout, "  y_return_if_fail (return_value != NULL);\n");
    if (!sig.args.empty()) {
      unsigned n_values = 1;
      for (const InArgument& iarg : sig.args) n_values += iarg.getter != nullptr;
      y_fprintf(*fout, "  y_return_if_fail (n_param_values == %u);\n", n_values);
    }
  }
  y_fprintf(*fout, "\n");
}

void put_data_selection(const std::string& signame) {
  y_fprintf(*fout, "  if (Y_CCLOSURE_SWAP_DATA (closure))\n    {\n");
  y_fprintf(*fout, "      data1 = closure->data;\n");
  y_fprintf(*fout, "      data2 = y_value_peek_pointer (param_values + 0);\n");
  y_fprintf(*fout, "    }\n  else\n    {\n");
  y_fprintf(*fout, "      data1 = y_value_peek_pointer (param_values + 0);\n");
  y_fprintf(*fout, "      data2 = closure->data;\n");
  y_fprintf(*fout, "    }\n");
  y_fprintf(*fout,
            "  callback = (YMarshalFunc_%s) (marshal_data ? marshal_data : cc->callback);\n",
            signame.c_str());
  y_fprintf(*fout, "\n");
}

void put_call(const Signature& sig) {
  bool returns_value = sig.rarg->setter != nullptr;
  unsigned ind = y_fprintf(*fout, " %s callback (", returns_value ? " v_return =" : "");
  y_fprintf(*fout, "data1,\n");
  int a = 1;
  for (const InArgument& iarg : sig.args) {
    if (!iarg.getter) continue;
    y_fprintf(*fout, "%s%s (param_values + %d),\n", indent(ind), iarg.getter, a++);
  }
  y_fprintf(*fout, "%sdata2);\n", indent(ind));
  if (returns_value) {
    y_fprintf(*fout, "\n");
    y_fprintf(*fout, "  %s (return_value, v_return);\n", sig.rarg->setter);
  }
}

void put_definition(const std::string& signame, const Signature& sig) {
  y_fprintf(*fout, "void\n");
  put_parameter_list("", signame, "");
  y_fprintf(*fout, "{\n");
  put_callback_type(signame, sig);
  put_locals_and_checks(signame, sig);
  put_data_selection(signame);
  put_call(sig);
  y_fprintf(*fout, "}\n");
}

}  // namespace

void generate_marshal(const std::string& signame, const Signature& sig) {
  bool have_std_marshaller = false;
  if (!register_marshaller(signame, have_std_marshaller)) return;
  if (gen_cheader && have_std_marshaller) {
    y_fprintf(*fout, "#define %s_%s\t%s_%s\n", marshaller_prefix.c_str(), signame.c_str(),
              std_marshaller_prefix, signame.c_str());
  } else if (gen_cheader) {
    put_prototype(signame);
  }
  if (gen_cbody && !have_std_marshaller) put_definition(signame, sig);
}
