// The block of value peek macros that opens body output.
#include "yobject/sigweave/value_getters.h"

void put_marshal_value_getters() {}
