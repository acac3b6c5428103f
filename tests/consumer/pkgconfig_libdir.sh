#!/usr/bin/env bash
# Usage: pkgconfig_libdir.sh WORK_DIR SOURCE_DIR
# Configures the tools from SOURCE_DIR with an absolute CMAKE_INSTALL_LIBDIR, below the prefix and
# outside it, puts the sigweave.pc it writes where the install puts it, and checks that
# pkg-config finds the prefix and the tool there.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
work=$1 tree=$2

rm -rf "$work"
# prefix, libdir: both absolute.
layouts=("$work/usr" "$work/usr/lib64"
         "$work/opt/sigweave" "$work/usr/lib64")
for ((i = 0; i < ${#layouts[@]}; i += 2)); do
  prefix=${layouts[i]} libdir=${layouts[i + 1]}
  what="libdir $libdir for the prefix $prefix"
  build="$work/build $i"
  build_expecting 0 "configure with $what" cmake -S "$tree" -B "$build" -DBUILD_TESTING=OFF \
    "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_INSTALL_LIBDIR=$libdir"
  rm -rf "$libdir/pkgconfig"
  mkdir -p "$libdir/pkgconfig"
  cp "$build/sigweave.pc" "$libdir/pkgconfig/"
  found=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --variable=prefix sigweave) ||
    fail "$what: pkg-config does not read sigweave.pc"
  [ "$(realpath -m "$found")" = "$prefix" ] || fail "$what: the prefix is $found"
  tool=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --variable=sigweave sigweave)
  [ "$(realpath -m "$tool")" = "$prefix/bin/sigweave" ] || fail "$what: the tool is $tool"
done
echo "sigweave.pc names the prefix for an absolute libdir"
