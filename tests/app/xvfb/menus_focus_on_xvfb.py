#!/usr/bin/env python3
"""The real korvel program on an Xvfb display, its menus driven with real X key events: after a
menu closes, however it was opened (its letter, F10, the arrow keys from menu to menu, one Escape
or two, a click), the keys typed next reach the script; and the File menu opened right after
printing, before the script window is active again, shows its items as it does in the active
window (Export as PDF enabled, not grey).

Usage: menus_focus_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or xwd is
missing.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (Program, capture, fail, print_with_dialog, read_file, run_in_a_new_home,  # noqa: E402
                          wait_for)

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "xml", "data", "reference-opening.kvx")

# Key sequences that open and close menus, each followed by typing.
SEQUENCES = [
    ["alt+v", "Escape", "alt+o", "Escape"],
    ["alt+e", "Escape"],
    ["F10", "Escape"],
    ["alt+e", "Right", "Left", "Escape"],
    ["alt+v", "Escape", "Escape"],
    ["alt+v", "alt+o", "Escape"],
]
FILE_TITLE = (20, 10)  # the File menu's title in the window's menu bar


def state(folder):
    return read_file(folder, "state.txt").splitlines()


def file_menu_picture(program, window):
    """Clicks the File menu's title; answers the open menu's picture, then closes it."""
    known = program.shown_windows()
    program.xdotool("mousemove", "--window", window, str(FILE_TITLE[0]), str(FILE_TITLE[1]), "click", "1")
    menu = wait_for("the File menu", lambda: sorted(program.shown_windows() - known))[0]
    time.sleep(0.4)
    picture = capture(program, menu)
    program.xdotool("key", "Escape")
    wait_for("the File menu to close", lambda: menu not in program.shown_windows())
    return picture


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    with Program(korvel, display, folder, arguments=[SCRIPT]) as program:
        window = wait_for("the window", lambda: program.windows("reference-opening.kvx"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        program.xdotool("key", "ctrl+End")
        for number, keys in enumerate(SEQUENCES):
            for key in keys:
                program.xdotool("key", key)
                time.sleep(0.3)
            mark = "Zq%d" % number
            program.xdotool("type", mark)
            wait_for("%r typed after %s" % (mark, ", ".join(keys)),
                     lambda: state(folder)[0].startswith("active=1 focus=1") and state(folder)[-1].endswith(mark))
            print("after %s the keys reach the script" % ", ".join(keys), flush=True)

        # The File menu as the active window shows it.
        active = file_menu_picture(program, window)
        # Printed: the dialogs took the activation and, without a window manager, nothing gives
        # it back to the script window; its File menu shows the same items enabled.
        pdf = print_with_dialog(program, window, home)
        print("printed %s" % os.path.basename(pdf), flush=True)
        after = file_menu_picture(program, window)
        if (after.width, after.height) != (active.width, active.height):
            fail("the File menu after printing is %dx%d, %dx%d before" % (after.width, after.height, active.width,
                                                                           active.height))
        different = after.count(lambda rgb: True, 0, 0, after.width, after.height, step=1) - sum(
            1 for y in range(after.height) for x in range(after.width) if after.rgb(x, y) == active.rgb(x, y))
        if different > 0:
            fail("the File menu after printing shows other items enabled (%d pixels differ)" % different)
        print("the File menu after printing shows its items as the active window does", flush=True)


def main():
    run_in_a_new_home("menus_focus_on_xvfb.py PATH_TO_KORVEL", ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
