#!/usr/bin/env python3
"""Tagging in the real korvel program on the 124-scene reference screenplay, on an Xvfb display,
with the navigator's Tags tab shown beside the script:

- a word tagged in tag mode is drawn in its category's dark red and listed in the tags pane; Undo
  takes it off the pane and Redo puts it back, the pane following while shown;
- tag mode switched off leaves no tag colour drawn, switched on again draws it; a selection in
  tag mode opens the tag editor and the program goes on;
- a category added with the Tags tab's "+" button, then Ctrl+Z in the script, then tag mode and a
  selection: the program goes on (the category's undo record once left a category the tag lists
  still named).

The tag editor's and the category's steps come from tagging_on_xvfb.py and tags_undo_on_xvfb.py; the panes' lists from the navigator's test
state (navigator.txt).

Usage: planning_tags_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped)
when Xvfb, xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tagging_on_xvfb import LINE, WORD, check_tags_tab, dark_red_pixels, navigator_state, tag_word  # noqa: E402
from tags_undo_on_xvfb import add_category  # noqa: E402
from xvfb_display import (TIMEOUT, Program, choose, fail, new_window, quit_program, read_file,  # noqa: E402
                          run_with_reference_file, wait_for)

NAME = "Reference.kvx"
CATEGORY = "Weather"
HEADING = "INT. TOOL SHED - DAY"


def listed(folder, table):
    return [cell for cell in navigator_state(folder)[0].get("list:" + table, "").split("\t") if cell]


def wait_listed(folder, what, table, condition):
    try:
        # The list itself may be empty: the waiting is for a one-element tuple.
        return wait_for(what, lambda: (lambda cells: (cells,) if condition(cells) else None)(listed(folder, table)))[0]
    except SystemExit:
        print("the navigator says:\n%s" % read_file(folder, "navigator.txt"), flush=True)
        raise


def in_script(program, window, *keys):
    program.focus(window)
    time.sleep(0.2)
    for key in keys:
        program.xdotool("key", key)
    time.sleep(0.3)


def still_running(program, after):
    time.sleep(1.0)
    if not program.running():
        fail("korvel ended after %s (status %s)" % (after, program.process.returncode))


def select_in_tag_mode(program, window, after):
    """A word selected from the keyboard in tag mode opens the tag editor; Escape closes it and
    the program goes on."""
    in_script(program, window, "End")
    known = program.shown_windows()
    program.xdotool("key", "shift+ctrl+Left")
    editor = new_window(program, known)
    program.xdotool("key", "Escape")
    wait_for("the tag editor to close", lambda: editor not in program.shown_windows())
    still_running(program, after)


def colours_gone(program, window, before):
    return wait_for("the tag colours gone",
                    lambda: (lambda n: n + 1 if n <= before + 5 else None)(dark_red_pixels(program, window))) - 1


def colours_shown(program, window, before):
    return wait_for("the tagged word drawn in dark red",
                    lambda: (lambda n: n if n > before + 30 else None)(dark_red_pixels(program, window)))


def run(korvel, display, home, maker):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    subprocess.run([maker, "124", path], check=True, timeout=TIMEOUT, capture_output=True)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the script window", lambda: program.windows(NAME))[0]
        palette = wait_for("the navigator window", lambda: program.windows("Navigator"))[0]
        program.xdotool("windowmove", "--sync", palette, "820", "330")
        # A scene of its own after the last one (a heading follows its closing transition), so
        # that the tagged word lies in an action.
        in_script(program, window, "ctrl+End", "Return")
        program.xdotool("type", "--delay", "10", HEADING)
        program.xdotool("key", "Return")
        program.xdotool("type", "--delay", "10", LINE)
        wait_for("the typed line", lambda: LINE in read_file(folder, "state.txt"))

        # The idle checks of the page in view are done first: the spelling marks (red too, under
        # the reference script's doubled words) are then in the count from the start.
        wait_for("the idle checks caught up", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1 processed=1"))
        time.sleep(0.5)
        choose(program, window, "s", "t")
        before = dark_red_pixels(program, window)
        tag_word(program, window)
        in_script(program, window, "End")
        coloured = colours_shown(program, window, before)
        print("tagged and drawn in dark red: %d pixels (%d before)" % (coloured, before), flush=True)
        check_tags_tab(program, folder)

        in_script(program, window, "ctrl+z")
        wait_listed(folder, "the tag off the pane after Undo", "scriptDefsTable", lambda cells: WORD not in cells)
        in_script(program, window, "ctrl+shift+z")
        colours_shown(program, window, before)
        wait_listed(folder, "the tag on the pane after Redo", "scriptDefsTable", lambda cells: WORD in cells)
        print("Undo and Redo: the tags pane followed while shown", flush=True)

        choose(program, window, "s", "t")
        gone = colours_gone(program, window, before)
        print("tag mode off: %d dark red pixels (%d with tags shown)" % (gone, coloured), flush=True)
        choose(program, window, "s", "t")
        colours_shown(program, window, before)
        select_in_tag_mode(program, window, "a selection in tag mode")
        choose(program, window, "s", "t")
        colours_gone(program, window, before)
        print("tag mode on and off again, a selection made: the colours follow, the program goes on", flush=True)

        add_category(program, folder, CATEGORY)
        wait_listed(folder, "the new category listed", "catTable", lambda cells: CATEGORY in cells)
        print("the category %r added from the Tags tab" % CATEGORY, flush=True)
        in_script(program, window, "ctrl+z")
        still_running(program, "Ctrl+Z after adding a category")
        wait_listed(folder, "the category undone", "catTable", lambda cells: cells and CATEGORY not in cells)
        choose(program, window, "s", "t")
        select_in_tag_mode(program, window, "a category added, Ctrl+Z, tag mode and a selection")
        print("a category added, Ctrl+Z, tag mode and a selection: the program goes on", flush=True)
        in_script(program, window, "ctrl+s")
        time.sleep(1.5)
        quit_program(program, window)


def main():
    run_with_reference_file("planning_tags_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool", "xwd"), run)
    print("PASSED", flush=True)


if __name__ == "__main__":
    main()
