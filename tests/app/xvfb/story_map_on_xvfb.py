#!/usr/bin/env python3
"""The story map strip of the reference screenplay in the real korvel program on an Xvfb display: View
> Beat Board shows the strip over the beat board; a right click on the strip opens its menu and New
Beat puts a beat marker at the page clicked; a card made on the beat board and dragged by its body
onto the strip joins the story map at the page under the drop, and stays on the board (Ctrl+Z takes
it off the strip in one step, Ctrl+Shift+Z puts it back); a picture file another program put on the
clipboard as a URL list, as a file manager copies files, is pasted on the board with Ctrl+V as a
card; the script is saved and the file holds both beats in the story map with the page goals in the
order of the drops; started again with the file, the strip shows the markers where they were left.
The markers are found in the window's picture, the beats in the saved file.

Usage: story_map_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped) when
Xvfb, xdotool or xclip is missing.
"""
import os
import subprocess
import sys
import struct
import time
import xml.etree.ElementTree as ElementTree
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from beat_board_on_xvfb import cards, double_click, open_beat_board  # noqa: E402
from xvfb_display import (TIMEOUT, Program, capture, click, drag, fail, new_window, quit_program,  # noqa: E402
                          run_with_reference_file, wait_for, wait_until_still)

WHITE = (255, 255, 255)
# A row through the strip's beat markers, under its page ruler.
MARKER_ROW = 115
# Where the menu's beat and the dragged card go on the strip.
MENU_X = 300
DROP_X = 550


