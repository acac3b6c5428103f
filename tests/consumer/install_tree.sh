#!/usr/bin/env bash
# Usage: install_tree.sh SOURCE_DIR TESTED_BUILD TREE_BUILD PREFIX BINDIR MANDIR DOCDIR LIBDIR
#        CONFIG [CONFIGURE_ARGUMENT...]
# Builds configuration CONFIG of the tools from SOURCE_DIR without tests in a build folder of the
# test's own, TREE_BUILD, configured like the tested build, so that installing it leaves that
# build's install manifest alone. Installs it into PREFIX and checks the installed tree: every file
# in the folder its GNUInstallDirs variable names, the package found through pkg-config, and no path
# of the source, either build or the install folder inside any installed file, so that the tree can
# move.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
source=$1 tested=$2 build=$3 prefix=$4 bindir=$5 mandir=$6 docdir=$7 libdir=$8
config_options "$9"
shift 9

rm -rf "$build" "$prefix"
build_expecting 0 "configure the tools" cmake -S "$source" -B "$build" -DBUILD_TESTING=OFF "$@"
build_expecting 0 "build the tools" cmake --build "$build" "${config[@]}" -j4
cmake --install "$build" "${config[@]}" --prefix "$prefix" >/dev/null || fail "cmake --install"

package=$libdir/cmake/Sigweave
expected=("$bindir/sigweave" "$bindir/typetree" "$mandir/man1/sigweave.1" "$mandir/man1/typetree.1"
          "$package/SigweaveConfig.cmake" "$package/SigweaveConfigVersion.cmake"
          "$package/SigweaveTargets.cmake" "$package/SigweaveMarshallers.cmake"
          "$package/SigweaveGenerate.cmake" "$libdir/pkgconfig/sigweave.pc" "$docdir/LICENSE")
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
listed=$(wc -l < "$build/install_manifest.txt")
[ "$listed" -ge ${#expected[@]} ] || fail "the manifest lists $listed files"

for path in "$source" "$tested" "$build" "$prefix"; do
  holders=$(grep -rlF -- "$path" "$prefix" || true)
  [ -z "$holders" ] || fail "installed files name $path: $holders"
done

tool=$(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --variable=sigweave sigweave) ||
  fail "pkg-config does not find sigweave"
tool=${tool//\\ / }  # pkg-config escapes blanks for the shell
version=$("$tool" --version 2>&1) || fail "$tool --version"
[[ $version == "sigweave version "* ]] || fail "pkg-config's sigweave prints: $version"
echo "installed tree in $prefix is complete and names no build path"
