#!/usr/bin/env python3
"""A non-speaking character inserted from the script text of the real korvel program on an Xvfb
display: with the caret in a scene's action, Insert > Non-Speaking Character... asks for the name
("Insert Non-Speaking Character"); the name typed goes into the scene, upper-cased, as the saved
file shows. Usage: non_speaking_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool
or xwd is missing.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_display import (SHORT_SCENE, Program, fail, new_window, quit_program, read_file,  # noqa: E402
                          run_in_a_new_home, wait_for, window_name)
from tagging_on_xvfb import save  # noqa: E402


def saved(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    path = os.path.join(home, "Cast.kvx")
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        for kind, what in SHORT_SCENE:
            if kind == "type":
                program.xdotool("type", "--delay", "10", what)
            else:
                program.xdotool("key", what)
        wait_for("the typed scene", lambda: "Hello." in read_file(folder, "state.txt"))
        save(program, window, path, first=True)
        if "WAITER" in saved(path):
            fail("the new script already names a waiter")

        # The caret in "Bob runs in.", the scene's action.
        program.focus(window)
        program.xdotool("key", "ctrl+Home")
        program.xdotool("key", "Down")
        known = program.shown_windows()
        program.xdotool("key", "alt+i")
        menu = new_window(program, known)
        time.sleep(0.3)
        program.xdotool("key", "n")
        question = wait_for("the name question", lambda: sorted(program.shown_windows() - known - {menu}))[0]
        title = window_name(program, question)
        if title != "Insert Non-Speaking Character":
            fail("the item opened %r" % title)
        program.focus(question)
        time.sleep(0.2)
        program.xdotool("key", "ctrl+a")
        program.xdotool("type", "--delay", "10", " waiter ")
        program.xdotool("key", "Return")
        wait_for("the question to close", lambda: question not in program.shown_windows())
        print("asked %r and answered ' waiter '" % title, flush=True)
        save(program, window, path)
        if "WAITER" not in saved(path):
            fail("the saved file does not name the waiter")
        print("the saved scene holds WAITER", flush=True)
        quit_program(program, window)


def main():
    run_in_a_new_home("non_speaking_on_xvfb.py PATH_TO_KORVEL", ["Xvfb", "xdotool", "xwd"], run)
    print("PASSED", flush=True)


if __name__ == "__main__":
    main()
