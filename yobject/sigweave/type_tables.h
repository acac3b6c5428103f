// The one constant table that gives each type keyword its meaning, and the lookup into it.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

// One type keyword: what an argument and a return value of that type are made of.
struct TypeRow {
  std::string_view keyword;
  std::string_view sig_name;
  std::string_view in_ctype;
  std::string_view getter;  // empty when the type carries no value
  std::string_view out_ctype;
  std::string_view setter;  // empty when the type carries no value
};

// NONE and BOOL are aliases: they repeat VOID and BOOLEAN under another keyword.
inline constexpr TypeRow kTypes[] = {
    {"VOID", "VOID", "void", {}, "void", {}},
    {"BOOLEAN", "BOOLEAN", "yboolean", "y_marshal_value_peek_boolean", "yboolean",
     "y_value_set_boolean"},
    {"CHAR", "CHAR", "ychar", "y_marshal_value_peek_char", "ychar", "y_value_set_char"},
    {"UCHAR", "UCHAR", "yuchar", "y_marshal_value_peek_uchar", "yuchar", "y_value_set_uchar"},
    {"INT", "INT", "yint", "y_marshal_value_peek_int", "yint", "y_value_set_int"},
    {"UINT", "UINT", "yuint", "y_marshal_value_peek_uint", "yuint", "y_value_set_uint"},
    {"LONG", "LONG", "ylong", "y_marshal_value_peek_long", "ylong", "y_value_set_long"},
    {"ULONG", "ULONG", "yulong", "y_marshal_value_peek_ulong", "yulong", "y_value_set_ulong"},
    {"INT64", "INT64", "yint64", "y_marshal_value_peek_int64", "yint64", "y_value_set_int64"},
    {"UINT64", "UINT64", "yuint64", "y_marshal_value_peek_uint64", "yuint64", "y_value_set_uint64"},
    {"ENUM", "ENUM", "yint", "y_marshal_value_peek_enum", "yint", "y_value_set_enum"},
    {"FLAGS", "FLAGS", "yuint", "y_marshal_value_peek_flags", "yuint", "y_value_set_flags"},
    {"FLOAT", "FLOAT", "yfloat", "y_marshal_value_peek_float", "yfloat", "y_value_set_float"},
    {"DOUBLE", "DOUBLE", "ydouble", "y_marshal_value_peek_double", "ydouble", "y_value_set_double"},
    // The setters that take ownership are those of the four types whose values are owned
    // references.
    {"STRING", "STRING", "ypointer", "y_marshal_value_peek_string", "ychar*",
     "y_value_set_string_take_ownership"},
    {"PARAM", "PARAM", "ypointer", "y_marshal_value_peek_param", "YParamSpec*",
     "y_value_set_param_take_ownership"},
    {"BOXED", "BOXED", "ypointer", "y_marshal_value_peek_boxed", "ypointer",
     "y_value_set_boxed_take_ownership"},
    {"POINTER", "POINTER", "ypointer", "y_marshal_value_peek_pointer", "ypointer",
     "y_value_set_pointer"},
    {"OBJECT", "OBJECT", "ypointer", "y_marshal_value_peek_object", "YObject*",
     "y_value_set_object_take_ownership"},
    {"NONE", "VOID", "void", {}, "void", {}},
    {"BOOL", "BOOLEAN", "yboolean", "y_marshal_value_peek_boolean", "yboolean",
     "y_value_set_boolean"},
};

// Generated code pads every C type to this many bytes and adds one space.
inline constexpr std::size_t kTypeColumn = 12;

// The row of `keyword` (compared byte for byte, case-sensitively), or null when it names no type.
const TypeRow* find_type(std::string_view keyword);

// The place of `row` in kTypes, which `row` is one of.
inline std::size_t row_index(const TypeRow& row) { return static_cast<std::size_t>(&row - kTypes); }

// For each row, the index of the row whose keyword is its signature name, worked out from the
// table when the program is compiled.
inline constexpr auto kCanonicalIndex = [] {
  std::array<std::size_t, std::size(kTypes)> index{};
  for (std::size_t i = 0; i < index.size(); ++i) {
    while (kTypes[index[i]].keyword != kTypes[i].sig_name) ++index[i];
  }
  return index;
}();

// The row whose keyword is `row`'s signature name: `row` itself, or VOID's and BOOLEAN's for the
// aliases NONE and BOOL. `row` is one of kTypes.
inline const TypeRow& canonical_row(const TypeRow& row) {
  return kTypes[kCanonicalIndex[row_index(row)]];
}
