#!/usr/bin/env python3
"""Shrinks a list of the window's repaint steps that leaves stale pixels.

A failing run of the repaint test writes its steps to steps.txt in the folder KORVEL_REPAINT_DUMP
names (scripts/repaint-long-run.sh passes it on). This replays shorter and shorter lists through
the test's replay case (KORVEL_REPAINT_REPLAY) and keeps each one that still fails, removing
stretches of steps and then single steps until no step can go, then leaves out the idle-layout
slices of each step that needs none to fail. Prints the run's start line and the shortest list,
one step a line, in the form the replay reads.

Usage: scripts/repaint-shrink.py steps.txt [build-folder=build]
"""
import os
import pathlib
import subprocess
import sys
import tempfile

FILTER = "KMFolioTextViewRepaintTest.ReplaysTheStepsOfAFile"
NO_SLICE = "no slice"


def fails(binary: pathlib.Path, start: str, steps: list) -> bool:
    """Whether the replay of the steps, after the start line, leaves a picture unlike a fresh
    drawing."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as file:
        file.write("".join(line + "\n" for line in [start] + steps))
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


def shrink(binary: pathlib.Path, start: str, steps: list) -> list:
    """The steps with every stretch, then every single step, left out that the failure survives,
    until no single step can go."""
    chunk = max(len(steps) // 2, 1)
    while True:
        at = 0
        removed = False
        while at < len(steps):
            # The last step is where the picture differs: it stays.
            candidate = steps[:at] + steps[at + chunk:]
            if candidate and candidate[-1] == steps[-1] and fails(binary, start, candidate):
                steps = candidate
                removed = True
                print(f"{len(steps)} steps", file=sys.stderr)
            else:
                at += chunk
        if chunk == 1 and not removed:
            return steps
        chunk = max(chunk // 2, 1)


def without_slices(binary: pathlib.Path, start: str, steps: list) -> list:
    """The steps with the idle-layout slices of each left out where the failure survives."""
    for at, step in enumerate(steps):
        action, bar, slices = step.partition(" | ")
        if not bar or slices == NO_SLICE:
            continue
        candidate = steps[:at] + [f"{action} | {NO_SLICE}"] + steps[at + 1:]
        if fails(binary, start, candidate):
            steps = candidate
    return steps


def main() -> None:
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    # The first line says how the run starts (the script's scenes, the text's blocks).
    start, *steps = [line for line in pathlib.Path(sys.argv[1]).read_text().splitlines() if line.strip()]
    build = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "build")
    binary = build / "tests" / "app" / "test_app"
    if not binary.exists():
        sys.exit(f"no test binary at {binary}: build test_app first")
    if not steps or not fails(binary, start, steps):
        sys.exit("the steps replayed leave the screen as a fresh drawing: nothing to shrink")
    print(start)
    for line in without_slices(binary, start, shrink(binary, start, steps)):
        print(line)


if __name__ == "__main__":
    main()
