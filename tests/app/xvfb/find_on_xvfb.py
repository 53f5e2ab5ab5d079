#!/usr/bin/env python3
"""Find, replace and go-to in the real korvel program on an Xvfb display. The reference
screenplay (with a bookmark added to its 60th scene) is opened from the command line; Ctrl+F opens
the find window, which finds "MARA" as a whole word; Ctrl+G in the script steps to the next
"MARA"; in a typed line the window replaces "mat" by "rug" and one Ctrl+Z brings "mat" back;
Go To takes the caret to scene 40 and to the bookmark. Each result is checked as the selection the
program reports and as a picture of the window (the find window shown, the selected match drawn
in the selection's colour). Usage: find_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE.
Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, fail, new_window, quit_without_saving,  # noqa: E402
                          read_file, run_with_reference_file, wait_for, window_name)

NAME = "Find.kvx"
SCENES = 124
BOOKMARKED_SCENE = 60
BOOKMARK = "Midpoint"
SHOTS = os.environ.get("KORVEL_FIND_SHOTS")  # a folder to keep the pictures in, when set


def add_bookmark(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    heading = '<Paragraph Type="Scene Heading">'
    at = -1
    for _ in range(BOOKMARKED_SCENE):
        at = text.index(heading, at + 1)
    text = text[:at] + '<Paragraph Bookmark="%s" Type="Scene Heading">' % BOOKMARK + text[at + len(heading):]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def selection(folder):
    """The script's selection as the program reports it: (start, end, text)."""
    lines = read_file(folder, "selection.txt").split("\n", 1)
    if len(lines) < 2 or " " not in lines[0]:
        return None
    start, end = lines[0].split(" ")
    return int(start), int(end), lines[1].rstrip("\n")


def wait_for_selection(folder, what, test):
    return wait_for(what, lambda: (lambda s: s if s and test(s) else None)(selection(folder)))


def keep(picture_window, program, name):
    picture = capture(program, picture_window)
    if SHOTS:
        subprocess.run(["xwd", "-silent", "-id", picture_window, "-out", os.path.join(SHOTS, name + ".xwd")],
                       env=program.env, check=False, timeout=TIMEOUT)
    return picture


def is_selection_colour(rgb):
    """The highlight of a selection: blue, not the paper's white nor the ink's black."""
    r, g, b = rgb
    return b - r > 60 and b > 120


def check_selection_drawn(program, window, what):
    picture = keep(window, program, what.replace(" ", "-"))
    # The pages only: below the toolbar and the ruler, above the status bar.
    found = picture.count(is_selection_colour, 0, 140, picture.width, picture.height - 45)
    if found < 20:
        fail("no selection is drawn after %s (%d coloured pixels)" % (what, found))
    print("%s: %d selection pixels drawn" % (what, found), flush=True)


def find_window(program, known):
    found = wait_for("the find window", lambda: [w for w in sorted(program.shown_windows() - known)
                                                 if window_name(program, w) == "Find"])
    return found[0]


def press(program, window, key):
    """A key pressed in the window, given the keyboard first (the keys of the find window go to
    it, not to the script under it)."""
    if not program.takes_keys(window):
        fail("the window %s does not take the keyboard" % window)
    program.xdotool("key", key)
    time.sleep(0.1)


def type_into(program, window, text):
    if not program.takes_keys(window):
        fail("the window %s does not take the keyboard" % window)
    program.xdotool("type", "--delay", "10", text)
    time.sleep(0.1)


