#!/usr/bin/env python3
"""Revision sets set up in the revisions dialog, with the real korvel program on an Xvfb display.
A short reference screenplay (the project's generator) is opened from the command line.

- Production > Revisions... opens the dialog; New adds a set, which is given the mark "#", made
  the active set with Next, and revision mode is ticked; OK (Return) closes the dialog.
- Words typed into the first action then show the new set's mark in the page's right margin,
  beside the typed line, where nothing was before.
- Ctrl+S saves the set, its mark, the active set and revision mode; the typed words carry the set.
- Ctrl+P prints through the print dialog to a PDF file, where pdftotext finds the mark with its
  right end at the mark location, 7.75 inches (558 points) from the page's left edge, on the
  typed line.

Usage: revisions_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped)
when Xvfb, xdotool, xwd or pdftotext is missing.
"""
import os
import re
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, fail, is_dark, new_window, paragraphs, print_with_dialog,  # noqa: E402
                          quit_program, read_file, run_with_reference_file, wait_for, window_name)

SCENES = 3
NAME = "Revised.kvx"
MARK = "#"
REVISED = "Fresh revised words. "
MARK_LOCATION = 558.0
# The script view of a new window, between the toolbar and the horizontal scroll bar.
VIEW_TOP = 70
VIEW_BOTTOM = 655
MARGIN_RIGHT = 885


def settled(program, window, folder, what):
    """The window's picture once the program has written the state of what it shows."""
    time.sleep(0.3)
    wait_for(what, lambda: read_file(folder, "state.txt").startswith("active=1"))
    time.sleep(0.5)
    return capture(program, window)


def page_right(picture):
    """The page's right edge: the column after the rightmost paper pixel of a row in the view."""
    y = (VIEW_TOP + VIEW_BOTTOM) // 2
    for x in range(min(MARGIN_RIGHT, picture.width) - 1, 0, -1):
        if picture.rgb(x, y) == (255, 255, 255):
            return x + 1
    fail("no page in the view")


def new_ink(before, after, left, right):
    """The dark pixels of the later picture, between the columns, that were not dark before."""
    found = []
    for y in range(VIEW_TOP, min(VIEW_BOTTOM, after.height)):
        for x in range(left, min(right, after.width)):
            if is_dark(after.rgb(x, y)) and not is_dark(before.rgb(x, y)):
                found.append((x, y))
    return found


def open_revisions_dialog(program, window):
    """Production > Revisions... from the keyboard; answers the dialog, given the keyboard."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+p")
    menu = new_window(program, known)
    time.sleep(0.3)
    # The menu opens on its first item, Revision Mode; with only a caret in the script Mark Revised
    # and Clear Revised are disabled and passed over, so the next item down is Revisions...
    program.xdotool("key", "Down")
    program.xdotool("key", "Return")
    wait_for("the menu to close", lambda: menu not in program.shown_windows())
    dialog = new_window(program, known | {menu})
    print("revisions dialog: %r" % window_name(program, dialog), flush=True)
    program.focus(dialog)
    time.sleep(0.5)
    return dialog


def set_up_revisions(program, window):
    """Production > Revisions..., a new set with the mark "#" made active, revision mode on, OK."""
    dialog = open_revisions_dialog(program, window)
    program.xdotool("key", "alt+n")
    time.sleep(0.2)
    program.xdotool("key", "alt+a", "ctrl+a")
    program.xdotool("type", MARK)
    # The reference screenplay has four sets: the new one is the fifth. A button's key clicks it
    # with a short animation, during which a second press is lost.
    for _ in range(4):
        program.xdotool("key", "alt+x")
        time.sleep(0.3)
    program.xdotool("key", "alt+m")
    time.sleep(0.2)
    program.xdotool("key", "Return")
    wait_for("the dialog to go", lambda: dialog not in program.shown_windows())
    program.focus(window)


def type_revised(program, window, folder):
    """Words typed into the first action; answers the view's pictures before and after."""
    program.xdotool("key", "ctrl+Home", "Down", "Home")
    before = settled(program, window, folder, "the top of the script")
    program.xdotool("type", "--delay", "10", REVISED)
    wait_for("the revised words", lambda: paragraphs(folder)[1].startswith(REVISED))
    # The caret leaves the line, so that its blink does not count as ink.
    program.xdotool("key", "ctrl+End")
    program.xdotool("key", "ctrl+Home", "Down", "Home")
    after = settled(program, window, folder, "the typed words shown")
    return before, after


