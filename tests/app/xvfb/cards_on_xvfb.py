#!/usr/bin/env python3
"""The index cards of the reference screenplay in the real korvel program on an Xvfb display: the
window is split side by side and View > Index Cards - Summary makes the first panel the cards; the
divider is dragged to a new place; the second card is dragged after the fourth, the script's scenes
follow in that order and the card shows in the fourth place; a second click on the first card's
body opens its summary, a summary is typed and committed by a click on the next card, and the
card shows it; Ctrl+Z in the cards takes the summary back and a second Ctrl+Z puts the scene
back; a second click on the first card's heading edits it in place, a new heading is typed and
committed with Return, Ctrl+Z in the cards undoes it, and the heading is typed again; the script is
saved, the program quits, and started again with the file it shows the new heading, the scenes in
their first order with no summary, the cards beside the script and the divider where it was left.
The script's paragraphs come from the program's test state, the cards, their summaries and the
divider from the window's picture, the summary's absence also from the saved file.

Usage: cards_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped) when Xvfb or
xdotool is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, click, drag, fail, is_dark, quit_program,  # noqa: E402
                          read_file, run_with_reference_file, wait_for)

WHITE = (255, 255, 255)
NEW_HEADING = "INT. LIGHTHOUSE - NIGHT"
SUMMARY = "The keeper lights the lamp and waits for the ship."
# Rows of the window through the first row of cards: their headings and their bodies.
HEADING_ROW = 166
BODY_ROW = 220
# Where the divider of the window split side by side lies, 900 pixels wide.
DIVIDER_X = 450
# A folder the pictures of the steps are written to, for a look at what failed.
SAVE_PICTURES = os.environ.get("CARDS_PICTURES")


def paragraphs(folder):
    """The paragraphs (element, text) once the active window wrote them; None before."""
    state = read_file(folder, "state.txt")
    if not state.startswith("active=1"):
        return None
    return [tuple(line.split("\t", 1)) for line in state.split("\n")[1:] if line]


def first_heading(folder):
    found = paragraphs(folder)
    if not found:
        return None
    return next((text for element, text in found if element == "Scene Heading"), None)


def card_bodies(program, window, y):
    """The runs of white (left, right) across the row y that are wider than 40 pixels and lie
    left of the first grey of the cards' background after them: the bodies of the row's cards."""
    picture = capture(program, window)
    runs = []
    start = None
    for x in range(picture.width + 1):
        white = x < picture.width and picture.rgb(x, y) == WHITE
        if white and start is None:
            start = x
        elif not white and start is not None:
            if x - start > 40:
                runs.append((start, x - 1))
            start = None
    # The script's page is white too: the cards are the runs before the widest.
    widest = max(runs, key=lambda run: run[1] - run[0]) if runs else None
    return [run for run in runs if run[0] < widest[0]] if widest and widest[1] - widest[0] > 300 else runs


def headings(folder):
    found = paragraphs(folder)
    return [text for element, text in found if element == "Scene Heading"] if found else None


def body_rows(program, window, x):
    """The runs of white (top, bottom) down the column x taller than 50 pixels: the bodies of the
    column's cards, top to bottom."""
    picture = capture(program, window)
    runs = []
    start = None
    for y in range(picture.height + 1):
        white = y < picture.height and picture.rgb(x, y) == WHITE
        if white and start is None:
            start = y
        elif not white and start is not None:
            if y - start > 50:
                runs.append((start, y - 1))
            start = None
    return runs


def heading_strip(program, window, left, top):
    """The pixels of a card's heading text, left of its page label: the card's left edge and the
    top of its body name it."""
    picture = capture(program, window)
    return [picture.rgb(x, y) for y in range(top - 24, top - 10) for x in range(left, left + 120)]


