#!/usr/bin/env python3
"""The real korvel program on an Xvfb display: text another program (xclip) put on the clipboard,
pasted with Ctrl+V after a heading and a Return, is taken back by one Ctrl+Z, words or lines
alike: the script's paragraphs are as before the paste, no alert shows, and Ctrl+Shift+Z brings
the pasted text back. Typing over a selection is one Ctrl+Z too.

Usage: outside_paste_undo_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or
xclip is missing.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (Program, clipboard, fail, paragraphs, read_file, run_in_a_new_home, wait_for)  # noqa: E402

HEADING = "INT. HOUSE"
# What another program puts on the clipboard, and the paragraphs it makes after the heading.
PASTES = [("alpha beta", ["alpha beta"]), ("one\ntwo", ["one", "two"])]


def settled(folder, what):
    """The paragraphs once the test state has stayed the same for a moment."""
    last = None
    for _ in range(40):
        now = paragraphs(folder)
        if now == last:
            return now
        last = now
        time.sleep(0.15)
    fail("the script did not settle after %s" % what)


def no_new_window(program, known, what):
    """No window shows (an alert) that was not shown before, the navigator aside."""
    time.sleep(0.8)
    new = program.shown_windows() - known - set(program.windows("Navigator"))
    if new:
        fail("%s showed a window (an alert?): %s" % (what, sorted(new)))


def check_paste(program, window, folder, text, lines):
    program.focus(window)
    program.xdotool("key", "ctrl+a", "BackSpace")
    program.xdotool("type", "--delay", "10", HEADING)
    program.xdotool("key", "Return")
    # The empty paragraph at the end is listed in no line of the test state: what the paste
    # makes shows that the Return went in.
    wait_for("the heading", lambda: paragraphs(folder) in ([HEADING], [HEADING, ""]))
    time.sleep(0.3)
    before = settled(folder, "the Return")
    clipboard(program, text)
    wait_for("the text on the clipboard", lambda: clipboard(program) == text)
    program.xdotool("key", "ctrl+v")
    wait_for("the pasted %r in paragraphs of their own after the heading" % text,
             lambda: paragraphs(folder) == [HEADING] + lines)
    pasted = settled(folder, "the paste")
    print("pasted %r: %r" % (text, pasted), flush=True)
    known = program.shown_windows()
    program.xdotool("key", "ctrl+z")
    wait_for("the paste undone", lambda: paragraphs(folder) == before)
    no_new_window(program, known, "Ctrl+Z after a paste of %r" % text)
    if settled(folder, "the undo") != before:
        fail("after Ctrl+Z the script is %r, not %r as before the paste" % (paragraphs(folder), before))
    print("Ctrl+Z: %r, no alert" % before, flush=True)
    program.xdotool("key", "ctrl+shift+z")
    wait_for("the paste redone", lambda: paragraphs(folder) == pasted)
    no_new_window(program, known, "Ctrl+Shift+Z after a paste of %r" % text)


def check_typing_over_selection(program, window, folder):
    program.focus(window)
    program.xdotool("key", "ctrl+a", "BackSpace")
    program.xdotool("type", "--delay", "10", "One two")
    wait_for("the typed line", lambda: paragraphs(folder) == ["One two"])
    program.xdotool("key", "shift+Left", "shift+Left", "shift+Left")
    time.sleep(0.3)
    program.xdotool("type", "--delay", "10", "small")
    wait_for("the typing over the selection", lambda: paragraphs(folder) == ["One small"])
    settled(folder, "the typing")
    known = program.shown_windows()
    program.xdotool("key", "ctrl+z")
    wait_for("the typing undone at once", lambda: paragraphs(folder) == ["One two"])
    no_new_window(program, known, "Ctrl+Z after typing over a selection")
    if settled(folder, "the undo") != ["One two"]:
        fail("one Ctrl+Z left %r, not 'One two'" % paragraphs(folder))
    print("typing over a selection: one Ctrl+Z gives back 'One two'", flush=True)


def run(korvel, display, folder):
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        for text, lines in PASTES:
            check_paste(program, window, folder, text, lines)
        check_typing_over_selection(program, window, folder)


def main():
    run_in_a_new_home("outside_paste_undo_on_xvfb.py PATH_TO_KORVEL", ("Xvfb", "xdotool", "xclip"),
                      lambda korvel, display, home: run(korvel, display, os.path.join(home, "state")))


if __name__ == "__main__":
    main()
