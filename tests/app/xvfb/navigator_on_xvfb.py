#!/usr/bin/env python3
"""The navigator with the real korvel program and the reference screenplay on an Xvfb display,
driven with real X pointer and key events, checked as the navigator window shows it (the state
it writes for tests) and in the script (the caret's paragraph).

- The navigator opens with the Scenes tab, one row per scene.
- Typing a location into the filter field leaves the scenes of that location, and only those.
- A click on the Page header sorts the rows by page, a second click turns the order around.
- A double click on a scene puts the script's caret at the start of that scene's heading, and the
  scene pane below shows the heading.
- On the Characters tab a trait added from the header's menu gets its column, renaming it from its
  column's menu renames the column, and the saved script holds the trait under its new name only.
- View > Hide Navigator and Show Navigator, and their key Ctrl+Shift+N, hide and show the window;
  Ctrl+Alt+C and Ctrl+Alt+G, and View > Navigator > Script Notes and Scenes, open it on that tab.
  The Tags tab shows the tags table (one row per scene) above the tags pane.
- Escape in the filter field clears the filter and leaves the window shown.
- The Scenes tab's CSV button asks where to save: the file chosen gets the table (a byte-order
  mark, a line per scene after the column names, no final line feed); a cancelled panel writes
  nothing and shows no error.

Pictures of the Tags tab and of the Save As panel are kept as PNG files in the folder that the
environment variable NAVIGATOR_PICTURES names, when it names one.

Usage: navigator_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE. Exits 77 (skipped)
when Xvfb or xdotool is missing.
"""
import os
import struct
import subprocess
import sys
import time
import zlib
from collections import Counter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, fail, new_window, quit_program,  # noqa: E402
                          read_file, run_with_reference_file, wait_for, window_name)

SCENES = 124
NAME = "Reference.kvx"
SAVE_PICTURES = os.environ.get("NAVIGATOR_PICTURES")


class Navigator:
    """The navigator's state as navigator.txt holds it."""

    def __init__(self, text):
        self.fields = {}
        self.places = {}
        self.rows = []
        self.row_places = {}
        for line in text.split("\n"):
            if line.startswith("row "):
                head, _, cells = line.partition("\t")
                parts = head.split(" ")
                index = int(parts[1])
                if len(parts) > 2 and parts[2]:
                    self.row_places[index] = tuple(int(v) for v in parts[2].split(","))
                self.rows.append(cells.split("\t"))
            elif line.startswith("header:"):
                name, _, place = line[len("header:"):].rpartition("=")
                self.places[name] = tuple(int(v) for v in place.split(","))
            elif line.startswith("tab=") or line.startswith("sort="):
                for pair in line.split(" "):
                    key, _, value = pair.partition("=")
                    self.fields[key] = value
            elif "=" in line:
                key, _, value = line.partition("=")
                self.fields[key] = value
        self.columns = self.fields.get("columns", "").split("\t")

    def column(self, name):
        index = self.columns.index(name)
        return [row[index] for row in self.rows]


def navigator(folder):
    return Navigator(read_file(folder, "navigator.txt"))


def wait_state(folder, what, test):
    """The navigator's state once it passes the test; on a time-out the last state is shown."""
    last = []

    def passes():
        state = navigator(folder)
        last[:] = [state]
        return state if test(state) else None

    try:
        return wait_for(what, passes)
    except SystemExit:
        if last:
            print("the navigator's last state: %r" % {k: v for k, v in last[0].fields.items()
                                                       if not k.startswith(("header:", "button:"))}, flush=True)
        raise


def click(program, place, count=1):
    program.xdotool("mousemove", "--sync", str(place[0]), str(place[1]))
    program.xdotool("click", "--repeat", str(count), "--delay", "80", "1")


def check_opened(program, folder):
    state = wait_for("the navigator with every scene",
                     lambda: (lambda n: n if n.fields.get("visible") == "1" and n.fields.get("rows") == str(SCENES)
                              else None)(navigator(folder)))
    if state.fields["tab"] != "Scenes":
        fail("the navigator opened on the %s tab" % state.fields["tab"])
    print("opened: the Scenes tab with %d rows" % len(state.rows), flush=True)
    return state


