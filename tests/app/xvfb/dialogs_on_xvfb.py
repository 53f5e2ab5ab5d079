#!/usr/bin/env python3
"""The Format menu's dialogs with the real korvel program on an Xvfb display, over a short
reference screenplay (the project's generator) opened from the command line.

- Format > Font...: the scene numbers get 18 points and Action 16; the pages change and the saved
  file holds both sizes; Ctrl+Z gives the pages and the file their 12 points back, Ctrl+Shift+Z
  the new sizes again.
- Format > Elements...: Dialogue's left indent one step further right; the pages change and the
  file holds the new indent. Opened again and cancelled, nothing changes.
- Format > Header and Footer...: words typed into the header and undone inside the dialog, which
  is then cancelled: the saved file is as before.
- Format > Reformat...: the first three paragraphs walked with the shortcut keys 2, 5 and 6 become
  Action, Dialogue and Transition; Ctrl+Z afterwards gives the third its element back.

Usage: dialogs_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped) when
Xvfb, xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, click, fail, new_window, quit_program, read_file,  # noqa: E402
                          run_with_reference_file, wait_for, window_name)

SCENES = 3
NAME = "Dialogs.kvx"
# The Format menu's own items below its ten submenus, in order.
FONT_ITEM, ELEMENTS_ITEM, HEADER_ITEM, REFORMAT_ITEM = 10, 11, 12, 13
VIEW_TOP, VIEW_BOTTOM, VIEW_LEFT, VIEW_RIGHT = 140, 650, 40, 840
CARET_PIXELS = 24


def open_format_item(program, window, downs):
    """The Format menu opened from the keyboard and its item `downs` rows below the first chosen;
    answers the dialog's window."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+o")
    time.sleep(0.5)
    program.xdotool("key", *(["Down"] * downs), "Return")
    dialog = new_window(program, known)
    time.sleep(0.8)
    program.focus(dialog)
    return dialog


def close(program, dialog, key):
    program.xdotool("key", key)
    wait_for("the dialog to close", lambda: dialog not in program.shown_windows())
    time.sleep(0.5)


def saved(program, window, path):
    """The window saved with Ctrl+S; answers the file's root."""
    program.focus(window)
    program.xdotool("key", "ctrl+s")
    wait_for("the window saved", lambda: window_name(program, window) == NAME)
    time.sleep(0.3)
    return ElementTree.parse(path).getroot()


def element(root, name):
    for settings in root.findall("ElementSettings"):
        if settings.get("Type") == name:
            return settings
    fail("the saved file has no element %s" % name)


def sizes(root):
    """The scene numbers' and Action's font sizes in the saved file."""
    numbers = root.find("SceneNumberOptions").find("FontSpec").get("Size")
    action = element(root, "Action").find("FontSpec").get("Size")
    return numbers, action


def view(program, window):
    """The script view's pixels at the top of the script, as rows of the window's picture (an undo
    shows the selection it restores: the view is brought back to the top first)."""
    program.focus(window)
    program.xdotool("key", "ctrl+Home")
    time.sleep(0.8)
    picture = capture(program, window)
    return [tuple(picture.rgb(x, y) for x in range(VIEW_LEFT, VIEW_RIGHT, 2)) for y in range(VIEW_TOP, VIEW_BOTTOM, 2)]


def differing(a, b):
    """How many sampled pixels of two views differ."""
    return sum(1 for row_a, row_b in zip(a, b) for pa, pb in zip(row_a, row_b) if pa != pb)


def same_pages(a, b):
    # The caret's blink may differ between two pictures of the same pages: a line of a few pixels.
    return differing(a, b) <= CARET_PIXELS


def element_types(folder):
    return [line.split("\t", 1)[0] for line in read_file(folder, "state.txt").splitlines()[1:]]


def check_font(program, window, path):
    before_view = view(program, window)
    if sizes(saved(program, window, path)) != ("12", "12"):
        fail("the reference screenplay does not start at 12 points")
    dialog = open_format_item(program, window, FONT_ITEM)
    # From "Selected Text": the scene numbers' row, its size box; back to the table and down to Action.
    program.xdotool("key", "Down", "Tab", "Tab", "ctrl+a")
    program.xdotool("type", "18")
    program.xdotool("key", "shift+Tab", "shift+Tab", "Down", "Down", "Down", "Down", "Tab", "Tab", "ctrl+a")
    program.xdotool("type", "16")
    time.sleep(0.3)
    close(program, dialog, "Return")
    changed_view = view(program, window)
    if same_pages(changed_view, before_view):
        fail("the pages did not change after the font dialog")
    if sizes(saved(program, window, path)) != ("18", "16"):
        fail("the saved sizes after the font dialog are %r" % (sizes(ElementTree.parse(path).getroot()),))
    program.xdotool("key", "ctrl+z")
    undone_view = view(program, window)
    if sizes(saved(program, window, path)) != ("12", "12"):
        fail("undo did not restore both fonts: %r" % (sizes(ElementTree.parse(path).getroot()),))
    if not same_pages(undone_view, before_view):
        fail("the pages after undo are not the pages before the font dialog (%d pixels differ)" %
             differing(undone_view, before_view))
    program.xdotool("key", "ctrl+shift+z")
    redone_view = view(program, window)
    if sizes(saved(program, window, path)) != ("18", "16"):
        fail("redo did not apply both fonts again")
    if not same_pages(redone_view, changed_view):
        fail("the pages after redo are not the pages after the font dialog")
    print("font dialog: scene numbers 18, Action 16; undone and redone", flush=True)


