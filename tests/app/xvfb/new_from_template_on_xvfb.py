#!/usr/bin/env python3
"""File > New from Template... of the real korvel program on an Xvfb display.

A reference screenplay (the project's generator) is put into the user's templates folder as
"Pilot.kvxt"; the dialog lists it under "My Templates", OK opens it as a new untitled script whose
pages show the template's text, and the file of the template is left as it was.

Usage: new_from_template_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE. Exits 77
(skipped) when Xvfb, xdotool or xwd is missing. KORVEL_SCREENSHOTS names a folder for pictures.
"""
import hashlib
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, fail, new_window, quit_without_saving, read_file,  # noqa: E402
                          run_with_reference_file, wait_for, window_name)

SCENES = 3
SHOTS = os.environ.get("KORVEL_SCREENSHOTS")


def shot(program, window, name):
    picture = capture(program, window)
    if SHOTS:
        data = subprocess.run(["xwd", "-silent", "-id", window], env=program.env, capture_output=True).stdout
        subprocess.run(["convert", "xwd:-", os.path.join(SHOTS, name + ".png")], input=data)
    return picture


def digest(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    templates = os.path.join(home, "data", "Korvel", "Korvel 11", "Templates")
    os.makedirs(templates, exist_ok=True)
    template = os.path.join(templates, "Pilot.kvxt")
    made = subprocess.run([reference_file, str(SCENES), template], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    before = digest(template)
    script = os.path.join(home, "Open.kvx")
    subprocess.run([reference_file, "1", script], capture_output=True, timeout=TIMEOUT, check=True)
    with Program(korvel, display, folder, [script]) as program:
        window = wait_for("the window of the file", lambda: program.windows("Open.kvx"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        known = program.shown_windows()
        program.xdotool("key", "alt+f")
        time.sleep(0.6)
        menu = new_window(program, known)
        shot(program, menu, "file_menu")
        program.xdotool("key", "f")
        # The dialog by its title: a window shown for a moment beside it (the menu's own) may go.
        dialog = wait_for("the dialog", lambda: [w for w in sorted(program.shown_windows() - known - {menu})
                                                 if window_name(program, w) == "New from Template"])[0]
        time.sleep(0.8)
        program.focus(dialog)
        time.sleep(0.4)
        shot(program, dialog, "new_from_template")
        known = program.shown_windows()
        program.xdotool("key", "Return")
        wait_for("the dialog to close", lambda: dialog not in program.shown_windows())
        opened = wait_for("the template's window",
                          lambda: [w for w in program.shown_windows() - known
                                   if window_name(program, w).startswith("Untitled")])
        time.sleep(1.5)
        name = window_name(program, opened[0])
        page = shot(program, opened[0], "from_template")
        dark = page.count(lambda rgb: max(rgb) < 100, 40, 140, page.width - 40, page.height - 40)
        if dark < 200:
            fail("the new window %r shows no text of the template" % name)
        if digest(template) != before:
            fail("the template's file changed")
        print("new from template: %r opened from Pilot.kvxt (%d dark pixels)" % (name, dark), flush=True)
        quit_without_saving(program, opened[0])


def main():
    run_with_reference_file("new_from_template_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
