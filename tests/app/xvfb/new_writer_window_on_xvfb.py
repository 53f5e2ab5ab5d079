#!/usr/bin/env python3
"""The window a new writer gets in the real korvel program on an Xvfb display, each time with a home
of its own that no session has used: the script, the story map strip over it, and the navigator on
its Scenes tab.

- A new script: the strip shows the blue script-location marker at the caret, on the first page,
  with its stem, over the scene bar of the empty text and the page ruler. Before, the marker of a
  new script had no place, and was drawn nowhere, until the caret moved.
- The 124-scene reference screenplay, whose caret was saved at the end of its text: the strip,
  narrower than its pages, is scrolled to show the marker on the last page, over scene bars in
  tones of their colour; Ctrl+Home brings the marker, and the strip, back to the first page.
  Before, the marker stayed out of sight at the strip's far end and the strip looked like a ruler.
- Hide Story Map from the strip's menu takes the strip away, and it stays hidden when the program
  is started again.

Each window's picture is kept in the state folder (or the folder NEW_WRITER_PICTURES names) as a
PNG when ImageMagick's convert is there.

Usage: new_writer_window_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER. Exits 77 (skipped)
when Xvfb or xdotool is missing.
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from story_map_drawing_on_xvfb import BLUE, check_marker, marker, strip_menu  # noqa: E402
from xvfb_display import (TIMEOUT, Program, capture, fail, home_environment, quit_program,  # noqa: E402
                          read_file, run_with_reference_file, wait_for)

SCREEN = "2000x1000x24"
# The strip's board rows below the marker's top: the scene bars from 15, the ruler's labels from 23.
BAR_ROW = 18
RULER_ROWS = (26, 38)
# Hide Story Map is the fifth entry of the strip's menu over empty space, the fourth to choose.
HIDE_ENTRY = 4


def keep_picture(program, window, folder, name):
    """The window's picture as a PNG, for a reader to look at."""
    target = os.environ.get("NEW_WRITER_PICTURES", folder)
    if shutil.which("convert") is None:
        return
    os.makedirs(target, exist_ok=True)
    dump = subprocess.run(["xwd", "-silent", "-id", window], env=program.env, capture_output=True,
                          timeout=TIMEOUT).stdout
    subprocess.run(["convert", "xwd:-", os.path.join(target, name + ".png")], input=dump, timeout=TIMEOUT)


def navigator_on_scenes(program, folder):
    """The navigator shown on its Scenes tab, as its test state says, moved beside the script window
    (there is no window manager to place it)."""
    found = wait_for("the navigator", lambda: program.windows("Navigator"))
    program.xdotool("windowmove", "--sync", found[0], "1100", "0")
    state = wait_for("the navigator's state", lambda: read_file(folder, "navigator.txt").split("\n")[0])
    if "tab=Scenes" not in state or "visible=1" not in state:
        fail("the navigator is not shown on its Scenes tab: %r" % state)
    print("navigator: %s" % state, flush=True)


def painted_strip(picture, bounds):
    """Checks the strip round the marker is drawn: scene bars (several colours along their row, not
    the strip's background alone) and the ruler's dark labels."""
    top = bounds[1]
    row = [picture.rgb(x, top + BAR_ROW) for x in range(picture.width) if not bounds[0] <= x <= bounds[2]]
    background = picture.rgb(0, top + BAR_ROW)
    bars = sum(1 for rgb in row if rgb != background)
    if bars < 200:
        fail("the scene bars' row holds %d pixels other than the background" % bars)
    labels = picture.count(lambda rgb: sum(rgb) < 200, 0, top + RULER_ROWS[0], picture.width, top + RULER_ROWS[1])
    if labels < 20:
        fail("the strip's ruler shows %d dark pixels" % labels)
    print("the strip is drawn: %d bar pixels, %d ruler pixels" % (bars, labels), flush=True)


def shown_marker(program, window, what):
    bounds = wait_for(what, lambda: marker(capture(program, window)))
    check_marker(capture(program, window), bounds)
    return bounds


def new_script(korvel, display, home):
    os.environ.update(home_environment(os.path.join(home, "new")))
    folder = os.path.join(home, "new", "state")
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        navigator_on_scenes(program, folder)
        bounds = shown_marker(program, window, "the blue marker of the new script")
        if bounds[0] > 40:
            fail("the new script's marker is not on its first page: %r" % (bounds,))
        keep_picture(program, window, folder, "new-script")
        painted_strip(capture(program, window), bounds)
        quit_program(program, window)


def reference_file(korvel, display, home, maker):
    os.environ.update(home_environment(os.path.join(home, "reference")))
    folder = os.path.join(home, "reference", "state")
    path = os.path.join(home, "Reference.kvx")
    subprocess.run([maker, "124", path], check=True, timeout=TIMEOUT, capture_output=True)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the script window", lambda: program.windows("Reference.kvx"))[0]
        navigator_on_scenes(program, folder)
        end = shown_marker(program, window, "the blue marker at the saved caret, the text's end")
        keep_picture(program, window, folder, "reference")
        painted_strip(capture(program, window), end)
        wait_for("the script taking keys", lambda: program.takes_keys(window))
        program.xdotool("key", "ctrl+Home")
        start = wait_for("the blue marker over the first page", lambda: (lambda found: found if found and found[0] < 40
                                                                          else None)(marker(capture(program, window))))
        keep_picture(program, window, folder, "reference-start")
        painted_strip(capture(program, window), start)
        print("the marker at the text's end %r, after Ctrl+Home %r" % (end, start), flush=True)

        strip_menu(program, window, 400, start[1] + 45, HIDE_ENTRY)
        wait_for("the strip hidden", lambda: marker(capture(program, window)) is None)
        quit_program(program, window)

    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the script window again", lambda: program.windows("Reference.kvx"))[0]
        wait_for("the script taking keys", lambda: program.takes_keys(window))
        time.sleep(2.0)
        keep_picture(program, window, folder, "reference-hidden")
        if marker(capture(program, window)) is not None:
            fail("the strip the writer hid shows again after a new start")
        picture = capture(program, window)
        blue = picture.count(lambda rgb: rgb == BLUE, 0, 40, picture.width, 200, step=1)
        print("started again: the strip stays hidden (%d marker pixels)" % blue, flush=True)
        quit_program(program, window)


def run(korvel, display, home, maker):
    new_script(korvel, display, home)
    reference_file(korvel, display, home, maker)


def main():
    run_with_reference_file("new_writer_window_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool"), run, screen=SCREEN)


if __name__ == "__main__":
    main()
