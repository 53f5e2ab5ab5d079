#!/usr/bin/env python3
"""The real korvel program opening a script file on an Xvfb display: the time from its script
window's mapping to the first picture of the window whose page shows text (dark pixels in the
page area), the median of several runs; then, in one more run, the file printed right after its
window shows (Ctrl+P, the print dialog's PDF printer), and the PDF's pages counted against the
pages the program's test state gives for a fresh layout of the text.

Usage: open_on_xvfb.py PATH_TO_KORVEL SCRIPT_FILE [RUNS]. Needs Xvfb, xdotool, xwd and pdfinfo.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from xvfb_display import (Program, capture, fail, home_environment, is_dark, print_with_dialog,  # noqa: E402
                          read_file, start_xvfb, stop_xvfb, wait_for)


def script_window(program, title):
    found = program.windows(title)
    return found[0] if found else None


def page_shows_text(program, window):
    picture = capture(program, window)
    # The page's text stands in the middle of the window: a few dark pixels there are its lines.
    return picture.count(is_dark, picture.width // 4, picture.height // 5, 3 * picture.width // 4,
                         4 * picture.height // 5, step=3) > 50


def time_to_first_page(korvel, display, path, title):
    with tempfile.TemporaryDirectory(prefix="korvel-open-") as home:
        state = os.path.join(home, "state-files")
        os.mkdir(state)
        env_home = home_environment(home)
        with Program(korvel, display, state, [path]) as program:
            program.env.update(env_home)
            program.env.pop("KORVEL_TEST_STATE_DIR", None)
            window = wait_for("the script window", lambda: script_window(program, title))
            mapped = time.monotonic()
            wait_for("the first page painted", lambda: page_shows_text(program, window))
            painted = time.monotonic()
            program.process.kill()
            return painted - mapped


def print_right_after_open(korvel, display, path, title):
    with tempfile.TemporaryDirectory(prefix="korvel-open-print-") as home:
        state = os.path.join(home, "state-files")
        os.mkdir(state)
        os.environ.update(home_environment(home))
        with Program(korvel, display, state, [path]) as program:
            window = wait_for("the script window", lambda: script_window(program, title))
            # Printed as soon as the window takes the keyboard, before the idle layout can end.
            wait_for("the script window's keyboard", lambda: program.takes_keys(window))
            pdf = print_with_dialog(program, window, home)
            info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
            printed = int([line.split()[-1] for line in info.splitlines() if line.startswith("Pages:")][0])
            pages = int(wait_for("the test state", lambda: read_file(state, "state.txt") and
                                 os.path.exists(os.path.join(state, "pages.txt")) and
                                 read_file(state, "pages.txt")).splitlines()[0])
            program.process.kill()
            return printed, pages


def main():
    if len(sys.argv) < 3:
        fail("usage: open_on_xvfb.py PATH_TO_KORVEL SCRIPT_FILE [RUNS]")
    korvel, path = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    title = os.path.basename(path).replace(".", "\\.")
    server, display = start_xvfb()
    try:
        times = [time_to_first_page(korvel, display, path, title) for _ in range(runs)]
        print("first page painted %.0f ms after the window mapped (median of %d; %s)" %
              (1000 * statistics.median(times), runs, ", ".join("%.0f" % (1000 * t) for t in times)), flush=True)
        printed, pages = print_right_after_open(korvel, display, path, title)
        print("printed right after the open: %d PDF pages, a fresh layout gives %d" % (printed, pages), flush=True)
        if printed < pages:
            fail("the print right after the open lost pages")
    finally:
        stop_xvfb(server)


if __name__ == "__main__":
    main()
