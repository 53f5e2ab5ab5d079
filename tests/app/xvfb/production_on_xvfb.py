#!/usr/bin/env python3
"""A production pass over the reference screenplay with the real korvel program on an Xvfb
display, checked as the writer sees it and as the file keeps it. The reference screenplay (the
project's generator, filled into a new script) is opened from the command line in a home whose
settings save automatically at the shortest interval the preference offers, without asking.

- A misspelled word typed into the script is underlined with a red wavy line once the caret has
  left it, under the word and nowhere else.
- Ctrl+C puts the selected scene heading on the clipboard, where xclip reads it; lines put there
  by xclip come in with Ctrl+V as paragraphs.
- Navigate > Add Bookmark names the paragraph at the caret; from the top of the script Navigate >
  Next Bookmark brings the view back to it and selects it.
- Production > Lock Pages (its question about revision mode answered Cancel) shows the lock in
  the margin and saves every page locked.
- Production > Revision Mode, then typing: the saved file marks the typed words with the active
  revision set.
- A change left alone past the automatic-save interval is saved into the file.

Usage: production_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped)
when Xvfb, xdotool, xwd or xclip is missing.
"""
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, choose, clipboard, fail, is_dark, new_window, paragraphs,  # noqa: E402
                          quit_program, read_file, run_with_reference_file, wait_for, window_name)

SCENES = 124  # the reference screenplay, about 125 pages
NAME = "Reference.kvx"
# The automatic save's settings as the preferences store them: the record "AutO" (its byte
# count as an int32, then enabled as an int16, the interval in minutes as an int32 and ask first
# as an int16, big-endian) in the settings file's notation: on, every 3 minutes (the shortest
# choice), without asking.
AUTOSAVE_MINUTES = 3
AUTOSAVE_SETTINGS = "[General]\nAutO=@ByteArray(\\0\\0\\0\\b\\0\\x1\\0\\0\\0\\x%x\\0\\0)\n" % AUTOSAVE_MINUTES

MISSPELLED = "Qwxzrtl"
REVISED = "Fresh revised words. "
PASTED = ["PASTED LINE ONE.", "PASTED LINE TWO."]
BOOKMARK = "Finale"
AUTOSAVED = " Saved by itself."

# The script view in a new window, between the toolbar and the horizontal scroll bar: the page
# centred on the desk, which reaches MARGIN_RIGHT at the scroll bar; PAGE_RIGHT is far enough
# right for any column of the page.
VIEW_TOP = 70
VIEW_BOTTOM = 655
PAGE_RIGHT = 885
MARGIN_RIGHT = 885


def page_right(picture):
    """The page's right edge: the column after the rightmost paper pixel of a row in the view."""
    y = (VIEW_TOP + VIEW_BOTTOM) // 2
    for x in range(min(MARGIN_RIGHT, picture.width) - 1, 0, -1):
        if picture.rgb(x, y) == (255, 255, 255):
            return x + 1
    fail("no page in the view")


def is_red(rgb):
    r, g, b = rgb
    return r > 170 and r - g > 70 and r - b > 70


def changed_pixels(before, after, test, left=0, right=PAGE_RIGHT):
    """The pixels of the view that pass the test in the later picture and did not in the earlier,
    as (x, y); rows that did not change at all are skipped."""
    found = []
    for y in range(VIEW_TOP, min(VIEW_BOTTOM, after.height)):
        start = y * after.bytes_per_line
        if before.pixels[start:start + after.bytes_per_line] == after.pixels[start:start + after.bytes_per_line]:
            continue
        for x in range(left, min(right, after.width)):
            if test(after.rgb(x, y)) and not test(before.rgb(x, y)):
                found.append((x, y))
    return found


def different_rows(before, after):
    """How many rows of the view differ between the pictures."""
    line = after.bytes_per_line
    return sum(1 for y in range(VIEW_TOP, min(VIEW_BOTTOM, after.height))
               if before.pixels[y * line:(y + 1) * line] != after.pixels[y * line:(y + 1) * line])


def answer(program, known, keys, what):
    """Waits for the dialog the last command opened, types the keys into it and waits for it to go."""
    dialog = new_window(program, known)
    print("%s: %r" % (what, window_name(program, dialog)), flush=True)
    program.focus(dialog)
    time.sleep(0.5)
    for kind, value in keys:
        program.xdotool(kind, value)
    wait_for("the dialog to go", lambda: dialog not in program.shown_windows())


def settled(program, window, folder, what):
    """The window's picture once the program has written the state of what it shows (the writer
    writes it once a state stayed the same for a tick, so its repaints have reached the display)."""
    time.sleep(0.3)
    wait_for(what, lambda: read_file(folder, "state.txt").startswith("active=1"))
    time.sleep(0.5)
    return capture(program, window)


