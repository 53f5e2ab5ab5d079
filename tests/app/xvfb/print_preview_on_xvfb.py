#!/usr/bin/env python3
"""File > Print Preview... of the real korvel program on an Xvfb display, over a reference
screenplay (the project's generator) opened from the command line.

- The preview opens on two sheets; the "Two Pages" box switched off shows one sheet.
- A page number typed into the page field shows that page: the sheet's picture changes.
- Close stores the sheet mode: opened again, the preview shows one sheet.
- Print... leaves the preview and prints through the print dialog into a PDF of the script's pages.

Usage: print_preview_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE.
Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, fail, new_window, pdf_files, quit_program,  # noqa: E402
                          read_file, run_with_reference_file, wait_for, window_name)

SCENES = 12
NAME = "Preview.kvx"
SHOTS = os.environ.get("KORVEL_SCREENSHOTS")


def ground(rgb):
    return rgb == (128, 128, 128)


def sheets(picture):
    """How many sheets lie side by side across the middle row of the view (the strip of controls
    at the right left out): the stretches between runs of the grey ground."""
    y = picture.height // 2
    runs, on_sheet, gap = 0, False, 0
    for x in range(0, picture.width - 100):
        if ground(picture.rgb(x, y)):
            gap += 1
            if gap >= 4:
                on_sheet = False
        else:
            gap = 0
            if not on_sheet:
                runs, on_sheet = runs + 1, True
    return runs


def shot(program, window, name):
    picture = capture(program, window)
    if SHOTS:
        subprocess.run(["convert", "xwd:-", os.path.join(SHOTS, name + ".png")],
                       input=subprocess.run(["xwd", "-silent", "-id", window], env=program.env,
                                            capture_output=True).stdout)
    return picture


def open_preview(program, window):
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+f")
    time.sleep(0.6)
    menu = new_window(program, known)
    if SHOTS:
        shot(program, menu, "file_menu")
    program.xdotool("key", "v")
    preview = new_window(program, known | {menu})
    wait_for("the preview's title", lambda: window_name(program, preview) == "Print Preview")
    time.sleep(1.5)
    program.focus(preview)
    return preview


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
        preview = open_preview(program, window)
        two = shot(program, preview, "two_sheets")
        if sheets(two) != 2:
            fail("the preview opened on %d sheets, not two" % sheets(two))
        # The check box's mnemonic switches it off.
        program.xdotool("key", "alt+t")
        time.sleep(0.8)
        one = shot(program, preview, "one_sheet")
        if sheets(one) != 1:
            fail("the \"Two Pages\" box switched off shows %d sheets" % sheets(one))
        program.xdotool("key", "alt+g", "ctrl+a")
        program.xdotool("type", "3")
        program.xdotool("key", "Return")
        time.sleep(0.8)
        third = shot(program, preview, "page_three")
        if third.pixels == one.pixels:
            fail("typing 3 into the page field did not change the sheet")
        program.xdotool("key", "Escape")
        wait_for("the preview to close", lambda: preview not in program.shown_windows())
        preview = open_preview(program, window)
        again = shot(program, preview, "opened_again")
        if sheets(again) != 1:
            fail("the sheet mode was not kept by Close: %d sheets" % sheets(again))
        print("print preview: two sheets, one sheet, page 3, the mode kept", flush=True)
        before = pdf_files(home)
        known = program.shown_windows()
        program.xdotool("key", "alt+p")
        dialog = new_window(program, known)
        print("print dialog: %r" % window_name(program, dialog), flush=True)
        program.focus(dialog)
        time.sleep(0.5)
        program.xdotool("key", "Return")
        known.add(dialog)
        deadline = time.monotonic() + TIMEOUT
        while not [p for p in pdf_files(home) - before if os.path.getsize(p) > 0]:
            if time.monotonic() > deadline:
                fail("no PDF file was printed from the preview")
            for question in sorted(program.shown_windows() - known):
                time.sleep(0.2)
                if question in program.shown_windows() and program.takes_keys(question):
                    name = window_name(program, question)
                    print("after the print dialog: %r" % name, flush=True)
                    program.xdotool("key", "alt+p" if name == "Format Assistant" else "Return")
                    known.add(question)
            time.sleep(0.1)
        print("printed from the preview", flush=True)
        quit_program(program, window)


def main():
    run_with_reference_file("print_preview_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
