#!/usr/bin/env python3
"""The real korvel program on an Xvfb display compares scripts: the short scene is typed and saved,
a line is changed and one added after the save, and Tools > Compare Scripts... against the saved
file (chosen in the open dialog) opens a " Changes" window in which the front script's own words
are red and struck out and the saved file's blue. A picture of the window is kept in the folder
named by KORVEL_XVFB_PICTURES (when set) as PNG.

Usage: compare_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from interchange_on_xvfb import keep_picture  # noqa: E402
from save_open_on_xvfb import fill_file_dialog, type_keys  # noqa: E402
from xvfb_display import SHORT_SCENE, Program, fail, new_window, read_file, run_in_a_new_home, wait_for  # noqa: E402


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    path = os.path.join(home, "Draft.kvx")
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        type_keys(program, SHORT_SCENE)
        time.sleep(0.5)
        known = program.shown_windows()
        program.xdotool("key", "ctrl+s")
        fill_file_dialog(program, known, path)
        window = wait_for("the window named after its file", lambda: program.windows("Draft.kvx"))[0]
        if not os.path.exists(path):
            fail("no file was written")
        # After the save: the dialogue changed, a line of action added.
        program.focus(window)
        time.sleep(0.3)
        type_keys(program, [("key", "BackSpace"), ("type", " there!"), ("key", "Return"), ("key", "Return"),
                            ("type", "Bob leaves.")])
        time.sleep(0.5)

        known = program.shown_windows()
        program.xdotool("key", "alt+t")
        menu = new_window(program, known)
        time.sleep(0.3)
        program.xdotool("key", "Down")  # the second item (the menu opens on the first)
        time.sleep(0.2)
        program.xdotool("key", "Return")
        wait_for("the Tools menu to close", lambda: menu not in program.shown_windows())
        dialog = wait_for("the open dialog", lambda: program.windows("Open"))[0]
        program.focus(dialog)
        time.sleep(0.5)
        program.xdotool("key", "ctrl+a")
        program.xdotool("type", "--delay", "5", path)
        program.xdotool("key", "Return")
        wait_for("the open dialog to go", lambda: dialog not in program.shown_windows())
        # The comparison's progress window may come and go before the result's window shows.
        def named(window):
            return program.xdotool("getwindowname", window, check=False).strip()

        def result():
            return [w for w in sorted(program.shown_windows() - known - {dialog}) if named(w).startswith("Draft Changes")]
        try:
            changes = wait_for("the result's window, titled after the front script", result)[0]
        except BaseException:
            print("new windows: %r" % [named(w) for w in sorted(program.shown_windows() - known)], flush=True)
            raise
        program.focus(changes)
        time.sleep(1.5)
        keep_picture(program, changes, "compare-changes")
        print("compared: %s" % program.xdotool("getwindowname", changes, check=False).strip(), flush=True)
        program.process.kill()


def main():
    run_in_a_new_home("compare_on_xvfb.py PATH_TO_KORVEL", ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
