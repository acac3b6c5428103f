// The block of value peek macros that opens body output.
#include "yobject/sigweave/value_getters.h"

#include <array>
#include <cstddef>
#include <string>

#include "platform/output.h"
#include "yobject/sigweave/config.h"

namespace {

// One peek macro per value kind: what it expands to through the accessor function (debug builds)
// and as a direct read of the value's first data word.
struct PeekMacro {
  const char* kind;
  const char* accessor;
  const char* direct;
};

constexpr std::array<PeekMacro, 18> kPeekMacros = {{
    {"boolean", "y_value_get_boolean (v)", "(v)->data[0].v_int"},
    {"char", "y_value_get_char (v)", "(v)->data[0].v_int"},
    {"uchar", "y_value_get_uchar (v)", "(v)->data[0].v_uint"},
    {"int", "y_value_get_int (v)", "(v)->data[0].v_int"},
    {"uint", "y_value_get_uint (v)", "(v)->data[0].v_uint"},
    {"long", "y_value_get_long (v)", "(v)->data[0].v_long"},
    {"ulong", "y_value_get_ulong (v)", "(v)->data[0].v_ulong"},
    {"int64", "y_value_get_int64 (v)", "(v)->data[0].v_int64"},
    {"uint64", "y_value_get_uint64 (v)", "(v)->data[0].v_uint64"},
    {"enum", "y_value_get_enum (v)", "(v)->data[0].v_int"},
    {"flags", "y_value_get_flags (v)", "(v)->data[0].v_uint"},
    {"float", "y_value_get_float (v)", "(v)->data[0].v_float"},
    {"double", "y_value_get_double (v)", "(v)->data[0].v_double"},
    // The string accessor gives a constant string; the cast lets callbacks take a plain one.
    {"string", "(char*) y_value_get_string (v)", "(v)->data[0].v_pointer"},
    {"param", "y_value_get_param (v)", "(v)->data[0].v_pointer"},
    {"boxed", "y_value_get_boxed (v)", "(v)->data[0].v_pointer"},
    {"pointer", "y_value_get_pointer (v)", "(v)->data[0].v_pointer"},
    {"object", "y_value_get_object (v)", "(v)->data[0].v_pointer"},
}};

// Every replacement text starts in column 42.
constexpr std::size_t kReplacementColumn = 42;

void put_define(const char* kind, const char* replacement) {
  std::string line = std::string("#define y_marshal_value_peek_") + kind + "(v)";
  line.append(kReplacementColumn - 1 - line.size(), ' ');
  line += replacement;
  line += '\n';
  fout->puts(line);
}

}  // namespace

void put_marshal_value_getters() {
  fout->puts("\n");
  fout->puts("#ifdef Y_ENABLE_DEBUG\n");
  for (const PeekMacro& macro : kPeekMacros) put_define(macro.kind, macro.accessor);
  fout->puts("#else /* !Y_ENABLE_DEBUG */\n");
  fout->puts("/* WARNING: This code accesses YValues directly, which is UNSUPPORTED API.\n");
  fout->puts(" *          Do not access YValues directly in your code. Instead, use the\n");
  fout->puts(" *          y_value_get_*() functions\n");
  fout->puts(" */\n");
  for (const PeekMacro& macro : kPeekMacros) put_define(macro.kind, macro.direct);
  fout->puts("#endif /* !Y_ENABLE_DEBUG */\n");
  fout->puts("\n");
}
