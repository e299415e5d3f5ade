"""Runs the raylib behaviour probe in a fresh folder and compares its output with
raylib 6's, line for line.

The engine keeps its own result in a few places where raylib's is plainly wrong;
each such line is in the differences file as the engine gives it, and replaces the
reference line of the same key (the text before the first ": "). A difference whose
key the reference lacks, or whose line is raylib's own, is stale and fails the
comparison, so the list stays exactly what differs.
"""

import argparse
import difflib
import subprocess
import sys
import tempfile


def key_of(line):
    return line.split(": ", 1)[0]


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def expected_lines(reference, differences):
    """The reference with each listed difference in place of raylib's line, and the
    problems with the list itself."""
    expected = list(reference)
    index = {key_of(line): i for i, line in enumerate(reference)}
    problems = []
    for line in differences:
        i = index.get(key_of(line))
        if i is None:
            problems.append(f"difference names no reference line: {line}")
        elif expected[i] == line:
            problems.append(f"difference is raylib's own line: {line}")
        else:
            expected[i] = line
    return expected, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--probe", required=True, help="the probe program")
    parser.add_argument("--reference", required=True, help="the probe's output on raylib 6")
    parser.add_argument("--differences", help="the lines the engine gives instead of raylib's")
    args = parser.parse_args()

    differences = read_lines(args.differences) if args.differences else []
    expected, problems = expected_lines(read_lines(args.reference), differences)
    with tempfile.TemporaryDirectory(prefix="quorlen-probe-") as folder:
        run = subprocess.run([args.probe, folder], cwd=folder, stdout=subprocess.PIPE, text=True,
                             errors="replace", timeout=240, check=False)
    got = [line for line in run.stdout.splitlines() if line.strip()]
    if run.returncode != 0:
        problems.append(f"probe exited with status {run.returncode}")
    diff = list(difflib.unified_diff(expected, got, "expected", "probe", lineterm="", n=0))
    for line in problems + diff:
        print(line)
    return 1 if problems or diff else 0


if __name__ == "__main__":
    sys.exit(main())
