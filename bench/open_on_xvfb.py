#!/usr/bin/env python3
"""The real korvel program opening a script file on an Xvfb display: the time from its script
window's mapping to the first picture of the window whose page shows text (dark pixels in the
page area), the median of several runs; then, in one more run, the file printed right after its
window shows (Ctrl+P, the print dialog's PDF printer), the PDF's pages counted against the pages
the program's test state gives for a fresh layout of the text, and each printed page's text
compared with the same page of the file exported headless (korvel_export_driver, a process of its
own that lays the whole text out before it draws; its PDF leads with the title page, which the
print leaves out).

Usage: open_on_xvfb.py PATH_TO_KORVEL SCRIPT_FILE [RUNS [PATH_TO_EXPORT_DRIVER]]; the export
driver is looked for beside the build's korvel (bench/korvel_export_driver) when not given. Needs
Xvfb, xdotool, xwd, pdfinfo and pdftotext.
"""
import os
import shutil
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


def page_texts(pdf):
    """The text of each page of the PDF, in order."""
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    pages = text.split("\f")
    return pages[:-1] if pages and not pages[-1].strip() else pages


def exported_pages(driver, path, folder):
    """The pages' texts of the script exported headless by the export driver, in a home of its own."""
    pdf = os.path.join(folder, "exported.pdf")
    home = os.path.join(folder, "export-home")
    os.mkdir(home)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", **home_environment(home))
    env.pop("KORVEL_TEST_STATE_DIR", None)
    done = subprocess.run([driver, path, pdf], env=env, capture_output=True, text=True, timeout=600)
    if done.returncode != 0 or not os.path.exists(pdf):
        fail("the headless export did not write its PDF: " + done.stderr[-500:])
    return page_texts(pdf)


def first_difference(printed, exported):
    """The first printed page (from 1) whose text differs from the export's, and both texts; None
    when every page reads the same. The export's title page leads it when it has one page more."""
    if len(exported) == len(printed) + 1:
        exported = exported[1:]
    for number, (mine, theirs) in enumerate(zip(printed, exported), start=1):
        if mine != theirs:
            return number, mine, theirs
    if len(printed) != len(exported):
        return min(len(printed), len(exported)) + 1, "", ""
    return None


def print_right_after_open(korvel, display, path, title, keep):
    with tempfile.TemporaryDirectory(prefix="korvel-open-print-") as home:
        state = os.path.join(home, "state-files")
        os.mkdir(state)
        os.environ.update(home_environment(home))
        with Program(korvel, display, state, [path]) as program:
            window = wait_for("the script window", lambda: script_window(program, title))
            # Printed as soon as the window takes the keyboard, before the idle layout can end.
            wait_for("the script window's keyboard", lambda: program.takes_keys(window))
            pdf = print_with_dialog(program, window, home)
            shutil.copy(pdf, keep)
            info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
            printed = int([line.split()[-1] for line in info.splitlines() if line.startswith("Pages:")][0])
            pages = int(wait_for("the test state", lambda: read_file(state, "state.txt") and
                                 os.path.exists(os.path.join(state, "pages.txt")) and
                                 read_file(state, "pages.txt")).splitlines()[0])
            program.process.kill()
            return printed, pages


def main():
    if len(sys.argv) < 3:
        fail("usage: open_on_xvfb.py PATH_TO_KORVEL SCRIPT_FILE [RUNS [PATH_TO_EXPORT_DRIVER]]")
    korvel, path = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    driver = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else os.path.join(
        os.path.dirname(os.path.dirname(korvel)), "bench", "korvel_export_driver")
    if not os.access(driver, os.X_OK):
        fail("no export driver at " + driver)
    title = os.path.basename(path).replace(".", "\\.")
    server, display = start_xvfb()
    try:
        times = [time_to_first_page(korvel, display, path, title) for _ in range(runs)]
        print("first page painted %.0f ms after the window mapped (median of %d; %s)" %
              (1000 * statistics.median(times), runs, ", ".join("%.0f" % (1000 * t) for t in times)), flush=True)
        with tempfile.TemporaryDirectory(prefix="korvel-open-compare-") as folder:
            kept = os.path.join(folder, "printed.pdf")
            printed, pages = print_right_after_open(korvel, display, path, title, kept)
            print("printed right after the open: %d PDF pages, a fresh layout gives %d" % (printed, pages),
                  flush=True)
            if printed != pages:
                fail("the print right after the open has other pages than a fresh layout")
            exported = exported_pages(driver, path, folder)
            texts = page_texts(kept)
            if not any(text.strip() for text in texts):
                fail("the printed PDF has no text to compare")
            difference = first_difference(texts, exported)
            if difference:
                number, mine, theirs = difference
                fail("printed page %d differs from the headless export's:\n--- printed\n%s\n--- exported\n%s" %
                     (number, mine, theirs))
            print("every printed page reads as the headless export's (%d pages, %d characters compared)" %
                  (printed, sum(len(text) for text in texts)), flush=True)
    finally:
        stop_xvfb(server)


if __name__ == "__main__":
    main()
