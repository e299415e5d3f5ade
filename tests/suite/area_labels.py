"""Fails naming every test of a build that breaks the suite's labelling rules.

Each folder of tests/ is an area. A test defined in an area's folder carries the
area as a label (`ctest -L game-ui` runs that area) and its name starts with the
area, hyphens written as underscores (game-ui: game_ui...). Its other labels are
kinds of test from KINDS; engine-only marks a test that holds on the engine
alone, and every scenario is one (it drives the engine's scripted mode). The
test list is the build's own, as `ctest --show-only=json-v1` gives it.
"""

import argparse
import json
import os
import subprocess
import sys

# What a test needs or is, besides its area (tests/README.md).
KINDS = {"unit", "display", "scenario", "e2e", "xdotool", "wine", "fuzz", "engine-only"}


def areas_of(tests_source):
    """The area folders: those of tests/ with a CMakeLists.txt."""
    return sorted(name for name in os.listdir(tests_source)
                  if os.path.isfile(os.path.join(tests_source, name, "CMakeLists.txt")))


def area_under(path, root, areas):
    """The area whose folder under root holds path, or None."""
    relative = os.path.relpath(os.path.realpath(path), os.path.realpath(root))
    first = relative.split(os.sep)[0]
    return first if first in areas else None


def defining_area(test, graph, tests_source, tests_binary, areas):
    """The area whose CMakeLists.txt added the test (through any helper function);
    for tests that GoogleTest discovers, which have no backtrace, the area of the
    build folder they run in by default."""
    node = test.get("backtrace")
    while node is not None:
        entry = graph["nodes"][node]
        area = area_under(graph["files"][entry["file"]], tests_source, areas)
        if area:
            return area
        node = entry.get("parent")
    for prop in test.get("properties", []):
        if prop["name"] == "WORKING_DIRECTORY":
            return area_under(prop["value"], tests_binary, areas)
    return None


def problems(listing, tests_source, tests_binary):
    """One line for every test that breaks the rule."""
    areas = areas_of(tests_source)
    found = []
    for test in listing["tests"]:
        name = test["name"]
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
        carried = [label for label in labels if label in areas]
        own = defining_area(test, listing["backtraceGraph"], tests_source, tests_binary, areas)
        if not carried:
            found.append(f"{name}: carries no area label (labels: {', '.join(labels) or 'none'})")
            continue
        if own and own not in carried:
            found.append(f"{name}: defined in {own} but labelled {', '.join(carried)}")
        if len(carried) > 1:
            found.append(f"{name}: carries more than one area label ({', '.join(carried)})")
        for area in [own] if own else carried:
            prefix = area.replace("-", "_")
            if not name.startswith(prefix):
                found.append(f"{name}: name does not start with {prefix}")
        unknown = [label for label in labels if label not in areas and label not in KINDS]
        if unknown:
            found.append(f"{name}: unknown label {', '.join(unknown)} (known: the areas and {', '.join(sorted(KINDS))})")
        if "scenario" in labels and "engine-only" not in labels:
            found.append(f"{name}: a scenario drives the engine's scripted mode but is not labelled engine-only")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--ctest", required=True, help="the ctest program")
    parser.add_argument("--build", required=True, help="the build folder whose tests are checked")
    parser.add_argument("--tests-source", required=True, help="the tests/ folder of the sources")
    args = parser.parse_args()
    listed = subprocess.run([args.ctest, "--show-only=json-v1", "--test-dir", args.build], check=True,
                            stdout=subprocess.PIPE, text=True, timeout=300)
    listing = json.loads(listed.stdout)
    found = problems(listing, args.tests_source, os.path.join(args.build, "tests"))
    for line in found:
        print(line)
    print(f"{len(listing['tests'])} tests, {len(found)} problems")
    return 1 if found or not listing["tests"] else 0


if __name__ == "__main__":
    sys.exit(main())
