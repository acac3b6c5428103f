#!/usr/bin/env bash
# Usage: consumer_cmake.sh package|subdirectory GENERATOR WORK_DIR SOURCE_DIR RUNTIME_DIR
#        [PREFIX PACKAGE_DIR]
# Builds a copy of examples/consumer-cmake in WORK_DIR with GENERATOR, finding the tools in a copy
# of the installed PREFIX, whose CMake package is in PACKAGE_DIR below it (package), or building them from SOURCE_DIR without a test framework
# (subdirectory, beside targets of the project's own named like the tree's internal ones); then
# runs the program and checks what later builds do: nothing when nothing changed, a
# regeneration that recompiles nothing when the list's text or the tool did not change what is
# written, and one failure that keeps the previous outputs when the list is broken, reported
# first by sigweave's own line at the list's absolute path. A second build folder elsewhere must
# write the same bytes, naming neither folder.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
mode=$1 generator=$2 work=$3 tree=$4 runtime=$5 installed=${6:-} package=${7:-}

rm -rf "$work"
mkdir -p "$work"
copy_writable "$tree/examples/consumer-cmake" "$work/source"
list="$work/source/widget.list"
build="$work/build"
case $mode in
  package)
    copy_writable "$installed" "$work/prefix"
    locate=("-DSigweave_DIR=$work/prefix/$package")
    tool="$work/prefix/bin/sigweave" ;;
  subdirectory)
    locate=("-DSIGWEAVE_SOURCE_DIR=$tree" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
    tool=""
    echo 'int guest(void) { return 0; }' > "$work/source/guest.c"
    for name in tevra yobject_types typetree_core; do
      echo "add_library($name STATIC guest.c)" >> "$work/source/CMakeLists.txt"
    done ;;
  *) fail "unknown mode $mode" ;;
esac
configure=(-G "$generator" "${locate[@]}" "-DTEVRA_RUNTIME_DIR=$runtime")

build_expecting 0 "configure" cmake -S "$work/source" -B "$build" "${configure[@]}"
build_expecting 0 "first build" cmake --build "$build" -j4
output=$("$build/widget") || fail "the program failed: $output"
[ "$output" = "widget: rename, level and resize marshalled" ] || fail "the program printed: $output"
# The consumer's own test is all its ctest runs; the source tree's tests stay out of it.
build_expecting 0 "the consumer's tests" ctest --test-dir "$build"
expect_in_log "100% tests passed, 0 tests failed out of 1" "the consumer's tests"

touch "$work/stamp"
build_expecting 0 "build with nothing changed" cmake --build "$build" -j4
expect_not_in_log "Generating|Building|Linking" "build with nothing changed"
for file in widget.h widget.c widget; do
  [ ! "$build/$file" -nt "$work/stamp" ] || fail "build with nothing changed: $file was remade"
done

# A newer list, or a newer tool, runs the generator; the same text leaves both files as they were,
# so nothing is compiled. (Make runs the generator on every build until the text changes, since
# the files stay older than the list; Ninja looks at them again and records them as up to date.)
inputs=("$list")
[ -z "$tool" ] || inputs+=("$tool")
for input in "${inputs[@]}"; do
  touch "$work/stamp"
  touch "$input"
  what="build after touching $(basename "$input")"
  build_expecting 0 "$what" cmake --build "$build" -j4
  expect_in_log "Generating widget.h and widget.c" "$what"
  for file in widget.h widget.c; do
    [ ! "$build/$file" -nt "$work/stamp" ] || fail "$what: $file was rewritten"
  done
  expect_not_in_log "Building|Linking" "$what"
done
if [ "$generator" = Ninja ]; then
  build_expecting 0 "build after the touched inputs" cmake --build "$build" -j4
  expect_not_in_log "Generating" "build after the touched inputs"
fi

# Edits of the list, each with whether the generated text changes.
cp "$list" "$work/good.list"
edits=("# a comment at the end" same "VOID:UINT,UINT" changed)
for ((i = 0; i < ${#edits[@]}; i += 2)); do
  cp "$work/good.list" "$list"
  echo "${edits[i]}" >> "$list"
  touch "$work/stamp"
  what="build after adding the line ${edits[i]}"
  build_expecting 0 "$what" cmake --build "$build" -j4
  if [ "${edits[i + 1]}" = same ]; then
    [ ! "$build/widget.h" -nt "$work/stamp" ] || fail "$what: widget.h was rewritten"
    expect_not_in_log "Building|Linking" "$what"
  else
    [ "$build/widget.h" -nt "$work/stamp" ] || fail "$what: widget.h was not rewritten"
    expect_in_log "Linking C executable widget" "$what"
  fi
done

# Lines that must fail the build, each with what its reports say, once each, and the column that
# sigweave's first line gives, on the line appended after the good list. That line comes first,
# naming the list by its absolute path, as every line of the failure does; the build folder
# holds no core file afterwards.
appended_line=$(($(wc -l < "$work/good.list") + 1))
refused="$list:$appended_line:6: error: the build takes no keyword that names no type"
broken_lines=("VOID:INT," "unexpected end of line, expected type name" - 10
              "VOID:FOO" "warning: unknown type: FOO" "$refused" 6)
cp "$work/good.list" "$list"
build_expecting 0 "build with the good list" cmake --build "$build" -j4
cp "$build/widget.h" "$work/good.h"
cp "$build/widget.c" "$work/good.c"
for ((i = 0; i < ${#broken_lines[@]}; i += 4)); do
  line=${broken_lines[i]} report=${broken_lines[i + 1]} refusal=${broken_lines[i + 2]}
  column=${broken_lines[i + 3]}
  what="build with the line $line"
  cp "$work/good.list" "$list"
  echo "$line" >> "$list"
  build_expecting 1 "$what" cmake --build "$build" -j4
  expect_once "$report" "$what"
  [ "$refusal" = - ] || expect_once "$refusal" "$what"
  first=$(grep -m1 -iE 'error|warning' <<<"$log" || true)
  [[ $first == "$list:$appended_line:$column: "* ]] || fail "$what: the first line is: $first"
  expect_not_in_log "(^|[ '])widget\.list" "$what"
  cores=$(find "$build" -name 'core*' -type f)
  [ -z "$cores" ] || fail "$what: core files left: $cores"
  expect_same_file "$work/good.h" "$build/widget.h" "$what"
  expect_same_file "$work/good.c" "$build/widget.c" "$what"
  expect_no_temporary "$build" "$what"
done

cp "$work/good.list" "$list"
build_expecting 0 "build after the list was mended" cmake --build "$build" -j4
"$build/widget" >/dev/null || fail "the program fails after the list was mended"

# The generated files name the list as written, so a build folder elsewhere writes the same bytes.
other="$work/elsewhere/other build"
build_expecting 0 "configure elsewhere" cmake -S "$work/source" -B "$other" "${configure[@]}"
build_expecting 0 "build elsewhere" cmake --build "$other" -j4
for file in widget.h widget.c; do
  expect_same_file "$build/$file" "$other/$file" "$file of the build elsewhere"
  for folder in "$build" "$other" "$work/source"; do
    ! grep -qF -- "$folder" "$build/$file" || fail "$file names the folder $folder"
  done
done
grep -q "^/\* VOID:INT (widget.list:2) \*/$" "$build/widget.h" ||
  fail "widget.h does not name the list as written"
echo "consumer-cmake ($mode, $generator) built, ran and rebuilt as it should"
