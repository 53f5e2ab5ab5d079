#!/usr/bin/env python3
"""Tag mode as a writer uses it in the real korvel program on an Xvfb display: a word of the second
scene tagged from the tag editor brings the navigator's Tags tab forward, is drawn in its category's
dark red and listed at once under "Tags in Scene" while the caret stays in that scene's action
(not on its heading); Undo takes it off the list, Redo puts it back; the first scene's tags are
listed once the caret goes there; tag mode switched off, from the Script menu or the navigator's
Tags button, leaves no dark red in the window; tag mode switched on again and a selection made do
not end the program. Screenshots go to the folder named
by KORVEL_SCREENSHOTS, when it is set.

Usage: tag_mode_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import struct
import sys
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (SHORT_SCENE, TIMEOUT, Program, capture, choose, fail, new_window, quit_without_saving,  # noqa: E402
                          read_file, run_in_a_new_home, wait_for)

SECOND_SCENE = [("key", "Return"), ("type", "EXT. GARDEN - NIGHT"), ("key", "Return"),
                ("type", "The wrench falls.")]
WORD = "wrench"
FIRST_WORD = "Bob"


def is_dark_red(rgb):
    """The Props category's text colour (0x94, 0x11, 0x00), give or take the edges' blending."""
    r, g, b = rgb
    return r > 100 and r - g > 60 and r - b > 60 and g < 90


def dark_red_pixels(program, window):
    picture = capture(program, window)
    return picture.count(is_dark_red, 0, 60, picture.width, picture.height - 40, step=1)


def write_png(picture, path):
    """The picture as an 8-bit RGB PNG file."""
    rows = bytearray()
    for y in range(picture.height):
        rows.append(0)
        for x in range(picture.width):
            rows.extend(picture.rgb(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows))) +
                  chunk(b"IEND", b""))


def screenshot(program, window, name):
    folder = os.environ.get("KORVEL_SCREENSHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        write_png(capture(program, window), os.path.join(folder, name + ".png"))


def navigator_state(folder):
    fields = {}
    for number, line in enumerate(read_file(folder, "navigator.txt").splitlines()):
        if line.startswith("row "):
            continue
        for pair in line.split(" ") if number == 0 else [line]:
            if "=" in pair:
                name, value = pair.split("=", 1)
                fields[name] = value
    return fields


def listed(folder, table):
    return [t for t in navigator_state(folder).get("list:" + table, "").split("\t") if t]


def wait_listed(folder, what, table, condition):
    deadline = time.time() + TIMEOUT
    while True:
        tags = listed(folder, table)
        if condition(tags):
            return tags
        if time.time() > deadline:
            fail("%s: the navigator says:\n%s" % (what, read_file(folder, "navigator.txt")))
        time.sleep(0.2)


def tag_selection(program, editor_known, category):
    """The tag editor opened by a selection: the category typed in its list, then Return."""
    editor = new_window(program, editor_known)
    time.sleep(0.3)
    program.xdotool("key", "Tab")
    program.xdotool("type", "--delay", "30", category)
    time.sleep(0.5)
    program.xdotool("key", "shift+Tab")
    program.xdotool("key", "Return")
    wait_for("the tag editor to close", lambda: editor not in program.shown_windows())


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        for kind, what in SHORT_SCENE + SECOND_SCENE:
            if kind == "type":
                program.xdotool("type", "--delay", "10", what)
            else:
                program.xdotool("key", what)
        wait_for("the typed line", lambda: "The wrench falls." in read_file(folder, "state.txt"))
        wait_for("the navigator shown", lambda: navigator_state(folder).get("visible") == "1" or None)
        if navigator_state(folder).get("tab") == "Tags":
            fail("the navigator starts on its Tags tab")

        # Tag mode on; "wrench" selected from the keyboard, the caret staying in the action.
        choose(program, window, "s", "t")
        before = dark_red_pixels(program, window)
        program.focus(window)
        known = program.shown_windows()
        for _ in range(len(" falls.")):
            program.xdotool("key", "Left")
        program.xdotool("key", "shift+ctrl+Left")
        tag_selection(program, known, "Props")
        # The first tag made after tag mode went on brings the Tags tab forward.
        wait_for("the Tags tab brought forward", lambda: navigator_state(folder).get("tab") == "Tags" or None)
        program.focus(window)
        program.xdotool("key", "End")
        coloured = wait_for("the tagged word drawn in dark red",
                            lambda: (lambda n: n if n > before + 30 else None)(dark_red_pixels(program, window)))
        print("tagged and drawn in dark red: %d pixels (%d before)" % (coloured, before), flush=True)
        screenshot(program, window, "1-tag-mode-on")
        tags = wait_listed(folder, "the scene's tags do not list the new tag", "scriptDefsTable",
                           lambda t: WORD in t)
        print("the caret's scene lists %r" % tags, flush=True)
        for other in sorted(program.shown_windows() - {window}):
            screenshot(program, other, "1-navigator-%s" % other)

        program.focus(window)
        program.xdotool("key", "ctrl+z")
        tags = wait_listed(folder, "after Undo the scene's tags still list the tag", "scriptDefsTable",
                           lambda t: WORD not in t)
        print("after Undo the scene lists %r" % tags, flush=True)
        program.focus(window)
        program.xdotool("key", "ctrl+shift+z")
        wait_listed(folder, "after Redo the scene's tags do not list the tag", "scriptDefsTable", lambda t: WORD in t)
        print("after Redo the scene lists the tag again", flush=True)

        # The first scene: "Bob" of its action tagged as a cast member; then the caret goes back.
        program.focus(window)
        program.xdotool("key", "ctrl+Home")
        program.xdotool("key", "Down")
        known = program.shown_windows()
        program.xdotool("key", "shift+ctrl+Right")
        tag_selection(program, known, "Cast Members")
        program.focus(window)
        program.xdotool("key", "End")
        tags = wait_listed(folder, "the first scene's tags are not listed", "scriptDefsTable",
                           lambda t: t == [FIRST_WORD])
        print("in the first scene's action the scene lists %r" % tags, flush=True)
        program.xdotool("key", "ctrl+End")
        tags = wait_listed(folder, "back in the second scene the list is not its own", "scriptDefsTable",
                           lambda t: t == [WORD])
        print("back in the second scene's action it lists %r" % tags, flush=True)

        # Tag mode off: no tag colour is drawn any more.
        choose(program, window, "s", "t")
        gone = wait_for("the tag colours gone",
                        lambda: (lambda n: n + 1 if n <= before + 5 else None)(dark_red_pixels(program, window))) - 1
        print("tag mode off: %d dark red pixels (%d with tags shown)" % (gone, coloured), flush=True)
        screenshot(program, window, "2-tag-mode-off")

        # Tag mode on again and a selection: the program goes on.
        choose(program, window, "s", "t")
        program.focus(window)
        known = program.shown_windows()
        program.xdotool("key", "shift+ctrl+Left")
        editor = new_window(program, known)
        program.xdotool("key", "Escape")
        wait_for("the tag editor to close", lambda: editor not in program.shown_windows())
        if not program.running():
            fail("korvel ended after a selection in tag mode")
        screenshot(program, window, "3-tag-mode-again")
        print("tag mode on again and a selection: still running", flush=True)

        # The navigator's Tags button switches tag mode off as well: the colours go again.
        program.focus(window)
        program.xdotool("key", "End")
        wait_for("the tag colours back", lambda: dark_red_pixels(program, window) > before + 30 or None)
        x, y = navigator_state(folder)["button:auxiliary"].split(",")
        program.xdotool("mousemove", "--sync", x, y)
        program.xdotool("click", "1")
        gone = wait_for("the tag colours gone after the navigator's button",
                        lambda: (lambda n: n + 1 if n <= before + 5 else None)(dark_red_pixels(program, window))) - 1
        print("tag mode off from the navigator: %d dark red pixels" % gone, flush=True)
        screenshot(program, window, "4-tag-mode-off-from-navigator")
        quit_without_saving(program, window)


def main():
    run_in_a_new_home("tag_mode_on_xvfb.py PATH_TO_KORVEL", ["Xvfb", "xdotool", "xwd"], run)
    print("PASSED", flush=True)


if __name__ == "__main__":
    main()
