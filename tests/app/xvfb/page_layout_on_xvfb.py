#!/usr/bin/env python3
"""The document settings dialogs with the real korvel program on an Xvfb display, over a short
reference screenplay (the project's generator) opened from the command line.

- Format > Page Layout...: the top margin one step up, A4 and loose spacing; the pages change and
  the saved file holds the new values. Opened again and cancelled, the saved file is byte-identical.
- Format > Watermark...: "DRAFT" typed and confirmed; the pages change, the file holds it and the
  printed PDF's first page shows its light grey.
- Production > Scene Numbers...: the A2 scheme with Keep existing off and the numbers shown at
  both sides; the scenes are numbered, the numbers show on the pages and the file holds them.
- File > Title Page...: a line typed and undone there with Ctrl+Z (the script unchanged), another
  typed and saved with Ctrl+S from the title page window; the file's title page holds it.

Usage: page_layout_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [PICTURE_FOLDER].
Exits 77 (skipped) when Xvfb, xdotool, xwd or pdftoppm is missing.
"""
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, capture, fail, new_window, print_with_dialog,  # noqa: E402
                          quit_program, read_file, run_with_reference_file, wait_for, window_name)

SCENES = 3
NAME = "Settings.kvx"
# The Format menu's own items below its ten submenus, in order.
PAGE_LAYOUT_ITEM, WATERMARK_ITEM = 14, 15
VIEW_TOP, VIEW_BOTTOM, VIEW_LEFT, VIEW_RIGHT = 140, 650, 40, 840
CARET_PIXELS = 24
PICTURES = os.environ.get("KORVEL_XVFB_PICTURES")


def keep_picture(program, window, name):
    """The window's picture as a PNG in the folder KORVEL_XVFB_PICTURES names, when it names one."""
    if not PICTURES:
        return
    os.makedirs(PICTURES, exist_ok=True)
    dump = subprocess.run(["xwd", "-silent", "-id", window], env=program.env, capture_output=True,
                          timeout=TIMEOUT).stdout
    subprocess.run(["convert", "xwd:-", os.path.join(PICTURES, name + ".png")], input=dump, timeout=TIMEOUT)


def open_menu_item(program, window, menu_key, downs):
    """The menu opened from the keyboard and its item `downs` rows below the first chosen;
    answers the dialog's window."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", menu_key)
    time.sleep(0.5)
    program.xdotool("key", *(["Down"] * downs), "Return")
    dialog = new_window(program, known)
    time.sleep(0.8)
    program.focus(dialog)
    return dialog


def close(program, dialog, key):
    program.xdotool("key", key)
    wait_for("the dialog to close", lambda: dialog not in program.shown_windows())
    time.sleep(0.5)


def save(program, window, path):
    """The window saved with Ctrl+S; answers the file's bytes."""
    program.focus(window)
    program.xdotool("key", "ctrl+s")
    wait_for("the window saved", lambda: window_name(program, window) == NAME)
    time.sleep(0.5)
    with open(path, "rb") as saved:
        return saved.read()


def root_of(data):
    return ElementTree.fromstring(data)


def view(program, window):
    program.focus(window)
    program.xdotool("key", "ctrl+Home")
    time.sleep(0.8)
    picture = capture(program, window)
    return [tuple(picture.rgb(x, y) for x in range(VIEW_LEFT, VIEW_RIGHT, 2)) for y in range(VIEW_TOP, VIEW_BOTTOM, 2)]


def differing(a, b):
    return sum(1 for row_a, row_b in zip(a, b) for pa, pb in zip(row_a, row_b) if pa != pb)


def wait_for_change(program, window, before, what):
    """Waits until the view's pixels differ from before by more than a caret's blink."""
    wait_for(what, lambda: differing(view(program, window), before) > CARET_PIXELS)


def layout_values(root):
    layout = root.find("PageLayout")
    size = layout.find("PageSize")
    return (layout.get("TopMargin"), layout.get("DocumentLeading"), size.get("Width"), size.get("Height"))


