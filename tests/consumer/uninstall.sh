#!/usr/bin/env bash
# Usage: uninstall.sh TREE_BUILD WORK_DIR CONFIG
# Installs configuration CONFIG of the build TREE_BUILD into a staging folder under WORK_DIR
# (DESTDIR, prefix /usr), beside a file of another package, then runs its uninstall target: every
# file the manifest lists must be gone, and nothing else.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
build=$1 work=$2
config_options "$3"

rm -rf "$work"
stage="$work/stage"
mkdir -p "$stage/usr/bin"
echo other > "$stage/usr/bin/other-tool"
DESTDIR=$stage cmake --install "$build" "${config[@]}" --prefix /usr >/dev/null || fail "cmake --install"
mapfile -t listed < "$build/install_manifest.txt"
[ ${#listed[@]} -gt 0 ] || fail "the manifest lists no file"
for file in "${listed[@]}"; do
  [[ $file == /usr/* && -f $stage$file ]] || fail "the manifest lists $file, not in $stage/usr"
done

build_expecting 0 "uninstall" env DESTDIR="$stage" cmake --build "$build" "${config[@]}" --target uninstall
for file in "${listed[@]}"; do
  [ ! -e "$stage$file" ] || fail "uninstall left $stage$file"
done
left=$(find "$stage" -type f)
[ "$left" = "$stage/usr/bin/other-tool" ] || fail "uninstall left or removed other files: $left"
echo "uninstall removed the ${#listed[@]} installed files and nothing else"