def drag_second_card_after_fourth(program, window, folder, bodies):
    """Scene 2 dragged by its card's body onto the right half of the fourth card: the script's
    scenes come in the order 1, 3, 4, 2 and the fourth place shows the dragged card. Answers the
    headings before the drag, the rows (top, bottom) of the cards' bodies and the picture of scene
    2's heading."""
    before = wait_for("the script's headings", lambda: headings(folder))
    right = bodies[1]
    rows = body_rows(program, window, right[0] + 20)
    if len(rows) < 2:
        fail("the cards' column shows %d rows of cards: %r" % (len(rows), rows))
    dragged = heading_strip(program, window, right[0] + 4, rows[0][0])
    grip = (right[0] + 40, rows[0][0] + 30)
    target = (right[1] - 12, rows[1][0] + 30)
    drag(program, window, grip, target, steps=12)
    wanted = [before[0], before[2], before[3], before[1]] + before[4:]
    moved = wait_for("the scenes in their new order", lambda: headings(folder) == wanted and headings(folder))
    # The cards follow the script once it has settled: the picture is awaited.
    wait_for("the fourth card to show the dragged scene's heading",
             lambda: shows(program, window, right[0] + 4, rows[1][0], dragged))
    save_picture(program, window, "dragged")
    print("dragged scene 2 after scene 4: %r" % moved[:4], flush=True)
    return before, rows, dragged


def summary_ink(program, window, across, down):
    """The dark pixels inside a card's body (its white's left and right, top and bottom): the
    summary's black text; the grey of the placeholder does not count."""
    picture = capture(program, window)
    return picture.count(is_dark, across[0] + 2, down[0] + 2, across[1] - 1, down[1] - 1, step=1)


def edit_summary_then_undo_both(program, window, folder, bodies, before, rows, dragged):
    """After the drag, a click selects the first card and a second one on its body opens the
    summary; a summary is typed and a click on the second card commits it: the first card shows its
    text. Ctrl+Z takes the summary back, so the card shows what it showed before, and Ctrl+Z again
    puts scene 2 back in the second place."""
    first, second = bodies[0], bodies[1]
    plain = summary_ink(program, window, first, rows[0])
    body = (first[0] + 40, rows[0][0] + 40)
    click(program, window, *body)
    time.sleep(0.5)
    click(program, window, *body)
    time.sleep(0.5)
    program.xdotool("type", "--delay", "15", SUMMARY)
    click(program, window, second[0] + 40, rows[0][0] + 40)
    wait_for("the first card to show its new summary",
             lambda: summary_ink(program, window, first, rows[0]) > plain + 100)
    save_picture(program, window, "summary")
    print("summary typed: %d dark pixels on the card (%d before)" %
          (summary_ink(program, window, first, rows[0]), plain), flush=True)
    program.xdotool("key", "ctrl+z")
    wait_for("the summary undone", lambda: summary_ink(program, window, first, rows[0]) == plain)
    if headings(folder) == before:
        fail("undoing the summary undid the drag as well")
    program.xdotool("key", "ctrl+z")
    wait_for("the drag undone", lambda: headings(folder) == before)
    wait_for("the second card to show scene 2's heading again",
             lambda: shows(program, window, second[0] + 4, rows[0][0], dragged))
    save_picture(program, window, "undone")
    print("both undone: %r" % headings(folder)[:4], flush=True)
    return plain


def shows(program, window, left, top, strip):
    """Whether the card shows the heading strip; a selected card's border may touch a few pixels."""
    seen = heading_strip(program, window, left, top)
    return sum(1 for a, b in zip(seen, strip) if a != b) <= len(seen) // 50


def save_picture(program, window, name):
    if SAVE_PICTURES:
        subprocess.run(["xwd", "-silent", "-id", window, "-out", os.path.join(SAVE_PICTURES, name + ".xwd")],
                       env=program.env, timeout=TIMEOUT)


def menu(program, window, keys):
    program.focus(window)
    time.sleep(0.3)
    for key in keys:
        program.xdotool("key", key)
        time.sleep(0.25)
    time.sleep(0.8)


