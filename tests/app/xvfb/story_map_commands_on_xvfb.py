#!/usr/bin/env python3
"""The story map's commands in the real korvel program on an Xvfb display, on the reference
screenplay, with the navigator hidden since the last session (it is never made): a double click on
a scene's bar moves the script text to that scene's heading (the text typed next lands there); on
the beat board a card dragged onto the strip and then its marker dragged along the strip to page 40
keeps page goal 40 in the saved file; the marker's Show selects the card on the beat board.

The strip's rows are found from the marker row that story_map_on_xvfb.py uses; the pages from the
program's test state (pages.txt, state.txt); at zoom 100 the pages share the strip's 2,000 pixels
from its left margin of 16, counted to the target length of 120 pages when the script is shorter.

Usage: story_map_commands_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped)
when Xvfb or xdotool is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from beat_board_on_xvfb import cards, double_click, open_beat_board  # noqa: E402
from story_map_on_xvfb import MARKER_ROW, saved_story_map  # noqa: E402
from story_map_scenes_on_xvfb import heading_pages  # noqa: E402
from xvfb_display import (TIMEOUT, Program, capture, click, drag, fail, new_window, quit_program,  # noqa: E402
                          read_file, run_with_reference_file, wait_for)

# The board's rows in the window: the marker row is 46 below the strip's top, the scene bars' row
# 19 below it.
STRIP_TOP = MARKER_ROW - 46
SCENE_ROW = STRIP_TOP + 19
LEFT_MARGIN = 16
MAP_WIDTH = 2000
TARGET_PAGES = 120
GOAL = 40
TYPED = "ZZZ"
# The navigator stays hidden, as a writer who closed it leaves it: the program never makes it.
SETTINGS = "[Bool]\nNavigator%20Visible=false\n"
# A selected card's border.
SELECTED_BORDER = (0x58, 0x80, 0xF7)


def page_x(pixels_per_page, page):
    """The window x of the page position (0 at the first page's left edge)."""
    return int(LEFT_MARGIN + page * pixels_per_page)


def headings_in_state(folder):
    return [line.split("\t", 1)[1] for line in read_file(folder, "state.txt").split("\n")[1:]
            if line.startswith("Scene Heading\t")]


def go_to_a_scene(program, window, folder, pixels_per_page, headings):
    """A double click on a bar two pages or more long moves the caret to its scene's heading."""
    chosen = None
    for index in range(len(headings) - 1):
        first, following = headings[index], headings[index + 1]
        x = page_x(pixels_per_page, first + 0.5)
        if first >= 10 and following >= first + 2 and x < 850:
            chosen = (index, x)
            break
    if chosen is None:
        fail("no scene of the reference screenplay spans two pages within the window: %r" % headings)
    index, x = chosen
    # The caret at the start of the text, away from the scene, and with it the strip, which keeps
    # the caret's marker in view, scrolled to its start.
    program.xdotool("key", "ctrl+Home")
    time.sleep(0.5)
    double_click(program, window, x, SCENE_ROW)
    program.xdotool("type", "--delay", "30", TYPED)
    landed = wait_for("the typed text at scene %d's heading" % (index + 1),
                      lambda: headings_in_state(folder)[index].startswith(TYPED) and headings_in_state(folder))
    if [i for i, heading in enumerate(landed) if heading.startswith(TYPED)] != [index]:
        fail("after the double click the text went to %r" % landed)
    print("the double click at x %d went to scene %d: %r" % (x, index + 1, landed[index]), flush=True)
    for _ in TYPED:
        program.xdotool("key", "BackSpace")
    wait_for("the typed text gone", lambda: not headings_in_state(folder)[index].startswith(TYPED))


def selected_border(program, window, card):
    picture = capture(program, window)
    left, top, right, bottom = card
    return picture.count(lambda rgb: all(abs(a - b) <= 8 for a, b in zip(rgb, SELECTED_BORDER)),
                         left - 6, top - 6, right + 6, bottom + 6, step=1)


def goal_then_show(program, window, pixels_per_page, picture=lambda name: None):
    """On the beat board a card dragged onto the strip at page 10, its marker dragged along the
    strip to the page goal, then the marker's Show: the card is selected on the board. picture(name)
    is called after each step, for a driver that keeps pictures of them."""
    open_beat_board(program, window)
    double_click(program, window, 150, 300)
    program.xdotool("type", "--delay", "20", "Alpha")
    click(program, window, 600, 600)
    board = [card for card in cards(program, window) if card[1] >= 250]
    if len(board) != 1:
        fail("one card made on the board, %d seen: %r" % (len(board), board))
    alpha = board[0]
    picture("card")
    drag(program, window, (alpha[0] + 40, alpha[3] - 20), (page_x(pixels_per_page, 10.5), MARKER_ROW - 10), steps=12)
    click(program, window, 600, 600)
    picture("dropped")
    if selected_border(program, window, alpha):
        fail("the card is still selected before Show")
    # Its marker, at the left edge of page 10, dragged along the strip to the goal.
    drag(program, window, (page_x(pixels_per_page, 10), MARKER_ROW),
         (page_x(pixels_per_page, GOAL + 0.5), MARKER_ROW), steps=16)
    picture("moved")
    # The marker's Show, from its menu: the fourth entry.
    known = program.shown_windows()
    program.xdotool("mousemove", "--window", window, str(page_x(pixels_per_page, GOAL)), str(MARKER_ROW))
    program.xdotool("click", "3")
    menu = new_window(program, known)
    time.sleep(0.4)
    for key in ("Down", "Down", "Down", "Return"):
        program.xdotool("key", key)
        time.sleep(0.1)
    wait_for("the menu to close", lambda: menu not in program.shown_windows())
    shown = wait_for("the card selected by Show", lambda: selected_border(program, window, alpha))
    print("Show selected the card: %d border pixels" % shown, flush=True)


def run(korvel, display, home, maker):
    folder = os.path.join(home, "state")
    path = os.path.join(home, "Reference.kvx")
    subprocess.run([maker, "124", path], check=True, timeout=TIMEOUT, capture_output=True)
    settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "Korvel")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "Korvel.ini"), "w", encoding="ascii") as f:
        f.write(SETTINGS)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the script window", lambda: program.windows("Reference.kvx"))[0]
        program.focus(window)
        count, headings = wait_for("the pages of the headings", lambda: heading_pages(folder))
        if program.windows("Navigator"):
            fail("the navigator shows, though it was hidden")
        pixels_per_page = MAP_WIDTH / max(count, TARGET_PAGES)
        go_to_a_scene(program, window, folder, pixels_per_page, headings)

        goal_then_show(program, window, pixels_per_page)
        program.xdotool("key", "ctrl+s")
        time.sleep(1.5)
        quit_program(program, window)

    saved = saved_story_map(path)
    if saved != [("Alpha", float(GOAL))]:
        fail("the saved story map holds %r, not Alpha at page goal %d" % (saved, GOAL))
    print("saved: %r" % saved, flush=True)


def main():
    run_with_reference_file("story_map_commands_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool"), run)


if __name__ == "__main__":
    main()
