#!/usr/bin/env python3
"""The script-note and tags reports of the real korvel program on an Xvfb display, over the
reference screenplay: two notes inserted with Insert > ScriptNote and every speaker tagged with
Script > Tag All Characters; Production > Reports > ScriptNote Report... with its sort changed in
the sheet opens "<name> - Script Notes" listing both notes (checked as a picture and as text in its
printed PDF); Tags Report... opens "<name> - Tags Report" by scene, and by tag with the scene
headings once its sheet's by-tag button and box are chosen; the script keeps its selection
throughout. Screenshots of the sheets and the report windows are written to the folder given as
the third argument (when given).

Usage: note_tag_reports_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [SHOTS]. Exits 77
(skipped) when Xvfb, xdotool, xwd or pdftotext is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, fail, is_dark, new_window, print_with_dialog,  # noqa: E402
                          read_file, run_with_reference_file, wait_for, window_name)

SCENES = 124
NAME = "Reference.kvx"
SHOTS = sys.argv.pop() if len(sys.argv) == 4 else None
# The enabled items of Production > Reports, from the first.
SCRIPT_NOTE_REPORT = 1
TAGS_REPORT = 7


def shoot(program, window, name):
    if not SHOTS:
        return
    path = os.path.join(SHOTS, name + ".xwd")
    with open(path, "wb") as f:
        subprocess.run(["xwd", "-silent", "-id", window], env=program.env, stdout=f, timeout=TIMEOUT, check=True)
    subprocess.run(["convert", path, os.path.join(SHOTS, name + ".png")], timeout=TIMEOUT)


def open_sheet(program, window, downs, title):
    """Production > Reports > the item `downs` below the first, from the keyboard: its sheet."""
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
    shown = wait_for("the report sheet", lambda: sorted(program.shown_windows() - known))
    time.sleep(1)
    sheet = [w for w in shown if title in window_name(program, w)]
    if not sheet:
        fail("no %s sheet among %s" % (title, [window_name(program, w) for w in shown]))
    return sheet[0]


def printed_text(program, window, home, name):
    path = print_with_dialog(program, window, home)
    result = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, timeout=TIMEOUT)
    os.rename(path, os.path.join(home, name + ".pdf"))
    return result.stdout if result.returncode == 0 else ""


def insert_note(program, window, folder):
    """Insert > ScriptNote at the caret; the focus comes back to the script."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+i")
    menu = new_window(program, known)
    time.sleep(0.3)
    program.xdotool("key", "Return")
    wait_for("the Insert menu to close", lambda: menu not in program.shown_windows())
    time.sleep(1)
    program.focus(window)
    wait_for("the focus back in the script", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))


def report_window(program, title, what, shot):
    window = wait_for(what, lambda: program.windows(title))[0]
    time.sleep(2)
    shoot(program, window, shot)
    picture = capture(program, window)
    if picture.count(is_dark, 60, 60, picture.width - 20, picture.height - 40) < 100:
        fail("the window %r shows no text" % title)
    return window


def check_selection(program, window, folder, selection, after):
    """The script keeps its caret. Every script window writes its selection to the same file when
    that changes, a screenplay report's window too: the caret is moved right and back, so that the
    script's window writes its own last."""
    program.focus(window)
    time.sleep(1)
    for key in ("Right", "Left"):
        program.xdotool("key", key)
        time.sleep(0.7)
    if read_file(folder, "selection.txt") != selection:
        fail("the script's selection moved after %s: %r, was %r" % (after, read_file(folder, "selection.txt"),
                                                                     selection))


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
        program.xdotool("key", "ctrl+Home")
        time.sleep(0.5)
        for downs in (6, 40):
            for _ in range(downs):
                program.xdotool("key", "Down")
            time.sleep(0.5)
            insert_note(program, window, folder)
        # Script > Tag Mode, Script > Tag All Characters (the menu's last items), Tag Mode off.
        for item, ups in (("Tag Mode", 1), ("Tag All Characters", 1), ("Tag Mode", 2)):
            program.focus(window)
            known = program.shown_windows()
            program.xdotool("key", "alt+s")
            menu = new_window(program, known)
            time.sleep(0.5)
            for _ in range(ups):
                program.xdotool("key", "Up")
            program.xdotool("key", "Return")
            wait_for("the Script menu to close after " + item, lambda: menu not in program.shown_windows())
            time.sleep(1.5)
        program.focus(window)
        time.sleep(1)
        selection = read_file(folder, "selection.txt")

        sheet = open_sheet(program, window, SCRIPT_NOTE_REPORT, "Script Note Report")
        shoot(program, sheet, "script-note-sheet")
        program.focus(sheet)
        program.xdotool("key", "Down")  # the sort: Name
        time.sleep(0.3)
        shoot(program, sheet, "script-note-sheet-sorted")
        program.xdotool("key", "Return")
        report = report_window(program, "Reference - Script Notes", "the script-note report's window",
                               "script-note-report")
        printed = printed_text(program, report, home, "script-note-report")
        if "REFERENCE -- SCRIPT NOTES" not in printed:
            fail("the printed script-note report has no title: %r" % printed[:300])
        if printed.count("Created:") != 2 or printed.count("Modified:") != 2 or printed.count(" Pg ") != 2:
            fail("the printed script-note report does not list the two notes: %r" % printed[:600])
        print("the script-note report lists two notes", flush=True)
        check_selection(program, window, folder, selection, "the script-note report")

        sheet = open_sheet(program, window, TAGS_REPORT, "Tags Report")
        shoot(program, sheet, "tags-sheet")
        program.focus(sheet)
        program.xdotool("key", "Return")
        report = report_window(program, "Reference - Tags Report", "the tags report's window", "tags-report-by-scene")
        printed = printed_text(program, report, home, "tags-report-by-scene")
        upper = printed.upper()
        if "TAGS REPORT BY SCENE" not in upper or "INT." not in upper:
            fail("the printed tags report by scene lacks its title or scenes: %r" % printed[:400])
        print("the tags report by scene printed: %d characters" % len(printed), flush=True)
        check_selection(program, window, folder, selection, "the tags report by scene")
        # By tag with the scene headings: the sheet's button and box from their keys.
        program.focus(report)
        program.xdotool("key", "ctrl+w")
        wait_for("the report window to close", lambda: report not in program.shown_windows())
        sheet = open_sheet(program, window, TAGS_REPORT, "Tags Report")
        program.focus(sheet)
        program.xdotool("key", "alt+t")
        time.sleep(0.3)
        program.xdotool("key", "alt+h")
        time.sleep(0.3)
        shoot(program, sheet, "tags-sheet-by-tag")
        program.xdotool("key", "Return")
        report = report_window(program, "Reference - Tags Report", "the tags report's window by tag",
                               "tags-report-by-tag")
        printed = printed_text(program, report, home, "tags-report-by-tag")
        upper = printed.upper()
        if "TAGS REPORT BY TAG" not in upper or "INT." not in upper:
            fail("the printed tags report by tag lacks its title or scene lines: %r" % printed[:400])
        print("the tags report by tag printed: %d characters" % len(printed), flush=True)
        check_selection(program, window, folder, selection, "the tags report by tag")
        print("the script kept its selection", flush=True)
        program.process.kill()


def main():
    run_with_reference_file("note_tag_reports_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [SHOTS]",
                            ["Xvfb", "xdotool", "xwd", "pdftotext"], run)


if __name__ == "__main__":
    main()
