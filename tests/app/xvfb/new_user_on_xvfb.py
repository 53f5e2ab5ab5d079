#!/usr/bin/env python3
"""The real korvel program on an Xvfb display, tried as a new user would: one window titled
"Untitled Screenplay" appears, a scene typed through real X key events shows what its keys do in
the status bar, File > New (its shortcut) opens "Untitled Screenplay 2", quitting with the
modified window asks first (Cancel keeps the program running, Don't Save lets it quit), and the
program ends with status 0 leaving no process behind.

Usage: new_user_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb or xdotool is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (SHORT_SCENE, TIMEOUT, Program, fail, processes_of, read_file, run_in_a_new_home,  # noqa: E402
                          wait_for)


SCENE = SHORT_SCENE
# What the keys do at the end of the dialogue paragraph.
STATUS = "Tab: Parenthetical, Return: Action"


def answer_prompt(program, known, key):
    """Waits for the close question (a window that was not shown before) and answers it by key."""
    # The navigator may come up late on a loaded machine: it is no question.
    prompt = wait_for("the close question", lambda: next(
        (window for window in sorted(program.shown_windows() - known - set(program.windows("Navigator")))
         if program.takes_keys(window)), None))
    time.sleep(0.2)
    program.xdotool("key", key)
    wait_for("the close question to go", lambda: prompt not in program.shown_windows())


def run(korvel, display, folder):
    with Program(korvel, display, folder) as program:
        first = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))
        time.sleep(0.5)
        if len(program.windows("Untitled Screenplay")) != 1 or program.windows("Untitled Screenplay 2"):
            fail("more than one window at start")
        first = first[0]
        program.focus(first)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        for kind, what in SCENE:
            if kind == "type":
                program.xdotool("type", "--delay", "10", what)
            else:
                program.xdotool("key", what)
        wait_for("the status bar to tell what the keys do", lambda: STATUS in read_file(folder, "status.txt"))
        print("status: %r" % read_file(folder, "status.txt"), flush=True)
        wait_for("the window marked modified",
                 lambda: program.xdotool("getwindowname", first).strip() == "Untitled Screenplay*")

        # File > New through its shortcut.
        program.xdotool("key", "ctrl+n")
        # The first window found may still be replaced by the one that stays: the one that takes
        # the keyboard is the window.
        second = wait_for("the second window", lambda: next(
            (window for window in program.windows("Untitled Screenplay 2") if program.takes_keys(window)), None))
        print("second window: %s" % second, flush=True)

        # Quit: the new window closes at once, the modified one asks; Cancel stops the quit.
        known = program.shown_windows()
        program.xdotool("key", "ctrl+q")
        answer_prompt(program, known - {second}, "Escape")
        time.sleep(0.5)
        if not program.running():
            fail("korvel quit although the close question was cancelled")
        if first not in program.shown_windows() or second in program.shown_windows():
            fail("after the cancelled quit the windows shown are not the modified one alone")
        print("cancelled: the modified window stays open", flush=True)

        # Quit again, answering Don't Save, once the program has the focus back in the view: on a
        # loaded machine a key sent before it arrives goes to no window of the program.
        program.focus(first)
        wait_for("the focus back in the view",
                 lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        known = program.shown_windows()
        program.xdotool("key", "ctrl+q")
        answer_prompt(program, known, "alt+d")
        try:
            status = program.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            fail("korvel was still running after quitting")
        if status != 0:
            fail("korvel ended with status %d after quitting" % status)
        print("quit: korvel ended with status 0", flush=True)
        left = processes_of(folder)
        if left:
            fail("processes of the run still alive: %s" % left)


def main():
    run_in_a_new_home("new_user_on_xvfb.py PATH_TO_KORVEL", ("Xvfb", "xdotool"), lambda korvel, display, home: run(korvel, display, os.path.join(home, "state")))


if __name__ == "__main__":
    main()
