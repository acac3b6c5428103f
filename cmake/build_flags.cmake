# The flags every target of the project builds with, gathered on one INTERFACE target that each
# target links privately, so nothing leaks into a parent project or into the installed package.
add_library(sigweave_build_flags INTERFACE)

# Strict warnings.
target_compile_options(sigweave_build_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wformat=2)

# Keeps the build machine's folders out of what is built: debug info and file names start at the
# top of the source or build tree, so installed programs name no path of the machine that made them.
target_compile_options(sigweave_build_flags INTERFACE
                       "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                       "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")

# Options that build everything with AddressSanitizer and UndefinedBehaviorSanitizer, or add the
# libFuzzer targets under fuzz/ (which need clang).
option(SIGWEAVE_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SIGWEAVE_FUZZ "Build the libFuzzer targets under fuzz/ (clang only)" OFF)

if(SIGWEAVE_SANITIZE OR SIGWEAVE_FUZZ)
  # No recovery: the first finding ends the process with a failing status.
  target_compile_options(sigweave_build_flags INTERFACE -fsanitize=address,undefined
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(sigweave_build_flags INTERFACE -fsanitize=address,undefined
                      -fno-sanitize-recover=all)
endif()

if(SIGWEAVE_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "SIGWEAVE_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
