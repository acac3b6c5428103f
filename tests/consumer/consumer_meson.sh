#!/usr/bin/env bash
# Usage: consumer_meson.sh WORK_DIR SOURCE_DIR RUNTIME_DIR PREFIX PKGCONFIG_DIR BINDIR
# Builds a copy of examples/consumer-meson in WORK_DIR, finding sigweave through the pkg-config
# file in PKGCONFIG_DIR of a temporary copy of the installed PREFIX; runs the program, and checks
# that a second build does nothing, that a newer list regenerates, that a broken list, or one with
# an unknown keyword, fails, reported once, and keeps the outputs and leaves no core file, and that
# a build folder elsewhere writes the same bytes.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
work=$1 tree=$2 runtime=$3 installed=$4 pcdir=$5 bindir=$6

command -v meson >/dev/null || fail "meson not found; .ci/install-deps installs it"
rm -rf "$work"
mkdir -p "$work"
copy_writable "$tree/examples/consumer-meson" "$work/source"
# pkg-config escapes the blanks of a path it finds relative to the .pc file, which Meson takes
# literally, so the copy of the installed tree lies in a folder without blanks whatever the
# build folder's path holds.
scratch=${TMPDIR:-/tmp}
[[ $scratch != *" "* ]] || scratch=/tmp
scratch=$(mktemp -d "$scratch/consumer-meson.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
copy_writable "$installed" "$scratch/prefix"
export PKG_CONFIG_PATH="$scratch/prefix/$pcdir"
list="$work/source/panel.list"
build="$work/build"

build_expecting 0 "meson setup" meson setup "$build" "$work/source" \
  "-Dtevra_runtime_dir=$runtime"
# The tool is found from the .pc file's own folder, one ".." for each of its folders.
up=$(sed 's|[^/]\+|..|g' <<<"$pcdir")
expect_in_log "prefix/${pcdir//./\\.}/${up//./\\.}/${bindir//./\\.}/sigweave" "meson setup"
build_expecting 0 "first build" meson compile -C "$build"
output=$("$build/panel") || fail "the program failed: $output"
[ "$output" = "panel: count marshalled" ] || fail "the program printed: $output"

build_expecting 0 "build with nothing changed" meson compile -C "$build"
expect_in_log "no work to do" "build with nothing changed"

touch "$list"
build_expecting 0 "build after touching the list" meson compile -C "$build"
expect_in_log "Generating panel-marshal.h" "build after touching the list"
expect_in_log "Generating panel-marshal.inc" "build after touching the list"

cp "$list" "$work/good.list"
cp "$build/panel-marshal.h" "$work/good.h"
cp "$build/panel-marshal.inc" "$work/good.inc"
broken_lines=("VOID:INT," "unexpected end of line, expected type name"
              "VOID:FOO" "warning: unknown type: FOO")
ulimit -c "$(ulimit -Hc)"
for ((i = 0; i < ${#broken_lines[@]}; i += 2)); do
  what="build with the line ${broken_lines[i]}"
  cp "$work/good.list" "$list"
  echo "${broken_lines[i]}" >> "$list"
  build_expecting 1 "$what" meson compile -C "$build"
  expect_once "${broken_lines[i + 1]}" "$what"
  expect_no_core "$work" "$what"
  expect_same_file "$work/good.h" "$build/panel-marshal.h" "$what"
  expect_same_file "$work/good.inc" "$build/panel-marshal.inc" "$what"
done

cp "$work/good.list" "$list"
build_expecting 0 "build after the list was mended" meson compile -C "$build"
"$build/panel" >/dev/null || fail "the program fails after the list was mended"

# A build folder at another depth names the list by another path, and must write the same bytes.
other="$work/elsewhere/deeper/build"
build_expecting 0 "meson setup elsewhere" meson setup "$other" "$work/source" \
  "-Dtevra_runtime_dir=$runtime"
build_expecting 0 "build elsewhere" meson compile -C "$other"
for file in panel-marshal.h panel-marshal.inc tevra-standard.c; do
  expect_same_file "$build/$file" "$other/$file" "$file of the build elsewhere"
done
echo "consumer-meson built, ran and rebuilt as it should"
