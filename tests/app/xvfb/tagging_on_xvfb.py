#!/usr/bin/env python3
"""Production tagging with the real korvel program on an Xvfb display, checked as the file keeps
it: Script > Tag Mode turns tag mode on; a word selected from the keyboard opens the tag editor
beside it; the category "Props" chosen in its list and Return tag the word, which the window then
draws in the category's dark red; the saved file holds
the tag "wrench" of the category Props with a use in the text; Undo takes it away and Redo brings
it back (each checked in a saved file); the file opened again from the command line and saved
keeps the tag. Before the first quit the navigator's Tags tab lists the tag among the script's
tags.

Usage: tagging_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (SHORT_SCENE, TIMEOUT, Program, capture, choose, fail, new_window, quit_program, read_file,  # noqa: E402
                          run_in_a_new_home, wait_for)

PROPS = "05c556eb-6bc1-4a3a-b09f-f8b5ba1b6afa"  # the built-in category's id
LINE = "The wrench falls."
WORD = "wrench"


def is_dark_red(rgb):
    """The Props category's text colour (0x94, 0x11, 0x00), give or take the edges' blending."""
    r, g, b = rgb
    return r > 100 and r - g > 60 and r - b > 60 and g < 90


def dark_red_pixels(program, window):
    picture = capture(program, window)
    return picture.count(is_dark_red, 0, 60, picture.width, picture.height - 40, step=1)


def save(program, window, path, first=False):
    """Saves the window's script (naming the file the first time) and answers the file's tags:
    (label, category id, used in the text) for each tag."""
    program.focus(window)
    time.sleep(0.2)
    before = os.path.getmtime(path) if os.path.exists(path) else None
    known = program.shown_windows()
    program.xdotool("key", "ctrl+s")
    if first:
        dialog = new_window(program, known)
        program.focus(dialog)
        time.sleep(0.3)
        program.xdotool("key", "ctrl+a")
        program.xdotool("type", "--delay", "5", path)
        program.xdotool("key", "Return")
        wait_for("the file dialog to go", lambda: dialog not in program.shown_windows())
    wait_for("the file written", lambda: os.path.exists(path) and os.path.getmtime(path) != before)
    time.sleep(0.3)
    return tags_of(path)


def tags_of(path):
    root = ElementTree.parse(path).getroot()
    data = root.find("TagData")
    if data is None:
        fail("the file has no TagData")
    used = {d.text for d in data.iter("DefId")}
    return [(d.get("Label"), d.get("CatId"), d.get("Id") in used) for d in data.iter("TagDefinition")]


def tag_word(program, window):
    """Selects the word before the caret's last seven characters and tags it through the editor."""
    program.focus(window)
    known = program.shown_windows()
    for _ in range(len(" falls.")):
        program.xdotool("key", "Left")
    program.xdotool("key", "shift+ctrl+Left")
    editor = new_window(program, known)
    print("the tag editor opened: %s" % editor, flush=True)
    time.sleep(0.3)
    # The name field has the focus; the category list follows it.
    program.xdotool("key", "Tab")
    program.xdotool("type", "--delay", "30", "Props")
    time.sleep(0.5)
    program.xdotool("key", "shift+Tab")
    program.xdotool("key", "Return")
    wait_for("the tag editor to close", lambda: editor not in program.shown_windows())


def navigator_state(folder):
    """The navigator's fields (name=value; the first line holds several, split at blanks) and its
    table's rows, as navigator.txt holds them; a panel's list is the field list:NAME."""
    fields, rows = {}, []
    for number, line in enumerate(read_file(folder, "navigator.txt").splitlines()):
        if line.startswith("row "):
            rows.append(line.split("\t")[1:])
            continue
        for pair in line.split(" ") if number == 0 else [line]:
            if "=" in pair:
                name, value = pair.split("=", 1)
                fields[name] = value
    return fields, rows


def check_tags_tab(program, folder):
    """The navigator's Tags tab lists the tag among the script's tags. The navigator shows from the
    start, beside the script window; its tab button is clicked where the navigator says it is."""
    fields, _ = wait_for("the navigator shown", lambda: (lambda s: s if s[0].get("visible") == "1" and
                                                         "button:tab:Tags" in s[0] else None)(navigator_state(folder)))
    x, y = fields["button:tab:Tags"].split(",")
    program.xdotool("mousemove", "--sync", x, y)
    program.xdotool("click", "1")
    deadline = time.time() + TIMEOUT
    while True:
        fields, _ = navigator_state(folder)
        tags = fields.get("list:scriptDefsTable", "").split("\t")
        if fields.get("tab") == "Tags" and any(WORD in tag for tag in tags):
            break
        if time.time() > deadline:
            fail("the Tags tab did not list the tag; the navigator says:\n%s" % read_file(folder, "navigator.txt"))
        time.sleep(0.2)
    print("the Tags tab lists %r among the script's tags: %r" % (WORD, tags), flush=True)


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    path = os.path.join(home, "Tagged.kvx")
    tagged = [(WORD, PROPS, True)]
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        for kind, what in SHORT_SCENE + [("key", "Return"), ("type", LINE)]:
            if kind == "type":
                program.xdotool("type", "--delay", "10", what)
            else:
                program.xdotool("key", what)
        wait_for("the typed line", lambda: LINE in read_file(folder, "state.txt"))

        choose(program, window, "s", "t")
        before = dark_red_pixels(program, window)
        tag_word(program, window)
        # The caret moved off the word, so that the selection does not cover its colour.
        program.focus(window)
        program.xdotool("key", "End")
        coloured = wait_for("the tagged word drawn in dark red",
                            lambda: (lambda n: n if n > before + 30 else None)(dark_red_pixels(program, window)))
        print("the tagged word is drawn in dark red: %d pixels (%d before)" % (coloured, before), flush=True)
        found = save(program, window, path, first=True)
        if [t for t in found if t[0] == WORD] != tagged:
            fail("after tagging the file holds %r" % found)
        print("tagged: %r" % [t for t in found if t[0] == WORD], flush=True)

        program.focus(window)
        program.xdotool("key", "ctrl+z")
        found = save(program, window, path)
        if any(t[0] == WORD for t in found):
            fail("after Undo the file still holds %r" % found)
        print("undone", flush=True)

        program.focus(window)
        program.xdotool("key", "ctrl+shift+z")
        found = save(program, window, path)
        if [t for t in found if t[0] == WORD] != tagged:
            fail("after Redo the file holds %r" % found)
        print("redone", flush=True)
        check_tags_tab(program, folder)
        quit_program(program, window)

    with Program(korvel, display, folder, [path]) as program:
        opened = wait_for("the window of the file", lambda: program.windows("Tagged.kvx"))[0]
        program.focus(opened)
        wait_for("the opened script", lambda: LINE in read_file(folder, "state.txt"))
        # A change, so that saving writes the file again.
        program.xdotool("key", "ctrl+End")
        program.xdotool("type", "--delay", "10", " It rolls.")
        found = save(program, opened, path)
        if [t for t in found if t[0] == WORD] != tagged:
            fail("the reopened script saved %r" % found)
        print("reopened and saved: the tag is kept", flush=True)
        quit_program(program)


def main():
    run_in_a_new_home("tagging_on_xvfb.py PATH_TO_KORVEL", ["Xvfb", "xdotool", "xwd"], run)
    print("PASSED", flush=True)


if __name__ == "__main__":
    main()
