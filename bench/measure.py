"""Building the programs and timing and counting their runs, for the benchmark scripts."""

import math
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def build(preset, folder, targets=("sigweave",), options=(), source=ROOT):
    """Configures `folder` for the tree in `source` from its configure preset `preset` (`bench`
    for Release, `bench-debug` for Debug) with `options` and builds only `targets`; returns the
    sigweave path. Every build of the benchmarks is configured by this one line."""
    subprocess.run(["cmake", "-S", str(source), "--preset", preset, "-B", str(folder), *options],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(folder), "-j8", "--target", *targets], check=True,
                   stdout=subprocess.DEVNULL)
    return folder / "yobject" / "sigweave" / "sigweave"


def spawn_seconds(argv):
    """Wall time of one run of `argv` with standard output on /dev/null. posix_spawn keeps the
    harness's own share of the figure small and the same for every program timed."""
    actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"bench: {' '.join(argv)} exited with status {status}")
    return elapsed


def time_in_turn(commands, minimum_runs):
    """Median wall time of each command, and the number of runs: enough to fill about two
    seconds, at least `minimum_runs`. The commands run one after the other in every round, so a
    change in the machine's load reaches all of them alike."""
    first = sum(spawn_seconds(argv) for argv in commands)
    count = max(minimum_runs, min(301, math.ceil(2.0 / max(first, 1e-6))))
    samples = [[] for _ in commands]
    for _ in range(count):
        for argv, times in zip(commands, samples):
            times.append(spawn_seconds(argv))
    return [statistics.median(times) for times in samples], count


def resource_use(argv):
    """Peak resident bytes and minor page faults of one run of `argv`, from GNU time: a small
    parent, so the figures are the program's own and not those of the process it came from."""
    result = subprocess.run(["/usr/bin/time", "-f", "%M %R", "--", *argv],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                            check=True)
    kib, faults = result.stderr.strip().splitlines()[-1].split()
    return int(kib) * 1024, int(faults)


def callgrind(argv, out_file):
    """Runs `argv` under callgrind, keeping its profile in `out_file`; returns the total count of
    instructions."""
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}", *argv],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    for line in Path(out_file).read_text().splitlines():
        if line.startswith(("summary:", "totals:")):
            return int(line.split()[1])
    sys.exit(f"bench: no instruction count in {out_file}")


def inclusive_instructions(out_file):
    """Instructions spent in each function and its callees, by function name, from a profile."""
    listing = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100",
                              str(out_file)], capture_output=True, text=True, check=True).stdout
    costs = {}
    for line in listing.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[0].replace(",", "").isdigit() and ":" in parts[2]:
            name = parts[2].split(" [")[0].split(":", 1)[1]
            costs[name] = costs.get(name, 0) + int(parts[0].replace(",", ""))
    return costs
