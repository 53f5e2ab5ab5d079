#!/usr/bin/env python3
"""The real korvel program on an Xvfb display opens the reference screenplay kept as plain text
with File > Open...: answered "Script", the window shows its scene headings, cues and dialogue as
elements over its pages; answered "Text Document", a text window shows its lines; a converter
file opens as a script; a file that is no converter stream opens nothing and says so. A picture
of each window is kept in the folder named by KORVEL_XVFB_PICTURES (when set) as PNG.

Usage: interchange_on_xvfb.py PATH_TO_KORVEL MAKE_REFERENCE_SCRIPT. Exits 77 (skipped) when Xvfb,
xdotool or xwd is missing.
"""
import os
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (Program, click, fail, new_window, quit_without_saving, read_file,  # noqa: E402
                          run_with_reference_file, wait_for)

ELEMENTS = {"Scene Heading": 1, "Action": 2, "Character": 3, "Parenthetical": 4, "Dialogue": 5, "Transition": 6}


def paragraphs_of(folder):
    state = read_file(folder, "state.txt")
    if not state.startswith("active=1"):
        return None
    return [tuple(line.split("\t", 1)) for line in state.split("\n")[1:] if line]


def keep_picture(program, window, name):
    pictures = os.environ.get("KORVEL_XVFB_PICTURES")
    if not pictures:
        return
    os.makedirs(pictures, exist_ok=True)
    xwd = os.path.join(pictures, name + ".xwd")
    with open(xwd, "wb") as out:
        where = ["-root"] if window == "root" else ["-id", window]
        subprocess.run(["xwd", "-silent"] + where, env=program.env, stdout=out, check=True)
    subprocess.run(["convert", xwd, os.path.join(pictures, name + ".png")], check=False)
    os.remove(xwd)


def open_file(program, path):
    """File > Open...: the open dialog, the path typed into it."""
    known = program.shown_windows()
    program.xdotool("key", "ctrl+o")
    dialog = new_window(program, known)
    program.focus(dialog)
    time.sleep(0.3)
    program.xdotool("key", "ctrl+a")
    program.xdotool("type", "--delay", "5", path)
    program.xdotool("key", "Return")
    wait_for("the open dialog to go", lambda: dialog not in program.shown_windows())


def new_named(program, known, prefix):
    """The windows shown since `known` whose titles begin with the prefix."""
    return [w for w in program.shown_windows() - set(known)
            if program.xdotool("getwindowname", w, check=False).strip().startswith(prefix)]


def width_of(program, window):
    geometry = program.xdotool("getwindowgeometry", window, check=False)
    for line in geometry.split("\n"):
        if "Geometry:" in line:
            return int(line.split(":")[1].strip().split("x")[0])
    return 0


def answer_question(program, known, button, picture=None):
    """The script-or-text question (a box titled with the program's name) answered by a click on
    its button (0 Script, 1 Text Document, 2 Cancel, as the box lays them out)."""
    question = wait_for("the question", lambda: [w for w in program.windows("Korvel")
                                                 if w not in known and width_of(program, w) >= 300])[0]
    time.sleep(0.5)
    program.focus(question)
    time.sleep(0.3)
    if picture:
        keep_picture(program, question, picture)
    buttons = [(191, 61), (305, 61), (408, 61)]
    click(program, question, *buttons[button])


def open_answered(program, front, path, button):
    """The file opened from the front window with File > Open..., the script-or-text question
    answered with the button (as answer_question numbers them): the new window, given the
    keyboard."""
    program.focus(front)
    time.sleep(0.3)
    known = program.shown_windows()
    open_file(program, path)
    answer_question(program, known, button)
    window = wait_for("the opened file's window", lambda: new_named(program, known, "Untitled Document"))[0]
    program.focus(window)
    return window


