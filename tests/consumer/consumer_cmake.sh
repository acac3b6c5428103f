#!/usr/bin/env bash
# Usage: consumer_cmake.sh package|subdirectory GENERATOR WORK_DIR SOURCE_DIR RUNTIME_DIR [PREFIX]
# Builds a copy of examples/consumer-cmake in WORK_DIR with GENERATOR, finding the tools in a copy
# of the installed PREFIX (package) or building them from SOURCE_DIR without a test framework
# (subdirectory); then runs the program and checks what later builds do: nothing when nothing
# changed, a regeneration when the list or the tool changed, and a failure that keeps the
# previous outputs when the list is broken.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
mode=$1 generator=$2 work=$3 tree=$4 runtime=$5 installed=${6:-}

rm -rf "$work"
mkdir -p "$work"
cp -R "$tree/examples/consumer-cmake" "$work/source"
list="$work/source/widget.list"
build="$work/build"
case $mode in
  package)
    cp -R "$installed" "$work/prefix"
    locate=("-DCMAKE_PREFIX_PATH=$work/prefix")
    tool="$work/prefix/bin/sigweave" ;;
  subdirectory)
    locate=("-DSIGWEAVE_SOURCE_DIR=$tree" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
    tool="" ;;
  *) fail "unknown mode $mode" ;;
esac

build_expecting 0 "configure" cmake -S "$work/source" -B "$build" -G "$generator" "${locate[@]}" \
  "-DTEVRA_RUNTIME_DIR=$runtime"
if [ "$mode" = subdirectory ]; then
  [ ! -e "$build/sigweave/tests" ] || fail "the source tree's tests were configured"
fi
build_expecting 0 "first build" cmake --build "$build" -j4
output=$("$build/widget") || fail "the program failed: $output"
[ "$output" = "widget: rename and resize marshalled" ] || fail "the program printed: $output"

touch "$work/stamp"
build_expecting 0 "build with nothing changed" cmake --build "$build" -j4
expect_not_in_log "Generating|Building|Linking" "build with nothing changed"
for file in widget.h widget.c widget; do
  [ ! "$build/$file" -nt "$work/stamp" ] || fail "build with nothing changed: $file was remade"
done

# A newer list, or a newer tool, makes both files again.
inputs=("$list")
[ -z "$tool" ] || inputs+=("$tool")
for input in "${inputs[@]}"; do
  touch "$work/stamp"
  touch "$input"
  what="build after touching $(basename "$input")"
  build_expecting 0 "$what" cmake --build "$build" -j4
  for file in widget.h widget.c; do
    expect_in_log "Generating $file" "$what"
    [ "$build/$file" -nt "$work/stamp" ] || fail "$what: $file was not remade"
  done
done

# Lines that must fail the build, each with what its report says.
broken_lines=("VOID:INT," "unexpected end of line, expected type name"
              "VOID:FOO" "warning: unknown type: FOO")
cp "$list" "$work/good.list"
cp "$build/widget.h" "$work/good.h"
cp "$build/widget.c" "$work/good.c"
for ((i = 0; i < ${#broken_lines[@]}; i += 2)); do
  line=${broken_lines[i]} report=${broken_lines[i + 1]}
  cp "$work/good.list" "$list"
  echo "$line" >> "$list"
  build_expecting 1 "build with the line $line" cmake --build "$build" -j4
  expect_in_log "$report" "build with the line $line"
  expect_same_file "$work/good.h" "$build/widget.h" "build with the line $line"
  expect_same_file "$work/good.c" "$build/widget.c" "build with the line $line"
  expect_no_temporary "$build" "build with the line $line"
done

cp "$work/good.list" "$list"
build_expecting 0 "build after the list was mended" cmake --build "$build" -j4
"$build/widget" >/dev/null || fail "the program fails after the list was mended"
echo "consumer-cmake ($mode, $generator) built, ran and rebuilt as it should"