def saved_content(path):
    return ElementTree.parse(path).getroot().find("Content")


def paragraph_text(paragraph):
    return "".join(text.text or "" for text in paragraph.findall("Text"))


def check_spelling(program, window, folder):
    """A misspelled word at the end of the script gets the red wavy line under it."""
    program.xdotool("key", "ctrl+End", "Return")
    # The state lists no empty last paragraph: the picture is taken once the view had its time.
    time.sleep(1.0)
    before = settled(program, window, folder, "the empty paragraph shown")
    program.xdotool("type", "--delay", "10", MISSPELLED + " waits.")
    wait_for("the typed word", lambda: paragraphs(folder)[-1] == MISSPELLED + " waits.")
    # The word's mark shows once the caret has left it.
    program.xdotool("key", "Up")

    def underline():
        after = settled(program, window, folder, "the typed word shown")
        red = changed_pixels(before, after, is_red)
        return (after, red) if len(red) >= 10 else None

    after, red = wait_for("the red wavy line", underline)
    ink = [p for p in changed_pixels(before, after, is_dark) if p not in red]
    line = [p for p in ink if max(y for _, y in red) - 20 <= p[1] <= min(y for _, y in red)]
    if not line:
        fail("no typed text above the red line")
    red_left, red_right = min(x for x, _ in red), max(x for x, _ in red)
    ink_left, ink_right = min(x for x, _ in line), max(x for x, _ in line)
    height = max(y for _, y in red) - min(y for _, y in red)
    print("red line: x %d..%d, %d px high; the typed line's ink x %d..%d" % (red_left, red_right, height, ink_left,
                                                                              ink_right), flush=True)
    # Under the word alone: from its first letter, about half of "Qwxzrtl waits.", a wave.
    share = (red_right - red_left) / max(1, ink_right - ink_left)
    if abs(red_left - ink_left) > 4 or not 0.35 <= share <= 0.65 or height > 6:
        fail("the red line does not lie under the misspelled word alone")


def check_clipboard(program, folder):
    """Ctrl+C gives xclip the selected heading; xclip's lines come in with Ctrl+V."""
    heading = paragraphs(folder)[0]
    program.xdotool("key", "ctrl+Home", "shift+End", "ctrl+c")
    wait_for("the copied heading on the clipboard", lambda: clipboard(program).rstrip("\n") == heading)
    print("copied: %r" % clipboard(program), flush=True)
    clipboard(program, "\n".join(PASTED))
    program.xdotool("key", "ctrl+End", "Return", "ctrl+v")
    wait_for("the pasted lines", lambda: paragraphs(folder)[-2:] == PASTED)
    print("pasted: %r" % paragraphs(folder)[-2:], flush=True)


def check_bookmark(program, window, folder):
    """A bookmark on the last paragraph, then from the top Next Bookmark goes back to it."""
    program.xdotool("key", "ctrl+End", "Home")
    known = program.shown_windows()
    choose(program, window, "n", "a")
    answer(program, known, [("key", "ctrl+a"), ("type", BOOKMARK), ("key", "Return")], "add bookmark")
    program.focus(window)
    program.xdotool("key", "ctrl+Home")
    top = settled(program, window, folder, "the top of the script")
    choose(program, window, "n", "n")
    program.focus(window)
    jumped = settled(program, window, folder, "the view at the bookmark")
    # A caret's blink changes a line's rows; a view that moved changes most of them.
    moved = different_rows(top, jumped)
    if moved < (VIEW_BOTTOM - VIEW_TOP) // 2:
        fail("Next Bookmark left the view at the top of the script (%d rows changed)" % moved)
    # The bookmarked paragraph is selected: Ctrl+C gives xclip its text.
    clipboard(program, "nothing yet")
    program.xdotool("key", "ctrl+c")
    wait_for("the bookmarked paragraph on the clipboard", lambda: clipboard(program).rstrip("\n") == PASTED[-1])
    print("Next Bookmark selects %r" % clipboard(program), flush=True)
    program.xdotool("key", "Right")


def margin_ink(picture):
    return picture.count(is_dark, page_right(picture) + 3, VIEW_TOP, MARGIN_RIGHT, VIEW_TOP + 120, step=1)


