#!/usr/bin/env python3
"""The character picker and the format assistant of the real korvel program on an Xvfb display.
- The navigator's Scenes table: "Show Character..." of its header menu opens the picker ("Show
  Character") over the script's cast sorted by name; the name chosen gets its column.
- Printing with the format check on: the question before printing answered with Scan, the script
  does not print; the format assistant window shows, with the first problem selected in the script
  (the same character speaking twice in a row).
- Back in the assistant with the caret at BOB's cue: Find Next shows the cue without a speech, Fix
  puts an empty speech under it with the caret there, and what the writer types is BOB's dialogue.
Usage: format_assistant_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or xwd
is missing.
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_display import (Program, click, fail, new_window, pdf_files, quit_program, read_file,  # noqa: E402
                          run_in_a_new_home, wait_for, window_name)
from navigator_on_xvfb import header_menu_item, navigator  # noqa: E402
from tagging_on_xvfb import save  # noqa: E402

# ZED, then ANNA twice in a row, then BOB's cue without a speech.
SCENE = [("type", "INT. HOUSE - DAY"), ("key", "Return"), ("type", "Bob runs in."), ("key", "Return"),
         ("key", "Tab"), ("type", "ZED"), ("key", "Return"), ("type", "Hi."), ("key", "Return"),
         ("key", "Tab"), ("type", "ANNA"), ("key", "Return"), ("type", "She goes."), ("key", "Return"),
         ("key", "Tab"), ("type", "ANNA"), ("key", "Return"), ("type", "Again."), ("key", "Return"),
         ("type", "Rain falls."), ("key", "Return"), ("key", "Tab"), ("type", "BOB")]
TITLE = "Format Assistant"
# The assistant's buttons, from its bottom right corner.
FIND_NEXT = (-50, -22)
FIX = (-135, -22)


def caret(folder):
    """The caret's offset and its paragraph's text as the navigator's state shows them."""
    offset, _, paragraph = navigator(folder).fields.get("caret", "").partition("\t")
    return offset, paragraph


def typed(program, folder, window):
    program.focus(window)
    wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
    for kind, what in SCENE:
        if kind == "type":
            program.xdotool("type", "--delay", "10", what)
        else:
            program.xdotool("key", what)
    wait_for("the typed scene", lambda: read_file(folder, "state.txt").rstrip().endswith("Character\tBOB"))


def check_picker(program, folder):
    palette = wait_for("the navigator window", lambda: program.windows("Navigator"))[0]
    program.xdotool("windowmove", "--sync", palette, "820", "0")
    program.xdotool("windowraise", palette)
    program.focus(palette)
    state = wait_for("the navigator moved", lambda: (lambda n: n if n.fields.get("frame", "").startswith("820,0,") and
                                                     "Page" in n.places else None)(navigator(folder)))
    picker = header_menu_item(program, state.places["Page"], 1)
    if window_name(program, picker) != "Show Character":
        fail("the header's first item opened %r" % window_name(program, picker))
    program.focus(picker)
    time.sleep(0.3)
    # ANNA, BOB, ZED: the second is BOB.
    program.xdotool("key", "Down")
    time.sleep(0.2)
    program.xdotool("key", "Return")
    wait_for("the picker to close", lambda: picker not in program.shown_windows())
    columns = wait_for("the picked character's column",
                       lambda: (lambda n: n.columns if "BOB" in n.columns else None)(navigator(folder)))
    if "ANNA" in columns or "ZED" in columns:
        fail("the table shows the columns %r" % (columns,))
    print("Show Character...: the picker over the cast, BOB chosen, his column added", flush=True)


def check_print(program, folder, window, home):
    program.focus(window)
    time.sleep(0.3)
    known = program.shown_windows()
    program.xdotool("key", "ctrl+p")
    dialog = new_window(program, known)
    program.focus(dialog)
    time.sleep(0.5)
    program.xdotool("key", "Return")
    known.add(dialog)
    question = wait_for("the question before printing",
                        lambda: [w for w in sorted(program.shown_windows() - known) if window_name(program, w) == TITLE])[0]
    program.focus(question)
    time.sleep(0.3)
    program.xdotool("key", "Return")  # Scan
    known.add(question)
    assistant = wait_for("the format assistant", lambda: [w for w in sorted(program.shown_windows() - known)
                                                          if window_name(program, w) == TITLE])[0]
    wait_for("the second ANNA selected", lambda: caret(folder)[1] == "ANNA" and int(caret(folder)[0]) > 50)
    time.sleep(1.0)
    if pdf_files(home):
        fail("the script printed although the check found a problem")
    print("Print, Scan: nothing printed, the format assistant at the second ANNA", flush=True)
    return assistant


def press(program, window, corner):
    geometry = program.xdotool("getwindowgeometry", window)
    width, height = (int(v) for v in geometry.split("Geometry:")[1].split()[0].split("x"))
    click(program, window, width + corner[0], height + corner[1])


def check_fix(program, folder, window, assistant):
    program.focus(window)
    time.sleep(0.3)
    program.xdotool("key", "ctrl+End")
    time.sleep(0.3)
    # Find Next from BOB's cue: the cue without a speech; Fix gives it an empty speech.
    # The writer comes back to the assistant: a new walk from the caret.
    program.focus(assistant)
    time.sleep(0.5)
    press(program, assistant, FIND_NEXT)
    wait_for("BOB's cue selected", lambda: caret(folder)[1] == "BOB")
    press(program, assistant, FIX)
    # The script window writes its state while it is the active one.
    wait_for("the caret in the new speech", lambda: caret(folder) == ("81", ""))
    print("Find Next, Fix: an empty speech under BOB's cue", flush=True)


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    path = os.path.join(home, "Checked.kvx")
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        typed(program, folder, window)
        check_picker(program, folder)
        assistant = check_print(program, folder, window, home)
        check_fix(program, folder, window, assistant)
        # The writer types the speech where Fix left the caret.
        program.focus(window)
        time.sleep(0.3)
        program.xdotool("type", "--delay", "10", "Yes.")
        wait_for("the speech typed", lambda: caret(folder) == ("85", "Yes."))
        save(program, window, path, first=True)
        with open(path, encoding="utf-8") as f:
            saved = f.read()
        if not re.search(r'<Paragraph Type="Character">\s*<Text>BOB</Text>\s*</Paragraph>\s*'
                         r'<Paragraph Type="Dialogue">\s*<Text>Yes\.</Text>', saved):
            fail("the saved script has no speech under BOB's cue")
        print("the speech typed there is saved as BOB's dialogue", flush=True)
        quit_program(program, window)


def main():
    run_in_a_new_home("format_assistant_on_xvfb.py PATH_TO_KORVEL", ["Xvfb", "xdotool", "xwd"], run)
    print("PASSED", flush=True)


if __name__ == "__main__":
    main()
