#!/usr/bin/env python3
"""The real korvel program on an Xvfb display, tried as a new user would: one window titled
"Untitled Screenplay" appears, a scene typed through real X key events shows what its keys do in
the status bar, File > New (its shortcut) opens "Untitled Screenplay 2", quitting with the
modified window asks first (Cancel keeps the program running, Don't Save lets it quit), and the
program ends with status 0 leaving no process behind.

Usage: new_user_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb or xdotool is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (SHORT_SCENE, TIMEOUT, Program, XvfbDidNotStart, fail, processes_of, read_file,  # noqa: E402
                          start_xvfb, stop_xvfb, wait_for)

SKIPPED = 77

SCENE = SHORT_SCENE
# What the keys do at the end of the dialogue paragraph.
STATUS = "Tab: Parenthetical, Return: Action"


def answer_prompt(program, known, key):
    """Waits for the close question (a window that was not shown before) and answers it by key."""
    prompt = wait_for("the close question", lambda: sorted(program.shown_windows() - known))[0]
    program.focus(prompt)
    time.sleep(0.2)
    program.xdotool("key", key)
    wait_for("the close question to go", lambda: prompt not in program.shown_windows())


def run(korvel, display, folder):
    program = Program(korvel, display, folder)
    try:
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
        second = wait_for("the second window", lambda: program.windows("Untitled Screenplay 2"))[0]
        print("second window: %s" % second, flush=True)
        program.focus(second)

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

        # Quit again, answering Don't Save.
        program.focus(first)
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
    finally:
        # A program that did not end is ended, so it never outlives the test.
        if program.running():
            program.process.kill()
            program.process.wait()


def main():
    if len(sys.argv) != 2:
        fail("usage: new_user_on_xvfb.py PATH_TO_KORVEL")
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print("SKIPPED: %s not installed" % " and ".join(missing), flush=True)
        sys.exit(SKIPPED)
    try:
        server, display = start_xvfb()
    except XvfbDidNotStart as error:
        print("SKIPPED: %s" % error, flush=True)
        sys.exit(SKIPPED)
    try:
        with tempfile.TemporaryDirectory() as home:
            os.environ["HOME"] = home
            os.environ["XDG_CONFIG_HOME"] = os.path.join(home, "config")
            os.environ["XDG_DATA_HOME"] = os.path.join(home, "data")
            run(sys.argv[1], display, os.path.join(home, "state"))
    finally:
        stop_xvfb(server)


if __name__ == "__main__":
    main()
