#!/usr/bin/env bash
# Usage: make_recipe.sh WORK_DIR README RUNTIME_DIR PREFIX BINDIR
# Runs the Makefile that README shows, as written, with the sigweave of the installed PREFIX
# first on the path: its program compiles under -Wall -Wextra -Werror, and a list with a typo or
# a malformed line fails the build, reported once, keeping the previous files, leaving no
# temporary file and no core file.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
work=$1 readme=$2 runtime=$3 prefix=$4 bindir=$5

rm -rf "$work"
mkdir -p "$work"
awk '/^```make$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$readme" \
  > "$work/Makefile"
grep -q 'widget.h:' "$work/Makefile" || fail "README.md shows no Makefile for widget.h"
export PATH="$prefix/$bindir:$PATH"
# VOID:INT,DOUBLE returns nothing, so its marshaller reads neither return_value nor invocation_hint.
printf 'VOID:INT,DOUBLE\nBOOL:STRING\n' > "$work/good.list"
cp "$work/good.list" "$work/widget.list"
cat > "$work/main.c" <<'C'
#include "widget.h"

typedef void (*Marshal)(YClosure *, YValue *, yuint, const YValue *, ypointer, ypointer);
Marshal widget_rename_marshaller(void);
Marshal widget_rename_marshaller(void) { return y_cclosure_user_marshal_BOOL__STRING; }
C
# The stand-in's header is copied in, since make would split a path with blanks.
cp "$runtime/tevra-object.h" "$work/"
build=(make -C "$work" "CFLAGS=-Wall -Wextra -Werror" CPPFLAGS=-I. main.o widget.o)
build_expecting 0 "strict build" "${build[@]}"
cp "$work/widget.h" "$work/good.h"
cp "$work/widget.c" "$work/good.c"

ulimit -c "$(ulimit -Hc)"
broken_lines=("VOID:INT," "unexpected end of line, expected type name"
              "VOID:FOO" "warning: unknown type: FOO")
for ((i = 0; i < ${#broken_lines[@]}; i += 2)); do
  what="build with the line ${broken_lines[i]}"
  { cat "$work/good.list"; echo "${broken_lines[i]}"; } > "$work/widget.list"
  status=0
  log=$("${build[@]}" 2>&1) || status=$?
  echo "--- $what" >&2
  echo "$log" >&2
  [ "$status" -eq 2 ] || fail "$what: make ended with $status, not with its failure status 2"
  expect_once "${broken_lines[i + 1]}" "$what"
  expect_same_file "$work/good.h" "$work/widget.h" "$what"
  expect_same_file "$work/good.c" "$work/widget.c" "$what"
  expect_no_temporary "$work" "$what"
  expect_no_core "$work" "$what"
done
echo "the README's Makefile built strictly and failed cleanly on broken lists"
