#!/usr/bin/env python3
"""The index cards of the reference screenplay in the real korvel program on an Xvfb display, chosen
from the View menu as a new user would: the window is split side by side and View > Index Cards -
Summary makes the first panel the cards; View > Index Cards - Script draws each scene's script text
in the cards' bodies, which Summary leaves empty; with a card selected, View > Show Story Map opens
no other window (no colour panel); no switch between the script, the cards, the outline and the
beat board marks the script modified; Backspace on a selected card clears its scene (and only
that marks the script modified), and Ctrl+Z brings it back. The cards come from the window's
picture, the scenes from the program's test state, the modified mark from the window's title.

Usage: scene_panes_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped) when
Xvfb or xdotool is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, click, fail, is_dark, read_file,  # noqa: E402
                          run_with_reference_file, wait_for, window_name)

WHITE = (255, 255, 255)
TITLE = "Reference.kvx"
# A row of the window through the first row of cards' bodies.
BODY_ROW = 220
# A folder the pictures of the steps are written to, to look at them.
SAVE_PICTURES = os.environ.get("SCENE_PANES_PICTURES")


def headings(folder):
    """The scene headings once the active window wrote its state; None before."""
    state = read_file(folder, "state.txt")
    if not state.startswith("active=1"):
        return None
    lines = [line.split("\t", 1) for line in state.split("\n")[1:] if line]
    return [text for element, text in lines if element == "Scene Heading"]


def white_runs(picture, fixed, across, least):
    """The runs of white wider than `least` along the row (across) or the column `fixed`."""
    runs = []
    start = None
    length = picture.width if across else picture.height
    for at in range(length + 1):
        white = at < length and (picture.rgb(at, fixed) if across else picture.rgb(fixed, at)) == WHITE
        if white and start is None:
            start = at
        elif not white and start is not None:
            if at - start > least:
                runs.append((start, at - 1))
            start = None
    return runs


def first_card_body(program, window, across=None):
    """The first card's body (left, top, right, bottom) in view, as the summary cards show it: the
    leftmost white run across the body row (or the one given) and the first white run down its
    middle taller than a heading's."""
    picture = capture(program, window)
    if across is None:
        runs = white_runs(picture, BODY_ROW, True, 40)
        if not runs:
            fail("no card body across row %d" % BODY_ROW)
        across = runs[0]
    left, right = across
    down = white_runs(picture, (left + right) // 2, False, 50)
    if not down:
        fail("no card body down the column %d" % ((left + right) // 2))
    return left, down[0][0], right, down[0][1]


def ink(program, window, body):
    left, top, right, bottom = body
    return capture(program, window).count(is_dark, left + 2, top + 2, right - 1, bottom - 1, step=1)


def save_picture(program, window, name):
    if SAVE_PICTURES:
        subprocess.run(["xwd", "-silent", "-id", window, "-out", os.path.join(SAVE_PICTURES, name + ".xwd")],
                       env=program.env, timeout=TIMEOUT)


def view_menu(program, window, letter):
    """The View menu's item of the letter, chosen from the keyboard."""
    program.focus(window)
    time.sleep(0.3)
    for key in ("F10", "Right", "Right", letter):
        program.xdotool("key", key)
        time.sleep(0.25)
    time.sleep(1.0)


def summary_then_script_cards(program, window, check=lambda after: None):
    """View > Index Cards - Summary, then View > Index Cards - Script: the same cards, their bodies
    filled with the scenes' text, which Summary leaves empty; the check is called after each
    switch. Answers the first card's body."""
    view_menu(program, window, "i")
    check("Index Cards - Summary")
    save_picture(program, window, "summary")
    body = first_card_body(program, window)
    summary = ink(program, window, body)
    print("summary cards: the first body %r shows %d dark pixels" % (body, summary), flush=True)
    view_menu(program, window, "c")
    check("Index Cards - Script")
    script = wait_for("the script text on the first card",
                      lambda: ink(program, window, body) if ink(program, window, body) > summary + 200 else None)
    save_picture(program, window, "script")
    print("script cards: the first body shows %d dark pixels" % script, flush=True)
    return body


def unmodified(program, window, after):
    # The title is marked once the script is modified; a marked title stays marked.
    time.sleep(0.5)
    if window_name(program, window) != TITLE:
        fail("after %s the window's title is %r: the script was marked modified" %
             (after, window_name(program, window)))


def run(korvel, display, home, maker):
    folder = os.path.join(home, "state")
    path = os.path.join(home, TITLE)
    subprocess.run([maker, "124", path], check=True, timeout=TIMEOUT, capture_output=True)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the script window", lambda: program.windows(TITLE))[0]
        program.focus(window)
        scenes = wait_for("the script's headings", lambda: headings(folder))
        print("%d scenes" % len(scenes), flush=True)
        # View > Split Vertically, then View > Index Cards - Summary for the first panel.
        view_menu(program, window, "l")
        unmodified(program, window, "Split Vertically")
        body = summary_then_script_cards(program, window, lambda after: unmodified(program, window, after))

        # A card selected, View > Show Story Map: the story map, and no other window.
        known = program.shown_windows()
        click(program, window, body[0] + 40, body[1] + 40)
        view_menu(program, window, "m")
        time.sleep(1.0)
        others = [name for name in (window_name(program, shown) for shown in program.shown_windows() - known)
                  if name != "Navigator"]
        if others:
            fail("View > Show Story Map with a card selected opened %r" % others)
        unmodified(program, window, "Show Story Map")
        save_picture(program, window, "story_map")
        print("story map shown, no other window", flush=True)

        # Every panel switch the View menu offers, none marking the script modified.
        for letter, name in (("v", "Scene View"), ("b", "Beat Board"), ("n", "Normal View"), ("p", "Page View"),
                             ("s", "Speed View"), ("i", "Index Cards - Summary"), ("c", "Index Cards - Script"),
                             ("b", "Beat Board"), ("i", "Index Cards - Summary")):
            view_menu(program, window, letter)
            unmodified(program, window, name)
        print("the panel switches left the script unmodified", flush=True)

        # Backspace on the selected first card clears its scene; Ctrl+Z brings it back. A click
        # gives the cards the keys, Home scrolls them to the first card, and a click selects it.
        click(program, window, body[0] + 40, body[1] + 40)
        program.xdotool("key", "Home")
        time.sleep(0.6)
        save_picture(program, window, "first")
        body = first_card_body(program, window, (body[0], body[2]))
        click(program, window, body[0] + 40, body[1] + 40)
        program.xdotool("key", "BackSpace")
        wait_for("the first scene cleared", lambda: headings(folder) == scenes[1:])
        wait_for("the window marked modified", lambda: window_name(program, window) == TITLE + "*")
        program.xdotool("key", "ctrl+z")
        wait_for("the scene back", lambda: headings(folder) == scenes)
        print("Backspace cleared the first scene, Ctrl+Z brought it back", flush=True)
        program.process.kill()
        program.process.wait()


def main():
    run_with_reference_file("scene_panes_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
