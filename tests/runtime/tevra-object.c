/* Test-only runtime: value accessors and setters that check the type a value holds; the standard
 * marshallers are generated from standard.list beside it. */
#include "tevra-object.h"

#include <stdio.h>

/* These globals add up over the whole process and nothing in this file resets them, so a test has
   to clear them or note their values before the call it examines. */
int y_test_failed_checks = 0;
/* Keeps the pointer it is given, not a copy. y_return_if_fail passes a string literal, which lasts
   as long as the program; any other caller must pass text that lasts as well. */
const char *y_test_last_failed_check = NULL;
int y_test_misuses = 0;
/* Goes up on a setter call even when the type check fails, so one misused setter raises both this
   and y_test_misuses. */
int y_test_values_set = 0;

/* Returns normally; leaving the function whose check failed is done by the return inside the
   y_return_if_fail macro. */
void y_return_if_fail_warning(const char *expression) {
  y_test_failed_checks++;
  y_test_last_failed_check = expression;
}

/* Compares for exact equality: reading a Y_TYPE_UINT value as flags counts as a misuse although
   both use v_uint. The access goes on after the report. */
static void check_type(const YValue *value, YType type, const char *operation) {
  if (value->y_type != type) {
    y_test_misuses++;
    fprintf(stderr, "%s on a value of type %lu\n", operation, (unsigned long)value->y_type);
  }
}

/* Has no type check, so it leaves y_test_misuses alone. */
ypointer y_value_peek_pointer(const YValue *value) { return value->data[0].v_pointer; }

/* Getter and setter of one type, reading and writing one member of the first data word. */
#define Y_TEST_ACCESSORS(name, type_id, ctype, member) \
  ctype y_value_get_##name(const YValue *value) {      \
    check_type(value, type_id, "y_value_get_" #name);  \
    return (ctype)value->data[0].member;               \
  }
/* Takes the whole function name because the take_ownership setters do not follow one naming
   pattern. The value must have its y_type beforehand: the setter checks it and does not change it. */
#define Y_TEST_SETTER(setter, type_id, ctype, member) \
  void setter(YValue *value, ctype v) {               \
    check_type(value, type_id, #setter);              \
    value->data[0].member = v;                        \
    y_test_values_set++;                              \
  }

/* The getter and setter of a type must name the same union member. Narrow types travel in a wider
   one: a yuchar of 200 is stored in v_uint and cast back to 200. */
Y_TEST_ACCESSORS(boolean, Y_TYPE_BOOLEAN, yboolean, v_int)
Y_TEST_ACCESSORS(char, Y_TYPE_CHAR, ychar, v_int)
Y_TEST_ACCESSORS(uchar, Y_TYPE_UCHAR, yuchar, v_uint)
Y_TEST_ACCESSORS(int, Y_TYPE_INT, yint, v_int)
Y_TEST_ACCESSORS(uint, Y_TYPE_UINT, yuint, v_uint)
Y_TEST_ACCESSORS(long, Y_TYPE_LONG, ylong, v_long)
Y_TEST_ACCESSORS(ulong, Y_TYPE_ULONG, yulong, v_ulong)
Y_TEST_ACCESSORS(int64, Y_TYPE_INT64, yint64, v_int64)
Y_TEST_ACCESSORS(uint64, Y_TYPE_UINT64, yuint64, v_uint64)
Y_TEST_ACCESSORS(enum, Y_TYPE_ENUM, yint, v_int)
Y_TEST_ACCESSORS(flags, Y_TYPE_FLAGS, yuint, v_uint)
Y_TEST_ACCESSORS(float, Y_TYPE_FLOAT, yfloat, v_float)
Y_TEST_ACCESSORS(double, Y_TYPE_DOUBLE, ydouble, v_double)
Y_TEST_ACCESSORS(string, Y_TYPE_STRING, const ychar *, v_pointer)
Y_TEST_ACCESSORS(param, Y_TYPE_PARAM, YParamSpec *, v_pointer)
Y_TEST_ACCESSORS(boxed, Y_TYPE_BOXED, ypointer, v_pointer)
Y_TEST_ACCESSORS(pointer, Y_TYPE_POINTER, ypointer, v_pointer)
Y_TEST_ACCESSORS(object, Y_TYPE_OBJECT, ypointer, v_pointer)

Y_TEST_SETTER(y_value_set_boolean, Y_TYPE_BOOLEAN, yboolean, v_int)
Y_TEST_SETTER(y_value_set_char, Y_TYPE_CHAR, ychar, v_int)
Y_TEST_SETTER(y_value_set_uchar, Y_TYPE_UCHAR, yuchar, v_uint)
Y_TEST_SETTER(y_value_set_int, Y_TYPE_INT, yint, v_int)
Y_TEST_SETTER(y_value_set_uint, Y_TYPE_UINT, yuint, v_uint)
Y_TEST_SETTER(y_value_set_long, Y_TYPE_LONG, ylong, v_long)
Y_TEST_SETTER(y_value_set_ulong, Y_TYPE_ULONG, yulong, v_ulong)
Y_TEST_SETTER(y_value_set_int64, Y_TYPE_INT64, yint64, v_int64)
Y_TEST_SETTER(y_value_set_uint64, Y_TYPE_UINT64, yuint64, v_uint64)
Y_TEST_SETTER(y_value_set_enum, Y_TYPE_ENUM, yint, v_int)
Y_TEST_SETTER(y_value_set_flags, Y_TYPE_FLAGS, yuint, v_uint)
Y_TEST_SETTER(y_value_set_float, Y_TYPE_FLOAT, yfloat, v_float)
Y_TEST_SETTER(y_value_set_double, Y_TYPE_DOUBLE, ydouble, v_double)
Y_TEST_SETTER(y_value_set_string_take_ownership, Y_TYPE_STRING, ychar *, v_pointer)
Y_TEST_SETTER(y_value_set_param_take_ownership, Y_TYPE_PARAM, YParamSpec *, v_pointer)
Y_TEST_SETTER(y_value_set_boxed_take_ownership, Y_TYPE_BOXED, ypointer, v_pointer)
Y_TEST_SETTER(y_value_set_pointer, Y_TYPE_POINTER, ypointer, v_pointer)
Y_TEST_SETTER(y_value_set_object_take_ownership, Y_TYPE_OBJECT, ypointer, v_pointer)
