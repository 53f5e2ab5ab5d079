#!/usr/bin/env python3
"""Tools > Macros... and Tools > Names Database... in the real korvel program on an Xvfb display,
over the reference screenplay opened from the command line. Macro 1 is named and filled with
"(beat)" as a Parenthetical; its key, Ctrl+Alt+1, types it into a new paragraph of the script as a
Parenthetical. The names window looks up "mar" and adds the first name found to SmartType. A new
character added in the SmartType lists window and cancelled is not offered while a cue is typed;
added with OK, it is. The file saved with Ctrl+S holds the macro and both names among the
SmartType characters. Both windows
are checked as pictures. Usage: tools_dialogs_on_xvfb.py PATH_TO_KORVEL
PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, keep_picture, fail, new_window, paragraphs,  # noqa: E402
                          quit_program, read_file, run_with_reference_file, wait_for)

NAME = "Tools.kvx"
SCENES = 12
SHOTS = os.environ.get("KORVEL_TOOLS_SHOTS")  # a folder to keep the pictures in, when set


def keep(program, window, name):
    return keep_picture(program, window, name, SHOTS)


def tools_item(program, window, letter, title):
    """Tools and the item's letter from the keyboard; answers the window of the title."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+t")
    menu = new_window(program, known)
    time.sleep(0.3)
    program.xdotool("key", letter)
    wait_for("the menu to close", lambda: menu not in program.shown_windows())
    return wait_for("the %s window" % title, lambda: program.windows(title))[0]


def saved_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def characters(text):
    block = re.search(r"<SmartType>\s*<Characters>(.*?)</Characters>", text, re.S)
    return re.findall(r"<Character>([^<]*)</Character>", block.group(1)) if block else []


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    before = saved_text(path)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))

        # Tools > Macros...: the first row, its name and text "(beat)", element Parenthetical.
        macros = tools_item(program, window, "m", "Macros")
        time.sleep(0.5)
        program.focus(macros)
        program.xdotool("key", "Tab")
        program.xdotool("type", "--delay", "20", "(beat)")
        program.xdotool("key", "Tab")
        program.xdotool("type", "--delay", "20", "(beat)")
        program.xdotool("key", "Tab")
        program.xdotool("type", "--delay", "40", "Par")
        time.sleep(0.5)
        picture = keep(program, macros, "macros-window")
        if picture.width < 300 or picture.height < 300:
            fail("the macros window is %dx%d" % (picture.width, picture.height))
        program.xdotool("key", "Return")
        wait_for("the macros window to close", lambda: not program.windows("Macros"))

        # Its key types it into a new paragraph as a Parenthetical.
        program.focus(window)
        program.xdotool("key", "ctrl+End")
        program.xdotool("key", "Return")
        time.sleep(0.3)
        program.xdotool("key", "ctrl+alt+1")
        wait_for("the macro's text typed", lambda: "(beat)" in paragraphs(folder))
        lines = read_file(folder, "state.txt").splitlines()
        if not any(line.startswith("Parenthetical\t") and line.endswith("(beat)") for line in lines):
            fail("the macro's text is not a Parenthetical: %r" % lines[-3:])
        print("Ctrl+Alt+1 typed (beat) as a Parenthetical", flush=True)

        # Tools > Names Database...: "mar", Look Up, Add to SmartType.
        names = tools_item(program, window, "n", "Names Database")
        program.focus(names)
        time.sleep(0.3)
        program.xdotool("type", "--delay", "20", "mar")
        program.xdotool("key", "Return")
        time.sleep(0.5)
        picture = keep(program, names, "names-window")
        if picture.width < 250 or picture.height < 250:
            fail("the names window is %dx%d" % (picture.width, picture.height))
        # Add to SmartType is the window's last button: Tab from the field past Look Up and the
        # table to it.
        for _ in range(3):
            program.xdotool("key", "Tab")
        program.xdotool("key", "space")
        time.sleep(0.3)
        program.xdotool("key", "Escape")
        wait_for("the names window to close", lambda: not program.windows("Names Database"))

        # Tools > SmartType Lists...: a new character ZORRO, cancelled, is not offered for a cue;
        # added with OK, it is.
        program.focus(window)
        program.xdotool("key", "ctrl+End")
        program.xdotool("key", "Return")
        time.sleep(0.3)
        # Return in an empty paragraph lists the elements (an empty dialogue first becomes an
        # action); C chooses Character.
        for _ in range(3):
            if program.windows("SmartType"):
                break
            program.xdotool("key", "Return")
            time.sleep(0.8)
        wait_for("the element list", lambda: program.windows("SmartType"))
        program.xdotool("key", "c")
        time.sleep(1.0)
        for ok in (False, True):
            lists = tools_item(program, window, "l", "SmartType Lists")
            program.focus(lists)
            time.sleep(0.3)
            program.xdotool("key", "alt+n")
            time.sleep(0.3)
            program.xdotool("type", "--delay", "20", "ZORRO")
            time.sleep(0.3)
            keep(program, lists, "smarttype-lists-%s" % ("ok" if ok else "cancel"))
            program.xdotool("key", "Return" if ok else "Escape")
            wait_for("the SmartType lists window to close", lambda: not program.windows("SmartType Lists"))
            program.focus(window)
            time.sleep(0.3)
            program.xdotool("type", "--delay", "50", "ZO")
            time.sleep(1.5)
            offered = bool(program.windows("SmartType"))
            if offered != ok:
                fail("ZORRO %s offered after %s" % ("is" if offered else "is not", "OK" if ok else "Cancel"))
            program.xdotool("key", "Escape")
            program.xdotool("key", "BackSpace")
            program.xdotool("key", "BackSpace")
            time.sleep(0.3)
        print("ZORRO was offered for a cue after OK only", flush=True)

        program.focus(window)
        program.xdotool("key", "ctrl+s")
        wait_for("the saved file", lambda: saved_text(path) != before)
        time.sleep(0.5)
        after = saved_text(path)
        if 'Name="(beat)"' not in after or 'Text="(beat)"' not in after or 'Element="Parenthetical"' not in after:
            fail("the saved file does not hold the macro")
        added = [name for name in characters(after) if name not in characters(before)]
        if len(added) != 2 or not added[0].upper().startswith("MAR") or added[1] != "ZORRO":
            fail("the SmartType characters gained %r" % added)
        print("the names window added %s to SmartType" % added[0], flush=True)
        quit_program(program, window)


if __name__ == "__main__":
    run_with_reference_file("tools_dialogs_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ["Xvfb", "xdotool", "xwd"], run)
