#!/usr/bin/env python3
"""Undos of tag changes in the real korvel program on an Xvfb display, then tag mode and a
selection: a category added with the "+" of the navigator's Tags tab and taken away with Ctrl+Z,
then Script > Tag Mode on and a word selected, which opens the tag editor over the script's
categories as they are now; a word tagged "Props" through the editor and the tag taken away with
Ctrl+Z, then another selection; tag mode off and a last selection. The program runs throughout.

Usage: tags_undo_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tagging_on_xvfb import LINE, navigator_state, tag_word  # noqa: E402
from xvfb_display import (SHORT_SCENE, Program, choose, fail, new_window, read_file, run_in_a_new_home,  # noqa: E402
                          wait_for)


def alive(program, what):
    if not program.running():
        fail("the program ended %s (status %s)" % (what, program.process.poll()))
    print("still running %s" % what, flush=True)


def select_word_before_period(program, window):
    """Selects the line's last word from the keyboard; answers the tag editor's window, or None when
    none opened within a second and a half."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "End")
    program.xdotool("key", "Left")
    program.xdotool("key", "shift+ctrl+Left")
    deadline = time.time() + 1.5
    while time.time() < deadline:
        shown = sorted(program.shown_windows() - known)
        if shown:
            return shown[0]
        time.sleep(0.1)
    return None


def click_navigator_button(program, folder, name):
    """Clicks the navigator's named button where the navigator says it is, once it shows."""
    key = "button:" + name
    fields = wait_for("the navigator's %s" % key, lambda: (lambda s: s[0] if key in s[0] else None)(
        navigator_state(folder)))
    x, y = fields[key].split(",")
    program.xdotool("mousemove", "--sync", x, y)
    program.xdotool("click", "1")


def add_category(program, folder, name):
    """Adds the category through the Tags tab's "+" and its New Category dialog."""
    click_navigator_button(program, folder, "tab:Tags")
    known = program.shown_windows()
    click_navigator_button(program, folder, "addCategoryBttn")
    dialog = new_window(program, known)
    program.focus(dialog)
    time.sleep(0.3)
    program.xdotool("type", "--delay", "20", name)
    program.xdotool("key", "Return")
    wait_for("the New Category dialog to go", lambda: dialog not in program.shown_windows())


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        for kind, what in SHORT_SCENE + [("key", "Return"), ("type", LINE)]:
            if kind == "type":
                program.xdotool("type", "--delay", "10", what)
            else:
                program.xdotool("key", what)
        wait_for("the typed line", lambda: LINE in read_file(folder, "state.txt"))

        add_category(program, folder, "Locations")
        print("a category added", flush=True)
        program.focus(window)
        time.sleep(0.3)
        program.xdotool("key", "ctrl+z")
        time.sleep(0.5)
        alive(program, "after the category's undo")

        choose(program, window, "s", "t")  # Script > Tag Mode: on
        editor = select_word_before_period(program, window)
        if editor is None:
            alive(program, "after a selection in tag mode that opened no tag editor")
            fail("no tag editor opened for a selection in tag mode after the category's undo")
        time.sleep(0.5)
        alive(program, "with the tag editor open after the category's undo")
        program.focus(editor)
        program.xdotool("key", "Escape")
        wait_for("the tag editor to close", lambda: editor not in program.shown_windows())

        tag_word(program, window)
        print("tagged", flush=True)
        program.focus(window)
        program.xdotool("key", "End")
        time.sleep(0.3)
        program.xdotool("key", "ctrl+z")
        time.sleep(0.5)
        alive(program, "after the tag's undo")

        editor = select_word_before_period(program, window)
        if editor is None:
            alive(program, "after a selection in tag mode that opened no tag editor")
            fail("no tag editor opened for a selection in tag mode after the tag's undo")
        time.sleep(0.5)
        alive(program, "with the tag editor open after the tag's undo")
        program.focus(editor)
        program.xdotool("key", "Escape")
        wait_for("the tag editor to close", lambda: editor not in program.shown_windows())

        choose(program, window, "s", "t")  # Script > Tag Mode: off
        select_word_before_period(program, window)
        time.sleep(0.5)
        alive(program, "after tag mode went off and another selection")
        # The modified script is left unsaved: the program is ended with the test.


def main():
    run_in_a_new_home("tags_undo_on_xvfb.py PATH_TO_KORVEL", ["Xvfb", "xdotool", "xwd"], run)
    print("PASSED", flush=True)


if __name__ == "__main__":
    main()
