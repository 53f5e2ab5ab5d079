#!/usr/bin/env python3
"""What a writer sees in the real korvel program on a 1440x900 Xvfb display, as a picture of the
window:

- Insert > ScriptNote on a speech draws the note's marker in the page's right margin beside it;
- Script > Omit/Restore Scene folds the scene into its marker, and its heading reads OMITTED;
- the tag editor, opened for a word on the last line the window shows at the bottom of the screen,
  lies wholly on the screen.

Screenshots go to the folder named by KORVEL_SCREENSHOTS, when it is set.

Usage: writers_day_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or xwd is
missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tag_mode_on_xvfb import write_png  # noqa: E402
from xvfb_display import (SHORT_SCENE, Program, capture, choose, fail, is_dark, new_window, paragraphs,  # noqa: E402
                          read_file, run_in_a_new_home, wait_for)

SCREEN = "1440x900x24"
SCREEN_HEIGHT = 900
SECOND_SCENE = [("key", "Return"), ("type", "EXT. GARDEN - NIGHT"), ("key", "Return"),
                ("type", "Rain falls.")]


def screenshot(program, window, name):
    folder = os.environ.get("KORVEL_SCREENSHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        write_png(capture(program, window), os.path.join(folder, name + ".png"))


def play(program, steps):
    for kind, what in steps:
        if kind == "type":
            program.xdotool("type", "--delay", "10", what)
        else:
            program.xdotool("key", what)


def turned_dark(before, after, left, top, right, bottom):
    """The pixels of the area that are dark now and were not before."""
    found = 0
    for y in range(max(top, 0), min(bottom, after.height)):
        for x in range(max(left, 0), min(right, after.width)):
            if is_dark(after.rgb(x, y)) and not is_dark(before.rgb(x, y)):
                found += 1
    return found


def geometry(program, window):
    """The window's position and size on the screen: x, y, width, height."""
    out = program.xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def check_note_marker(program, window, folder):
    """A note inserted on the speech draws a dark marker right of the page's text."""
    before = capture(program, window)
    known = program.shown_windows()
    program.focus(window)
    program.xdotool("key", "alt+i")
    menu = new_window(program, known)
    time.sleep(0.3)
    program.xdotool("key", "Return")
    wait_for("the Insert menu to close", lambda: menu not in program.shown_windows())
    time.sleep(1.0)
    program.focus(window)
    wait_for("the focus back in the script", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
    time.sleep(0.5)
    after = capture(program, window)
    # The right part of the window, where the page's right margin stands.
    marker = turned_dark(before, after, after.width // 2, 60, after.width - 20, after.height - 40)
    if marker < 10:
        fail("no note marker was drawn (%d new dark pixels right of the text)" % marker)
    print("the note's marker is drawn: %d new dark pixels in the right margin" % marker, flush=True)
    screenshot(program, window, "1-note-marker")


def check_omitted(program, window, folder):
    """The second scene omitted from the Script menu: its heading reads OMITTED after the marker."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+s")
    menu = new_window(program, known)
    time.sleep(0.3)
    # Hide ScriptNotes, then Edit Scene Number..., then Omit/Restore Scene.
    program.xdotool("key", "Down")
    program.xdotool("key", "Down")
    program.xdotool("key", "Return")
    wait_for("the Script menu to close", lambda: menu not in program.shown_windows())
    omitted = wait_for("the scene omitted", lambda: [p for p in paragraphs(folder) if "OMITTED" in p])
    if "Rain falls." in paragraphs(folder):
        fail("the omitted scene's action is still in the script: %r" % paragraphs(folder))
    print("the omitted scene's heading reads %r" % omitted[0], flush=True)
    screenshot(program, window, "2-omitted")


def check_tag_editor_on_screen(program, window, folder):
    """A word on the last line the window shows, at the bottom of the screen: the tag editor opened
    for it lies wholly on the screen."""
    program.xdotool("windowmove", "--sync", window, "0", "0")
    program.xdotool("windowsize", "--sync", window, "1000", str(SCREEN_HEIGHT))
    time.sleep(1.0)
    program.focus(window)
    program.xdotool("key", "ctrl+End")
    # Lines enough to bring the caret to the bottom of the view.
    for number in range(30):
        program.xdotool("key", "Return")
        program.xdotool("type", "--delay", "5", "Line %d with a lamp." % number)
    wait_for("the lines typed", lambda: "Line 29 with a lamp." in paragraphs(folder))
    choose(program, window, "s", "t")  # tag mode on
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "Left")
    program.xdotool("key", "shift+ctrl+Left")
    editor = new_window(program, known)
    time.sleep(0.5)
    x, y, width, height = geometry(program, editor)
    screenshot(program, window, "3-tag-editor-window")
    print("the tag editor is at %d,%d, %dx%d" % (x, y, width, height), flush=True)
    if y < 0 or y + height > SCREEN_HEIGHT or x < 0 or x + width > 1440:
        fail("the tag editor at %d,%d (%dx%d) leaves the 1440x900 screen" % (x, y, width, height))
    # The word's line stands at the bottom of the screen: the editor goes above it, not over it.
    if y + height > SCREEN_HEIGHT - 30:
        fail("the tag editor at %d,%d (%dx%d) covers the word's line" % (x, y, width, height))
    program.xdotool("key", "Escape")


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        play(program, SHORT_SCENE + SECOND_SCENE)
        wait_for("the typed lines", lambda: "Rain falls." in paragraphs(folder))
        # The caret back on the speech.
        for _ in range(2):
            program.xdotool("key", "Up")
        time.sleep(0.5)
        check_note_marker(program, window, folder)
        program.focus(window)
        program.xdotool("key", "ctrl+End")
        time.sleep(0.3)
        check_omitted(program, window, folder)
        check_tag_editor_on_screen(program, window, folder)
        program.process.kill()
        program.process.wait()
    print("PASSED", flush=True)


def main():
    run_in_a_new_home("writers_day_on_xvfb.py PATH_TO_KORVEL", ["Xvfb", "xdotool", "xwd"], run, SCREEN)


if __name__ == "__main__":
    main()