def check_margin(before, after):
    right = page_right(after)
    # The margin right of the text column: from 6.5 inches of the page on, to the page's edge.
    ink = new_ink(before, after, right - 110, right)
    if len(ink) < 4:
        fail("no mark in the right margin after typing in revision mode (%d new dark pixels)" % len(ink))
    xs = [x for x, _ in ink]
    ys = [y for _, y in ink]
    print("mark on screen: x %d..%d, y %d..%d (page's right edge at %d)" % (min(xs), max(xs), min(ys), max(ys), right),
          flush=True)


def check_saved(path):
    root = ElementTree.parse(path).getroot()
    revisions = root.find("Revisions")
    if revisions is None or revisions.get("RevisionMode") != "Yes":
        fail("the saved file has no revision mode on")
    sets = revisions.findall("Revision")
    added = [s for s in sets if s.get("Name", "").startswith("New Revision")]
    if len(added) != 1 or added[0].get("Mark") != MARK:
        fail("the saved file lacks the new set with its mark: %r" % [(s.get("Name"), s.get("Mark")) for s in sets])
    if revisions.get("ActiveSet") != added[0].get("ID"):
        fail("the new set %s is not the active one (%s)" % (added[0].get("ID"), revisions.get("ActiveSet")))
    texts = root.find("Content").findall("Paragraph")[1].findall("Text")
    marked = [t for t in texts if (t.text or "").startswith(REVISED.strip())]
    if not marked or marked[0].get("RevisionID") != added[0].get("ID"):
        fail("the typed words do not carry the new set: %r" % [(t.get("RevisionID"), t.text) for t in texts])
    print("saved: set %r (id %s, mark %r) active, revision mode on" %
          (added[0].get("Name"), added[0].get("ID"), MARK), flush=True)


def check_pdf(path):
    """The mark on the printed page: a word "#" whose right end stands at the mark location, on
    the line of the typed words."""
    html = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "3", path, "-"], capture_output=True, text=True)
    if html.returncode != 0:
        fail("pdftotext cannot read %s: %s" % (path, html.stderr))
    words = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                       html.stdout)
    marks = [(float(x0), float(y0), float(x1), float(y1)) for x0, y0, x1, y1, text in words if text == MARK]
    fresh = [(float(y0), float(y1)) for x0, y0, x1, y1, text in words if text == "Fresh"]
    if not marks or not fresh:
        fail("the printed PDF lacks the mark or the typed words (%d marks, %d typed)" % (len(marks), len(fresh)))
    mark = marks[0]
    if abs(mark[2] - MARK_LOCATION) > 1.5:
        fail("the printed mark ends at x %.1f, not at the mark location %.0f" % (mark[2], MARK_LOCATION))
    if not any(abs(mark[3] - y1) < 3 for _, y1 in fresh):
        fail("the printed mark (y %.1f..%.1f) is not on the typed line %r" % (mark[1], mark[3], fresh))
    print("printed mark: x %.1f..%.1f, y %.1f..%.1f" % (mark[0], mark[2], mark[1], mark[3]), flush=True)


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
        set_up_revisions(program, window)
        before, after = type_revised(program, window, folder)
        check_margin(before, after)
        program.xdotool("key", "ctrl+s")
        wait_for("the window saved", lambda: window_name(program, window) == NAME)
        check_saved(path)
        check_pdf(print_with_dialog(program, window, home))
        quit_program(program, window)


def main():
    run_with_reference_file("revisions_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool", "xwd", "pdftotext"), run)


if __name__ == "__main__":
    main()
