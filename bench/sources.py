"""The lines and files of a source tree that the team's line budgets are read from."""


def is_production(path):
    """A C++ source or header of the programs, not a test or a test's fixture."""
    return path.suffix in (".cpp", ".h") and not path.name.endswith(("_test.cpp", "_fixture.h"))


def line_count(files):
    """Newlines, as wc -l counts them."""
    return sum(path.read_bytes().count(b"\n") for path in files)


# Each figure: its label, the files it counts (glob patterns below the tree), whether only
# production files count, and what it shows of them.
FIGURES = (
    ("production lines: platform/, yobject/", ("platform/**/*", "yobject/**/*"), True, line_count),
    ("production lines: yobject/typetree/, platform/type_registry.*",
     ("yobject/typetree/*", "platform/type_registry.*"), True, line_count),
    ("production lines: platform/scanner*", ("platform/scanner*",), True, line_count),
    ("production files: platform/scanner*", ("platform/scanner*",), True, len),
)


def counted_files(tree, patterns, production_only):
    files = {path for pattern in patterns for path in tree.glob(pattern) if path.is_file()}
    return [path for path in files if is_production(path) or not production_only]


def figures(tree):
    """The value of each figure over the folder `tree`, by label, in the order of FIGURES."""
    return {label: count(counted_files(tree, patterns, production_only))
            for label, patterns, production_only, count in FIGURES}
