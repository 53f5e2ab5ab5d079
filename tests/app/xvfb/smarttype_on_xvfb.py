#!/usr/bin/env python3
"""SmartType in the real korvel program on an Xvfb display, typed with X key events.
- Two headings at one location: from the second heading's first letter the rest of "INT" shows
  after the caret and the list beside the line while the keys still go into the script view; Tab
  accepts; the window's pixels equal the view's fresh rendering at each step, the rest included.
- Return in an empty paragraph lists the elements; a letter chooses one.
- A cue's first letters offer the speaker; a transition is completed the same way.
- Saved and opened again, the lists hold the new entries and none of them is marked misspelled.
Usage: smarttype_on_xvfb.py PATH_TO_KORVEL [PICTURES_FOLDER]. Exits 77 (skipped) when Xvfb,
xdotool or xwd is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_display import (Program, fail, new_window, read_file, run_in_a_new_home, wait_for)  # noqa: E402
from xml.etree import ElementTree  # noqa: E402
from korvel_on_xvfb import read_ppm, read_state  # noqa: E402

PICTURES = sys.argv.pop() if len(sys.argv) == 3 else None


def paragraphs(folder):
    state = read_state(folder)
    return [text for _, text in state[1]] if state else []


def list_windows(program):
    return program.windows("SmartType")


def still_in_view(folder):
    state = read_state(folder)
    return state and state[0].get("active") == "1" and state[0].get("focus") == "1"


def list_size(program):
    """The width and height of the shown list window, (0, 0) when none shows."""
    shown = list_windows(program)
    if not shown:
        return 0, 0
    geometry = program.xdotool("getwindowgeometry", shown[0])
    size = [line.split()[-1] for line in geometry.splitlines() if "Geometry" in line][0]
    width, height = size.split("x")
    return int(width), int(height)


def same_pictures(program, folder):
    """The window's pixels equal the view's fresh rendering (the rest drawn after the caret
    included) everywhere but under the list window, which lies over the view."""
    # The state is written on a timer: the pictures of the step are those written after it.
    time.sleep(0.8)
    shown = read_ppm(os.path.join(folder, "window.ppm"))
    rendered = read_ppm(os.path.join(folder, "view.ppm"))
    if shown[:2] != rendered[:2]:
        fail("the window's picture is %dx%d, the view's rendering %dx%d" % (shown[:2] + rendered[:2]))
    width = shown[0]
    differ = [(i // 3 % width, i // 3 // width) for i in range(0, len(shown[2]), 3)
              if shown[2][i:i + 3] != rendered[2][i:i + 3]]
    list_width, list_height = list_size(program)
    if differ:
        xs = [x for x, _ in differ]
        ys = [y for _, y in differ]
        box = (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
        if box[0] > list_width or box[1] > list_height:
            fail("%d pixels of the window differ from the view's rendering, over %dx%d (the list is %dx%d)"
                 % (len(differ), box[0], box[1], list_width, list_height))
    print("pictures equal outside the list (%d pixels under it differ)" % len(differ), flush=True)


def snapshot(program, name):
    if not PICTURES:
        return
    os.makedirs(PICTURES, exist_ok=True)
    path = os.path.join(PICTURES, name + ".png")
    subprocess.run(["import", "-window", "root", path], env=program.env, check=True, timeout=60)
    print("picture: " + path, flush=True)


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    with Program(korvel, display, folder) as program:
        window = wait_for("the script window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: still_in_view(folder))
        type_ = lambda text: program.xdotool("type", "--delay", "30", text)
        key = lambda name: program.xdotool("key", "--delay", "30", name)
        type_("INT. HOUSE - DAY")
        key("Return")
        type_("Bob runs in.")
        key("Return")
        key("Tab")
        type_("BOB")
        key("Return")
        type_("Hello.")
        key("Return")
        key("Return")
        wait_for("the element list", lambda: list_windows(program))
        snapshot(program, "1-elements")
        wait_for("the view keeping the keys", lambda: still_in_view(folder))
        key("t")
        wait_for("the element list closed", lambda: not list_windows(program))
        type_("CUT TO:")
        key("Return")
        key("Return")
        wait_for("the element list", lambda: list_windows(program))
        key("s")
        wait_for("the element list closed", lambda: not list_windows(program))
        type_("I")
        wait_for("the SmartType list beside the line", lambda: list_windows(program))
        wait_for("the view keeping the keys", lambda: still_in_view(folder))
        same_pictures(program, folder)
        snapshot(program, "2-intro-offered")
        key("Tab")
        wait_for("the accepted intro", lambda: "INT. " in paragraphs(folder))
        type_("H")
        wait_for("the location offered", lambda: list_windows(program))
        same_pictures(program, folder)
        snapshot(program, "3-location-offered")
        key("Tab")
        key("Tab")
        type_("N")
        key("Return")
        wait_for("the second heading", lambda: "INT. HOUSE - NIGHT" in paragraphs(folder))
        type_("Bob sits.")
        key("Return")
        key("Tab")
        type_("B")
        wait_for("the cue offered", lambda: list_windows(program))
        same_pictures(program, folder)
        snapshot(program, "4-cue-offered")
        key("Return")
        type_("Bye.")
        key("Return")
        key("Return")
        wait_for("the element list", lambda: list_windows(program))
        key("t")
        type_("CU")
        wait_for("the transition offered", lambda: list_windows(program))
        same_pictures(program, folder)
        snapshot(program, "5-transition-offered")
        # A click on the list's first row chooses it; the keyboard stays in the view.
        shown = list_windows(program)[0]
        program.xdotool("mousemove", "--window", shown, "30", "28")
        program.xdotool("click", "1")
        wait_for("the list closed by the click", lambda: not list_windows(program))
        wait_for("the view keeping the keys", lambda: still_in_view(folder))
        texts = wait_for("the transition", lambda: (lambda p: p if p.count("CUT TO:") == 2 else None)(
            paragraphs(folder)))
        print("paragraphs: %s" % texts, flush=True)
        if texts.count("BOB") != 2:
            fail("the cue was not completed: %s" % texts)
        same_pictures(program, folder)
        snapshot(program, "6-done")
        path = os.path.join(home, "SmartType.kvx")
        save(program, window, path)
    lists = smarttype_lists(path)
    print("saved lists: %s" % lists, flush=True)
    for name, entry in (("Locations", "HOUSE"), ("Characters", "BOB"), ("SceneIntros", "INT"),
                        ("TimesOfDay", "NIGHT"), ("Transitions", "CUT TO:")):
        # A new script's lists start with their own entries, in title case; the lists ignore case.
        if entry.upper() not in [e.upper() for e in lists.get(name, [])]:
            fail("the saved %s list lacks %r: %s" % (name, entry, lists))
    # Opened again, the typed names are words the spelling accepts: none is marked.
    folder = os.path.join(home, "state-again")
    with Program(korvel, display, folder, arguments=[path]) as program:
        window = wait_for("the opened script", lambda: program.windows("SmartType.kvx"))[0]
        program.focus(window)
        state = wait_for("the opened script's state, its idle-time work done",
                         lambda: (lambda s: s if s and s[0].get("processed") == "1" and s[1] else None)(
                             read_state(folder)))
        marks = state[0].get("marks", "")
        print("marks after opening: %r" % marks, flush=True)
        if marks:
            fail("words of the lists are marked misspelled: %s" % marks)
    # The script given a macro with an alias, as the macros dialog stores one: typed in a new
    # action, the alias becomes the macro's text.
    add_alias_macro(path, "brb", "be right back")
    folder = os.path.join(home, "state-alias")
    with Program(korvel, display, folder, arguments=[path]) as program:
        window = wait_for("the script with its macro", lambda: program.windows("SmartType.kvx"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: still_in_view(folder))
        program.xdotool("key", "ctrl+End")
        program.xdotool("key", "Return")
        program.xdotool("key", "Return")
        wait_for("the element list", lambda: list_windows(program))
        program.xdotool("key", "a")
        program.xdotool("type", "--delay", "30", "Bob said brb")
        typed = wait_for("the alias expanded", lambda: (lambda p: p if p and "Bob said be right back" in p else None)(
            paragraphs(folder)))
        print("with the alias: %s" % typed[-1], flush=True)
        snapshot(program, "7-alias")


def add_alias_macro(path, alias, text):
    with open(path, encoding="utf-8") as f:
        content = f.read()
    macro = ('<Macro Name="Right back" Shortcut="None" Element="None" Text="%s" Transition="None">'
             '<Alias Text="%s" SmartReplace="No" Confirm="No" WordOnly="No" MatchCase="No">'
             '<ActivateIn Element="All"/></Alias></Macro>' % (text, alias))
    if "<Macros/>" in content:
        content = content.replace("<Macros/>", "<Macros>%s</Macros>" % macro, 1)
    elif "<Macros>" in content:
        content = content.replace("<Macros>", "<Macros>" + macro, 1)
    else:
        fail("the saved script has no Macros element")
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def save(program, window, path):
    program.focus(window)
    time.sleep(0.2)
    known = program.shown_windows()
    program.xdotool("key", "ctrl+s")
    dialog = new_window(program, known)
    program.focus(dialog)
    time.sleep(0.3)
    program.xdotool("key", "ctrl+a")
    program.xdotool("type", "--delay", "5", path)
    program.xdotool("key", "Return")
    wait_for("the file written", lambda: os.path.exists(path) and os.path.getsize(path) > 0)
    time.sleep(0.5)


def smarttype_lists(path):
    root = ElementTree.parse(path).getroot()
    lists = {}
    for node in root.iter("SmartType"):
        for child in node:
            lists[child.tag] = [entry.text for entry in child]
    return lists


def main():
    run_in_a_new_home("smarttype_on_xvfb.py PATH_TO_KORVEL [PICTURES_FOLDER]", ["Xvfb", "xdotool", "xwd"], run)
    print("PASSED", flush=True)


if __name__ == "__main__":
    main()
