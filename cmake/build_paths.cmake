# Keeps the build machine's folders out of what is built: debug info and file names start at the
# top of the source or build tree, so installed programs name no path of the machine that made them.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
