"""Signature lists for the benchmark, the same bytes for the same seed on every machine."""

# The type keywords sigweave knows; NONE and BOOL are aliases of VOID and BOOLEAN.
RETURN_KEYWORDS = ("VOID", "BOOLEAN", "CHAR", "UCHAR", "INT", "UINT", "LONG", "ULONG", "INT64",
                   "UINT64", "ENUM", "FLAGS", "FLOAT", "DOUBLE", "STRING", "PARAM", "BOXED",
                   "POINTER", "OBJECT", "NONE", "BOOL")
# VOID stands alone in an argument list, so it is left out of drawn argument lists.
ARGUMENT_KEYWORDS = tuple(k for k in RETURN_KEYWORDS if k not in ("VOID", "NONE"))
ALIASES = {"NONE": "VOID", "BOOL": "BOOLEAN"}

MASK64 = (1 << 64) - 1


class SplitMix64:
    """A generator written out here rather than taken from `random`, whose algorithms may change
    between Python versions."""

    def __init__(self, seed):
        self.state = seed & MASK64

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def below(self, n):
        """A number in [0, n); the bias for n this small is far below anything measurable."""
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]


def canonical(keywords):
    return tuple(ALIASES.get(k, k) for k in keywords)


def draw_signature(rng, min_args, max_args):
    """A (return, arguments) pair of keywords with between min_args and max_args arguments."""
    count = min_args + rng.below(max_args - min_args + 1)
    return rng.pick(RETURN_KEYWORDS), tuple(rng.pick(ARGUMENT_KEYWORDS) for _ in range(count))


def distinct_signatures(rng, count, min_args, max_args):
    """`count` signatures whose marshaller names (aliases resolved) are all different."""
    seen = set()
    result = []
    while len(result) < count:
        ret, args = draw_signature(rng, min_args, max_args)
        key = canonical((ret,) + args)
        if key in seen:
            continue
        seen.add(key)
        result.append((ret, args))
    return result


def as_line(signature):
    ret, args = signature
    return f"{ret}:{','.join(args)}\n"


def distinct_list(seed, count):
    """D: `count` distinct signatures of 1 to 8 arguments."""
    rng = SplitMix64(seed)
    return "".join(as_line(s) for s in distinct_signatures(rng, count, 1, 8))


def repeated_list(seed, lines, pool=50):
    """R, byte for byte: `lines` lines, each one of `pool` signatures of 1 to 8 arguments."""
    rng = SplitMix64(seed)
    signatures = [as_line(s) for s in distinct_signatures(rng, pool, 1, 8)]
    return "".join(rng.pick(signatures) for _ in range(lines))


# Spellings a keyword takes in hand-written lists besides its own.
SPELLINGS = {"VOID": ("VOID", "NONE"), "NONE": ("VOID", "NONE"), "BOOLEAN": ("BOOLEAN", "BOOL"),
             "BOOL": ("BOOLEAN", "BOOL")}
COMMENTS = ("# deprecated", "# since 2.4", "# emitted before the change", "/* since 2.4 */",
            "/* the model's own signal */", "/* RUN_LAST */")
INDENTS = ("  ", "    ", "\t")


def spelled(rng, signature):
    """One line of `signature` as a person writes it: an alias now and then, blanks after the
    separators on some lines, an indent on a few, and a trailing comment on about a third."""
    keywords = [rng.pick(SPELLINGS.get(k, (k,))) for k in (signature[0],) + signature[1]]
    blanks = rng.below(4) == 0
    line = keywords[0] + (": " if blanks else ":") + (", " if blanks else ",").join(keywords[1:])
    if rng.below(8) == 0:
        line = rng.pick(INDENTS) + line
    if rng.below(3) == 0:
        line += rng.pick((" ", "  ", "\t")) + rng.pick(COMMENTS)
    return line + "\n"


def realistic_list(seed, lines, pool=50):
    """R as real lists spell it: `lines` lines, each one of the `pool` signatures of
    `repeated_list` spelled afresh."""
    rng = SplitMix64(seed)
    signatures = distinct_signatures(rng, pool, 1, 8)
    return "".join(spelled(rng, rng.pick(signatures)) for _ in range(lines))


def wide_list(seed, count, width=200):
    """W: `count` distinct signatures of `width` arguments."""
    rng = SplitMix64(seed)
    return "".join(as_line(s) for s in distinct_signatures(rng, count, width, width))


def small_list(seed, lines=60):
    """S: a list the size of one library's, with the comments and blank lines such lists have."""
    rng = SplitMix64(seed)
    out = ["# Signals of a small library.\n"]
    for i, signature in enumerate(distinct_signatures(rng, lines - 3, 0, 4)):
        ret, args = signature
        out.append(f"{ret}:{','.join(args) if args else 'VOID'}\n")
        if i == 20:
            out.append("\n")
        if i == 40:
            out.append("/* properties */\n")
    return "".join(out)
