#!/usr/bin/env python3
"""Speech control and dictated phrases in the real korvel program on an Xvfb display. The reference
screenplay is opened from the command line; Tools > Speech Control... opens the speech window,
which with no sound device (as on the display server) says so and keeps Play disabled while the
program goes on answering. Then three phrases are committed to the script view as an input
method's text ("interior kitchen night", "Mara says I will be late", "cut to"): they become a
heading, a cue with its dialogue and a transition, and the window shows what the view renders
afresh. With "Use Speech Commands" off the same phrases are typed as text. Usage:
speech_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped) when Xvfb,
xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, fail, new_window, quit_without_saving,  # noqa: E402
                          read_file, run_with_reference_file, wait_for, window_name)

NAME = "Speech.kvx"
SCENES = 124
SHOTS = os.environ.get("KORVEL_SPEECH_SHOTS")  # a folder to keep the pictures in, when set
PHRASES = ["interior kitchen night", "Mara says I will be late", "cut to"]


def keep(program, window, name):
    picture = capture(program, window)
    if SHOTS:
        subprocess.run(["xwd", "-silent", "-id", window, "-out", os.path.join(SHOTS, name + ".xwd")],
                       env=program.env, check=False, timeout=TIMEOUT)
    return picture


def paragraphs(folder):
    lines = read_file(folder, "state.txt").splitlines()[1:]
    return [tuple(line.split("\t", 1)) for line in lines if "\t" in line]


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def shown_equals_rendered(folder):
    """The window's picture as the display shows it equals the view's fresh rendering."""
    try:
        shown = read_ppm(os.path.join(folder, "window.ppm"))
        rendered = read_ppm(os.path.join(folder, "view.ppm"))
    except (FileNotFoundError, ValueError, IndexError):
        return False
    return shown[:2] == rendered[:2] and shown[2] == rendered[2]


def commit(folder, phrases):
    path = os.path.join(folder, "commit.txt")
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write("\n".join(phrases) + "\n")
    os.replace(path + ".new", path)
    wait_for("the commits to be taken", lambda: not os.path.exists(path))


def open_speech_control(program, window):
    """Tools > Speech Control... from the keyboard: the Tools menu's letter, then the item's."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+t")
    menu = new_window(program, known)
    time.sleep(0.3)
    program.xdotool("key", "s")
    wait_for("the menu to close", lambda: menu not in program.shown_windows())
    return wait_for("the speech window", lambda: [w for w in sorted(program.shown_windows() - known)
                                                  if window_name(program, w) == "Speech Control"])[0]


def commands_off(home):
    """The program's settings file in the home with "Use Speech Commands" off."""
    folder = os.path.join(home, "config", "Korvel")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Korvel.ini"), "w") as f:
        f.write("[Bool]\nUse%20Speech%20Commands=false\n")


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))

        speech = open_speech_control(program, window)
        picture = keep(program, speech, "speech-control")
        print("the speech window is %dx%d" % (picture.width, picture.height), flush=True)
        if picture.width < 150 or picture.height < 50:
            fail("the speech window is %dx%d" % (picture.width, picture.height))
        # Out of the way of the script window's picture; nothing hangs: the script window goes on
        # answering keys.
        program.xdotool("windowunmap", "--sync", speech)
        program.focus(window)
        program.xdotool("key", "ctrl+End")
        program.xdotool("key", "Return")
        before = len(paragraphs(folder))
        wait_for("a new paragraph at the end", lambda: len(paragraphs(folder)) > before - 1)

        commit(folder, PHRASES)
        wanted = [("Scene Heading", "INT. KITCHEN - NIGHT"), ("Character", "Mara"), ("Dialogue", "I will be late")]

        def dictated():
            now = paragraphs(folder)
            for at in range(len(now) - len(wanted)):
                if now[at:at + len(wanted)] == wanted and now[at + 3][0] == "Transition":
                    return now[at:at + 4]
            return None
        found = wait_for("the heading, cue, dialogue and transition", dictated)
        print("dictated: %r" % (found,), flush=True)
        wait_for("the window's picture to equal the view's rendering", lambda: shown_equals_rendered(folder))
        keep(program, window, "dictated")
        print("the shown window equals the view's rendering", flush=True)
        quit_without_saving(program, window)

    # With the commands off the same phrases are the text typed, one after another. A folder of
    # its own: the first program's last state, left in the folder, read as this one's, made the
    # new paragraph seem missing whenever this program wrote its first state late.
    commands_off(home)
    folder = os.path.join(home, "state-commands-off")
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        program.xdotool("key", "ctrl+End")
        program.xdotool("key", "Return")
        before = len(paragraphs(folder))
        wait_for("a new paragraph at the end", lambda: len(paragraphs(folder)) > before - 1)
        commit(folder, PHRASES)
        # Each commit is typed where the caret stands, the view putting a space between phrases.
        typed = " ".join(PHRASES).lower()

        def as_text():
            now = paragraphs(folder)
            return now[-1] if now and " ".join(now[-1][1].lower().split()) == typed else None
        found = wait_for("the phrases typed as text", as_text)
        print("typed with the commands off: %r" % (found,), flush=True)
        if any(kind in ("Scene Heading", "Transition") and text.lower().startswith("int. kitchen")
               for kind, text in paragraphs(folder)[before - 1:]):
            fail("a phrase made its edit with the commands off")
        quit_without_saving(program, window)


def main():
    run_with_reference_file("speech_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool", "xwd"), run)
    print("PASSED", flush=True)


if __name__ == "__main__":
    main()