def check_filter(program, folder, state):
    locations = Counter(state.column("Location"))
    location, expected = locations.most_common(1)[0]
    click(program, tuple(int(v) for v in state.fields["search"].split(",")))
    program.xdotool("type", "--delay", "20", location.lower())
    filtered = wait_for("the rows of %s" % location,
                        lambda: (lambda n: n if n.fields.get("filter") == location.lower() else None)(navigator(folder)))
    filtered = wait_for("the filtered rows", lambda: (lambda n: n if n.fields.get("rows") == str(len(n.rows)) and
                                                      n.fields.get("filter") == location.lower() else None)(
        navigator(folder)))
    shown = filtered.column("Location")
    if any(location.lower() not in "\t".join(row).lower() for row in filtered.rows):
        fail("a filtered row does not hold %s: %r" % (location, shown))
    if shown.count(location) != expected:
        fail("%d scenes at %s shown, %d in the script" % (shown.count(location), location, expected))
    print("filtered: %d rows for %r (%d scenes there)" % (len(filtered.rows), location, expected), flush=True)
    return filtered


def pages_of(state):
    return [float(p) if p else 0.0 for p in state.column("Page")]


def check_sort(program, folder, state):
    click(program, state.places["Page"])
    ascending = wait_for("the rows sorted by page", lambda: (lambda n: n if n.fields.get("sort") == "Page" and
                                                             n.fields.get("ascending") == "1" else None)(
        navigator(folder)))
    pages = pages_of(ascending)
    if pages != sorted(pages):
        fail("the pages are not in ascending order: %r" % pages)
    click(program, ascending.places["Page"])
    descending = wait_for("the rows in descending page order",
                          lambda: (lambda n: n if n.fields.get("ascending") == "0" else None)(navigator(folder)))
    pages = pages_of(descending)
    if pages != sorted(pages, reverse=True):
        fail("the pages are not in descending order: %r" % pages)
    print("sorted by page both ways over %d rows" % len(pages), flush=True)
    return descending


def check_double_click(program, folder, state):
    if not state.row_places:
        fail("no row of the table is on the screen")
    row = min(state.row_places)
    cells = dict(zip(state.columns, state.rows[row]))
    click(program, state.row_places[row], count=2)

    def arrived():
        n = navigator(folder)
        caret = n.fields.get("caret", "")
        offset, _, paragraph = caret.partition("\t")
        heading = n.fields.get("heading", "")
        if paragraph and paragraph == heading and cells["Location"] in paragraph and cells["Intro"] in paragraph:
            return n, int(offset), paragraph
        return None

    _, offset, paragraph = wait_for("the caret at the scene's heading", arrived)
    print("double click: the caret at %d, the start of %r" % (offset, paragraph), flush=True)


def header_menu_item(program, place, downs):
    """A right click on the header at the place, the menu's item `downs` rows down chosen with
    Return; answers the question the item opens."""
    known = program.shown_windows()
    program.xdotool("mousemove", "--sync", str(place[0]), str(place[1]))
    program.xdotool("click", "3")
    menu = new_window(program, known)
    time.sleep(0.3)
    for _ in range(downs):
        program.xdotool("key", "Down")
        time.sleep(0.1)
    known = program.shown_windows()
    program.xdotool("key", "Return")
    wait_for("the menu to close", lambda: menu not in program.shown_windows())
    return new_window(program, known)


def answer(program, question, text):
    program.focus(question)
    program.xdotool("key", "ctrl+a")
    program.xdotool("type", "--delay", "20", text)
    time.sleep(0.2)
    program.xdotool("key", "Return")
    wait_for("the question to close", lambda: question not in program.shown_windows())


def with_columns(folder, present, absent=()):
    return wait_for("the columns %r" % (present,), lambda: (lambda n: n if all(c in n.columns for c in present) and
                                                             not any(c in n.columns for c in absent) and
                                                             all(c in n.places for c in present) else None)(
        navigator(folder)))


