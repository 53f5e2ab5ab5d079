#!/usr/bin/env python3
"""Script > Rename Character... in the real korvel program on an Xvfb display. The reference
screenplay, given MARA in its header and on its title page, is opened from the command line; the
window renames MARA to MARIANNE; afterwards Ctrl+Z changes nothing (the rename empties the undo
history), and the file saved with Ctrl+S has MARIANNE in the cues, the header and the title page
and no MARA left. The rename window is checked as a picture. Usage:
rename_character_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped) when
Xvfb, xdotool or xwd is missing.
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, keep_picture, fail, quit_program, read_file,  # noqa: E402
                          run_with_reference_file, wait_for)

NAME = "Rename.kvx"
SCENES = 124
SHOTS = os.environ.get("KORVEL_RENAME_SHOTS")  # a folder to keep the pictures in, when set


def dress(path):
    """MARA in the document's header and on the title page's first line."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    header = text.index("<Header>")
    dot = text.index(">.</Text>", header)
    text = text[:dot] + ">MARA'S STORY.</Text>" + text[dot + len(">.</Text>"):]
    title = text.index("<Content>", text.index("<TitlePage>"))
    empty = re.compile(r'<Text ([^>]*)/>')
    found = empty.search(text, title)
    text = text[:found.start()] + "<Text %s>THE MARA TAPES</Text>" % found.group(1) + text[found.end():]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def keep(program, window, name):
    return keep_picture(program, window, name, SHOTS)


def saved_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    dress(path)
    before = saved_text(path)
    cues = before.count("<Text>MARA</Text>")
    if cues == 0:
        fail("the reference screenplay has no MARA cue")
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))

        # Script > Rename Character... from the keyboard: its mnemonic N.
        program.xdotool("key", "alt+s")
        time.sleep(0.5)
        program.xdotool("key", "n")
        dialog = wait_for("the rename window", lambda: program.windows("Rename Character"))[0]
        time.sleep(0.5)
        picture = keep(program, dialog, "rename-window")
        if picture.width < 250 or picture.height < 100:
            fail("the rename window is %dx%d" % (picture.width, picture.height))
        # The cast pop-up is sorted by name: MARA is chosen by typing its name into the pop-up.
        program.focus(dialog)
        program.xdotool("key", "shift+Tab")  # from the new name's field back to the pop-up
        program.xdotool("type", "--delay", "30", "MARA")
        time.sleep(0.3)
        program.xdotool("key", "Tab")
        program.xdotool("type", "--delay", "20", "MARIANNE")
        time.sleep(0.3)
        keep(program, dialog, "rename-window-filled")
        program.xdotool("key", "Return")
        wait_for("the rename window to close", lambda: not program.windows("Rename Character"))
        time.sleep(1.0)

        # Nothing to undo: Ctrl+Z leaves the renamed script as it is.
        program.focus(window)
        program.xdotool("key", "ctrl+z")
        time.sleep(0.5)
        program.xdotool("key", "ctrl+s")
        wait_for("the saved file", lambda: saved_text(path) != before and "MARIANNE" in saved_text(path))
        time.sleep(0.5)
        keep(program, window, "renamed-window")
        after = saved_text(path)
        renamed = after.count("<Text>MARIANNE</Text>")
        if renamed != cues:
            fail("%d MARA cues, %d MARIANNE cues after the rename" % (cues, renamed))
        if re.search(r"\bMARA\b", after):
            fail("MARA is still in the saved file")
        if ">MARIANNE'S STORY.</Text>" not in after:
            fail("the header does not have the new name")
        if ">THE MARIANNE TAPES</Text>" not in after:
            fail("the title page does not have the new name")
        print("renamed %d cues, the header and the title page; Ctrl+Z changed nothing" % renamed, flush=True)
        quit_program(program, window)


if __name__ == "__main__":
    run_with_reference_file("rename_character_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ["Xvfb", "xdotool", "xwd"], run)
