#!/usr/bin/env python3
"""The reports of the real korvel program on an Xvfb display, over the reference screenplay:
Production > Reports > Scene Report..., the sort changed in its sheet and OK, opens a window
"<name> - Scenes" listing the scenes in that order; the cast and script reports open their windows
the same way. Screenshots of the sheet and of each report window are written to the folder given
as the third argument (when given).

Usage: reports_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [SHOTS]. Exits 77 (skipped)
when Xvfb, xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, fail, new_window, read_file, run_with_reference_file,  # noqa: E402
                          wait_for, window_name)

SCENES = 24
NAME = "Reference.kvx"
SHOTS = sys.argv.pop() if len(sys.argv) == 4 else None


def shoot(program, window, name):
    if not SHOTS:
        return
    path = os.path.join(SHOTS, name + ".xwd")
    with open(path, "wb") as f:
        subprocess.run(["xwd", "-silent", "-id", window], env=program.env, stdout=f, timeout=TIMEOUT, check=True)
    subprocess.run(["convert", path, os.path.join(SHOTS, name + ".png")], timeout=TIMEOUT)


def open_report(program, window, downs):
    """Production > Reports > the enabled item `downs` below the first, from the keyboard."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+p")
    time.sleep(0.5)
    program.xdotool("key", "Up")
    program.xdotool("key", "Right")
    time.sleep(0.5)
    for _ in range(downs):
        program.xdotool("key", "Down")
    program.xdotool("key", "Return")
    return wait_for("the report sheet", lambda: sorted(program.shown_windows() - known))


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        time.sleep(2)
        shown = open_report(program, window, 0)
        time.sleep(1)
        sheet = [w for w in shown if "Scene Report" in window_name(program, w)]
        if not sheet:
            fail("no scene report sheet among %s" % [window_name(program, w) for w in shown])
        shoot(program, sheet[0], "scene-sheet")
        program.focus(sheet[0])
        program.xdotool("key", "Down")
        time.sleep(0.3)
        shoot(program, sheet[0], "scene-sheet-sorted")
        known = program.shown_windows()
        program.xdotool("key", "Return")
        report = wait_for("the scene report's window", lambda: program.windows("Reference - Scenes"))[0]
        time.sleep(2)
        shoot(program, report, "scene-report")
        for downs, title, shot in ((2, "Reference - Cast Report", "cast-report"),
                                   (1, "Reference - Script Report", "script-report")):
            open_report(program, window, downs)
            time.sleep(1)
            program.xdotool("key", "Return")
            report = wait_for("the report's window " + title, lambda: program.windows(title))[0]
            time.sleep(2)
            shoot(program, report, shot)
        print("reports opened", flush=True)
        program.process.kill()


def main():
    run_with_reference_file("reports_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [SHOTS]",
                            ["Xvfb", "xdotool", "xwd"], run)


if __name__ == "__main__":
    main()
