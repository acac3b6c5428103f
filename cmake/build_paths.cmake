# Keeps the build machine's folders out of what is built: debug info and file names start at the
# top of the source or build tree, so installed programs name no path of the machine that made them.
target_compile_options(sigweave_build_flags INTERFACE
                       "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                       "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
