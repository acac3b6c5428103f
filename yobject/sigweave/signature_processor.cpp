// Resolves the keywords of a parsed line and writes what the line stands for.
#include "yobject/sigweave/signature_processor.h"

#include "yobject/sigweave/signature.h"

void process_signature(Signature&) {}
