// Writes the header and body text of one marshaller.
#pragma once

#include <string>

struct Signature;

// Registers the marshaller of `signame` (built from the signature names of `sig`, which must be
// completed) and, when the name is new, writes its define or prototype (header output) and its
// definition (body output) to fout. A name already registered writes nothing.
void generate_marshal(const std::string& signame, const Signature& sig);
