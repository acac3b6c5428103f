// The block of value peek macros that opens body output.
#pragma once

class Writer;

// Writes the block: every getter of the type table defined twice, through the accessor with
// Y_ENABLE_DEBUG and as a direct read of the value without it.
void put_marshal_value_getters(Writer& out);
