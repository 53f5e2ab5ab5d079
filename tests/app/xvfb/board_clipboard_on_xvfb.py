#!/usr/bin/env python3
"""Cards copied from one script's beat board to another's in the real korvel program on an Xvfb
display: on the first script three beats are made by double clicks and titled by typing, Ctrl+A
selects them and the card menu's Align Selected > Make Column stacks them in a column; Ctrl+C copies
them, and on the second script's beat board Ctrl+V pastes the column, Ctrl+Z takes it off again
and Ctrl+Shift+Z puts it back where it was. Both scripts are saved and the program quits; started
again with both files, each board shows its column where it was left. The cards are found in the
windows' pictures as the writer sees them.

Usage: board_clipboard_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped)
when Xvfb or xdotool is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from beat_board_on_xvfb import double_click, open_beat_board  # noqa: E402
from xvfb_display import (TIMEOUT, Program, capture, click, fail, new_window, quit_program,  # noqa: E402
                          run_with_reference_file, wait_for, window_name)

WHITE = (255, 255, 255)
# A card is 100 high at 100 percent and a column puts the next one 20 below it.
COLUMN_STEP = 120
# Where the three beats are made, and a point of the board that no card covers. The column starts
# where the menu was asked for, near the top of the left card, so that all of it stays in view.
MADE_AT = [(150, 170), (500, 200), (300, 420)]
BACKGROUND = (820, 620)


def card_boxes(program, window):
    """The white insides of the beat board's cards, each (left, top, right, bottom), sorted. A run
    of white at least 40 wide on a row joins the box whose right edge it shares and whose last
    row lies just above: the runs beside a title or a placeholder end at the card's right edge."""
    picture = capture(program, window)
    boxes = []
    for y in range(150, picture.height - 60):
        x = 0
        while x < picture.width - 30:
            if picture.rgb(x, y) != WHITE:
                x += 1
                continue
            start = x
            while x < picture.width - 30 and picture.rgb(x, y) == WHITE:
                x += 1
            if x - start < 40:
                continue
            for box in boxes:
                if box[3] >= y - 2 and abs(box[2] - (x - 1)) <= 1 and start >= box[0] - 1:
                    box[3] = y
                    box[0] = min(box[0], start)
                    break
            else:
                boxes.append([start, y, x - 1, y])
    return sorted(tuple(b) for b in boxes if b[3] - b[1] > 60)


def same(seen, wanted, slack=3):
    return len(seen) == len(wanted) and all(
        abs(a - b) <= slack for box, other in zip(seen, wanted) for a, b in zip(box, other))


def is_column(boxes):
    """Three cards one under the other, with one left edge and a column's spacing."""
    tops = sorted(boxes, key=lambda box: box[1])
    return (len(tops) == 3 and all(abs(box[0] - tops[0][0]) <= 3 for box in tops) and
            all(abs(b[1] - a[1] - COLUMN_STEP) <= 3 for a, b in zip(tops, tops[1:])))


# The two windows side by side on a screen wide enough for both, so that neither hides the other
# whichever shows last.
SCREEN = "1900x1060x24"
WINDOW_LEFT = {"First.kvx": 0, "Second.kvx": 950}


def show(program, window):
    # A paste centres the column's first card in the view, so the view is tall enough for the
    # two below it.
    program.xdotool("windowsize", "--sync", window, "900", "1000")
    program.xdotool("windowmove", "--sync", window, str(WINDOW_LEFT[window_name(program, window).rstrip("*")]), "0")
    program.xdotool("windowraise", window)
    program.focus(window)
    time.sleep(0.5)


