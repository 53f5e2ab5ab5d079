#!/usr/bin/env python3
"""The first launch of the real korvel program on an Xvfb display, in a new home: the usage
question comes first and the What's New window waits for its answer, never standing above it;
answered, What's New shows by itself; Done closes it, and the next launch shows neither.

Usage: first_launch_on_xvfb.py PATH_TO_KORVEL [PICTURE_FOLDER]. Exits 77 (skipped) when Xvfb,
xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, fail, quit_program, run_in_a_new_home,  # noqa: E402
                          wait_for)

PICTURES = sys.argv.pop() if len(sys.argv) == 3 else os.environ.get("KORVEL_XVFB_PICTURES")
WHATS_NEW = "What's New"


def keep_picture(program, window, name):
    """The window's picture as a PNG in the picture folder, when one is named."""
    if not PICTURES:
        return
    os.makedirs(PICTURES, exist_ok=True)
    time.sleep(0.5)
    dump = subprocess.run(["xwd", "-silent", "-id", window], env=program.env, capture_output=True,
                          timeout=TIMEOUT).stdout
    subprocess.run(["convert", "xwd:-", os.path.join(PICTURES, name + ".png")], input=dump, timeout=TIMEOUT)


def question(program):
    """The usage question (titled "Korvel"), once it has the keys."""
    return wait_for("the usage question",
                    lambda: next((w for w in program.windows("Korvel") if program.takes_keys(w)), None))


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    with Program(korvel, display, folder, launch_questions=True) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        asked = question(program)
        # The launch has finished its steps; What's New waits behind the question.
        time.sleep(2.0)
        if program.windows(WHATS_NEW):
            fail("What's New shows while the usage question is open")
        keep_picture(program, asked, "first-launch-question")
        program.xdotool("key", "Return")  # the default answer
        wait_for("the question to go", lambda: asked not in program.windows("Korvel"))
        news = wait_for("What's New after the answer", lambda: program.windows(WHATS_NEW))[0]
        wait_for("What's New to take the keys", lambda: program.takes_keys(news))
        keep_picture(program, news, "first-launch-whats-new")
        program.xdotool("key", "Return")  # Done
        wait_for("What's New to close", lambda: not program.windows(WHATS_NEW))
        quit_program(program, window)
    print("first launch: the usage question first, What's New after its answer", flush=True)

    # The next launch asks nothing and shows no What's New.
    with Program(korvel, display, folder, launch_questions=True) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        time.sleep(2.0)
        if program.windows(WHATS_NEW) or program.windows("Korvel"):
            fail("the second launch showed What's New or a question")
        quit_program(program, window)
    print("second launch: neither", flush=True)


def main():
    run_in_a_new_home("first_launch_on_xvfb.py PATH_TO_KORVEL [PICTURE_FOLDER]", ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
