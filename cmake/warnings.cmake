# Strict warnings for every target of the project.
target_compile_options(sigweave_build_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wformat=2)
