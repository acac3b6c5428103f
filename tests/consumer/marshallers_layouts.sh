#!/usr/bin/env bash
# Usage: marshallers_layouts.sh GENERATOR WORK_DIR RUNTIME_DIR PREFIX PACKAGE_DIR
# Builds with GENERATOR a project whose calls of sigweave_add_marshallers stand where a real
# project puts them, finding the tools in a copy of the installed PREFIX, whose CMake package is
# in PACKAGE_DIR below it: a call in a subfolder for a target made at the top, two targets of one
# folder that use the same list, lists written into the build tree at configure time and by a
# rule of the build, a list whose name has two dots, and a target that includes the headers of a
# target it links. A build folder inside the source folder names the lists of its build tree as
# the others do. Two more build folders,
# deeper down and configured as cross builds whose toolchain finds packages only below its
# sysroot, reach the build machine's tool as the README says, through Sigweave_DIR and as an
# imported program, and must write the same bytes, naming no folder of any build.
set -euo pipefail
source "$(dirname "$0")/checks.sh"
generator=$1 work=$2 runtime=$3 installed=$4 package=$5

rm -rf "$work"
mkdir -p "$work/source/sub" "$work/sysroot"
cp -R "$installed" "$work/prefix"
source="$work/source"
printf 'VOID:INT\nBOOL:STRING\n' > "$source/sub/app.list"
printf 'VOID:UINT,UINT\n' > "$source/shared.list"
printf 'INT:DOUBLE\n' > "$source/made.list.in"
printf 'VOID:LONG,LONG\n' > "$source/w.v2.list"
printf 'VOID:FLOAT,FLOAT\n' > "$source/rule.list.in"
printf '#include "app marshal.h"\n#include "made.h"\nint use(void) { return 0; }\n' \
  > "$source/use.c"
printf '#include "%s"\n' "app marshal.h" made.h w.v2.h rule.h > "$source/user.c"
echo 'int user(void) { return 0; }' >> "$source/user.c"
printf '#include "shared.h"\nint one(void) { return 1; }\n' > "$source/one.c"
printf '#include "shared.h"\nint two(void) { return 2; }\n' > "$source/two.c"
cat > "$source/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(layouts LANGUAGES C)
if(HOST_SIGWEAVE)
  add_executable(Sigweave::sigweave IMPORTED)
  set_target_properties(Sigweave::sigweave PROPERTIES IMPORTED_LOCATION "${HOST_SIGWEAVE}")
  include("${HOST_HELPER}")
else()
  find_package(Sigweave REQUIRED)
endif()
add_library(app STATIC use.c)
add_library(one STATIC one.c)
add_library(two STATIC two.c)
add_library(user STATIC user.c)
target_link_libraries(user PRIVATE app)
foreach(target app one two user)
  target_include_directories(${target} PRIVATE "${RUNTIME}")
  target_compile_options(${target} PRIVATE -include tevra-object.h)
endforeach()
add_subdirectory(sub)
sigweave_add_marshallers(one LIST shared.list)
sigweave_add_marshallers(two LIST shared.list)
configure_file(made.list.in lists/made.list COPYONLY)
sigweave_add_marshallers(app LIST "${CMAKE_CURRENT_BINARY_DIR}/lists/made.list" PREFIX made)
sigweave_add_marshallers(app LIST w.v2.list PREFIX w)
add_custom_command(OUTPUT lists/rule.list
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_CURRENT_SOURCE_DIR}/rule.list.in" lists/rule.list
  DEPENDS rule.list.in)
sigweave_add_marshallers(app LIST "${CMAKE_CURRENT_BINARY_DIR}/lists/rule.list" PREFIX rule)
CMAKE
# Blanks in the names of the outputs and of their folder.
echo 'sigweave_add_marshallers(app LIST app.list PREFIX app_marshal OUTPUT_NAME "app marshal"
  OUTPUT_DIR "gen dir")' > "$source/sub/CMakeLists.txt"
cat > "$work/cross.cmake" <<CMAKE
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_FIND_ROOT_PATH "$work/sysroot")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
CMAKE

build="$work/build"
outputs=("sub/gen dir/app marshal.h" "sub/gen dir/app marshal.c" shared.h shared.c made.h made.c
         w.v2.h w.v2.c rule.h rule.c)
build_expecting 0 "configure" cmake -S "$source" -B "$build" -G "$generator" \
  "-DSigweave_DIR=$work/prefix/$package" "-DRUNTIME=$runtime"
build_expecting 0 "build" cmake --build "$build" -j8
for file in "${outputs[@]}"; do
  [ -f "$build/$file" ] || fail "$file was not generated"
done
# The lists of the build tree, named by their paths from the build folder, also from a build
# folder inside the source folder.
inside="$source/build inside"
build_expecting 0 "configure inside the source" cmake -S "$source" -B "$inside" -G "$generator" \
  "-DSigweave_DIR=$work/prefix/$package" "-DRUNTIME=$runtime"
build_expecting 0 "build inside the source" cmake --build "$inside" -j8
for folder in "$build" "$inside"; do
  grep -q "^/\* INT:DOUBLE (lists/made.list:1) \*/$" "$folder/made.h" ||
    fail "made.h of $folder does not name the list by its path in the build folder"
  grep -q "^/\* VOID:FLOAT,FLOAT (lists/rule.list:1) \*/$" "$folder/rule.h" ||
    fail "rule.h of $folder does not name the list by its path in the build folder"
done

# Configures a cross build in `dir` with the further arguments given.
configure_cross() {
  local dir=$1
  shift
  cmake -S "$source" -B "$dir" -G "$generator" --toolchain "$work/cross.cmake" \
    "-DRUNTIME=$runtime" "$@"
}
cross="$work/elsewhere/deeper/cross build"
# The toolchain confines the package search to the sysroot, so the prefix path is not enough.
build_expecting 1 "cross configure with the prefix path" configure_cross "$cross" \
  "-DCMAKE_PREFIX_PATH=$work/prefix"
expect_in_log 'Could not find a package configuration file provided by "Sigweave"' \
  "cross configure with the prefix path"
rm -rf "$cross"
build_expecting 0 "cross configure" configure_cross "$cross" "-DSigweave_DIR=$work/prefix/$package"
build_expecting 0 "cross build" cmake --build "$cross" -j8
imported="$work/elsewhere/imported build"
build_expecting 0 "cross configure with an imported tool" configure_cross "$imported" \
  "-DHOST_SIGWEAVE=$work/prefix/bin/sigweave" \
  "-DHOST_HELPER=$work/prefix/$package/SigweaveMarshallers.cmake"
build_expecting 0 "cross build with an imported tool" cmake --build "$imported" -j8
for file in "${outputs[@]}"; do
  for other in "$cross" "$imported"; do
    expect_same_file "$build/$file" "$other/$file" "$file of $other"
  done
  for folder in "$build" "$cross" "$imported" "$source"; do
    ! grep -qF -- "$folder" "$build/$file" || fail "$file names the folder $folder"
  done
done
echo "sigweave_add_marshallers served a subfolder, two targets of one list, a list of the build" \
  "tree and two cross builds ($generator)"
