// Column helpers of the marshaller emitter: a type padded to its column, and runs of spaces.
#pragma once

// Returns `string` followed by spaces up to 12 characters, or, when it has 12 or more, followed by
// one space after an "overfull" warning. Null gives null after a logged precondition. The result
// lives in storage of pad's own and stays valid until the next call of pad.
const char* pad(const char* string);

// Returns exactly `n_spaces` spaces, valid until the next call of indent.
const char* indent(unsigned n_spaces);