def check_trait_rename(program, folder, state, window, path):
    place = tuple(int(v) for v in state.fields["button:tab:Characters"].split(","))
    click(program, place)
    characters = wait_for("the Characters tab", lambda: (lambda n: n if n.fields.get("tab") == "Characters" and
                                                         "Character" in n.places else None)(navigator(folder)))
    answer(program, header_menu_item(program, characters.places["Character"], 1), "Eye Colour")
    added = with_columns(folder, ["Eye Colour "])
    # The charts split by the new trait once it is chosen as the first (a new script's own traits,
    # Age first, are there too).
    popup = wait_for("the first trait's pop-up", lambda: navigator(folder).fields.get("popup:trait1"))
    x, y = (int(v) for v in popup.split("\t")[0].split(","))
    known = program.shown_windows()
    click(program, (x, y))
    menu = new_window(program, known)
    time.sleep(0.3)
    program.xdotool("type", "--delay", "50", "Eye")
    program.xdotool("key", "Return")
    wait_for("the trait list to close", lambda: menu not in program.shown_windows())
    wait_for("the charts split by Eye Colour",
             lambda: navigator(folder).fields.get("caption1") == "Characters: Eye Colour")
    added = with_columns(folder, ["Eye Colour "])
    # The trait column's menu: Hide, Rename, Delete this Trait.
    answer(program, header_menu_item(program, added.places["Eye Colour "], 2), "Hair Colour")
    renamed = with_columns(folder, ["Hair Colour "], ["Eye Colour "])
    # The charts below go on splitting by the trait under its new name.
    if renamed.fields.get("caption1") != "Characters: Hair Colour":
        fail("the characters chart's caption reads %r" % renamed.fields.get("caption1"))
    program.focus(window)
    time.sleep(0.3)
    program.xdotool("key", "ctrl+s")

    def saved():
        with open(path, encoding="utf-8") as file:
            text = file.read()
        return '<Trait Name="Hair Colour"' in text and '<Trait Name="Eye Colour"' not in text

    wait_for("the renamed trait in the saved script", saved)
    print("trait: added as 'Eye Colour', renamed 'Hair Colour' in its column, the chart's caption and the saved script",
          flush=True)


