"""Checks that the benchmark's lists have the shape each case stands for."""

import re
import unittest

import inputs

# A line of the realistic list: indent, return keyword, colon, arguments, trailing comment.
SPELLED = re.compile(
    r"(?P<indent>[ \t]*)(?P<ret>\w+):(?P<args>[ \w,]+?)(?P<comment>[ \t]+(#.*|/\*.*\*/))?")


def parsed(text):
    """The (return, arguments) keywords of each signature line, skipping comments and blanks."""
    result = []
    for line in text.splitlines():
        if not line or line.startswith(("#", "/*")):
            continue
        ret, args = line.split(":")
        result.append((ret, tuple(args.split(","))))
    return result


def marshaller_name(signature):
    ret, args = signature
    return inputs.canonical((ret,) + args)


class InputsTest(unittest.TestCase):
    def test_same_seed_same_bytes_other_seed_other_bytes(self):
        for name, make in (("D", lambda seed: inputs.distinct_list(seed, 300)),
                           ("R", lambda seed: inputs.repeated_list(seed, 300)),
                           ("R spelled", lambda seed: inputs.realistic_list(seed, 300)),
                           ("W", lambda seed: inputs.wide_list(seed, 3)),
                           ("S", inputs.small_list)):
            with self.subTest(case=name):
                self.assertEqual(make(5), make(5))
                self.assertNotEqual(make(5), make(6))

    def test_distinct_list_has_one_marshaller_per_line(self):
        signatures = parsed(inputs.distinct_list(3, 5_000))
        self.assertEqual(len(signatures), 5_000)
        self.assertEqual(len({marshaller_name(s) for s in signatures}), 5_000)
        self.assertEqual({len(args) for _, args in signatures}, set(range(1, 9)))

    def test_repeated_list_draws_every_line_from_fifty_signatures(self):
        signatures = parsed(inputs.repeated_list(3, 20_000))
        self.assertEqual(len(signatures), 20_000)
        self.assertEqual(len(set(signatures)), 50)
        self.assertLessEqual(max(len(args) for _, args in signatures), 8)

    def test_realistic_list_spells_the_fifty_signatures_as_people_do(self):
        lines = inputs.realistic_list(3, 20_000).splitlines()
        self.assertEqual(len(lines), 20_000)
        spelled = [SPELLED.fullmatch(line) for line in lines]
        self.assertNotIn(None, spelled)
        names = {inputs.canonical((m["ret"],) + tuple(a.strip() for a in m["args"].split(",")))
                 for m in spelled}
        byte_for_byte = parsed(inputs.repeated_list(3, 2_000))
        self.assertEqual(names, {marshaller_name(s) for s in byte_for_byte})
        self.assertGreater(len(set(lines)), 1_000)

        def share(test):
            return sum(1 for m in spelled if test(m)) / len(spelled)

        for what, test, low, high in (
                ("# comment", lambda m: "#" in (m["comment"] or ""), 0.13, 0.20),
                ("/* */ comment", lambda m: "/*" in (m["comment"] or ""), 0.13, 0.20),
                ("blanks", lambda m: ", " in m["args"] or m["args"].startswith(" "), 0.18, 0.30),
                ("indent", lambda m: m["indent"], 0.09, 0.16),
                ("alias", lambda m: re.search(r"\b(NONE|BOOL)\b", m[0]), 0.10, 0.60)):
            with self.subTest(spelling=what):
                self.assertGreaterEqual(share(test), low)
                self.assertLessEqual(share(test), high)

    def test_wide_list_has_the_asked_width(self):
        signatures = parsed(inputs.wide_list(3, 40))
        self.assertEqual(len(signatures), 40)
        self.assertEqual({len(args) for _, args in signatures}, {200})

    def test_small_list_is_sixty_lines_of_known_keywords(self):
        text = inputs.small_list(3)
        self.assertEqual(text.count("\n"), 60)
        for ret, args in parsed(text):
            self.assertIn(ret, inputs.RETURN_KEYWORDS)
            self.assertTrue(args == ("VOID",) or set(args) <= set(inputs.ARGUMENT_KEYWORDS), args)

    def test_every_keyword_appears_in_a_large_list(self):
        keywords = set()
        for ret, args in parsed(inputs.distinct_list(3, 2_000)):
            keywords.add(ret)
            keywords.update(args)
        self.assertEqual(keywords, set(inputs.RETURN_KEYWORDS))


if __name__ == "__main__":
    unittest.main()
