#!/usr/bin/env python3
"""The real korvel program on an Xvfb display opens a version-4 screenplay (made by the tests'
writer of the old format, tests/interchange/data/four-file-corpus/script.kvr) with File > Open...:
after the note on the older format, a script window shows its scene heading, action, cue,
parenthetical, dialogue and transition as elements over its pages, and File > Title Page... shows
the title page the file gives (its title, by-line and contact line, with the author line and two
blank lines the reader puts between) as lines of text where those paragraphs lie; the same file
cut short opens nothing and says so. A picture of each window is kept in the folder named by KORVEL_XVFB_PICTURES
(when set) as PNG.

Usage: four_file_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or
xwd is missing.
"""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from interchange_on_xvfb import keep_picture, new_named, open_file, paragraphs_of, width_of  # noqa: E402
from xvfb_display import (Program, capture, click, fail, open_menu, page_lines, run_in_a_new_home,  # noqa: E402
                          wait_for, window_name)

EXPECTED = [("Scene Heading", "INT. HOUSE - DAY"), ("Action", "Anna waits."), ("Character", "ANNA"),
            ("Parenthetical", "(softly)"), ("Dialogue", "Hello."), ("Transition", "CUT TO:")]


def dismiss_note(program, known, picture=None):
    """The note that the file is of an older format, a box titled with the program's name,
    closed with Return."""
    note = wait_for("the note", lambda: [w for w in program.windows("Korvel")
                                         if w not in known and size_of(program, w)[0] >= 300
                                         and size_of(program, w)[1] >= 100])[0]
    time.sleep(1.5)
    if picture:
        keep_picture(program, note, picture)
    program.focus(note)
    time.sleep(0.3)
    program.xdotool("key", "Return")
    time.sleep(1.0)
    if note in program.shown_windows():
        # The OK button, at the box's bottom right.
        width, height = size_of(program, note)
        click(program, note, width - 50, height - 22)
    wait_for("the note to go", lambda: note not in program.shown_windows())


def show_title_page(program, window):
    """File > Title Page... (the sixth item up from the menu's first, as the keys wrap round):
    the title page's window, once its page shows its four lines of text."""
    known, menu = open_menu(program, window, "f")
    for _ in range(6):
        program.xdotool("key", "Up")
    time.sleep(0.3)
    program.xdotool("key", "Return")
    wait_for("the menu to close", lambda: menu not in program.shown_windows())
    page = wait_for("the title page's window", lambda: [
        w for w in sorted(program.shown_windows() - known) if window_name(program, w).startswith("Title Page")])[0]
    wait_for("the title page's lines", lambda: len(page_lines(capture(program, page))[2]) >= 4 or (
        time.sleep(0.2) or None))
    return page


def check_title_page(picture):
    """The title page the reader builds from the file: "OLD DRAFT", "by Anna Writer" and the
    author line one under another, two blank lines, then "Written and directed", all from the
    same left edge, their widths as their letters (9, 14, 20 and 20 of one width each)."""
    _, _, lines = page_lines(picture)
    if len(lines) != 4:
        fail("the title page shows %d lines of text: %r" % (len(lines), lines))
    tops = [line[0] for line in lines]
    pitch = tops[1] - tops[0]
    if pitch <= 0 or abs(tops[2] - tops[1] - pitch) > 2 or abs(tops[3] - tops[2] - 3 * pitch) > 4:
        fail("the title page's lines are not where its paragraphs lie: %r" % lines)
    lefts = [line[2] for line in lines]
    if max(lefts) - min(lefts) > 4:
        fail("the title page's lines do not begin at one edge: %r" % lines)
    widths = [line[3] - line[2] for line in lines]
    letter = widths[2] / 20.0
    for width, letters in zip(widths, (9, 14, 20, 20)):
        if abs(width - letters * letter) > 1.5 * letter:
            fail("the title page's lines are not its words: widths %r" % widths)


def size_of(program, window):
    geometry = program.xdotool("getwindowgeometry", window, check=False)
    for line in geometry.split("\n"):
        if "Geometry:" in line:
            width, height = line.split(":")[1].strip().split("x")
            return int(width), int(height)
    return 0, 0


def run(korvel, display, home, source):
    folder = os.path.join(home, "state")
    old = os.path.join(home, "Old Draft.kvr")
    shutil.copyfile(source, old)
    cut = os.path.join(home, "Cut Draft.kvr")
    with open(source, "rb") as f:
        data = f.read()
    with open(cut, "wb") as f:
        f.write(data[: len(data) // 2])
    with Program(korvel, display, folder) as program:
        first = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(first)
        time.sleep(0.3)

        known = program.shown_windows()
        open_file(program, old)
        dismiss_note(program, known, "four-file-note")
        window = wait_for("the version-4 script's window",
                          lambda: [w for w in program.shown_windows() - set(known)
                                   if size_of(program, w)[0] >= 600])[0]
        print("window: %s" % program.xdotool("getwindowname", window, check=False).strip(), flush=True)
        program.focus(window)
        found = wait_for("the read paragraphs", lambda: (lambda p: p if p == EXPECTED else None)(
            paragraphs_of(folder)) or (time.sleep(0.2) or None))
        if found != EXPECTED:
            fail("the version-4 script's paragraphs: %r" % found)
        print("version-4 script: %r" % found, flush=True)
        time.sleep(1.0)
        keep_picture(program, window, "four-file-script")

        page = show_title_page(program, window)
        check_title_page(capture(program, page))
        keep_picture(program, page, "four-file-title-page")
        print("title page: its four lines where its paragraphs lie", flush=True)
        program.focus(page)
        program.xdotool("key", "ctrl+w")
        wait_for("the title page's window to close", lambda: page not in program.shown_windows())

        program.focus(first)
        time.sleep(0.3)
        known = program.shown_windows()
        open_file(program, cut)
        dismiss_note(program, known)
        alert = wait_for("the message", lambda: [w for w in program.windows("Korvel")
                                                 if w not in known and width_of(program, w) >= 300])[0]
        time.sleep(0.5)
        keep_picture(program, "root", "four-file-refused")
        program.focus(alert)
        program.xdotool("key", "Return")
        wait_for("the message to go", lambda: alert not in program.shown_windows())
        if [w for w in program.shown_windows() - set(known) if size_of(program, w)[0] >= 600]:
            fail("the damaged version-4 file opened")
        print("damaged version-4 file: refused with a message", flush=True)
        program.process.kill()


SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "interchange", "data",
                      "four-file-corpus", "script.kvr")


def main():
    run_in_a_new_home("four_file_on_xvfb.py PATH_TO_KORVEL", ("Xvfb", "xdotool", "xwd"),
                      lambda korvel, display, home: run(korvel, display, home, SOURCE))


if __name__ == "__main__":
    main()
