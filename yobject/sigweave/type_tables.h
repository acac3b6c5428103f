// The one constant table that gives each type keyword its meaning, and the lookup into it.
#pragma once

#include <cstddef>
#include <string_view>

// One type keyword: what an argument and a return value of that type are made of, and, for each
// value kind, the two expansions of its peek macro (empty in the rows of VOID and of the aliases
// NONE and BOOL, whose macro, if any, another row defines). The texts are views, so their lengths
// are known where they are written.
struct TypeRow {
  std::string_view keyword;
  std::string_view sig_name;
  std::string_view in_ctype;
  std::string_view getter;  // empty when the type carries no value
  std::string_view out_ctype;
  std::string_view setter;  // empty when the type carries no value
  std::string_view debug_peek;
  std::string_view direct_peek;
};

// NONE and BOOL are aliases: they repeat VOID and BOOLEAN under another keyword.
inline constexpr TypeRow kTypes[] = {
    {"VOID", "VOID", "void", {}, "void", {}, {}, {}},
    {"BOOLEAN", "BOOLEAN", "yboolean", "y_marshal_value_peek_boolean", "yboolean",
     "y_value_set_boolean", "y_value_get_boolean (v)", "(v)->data[0].v_int"},
    {"CHAR", "CHAR", "ychar", "y_marshal_value_peek_char", "ychar", "y_value_set_char",
     "y_value_get_char (v)", "(v)->data[0].v_int"},
    {"UCHAR", "UCHAR", "yuchar", "y_marshal_value_peek_uchar", "yuchar", "y_value_set_uchar",
     "y_value_get_uchar (v)", "(v)->data[0].v_uint"},
    {"INT", "INT", "yint", "y_marshal_value_peek_int", "yint", "y_value_set_int",
     "y_value_get_int (v)", "(v)->data[0].v_int"},
    {"UINT", "UINT", "yuint", "y_marshal_value_peek_uint", "yuint", "y_value_set_uint",
     "y_value_get_uint (v)", "(v)->data[0].v_uint"},
    {"LONG", "LONG", "ylong", "y_marshal_value_peek_long", "ylong", "y_value_set_long",
     "y_value_get_long (v)", "(v)->data[0].v_long"},
    {"ULONG", "ULONG", "yulong", "y_marshal_value_peek_ulong", "yulong", "y_value_set_ulong",
     "y_value_get_ulong (v)", "(v)->data[0].v_ulong"},
    {"INT64", "INT64", "yint64", "y_marshal_value_peek_int64", "yint64", "y_value_set_int64",
     "y_value_get_int64 (v)", "(v)->data[0].v_int64"},
    {"UINT64", "UINT64", "yuint64", "y_marshal_value_peek_uint64", "yuint64", "y_value_set_uint64",
     "y_value_get_uint64 (v)", "(v)->data[0].v_uint64"},
    {"ENUM", "ENUM", "yint", "y_marshal_value_peek_enum", "yint", "y_value_set_enum",
     "y_value_get_enum (v)", "(v)->data[0].v_int"},
    {"FLAGS", "FLAGS", "yuint", "y_marshal_value_peek_flags", "yuint", "y_value_set_flags",
     "y_value_get_flags (v)", "(v)->data[0].v_uint"},
    {"FLOAT", "FLOAT", "yfloat", "y_marshal_value_peek_float", "yfloat", "y_value_set_float",
     "y_value_get_float (v)", "(v)->data[0].v_float"},
    {"DOUBLE", "DOUBLE", "ydouble", "y_marshal_value_peek_double", "ydouble", "y_value_set_double",
     "y_value_get_double (v)", "(v)->data[0].v_double"},
    // The string accessor gives a constant string; the cast lets callbacks take a plain one. The
    // setters that take ownership are those of the four types whose values are owned references.
    {"STRING", "STRING", "ypointer", "y_marshal_value_peek_string", "ychar*",
     "y_value_set_string_take_ownership", "(char*) y_value_get_string (v)",
     "(v)->data[0].v_pointer"},
    {"PARAM", "PARAM", "ypointer", "y_marshal_value_peek_param", "YParamSpec*",
     "y_value_set_param_take_ownership", "y_value_get_param (v)", "(v)->data[0].v_pointer"},
    {"BOXED", "BOXED", "ypointer", "y_marshal_value_peek_boxed", "ypointer",
     "y_value_set_boxed_take_ownership", "y_value_get_boxed (v)", "(v)->data[0].v_pointer"},
    {"POINTER", "POINTER", "ypointer", "y_marshal_value_peek_pointer", "ypointer",
     "y_value_set_pointer", "y_value_get_pointer (v)", "(v)->data[0].v_pointer"},
    {"OBJECT", "OBJECT", "ypointer", "y_marshal_value_peek_object", "YObject*",
     "y_value_set_object_take_ownership", "y_value_get_object (v)", "(v)->data[0].v_pointer"},
    {"NONE", "VOID", "void", {}, "void", {}, {}, {}},
    {"BOOL", "BOOLEAN", "yboolean", "y_marshal_value_peek_boolean", "yboolean",
     "y_value_set_boolean", "", ""},
};

// Generated code pads every C type to this many bytes and adds one space.
inline constexpr std::size_t kTypeColumn = 12;

// The row of `keyword` (compared byte for byte, case-sensitively), or null when it names no type.
const TypeRow* find_type(std::string_view keyword);
