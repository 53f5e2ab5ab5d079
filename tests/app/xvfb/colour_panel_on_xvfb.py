#!/usr/bin/env python3
"""The one colour panel of the real korvel program on an Xvfb display, over a short reference
screenplay (the project's generator) opened from the command line: Format > Font...'s text colour
well opens the panel over the running font window, where real clicks reach it; a named colour
among its custom colours and the panel's OK fill the well and the sample; the window's OK closes
both, and the saved file holds the colour on the selection's text.

Usage: colour_panel_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped)
when Xvfb, xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, click, fail, new_window,  # noqa: E402
                          quit_program, read_file, run_with_reference_file, wait_for, window_name)

SCENES = 3
NAME = "Colours.kvx"
FONT_ITEM = 10  # Format > Font..., rows below the menu's first item
# Places in the font window and in the panel, in their windows' pixels (the program's own layout).
TEXT_WELL = (433, 84)
SAMPLE = (282, 168, 690, 226)
YELLOW_SWATCH = (89, 301)  # the third named colour among the panel's custom colours
PANEL_OK = (378, 395)
FONT_OK = (566, 249)
NAMED_YELLOW = "#FFFFFCFC7979"  # the colour menu's Yellow as the file writes it
PICTURES = os.environ.get("KORVEL_XVFB_PICTURES")


def keep_picture(program, window, name):
    if not PICTURES:
        return
    os.makedirs(PICTURES, exist_ok=True)
    dump = subprocess.run(["xwd", "-silent", "-id", window], env=program.env, capture_output=True,
                          timeout=TIMEOUT).stdout
    subprocess.run(["convert", "xwd:-", os.path.join(PICTURES, name + ".png")], input=dump, timeout=TIMEOUT)


def yellowish(rgb):
    r, g, b = rgb
    return r > 200 and g > 200 and b < 180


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
        click(program, window, 400, 300)  # the caret in the first action
        program.xdotool("key", "shift+End")  # and its first line selected
        known = program.shown_windows()
        program.xdotool("key", "alt+o")
        time.sleep(0.5)
        program.xdotool("key", *(["Down"] * FONT_ITEM), "Return")
        font = new_window(program, known)
        wait_for("the font window", lambda: window_name(program, font) == "Font")
        time.sleep(0.8)
        known = program.shown_windows()
        click(program, font, *TEXT_WELL)
        panel = new_window(program, known)
        wait_for("the colour panel", lambda: window_name(program, panel) == "Colors")
        time.sleep(0.8)
        keep_picture(program, panel, "colour-panel")
        # Real clicks reach the panel while the font window runs.
        click(program, panel, *YELLOW_SWATCH)
        click(program, panel, *PANEL_OK)
        wait_for("the panel to close", lambda: panel not in program.shown_windows())
        time.sleep(0.5)
        picture = capture(program, font)
        if not yellowish(picture.rgb(*TEXT_WELL)):
            fail("the well shows %r, not the named yellow" % (picture.rgb(*TEXT_WELL),))
        if picture.count(yellowish, *SAMPLE) < 50:
            fail("the sample is not drawn in the chosen colour")
        keep_picture(program, font, "font-window-coloured")
        click(program, font, *FONT_OK)
        wait_for("the font window to close", lambda: font not in program.shown_windows())
        program.focus(window)
        program.xdotool("key", "ctrl+s")
        wait_for("the coloured text in the saved file",
                 lambda: any("<Text " in line and 'Color="%s"' % NAMED_YELLOW in line
                             for line in read_file(home, NAME).splitlines()))
        quit_program(program, window)
    print("colour panel: opened over the font window, a named colour taken, saved", flush=True)


def main():
    run_with_reference_file("colour_panel_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
