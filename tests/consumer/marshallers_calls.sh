#!/usr/bin/env bash
# Usage: marshallers_calls.sh WORK_DIR RUNTIME_DIR PREFIX PACKAGE_DIR
# Calls sigweave_add_marshallers from small projects found against a copy of the installed
# PREFIX, whose CMake package is in PACKAGE_DIR below it: calls it must refuse fail configuration
# with a message naming the function, a CMake older than the package needs stops at
# find_package, and a call with every option writes exactly what sigweave writes for the same
# options.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
work=$1 runtime=$2 installed=$3 package=$4

rm -rf "$work"
mkdir -p "$work"
copy_writable "$installed" "$work/prefix"

# Writes a project in `dir` whose library `app` ends with `call`, and configures it into
# "$dir/build" with Ninja, leaving the output in $log; `lead` comes before find_package.
configure_project() {
  local dir=$1 call=$2 want=$3 lead=${4:-}
  mkdir -p "$dir/lists"
  printf 'VOID:INT\nBOOL:STRING\n' > "$dir/widget.list"
  printf 'INT:FOO\nVOID:BOXED,INT\n' > "$dir/lists/odd one.list"
  cat > "$dir/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(calls LANGUAGES C)
$lead
find_package(Sigweave REQUIRED)
add_library(app STATIC)
target_include_directories(app PRIVATE "$runtime" "\${CMAKE_CURRENT_SOURCE_DIR}")
target_compile_options(app PRIVATE -include tevra-object.h)
$call
CMAKE
  build_expecting "$want" "configure with $call" cmake -S "$dir" -B "$dir/build" -G Ninja \
    "-DSigweave_DIR=$work/prefix/$package"
}

# Calls that configuration refuses, each with the message it gives.
refused=(
  "sigweave_add_marshallers(app)" "sigweave_add_marshallers: called without LIST"
  "sigweave_add_marshallers(app LIST)" "sigweave_add_marshallers: LIST given without a value"
  "sigweave_add_marshallers(app LIST widget.list INCLUDE)"
  "sigweave_add_marshallers: INCLUDE given without a value"
  "sigweave_add_marshallers(app LIST missing.list)"
  "sigweave_add_marshallers: the signature list '.*/missing.list' does not exist"
  "sigweave_add_marshallers(app LIST widget.list HEADER_ONLY)"
  "sigweave_add_marshallers: unknown argument\(s\): HEADER_ONLY"
  "sigweave_add_marshallers(app LIST widget.list PREFIX my-widget)"
  "sigweave_add_marshallers: PREFIX 'my-widget' is not a C identifier"
  "sigweave_add_marshallers(app LIST widget.list PREFIX 9lives)"
  "sigweave_add_marshallers: PREFIX '9lives' is not a C identifier"
  "sigweave_add_marshallers(app LIST widget.list PREFIX wid^get)"
  "sigweave_add_marshallers: PREFIX 'wid\\^get' is not a C identifier"
  "sigweave_add_marshallers(nothing LIST widget.list)"
  "sigweave_add_marshallers: there is no target named 'nothing'"
  "target_sources(app PRIVATE widget.c)
   sigweave_add_marshallers(app LIST widget.list)"
  "sigweave_add_marshallers: the generated widget.h and widget.c would shadow '.*/widget.c', a \
source of 'app' \(OUTPUT_NAME 'widget', from the list's name\); give the call another OUTPUT_NAME"
  "target_sources(app PRIVATE inc/widget.h)
   sigweave_add_marshallers(app LIST \"lists/odd one.list\" OUTPUT_NAME widget)"
  "would shadow '.*/inc/widget.h', a source of 'app' \(OUTPUT_NAME 'widget'\)"
  "sigweave_add_marshallers(app LIST widget.list)
   sigweave_add_marshallers(app LIST widget.list PREFIX other)"
  "sigweave_add_marshallers: this call for 'app' \(OUTPUT_NAME 'widget', from the list's name\) \
and the call for 'app' in .*/CMakeLists.txt \(OUTPUT_NAME 'widget', from the list's name\) both \
write .*/build/widget.h and its body, with other settings or from another folder; give one \
of them an OUTPUT_NAME"
  "sigweave_add_marshallers(app LIST widget.list)
   sigweave_add_marshallers(app LIST \"lists/odd one.list\" OUTPUT_NAME odd)"
  "sigweave_add_marshallers: this call for 'app' \(OUTPUT_NAME 'odd'\) and the call for 'app' in \
.*/CMakeLists.txt \(OUTPUT_NAME 'widget', from the list's name\) both use the prefix \
y_cclosure_user_marshal for targets of the folder .*; their include guards and marshaller names \
would collide, so give one of them a PREFIX of its own"
  "add_library(other STATIC)
   sigweave_add_marshallers(other LIST widget.list PREFIX shared OUTPUT_NAME other)
   sigweave_add_marshallers(app LIST \"lists/odd one.list\" PREFIX shared NOSTDINC)"
  "this call for 'app' \(OUTPUT_NAME 'odd one', from the list's name\) and the call for 'other' \
in .*/CMakeLists.txt \(OUTPUT_NAME 'other'\) both use the prefix shared for targets of the folder"
)
for ((i = 0; i < ${#refused[@]}; i += 2)); do
  configure_project "$work/refused $i" "${refused[i]}" 1
  expect_in_log "${refused[i + 1]}" "${refused[i]}"
done

# An older CMake than the helper needs stops at find_package, saying so.
configure_project "$work/old cmake" "sigweave_add_marshallers(app LIST widget.list)" 1 \
  "set(CMAKE_VERSION 3.19.8)"
expect_in_log "sigweave_add_marshallers needs CMake 3\.20 or later; this is CMake 3\.19\.8" \
  "configure with CMake 3.19.8"
expect_not_in_log "Unknown CMake command" "configure with CMake 3.19.8"

# Every option at once, with spaces in the list's and the output folder's names; the unknown
# type is allowed, so its line is dropped with sigweave's warning and the build goes on. sigweave
# runs in the project's folder on the list as the call names it.
dir="$work/options"
configure_project "$dir" 'sigweave_add_marshallers(app LIST "lists/odd one.list" PREFIX odd
  NOSTDINC SKIP_SOURCE INCLUDE tevra-object.h "odd extras.h" OUTPUT_NAME odd-marshal
  OUTPUT_DIR "gen dir" ALLOW_UNKNOWN_TYPES)' 0
touch "$dir/odd extras.h"
build_expecting 0 "build with every option" cmake --build "$dir/build"
expect_once "warning: unknown type: FOO" "build with every option"
options=(--prefix=odd --nostdinc --skip-source "lists/odd one.list")
includes='#include "tevra-object.h"\n#include "odd extras.h"\n'
{ printf "$includes"; (cd "$dir" && "$work/prefix/bin/sigweave" --header "${options[@]}"); } \
  > "$work/expected.h" 2>/dev/null
{ printf "$includes"'#include "odd-marshal.h"\n'; (cd "$dir" && "$work/prefix/bin/sigweave" \
  --body "${options[@]}"); } > "$work/expected.c" 2>/dev/null
expect_same_file "$work/expected.h" "$dir/build/gen dir/odd-marshal.h" "header with every option"
expect_same_file "$work/expected.c" "$dir/build/gen dir/odd-marshal.c" "body with every option"
grep -q "odd_VOID__BOXED_INT" "$work/expected.h" || fail "the expected header lacks its marshaller"
echo "sigweave_add_marshallers refused every bad call and honoured every option"
