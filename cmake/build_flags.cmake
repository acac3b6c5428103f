# The flags every target of the project builds with, gathered on one INTERFACE target that each
# target links privately, so nothing leaks into a parent project or into the installed package.
add_library(sigweave_build_flags INTERFACE)