def save_picture(program, window, name):
    """The window as a PNG file in the pictures folder, when there is one."""
    if not SAVE_PICTURES:
        return
    os.makedirs(SAVE_PICTURES, exist_ok=True)
    picture = capture(program, window)
    rows = b"".join(b"\0" + bytes(c for x in range(picture.width) for c in picture.rgb(x, y))
                    for y in range(picture.height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
    with open(os.path.join(SAVE_PICTURES, name + ".png"), "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
                   chunk(b"IEND", b""))


def keys_in(program, window, *keys):
    program.focus(window)
    time.sleep(0.3)
    for key in keys:
        program.xdotool("key", key)
        time.sleep(0.3)


def wait_shown(folder, visible, tab=None):
    want = "1" if visible else "0"
    what = "the navigator %s%s" % ("shown" if visible else "hidden", " on the %s tab" % tab if tab else "")
    return wait_state(folder, what,
                      lambda n: n.fields.get("visible") == want and (tab is None or n.fields.get("tab") == tab))


def check_view_menu(program, folder, window, palette):
    # View > Hide Navigator, then View > Show Navigator (the item's letter is H).
    keys_in(program, window, "alt+v", "h")
    wait_shown(folder, False)
    keys_in(program, window, "alt+v", "h")
    wait_shown(folder, True)
    print("View menu: Hide Navigator and Show Navigator", flush=True)
    keys_in(program, window, "ctrl+shift+n")
    wait_shown(folder, False)
    keys_in(program, window, "ctrl+shift+n")
    wait_shown(folder, True)
    print("Ctrl+Shift+N: hidden and shown again", flush=True)
    keys_in(program, window, "ctrl+shift+n")
    wait_shown(folder, False)
    # A tab's key shows the hidden window on that tab.
    keys_in(program, window, "ctrl+alt+c")
    wait_shown(folder, True, "Characters")
    program.xdotool("windowraise", palette)
    keys_in(program, window, "ctrl+alt+g")
    tags = wait_state(folder, "the tags table above the tags pane",
                      lambda n: n.fields.get("tab") == "Tags" and n.fields.get("upper") == "table:Tags 1" and
                      n.fields.get("lower") == "tagsView 1" and n.fields.get("rows") == str(SCENES))
    if "Tags" not in tags.columns:
        fail("the tags table shows the columns %r" % tags.columns)
    save_picture(program, palette, "tags-tab")
    print("Ctrl+Alt+C and Ctrl+Alt+G: the Characters tab, then the Tags tab with %d rows above the tags pane"
          % len(tags.rows), flush=True)
    # View > Navigator > Script Notes, then Scenes.
    keys_in(program, window, "alt+v", "a", "n")
    wait_shown(folder, True, "ScriptNotes")
    keys_in(program, window, "alt+v", "a", "s")
    scenes = wait_shown(folder, True, "Scenes")
    print("View > Navigator: the Script Notes tab, then the Scenes tab", flush=True)
    return scenes


def check_escape(program, folder, palette, state):
    program.focus(palette)
    click(program, tuple(int(v) for v in state.fields["search"].split(",")))
    program.xdotool("key", "ctrl+a")
    program.xdotool("type", "--delay", "20", "zzz")
    wait_state(folder, "the filter typed", lambda n: n.fields.get("filter") == "zzz" and n.fields.get("rows") == "0")
    program.xdotool("key", "Escape")
    cleared = wait_state(folder, "the filter cleared",
                         lambda n: n.fields.get("filter") == "" and n.fields.get("rows") not in ("0", None))
    if cleared.fields.get("visible") != "1":
        fail("Escape in the filter field hid the navigator")
    print("Escape in the filter field: the filter cleared, the navigator still shown", flush=True)
    return cleared


def save_panel(program, state):
    known = program.shown_windows()
    click(program, tuple(int(v) for v in state.fields["button:auxiliary"].split(",")))
    panel = new_window(program, known)
    time.sleep(0.5)
    return panel


def check_csv_export(program, folder, palette, home, state):
    target = os.path.join(home, "Exported Scenes.csv")
    program.focus(palette)
    panel = save_panel(program, state)
    save_picture(program, panel, "save-panel")
    program.focus(panel)
    # The name field has the focus and the proposed name: the path typed in its place.
    program.xdotool("key", "ctrl+a")
    program.xdotool("type", "--delay", "10", target)
    program.xdotool("key", "Return")
    wait_for("the panel to close", lambda: panel not in program.shown_windows())
    wait_for("the exported file", lambda: os.path.exists(target) and os.path.getsize(target) > 0)
    time.sleep(0.5)
    with open(target, "rb") as file:
        data = file.read()
    if not data.startswith(b"\xef\xbb\xbf\"Order\"") and not data.startswith(b"\xef\xbb\xbf\""):
        fail("the file does not start with the byte-order mark and a quoted name: %r" % data[:20])
    if data.endswith(b"\n"):
        fail("the file ends with a line feed")
    lines = data.split(b"\n")
    if len(lines) != SCENES + 1:
        fail("%d lines for %d scenes" % (len(lines), SCENES))
    print("CSV: %d bytes written to the file chosen, %d lines, no final line feed" % (len(data), len(lines)),
          flush=True)
    # Cancelled: nothing written, no error shown.
    os.remove(target)
    program.focus(palette)
    panel = save_panel(program, state)
    program.focus(panel)
    known = program.shown_windows()
    program.xdotool("key", "Escape")
    wait_for("the panel to close", lambda: panel not in program.shown_windows())
    time.sleep(1.0)
    shown = program.shown_windows() - known
    if shown:
        fail("a cancelled export showed %r" % [window_name(program, w) for w in shown])
    if os.path.exists(target) or any(name.endswith(".csv") for name in os.listdir(home)):
        fail("a cancelled export wrote a file")
    print("CSV: a cancelled panel wrote nothing and showed no error", flush=True)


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
        # No window manager: the navigator is put beside the script window and on top.
        program.xdotool("windowmove", "--sync", palette, "820", "0")
        program.xdotool("windowraise", palette)
        program.focus(palette)
        check_opened(program, folder)
        # Every place clicked is read after the program has seen the move: a place read before it
        # lies a window's move away from the control.
        state = wait_for("the navigator moved", lambda: (lambda n: n if n.fields.get("frame", "").startswith("820,0,")
                                                         else None)(navigator(folder)))
        state = check_filter(program, folder, state)
        state = check_sort(program, folder, state)
        check_double_click(program, folder, state)
        check_trait_rename(program, folder, state, window, path)
        program.xdotool("windowraise", palette)
        check_escape(program, folder, palette, navigator(folder))
        state = check_view_menu(program, folder, window, palette)
        program.xdotool("windowraise", palette)
        check_csv_export(program, folder, palette, home, state)
        program.focus(window)
        quit_program(program)


def main():
    run_with_reference_file("navigator_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool"), run)


if __name__ == "__main__":
    main()
