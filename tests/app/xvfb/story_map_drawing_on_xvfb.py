#!/usr/bin/env python3
"""What the story map strip of the 124-scene reference screenplay shows in the real korvel program on
an Xvfb display, each item drawn by itself: the blue I-beam over the script's selection (the caret
at the start of the text), the scene bars in their scenes' colours (the second scene's colour set to
green in the file, as the navigator's scene properties store it), a structure point made with the
strip's menu as a black square with a black stem under it, and the count badge "2" on the front one
of two beats made at one page. Before, every item was a white box framed in black.

Usage: story_map_drawing_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped)
when Xvfb or xdotool is missing.
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from beat_board_on_xvfb import open_beat_board  # noqa: E402
from xvfb_display import (TIMEOUT, Program, capture, fail, new_window, quit_program,  # noqa: E402
                          run_with_reference_file, wait_for)

SCENES = 124
BLUE = (0x46, 0x88, 0xF1)
GREEN = (0, 255, 0)
# The darker tone of a bar's left end: each channel at 85 %.
DARK_GREEN = (0, 217, 0)
BLACK = (0, 0, 0)
# The strip's board: 55 high; the scene bars 7 rows from 15 down; beats 21 square from 35 down.
BOARD_HEIGHT = 55
BAR_ROW = 18
BEAT_TOP = 35
BEAT_SIZE = 21
WINDOW = ("2300", "640")
SCREEN = "2400x800x24"
POINT_X = 700
BEATS_X = 1100


def coloured_second_scene(path):
    """Gives the file's second scene the colour green, as the scene properties write it."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found = [match.start() for match in re.finditer(r"<SceneProperties ", text)]
    if len(found) < 2:
        fail("the reference file has %d scene properties" % len(found))
    at = found[1] + len("<SceneProperties ")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:at] + 'Color="#0000FFFF0000" ' + text[at:])


def marker(picture):
    """The bounds (left, top, right, bottom) of the blue pixels under the window's toolbar; None
    when there are none."""
    xs, ys = [], []
    for y in range(40, 200):
        for x in range(0, picture.width):
            if picture.rgb(x, y) == BLUE:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def check_marker(picture, bounds):
    """The blue marker at the bounds: 6 wide over the board's height, its stem 2 pixels wide."""
    left, top, right, bottom = bounds
    if right - left != 5 or bottom - top != BOARD_HEIGHT - 1:
        fail("the blue marker spans %r, not 6 wide and %d high" % (bounds, BOARD_HEIGHT))
    middle = (top + bottom) // 2
    if picture.rgb(left + 2, middle) != BLUE or picture.rgb(left + 5, middle) == BLUE:
        fail("the blue marker has no 2-pixel stem: %r, %r" %
             (picture.rgb(left + 2, middle), picture.rgb(left + 5, middle)))
    print("the blue marker over the caret at %r" % (bounds,), flush=True)


def strip_menu(program, window, x, y, entry):
    """Chooses the menu's entry (1 the first) of the strip's menu."""
    known = program.shown_windows()
    program.xdotool("mousemove", "--window", window, str(x), str(y))
    program.xdotool("click", "3")
    menu = new_window(program, known)
    time.sleep(0.4)
    for _ in range(entry):
        program.xdotool("key", "Down")
    program.xdotool("key", "Return")
    wait_for("the menu to close", lambda: menu not in program.shown_windows())
    time.sleep(0.5)


def structure_point(picture, top, x):
    """The structure point's stem near x (within about a page: the point snaps to its page): the two
    black columns under its square; None when none."""
    for left in range(x - 20, x + 20):
        column = [picture.rgb(left, y) == BLACK and picture.rgb(left + 1, y) == BLACK
                  for y in range(top + 20, top + BOARD_HEIGHT - 2)]
        if all(column) and picture.rgb(left - 1, top + 30) != BLACK and picture.rgb(left + 2, top + 30) != BLACK:
            return left
    return None


def badge_pixels(picture, top, x):
    """The grey pixels of the badge's text inside the beats' square near x."""
    grey = 0
    for y in range(top + BEAT_TOP, top + BEAT_TOP + BEAT_SIZE - 1):
        for left in range(x - 14, x + 14):
            r, g, b = picture.rgb(left, y)
            if r == g == b and 60 < r < 200:
                grey += 1
    return grey


def run(korvel, display, home, maker):
    folder = os.path.join(home, "state")
    path = os.path.join(home, "Reference.kvx")
    subprocess.run([maker, str(SCENES), path], check=True, timeout=TIMEOUT, capture_output=True)
    coloured_second_scene(path)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the script window", lambda: program.windows("Reference.kvx"))[0]
        program.xdotool("windowsize", "--sync", window, *WINDOW)
        wait_for("the script taking keys", lambda: program.takes_keys(window))

        def marker_after(key):
            program.xdotool("key", key)
            time.sleep(0.3)
            return marker(capture(program, window))

        # Ctrl+End and Ctrl+Home put the caret at the end and the start of the text: the marker
        # follows from the last page to the first (the map's pages may be centred in the strip).
        end = wait_for("the blue marker over the last page", lambda: marker_after("ctrl+End"))
        wait_for("the blue marker over the first page",
                 lambda: (lambda found: found if found and found[0] < end[0] - 300 else None)(
                     marker_after("ctrl+Home")))
        open_beat_board(program, window)
        bounds = wait_for("the blue marker over the beat board", lambda: marker(capture(program, window)))
        check_marker(capture(program, window), bounds)
        top = bounds[1]
        picture = capture(program, window)

        row = [picture.rgb(x, top + BAR_ROW) for x in range(picture.width)]
        green = [x for x, rgb in enumerate(row) if rgb == GREEN]
        if len(green) < 5:
            fail("no scene bar in green along the bars' row (%d green pixels)" % len(green))
        start = min(x for x, rgb in enumerate(row) if rgb in (GREEN, DARK_GREEN))
        if row[start] != DARK_GREEN or row[start + 1] != DARK_GREEN:
            fail("the green bar's left end is not its darker tone: %r" % (row[start:start + 3],))
        print("the second scene's bar in green from x %d" % start, flush=True)

        # New Structure Point is the menu's second entry.
        strip_menu(program, window, POINT_X, top + 45, 2)
        stem = wait_for("the structure point's stem", lambda: structure_point(capture(program, window), top, POINT_X))
        picture = capture(program, window)
        square = picture.rgb(stem + 1, top + 8)
        if square == BLACK or picture.rgb(stem - 6, top) != BLACK:
            fail("the structure point's square is not black round its colour: %r, %r" %
                 (square, picture.rgb(stem - 6, top)))
        print("the structure point's stem at x %d" % stem, flush=True)

        # New Beat twice at one page: the front one shows "2".
        if badge_pixels(picture, top, BEATS_X):
            fail("grey pixels where no beat is yet")
        strip_menu(program, window, BEATS_X, top + 45, 1)
        single = badge_pixels(capture(program, window), top, BEATS_X)
        strip_menu(program, window, BEATS_X, top + 45, 1)
        wait_for("the count badge", lambda: badge_pixels(capture(program, window), top, BEATS_X) > single + 3)
        print("the count badge on the stacked beats (%d grey pixels)" %
              badge_pixels(capture(program, window), top, BEATS_X), flush=True)
        program.xdotool("key", "ctrl+s")
        wait_for("the script saved", lambda: program.windows("Reference.kvx"))
        quit_program(program, window)


def main():
    run_with_reference_file("story_map_drawing_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool"), run, screen=SCREEN)


if __name__ == "__main__":
    main()