def check_page_layout(program, window, path):
    before = save(program, window, path)
    top, leading, width, height = layout_values(root_of(before))
    before_view = view(program, window)
    dialog = open_menu_item(program, window, "alt+o", PAGE_LAYOUT_ITEM)
    keep_picture(program, dialog, "page-layout-margins")
    # The top margin has the focus: one step up; then the paper A4; then the options tab's spacing.
    program.xdotool("key", "Up", "alt+r")
    program.xdotool("type", "A")
    program.xdotool("key", "alt+o")
    time.sleep(0.3)
    program.xdotool("key", "alt+l")
    program.xdotool("type", "L")
    time.sleep(0.3)
    keep_picture(program, dialog, "page-layout-options")
    close(program, dialog, "Return")
    wait_for_change(program, window, before_view, "the pages changed by the page layout window")
    keep_picture(program, window, "page-layout-after")
    values = layout_values(root_of(save(program, window, path)))
    expected_top = str(int(top) + 9)
    if values[0] != expected_top or values[1] != "Loose" or (values[2], values[3]) == (width, height):
        fail("the saved page layout is %r, was %r" % (values, (top, leading, width, height)))
    print("page layout: top %s -> %s, %s -> Loose, paper %sx%s -> %sx%s" %
          (top, values[0], leading, width, height, values[2], values[3]), flush=True)
    saved_once = save(program, window, path)
    dialog = open_menu_item(program, window, "alt+o", PAGE_LAYOUT_ITEM)
    program.xdotool("key", "Up", "Up")
    close(program, dialog, "Escape")
    if save(program, window, path) != saved_once:
        fail("the saved file changed after the page layout window was cancelled")
    print("page layout: cancelled, the saved file is byte-identical", flush=True)


def watermark_pixels(pdf):
    """How many pixels of the PDF's first page, drawn at 40 dots an inch, are the watermark's light
    grey (the text is black, the paper white)."""
    ppm = subprocess.run(["pdftoppm", "-r", "40", "-f", "1", "-l", "1", pdf], capture_output=True,
                         timeout=TIMEOUT).stdout
    # P6 header: magic, width, height, maximum, then the RGB bytes.
    fields = ppm.split(maxsplit=4)
    pixels = fields[4]
    count = 0
    for i in range(0, len(pixels) - 2, 3):
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        if r == g == b and 0xD0 <= r <= 0xF4:
            count += 1
    return count


def check_watermark(program, window, path, home):
    first = print_with_dialog(program, window, home)
    unmarked = watermark_pixels(first)
    # The second print writes the same file name: it must be new to be found.
    os.remove(first)
    before_view = view(program, window)
    dialog = open_menu_item(program, window, "alt+o", WATERMARK_ITEM)
    program.xdotool("type", "DRAFT")
    time.sleep(0.3)
    keep_picture(program, dialog, "watermark")
    close(program, dialog, "Return")
    wait_for_change(program, window, before_view, "the watermark on the pages")
    keep_picture(program, window, "watermark-after")
    data = save(program, window, path)
    if b"DRAFT" not in data:
        fail("the saved file does not hold the watermark")
    pdf = print_with_dialog(program, window, home)
    if PICTURES:
        subprocess.run(["pdftoppm", "-png", "-r", "40", "-f", "1", "-l", "1", pdf,
                        os.path.join(PICTURES, "watermark-pdf")], timeout=TIMEOUT)
    grey = watermark_pixels(pdf)
    if grey < unmarked + 2000:
        fail("the printed page holds no watermark (%d light grey pixels, %d before)" % (grey, unmarked))
    print("watermark: DRAFT shown, saved and printed (%d light grey pixels on the PDF's page, %d before)" %
          (grey, unmarked), flush=True)


def scene_numbers(root):
    return [paragraph.get("Number") for paragraph in root.iter("Paragraph")
            if paragraph.get("Type") == "Scene Heading" and paragraph.get("Number")]


