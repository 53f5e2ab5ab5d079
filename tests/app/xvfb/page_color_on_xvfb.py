#!/usr/bin/env python3
"""A revision set's page colour on the page, with the real korvel program on an Xvfb display. A
short reference screenplay (the project's generator) is opened from the command line.

- Production > Revisions... opens the dialog; the active set is given the page colour Blue, and
  Revision Mode and Show Page Color are ticked; OK closes the dialog.
- Words typed on the second page mark it with the set: the page's paper (its margins and the room
  between its lines) is then Blue, the first page's paper stays white, the desk between the pages
  keeps the desk colour and the typed words are drawn on the Blue paper.

Usage: page_color_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [PICTURE.png]. Exits 77
(skipped) when Xvfb, xdotool or xwd is missing. With a third argument the window's picture is kept
there (as PNG when ImageMagick's convert is installed, else as xwd).
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from revisions_on_xvfb import open_revisions_dialog  # noqa: E402
from xvfb_display import (TIMEOUT, Program, capture, fail, quit_program, read_file,  # noqa: E402
                          run_with_reference_file, wait_for)

SCENES = 6
NAME = "Coloured.kvx"
TYPED = "Words typed on the blue page. "
BLUE = (198, 237, 254)  # the standard Blue page colour, in 8-bit channels
WHITE = (255, 255, 255)
# The script view of a new window, between the ruler and the horizontal scroll bar.
VIEW_TOP = 140
VIEW_BOTTOM = 650
# The Tab keys from the dialog's Mark field to its page colour pop-up: the page style, the five
# revised-text styles.
TABS_TO_PAGE_COLOUR = 7
# A column of the page's left margin, left of every element's text and right of the page's edge.
MARGIN_X = 100


def set_up_page_colour(program, window):
    """Production > Revisions...: the active set's page colour Blue (its pop-up, reached from the
    Mark field, chooses the first colour beginning with "B"), Revision Mode and Show Page Color
    ticked, OK."""
    dialog = open_revisions_dialog(program, window)
    program.xdotool("key", "alt+a")
    time.sleep(0.2)
    for _ in range(TABS_TO_PAGE_COLOUR):
        program.xdotool("key", "Tab")
    program.xdotool("type", "B")
    time.sleep(0.2)
    program.xdotool("key", "alt+m")
    time.sleep(0.2)
    program.xdotool("key", "alt+p")
    time.sleep(0.2)
    program.xdotool("key", "Return")
    wait_for("the dialog to go", lambda: dialog not in program.shown_windows())
    program.focus(window)


def rows_of(picture, x, colour):
    return [y for y in range(VIEW_TOP, min(VIEW_BOTTOM, picture.height)) if picture.rgb(x, y) == colour]


def still_picture(program, window):
    """The window's picture once two in a row agree: the paints of a scroll have all arrived."""
    picture = capture(program, window)
    for _ in range(20):
        time.sleep(0.3)
        again = capture(program, window)
        if again.pixels == picture.pixels:
            return again
        picture = again
    return picture


def keep(program, window, path):
    raw = subprocess.run(["xwd", "-silent", "-id", window], env=program.env, capture_output=True,
                         timeout=TIMEOUT).stdout
    if shutil.which("convert") and path.endswith(".png"):
        subprocess.run(["convert", "xwd:-", path], input=raw, check=True, timeout=TIMEOUT)
    else:
        with open(path, "wb") as out:
            out.write(raw)
    print("picture kept in %s" % path, flush=True)


def run(korvel, display, home, reference_file, picture_path):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        set_up_page_colour(program, window)
        # Down to the second page, a few lines into it, and words typed there.
        program.xdotool("key", "ctrl+Home")
        for _ in range(2):
            program.xdotool("key", "Next")
            time.sleep(0.2)
        program.xdotool("type", "--delay", "10", TYPED)
        time.sleep(0.5)
        # The wheel takes the view up until the gap above the coloured page shows, page 1 above it.
        program.xdotool("mousemove", "--window", window, "450", "400")
        found = None
        for _ in range(12):
            picture = still_picture(program, window)
            blue = rows_of(picture, MARGIN_X, BLUE)
            white = rows_of(picture, MARGIN_X, WHITE)
            if blue and white and max(white) < min(blue):
                found = picture
                break
            program.xdotool("click", "--repeat", "3", "4")
            time.sleep(0.5)
        if picture_path:
            keep(program, window, picture_path)
        if not found:
            fail("no view shows a white page above a Blue one in the page's margin (column %d)" % MARGIN_X)
        blue = rows_of(found, MARGIN_X, BLUE)
        white = rows_of(found, MARGIN_X, WHITE)
        gap = [found.rgb(MARGIN_X, y) for y in range(max(white) + 1, min(blue))]
        if not gap or any(rgb in (BLUE, WHITE) for rgb in gap[1:-1]):
            fail("the desk between the pages (rows %d to %d) is not the desk: %r" % (max(white), min(blue), gap))
        # The coloured page's paper across its width, between its lines, on a row of no text.
        row = min(blue) + 20
        across = [found.rgb(x, row) for x in range(MARGIN_X, 800)]
        if any(rgb != BLUE for rgb in across):
            fail("page 2's paper is not Blue across the row %d: %r" % (row, sorted(set(across))))
        print("page 1 white down to y %d, desk to %d, page 2 Blue from %d" % (max(white), min(blue) - 1, min(blue)),
              flush=True)
        program.xdotool("key", "ctrl+s")
        time.sleep(1.0)
        saved = open(path).read()
        if 'ShowPageColor="Yes"' not in saved or 'PageColor="#C6C6EDEDFEFE"' not in saved:
            fail("the saved file lacks the shown Blue page colour")
        quit_program(program, window)


def main():
    picture = sys.argv.pop() if len(sys.argv) == 4 else None
    run_with_reference_file("page_color_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [PICTURE.png]",
                            ("Xvfb", "xdotool", "xwd"),
                            lambda korvel, display, home, maker: run(korvel, display, home, maker, picture))


if __name__ == "__main__":
    main()
