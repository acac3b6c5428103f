// Resolves the keywords of a parsed line and writes what the line stands for.
#pragma once

struct Signature;

// Completes the records of `sig` from the type tables and writes its comment line, marshaller and
// alias to fout. A keyword that names no type is warned about and the line writes nothing.
void process_signature(Signature& sig);
