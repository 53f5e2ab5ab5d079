#!/usr/bin/env python3
"""Production > Cast List... of the real korvel program on an Xvfb display, over the reference
screenplay: the window opens from the keyboard, the custom order is chosen, the last name of the
table is dragged to its top with the mouse, and OK stores it: the window opened again shows that
name first. A second opening cancelled leaves the order. Screenshots go to the folder given as
the third argument (when given).

Usage: cast_list_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [SHOTS]. Exits 77
(skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, click, drag, fail,  # noqa: E402
                          run_with_reference_file, wait_for)

SCENES = 12
NAME = "Reference.kvx"
SHOTS = sys.argv.pop() if len(sys.argv) == 4 else None


def shoot(program, window, name):
    if not SHOTS:
        return
    path = os.path.join(SHOTS, name + ".xwd")
    with open(path, "wb") as f:
        subprocess.run(["xwd", "-silent", "-id", window], env=program.env, stdout=f, timeout=TIMEOUT, check=True)
    subprocess.run(["convert", path, os.path.join(SHOTS, name + ".png")], timeout=TIMEOUT)


def open_cast_list(program, window):
    """Production > Cast List..., the item above the Reports submenu, from the keyboard."""
    program.focus(window)
    program.xdotool("key", "alt+p")
    time.sleep(0.5)
    program.xdotool("key", "Up")
    program.xdotool("key", "Up")
    program.xdotool("key", "Return")
    return wait_for("the cast list window", lambda: program.windows("Cast List"))[0]


# The window's layout: the "In a custom order" option, and the table's rows (30 points high, the
# first below the column title).
CUSTOM = (18, 103)
FIRST_ROW = 157
ROW = 30


def row_signatures(program, dialog, count=4):
    """The dark pixels of each name cell, row by row: a name's signature wherever its row is."""
    picture = capture(program, dialog)
    return [picture.count(lambda rgb: max(rgb) < 120, 14, FIRST_ROW - 8 + ROW * i, 190, FIRST_ROW + 8 + ROW * i,
                          step=1) for i in range(count)]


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
        dialog = open_cast_list(program, window)
        time.sleep(1)
        shoot(program, dialog, "cast-list")
        click(program, dialog, *CUSTOM)
        time.sleep(0.5)
        before = row_signatures(program, dialog)
        if min(before) < 20:
            fail("the table is not usable after choosing the custom order: %r" % before)
        shoot(program, dialog, "cast-list-custom")
        # The third name dragged above the first.
        drag(program, dialog, (60, FIRST_ROW + 2 * ROW), (60, FIRST_ROW - ROW // 2 + 3), steps=12)
        time.sleep(0.5)
        after = row_signatures(program, dialog)
        shoot(program, dialog, "cast-list-dragged")
        if after[0] != before[2] or after[1] != before[0]:
            fail("the drag did not move the third name to the top: %r, was %r" % (after, before))
        print("the drag moved the third name to the top", flush=True)
        program.focus(dialog)
        program.xdotool("key", "Return")
        wait_for("the window to close", lambda: not program.windows("Cast List"))
        time.sleep(0.5)
        # Opened again: the custom order and the dragged name first; cancelled, nothing changes.
        dialog = open_cast_list(program, window)
        time.sleep(1)
        again = row_signatures(program, dialog)
        shoot(program, dialog, "cast-list-again")
        # The current row's frame may be drawn around the first name; the names are as stored.
        if again[1:] != after[1:] or abs(again[0] - after[0]) > 10:
            fail("the order was not kept: %r, stored %r" % (again, after))
        program.focus(dialog)
        program.xdotool("key", "Escape")
        wait_for("the window to close", lambda: not program.windows("Cast List"))
        print("the custom order was stored and shown again", flush=True)
        program.process.kill()


def main():
    run_with_reference_file("cast_list_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [SHOTS]",
                            ["Xvfb", "xdotool", "xwd"], run)


if __name__ == "__main__":
    main()
