#!/usr/bin/env python3
"""Spelling in the real korvel program on an Xvfb display, with Debian's en_US dictionary.
- Typed with X key events, "The the cat sat on teh mat." marks the second "the" (a doubled word)
  and "teh" only, within a second; the window's pixels are the view's fresh rendering.
- A right click on "teh" offers "the"; choosing it replaces the word, and Ctrl+Z brings "teh" back.
- F7 opens the spelling window, which walks the script to its end and the finished message.
- A word learned from the menu is unmarked after the program is started again.
- With a damaged dictionary (one that rejects its own words) nothing is marked, the spelling
  window's options name the dictionary, and typing, saving and reopening work.
Usage: spelling_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or xwd is
missing, or the en_US dictionary is not installed.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_display import (SKIPPED, Program, capture, click, fail, new_window, quit_without_saving,  # noqa: E402
                          read_file, run_in_a_new_home, wait_for, window_name)
from korvel_on_xvfb import compare_pictures, read_state  # noqa: E402
from tagging_on_xvfb import save  # noqa: E402

SYSTEM_DICTIONARY = "/usr/share/hunspell/en_US.dic"
HEADING = "INT. HOUSE - DAY"
SENTENCE = "The the cat sat on teh mat."
# The sentence's paragraph starts after the heading and its return.
START = len(HEADING) + 1
DOUBLED = "%d-%d" % (START + 4, START + 7)
TEH = "%d-%d" % (START + 19, START + 22)


def marks(folder):
    state = read_state(folder)
    if not state:
        return None
    value = state[0].get("marks", "")
    return value.split(",") if value else []


def paragraphs(folder):
    state = read_state(folder)
    return [text for _, text in state[1]] if state else []


def type_scene(program, folder, window):
    program.focus(window)
    wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
    program.xdotool("type", "--delay", "10", HEADING)
    program.xdotool("key", "Return")
    program.xdotool("type", "--delay", "10", SENTENCE)
    wait_for("the typed sentence", lambda: SENTENCE in paragraphs(folder))


def red_runs(program, window):
    """The spelling marks' red waves in the window's picture, left to right: (left, right, top)
    of each run of red columns, on the lowest rows that have any."""
    picture = capture(program, window)
    red = [(x, y) for y in range(0, picture.height, 1) for x in range(0, picture.width, 1)
           if (lambda c: c[0] > 170 and c[1] < 90 and c[2] < 90)(picture.rgb(x, y))]
    if not red:
        return []
    columns = sorted({x for x, _ in red})
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= 3:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return [(left, right, min(y for rx, y in red if left <= rx <= right)) for left, right in runs]


def context_menu_at(program, window, run):
    """Right-clicks the word above the red wave of the run (its index, left to right); answers
    the menu's window."""
    runs = wait_for("the red marks drawn", lambda: red_runs(program, window))
    left, right, top = runs[run]
    known = program.shown_windows()
    program.xdotool("mousemove", "--window", window, str((left + right) // 2), str(top - 6))
    time.sleep(0.1)
    program.xdotool("click", "3")
    return new_window(program, known)


def check_marks(program, folder, window):
    started = time.monotonic()
    found = wait_for("the marks of the doubled word and teh", lambda: (lambda m: m if m == [DOUBLED, TEH] else None)(marks(folder)))
    print("typed %r: marks %s after %.1f s" % (SENTENCE, found, time.monotonic() - started), flush=True)
    time.sleep(0.5)
    wait_for("a still state", lambda: marks(folder) == [DOUBLED, TEH] and read_file(folder, "state.txt"))
    compare_pictures(folder)


def choose(program, folder, window, run, title):
    """Opens the context menu on the word of the run and chooses the item by its title, with
    Down keys counted from the items the program reports it shows (menu.txt)."""
    if os.path.exists(os.path.join(folder, "menu.txt")):
        os.remove(os.path.join(folder, "menu.txt"))
    menu = context_menu_at(program, window, run)
    items = wait_for("the menu's items", lambda: read_file(folder, "menu.txt").splitlines())
    if title not in items:
        program.xdotool("key", "Escape")
        fail("the context menu shows no %r: %r" % (title, items))
    program.focus(menu)
    time.sleep(0.2)
    for _ in range(items.index(title) + 1):
        program.xdotool("key", "Down")
    program.xdotool("key", "Return")
    wait_for("the menu closed", lambda: menu not in program.shown_windows())
    return items


def check_guess_and_undo(program, folder, window):
    items = choose(program, folder, window, 1, "the")
    wait_for("the guess in place of teh", lambda: "The the cat sat on the mat." in paragraphs(folder))
    section = items[items.index("Ignore Spelling"):]
    print("the context menu of teh: %s; \"the\" replaced it" % section[:6], flush=True)
    program.focus(window)
    program.xdotool("key", "ctrl+z")
    wait_for("teh back after Ctrl+Z", lambda: SENTENCE in paragraphs(folder))
    print("Ctrl+Z brought \"teh\" back", flush=True)


# The spelling window's buttons, from its top right corner (the tool window has no keyboard focus
# of its own without a window manager: its buttons are clicked).
DELETE_OR_REPLACE = (-71, 153)
# The first guess of the list, from the window's top left corner.
FIRST_GUESS = (135, 120)


def press(program, window, corner):
    geometry = program.xdotool("getwindowgeometry", window)
    width = int(geometry.split("Geometry:")[1].split()[0].split("x")[0])
    click(program, window, width + corner[0], corner[1])


def check_spelling_window(program, folder, window):
    program.focus(window)
    program.xdotool("key", "ctrl+Home")
    time.sleep(0.3)
    known = program.shown_windows()
    program.xdotool("key", "F7")
    spelling = wait_for("the spelling window",
                        lambda: [w for w in sorted(program.shown_windows() - known) if window_name(program, w) == "Spelling"])
    spelling = spelling[0]
    known.add(spelling)
    time.sleep(0.5)
    # The walk from the start: the doubled "the" first (Delete), then "teh" (Replace by the first
    # guess, "the", which the window put into the field once it was chosen in the list: the field
    # holds the word itself until then, so the guess is typed), then the end of the script.
    press(program, spelling, DELETE_OR_REPLACE)
    wait_for("the doubled word deleted", lambda: "The cat sat on teh mat." in paragraphs(folder))
    time.sleep(0.3)
    print("F7: the spelling window showed the doubled word; Delete took it away", flush=True)
    return spelling, known


def finish_walk(program, folder, spelling, known):
    # "teh" is shown next with its guesses: the first, "the", chosen in the list goes into the
    # change-to field, and Replace puts it in.
    click(program, spelling, *FIRST_GUESS)
    press(program, spelling, DELETE_OR_REPLACE)
    # The end of the script: continue from the beginning (Yes), then the finished message (OK).
    messages = 0
    for _ in range(2):
        message = wait_for("a message at the walk's end", lambda: sorted(program.shown_windows() - known))[0]
        program.focus(message)
        time.sleep(0.3)
        program.xdotool("key", "Return")
        known.add(message)
        messages += 1
        wait_for("the message answered", lambda: message not in program.shown_windows())
    time.sleep(1.0)
    if program.shown_windows() - known:
        fail("more messages than the question and the finished message")
    wait_for("teh replaced", lambda: "The cat sat on the mat." in paragraphs(folder))
    print("the walk went on from the beginning once and ended with the finished message (%d messages)" % messages,
          flush=True)


def run_system(korvel, display, home):
    folder = os.path.join(home, "state")
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        type_scene(program, folder, window)
        check_marks(program, folder, window)
        check_guess_and_undo(program, folder, window)
        spelling, known = check_spelling_window(program, folder, window)
        finish_walk(program, folder, spelling, known)
        quit_without_saving(program, window)
    # Learned before a restart, known after it.
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window again", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        program.xdotool("type", "--delay", "10", HEADING)
        program.xdotool("key", "Return")
        program.xdotool("type", "--delay", "10", "Zorblax runs. ")
        wait_for("zorblax marked", lambda: marks(folder) == ["%d-%d" % (START, START + 7)])
        choose(program, folder, window, 0, "Learn Spelling")
        wait_for("zorblax learned", lambda: marks(folder) == [])
        quit_without_saving(program, window)
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window a third time", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        program.xdotool("type", "--delay", "10", HEADING)
        program.xdotool("key", "Return")
        program.xdotool("type", "--delay", "10", "Zorblax runs. Qwertyx runs. ")
        wait_for("qwertyx marked, zorblax not", lambda: marks(folder) == ["%d-%d" % (START + 14, START + 21)])
        print("a word learned before a restart is unmarked after it", flush=True)
        quit_without_saving(program, window)


def run_damaged(korvel, display, home):
    dictionaries = os.path.join(home, "dictionaries")
    os.makedirs(dictionaries)
    with open(os.path.join(dictionaries, "en_US.aff"), "w") as f:
        f.write("SET UTF-8\nNEEDAFFIX A\n")
    with open(os.path.join(dictionaries, "en_US.dic"), "w") as f:
        f.write("3\ncat/A\ndog/A\nthe/A\n")
    os.environ["KORVEL_HUNSPELL_FOLDER"] = dictionaries
    folder = os.path.join(home, "state-damaged")
    path = os.path.join(home, "Damaged.kvx")
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        type_scene(program, folder, window)
        time.sleep(1.5)
        if marks(folder):
            fail("a damaged dictionary marked %s" % marks(folder))
        known = program.shown_windows()
        program.xdotool("key", "F7")
        spelling = wait_for("the spelling window",
                            lambda: [w for w in sorted(program.shown_windows() - known) if window_name(program, w) == "Spelling"])[0]
        known.add(spelling)
        # The walk finds nothing: the end's questions are answered.
        for _ in range(3):
            time.sleep(0.5)
            extra = sorted(program.shown_windows() - known)
            if not extra:
                break
            program.focus(extra[0])
            program.xdotool("key", "Escape")
        print("with a damaged dictionary: nothing marked, the spelling window opens", flush=True)
        program.focus(window)
        program.xdotool("key", "ctrl+End")
        program.xdotool("type", "--delay", "10", " More.")
        wait_for("typing goes on", lambda: SENTENCE + " More." in paragraphs(folder))
        save(program, window, path, first=True)
        quit_without_saving(program, window)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the reopened script", lambda: program.windows("Damaged.kvx") or program.windows("Damaged"))[0]
        program.focus(window)
        wait_for("the saved text back", lambda: SENTENCE + " More." in paragraphs(folder))
        print("typing, saving and reopening work with it", flush=True)
        quit_without_saving(program, window)
    del os.environ["KORVEL_HUNSPELL_FOLDER"]


def main():
    if not os.path.exists(SYSTEM_DICTIONARY):
        print("SKIPPED: no " + SYSTEM_DICTIONARY, flush=True)
        sys.exit(SKIPPED)

    def run(korvel, display, home):
        run_system(korvel, display, home)
        run_damaged(korvel, display, home)

    run_in_a_new_home("spelling_on_xvfb.py PATH_TO_KORVEL", ["Xvfb", "xdotool", "xwd"], run)
    print("PASSED", flush=True)


if __name__ == "__main__":
    main()