def type_in_find_window(program, window, text):
    press(program, window, "ctrl+a")
    type_into(program, window, text)


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    add_bookmark(path)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))

        # Ctrl+F from the script's start: the find window, on its find tab; "MARA" as a whole word.
        program.xdotool("key", "ctrl+Home")
        wait_for_selection(folder, "the caret at the start", lambda s: s[1] == 0)
        known = program.shown_windows()
        program.xdotool("key", "ctrl+f")
        finder = find_window(program, known)
        program.focus(finder)
        time.sleep(0.3)
        type_in_find_window(program, finder, "MARA")
        picture = keep(finder, program, "find-window")
        if picture.width < 200 or picture.height < 150:
            fail("the find window is %dx%d" % (picture.width, picture.height))
        press(program, finder, "alt+m")  # Match case: the cues, not "Mara"
        press(program, finder, "alt+w")  # Whole words only
        press(program, finder, "Return")
        first = wait_for_selection(folder, "the first MARA selected", lambda s: s[2] == "MARA")
        print("found MARA at %d" % first[0], flush=True)
        check_selection_drawn(program, window, "find MARA")

        # Ctrl+G in the script: the next MARA.
        program.focus(window)
        program.xdotool("key", "ctrl+g")
        second = wait_for_selection(folder, "the next MARA", lambda s: s[2] == "MARA" and s[0] > first[0])
        print("Ctrl+G stepped to MARA at %d" % second[0], flush=True)
        check_selection_drawn(program, window, "find next")

        # A typed line at the script's end; the window replaces "mat" by "rug"; Ctrl+Z undoes it.
        program.xdotool("key", "ctrl+End")
        program.xdotool("key", "Return")
        program.xdotool("type", "--delay", "10", "The cat sat on the mat.")
        wait_for("the typed line", lambda: "The cat sat on the mat." in read_file(folder, "state.txt"))
        program.xdotool("key", "ctrl+End")
        program.xdotool("key", "ctrl+f")
        program.focus(finder)
        time.sleep(0.3)
        type_in_find_window(program, finder, "mat")
        press(program, finder, "Tab")
        press(program, finder, "ctrl+a")
        type_into(program, finder, "rug")
        press(program, finder, "alt+b")  # Find backwards: the line is the last one
        press(program, finder, "Return")
        wait_for_selection(folder, "mat selected", lambda s: s[2] == "mat")
        known = program.shown_windows()
        press(program, finder, "alt+r")  # Replace, then the search goes on
        time.sleep(1.0)
        answer_questions(program, known)
        program.focus(finder)
        press(program, finder, "alt+b")  # backwards off again
        program.focus(window)
        wait_for("rug in place of mat", lambda: "The cat sat on the rug." in read_file(folder, "state.txt"))
        print("replaced mat by rug", flush=True)
        program.xdotool("key", "ctrl+z")
        wait_for("mat back after one undo", lambda: "The cat sat on the mat." in read_file(folder, "state.txt"))
        print("one Ctrl+Z brought mat back", flush=True)

        # Go To: scene 40, then the bookmark.
        known = program.shown_windows()
        choose_go_to(program, window)
        program.focus(finder)
        time.sleep(0.3)
        scene_heading = go_to_scene(program, finder, folder, 40)
        check_selection_drawn(program, window, "go to scene 40")
        go_to_bookmark(program, finder, folder)
        check_selection_drawn(program, window, "go to the bookmark")
        if selection(folder)[0] <= scene_heading[0]:
            fail("the bookmark of scene %d lies before scene 40" % BOOKMARKED_SCENE)
        # Escape closes the find window and the script window has the keyboard again (there is
        # no window manager here to give it back).
        program.focus(finder)
        program.xdotool("key", "Escape")
        wait_for("the focus back in the script's view",
                 lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        quit_without_saving(program, window)


def answer_questions(program, known):
    """A search that went on past the start of the script asks whether to wrap: No."""
    for question in sorted(program.shown_windows() - known):
        if window_name(program, question) == "Find":
            continue
        print("answered No to %r" % window_name(program, question), flush=True)
        keep(question, program, "wrap-question")
        program.focus(question)
        program.xdotool("key", "Escape")
        wait_for("the question to close", lambda: question not in program.shown_windows())


def choose_go_to(program, window):
    """Edit > Go To... from the keyboard."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+e")
    menu = new_window(program, known)
    time.sleep(0.3)
    program.xdotool("key", "g")
    wait_for("the menu to close", lambda: menu not in program.shown_windows())


def scene_heading_texts(folder):
    state = read_file(folder, "state.txt").splitlines()[1:]
    return [line.split("\t", 1)[1] for line in state if line.startswith("Scene Heading\t")]


def go_to_scene(program, finder, folder, number):
    set_kind(program, finder, 1)
    type_into(program, finder, str(number))
    press(program, finder, "Return")
    headings = wait_for("the scene headings", lambda: scene_heading_texts(folder))
    wanted = headings[number - 1]
    found = wait_for_selection(folder, "scene %d selected" % number, lambda s: s[2] == wanted)
    print("went to scene %d: %r" % (number, found[2]), flush=True)
    return found


def set_kind(program, finder, index):
    """Chooses the go-to kind by its index: the pop-up takes the focus, Home, Down index times."""
    press(program, finder, "alt+o")
    press(program, finder, "Home")
    for _ in range(index):
        press(program, finder, "Down")
    press(program, finder, "Tab")
    time.sleep(0.2)


def go_to_bookmark(program, finder, folder):
    set_kind(program, finder, 3)
    press(program, finder, "Down")  # the first bookmark in the list
    press(program, finder, "Return")
    headings = scene_heading_texts(folder)
    wanted = headings[BOOKMARKED_SCENE - 1]
    found = wait_for_selection(folder, "the bookmarked scene selected", lambda s: s[2] == wanted)
    print("went to the bookmark %r: %r" % (BOOKMARK, found[2]), flush=True)


def main():
    run_with_reference_file("find_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool", "xwd"), run)
    print("PASSED", flush=True)


if __name__ == "__main__":
    main()
