# Strict warnings for every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wformat=2)
