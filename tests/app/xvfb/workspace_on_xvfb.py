#!/usr/bin/env python3
"""The real korvel program on an Xvfb display reopens the documents that were open when it quit: it
is started with three native files on its command line and quit with all three open; started again
with nothing on its command line, the same three windows open with the same scripts and no untitled
script. The last of them is then closed and the program quit with two; the next start opens only
those two (no entry of the longer list comes back). The navigator, shown at the first start, is
shown again at every later one: the quit leaves it as the writer left it.

Usage: workspace_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb or xdotool is missing.
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, fail, quit_program, read_file, run_in_a_new_home, wait_for)  # noqa: E402

SCRIPT = os.path.join(HERE, "..", "..", "xml", "data", "reference-opening.kvx")
NAMES = ["Alpha.kvx", "Beta.kvx", "Gamma.kvx"]
HEADING = "INT. DINER - EVENING"


def active_state(folder):
    """The paragraphs of the active window once it wrote them."""
    state = read_file(folder, "state.txt")
    if not state.startswith("active=1"):
        return None
    lines = [line for line in state.split("\n")[1:] if line]
    return lines or None


def window_states(program, folder, names):
    """Each named window's paragraphs, read by making it the active window in turn."""
    states = {}
    for name in names:
        window = wait_for("the window of " + name, lambda: program.windows(name))[0]
        program.focus(window)
        marker = HEADING + " " + name[:-4].upper()

        def own_state():
            state = active_state(folder)
            return state if state and any(marker in line for line in state) else None
        states[name] = wait_for("the state of " + name, own_state)
    return states


def expect_windows(program, names):
    """Waits until exactly the named document windows show, and no untitled one."""
    def shown():
        found = [name for name in NAMES + ["Untitled Screenplay"] if program.windows(name)]
        return found if sorted(found) == sorted(names) else None
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if shown():
            # A moment more: a window the launch was still opening would show now.
            time.sleep(1.0)
            if shown():
                print("windows: %s" % ", ".join(sorted(names)), flush=True)
                return
        time.sleep(0.05)
    fail("the windows shown are %r, not %r" %
         ([name for name in NAMES + ["Untitled Screenplay"] if program.windows(name)], sorted(names)))


def session(korvel, display, folder, arguments, expected, body):
    with Program(korvel, display, folder, arguments) as program:
        expect_windows(program, expected)
        return body(program)


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    paths = [os.path.join(home, name) for name in NAMES]
    with open(SCRIPT, encoding="utf-8") as f:
        script = f.read()
    for name, path in zip(NAMES, paths):
        # Each file's first scene heading names it, so that its window's state tells it apart.
        marked = script.replace(HEADING, HEADING + " " + name[:-4].upper(), 1)
        if marked == script:
            fail("the reference script has no heading %r" % HEADING)
        with open(path, "w", encoding="utf-8") as f:
            f.write(marked)

    def first(program):
        states = window_states(program, folder, NAMES)
        wait_for("the navigator at the first start", lambda: program.windows("Navigator"))
        quit_program(program, program.windows(NAMES[0])[0])
        return states
    before = session(korvel, display, folder, paths, NAMES, first)

    def second(program):
        states = window_states(program, folder, NAMES)
        if states != before:
            fail("the reopened windows show other scripts\nbefore %r\nafter %r" % (before, states))
        print("reopened: the same three scripts", flush=True)
        # It was hidden at every later start: closing the windows at the quit stored it as hidden.
        wait_for("the navigator shown again", lambda: program.windows("Navigator"))
        # The last of the three: a stale third entry would bring it back.
        window = program.windows(NAMES[2])[0]
        program.focus(window)
        time.sleep(0.2)
        program.xdotool("key", "ctrl+w")
        wait_for("the closed window to go", lambda: window not in program.shown_windows())
        quit_program(program, program.windows(NAMES[0])[0])
    session(korvel, display, folder, [], NAMES, second)

    kept = NAMES[:2]

    def third(program):
        quit_program(program, program.windows(kept[0])[0])
    session(korvel, display, folder, [], kept, third)


def main():
    run_in_a_new_home("workspace_on_xvfb.py PATH_TO_KORVEL", ("Xvfb", "xdotool"), run)


if __name__ == "__main__":
    main()
