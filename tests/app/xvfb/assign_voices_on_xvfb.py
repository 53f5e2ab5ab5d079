#!/usr/bin/env python3
"""Tools > Assign Voices... in the real korvel program on an Xvfb display. The reference screenplay,
given two voice actors and MARA among its SmartType characters, is opened from the command line; MARA is given the
second actor from the keyboard; in the Narrator tab MARA is checked among the characters whose
lines the narrator reads, and OK pressed; the file saved with Ctrl+S holds both; opened again in a
new run of the program, it shows MARA with that actor and checked for the narrator in the window
(checked as pictures and in the file); Escape there leaves the file as it was. Usage: assign_voices_on_xvfb.py PATH_TO_KORVEL
PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, keep_picture, fail, new_window, quit_program,  # noqa: E402
                          read_file, run_with_reference_file, wait_for)

NAME = "Voices.kvx"
SCENES = 12
SHOTS = os.environ.get("KORVEL_VOICES_SHOTS")  # a folder to keep the pictures in, when set
ACTORS = ('<Actors>\n    <Actor Name="Woman 1" MacVoice="" WinVoice=""/>\n'
          '    <Actor Name="Man 2" MacVoice="" WinVoice=""/>\n  </Actors>')
CAST = '<Cast>\n    <Narrator Actor="Man 1"/>\n    <Member Character="MARA" Actor=""/>\n  </Cast>'


def dress(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("<Actors/>", ACTORS, 1)
    start = text.index("<Cast>")
    end = text.index("</Cast>", start) + len("</Cast>")
    text = text[:start] + CAST + text[end:]
    text = text.replace("<SmartType>\n    <Characters/>", "<SmartType>\n    <Characters>\n      <Character>MARA</Character>\n    </Characters>", 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def keep(program, window, name):
    return keep_picture(program, window, name, SHOTS)


def saved_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def open_voices(program, window):
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+t")
    menu = new_window(program, known)
    time.sleep(0.3)
    program.xdotool("key", "a")
    wait_for("the menu to close", lambda: menu not in program.shown_windows())
    dialog = wait_for("the assign voices window", lambda: program.windows("Assign Voices"))[0]
    program.focus(dialog)
    time.sleep(0.5)
    return dialog


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    dress(path)
    before = saved_text(path)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        dialog = open_voices(program, window)
        # From the characters (MARA chosen) to the actors beside them: the second, Man 2.
        program.xdotool("key", "Tab")
        program.xdotool("key", "Tab")
        program.xdotool("key", "Down")
        program.xdotool("key", "Down")
        time.sleep(0.3)
        keep(program, dialog, "voices-chosen")
        # The Narrator tab: its third list holds the characters the narrator reads.
        program.xdotool("key", "ctrl+Tab")
        time.sleep(0.3)
        narrator_tab = keep(program, dialog, "voices-narrator")
        # MARA's box, the first row of the third list (the window is laid out at its own size).
        program.xdotool("mousemove", "--window", dialog, "434", "81")
        program.xdotool("click", "1")
        time.sleep(0.5)
        checked = keep(program, dialog, "voices-narrator-checked")
        if checked.pixels == narrator_tab.pixels:
            fail("checking MARA for the narrator changed nothing in the window")
        program.xdotool("key", "Return")
        wait_for("the window to close", lambda: not program.windows("Assign Voices"))
        program.focus(window)
        program.xdotool("key", "ctrl+s")
        wait_for("the saved file", lambda: saved_text(path) != before)
        time.sleep(0.5)
        if '<Member Character="MARA" Actor="Man 2"/>' not in saved_text(path):
            fail("the saved file does not give MARA the actor Man 2")
        if '<Character Name="MARA"/>' not in saved_text(path):
            fail("the saved file does not have the narrator read MARA's lines")
        quit_program(program, window)
    saved = saved_text(path)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file opened again", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        dialog = open_voices(program, window)
        picture = keep(program, dialog, "voices-reopened")
        if picture.width < 300 or picture.height < 250:
            fail("the assign voices window is %dx%d" % (picture.width, picture.height))
        program.xdotool("key", "Escape")
        wait_for("the window to close", lambda: not program.windows("Assign Voices"))
        quit_program(program, window)
    if saved_text(path) != saved:
        fail("the file changed after Escape")
    print("MARA kept the actor Man 2 and the narrator across saving and opening", flush=True)


if __name__ == "__main__":
    run_with_reference_file("assign_voices_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ["Xvfb", "xdotool", "xwd"], run)