def check_lock(program, window, folder):
    """Lock Pages shows the lock in the margin of the first page."""
    program.xdotool("key", "ctrl+Home")
    # The caret's line shows at the top of the view: the wheel brings the page's top margin in.
    program.xdotool("mousemove", "--window", window, "400", "300")
    for _ in range(5):
        program.xdotool("click", "4")
    before = margin_ink(settled(program, window, folder, "the top of the script"))
    known = program.shown_windows()
    choose(program, window, "p", "l")
    answer(program, known, [("key", "Escape")], "lock question")
    program.focus(window)

    def lock_shown():
        ink = margin_ink(settled(program, window, folder, "the locked script"))
        return ink if ink > before + 20 else None

    locked = wait_for("the lock in the margin", lock_shown)
    print("lock: %d dark pixels in the margin, %d before" % (locked, before), flush=True)


def check_revision(program, window, folder):
    """Revision Mode on (the status bar says so), then words typed into the first action."""
    choose(program, window, "p", "r")
    program.focus(window)
    wait_for("revision mode in the status bar", lambda: "Revision mode" in read_file(folder, "status.txt"))
    program.xdotool("key", "ctrl+Home", "Down")
    program.xdotool("type", "--delay", "10", REVISED)
    wait_for("the revised words", lambda: paragraphs(folder)[1].startswith(REVISED))
    print("typed in revision mode: %r" % paragraphs(folder)[1][:40], flush=True)


def check_saved(path, pages):
    """The saved file: every page locked, the revised words marked, the bookmark named."""
    root = ElementTree.parse(path).getroot()
    locked = root.findall("LockedPages/LockedPage")
    if len(locked) < pages:
        fail("the saved file locks %d pages of %d" % (len(locked), pages))
    revisions = root.find("Revisions")
    active = revisions.get("ActiveSet") if revisions is not None else None
    if active is None or revisions.get("RevisionMode") != "Yes":
        fail("the saved file has no revision mode on")
    content = root.find("Content").findall("Paragraph")
    marked = [t for t in content[1].findall("Text") if (t.text or "").startswith(REVISED.strip())]
    if not marked or marked[0].get("RevisionID") != active:
        fail("the typed words are not marked with the active set %s: %r" %
             (active, [(t.get("RevisionID"), t.text) for t in content[1].findall("Text")]))
    bookmarked = [p for p in content if p.get("Bookmark") == BOOKMARK]
    if len(bookmarked) != 1 or paragraph_text(bookmarked[0]) != PASTED[-1]:
        fail("the bookmark is not on the last paragraph")
    print("saved: %d pages locked, the typed words of set %s, the bookmark on %r" %
          (len(locked), active, PASTED[-1]), flush=True)


def check_autosave(program, window, folder, path, started):
    """A change left alone is saved once the interval has passed since the program started."""
    program.xdotool("key", "ctrl+End")
    program.xdotool("type", "--delay", "10", AUTOSAVED)
    wait_for("the change", lambda: paragraphs(folder)[-1].endswith(AUTOSAVED))
    wait_for("the window marked modified", lambda: window_name(program, window).endswith("*"))
    saved_at = os.stat(path).st_mtime_ns
    deadline = started + AUTOSAVE_MINUTES * 60 + TIMEOUT
    print("left alone %.0f s after the start" % (time.monotonic() - started), flush=True)
    while os.stat(path).st_mtime_ns == saved_at:
        if time.monotonic() > deadline:
            fail("the change was not saved %d minutes after the start" % AUTOSAVE_MINUTES)
        time.sleep(1)
    waited = time.monotonic() - started
    wait_for("the window's modified mark to go", lambda: not window_name(program, window).endswith("*"))
    time.sleep(0.5)
    last = paragraph_text(saved_content(path).findall("Paragraph")[-1])
    if not last.endswith(AUTOSAVED):
        fail("the file saved by itself lacks the change: %r" % last)
    if waited < AUTOSAVE_MINUTES * 60:
        fail("the file was saved by itself after %.0f s, before the interval" % waited)
    print("saved by itself %.0f s after the start" % waited, flush=True)


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "Korvel")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "Korvel.ini"), "w", encoding="ascii") as f:
        f.write(AUTOSAVE_SETTINGS)

    started = time.monotonic()
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        pages = int(read_file(folder, "pages.txt").split("\n")[0])
        print("opened: %d paragraphs on %d pages" % (len(paragraphs(folder)), pages), flush=True)
        check_spelling(program, window, folder)
        check_clipboard(program, folder)
        check_bookmark(program, window, folder)
        check_lock(program, window, folder)
        check_revision(program, window, folder)
        program.xdotool("key", "ctrl+s")
        wait_for("the window saved", lambda: window_name(program, window) == NAME)
        check_saved(path, pages)
        check_autosave(program, window, folder, path, started)
        quit_program(program)


def main():
    run_with_reference_file("production_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool", "xwd", "xclip"), run)


if __name__ == "__main__":
    main()
