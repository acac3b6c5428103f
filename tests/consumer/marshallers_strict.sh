#!/usr/bin/env bash
# Usage: marshallers_strict.sh WORK_DIR RUNTIME_DIR PREFIX PACKAGE_DIR COMPILER...
# Builds with each COMPILER a program whose own flags are -Wall -Wextra -Werror and whose two
# calls of sigweave_add_marshallers, under two prefixes, share a signature: the generated code,
# which never reads some of its parameters, must build under those flags, the two headers must
# both be seen and the two definitions of the shared signature must link. The flags stay the
# program's own on its other files: an unused parameter there still fails the build.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
work=$1 runtime=$2 installed=$3 package=$4
shift 4

rm -rf "$work"
mkdir -p "$work/source"
copy_writable "$installed" "$work/prefix"
source="$work/source"
# VOID:INT,DOUBLE returns nothing, so its marshaller reads neither return_value nor
# invocation_hint; it is in both lists.
printf 'VOID:INT,DOUBLE\nBOOL:STRING\n' > "$source/one.list"
printf 'VOID:INT,DOUBLE\nUINT:OBJECT\n' > "$source/two.list"
cat > "$source/main.c" <<'C'
#include "one.h"
#include "two.h"

typedef void (*Marshal)(YClosure *, YValue *, yuint, const YValue *, ypointer, ypointer);
static const Marshal marshallers[] = {one_VOID__INT_DOUBLE, two_VOID__INT_DOUBLE,
                                      one_BOOLEAN__STRING, two_UINT__OBJECT};

int main(void) { return marshallers[0] == marshallers[1]; }
C
printf 'int unused(int parameter);\nint unused(int parameter) { return 0; }\n' > "$source/own.c"
cat > "$source/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(strict LANGUAGES C)
find_package(Sigweave REQUIRED)
add_subdirectory("${RUNTIME}" tevra-runtime)
add_executable(app main.c)
target_link_libraries(app PRIVATE tevra_object)
target_compile_options(app PRIVATE -Wall -Wextra -Werror)
sigweave_add_marshallers(app LIST one.list PREFIX one)
sigweave_add_marshallers(app LIST two.list PREFIX two)
if(WITH_OWN_FILE)
  target_sources(app PRIVATE own.c)
endif()
CMAKE

for compiler in "$@"; do
  command -v "$compiler" >/dev/null || fail "$compiler not found; .ci/install-deps installs it"
  build="$work/build $compiler"
  configure=(-S "$source" -B "$build" -G Ninja "-DCMAKE_C_COMPILER=$compiler"
             "-DSigweave_DIR=$work/prefix/$package" "-DRUNTIME=$runtime")
  build_expecting 0 "configure with $compiler" cmake "${configure[@]}" -DWITH_OWN_FILE=OFF
  build_expecting 0 "strict build with $compiler" cmake --build "$build"
  "$build/app" || fail "$compiler: the program took the two prefixes' marshallers for one"
  build_expecting 0 "configure with $compiler and a file of the program's own" \
    cmake "${configure[@]}" -DWITH_OWN_FILE=ON
  build_expecting 1 "strict build with $compiler and a file of the program's own" \
    cmake --build "$build"
  expect_in_log "own\.c.*unused parameter .parameter." "$compiler and a file of the program's own"
  expect_not_in_log "(one|two)\.c.*warning" "$compiler and a file of the program's own"
done
echo "generated marshallers built under -Wall -Wextra -Werror with $*, two prefixes side by side"