def run(korvel, display, home, maker):
    folder = os.path.join(home, "state")
    path = os.path.join(home, "Reference.kvx")
    subprocess.run([maker, "124", path], check=True, timeout=TIMEOUT, capture_output=True)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the script window", lambda: program.windows("Reference.kvx"))[0]
        program.focus(window)
        original = wait_for("the script's first heading", lambda: first_heading(folder))
        print("first heading: %r" % original, flush=True)
        # The caret to the top of the script: the cards open on the caret's scene, the first.
        program.xdotool("key", "ctrl+Home")
        time.sleep(0.3)
        # View > Split Vertically, then View > Index Cards - Summary for the first panel.
        menu(program, window, ("F10", "Right", "Right", "l"))
        menu(program, window, ("F10", "Right", "Right", "i"))
        save_picture(program, window, "cards")
        shown = card_bodies(program, window, BODY_ROW)
        if len(shown) != 2:
            fail("the split window shows %d cards across, not two: %r" % (len(shown), shown))
        print("cards: %r" % shown, flush=True)
        # The divider lies a scroll bar and a margin right of the second card.
        drag(program, window, (DIVIDER_X, 400), (DIVIDER_X + 120, 400))
        moved = card_bodies(program, window, BODY_ROW)
        if len(moved) != 2 or moved[1][1] - shown[1][1] < 60:
            fail("dragging the divider 120 to the right left the cards at %r (before %r)" % (moved, shown))
        save_picture(program, window, "moved")
        print("divider dragged: cards %r" % moved, flush=True)
        before, rows, dragged = drag_second_card_after_fourth(program, window, folder, moved)
        plain = edit_summary_then_undo_both(program, window, folder, moved, before, rows, dragged)

        # A click selects the first card, a second one on its heading edits it.
        heading = (moved[0][0] + 40, HEADING_ROW)
        click(program, window, *heading)
        time.sleep(0.5)
        click(program, window, *heading)
        program.xdotool("key", "ctrl+a")
        program.xdotool("type", "--delay", "15", NEW_HEADING.lower())
        program.xdotool("key", "Return")
        wait_for("the new heading in the script", lambda: first_heading(folder) == NEW_HEADING)
        save_picture(program, window, "edited")
        print("edited: %r" % first_heading(folder), flush=True)
        program.xdotool("key", "ctrl+z")
        wait_for("the heading undone", lambda: first_heading(folder) == original)
        print("undone: %r" % first_heading(folder), flush=True)
        click(program, window, *heading)
        program.xdotool("key", "ctrl+a")
        program.xdotool("type", "--delay", "15", NEW_HEADING)
        program.xdotool("key", "Return")
        edited = wait_for("the heading typed again",
                          lambda: paragraphs(folder) if first_heading(folder) == NEW_HEADING else None)
        program.xdotool("key", "ctrl+s")
        time.sleep(1.5)
        quit_program(program)


    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the reopened window", lambda: program.windows("Reference.kvx"))[0]
        program.focus(window)
        reopened = wait_for("the reopened script", lambda: paragraphs(folder))
        if reopened != edited:
            fail("reopened, the script differs from the saved one: first heading %r" % first_heading(folder))
        # On a loaded machine the cards may be drawn a while after the text is read.
        deadline = time.monotonic() + TIMEOUT / 4
        while True:
            time.sleep(0.5)
            cards = card_bodies(program, window, BODY_ROW)
            placed = len(cards) == 2 and all(abs(a - b) <= 3 for run, other in zip(cards, moved)
                                             for a, b in zip(run, other))
            if placed or time.monotonic() > deadline:
                break
        save_picture(program, window, "reopened")
        if not placed:
            fail("reopened, the cards lie at %r, not where the divider left them %r" % (cards, moved))
        # The scenes in their first order, the undone summary neither on the card nor in the file.
        if not shows(program, window, moved[1][0] + 4, rows[0][0], dragged):
            fail("reopened, the second card does not show scene 2's heading")
        ink = summary_ink(program, window, moved[0], rows[0])
        if ink != plain:
            fail("reopened, the first card's body shows %d dark pixels, not %d" % (ink, plain))
        with open(path, encoding="utf-8", errors="replace") as saved:
            if SUMMARY in saved.read():
                fail("the saved script holds the summary that was undone")
        print("reopened: %d paragraphs, the new heading, the cards at %r" % (len(reopened), cards), flush=True)
        quit_program(program)


def main():
    run_with_reference_file("cards_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER", ("Xvfb", "xdotool"), run)


if __name__ == "__main__":
    main()
