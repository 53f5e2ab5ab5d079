#!/usr/bin/env python3
"""The navigator's Characters table exported as comma-separated text by the real korvel program on
an Xvfb display, over the reference screenplay: the Characters tab's CSV button asks where to
save; the file chosen starts with a byte-order mark, ends without a line feed, and Python's csv
module reads it back into the table's columns and one row per character as the navigator shows
them; a second export whose panel is cancelled writes nothing and shows no alert.

Usage: characters_csv_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped)
when Xvfb or xdotool is missing.
"""
import csv
import io
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
sys.path.insert(0, HERE)
from xvfb_display import (TIMEOUT, Program, fail, quit_program, run_with_reference_file,  # noqa: E402
                          wait_for, window_name)
from navigator_on_xvfb import check_opened, click, navigator, save_panel  # noqa: E402

SCENES = 124
NAME = "Reference.kvx"


def open_characters(program, folder, state):
    click(program, tuple(int(v) for v in state.fields["button:tab:Characters"].split(",")))
    return wait_for("the Characters tab with its rows",
                    lambda: (lambda n: n if n.fields.get("tab") == "Characters" and n.rows and
                             "button:auxiliary" in n.fields else None)(navigator(folder)))


def export(program, palette, state, target):
    program.focus(palette)
    panel = save_panel(program, state)
    program.focus(panel)
    program.xdotool("key", "ctrl+a")
    program.xdotool("type", "--delay", "10", target)
    program.xdotool("key", "Return")
    wait_for("the panel to close", lambda: panel not in program.shown_windows())
    wait_for("the exported file", lambda: os.path.exists(target) and os.path.getsize(target) > 0)
    time.sleep(0.5)
    with open(target, "rb") as file:
        return file.read()


def run(korvel, display, home, reference_file):
    folder = os.path.join(home, "teststate")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(home, NAME)
    made = subprocess.run([reference_file, str(SCENES), path], capture_output=True, text=True, timeout=TIMEOUT)
    if made.returncode != 0:
        fail("the reference screenplay was not written: %s" % made.stderr)
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME))[0]
        palette = wait_for("the navigator window", lambda: program.windows("Navigator"))[0]
        program.xdotool("windowmove", "--sync", palette, "820", "0")
        program.xdotool("windowraise", palette)
        program.focus(palette)
        check_opened(program, folder)
        state = wait_for("the navigator moved", lambda: (lambda n: n if n.fields.get("frame", "").startswith("820,0,")
                                                         else None)(navigator(folder)))
        state = open_characters(program, folder, state)
        shown = [[cell.strip() for cell in row] for row in state.rows]
        print("the Characters tab shows %d rows of %d columns" % (len(shown), len(state.columns)), flush=True)

        target = os.path.join(home, "Exported Characters.csv")
        data = export(program, palette, state, target)
        if not data.startswith(b"\xef\xbb\xbf\""):
            fail("the file does not start with the byte-order mark and a quoted cell: %r" % data[:20])
        if data.endswith(b"\n"):
            fail("the file ends with a line feed")
        rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline="")))
        if len(rows) != len(shown) + 1:
            fail("%d rows read back for %d characters" % (len(rows) - 1, len(shown)))
        # The state lists the columns in view; the file has every column of the table.
        header = [cell.strip() for cell in rows[0]]
        columns = [column.strip() for column in state.columns]
        if not columns or header[:len(columns)] != columns:
            fail("the header %r does not start with the table's columns in view %r" % (header, columns))
        names = [row[0] for row in rows[1:]]
        if names != [row[0] for row in shown]:
            fail("the names read back %r are not the table's %r" % (names[:5], [row[0] for row in shown][:5]))
        if any(len(row) != len(header) for row in rows):
            fail("a row read back has not as many cells as the header")
        counts = header.index("Dialogues") if "Dialogues" in header else -1
        if counts >= 0 and not all(row[counts].isdigit() for row in rows[1:]):
            fail("the dialogue counts read back are not numbers: %r" % [row[counts] for row in rows[1:4]])
        print("CSV: %d bytes, %d characters read back by Python's csv module in the table's order" %
              (len(data), len(names)), flush=True)

        # Cancelled: nothing written, no alert.
        os.remove(target)
        program.focus(palette)
        panel = save_panel(program, state)
        program.focus(panel)
        known = program.shown_windows()
        program.xdotool("key", "Escape")
        wait_for("the panel to close", lambda: panel not in program.shown_windows())
        time.sleep(1.0)
        new = program.shown_windows() - known
        if new:
            fail("a cancelled export showed %r" % [window_name(program, w) for w in new])
        if any(name.endswith(".csv") for name in os.listdir(home)):
            fail("a cancelled export wrote a file")
        print("CSV: a cancelled panel wrote nothing and showed no alert", flush=True)
        program.focus(window)
        quit_program(program)


def main():
    run_with_reference_file("characters_csv_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool"), run)


if __name__ == "__main__":
    main()
