#!/usr/bin/env bash
# Writes the marshallers of examples/signals.list with the sigweave of the build folder BUILD
# (build-tools/ by default): the declarations to BUILD/signals.h and the definitions, which
# include the header first, to BUILD/signals.c. Fails as sigweave does.
# Usage: examples/signals.sh [BUILD]
set -euo pipefail
build=${1:-build-tools}
sigweave=$build/yobject/sigweave/sigweave
list=$(dirname "$0")/signals.list
"$sigweave" --header "$list" > "$build/signals.h"
{ echo '#include "signals.h"'; "$sigweave" --body "$list"; } > "$build/signals.c"
echo "wrote $build/signals.h and $build/signals.c"
