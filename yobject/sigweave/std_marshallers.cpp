// The marshallers that the object library already provides.
#include "yobject/sigweave/std_marshallers.h"

// Lists complete marshaller names, each made of the prefix, an underscore, the return type, two
// underscores and the argument types joined by single ones. The size is part of the type here and
// in the header, so both change with the list; a missing entry would become a null pointer.
const std::array<const char*, 20> yobject_marshallers = {
    "y_cclosure_marshal_VOID__VOID",         "y_cclosure_marshal_VOID__BOOLEAN",
    "y_cclosure_marshal_VOID__CHAR",         "y_cclosure_marshal_VOID__UCHAR",
    "y_cclosure_marshal_VOID__INT",          "y_cclosure_marshal_VOID__UINT",
    "y_cclosure_marshal_VOID__LONG",         "y_cclosure_marshal_VOID__ULONG",
    "y_cclosure_marshal_VOID__ENUM",         "y_cclosure_marshal_VOID__FLAGS",
    "y_cclosure_marshal_VOID__FLOAT",        "y_cclosure_marshal_VOID__DOUBLE",
    "y_cclosure_marshal_VOID__STRING",       "y_cclosure_marshal_VOID__PARAM",
    "y_cclosure_marshal_VOID__BOXED",        "y_cclosure_marshal_VOID__POINTER",
    "y_cclosure_marshal_VOID__OBJECT",       "y_cclosure_marshal_STRING__OBJECT_POINTER",
    "y_cclosure_marshal_VOID__UINT_POINTER", "y_cclosure_marshal_BOOL__FLAGS",
};