def check_scene_numbers(program, window, path):
    before_view = view(program, window)
    # Production > Scene Numbers...: below Revision Mode, Mark Revised and Clear Revised (disabled
    # with only a caret) and Revisions...
    dialog = open_menu_item(program, window, "alt+p", 2)
    time.sleep(0.3)
    keep_picture(program, dialog, "scene-numbers")
    # The A2 scheme, every number given again; then the numbers shown at the left and the right.
    program.xdotool("key", "alt+a", "alt+k")
    time.sleep(0.3)
    keep_picture(program, dialog, "scene-numbers-a2")
    program.xdotool("key", "alt+o")
    time.sleep(0.3)
    # From the tab bar: the Left box, its position, the Right box.
    program.xdotool("key", "Tab", "space", "Tab", "Tab", "space")
    time.sleep(0.3)
    keep_picture(program, dialog, "scene-numbers-options")
    close(program, dialog, "Return")
    wait_for_change(program, window, before_view, "the scene numbers on the pages")
    keep_picture(program, window, "scene-numbers-after")
    numbers = scene_numbers(root_of(save(program, window, path)))
    if not numbers:
        fail("the saved file holds no scene numbers")
    print("scene numbers: %r" % (numbers,), flush=True)


def title_page_text(data):
    page = root_of(data).find("TitlePage")
    return "" if page is None else "".join(page.itertext())


def without_title_page(data):
    root = root_of(data)
    for page in root.findall("TitlePage"):
        root.remove(page)
    return ElementTree.tostring(root)


def check_title_page(program, window, path):
    before = save(program, window, path)
    # File > Title Page...: six items up from the first, past Quit, Print..., Print Preview...,
    # Print Cards... and Target Script Length...
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+f")
    time.sleep(0.5)
    program.xdotool("key", *(["Up"] * 6), "Return")
    title_window = new_window(program, known)
    time.sleep(1.0)
    program.focus(title_window)
    program.xdotool("key", "ctrl+End")
    program.xdotool("type", "WRITTEN IN THE TITLE PAGE")
    time.sleep(0.5)
    keep_picture(program, title_window, "title-page-typed")
    program.xdotool("key", "ctrl+z")
    time.sleep(0.5)
    keep_picture(program, title_window, "title-page-undone")
    program.xdotool("key", "ctrl+s")
    time.sleep(1.0)
    with open(path, "rb") as saved:
        undone = saved.read()
    if "WRITTEN" in title_page_text(undone):
        fail("the title page's undo left the typing in the saved title page")
    if without_title_page(undone) != without_title_page(before):
        fail("the title page's undo changed the script")
    program.xdotool("type", "A LINE KEPT")
    time.sleep(0.5)
    keep_picture(program, title_window, "title-page-retyped")
    stamp = os.stat(path).st_mtime_ns
    program.xdotool("key", "ctrl+s")
    wait_for("the script saved from the title page window", lambda: os.stat(path).st_mtime_ns != stamp)
    time.sleep(0.5)
    with open(path, "rb") as saved:
        kept = saved.read()
    if "A LINE KEPT" not in title_page_text(kept):
        fail("the saved title page does not hold the typing: %r" % title_page_text(kept))
    if without_title_page(kept) != without_title_page(before):
        fail("typing in the title page changed the script")
    keep_picture(program, title_window, "title-page-saved")
    program.xdotool("key", "ctrl+w")
    wait_for("the title page window to close", lambda: title_window not in program.shown_windows())
    print("title page: typed, undone there (the script unchanged), typed again and saved", flush=True)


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
        check_page_layout(program, window, path)
        check_watermark(program, window, path, home)
        check_scene_numbers(program, window, path)
        check_title_page(program, window, path)
        quit_program(program, window)


def main():
    run_with_reference_file("page_layout_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE",
                            ("Xvfb", "xdotool", "xwd", "pdftoppm"), run)


if __name__ == "__main__":
    main()
