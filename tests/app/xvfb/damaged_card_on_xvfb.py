#!/usr/bin/env python3
"""The real korvel program on an Xvfb display opens a native file whose beat board has one card
with a damaged value: one message says that some board data could not be read and was left out,
the writer answers it, the script's window shows with the file's name, no second message comes,
and the other cards are on the board the next save writes.

Usage: damaged_card_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped) when
Xvfb or xdotool is missing. KORVEL_XVFB_PICTURES names a folder for the message's picture (xwd).
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, fail, is_dark, quit_program,  # noqa: E402
                          run_with_reference_file, wait_for, window_name)

NAME = "Damaged Card.kvx"
CARDS = 3


def damaged_file(home, maker):
    """The reference screenplay with three cards, the first card's left edge made a word."""
    path = os.path.join(home, NAME)
    subprocess.run([maker, "12", path, str(CARDS)], check=True, timeout=TIMEOUT, capture_output=True)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    cards = re.findall(r'<Item Id="([^"]+)" Left="(\d+)"', text)
    if len(cards) != CARDS:
        fail("the maker wrote %d cards, not %d" % (len(cards), CARDS))
    damaged, left = cards[0]
    text = text.replace('Id="%s" Left="%s"' % (damaged, left), 'Id="%s" Left="wide"' % damaged, 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path, [card for card, _ in cards[1:]]


def save_picture(program, window, name):
    folder = os.environ.get("KORVEL_XVFB_PICTURES")
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(subprocess.run(["xwd", "-silent", "-id", window], env=program.env, capture_output=True,
                               timeout=TIMEOUT, check=True).stdout)


def others(program, document):
    return sorted(program.shown_windows() - {document})


def drawn_messages(program):
    """The shown windows of the program's name drawn as a message is: mostly light, with dark
    text, and no busy bar (the open's progress window, shown under the message, holds one: a
    block of the highlight's blue)."""
    found = []
    for window in sorted(program.shown_windows()):
        if window_name(program, window) != "Korvel":
            continue
        picture = capture(program, window)
        area = (0, 0, picture.width, picture.height)
        light = picture.count(lambda rgb: sum(rgb) > 600, *area)
        dark = picture.count(is_dark, *area)
        bar = picture.count(lambda rgb: rgb[2] > 150 and rgb[2] > rgb[0] + 60, *area)
        if dark > 0 and light > 4 * dark and bar * 20 < picture.width * picture.height:
            found.append(window)
    return found


def run(korvel, display, home, maker):
    path, kept = damaged_file(home, maker)
    folder = os.path.join(home, "state")
    os.makedirs(folder, exist_ok=True)
    with Program(korvel, display, folder, [path]) as program:
        # The message comes while the file opens, before the script's window.
        messages = wait_for("the message", lambda: drawn_messages(program))
        if len(messages) != 1:
            fail("%d messages showed at once" % len(messages))
        message = messages[0]
        save_picture(program, message, "damaged-card-message.xwd")
        shown = [window_name(program, window) for window in sorted(program.shown_windows())]
        print("shown while opening: %r" % shown, flush=True)
        program.focus(message)
        time.sleep(0.3)
        program.xdotool("key", "Return")
        document = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        wait_for("the message to go", lambda: message not in program.shown_windows())
        # Whatever else the open had to say would show now that the first message is answered.
        time.sleep(2.0)
        extra = [window_name(program, window) for window in others(program, document)
                 if window_name(program, window) != "Navigator"]
        if extra:
            fail("a second window showed after the message was answered: %r" % extra)
        print("one message, then the window of %s" % NAME, flush=True)
        save_picture(program, document, "damaged-card-window.xwd")
        program.focus(document)
        time.sleep(0.3)
        program.xdotool("key", "ctrl+s")
        wait_for("the save", lambda: "Left=\"wide\"" not in open(path, encoding="utf-8").read())
        with open(path, encoding="utf-8") as f:
            saved = f.read()
        for card in kept:
            if ('<Item Id="%s"' % card) not in saved:
                fail("the save lost the undamaged card %s" % card)
        print("the save kept the %d undamaged cards" % len(kept), flush=True)
        quit_program(program, document)


def main():
    run_with_reference_file("damaged_card_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
