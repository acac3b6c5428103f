// The block of value peek macros that opens body output.
#include "yobject/sigweave/value_getters.h"

#include "platform/output.h"

// The string accessor gives a constant string; the cast lets callbacks take a plain one.
void put_marshal_value_getters(Writer& out) {
  // The raw string is written byte for byte: the line break right after its opening parenthesis
  // gives the block its leading blank line, and the empty line before its end separates it from
  // what follows. A type with a new getter needs a define in both branches, or generated code that
  // uses it fails to compile in one of the two builds. The 18 getters here serve 19 rows of
  // kTypes, since BOOL shares BOOLEAN's, while VOID and NONE have none. The tests compare the
  // whole text with a stored copy and count 45 line breaks, so even a change in spacing must be
  // made there too.
  out.append(R"(
#ifdef Y_ENABLE_DEBUG
#define y_marshal_value_peek_boolean(v)  y_value_get_boolean (v)
#define y_marshal_value_peek_char(v)     y_value_get_char (v)
#define y_marshal_value_peek_uchar(v)    y_value_get_uchar (v)
#define y_marshal_value_peek_int(v)      y_value_get_int (v)
#define y_marshal_value_peek_uint(v)     y_value_get_uint (v)
#define y_marshal_value_peek_long(v)     y_value_get_long (v)
#define y_marshal_value_peek_ulong(v)    y_value_get_ulong (v)
#define y_marshal_value_peek_int64(v)    y_value_get_int64 (v)
#define y_marshal_value_peek_uint64(v)   y_value_get_uint64 (v)
#define y_marshal_value_peek_enum(v)     y_value_get_enum (v)
#define y_marshal_value_peek_flags(v)    y_value_get_flags (v)
#define y_marshal_value_peek_float(v)    y_value_get_float (v)
#define y_marshal_value_peek_double(v)   y_value_get_double (v)
#define y_marshal_value_peek_string(v)   (char*) y_value_get_string (v)
#define y_marshal_value_peek_param(v)    y_value_get_param (v)
#define y_marshal_value_peek_boxed(v)    y_value_get_boxed (v)
#define y_marshal_value_peek_pointer(v)  y_value_get_pointer (v)
#define y_marshal_value_peek_object(v)   y_value_get_object (v)
#else /* !Y_ENABLE_DEBUG */
/* WARNING: This code accesses YValues directly, which is UNSUPPORTED API.
 *          Do not access YValues directly in your code. Instead, use the
 *          y_value_get_*() functions
 */
#define y_marshal_value_peek_boolean(v)  (v)->data[0].v_int
#define y_marshal_value_peek_char(v)     (v)->data[0].v_int
#define y_marshal_value_peek_uchar(v)    (v)->data[0].v_uint
#define y_marshal_value_peek_int(v)      (v)->data[0].v_int
#define y_marshal_value_peek_uint(v)     (v)->data[0].v_uint
#define y_marshal_value_peek_long(v)     (v)->data[0].v_long
#define y_marshal_value_peek_ulong(v)    (v)->data[0].v_ulong
#define y_marshal_value_peek_int64(v)    (v)->data[0].v_int64
#define y_marshal_value_peek_uint64(v)   (v)->data[0].v_uint64
#define y_marshal_value_peek_enum(v)     (v)->data[0].v_int
#define y_marshal_value_peek_flags(v)    (v)->data[0].v_uint
#define y_marshal_value_peek_float(v)    (v)->data[0].v_float
#define y_marshal_value_peek_double(v)   (v)->data[0].v_double
#define y_marshal_value_peek_string(v)   (v)->data[0].v_pointer
#define y_marshal_value_peek_param(v)    (v)->data[0].v_pointer
#define y_marshal_value_peek_boxed(v)    (v)->data[0].v_pointer
#define y_marshal_value_peek_pointer(v)  (v)->data[0].v_pointer
#define y_marshal_value_peek_object(v)   (v)->data[0].v_pointer
#endif /* !Y_ENABLE_DEBUG */

)");
}