def make_column(program, window):
    """Three titled beats, selected with Ctrl+A and made a column from a card's menu."""
    for n, (x, y) in enumerate(MADE_AT):
        double_click(program, window, x, y)
        program.xdotool("type", "--delay", "20", "Beat %d" % (n + 1))
        click(program, window, *BACKGROUND)
    made = wait_for("three cards", lambda: len(card_boxes(program, window)) == 3 and card_boxes(program, window))
    print("made: %r" % made, flush=True)
    program.xdotool("key", "ctrl+a")
    # Selected cards have a wider border, so their white insides shrink.
    wait_for("every card selected", lambda: card_boxes(program, window) != made)
    first = min(card_boxes(program, window), key=lambda box: box[1])
    known = program.shown_windows()
    program.xdotool("mousemove", "--window", window, str(first[0] + 40), str(first[3] - 20))
    program.xdotool("click", "3")
    menu = new_window(program, known)
    time.sleep(0.4)
    # Align Selected is the menu's first entry; its submenu holds To Grid, then Make Column.
    for key in ("Down", "Right", "Down", "Return"):
        program.xdotool("key", key)
        time.sleep(0.3)
    wait_for("the menu to close", lambda: menu not in program.shown_windows())
    column = wait_for("the column", lambda: is_column(card_boxes(program, window)) and card_boxes(program, window))
    print("made a column: %r" % column, flush=True)
    return column


def run(korvel, display, home, maker):
    folder = os.path.join(home, "state")
    first = os.path.join(home, "First.kvx")
    second = os.path.join(home, "Second.kvx")
    subprocess.run([maker, "124", first], check=True, timeout=TIMEOUT, capture_output=True)
    subprocess.run([maker, "3", second], check=True, timeout=TIMEOUT, capture_output=True)
    with Program(korvel, display, folder, [first, second]) as program:
        source = wait_for("the first script's window", lambda: program.windows("First.kvx"))[0]
        target = wait_for("the second script's window", lambda: program.windows("Second.kvx"))[0]
        show(program, source)
        open_beat_board(program, source)
        if card_boxes(program, source):
            fail("a new script's beat board shows cards")
        column = make_column(program, source)
        program.xdotool("key", "ctrl+c")
        time.sleep(0.5)

        show(program, target)
        open_beat_board(program, target)
        if card_boxes(program, target):
            fail("the second script's beat board shows cards before the paste")
        click(program, target, *BACKGROUND)
        program.xdotool("key", "ctrl+v")
        pasted = wait_for("the pasted cards", lambda: len(card_boxes(program, target)) == 3 and card_boxes(program, target))
        if not is_column(pasted):
            fail("the pasted cards are no column: %r" % pasted)
        print("pasted: %r" % pasted, flush=True)
        program.xdotool("key", "ctrl+z")
        wait_for("the paste undone", lambda: not card_boxes(program, target))
        program.xdotool("key", "ctrl+shift+z")
        redone = wait_for("the paste redone", lambda: len(card_boxes(program, target)) == 3 and card_boxes(program, target))
        if not same(redone, pasted):
            fail("the redo shows %r, not the pasted cards %r" % (redone, pasted))
        print("the paste undone and redone", flush=True)
        program.xdotool("key", "ctrl+s")
        wait_for("the second script saved", lambda: program.windows("Second.kvx"))
        show(program, source)
        kept = card_boxes(program, source)
        if not is_column(kept):
            fail("after the paste the first script's board shows %r" % kept)
        program.xdotool("key", "ctrl+s")
        wait_for("the first script saved", lambda: program.windows("First.kvx"))
        quit_program(program)

    with Program(korvel, display, folder, [first, second]) as program:
        windows = {os.path.basename(path): wait_for("the reopened " + os.path.basename(path),
                                                    lambda: program.windows(os.path.basename(path)))[0]
                   for path in (first, second)}
        for window in windows.values():
            show(program, window)
        for path, wanted in ((first, kept), (second, redone)):
            name = os.path.basename(path)
            window = windows[name]
            show(program, window)
            if not card_boxes(program, window):
                open_beat_board(program, window)
            # Reopened, no card is selected: the narrower borders leave more white inside.
            reopened = wait_for(name + "'s cards", lambda: len(card_boxes(program, window)) == 3 and
                                card_boxes(program, window))
            if not same(reopened, wanted):
                fail("reopened, %s shows the cards %r, not %r" % (name, reopened, wanted))
            print("reopened %s: the cards are where they were left" % name, flush=True)
        quit_program(program)


def main():
    run_with_reference_file("board_clipboard_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool"), run, screen=SCREEN)


if __name__ == "__main__":
    main()