def converter_file(tsv, path):
    """The reference screenplay's paragraphs as a converter stream."""
    chunks = [b"FCF2" + struct.pack(">IIII", 1, 0, 0, 0)]
    with open(tsv, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t", 1) for line in f if line.strip()]
    for index, (element, text) in enumerate(rows):
        data = text.encode("utf-8") + (b"\r" if index + 1 < len(rows) else b"")
        chunks.append(b"FTXT" + struct.pack(">II", len(data) + 4, ELEMENTS.get(element, 0)) + data)
    with open(path, "wb") as f:
        f.write(b"".join(chunks))
    return rows


def run(korvel, display, home, maker):
    folder = os.path.join(home, "state")
    base = os.path.join(home, "BASE")
    subprocess.run([sys.executable, maker, "124", base], check=True)
    text_path = base + ".txt"
    with Program(korvel, display, folder) as program:
        first = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(first)
        time.sleep(0.3)

        # As a script: the default button.
        known = program.shown_windows()
        open_file(program, text_path)
        answer_question(program, known, 0, "question")
        # An imported file opens untitled: saving it writes a native document, never the text.
        window = wait_for("the imported script's window", lambda: new_named(program, known, "Untitled Document"))[0]
        program.focus(window)
        found = wait_for("the imported paragraphs", lambda: paragraphs_of(folder))
        kinds = {element for element, _ in found}
        for needed in ("Scene Heading", "Action", "Character", "Dialogue"):
            if needed not in kinds:
                fail("the imported script has no %s paragraph: %r" % (needed, sorted(kinds)))
        print("as a script: %d paragraphs, elements %s" % (len(found), ", ".join(sorted(kinds))), flush=True)
        time.sleep(1.0)
        keep_picture(program, window, "imported-script")

        # As a text document: the second button.
        known = program.shown_windows()
        open_file(program, text_path)
        answer_question(program, known, 1)
        texts = wait_for("the text document's window", lambda: new_named(program, known, "Untitled Document"))
        # The test state follows script windows only: the text window is looked at.
        click(program, texts[0], 300, 300)
        print("as a text document: a window of its own", flush=True)
        program.xdotool("windowsize", texts[0], "901", "701")
        time.sleep(1.0)
        program.xdotool("key", "ctrl+End")
        time.sleep(3.0)
        keep_picture(program, "root", "imported-text")
        keep_picture(program, texts[0], "imported-text-window")

        # A converter stream.
        fcf = os.path.join(home, "Reference.fcf")
        rows = converter_file(base + ".tsv", fcf)
        program.focus(window)
        time.sleep(0.3)
        known = program.shown_windows()
        open_file(program, fcf)
        converted = wait_for("the converter file's window", lambda: new_named(program, known, "Untitled Document"))[0]
        program.focus(converted)
        read = wait_for("the converted paragraphs",
                        lambda: (lambda p: p if p and len(p) == len(rows) else None)(paragraphs_of(folder)))
        if [text for _, text in read] != [text for _, text in rows]:
            fail("the converter file's paragraphs differ")
        print("converter stream: the same %d paragraphs" % len(read), flush=True)

        # A damaged converter stream: nothing opens, a message says so.
        broken = os.path.join(home, "Broken.fcf")
        with open(broken, "wb") as f:
            f.write(b"FCF2" + struct.pack(">IIII", 1, 0, 0, 0) + b"FTXT" + struct.pack(">I", 0x7FFFFFFF))
        known = program.shown_windows()
        open_file(program, broken)
        alert = wait_for("the message", lambda: [w for w in program.windows("Korvel")
                                                 if w not in known and width_of(program, w) >= 300])[0]
        time.sleep(0.5)
        keep_picture(program, "root", "damaged-converter")
        program.focus(alert)
        program.xdotool("key", "Return")
        wait_for("the message to go", lambda: alert not in program.shown_windows())
        if program.windows("Broken.fcf"):
            fail("the damaged file opened")
        print("damaged converter stream: refused with a message", flush=True)
        program.process.kill()


def main():
    run_with_reference_file("interchange_on_xvfb.py PATH_TO_KORVEL MAKE_REFERENCE_SCRIPT",
                            ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
