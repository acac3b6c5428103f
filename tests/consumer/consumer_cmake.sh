#!/usr/bin/env bash
# Usage: consumer_cmake.sh package|subdirectory GENERATOR WORK_DIR SOURCE_DIR RUNTIME_DIR
#        [PREFIX PACKAGE_DIR]
# Builds a copy of examples/consumer-cmake in WORK_DIR with GENERATOR, finding the tools in a copy
# of the installed PREFIX, whose CMake package is in PACKAGE_DIR below it (package), or building them from SOURCE_DIR without a test framework
# (subdirectory, beside targets of the project's own named like the tree's internal ones); then
# runs the program and checks what later builds do: nothing when nothing changed, one run of the
# step that recompiles nothing when the list's text, the tool or the step's script did not change
# what is written, then nothing again, and one failure that keeps the previous outputs when the
# list is broken, reported by sigweave's own lines at the list's absolute path and the build
# tool's, with no error of CMake's own and no core file. A second build folder elsewhere must
# write the same bytes, naming neither folder. Added as a subfolder, the tree builds no typetree
# unless it is asked for.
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
    tool="$work/prefix/bin/sigweave"
    script="$work/prefix/$package/SigweaveGenerate.cmake"
    # Each run of sigweave on the widget's list leaves a line in $runs.
    mv "$tool" "$tool.real"
    printf '#!/bin/sh\ncase "$*" in *widget.list*) echo run >> "%s" ;; esac\nexec "%s" "$@"\n' \
      "$work/runs" "$tool.real" > "$tool"
    chmod +x "$tool" ;;
  subdirectory)
    locate=("-DSIGWEAVE_SOURCE_DIR=$tree" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
    tool="" script=""
    echo 'int guest(void) { return 0; }' > "$work/source/guest.c"
    for name in tevra yobject_types typetree_core; do
      echo "add_library($name STATIC guest.c)" >> "$work/source/CMakeLists.txt"
    done ;;
  *) fail "unknown mode $mode" ;;
esac
configure=(-G "$generator" "${locate[@]}" "-DTEVRA_RUNTIME_DIR=$runtime")

build_expecting 0 "configure" cmake -S "$work/source" -B "$build" "${configure[@]}"
build_expecting 0 "first build" cmake --build "$build" -j4
if [ "$mode" = subdirectory ]; then
  typetree=$(find "$build" -name typetree -type f)
  [ -z "$typetree" ] || fail "the parent's build made typetree: $typetree"
fi
output=$("$build/widget") || fail "the program failed: $output"
[ "$output" = "widget: rename, level and resize marshalled" ] || fail "the program printed: $output"
# The consumer's own test is all its ctest runs; the source tree's tests stay out of it.
build_expecting 0 "the consumer's tests" ctest --test-dir "$build"
expect_in_log "100% tests passed, 0 tests failed out of 1" "the consumer's tests"

# Builds, expecting `steps` runs of the widget's generation step, each of which runs sigweave once
# for the header and once for the body.
build_running() {
  local steps=$1 what=$2 generated runs
  : > "$work/runs"
  build_expecting 0 "$what" cmake --build "$build" -j4
  generated=$({ grep -o "Generating widget.h and widget.c" <<<"$log" || true; } | wc -l)
  [ "$generated" -eq "$steps" ] || fail "$what: the step ran $generated times, not $steps"
  runs=$(wc -l < "$work/runs")
  [ -z "$tool" ] || [ "$runs" -eq $((2 * steps)) ] ||
    fail "$what: sigweave ran $runs times, not $((2 * steps))"
}

touch "$work/stamp"
build_running 0 "build with nothing changed"
expect_not_in_log "Generating|Building|Linking" "build with nothing changed"
for file in widget.h widget.c widget; do
  [ ! "$build/$file" -nt "$work/stamp" ] || fail "build with nothing changed: $file was remade"
done

# A newer list, tool or step script runs the step once; the same text leaves both files as they
# were, so nothing is compiled, and the build after it does nothing.
inputs=("$list")
[ -z "$tool" ] || inputs+=("$tool" "$script")
for input in "${inputs[@]}"; do
  touch "$work/stamp"
  touch "$input"
  what="build after touching $(basename "$input")"
  build_running 1 "$what"
  for file in widget.h widget.c; do
    [ ! "$build/$file" -nt "$work/stamp" ] || fail "$what: $file was rewritten"
  done
  expect_not_in_log "Building|Linking" "$what"
  build_running 0 "build after $what"
