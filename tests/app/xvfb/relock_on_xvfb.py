#!/usr/bin/env python3
"""Production > Relock Pages... in the real korvel program on an Xvfb display, over the reference
screenplay opened from the command line. The pages are locked (Production > Lock Pages, its
question about revision mode answered Escape), empty lines typed at the top push the first page's
end onto a new page (1A). With the caret on the first page Relock Pages asks first, then which
locked page to relock after, in its own window with the first page chosen: Escape there leaves
the saved file as it was; Return relocks, and the saved file then locks every page, the page that
was 1A now 2. The window is checked as a picture. Usage: relock_on_xvfb.py PATH_TO_KORVEL
PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, keep_picture, choose, fail, new_window, paragraphs,  # noqa: E402
                          quit_program, read_file, run_with_reference_file, wait_for, window_name)

NAME = "Relock.kvx"
SCENES = 12
SHOTS = os.environ.get("KORVEL_RELOCK_SHOTS")  # a folder to keep the pictures in, when set


def keep(program, window, name):
    return keep_picture(program, window, name, SHOTS)


def answer(program, known, key, what):
    """Waits for the window the last command opened, presses the key in it and waits for it to go;
    answers the window's name."""
    dialog = new_window(program, known)
    name = window_name(program, dialog)
    program.focus(dialog)
    time.sleep(0.5)
    program.xdotool("key", key)
    wait_for("the %s to go" % what, lambda: dialog not in program.shown_windows())
    return name


def saved(program, window, path):
    """The window saved with Ctrl+S; answers the labels of the saved file's locked pages."""
    program.focus(window)
    program.xdotool("key", "ctrl+s")
    wait_for("the window saved", lambda: window_name(program, window) == NAME)
    time.sleep(0.5)
    return [page.get("PageNumber", "") for page in ElementTree.parse(path).getroot().findall("LockedPages/LockedPage")]


def relock(program, window, key):
    """Relock Pages... with the caret on the first page: its question answered Return, then the key
    pressed in the window asking which page."""
    program.focus(window)
    program.xdotool("key", "ctrl+Home")
    time.sleep(0.3)
    known = program.shown_windows()
    choose(program, window, "p", "p")
    answer(program, known, "Return", "relock question")
    chooser = wait_for("the relock window", lambda: program.windows("Relock Pages"))[0]
    program.focus(chooser)
    time.sleep(0.5)
    keep(program, chooser, "relock-" + key.lower())
    program.xdotool("key", key)
    wait_for("the relock window to go", lambda: chooser not in program.shown_windows())


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        pages = int(read_file(folder, "pages.txt").split("\n")[0])
        known = program.shown_windows()
        choose(program, window, "p", "l")
        answer(program, known, "Escape", "lock question")
        program.focus(window)
        program.xdotool("key", "ctrl+Home", "End")
        for _ in range(40):
            program.xdotool("key", "Return")
            program.xdotool("type", "--delay", "5", "Pushed.")
        # Every typed paragraph arrived and the idle work after them done: the page count then is
        # the one the relock meets (read while keys were still arriving, it was a page short).
        wait_for("the typed paragraphs", lambda: paragraphs(folder).count("Pushed.") == 40 and
                 read_file(folder, "state.txt").split("\n")[0].split()[2] == "processed=1")
        grown = int(read_file(folder, "pages.txt").split("\n")[0])
        if grown <= pages:
            fail("typing 40 paragraphs left %d pages of %d" % (grown, pages))
        locked = saved(program, window, path)
        if len(locked) != pages:
            fail("%d pages locked of %d" % (len(locked), pages))
        bytes_before = open(path, "rb").read()

        relock(program, window, "Escape")
        program.focus(window)
        if window_name(program, window) != NAME or open(path, "rb").read() != bytes_before:
            fail("the relock window, cancelled, changed the script")

        relock(program, window, "Return")
        relocked = saved(program, window, path)
        # Every page after the first is locked again: as many locked pages as there are pages.
        if len(relocked) != grown:
            fail("relocked from the first page: %d pages locked of %d" % (len(relocked), grown))
        if relocked[0] != "1":
            fail("the first page is labelled %r" % relocked[0])
        print("relock: %d of %d pages locked; relocked after the first, %d of %d" %
              (len(locked), pages, len(relocked), grown), flush=True)
        quit_program(program, window)


if __name__ == "__main__":
    run_with_reference_file("relock_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ["Xvfb", "xdotool", "xwd"], run)
