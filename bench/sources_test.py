"""Checks which files of a tree each line figure counts, over a small tree made for the test."""

import tempfile
import unittest
from pathlib import Path

import sources

# Each file of the test tree with its number of lines; the last has no final newline.
TREE = {
    "platform/log.cpp": 10,
    "platform/log.h": 3,
    "platform/log_test.cpp": 100,
    "platform/scanner.cpp": 20,
    "platform/scanner.h": 5,
    "platform/scanner_input.cpp": 7,
    "platform/scanner_test.cpp": 50,
    "platform/type_registry.cpp": 30,
    "platform/type_registry.h": 4,
    "platform/type_registry_test.cpp": 40,
    "platform/CMakeLists.txt": 9,
    "yobject/sigweave/driver.cpp": 60,
    "yobject/sigweave/records_fixture.h": 15,
    "yobject/sigweave/deep/helper.h": 2,
    "yobject/typetree/driver.cpp": 70,
    "yobject/typetree/driver_test.cpp": 80,
    "yobject/typetree/notes.md": 6,
    "yobject/typetree/main.cpp": 8,
    "tests/support/process.cpp": 90,
    "README.md": 11,
}
UNTERMINATED = "yobject/typetree/main.cpp"


class SourcesTest(unittest.TestCase):
    def test_each_figure_counts_its_own_files(self):
        with tempfile.TemporaryDirectory() as folder:
            tree = Path(folder)
            for name, lines in TREE.items():
                path = tree / name
                path.parent.mkdir(parents=True, exist_ok=True)
                text = "x\n" * lines
                path.write_text(text[:-1] + "x" if name == UNTERMINATED else text)
            got = sources.figures(tree)
        self.assertEqual(got, {
            "production lines: platform/, yobject/": 10 + 3 + 20 + 5 + 7 + 30 + 4 + 60 + 2 + 70 + 7,
            "production lines: yobject/typetree/, platform/type_registry.*": 30 + 4 + 70 + 7,
            "production lines: platform/scanner*": 20 + 5 + 7,
            "production files: platform/scanner*": 3,
        })


if __name__ == "__main__":
    unittest.main()
