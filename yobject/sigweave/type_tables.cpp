// The two constant tables that give each type keyword its meaning, and the lookups into them.
#include "yobject/sigweave/type_tables.h"

#include <cstddef>

#include "yobject/sigweave/precondition.h"
#include "yobject/sigweave/signature.h"

// Rows 19 and 20 are the aliases NONE and BOOL; they repeat rows 0 and 1 under another keyword.
const std::array<TypeRow, kTypeRows> kArgumentTypes = {{
    {"VOID", "VOID", "void", nullptr},
    {"BOOLEAN", "BOOLEAN", "yboolean", "y_marshal_value_peek_boolean"},
    {"CHAR", "CHAR", "ychar", "y_marshal_value_peek_char"},
    {"UCHAR", "UCHAR", "yuchar", "y_marshal_value_peek_uchar"},
    {"INT", "INT", "yint", "y_marshal_value_peek_int"},
    {"UINT", "UINT", "yuint", "y_marshal_value_peek_uint"},
    {"LONG", "LONG", "ylong", "y_marshal_value_peek_long"},
    {"ULONG", "ULONG", "yulong", "y_marshal_value_peek_ulong"},
    {"INT64", "INT64", "yint64", "y_marshal_value_peek_int64"},
    {"UINT64", "UINT64", "yuint64", "y_marshal_value_peek_uint64"},
    {"ENUM", "ENUM", "yint", "y_marshal_value_peek_enum"},
    {"FLAGS", "FLAGS", "yuint", "y_marshal_value_peek_flags"},
    {"FLOAT", "FLOAT", "yfloat", "y_marshal_value_peek_float"},
    {"DOUBLE", "DOUBLE", "ydouble", "y_marshal_value_peek_double"},
    {"STRING", "STRING", "ypointer", "y_marshal_value_peek_string"},
    {"PARAM", "PARAM", "ypointer", "y_marshal_value_peek_param"},
    {"BOXED", "BOXED", "ypointer", "y_marshal_value_peek_boxed"},
    {"POINTER", "POINTER", "ypointer", "y_marshal_value_peek_pointer"},
    {"OBJECT", "OBJECT", "ypointer", "y_marshal_value_peek_object"},
    {"NONE", "VOID", "void", nullptr},
    {"BOOL", "BOOLEAN", "yboolean", "y_marshal_value_peek_boolean"},
}};

// The setters that take ownership are those of the four types whose values are owned references.
const std::array<TypeRow, kTypeRows> kReturnTypes = {{
    {"VOID", "VOID", "void", nullptr},
    {"BOOLEAN", "BOOLEAN", "yboolean", "y_value_set_boolean"},
    {"CHAR", "CHAR", "ychar", "y_value_set_char"},
    {"UCHAR", "UCHAR", "yuchar", "y_value_set_uchar"},
    {"INT", "INT", "yint", "y_value_set_int"},
    {"UINT", "UINT", "yuint", "y_value_set_uint"},
    {"LONG", "LONG", "ylong", "y_value_set_long"},
    {"ULONG", "ULONG", "yulong", "y_value_set_ulong"},
    {"INT64", "INT64", "yint64", "y_value_set_int64"},
    {"UINT64", "UINT64", "yuint64", "y_value_set_uint64"},
    {"ENUM", "ENUM", "yint", "y_value_set_enum"},
    {"FLAGS", "FLAGS", "yuint", "y_value_set_flags"},
    {"FLOAT", "FLOAT", "yfloat", "y_value_set_float"},
    {"DOUBLE", "DOUBLE", "ydouble", "y_value_set_double"},
    {"STRING", "STRING", "ychar*", "y_value_set_string_take_ownership"},
    {"PARAM", "PARAM", "YParamSpec*", "y_value_set_param_take_ownership"},
    {"BOXED", "BOXED", "ypointer", "y_value_set_boxed_take_ownership"},
    {"POINTER", "POINTER", "ypointer", "y_value_set_pointer"},
    {"OBJECT", "OBJECT", "YObject*", "y_value_set_object_take_ownership"},
    {"NONE", "VOID", "void", nullptr},
    {"BOOL", "BOOLEAN", "yboolean", "y_value_set_boolean"},
}};

namespace {

// Points the name fields of `record` at the row of `table` whose keyword equals its keyword byte
// for byte; `accessor` is the record's getter or setter field. False when no row matches.
template <typename Record>
bool complete_from(const std::array<TypeRow, kTypeRows>& table, Record& record,
                   const char* Record::*accessor) {
  for (const TypeRow& row : table) {
    if (record.keyword != row.keyword) continue;
    record.sig_name = row.sig_name;
    record.ctype = row.ctype;
    record.*accessor = row.accessor;
    return true;
  }
  return false;
}

}  // namespace

bool complete_in_arg(InArgument* iarg) {
  sigweave_return_val_if_fail(iarg != NULL, false);
  return complete_from(kArgumentTypes, *iarg, &InArgument::getter);
}

bool complete_out_arg(OutArgument* oarg) {
  sigweave_return_val_if_fail(oarg != NULL, false);
  return complete_from(kReturnTypes, *oarg, &OutArgument::setter);
}