def step_left_indent(program, dialog):
    """A click into the left indent's stepper on the Paragraph tab, then one step up."""
    click(program, dialog, 480, 183)
    program.xdotool("key", "Up")
    time.sleep(0.4)


def check_elements(program, window, path):
    before_view = view(program, window)
    before = element(saved(program, window, path), "Dialogue").find("ParagraphSpec").get("LeftIndent")
    dialog = open_format_item(program, window, ELEMENTS_ITEM)
    # Dialogue is the sixth element; the left indent's stepper is one step up.
    program.xdotool("key", "Home", "Down", "Down", "Down", "Down", "Down")
    time.sleep(0.3)
    step_left_indent(program, dialog)
    close(program, dialog, "Return")
    after = element(saved(program, window, path), "Dialogue").find("ParagraphSpec").get("LeftIndent")
    if abs(float(after) - (float(before) + 0.125)) > 0.006:  # the file keeps two decimals
        fail("Dialogue's left indent went from %s to %s, not one step" % (before, after))
    if same_pages(view(program, window), before_view):
        fail("the pages did not change with Dialogue's indent")
    unchanged_view = view(program, window)
    bytes_before = open(path, "rb").read()
    dialog = open_format_item(program, window, ELEMENTS_ITEM)
    program.xdotool("key", "Home", "Down", "Down", "Down", "Down", "Down")
    step_left_indent(program, dialog)
    close(program, dialog, "Escape")
    if not same_pages(view(program, window), unchanged_view) or window_name(program, window) != NAME:
        fail("cancelling the elements dialog changed the script")
    if open(path, "rb").read() != bytes_before:
        fail("the file changed")
    print("elements dialog: Dialogue's left indent %s -> %s; cancel changes nothing" % (before, after), flush=True)


def check_header(program, window, path):
    saved(program, window, path)
    bytes_before = open(path, "rb").read()
    dialog = open_format_item(program, window, HEADER_ITEM)
    program.xdotool("type", "--delay", "30", "DRAFT")
    time.sleep(0.3)
    typed = capture(program, dialog)
    program.xdotool("key", "ctrl+z")
    time.sleep(0.3)
    undone = capture(program, dialog)
    if typed.pixels == undone.pixels:
        fail("undo inside the header dialog changed nothing it shows")
    close(program, dialog, "Escape")
    if window_name(program, window) != NAME:
        fail("the header dialog, cancelled, marked the script changed")
    saved(program, window, path)
    if open(path, "rb").read() != bytes_before:
        fail("the header dialog, cancelled, changed the file")
    print("header dialog: typed, undone inside it, cancelled; the file is as it was", flush=True)


def check_reformat(program, window, folder):
    program.focus(window)
    program.xdotool("key", "ctrl+Home")
    time.sleep(0.3)
    before = element_types(folder)
    dialog = open_format_item(program, window, REFORMAT_ITEM)
    for key in ("2", "5", "6"):
        program.xdotool("key", key)
        time.sleep(0.4)
    time.sleep(0.3)
    walked = capture(program, window)
    close(program, dialog, "Escape")
    wait_for("the walked paragraphs", lambda: element_types(folder)[:3] == ["Action", "Dialogue", "Transition"])
    program.xdotool("key", "ctrl+z")
    wait_for("the last change undone", lambda: element_types(folder)[:3] == ["Action", "Dialogue", before[2]])
    if capture(program, window).pixels == walked.pixels:
        fail("the window shows the same after the undo")
    if before[2] == "Transition":
        fail("the third paragraph is a transition already")
    print("reformat dialog: %r -> Action, Dialogue, Transition; undo gives back %s" % (before[:3], before[2]),
          flush=True)


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        check_font(program, window, path)
        check_elements(program, window, path)
        check_header(program, window, path)
        check_reformat(program, window, folder)
        saved(program, window, path)
        quit_program(program, window)


def main():
    run_with_reference_file("dialogs_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
