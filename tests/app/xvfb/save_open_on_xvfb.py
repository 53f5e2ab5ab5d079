#!/usr/bin/env python3
"""The real korvel program on an Xvfb display saves a typed screenplay as a native file and opens it
again: a script of two pages is typed through real X key events, Ctrl+S asks for a name in the save
dialog (Qt's own, filled by keys), the window takes the file's name, the file passes xmllint; the
window is closed, and File > Open (its shortcut and the open dialog) shows the same paragraphs,
elements and pages; saving the opened script again writes the same bytes; the program quits with
status 0 and, started again with the file on its command line, opens the same script; a key saved
with Ctrl+S right before Ctrl+Q is in the file, and the quit asks nothing.

Usage: save_open_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or xmllint is
missing.
"""
import difflib
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (SHORT_SCENE, TIMEOUT, Program, fail, new_window, quit_program, read_file,  # noqa: E402
                          run_in_a_new_home, wait_for)

# Enough one-line actions after the short scene to fill a second page.
ACTIONS = 40


def typed_script():
    keys = list(SHORT_SCENE) + [("key", "Return")]
    for number in range(ACTIONS):
        keys += [("type", "Action %d." % (number + 1)), ("key", "Return")]
    keys.append(("type", "The end."))
    return keys


def state_of(folder):
    """The paragraphs (element, text) and the page of each, once the active window wrote them."""
    state = read_file(folder, "state.txt")
    if not state.startswith("active=1"):
        return None
    lines = state.split("\n")[1:]
    if lines and lines[-1] == "":
        lines.pop()
    pages = read_file(folder, "pages.txt").split("\n")
    return [tuple(line.split("\t", 1)) for line in lines], [p for p in pages if p]


def typed_state(folder):
    """The state once the last typed paragraph is in it."""
    state = state_of(folder)
    return state if state and state[0] and state[0][-1][1] == "The end." else None


def type_keys(program, keys):
    for kind, what in keys:
        if kind == "type":
            program.xdotool("type", "--delay", "10", what)
        else:
            program.xdotool("key", what)


def fill_file_dialog(program, known, path):
    """Waits for the file dialog, types the path into its name field and confirms."""
    dialog = new_window(program, known)
    program.focus(dialog)
    time.sleep(0.3)
    program.xdotool("key", "ctrl+a")
    program.xdotool("type", "--delay", "5", path)
    program.xdotool("key", "Return")
    wait_for("the file dialog to go", lambda: dialog not in program.shown_windows())


def expect_script(folder, expected, what):
    """Waits until the active window shows the expected paragraphs and pages."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if state_of(folder) == expected:
            print("%s: the same %d paragraphs on %s pages" % (what, len(expected[0]), expected[1][0]), flush=True)
            return
        time.sleep(0.05)
    fail("%s: the script differs\nexpected %r\nfound %r" % (what, expected, state_of(folder)))


def difference(before, after):
    """The lines two saved files differ in, as a short unified diff."""
    lines = difflib.unified_diff(before.decode("utf-8", "replace").splitlines(),
                                 after.decode("utf-8", "replace").splitlines(), "first save", "second save",
                                 lineterm="", n=1)
    return "\n".join(list(lines)[:60])


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    path = os.path.join(home, "Night Shift.kvx")
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        type_keys(program, typed_script())
        typed = wait_for("the typed script", lambda: typed_state(folder))
        if int(typed[1][0]) < 2:
            fail("the typed script fills %s page(s), not two" % typed[1][0])
        print("typed: %d paragraphs on %s pages" % (len(typed[0]), typed[1][0]), flush=True)

        # Save: the untitled script asks for a name.
        known = program.shown_windows()
        program.xdotool("key", "ctrl+s")
        fill_file_dialog(program, known, path)
        wait_for("the window named after its file", lambda: program.windows("Night Shift.kvx"))
        if not os.path.exists(path):
            fail("no file was written")
        lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
        if lint.returncode != 0:
            fail("the saved file does not pass xmllint: %s" % lint.stderr)
        with open(path, "rb") as f:
            saved = f.read()
        print("saved: %d bytes" % len(saved), flush=True)

        # A second window, then the saved one closed: it asks nothing. Without a window manager the
        # focus does not come back by itself when a dialog goes.
        program.focus(window)
        time.sleep(0.2)
        known = program.shown_windows()
        program.xdotool("key", "ctrl+n")
        other = new_window(program, known)
        program.focus(window)
        time.sleep(0.2)
        program.xdotool("key", "ctrl+w")
        wait_for("the saved window to close", lambda: window not in program.shown_windows())

        # File > Open from the other window.
        program.focus(other)
        time.sleep(0.2)
        known = program.shown_windows()
        program.xdotool("key", "ctrl+o")
        fill_file_dialog(program, known, path)
        opened = wait_for("the opened window", lambda: program.windows("Night Shift.kvx"))[0]
        program.focus(opened)
        expect_script(folder, typed, "File > Open")

        # Saving the opened script again writes the same bytes.
        program.focus(opened)
        time.sleep(0.2)
        program.xdotool("key", "ctrl+s")
        time.sleep(1.0)
        with open(path, "rb") as f:
            again = f.read()
        if again != saved:
            fail("saving the opened script wrote other bytes (%d, before %d):\n%s"
                 % (len(again), len(saved), difference(saved, again)))
        print("saved again: the same bytes", flush=True)
        quit_program(program)

    # The file on the command line.
    with Program(korvel, display, folder, [path]) as program:
        opened = wait_for("the window of the file", lambda: program.windows("Night Shift.kvx"))[0]
        if program.windows("Untitled Screenplay"):
            fail("an untitled script opened beside the file")
        program.focus(opened)
        expect_script(folder, typed, "the command line")
        # A key, Ctrl+S and at once Ctrl+Q: the save still finishing is taken before the close
        # question, which is then not asked, and the file has the key.
        program.xdotool("key", "x")
        time.sleep(0.3)
        program.xdotool("key", "ctrl+s")
        quit_program(program)
    with open(path, "rb") as f:
        last = f.read()
    if len(last) != len(saved) + 1:
        fail("the save right before the quit did not write the key (%d bytes, before %d)"
             % (len(last), len(saved)))
    print("saved right before the quit: the key is in the file", flush=True)


def main():
    run_in_a_new_home("save_open_on_xvfb.py PATH_TO_KORVEL", ("Xvfb", "xdotool", "xmllint"), run)


if __name__ == "__main__":
    main()
