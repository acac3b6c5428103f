#!/usr/bin/env bash
# Usage: uninstall.sh TREE_BUILD WORK_DIR CONFIG
# Installs configuration CONFIG of the build TREE_BUILD into a staging folder under WORK_DIR
# (DESTDIR, prefix /usr), beside a file of another package and an empty folder that was there
# before, then runs its uninstall target: every file the manifest lists must be gone, and nothing
# else, and so must every folder the install made, while the folders that were there stay.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
build=$1 work=$2
config_options "$3"

rm -rf "$work"
stage="$work/stage"
mkdir -p "$stage/usr/bin"
echo other > "$stage/usr/bin/other-tool"
mkdir -p "$stage/usr/share/man/man1"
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
folders=$(find "$stage" -type d | sort | tr '\n' ' ')
[ "$folders" = "$stage $stage/usr $stage/usr/bin $stage/usr/share $stage/usr/share/man \
$stage/usr/share/man/man1 " ] || fail "uninstall left or removed folders: $folders"
echo "uninstall removed the ${#listed[@]} installed files and nothing else"
