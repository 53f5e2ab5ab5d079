#!/usr/bin/env python3
"""The reports of the real korvel program on an Xvfb display, over the reference screenplay:
Production > Reports > Scene Report..., the sort changed in its sheet and OK, opens a window
"<name> - Scenes" listing the scenes in that order (checked as text in its printed PDF and as a
picture) while the script keeps its selection; a second sheet changed and cancelled leaves the
stored options byte for byte; the cast, script, statistics, character and location reports open their windows the same way, and
each report prints to PDF. Screenshots of the sheet and of each report window are written to the
folder given as the third argument (when given).

Usage: reports_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [SHOTS]. Exits 77 (skipped)
when Xvfb, xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, fail, is_dark, print_with_dialog, read_file,  # noqa: E402
                          run_with_reference_file, wait_for, window_name)

SCENES = 124
NAME = "Reference.kvx"
SHOTS = sys.argv.pop() if len(sys.argv) == 4 else None


def shoot(program, window, name):
    if not SHOTS:
        return
    path = os.path.join(SHOTS, name + ".xwd")
    with open(path, "wb") as f:
        subprocess.run(["xwd", "-silent", "-id", window], env=program.env, stdout=f, timeout=TIMEOUT, check=True)
    subprocess.run(["convert", path, os.path.join(SHOTS, name + ".png")], timeout=TIMEOUT)


def open_report(program, window, downs):
    """Production > Reports > the enabled item `downs` below the first, from the keyboard."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+p")
    time.sleep(0.5)
    program.xdotool("key", "Up")
    program.xdotool("key", "Right")
    time.sleep(0.5)
    for _ in range(downs):
        program.xdotool("key", "Down")
    program.xdotool("key", "Return")
    return wait_for("the report sheet", lambda: sorted(program.shown_windows() - known))


def stored_options(key):
    """The stored record of the key as the settings file keeps it (None when not stored)."""
    path = os.path.join(os.environ["XDG_CONFIG_HOME"], "Korvel", "Korvel.ini")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith(key + "="):
                return line
    return None


def printed_text(program, window, home, name):
    """The window printed to PDF through its print dialog, as text; the file is then moved aside,
    so that the next print writes a new one (without the question about replacing it)."""
    path = print_with_dialog(program, window, home)
    result = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, timeout=TIMEOUT)
    os.rename(path, os.path.join(home, name + ".pdf"))
    return result.stdout if result.returncode == 0 else ""


def headings_in(text):
    return [line.split()[0:4] for line in text.splitlines() if line.strip().startswith(("INT.", "EXT.", "INT./EXT."))]


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        time.sleep(2)
        # A caret somewhere in the script, which the reports leave where it is.
        for _ in range(6):
            program.xdotool("key", "Down")
        time.sleep(1)
        selection = read_file(folder, "selection.txt")
        shown = open_report(program, window, 0)
        time.sleep(1)
        sheet = [w for w in shown if "Scene Report" in window_name(program, w)]
        if not sheet:
            fail("no scene report sheet among %s" % [window_name(program, w) for w in shown])
        shoot(program, sheet[0], "scene-sheet")
        program.focus(sheet[0])
        program.xdotool("key", "Down")
        time.sleep(0.3)
        shoot(program, sheet[0], "scene-sheet-sorted")
        known = program.shown_windows()
        program.xdotool("key", "Return")
        report = wait_for("the scene report's window", lambda: program.windows("Reference - Scenes"))[0]
        time.sleep(2)
        shoot(program, report, "scene-report")
        picture = capture(program, report)
        if picture.count(is_dark, 150, 60, 750, 640) < 2000:
            fail("the scene report's window shows no text")
        stored = stored_options("ScrT")
        if stored is None:
            fail("the scene report's options were not stored")
        printed = printed_text(program, report, home, "scene-report")
        if "REFERENCE -- SCENES" not in printed:
            fail("the printed scene report has no title: %r" % printed[:300])
        headings = [line.strip() for line in printed.splitlines() if line.strip()[:4] in ("INT.", "EXT.")]
        keys = [h.split("  ")[0].strip().upper() for h in headings]
        if len(keys) < SCENES or keys[:SCENES] != sorted(keys[:SCENES]):
            fail("the scenes are not listed by heading: %r" % keys[:8])
        print("the scene report lists %d headings in heading order" % len(keys), flush=True)
        # The script keeps its caret (its window writes its selection whenever it changes).
        program.focus(window)
        time.sleep(1)
        if read_file(folder, "selection.txt") != selection:
            fail("the script's selection moved: %r, was %r" % (read_file(folder, "selection.txt"), selection))
        # A second sheet, changed and cancelled, stores the options as they were.
        sheet = open_report(program, window, 0)[0]
        time.sleep(1)
        program.focus(sheet)
        program.xdotool("key", "Down")
        program.xdotool("key", "Escape")
        wait_for("the sheet to close", lambda: sheet not in program.shown_windows())
        time.sleep(1)
        if stored_options("ScrT") != stored:
            fail("cancelling the sheet changed the stored options")
        print("a cancelled sheet left the stored options as they were", flush=True)
        # The items: Scene, ScriptNote, Script, Character, Location, Cast, Statistics, Tags.
        for downs, title, shot in ((5, "Reference - Cast Report", "cast-report"),
                                   (2, "Reference - Script Report", "script-report"),
                                   (6, "Reference - Statistics", "statistics-report"),
                                   (3, "Reference - Character Report .+", "character-report"),
                                   (4, "Reference - Location Report", "location-report")):
            open_report(program, window, downs)
            time.sleep(1)
            program.xdotool("key", "Return")
            report = wait_for("the report's window " + title, lambda: program.windows(title))[0]
            time.sleep(2)
            shoot(program, report, shot)
            printed = printed_text(program, report, home, shot)
            if "REFERENCE -- " not in printed:
                fail("the printed %s has no title" % title)
            print("%s printed: %d characters" % (title, len(printed)), flush=True)
            if shot == "character-report" and ("summary" not in printed.lower() or
                                               "appearances" not in printed.lower()):
                fail("the printed character report lacks its summary or appearances: %r" % printed[:300])
            if shot == "location-report" and " scenes)" not in printed.lower():
                fail("the printed location report has no groups: %r" % printed[:300])
            if shot == "statistics-report":
                lowered = printed.lower()
                for wanted in ("script statistics", "words:", "elements", "scene heading", "characters"):
                    if wanted not in lowered:
                        fail("the printed statistics report lacks %r" % wanted)
        print("reports opened", flush=True)
        program.process.kill()


def main():
    run_with_reference_file("reports_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [SHOTS]",
                            ["Xvfb", "xdotool", "xwd", "pdftotext"], run)


if __name__ == "__main__":
    main()
