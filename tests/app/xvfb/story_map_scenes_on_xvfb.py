#!/usr/bin/env python3
"""The story map strip of the 124-scene reference screenplay in the real korvel program on an Xvfb
display wide enough to show the whole strip: View > Beat Board shows the beat board panel under the
strip, and every scene's bar is found in the window's picture, in script order, starting on the page
that the program's own pagination gives the scene's heading.

Each bar's left end is drawn in a darker tone of its scene's colour, so along a row through the bars
each start of that tone is a bar's left edge. The pages come from the program's test state (pages.txt: the page
count, then the page of each paragraph; state.txt: each paragraph's element). At zoom 100 the pages
share the strip's 2,000 pixels, counted to the target length of 120 pages when the script is
shorter.

Usage: story_map_scenes_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped)
when Xvfb or xdotool is missing.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from beat_board_on_xvfb import open_beat_board  # noqa: E402
from xvfb_display import (TIMEOUT, Program, capture, fail, quit_program, read_file,  # noqa: E402
                          run_with_reference_file, wait_for)

SCENES = 124
MAP_WIDTH = 2000
TARGET_PAGES = 120
# The window is wider than the strip's pages and their margin, so that the strip does not scroll.
WINDOW = ("2300", "640")
SCREEN = "2400x800x24"


# A bar's left end is two pixels of its colour's darker tone (each channel at 85 %): white scenes
# have white bars starting with two of this grey.
BAR_START = (217, 217, 217)


def is_bar(rgb):
    """A pixel of a white scene's bar: white, its darker tone or the shading between them."""
    r, g, b = rgb
    return r == g == b and r >= BAR_START[0]


def bar_edges(program, window):
    """The left edge of every scene bar, then the right edge of the last, in window pixels; empty
    when the strip shows no bars. The bars' row is the one with the most bar starts under the
    toolbar."""
    picture = capture(program, window)

    def starts(y):
        return [x for x in range(1, picture.width)
                if picture.rgb(x, y) == BAR_START and picture.rgb(x - 1, y) != BAR_START]

    rows = {y: starts(y) for y in range(55, 150)}
    row = max(rows, key=lambda y: len(rows[y]))
    edges = rows[row]
    if len(edges) < 2:
        return []
    last = edges[-1]
    while last + 1 < picture.width and is_bar(picture.rgb(last + 1, row)):
        last += 1
    return edges + [last]


def heading_pages(folder):
    """The page count and the page (from 1) of every scene heading, once the program has written
    them for the whole screenplay."""
    elements = [line.split("\t")[0] for line in read_file(folder, "state.txt").split("\n")[1:] if line]
    pages = [line for line in read_file(folder, "pages.txt").split("\n") if line]
    if len(pages) != len(elements) + 1:
        return None
    headings = [int(page) for element, page in zip(elements, pages[1:]) if element == "Scene Heading"]
    return (int(pages[0]), headings) if len(headings) == SCENES else None


def run(korvel, display, home, maker):
    folder = os.path.join(home, "state")
    path = os.path.join(home, "Reference.kvx")
    subprocess.run([maker, str(SCENES), path], check=True, timeout=TIMEOUT, capture_output=True)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the script window", lambda: program.windows("Reference.kvx"))[0]
        program.xdotool("windowsize", "--sync", window, *WINDOW)
        open_beat_board(program, window)
        # The script window writes its state only while it is the active one: a navigator that
        # comes up late on a loaded machine would take that over.
        count, headings = wait_for("the pages of the scene headings",
                                   lambda: program.takes_keys(window) and heading_pages(folder))
        edges = wait_for("a bar for every scene", lambda: len(bar_edges(program, window)) == SCENES + 1 and
                         bar_edges(program, window))
        per_page = MAP_WIDTH / max(count, TARGET_PAGES)
        first = edges[0]
        for scene, (x, page) in enumerate(zip(edges, headings)):
            # The heading lies somewhere on its page: the bar starts between the page's two ends.
            low = first + (page - 1) * per_page - 1
            high = first + page * per_page + 1
            if not low <= x <= high:
                fail("scene %d's bar starts at %d, not on page %d (%d..%d)" % (scene + 1, x, page, low, high))
        print("%d scene bars over %d pages, each on its heading's page" % (SCENES, count), flush=True)
        # Showing the beat board is an undoable change of the panel, so the script is saved before
        # the program quits unasked.
        program.xdotool("key", "ctrl+s")
        wait_for("the script saved", lambda: program.windows("Reference.kvx"))
        quit_program(program)


def main():
    run_with_reference_file("story_map_scenes_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool"), run, screen=SCREEN)


if __name__ == "__main__":
    main()
