#!/usr/bin/env python3
"""The beat board of the reference screenplay in the real korvel program on an Xvfb display: View >
Beat Board makes the panel the beat board, under the story map strip, without marking the script
modified; two cards are made by double clicks and titled by typing (Backspace, Delete, "." and ","
typed into a title delete no card and zoom nothing), one is dragged to another place (the drag
undone and redone as one step) and the other deleted with Backspace;
the script is saved, the program quits, and started again with the file it shows the moved card
where it was left and no other. The cards are found in the window's picture as the writer sees it.

Usage: beat_board_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped) when
Xvfb or xdotool is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, click, drag, fail, quit_program,  # noqa: E402
                          run_with_reference_file, wait_for, window_name)

WHITE = (255, 255, 255)


def cards(program, window):
    """The white card boxes of the beat board panel, each (left, top, right, bottom), found by
    joining runs of white pixels row by row below the toolbar and the story map strip."""
    picture = capture(program, window)
    rows = {}
    for y in range(150, picture.height - 60, 2):
        xs = [x for x in range(0, picture.width - 30, 2) if picture.rgb(x, y) == WHITE]
        if len(xs) > 40:
            rows[y] = (min(xs), max(xs))
    boxes = []
    for y in sorted(rows):
        left, right = rows[y]
        for box in boxes:
            if box[3] >= y - 4 and abs(box[0] - left) < 8:
                box[3] = y
                box[2] = max(box[2], right)
                break
        else:
            boxes.append([left, y, right, y])
    return [tuple(b) for b in boxes if b[3] - b[1] > 40]


def open_beat_board(program, window):
    program.focus(window)
    time.sleep(0.3)
    # F10 opens File; View is two menus on; its Beat Board item answers "b".
    for key in ("F10", "Right", "Right", "b"):
        program.xdotool("key", key)
        time.sleep(0.2)
    time.sleep(0.8)


def double_click(program, window, x, y):
    program.xdotool("mousemove", "--window", window, str(x), str(y))
    program.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    time.sleep(0.5)


def run(korvel, display, home, maker):
    folder = os.path.join(home, "state")
    path = os.path.join(home, "Reference.kvx")
    subprocess.run([maker, "124", path], check=True, timeout=TIMEOUT, capture_output=True)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the script window", lambda: program.windows("Reference.kvx"))[0]
        open_beat_board(program, window)
        # Showing another pane is no change of the script.
        if window_name(program, window).endswith("*"):
            fail("opening the beat board marked the script modified")
        if cards(program, window):
            fail("a new script's beat board shows cards")
        double_click(program, window, 150, 260)
        # Backspace, "." and "," typed into the title edit it: no card goes and the zoom stays.
        program.xdotool("type", "--delay", "20", "Alpha.,")
        for key in ("BackSpace", "BackSpace", "Delete"):
            program.xdotool("key", key)
        click(program, window, 600, 600)
        double_click(program, window, 450, 450)
        program.xdotool("type", "--delay", "20", "Beta")
        click(program, window, 100, 620)
        made = sorted(cards(program, window))
        if len(made) != 2:
            fail("two cards made, %d seen: %r" % (len(made), made))
        print("made: %r" % made, flush=True)
        alpha, beta = made[0], made[1]
        # A card is 240 wide at 100 percent, its white inside a little less.
        if any(not 228 <= card[2] - card[0] <= 240 for card in made):
            fail("the cards are not shown at 100 percent: the zoom changed while a title was typed: %r" % made)
        # Alpha moves 200 right and 40 down, by its body.
        grip = (alpha[0] + 30, alpha[3] - 20)
        drag(program, window, grip, (grip[0] + 200, grip[1] + 40))
        time.sleep(0.5)
        dragged = sorted(cards(program, window))
        # The whole drag is one undo step: Ctrl+Z puts the card back, Ctrl+Shift+Z moves it again.
        # A selected card's wider border takes a little of its white inside.
        def same(seen, wanted):
            return len(seen) == len(wanted) and all(
                abs(a - b) <= 3 for box, other in zip(seen, wanted) for a, b in zip(box, other))
        program.xdotool("key", "ctrl+z")
        time.sleep(0.8)
        undone = sorted(cards(program, window))
        if not same(undone, made):
            fail("one undo after the drag shows %r, not the cards as made %r" % (undone, made))
        program.xdotool("key", "ctrl+shift+z")
        time.sleep(0.8)
        redone = sorted(cards(program, window))
        if not same(redone, dragged):
            fail("the redo shows %r, not the dragged cards %r" % (redone, dragged))
        print("the move undone and redone in one step", flush=True)
        click(program, window, beta[0] + 30, beta[3] - 20)
        program.xdotool("key", "BackSpace")
        time.sleep(0.5)
        left = cards(program, window)
        if len(left) != 1:
            fail("one card left after the move and the delete, %d seen: %r" % (len(left), left))
        moved = left[0]
        if not (190 <= moved[0] - alpha[0] <= 210 and 30 <= moved[1] - alpha[1] <= 50):
            fail("the card moved from %r to %r" % (alpha, moved))
        print("moved: %r" % (moved,), flush=True)
        program.xdotool("key", "ctrl+s")
        time.sleep(1.5)
        quit_program(program)

    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the reopened window", lambda: program.windows("Reference.kvx"))[0]
        program.focus(window)
        time.sleep(1.0)
        reopened = cards(program, window)
        if not reopened:
            open_beat_board(program, window)
            reopened = cards(program, window)
        if len(reopened) != 1 or any(abs(a - b) > 3 for a, b in zip(reopened[0], moved)):
            fail("reopened, the board shows %r, not the moved card %r" % (reopened, moved))
        print("reopened: the card is where it was left", flush=True)
        quit_program(program)


def main():
    run_with_reference_file("beat_board_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool"), run)


if __name__ == "__main__":
    main()