def markers(program, window):
    """The centres of the white marker boxes across the strip's marker row."""
    picture = capture(program, window)
    found = []
    start = None
    for x in range(picture.width - 20):
        white = picture.rgb(x, MARKER_ROW) == WHITE
        if white and start is None:
            start = x
        elif not white and start is not None:
            if 10 <= x - start <= 30:
                found.append((start + x - 1) // 2)
            start = None
    return found


def near(seen, wanted):
    return len(seen) == len(wanted) and all(abs(a - b) <= 3 for a, b in zip(seen, wanted))


def saved_story_map(path):
    """The beats of the saved file's story map: (title, page goal) in the order of their page goals."""
    root = ElementTree.parse(path).getroot()
    beats = {item.get("Id"): item for item in root.iter("ListItem") if item.get("Type") == "Beat"}
    boards = [board for board in root.iter("DisplayBoard") if board.get("Type") == "StoryMap"]
    if len(boards) != 1:
        fail("the saved file has %d story maps" % len(boards))
    found = []
    for entry in boards[0].iter("Item"):
        beat = beats.get(entry.get("Id"))
        if beat is None:
            fail("the story map's entry %s is no beat of the file" % entry.get("Id"))
        goals = [float(goal.get("Number")) for goal in beat.iter("SubordinateTo")
                 if goal.get("Type") == "PageGoal"]
        if len(goals) != 1:
            fail("the beat %r on the story map has %d page goals" % (beat.get("Title"), len(goals)))
        found.append((beat.get("Title"), goals[0]))
    return sorted(found, key=lambda beat: beat[1])


def write_png(path, width, height):
    """A picture file of one colour, as a file manager would copy it."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + b"\x20\x80\xc0" * width for _ in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def paste_a_copied_picture(program, window, home):
    """A picture file put on the clipboard by another program as a URL list, as a file manager
    copies files, is pasted on the beat board with Ctrl+V as one new card."""
    picture = os.path.join(home, "harbour.png")
    write_png(picture, 200, 120)
    before = cards(program, window)
    subprocess.Popen(["xclip", "-i", "-selection", "clipboard", "-t", "text/uri-list"], env=program.env,
                     stdin=subprocess.PIPE).communicate(("file://%s\r\n" % picture).encode(), timeout=TIMEOUT)
    click(program, window, 700, 600)
    program.xdotool("key", "ctrl+v")
    pasted = wait_for("the pasted picture's card", lambda: len(cards(program, window)) == len(before) + 1)
    print("the copied picture was pasted as a card: %r" % (pasted and cards(program, window)), flush=True)


def run(korvel, display, home, maker):
    folder = os.path.join(home, "state")
    path = os.path.join(home, "Reference.kvx")
    subprocess.run([maker, "124", path], check=True, timeout=TIMEOUT, capture_output=True)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the script window", lambda: program.windows("Reference.kvx"))[0]
        # The caret, saved at the end of the text, at its start: the strip, which keeps the caret's
        # marker in view, shows its first pages.
        wait_for("the script taking keys", lambda: program.takes_keys(window))
        program.xdotool("key", "ctrl+Home")
        wait_until_still(program, window, "the strip at the script's start", MARKER_ROW - 60, MARKER_ROW + 20)
        open_beat_board(program, window)
        if markers(program, window):
            fail("a new script's story map shows markers: %r" % markers(program, window))
        # The strip's menu: its first entry is New Beat.
        known = program.shown_windows()
        program.xdotool("mousemove", "--window", window, str(MENU_X), str(MARKER_ROW - 10))
        program.xdotool("click", "3")
        menu = new_window(program, known)
        time.sleep(0.4)
        program.xdotool("key", "Down")
        program.xdotool("key", "Return")
        wait_for("the menu to close", lambda: menu not in program.shown_windows())
        made = wait_for("the menu's beat on the strip", lambda: markers(program, window))
        if not near(made, [MENU_X]):
            fail("New Beat from the strip's menu at %d shows markers at %r" % (MENU_X, made))
        print("the strip's menu made a beat at %r" % made, flush=True)

        # A card made lower on the board, dragged by its body onto the strip.
        double_click(program, window, 150, 300)
        program.xdotool("type", "--delay", "20", "Alpha")
        click(program, window, 600, 600)
        board = [card for card in cards(program, window) if card[1] >= 250]
        if len(board) != 1:
            fail("one card made on the board, %d seen: %r" % (len(board), board))
        alpha = board[0]
        drag(program, window, (alpha[0] + 40, alpha[3] - 20), (DROP_X, MARKER_ROW - 10), steps=12)
        dropped = wait_for("the dragged card on the strip", lambda: len(markers(program, window)) == 2)
        shown = markers(program, window)
        if not (dropped and near(shown, [MENU_X, DROP_X])):
            fail("after the drag the strip shows markers at %r, not at %r" % (shown, [MENU_X, DROP_X]))
        kept = [card for card in cards(program, window) if card[1] >= 250]
        if len(kept) != 1 or any(abs(a - b) > 3 for a, b in zip(kept[0], alpha)):
            fail("the card dragged onto the story map left the board: %r, before %r" % (kept, alpha))
        print("the dragged card joined the strip: markers %r" % shown, flush=True)
        # The drop is one undo step: Ctrl+Z takes the card off the strip, not off the board, and
        # Ctrl+Shift+Z puts it back.
        program.xdotool("key", "ctrl+z")
        undone = wait_for("the drop undone", lambda: len(markers(program, window)) == 1 and markers(program, window))
        board = [card for card in cards(program, window) if card[1] >= 250]
        if not near(undone, [MENU_X]) or len(board) != 1:
            fail("one undo after the drop shows markers at %r and the board's cards %r" % (undone, board))
        program.xdotool("key", "ctrl+shift+z")
        redone = wait_for("the drop redone", lambda: len(markers(program, window)) == 2 and markers(program, window))
        if not near(redone, shown):
            fail("the redo shows markers at %r, not %r" % (redone, shown))
        print("the drop undone and redone in one step", flush=True)
        paste_a_copied_picture(program, window, home)
        program.xdotool("key", "ctrl+s")
        time.sleep(1.5)
        quit_program(program)

    saved = saved_story_map(path)
    if [title for title, _ in saved] != ["", "Alpha"]:
        fail("the saved story map holds %r, not the menu's beat and then Alpha" % saved)
    if not saved[0][1] < saved[1][1]:
        fail("the saved page goals %r do not follow the drops from left to right" % saved)
    print("saved: %r" % saved, flush=True)
    root = ElementTree.parse(path).getroot()
    pasted = [item.get("Id") for item in root.iter("ListItem") if item.get("Title") == "harbour.png"]
    on_board = [entry.get("Id") for board in root.iter("DisplayBoard") if board.get("Type") == "Beat"
                for entry in board.iter("Item")]
    if len(pasted) != 1 or pasted[0] not in on_board:
        fail("the saved file does not hold the pasted picture's card on the beat board: %r" % pasted)

    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the reopened window", lambda: program.windows("Reference.kvx"))[0]
        program.focus(window)
        time.sleep(1.0)
        if not markers(program, window):
            open_beat_board(program, window)
        reopened = wait_for("the reopened strip's markers", lambda: markers(program, window))
        if not near(reopened, shown):
            fail("reopened, the strip shows markers at %r, not %r" % (reopened, shown))
        print("reopened: the markers are where they were left", flush=True)
        quit_program(program)


def main():
    run_with_reference_file("story_map_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool", "xclip"), run)


if __name__ == "__main__":
    main()
