/* Test-only runtime: the part of the object library's interface that generated marshallers use,
 * with hooks through which tests see failed checks and misused values. Compiles as C89 and C++. */
#ifndef TEVRA_OBJECT_H
#define TEVRA_OBJECT_H

/* Generated code compares with NULL; the library's header brings it along. */
#include <stddef.h>

#ifdef __cplusplus
#define Y_BEGIN_DECLS extern "C" {
#define Y_END_DECLS }
#else
#define Y_BEGIN_DECLS
#define Y_END_DECLS
#endif

Y_BEGIN_DECLS

typedef int yboolean;
typedef char ychar;
typedef unsigned char yuchar;
typedef int yint;
typedef unsigned int yuint;
typedef long ylong;
typedef unsigned long yulong;
typedef long long yint64;
typedef unsigned long long yuint64;
typedef float yfloat;
typedef double ydouble;
typedef void *ypointer;

typedef struct _YParamSpec YParamSpec;
typedef struct _YObject YObject;

/* The type a value holds; accessors and setters check it. */
typedef yulong YType;
enum {
  Y_TYPE_INVALID,
  Y_TYPE_BOOLEAN,
  Y_TYPE_CHAR,
  Y_TYPE_UCHAR,
  Y_TYPE_INT,
  Y_TYPE_UINT,
  Y_TYPE_LONG,
  Y_TYPE_ULONG,
  Y_TYPE_INT64,
  Y_TYPE_UINT64,
  Y_TYPE_ENUM,
  Y_TYPE_FLAGS,
  Y_TYPE_FLOAT,
  Y_TYPE_DOUBLE,
  Y_TYPE_STRING,
  Y_TYPE_PARAM,
  Y_TYPE_BOXED,
  Y_TYPE_POINTER,
  Y_TYPE_OBJECT
};

/* The first data word holds the value; the direct peek macros read its members. */
typedef struct _YValue YValue;
struct _YValue {
  YType y_type;
  union {
    yint v_int;
    yuint v_uint;
    ylong v_long;
    yulong v_ulong;
    yint64 v_int64;
    yuint64 v_uint64;
    yfloat v_float;
    ydouble v_double;
    ypointer v_pointer;
  } data[2];
};

typedef struct _YClosure YClosure;
struct _YClosure {
  yuint derivative_flag; /* set: the closure's data goes first to the callback */
  ypointer data;
};

typedef struct _YCClosure YCClosure;
struct _YCClosure {
  YClosure closure;
  ypointer callback;
};

#define Y_CCLOSURE_SWAP_DATA(cclosure) (((YClosure *)(cclosure))->derivative_flag)

/* A failed check reports the expression and returns from the function that made it. */
void y_return_if_fail_warning(const char *expression);
#define y_return_if_fail(expr)         \
  do {                                 \
    if (!(expr)) {                     \
      y_return_if_fail_warning(#expr); \
      return;                          \
    }                                  \
  } while (0)

ypointer y_value_peek_pointer(const YValue *value);

yboolean y_value_get_boolean(const YValue *value);
ychar y_value_get_char(const YValue *value);
yuchar y_value_get_uchar(const YValue *value);
yint y_value_get_int(const YValue *value);
yuint y_value_get_uint(const YValue *value);
ylong y_value_get_long(const YValue *value);
yulong y_value_get_ulong(const YValue *value);
yint64 y_value_get_int64(const YValue *value);
yuint64 y_value_get_uint64(const YValue *value);
yint y_value_get_enum(const YValue *value);
yuint y_value_get_flags(const YValue *value);
yfloat y_value_get_float(const YValue *value);
ydouble y_value_get_double(const YValue *value);
const ychar *y_value_get_string(const YValue *value);
YParamSpec *y_value_get_param(const YValue *value);
ypointer y_value_get_boxed(const YValue *value);
ypointer y_value_get_pointer(const YValue *value);
ypointer y_value_get_object(const YValue *value);

void y_value_set_boolean(YValue *value, yboolean v_boolean);
void y_value_set_char(YValue *value, ychar v_char);
void y_value_set_uchar(YValue *value, yuchar v_uchar);
void y_value_set_int(YValue *value, yint v_int);
void y_value_set_uint(YValue *value, yuint v_uint);
void y_value_set_long(YValue *value, ylong v_long);
void y_value_set_ulong(YValue *value, yulong v_ulong);
void y_value_set_int64(YValue *value, yint64 v_int64);
void y_value_set_uint64(YValue *value, yuint64 v_uint64);
void y_value_set_enum(YValue *value, yint v_enum);
void y_value_set_flags(YValue *value, yuint v_flags);
void y_value_set_float(YValue *value, yfloat v_float);
void y_value_set_double(YValue *value, ydouble v_double);
void y_value_set_string_take_ownership(YValue *value, ychar *v_string);
void y_value_set_param_take_ownership(YValue *value, YParamSpec *param);
void y_value_set_boxed_take_ownership(YValue *value, ypointer v_boxed);
void y_value_set_pointer(YValue *value, ypointer v_pointer);
void y_value_set_object_take_ownership(YValue *value, ypointer v_object);

/* The library's standard marshallers; BOOL:FLAGS is written under its canonical name. */
#define Y_TEST_STANDARD_MARSHALLER(name)                                                        \
  void y_cclosure_marshal_##name(YClosure *closure, YValue *return_value, yuint n_param_values, \
                                 const YValue *param_values, ypointer invocation_hint,          \
                                 ypointer marshal_data)
Y_TEST_STANDARD_MARSHALLER(VOID__VOID);
Y_TEST_STANDARD_MARSHALLER(VOID__BOOLEAN);
Y_TEST_STANDARD_MARSHALLER(VOID__CHAR);
Y_TEST_STANDARD_MARSHALLER(VOID__UCHAR);
Y_TEST_STANDARD_MARSHALLER(VOID__INT);
Y_TEST_STANDARD_MARSHALLER(VOID__UINT);
Y_TEST_STANDARD_MARSHALLER(VOID__LONG);
Y_TEST_STANDARD_MARSHALLER(VOID__ULONG);
Y_TEST_STANDARD_MARSHALLER(VOID__ENUM);
Y_TEST_STANDARD_MARSHALLER(VOID__FLAGS);
Y_TEST_STANDARD_MARSHALLER(VOID__FLOAT);
Y_TEST_STANDARD_MARSHALLER(VOID__DOUBLE);
Y_TEST_STANDARD_MARSHALLER(VOID__STRING);
Y_TEST_STANDARD_MARSHALLER(VOID__PARAM);
Y_TEST_STANDARD_MARSHALLER(VOID__BOXED);
Y_TEST_STANDARD_MARSHALLER(VOID__POINTER);
Y_TEST_STANDARD_MARSHALLER(VOID__OBJECT);
Y_TEST_STANDARD_MARSHALLER(STRING__OBJECT_POINTER);
Y_TEST_STANDARD_MARSHALLER(VOID__UINT_POINTER);
Y_TEST_STANDARD_MARSHALLER(BOOLEAN__FLAGS);
#define y_cclosure_marshal_BOOL__FLAGS y_cclosure_marshal_BOOLEAN__FLAGS

/* Test hooks: how many checks failed (and the last expression), how many values were read or
 * written as a type they do not hold, and how many values were set. */
extern int y_test_failed_checks;
extern const char *y_test_last_failed_check;
extern int y_test_misuses;
extern int y_test_values_set;

Y_END_DECLS

#endif /* TEVRA_OBJECT_H */
