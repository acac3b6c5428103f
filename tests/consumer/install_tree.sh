#!/usr/bin/env bash
# Usage: install_tree.sh BUILD_DIR PREFIX SOURCE_DIR
# Installs the build into PREFIX and checks the installed tree: every file in its place, the
# package found through pkg-config, and no path of the source, build or install folder inside
# any installed file, so that the tree can move.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
build=$1 prefix=$2 source=$3

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"

expected=(bin/sigweave bin/typetree share/man/man1/sigweave.1 share/man/man1/typetree.1
          lib/cmake/Sigweave/SigweaveConfig.cmake lib/cmake/Sigweave/SigweaveConfigVersion.cmake
          lib/cmake/Sigweave/SigweaveTargets.cmake lib/cmake/Sigweave/SigweaveMarshallers.cmake
          lib/cmake/Sigweave/SigweaveGenerate.cmake lib/pkgconfig/sigweave.pc
          share/doc/sigweave/LICENSE)
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done

for path in "$source" "$build" "$prefix"; do
  holders=$(grep -rlF -- "$path" "$prefix" || true)
  [ -z "$holders" ] || fail "installed files name $path: $holders"
done

tool=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --variable=sigweave sigweave) ||
  fail "pkg-config does not find sigweave"
tool=${tool//\\ / }  # pkg-config escapes blanks for the shell
version=$("$tool" --version 2>&1) || fail "$tool --version"
[[ $version == "sigweave version "* ]] || fail "pkg-config's sigweave prints: $version"
echo "installed tree in $prefix is complete and names no build path"
