#!/usr/bin/env python3
"""The planning features of the real korvel program on the 124-scene reference screenplay, on an
Xvfb display, as a writer goes through them in one session, the navigator hidden since the last
session (so never made until the View menu asks for it):

- a double click on a scene's bar in the story map strip moves the script text to that scene's
  heading, with the navigator never opened;
- View > Show Navigator opens the navigator, Ctrl+Shift+N hides it and shows it again;
- the scene of the caret is chosen in the navigator's Scenes tab and given the colour Green from
  its Color pop-up: the strip shows the blue marker with its stem over the caret and that scene's
  bar in green;
- the Scenes tab's CSV button writes the file chosen in its save panel;
- on the beat board a card dragged onto the strip, then its marker dragged along the strip to page
  40, and the marker's Show selects the card on the board; the saved file holds page goal 40;
- View > Index Cards - Script draws the scenes' text on the cards, which Summary leaves empty;
- the script cards printed through Ctrl+P hold the scenes' text for pdftotext.

The steps reuse the drivers that check each feature on its own; the program's state comes from
its test state folder (state.txt, pages.txt, navigator.txt).

Usage: planning_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped) when
Xvfb, xdotool, xwd or pdftotext is missing.
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from beat_board_on_xvfb import cards  # noqa: E402
from navigator_on_xvfb import check_csv_export, keys_in, navigator, wait_shown, wait_state  # noqa: E402
from navigator_on_xvfb import click as click_at  # noqa: E402
from scene_panes_on_xvfb import summary_then_script_cards  # noqa: E402
from story_map_commands_on_xvfb import (GOAL, goal_then_show, MAP_WIDTH, SCENE_ROW, SETTINGS, TARGET_PAGES,  # noqa: E402
                                        go_to_a_scene, page_x)
from story_map_drawing_on_xvfb import check_marker, marker  # noqa: E402
from story_map_on_xvfb import saved_story_map  # noqa: E402
from story_map_scenes_on_xvfb import heading_pages  # noqa: E402
from tag_mode_on_xvfb import write_png  # noqa: E402
from xvfb_display import (TIMEOUT, Program, capture, click, fail, new_window, print_with_dialog,  # noqa: E402
                          quit_program, run_with_reference_file, wait_for)

NAME = "Reference.kvx"
# The navigator is put below the strip and right of the pages the steps look at.
NAVIGATOR_PLACE = ("820", "330")
# A folder the pictures of the steps are written to, for a look at what failed.
SAVE_PICTURES = os.environ.get("PLANNING_PICTURES")
GREEN_ENTRY = 6  # the Color pop-up's entries: None, Pink, Red, Orange, Yellow, Lime, Green...


def save_picture(program, window, name):
    if SAVE_PICTURES:
        os.makedirs(SAVE_PICTURES, exist_ok=True)
        write_png(capture(program, window), os.path.join(SAVE_PICTURES, name + ".png"))


def is_green(rgb):
    r, g, b = rgb
    return g > 150 and g - r > 80 and g - b > 80


def colour_caret_scene(program, folder, palette, window, pixels_per_page, headings):
    """Chooses, in the Scenes tab, a scene whose bar lies within the window and gives it Green
    from the Color pop-up; the strip draws that bar in green and the blue marker over the caret."""
    state = wait_state(folder, "the Scenes tab's rows on the screen",
                       lambda n: n.fields.get("tab") == "Scenes" and n.row_places and
                       n.fields.get("frame", "").startswith(",".join(NAVIGATOR_PLACE) + ","))
    shown = [row for row in sorted(state.row_places) if row + 1 < len(headings) and
             headings[row + 1] >= headings[row] + 2 and page_x(pixels_per_page, headings[row + 1]) < 800]
    if not shown:
        fail("no scene row shown whose bar lies within the window: rows %r" % sorted(state.row_places))
    row = shown[0]
    span = (page_x(pixels_per_page, headings[row]), page_x(pixels_per_page, headings[row + 1] - 1))
    before = capture(program, window).count(is_green, span[0], SCENE_ROW, span[1], SCENE_ROW + 1, step=1)
    program.focus(palette)
    click_at(program, state.row_places[row])
    chosen = wait_state(folder, "the scene's properties under the table",
                        lambda n: n.fields.get("selected") == str(row) and "popup:color" in n.fields)
    place = chosen.fields["popup:color"].split("\t")[0].split(",")
    known = program.shown_windows()
    program.xdotool("mousemove", "--sync", place[0], place[1])
    program.xdotool("click", "1")
    popup = new_window(program, known)
    time.sleep(0.4)
    for key in ["Home"] + ["Down"] * GREEN_ENTRY + ["Return"]:
        program.xdotool("key", key)
        time.sleep(0.1)
    wait_for("the pop-up to close", lambda: popup not in program.shown_windows())
    wait_state(folder, "the pop-up showing Green", lambda n: n.fields.get("popup:color", "").endswith("\tGreen"))
    print("the navigator gave scene %d the colour Green" % (row + 1), flush=True)
    width = span[1] - span[0]
    green = wait_for("the scene's bar in green", lambda: (lambda n: n if n > width // 2 else None)(
        capture(program, window).count(is_green, span[0], SCENE_ROW, span[1], SCENE_ROW + 1, step=1)))
    if before:
        fail("the scene's bar was green before its colour was chosen")
    program.focus(window)
    time.sleep(0.3)
    bounds = wait_for("the blue marker over the caret", lambda: marker(capture(program, window)))
    check_marker(capture(program, window), bounds)
    print("the strip shows the scene's bar in green (%d of %d pixels) and the blue marker" % (green, width),
          flush=True)


def words(text):
    return re.sub(r"\s+", " ", text).strip()


def check_printed_cards(program, window, home, folder):
    """Ctrl+P on the script cards: the Print Index Cards dialog and the print dialog confirmed;
    pdftotext finds the first scenes' headings and text in the PDF."""
    pdf = print_with_dialog(program, window, home)
    text = words(subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, timeout=TIMEOUT,
                                check=True).stdout)
    lines = [line.split("\t", 1) for line in open(os.path.join(folder, "state.txt"), encoding="utf-8")
             .read().split("\n")[1:] if "\t" in line]
    headings = [words(t) for element, t in lines if element == "Scene Heading"]
    action = [words(t) for element, t in lines if element == "Action" and len(t) > 20]
    missing = [h for h in headings[:2] if h not in text]
    if missing or not action or words(action[0])[:20] not in text:
        fail("the printed cards' text lacks %r (or the first action); pdftotext read %r" % (missing, text[:300]))
    print("the printed cards hold the scenes' text: %d characters for pdftotext" % len(text), flush=True)