done

# Edits of the list: where each goes (a line at the end or at the top, or text after the last
# line), its text, and whether the generated text changes. A line of its own above others moves
# the line numbers that their comment lines name.
cp "$list" "$work/good.list"
edits=(end "# a comment at the end" same
       after " /* a comment after a signature */" same
       top "# a comment at the top" changed
       end "VOID:UINT,UINT" changed)
for ((i = 0; i < ${#edits[@]}; i += 3)); do
  where=${edits[i]} text=${edits[i + 1]} effect=${edits[i + 2]}
  case $where in
    end) { cat "$work/good.list"; echo "$text"; } > "$list" ;;
    top) { echo "$text"; cat "$work/good.list"; } > "$list" ;;
    after) sed "\$ s|\$|$text|" "$work/good.list" > "$list" ;;
  esac
  touch "$work/stamp"
  what="build after the edit '$text' ($where)"
  build_running 1 "$what"
  if [ "$effect" = same ]; then
    [ ! "$build/widget.h" -nt "$work/stamp" ] || fail "$what: widget.h was rewritten"
    expect_not_in_log "Building|Linking" "$what"
  else
    [ "$build/widget.h" -nt "$work/stamp" ] || fail "$what: widget.h was not rewritten"
    expect_in_log "Linking C executable widget" "$what"
  fi
  build_running 0 "build after $what"
done

# Lines that must fail the build, each with what its reports say, once each (sigweave's line, its
# note and the step's refusal, or "-"), and the column that sigweave's first line gives, on the
# line appended after the good list. That line comes first, naming the list by its absolute path,
# as every line of the failure does; then comes the build tool's own line, and no error of
# CMake's. No folder holds a core file afterwards, even where core files may be written.
ulimit -c "$(ulimit -Hc)"
appended_line=$(($(wc -l < "$work/good.list") + 1))
refused="$list:$appended_line:6: error: the build takes no keyword that names no type"
broken_lines=("VOID:INT," "unexpected end of line, expected type name" - - 10
              "VOID:FOO" "warning: unknown type: FOO" "note: did you mean 'BOOL'\?" "$refused" 6)
failed_line="\*\*\* \[[^]]*\] Error 1"
[ "$generator" != Ninja ] || failed_line="FAILED: "
cp "$work/good.list" "$list"
build_expecting 0 "build with the good list" cmake --build "$build" -j4
cp "$build/widget.h" "$work/good.h"
cp "$build/widget.c" "$work/good.c"
for ((i = 0; i < ${#broken_lines[@]}; i += 5)); do
  line=${broken_lines[i]} report=${broken_lines[i + 1]} note=${broken_lines[i + 2]}
  refusal=${broken_lines[i + 3]} column=${broken_lines[i + 4]}
  what="build with the line $line"
  cp "$work/good.list" "$list"
  echo "$line" >> "$list"
  build_expecting 1 "$what" cmake --build "$build" -j4
  for said in "$report" "$note" "$refusal"; do
    [ "$said" = - ] || expect_once "$said" "$what"
  done
  first=$(grep -m1 -iE 'error|warning' <<<"$log" || true)
  [[ $first == "$list:$appended_line:$column: "* ]] || fail "$what: the first line is: $first"
  expect_not_in_log "(^|[ '])widget\.list" "$what"
  expect_not_in_log "CMake Error" "$what"
  expect_in_log "$failed_line" "$what"
  expect_no_core "$work" "$what"
  expect_same_file "$work/good.h" "$build/widget.h" "$what"
  expect_same_file "$work/good.c" "$build/widget.c" "$what"
  expect_no_temporary "$build" "$what"
done

cp "$work/good.list" "$list"
build_expecting 0 "build after the list was mended" cmake --build "$build" -j4
"$build/widget" >/dev/null || fail "the program fails after the list was mended"
if [ "$mode" = subdirectory ]; then
  build_expecting 0 "build of typetree" cmake --build "$build" --target typetree -j4
  [ -n "$(find "$build" -name typetree -type f)" ] || fail "typetree was not built when asked for"
fi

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
