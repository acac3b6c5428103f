// The block of value peek macros that opens body output.
#pragma once

// Writes the macro block to fout.
void put_marshal_value_getters();