def run(korvel, display, home, maker):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    subprocess.run([maker, "124", path], check=True, timeout=TIMEOUT, capture_output=True)
    settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "Korvel")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "Korvel.ini"), "w", encoding="ascii") as f:
        f.write(SETTINGS)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the script window", lambda: program.windows(NAME))[0]
        program.focus(window)
        count, headings = wait_for("the pages of the headings", lambda: heading_pages(folder))
        pixels_per_page = MAP_WIDTH / max(count, TARGET_PAGES)
        if program.windows("Navigator"):
            fail("the navigator shows, though it was hidden")
        go_to_a_scene(program, window, folder, pixels_per_page, headings)

        # View > Show Navigator (its letter is H), then its key both ways.
        keys_in(program, window, "alt+v", "h")
        wait_shown(folder, True)
        palette = wait_for("the navigator window", lambda: program.windows("Navigator"))[0]
        program.xdotool("windowmove", "--sync", palette, *NAVIGATOR_PLACE)
        print("View > Show Navigator opened the navigator", flush=True)
        keys_in(program, window, "ctrl+shift+n")
        wait_shown(folder, False)
        keys_in(program, window, "ctrl+shift+n")
        wait_shown(folder, True, "Scenes")
        program.xdotool("windowraise", palette)
        print("Ctrl+Shift+N hid the navigator and showed it again", flush=True)

        colour_caret_scene(program, folder, palette, window, pixels_per_page, headings)
        program.xdotool("windowraise", palette)
        check_csv_export(program, folder, palette, home, navigator(folder))

        goal_then_show(program, window, pixels_per_page, lambda name: save_picture(program, window, name))
        program.focus(window)
        summary_then_script_cards(program, window)
        check_printed_cards(program, window, home, folder)
        program.focus(window)
        program.xdotool("key", "ctrl+s")
        wait_for("the script saved", lambda: program.windows(NAME))
        time.sleep(1.5)
        quit_program(program, window)

    saved = saved_story_map(path)
    if saved != [("Alpha", float(GOAL))]:
        fail("the saved story map holds %r, not Alpha at page goal %d" % (saved, GOAL))
    print("saved: %r" % saved, flush=True)


def main():
    run_with_reference_file("planning_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool", "xwd", "pdftotext"), run)
    print("PASSED", flush=True)


if __name__ == "__main__":
    main()
