#!/usr/bin/env python3
"""The real korvel program on an Xvfb display, looked at as the writer sees it: the caret blinks
while the program is left alone; with a menu open the script view still shows its page and text,
and after Escape closes the menu the keys typed reach the script; a script window that is not the
active one shows its page and text; Ctrl+C puts the selection on the clipboard with line feeds
between its paragraphs, where another program (xclip) reads it, and Ctrl+V takes another
program's lines in as paragraphs.

Usage: window_faults_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool, xwd or
xclip is missing.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (Program, capture, clipboard, fail, read_file, run_in_a_new_home, wait_for)  # noqa: E402


def paragraphs(folder):
    return read_file(folder, "state.txt").splitlines()[1:]


# The page's text lies below the toolbar; the part of the view right of an open Edit menu.
VIEW_TOP = 100
VIEW_BOTTOM_MARGIN = 60
VIEW_RIGHT_MARGIN = 60
PAGE_WIDTH = 800  # the page's text, short of its right edge (a US Letter page at 100 %)
RIGHT_OF_MENU = 200
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "xml", "data", "reference-opening.kvx")


def ink(picture, left, top, right=None):
    """The dark pixels (text) of the script view right of the column and below the row (the
    scroll bars and the status bar left out), every second pixel of every second row."""
    return picture.count(lambda rgb: sum(rgb) < 200, left, top, right or picture.width - VIEW_RIGHT_MARGIN,
                         picture.height - VIEW_BOTTOM_MARGIN)


def run(korvel, display, folder):
    with Program(korvel, display, folder, arguments=[SCRIPT]) as program:
        first = wait_for("the first window", lambda: program.windows("reference-opening.kvx"))[0]
        program.focus(first)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        program.xdotool("key", "ctrl+End")
        time.sleep(0.5)

        # Left alone, the caret blinks: pictures taken a quarter of a second apart are not all the
        # same. On a loaded machine the work that follows the jump to the end may hold the caret
        # for a while first.
        shots = set()

        def blinked():
            shots.add(capture(program, first).pixels)
            time.sleep(0.25)
            return len(shots) >= 2

        wait_for("the caret to blink", blinked)
        print("caret: %d different pictures" % len(shots), flush=True)
        alone = ink(capture(program, first), RIGHT_OF_MENU, VIEW_TOP)
        if alone < 500:
            fail("the script view shows no text (%d dark pixels)" % alone)

        # A menu opened by a click leaves the page and its text shown.
        program.xdotool("mousemove", "--window", first, "56", "10", "click", "1")
        wait_for("the menu", lambda: len(program.shown_windows()) > 1)
        time.sleep(0.5)
        with_menu = ink(capture(program, first), RIGHT_OF_MENU, VIEW_TOP)
        print("dark pixels of the view: %d alone, %d with a menu open" % (alone, with_menu), flush=True)
        if with_menu < alone * 0.9:
            fail("with a menu open the script view lost its text")
        # Escape closes the menu and gives the keys back to the script.
        program.xdotool("key", "Escape")
        time.sleep(0.3)
        program.xdotool("type", "Q")
        wait_for("the key typed after Escape", lambda: paragraphs(folder)[-1].endswith("Q"))
        print("after Escape the keys reach the script", flush=True)

        # Ctrl+C gives another program the selection, one line a paragraph.
        program.xdotool("key", "ctrl+Home", "shift+Down", "shift+Down", "ctrl+c")
        first_line = paragraphs(folder)[0].split("\t")[-1]
        wait_for("the clipboard", lambda: clipboard(program).startswith(first_line + "\n"))
        print("copied: %r" % clipboard(program)[:60], flush=True)
        # Ctrl+V takes another program's lines in as paragraphs.
        clipboard(program, "ONE.\nTWO.")
        program.xdotool("key", "ctrl+End", "Return", "ctrl+v")
        wait_for("the pasted lines", lambda: [p.split("\t")[-1] for p in paragraphs(folder)[-2:]] == ["ONE.", "TWO."])
        print("pasted: %r" % paragraphs(folder)[-2:], flush=True)

        # A window that is not the active one shows its page and its text. Without a window
        # manager the new window opens over the first: it is moved aside first.
        program.xdotool("key", "ctrl+Home")
        time.sleep(0.5)
        before = ink(capture(program, first), 0, VIEW_TOP, PAGE_WIDTH)
        program.xdotool("key", "ctrl+n")
        second = wait_for("the second window", lambda: program.windows("Untitled Screenplay"))[0]
        program.xdotool("windowmove", "--sync", second, "1000", "0")
        program.focus(second)
        time.sleep(1.0)
        inactive = ink(capture(program, first), 0, VIEW_TOP, PAGE_WIDTH)
        print("dark pixels of the first window: %d active, %d inactive" % (before, inactive), flush=True)
        if inactive < before * 0.9:
            fail("the inactive window lost its text")


def main():
    run_in_a_new_home("window_faults_on_xvfb.py PATH_TO_KORVEL", ("Xvfb", "xdotool", "xwd", "xclip"),
                      lambda korvel, display, home: run(korvel, display, os.path.join(home, "state")))


if __name__ == "__main__":
    main()
