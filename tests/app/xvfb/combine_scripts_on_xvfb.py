#!/usr/bin/env python3
"""File > Combine Scripts... of the real korvel program on an Xvfb display.

Three reference screenplays (the project's generator) are saved; the first is opened, the other
two are chosen in the open panel, the order window is confirmed, and the new window "Combined
Copy" holds the three scripts with the contents lines on its title page, as its saved file shows.

Usage: combine_scripts_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE. Exits 77
(skipped) when Xvfb, xdotool or xwd is missing. KORVEL_SCREENSHOTS names a folder for pictures.
"""
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, fail, new_window, quit_without_saving, read_file,  # noqa: E402
                          run_with_reference_file, wait_for, window_name)

SHOTS = os.environ.get("KORVEL_SCREENSHOTS")
NAMES = ["Pilot.kvx", "Second.kvx", "Third.kvx"]


def shot(program, window, name):
    if SHOTS:
        data = subprocess.run(["xwd", "-silent", "-id", window], env=program.env, capture_output=True).stdout
        subprocess.run(["convert", "xwd:-", os.path.join(SHOTS, name + ".png")], input=data)
    return capture(program, window)


def texts(path):
    return [(p.get("Type"), "".join(t.text or "" for t in p.iter("Text"))) for p in ElementTree.parse(path).getroot().iter("Paragraph")]


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    paths = [os.path.join(home, name) for name in NAMES]
    for scenes, path in zip((3, 2, 2), paths):
        subprocess.run([reference_file, str(scenes), path], capture_output=True, timeout=TIMEOUT, check=True)
    with Program(korvel, display, folder, [paths[0]]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAMES[0]))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        known = program.shown_windows()
        program.xdotool("key", "alt+f")
        time.sleep(0.6)
        menu = new_window(program, known)
        shot(program, menu, "file_menu")
        program.xdotool("key", "m")
        panel = new_window(program, known | {menu})
        time.sleep(1.0)
        program.focus(panel)
        # The folder typed first, then the two names, each quoted.
        program.xdotool("key", "ctrl+a")
        program.xdotool("type", home + "/")
        program.xdotool("key", "Return")
        time.sleep(0.8)
        program.xdotool("key", "ctrl+a")
        program.xdotool("type", " ".join('"%s"' % os.path.basename(p) for p in paths[1:]))
        time.sleep(0.5)
        program.xdotool("key", "Return")
        order = new_window(program, known | {menu, panel})
        wait_for("the order window", lambda: window_name(program, order) == "Combine Scripts")
        time.sleep(0.8)
        program.focus(order)
        shot(program, order, "combine_window")
        known = program.shown_windows()
        program.xdotool("key", "Return")
        combined = wait_for("the combined window",
                            lambda: [w for w in program.shown_windows() - known
                                     if "Combined Copy" in window_name(program, w)])[0]
        time.sleep(1.5)
        shot(program, combined, "combined")
        saved = os.path.join(home, "Combined.kvx")
        print("combined window: %r" % window_name(program, combined), flush=True)
        # Saved under a name of the test's own: the contents lines and the three scripts.
        program.focus(combined)
        program.xdotool("key", "ctrl+s")
        dialog = new_window(program, known | {combined})
        time.sleep(0.8)
        program.focus(dialog)
        program.xdotool("key", "ctrl+a")
        program.xdotool("type", saved)
        program.xdotool("key", "Return")
        wait_for("the combined file", lambda: os.path.exists(saved) and os.path.getsize(saved) > 0)
        time.sleep(1.0)
        root = ElementTree.parse(saved).getroot()
        title = root.find("TitlePage")
        title_text = "".join(t.text or "" for t in title.iter("Text")) if title is not None else ""
        for name in ("Pilot", "Second", "Third"):
            if name + "\t" not in title_text:
                fail("the title page has no contents line of %s: %r" % (name, title_text[-200:]))
        count = len([p for p in root.find("Content").iter("Paragraph")])
        expected = sum(len(list(ElementTree.parse(p).getroot().find("Content").iter("Paragraph"))) for p in paths)
        if count != expected:
            fail("the combined script has %d paragraphs, the three %d" % (count, expected))
        print("combine scripts: %d paragraphs, contents %r" % (count, title_text.strip()[-80:]), flush=True)
        quit_without_saving(program, combined)


def main():
    run_with_reference_file("combine_scripts_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
