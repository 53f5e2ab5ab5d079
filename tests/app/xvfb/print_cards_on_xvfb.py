#!/usr/bin/env python3
"""File > Print Cards... in the real korvel program on an Xvfb display, over the reference
screenplay of 12 scenes. The printer adjustment window opens from its button and Escape leaves it;
the grid layout is chosen (three across, five down) and OK runs the print dialog, whose printer is
a PDF file in the home. The PDF's page is rendered as a picture: the twelve cards stand framed in a
grid of three columns and four rows. Usage: print_cards_on_xvfb.py PATH_TO_KORVEL
PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped) when Xvfb, xdotool, xwd or pdftoppm is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, keep_picture, choose, click, fail, new_window,  # noqa: E402
                          pdf_files, quit_program, read_file, run_with_reference_file, wait_for,
                          window_name)

NAME = "Cards.kvx"
SCENES = 12
SHOTS = os.environ.get("KORVEL_CARDS_SHOTS")  # a folder to keep the pictures in, when set
# The dialog's layout: the grid's radio button, the printer adjustment button, OK.
GRID = (33, 112)
ADJUSTMENT = (100, 334)
OK = (66, 365)


def keep(program, window, name):
    return keep_picture(program, window, name, SHOTS)


def ink_bands(values, threshold):
    """The runs of positions whose ink count passes the threshold."""
    bands, inside = 0, False
    for value in values:
        if value > threshold and not inside:
            bands += 1
        inside = value > threshold
    return bands


def check_grid(pdf, home):
    prefix = os.path.join(home, "cards-page")
    subprocess.run(["pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-gray", pdf, prefix], check=True, timeout=TIMEOUT)
    page = [name for name in os.listdir(home) if name.startswith("cards-page")][0]
    with open(os.path.join(home, page), "rb") as f:
        data = f.read()
    # A binary greymap: "P5\nW H\n255\n" then a byte a pixel.
    parts = data.split(b"\n", 3)
    width, height = (int(v) for v in parts[1].split())
    pixels = parts[3]
    columns = [sum(1 for y in range(height) if pixels[y * width + x] < 200) for x in range(width)]
    rows = [sum(1 for x in range(width) if pixels[y * width + x] < 200) for y in range(height)]
    if SHOTS:
        subprocess.run(["convert", os.path.join(home, page), os.path.join(SHOTS, "cards-page.png")], check=False,
                       timeout=TIMEOUT)
    # The cards' frames: lines that run down (across) the whole grid, two to a card's column (row);
    # the lines inside a card run down one card only.
    across, down = ink_bands(columns, height * 0.6) // 2, ink_bands(rows, width * 0.8) // 2
    print("the printed page: cards framed in %d columns and %d rows" % (across, down), flush=True)
    return across, down


def run(korvel, display, home, reference_file):
    if not any(os.access(os.path.join(d, "pdftoppm"), os.X_OK) for d in os.environ.get("PATH", "").split(":")):
        print("SKIPPED: pdftoppm not installed", flush=True)
        sys.exit(77)
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        choose(program, window, "f", "d")
        dialog = wait_for("the print cards window", lambda: program.windows("Print Index Cards"))[0]
        time.sleep(0.5)
        click(program, dialog, *ADJUSTMENT)
        adjustment = wait_for("the printer adjustment window", lambda: program.windows("Printer Adjustment"))[0]
        keep(program, adjustment, "printer-adjustment")
        program.focus(adjustment)
        program.xdotool("key", "Escape")
        wait_for("the adjustment window to close", lambda: not program.windows("Printer Adjustment"))
        click(program, dialog, *GRID)
        keep(program, dialog, "print-cards-grid")
        before = pdf_files(home)
        known = program.shown_windows()
        click(program, dialog, *OK)
        printing = new_window(program, known)
        print("print dialog: %r" % window_name(program, printing), flush=True)
        program.focus(printing)
        time.sleep(0.5)
        program.xdotool("key", "Return")
        pdf = wait_for("the printed PDF", lambda: [p for p in pdf_files(home) - before if os.path.getsize(p) > 0])[0]
        time.sleep(1.0)
        across, down = check_grid(pdf, home)
        if across != 3 or down != 4:
            fail("the cards are not printed in a grid of 3 by 4: %d columns, %d rows" % (across, down))
        quit_program(program, window)


if __name__ == "__main__":
    run_with_reference_file("print_cards_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ["Xvfb", "xdotool", "xwd"], run)
