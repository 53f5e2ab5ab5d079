#!/usr/bin/env python3
"""Shrinks a list of the window's repaint steps that leaves stale pixels.

A failing run of the repaint test writes its steps to steps.txt in the folder KORVEL_REPAINT_DUMP
names (scripts/repaint-long-run.sh passes it on). This replays shorter and shorter lists through
the test's replay case (KORVEL_REPAINT_REPLAY) and keeps each one that still fails, removing
stretches of steps and then single steps until no step can go. Prints the shortest list, one step
a line, as the table of failed step lists in the test writes it.

Usage: scripts/repaint-shrink.py steps.txt [build-folder=build]
"""
import os
import pathlib
import subprocess
import sys
import tempfile

FILTER = "KMFolioTextViewRepaintTest.ReplaysTheStepsOfAFile"


def fails(binary: pathlib.Path, steps: list) -> bool:
    """Whether the replay of the steps leaves a picture unlike a fresh drawing."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as file:
        file.write("".join(line + "\n" for line in steps))
        path = file.name
    try:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", KORVEL_REPAINT_REPLAY=path)
        env.pop("KORVEL_REPAINT_DUMP", None)
        run = subprocess.run([str(binary), f"--gtest_filter={FILTER}"], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if "[  SKIPPED ]" in run.stdout and "[  FAILED  ]" not in run.stdout:
            sys.exit("the replay was skipped: is KORVEL_REPAINT_REPLAY read?")
        return run.returncode != 0
    finally:
        os.unlink(path)


def shrink(binary: pathlib.Path, steps: list) -> list:
    """The steps with every stretch, then every single step, left out that the failure survives."""
    chunk = max(len(steps) // 2, 1)
    while True:
        start = 0
        while start < len(steps):
            # The last step is where the picture differs: it stays.
            candidate = steps[:start] + steps[start + chunk:]
            if candidate and candidate[-1] == steps[-1] and fails(binary, candidate):
                steps = candidate
                print(f"{len(steps)} steps", file=sys.stderr)
            else:
                start += chunk
        if chunk == 1:
            return steps
        chunk = max(chunk // 2, 1)


def main() -> None:
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    steps = [line for line in pathlib.Path(sys.argv[1]).read_text().splitlines() if line.strip()]
    build = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "build")
    binary = build / "tests" / "app" / "test_app"
    if not binary.exists():
        sys.exit(f"no test binary at {binary}: build test_app first")
    if not fails(binary, steps):
        sys.exit("the steps replayed leave the screen as a fresh drawing: nothing to shrink")
    for line in shrink(binary, steps):
        print(line)


if __name__ == "__main__":
    main()
