#!/usr/bin/env python3
"""Checks that the project's reference-screenplay generator writes exactly what the shared one
writes: both tables, both plain texts and the standard output, byte for byte, over several scene
counts and output names.

Usage: check_reference_script.py OURS SHARED
Exits 0 when every output matches, 1 (listing the differences) when one does not, and 77 (the
test's skip code) when SHARED does not exist."""
import pathlib
import subprocess
import sys
import tempfile

SKIPPED = 77
# 124 scenes make the benchmarks' script, 1240 the long one; 0 and a negative count make none.
SCENE_COUNTS = (-1, 0, 1, 2, 7, 40, 124, 1240)
# Output names: a plain one, and one in a subfolder with spaces and non-ASCII letters.
BASES = ("script", "sub folder/Drehbuch \u00e9t\u00e9")
OUTPUTS = (".tsv", ".txt")


def run(generator, scenes, base):
    """The generator's standard output and files for the scene count, written as BASE."""
    done = subprocess.run([sys.executable, str(generator), str(scenes), str(base)],
                          capture_output=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(f"{generator} {scenes} failed with status {done.returncode}: "
                           f"{done.stderr.decode(errors='replace')}")
    files = {suffix: pathlib.Path(str(base) + suffix).read_bytes() for suffix in OUTPUTS}
    return done.stdout, files


def first_difference(ours, theirs):
    for index, (a, b) in enumerate(zip(ours, theirs)):
        if a != b:
            return index
    return min(len(ours), len(theirs))


def compare(ours, shared, scenes, base_name, folder):
    problems = []
    results = []
    for side, generator in (("ours", ours), ("shared", shared)):
        base = pathlib.Path(folder) / side / base_name
        base.parent.mkdir(parents=True, exist_ok=True)
        results.append(run(generator, scenes, base))
    (our_out, our_files), (shared_out, shared_files) = results
    if our_out != shared_out:
        problems.append(f"{scenes} scenes, {base_name!r}: standard output {our_out!r} != {shared_out!r}")
    for suffix in OUTPUTS:
        a, b = our_files[suffix], shared_files[suffix]
        if a != b:
            problems.append(f"{scenes} scenes, {base_name!r}{suffix}: {len(a)} bytes against {len(b)}, "
                            f"first difference at byte {first_difference(a, b)}")
    return problems


def main(arguments):
    if len(arguments) != 2:
        sys.exit(__doc__)
    ours, shared = pathlib.Path(arguments[0]), pathlib.Path(arguments[1])
    if not shared.is_file():
        print(f"skipped: the shared reference-screenplay generator {shared} is not there to compare with")
        return SKIPPED
    problems = []
    with tempfile.TemporaryDirectory(prefix="korvel-script-check-") as folder:
        for scenes in SCENE_COUNTS:
            for base_name in BASES:
                problems += compare(ours, shared, scenes, base_name, folder)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"{ours} writes what {shared} writes for {len(SCENE_COUNTS)} scene counts "
          f"and {len(BASES)} output names")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
