#!/usr/bin/env python3
"""A writer's first session up to paper and PDF, with the real korvel program on an Xvfb display:
a short screenplay is typed through real X key events with the element rules (a scene heading,
actions, a speech long enough to run onto the next page, an action after it), Ctrl+S saves it into
a new file and the program quits. The file then gets the scene CONTINUED marks and a footer of
date and file name fields, written as the MORE/CONTINUED and header and footer settings write them.
korvel started on that file (as the README's run command starts the program it builds, with the
file on its command line) prints it with Ctrl+P through the print dialog to a PDF file (the print
options as they come: no title page), and exports it with File > Export as PDF (the panel offers
the title page, but one the writer has not written is left out); the export leaves the window's modified mark as it was. Both PDFs
are read as a reader sees them: pdfinfo (pages, US letter 612 x 792 points), pdftotext -layout
page by page (no placeholder title page, the header's page labels, the footer's fields,
"(MORE)", "BOB (CONT'D)", "(CONTINUED)", "CONTINUED:"), pdffonts (Courier Prime embedded).

Usage: milestone_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or poppler's
tools are missing.
"""
import os
import re
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (Program, fail, new_window, print_with_dialog, quit_without_saving, read_file,  # noqa: E402
                          run_in_a_new_home, wait_for, window_name)

NAME = "Night Shift"
HEADING = "INT. NIGHT DINER - NIGHT"
ACTIONS = 18        # one-line actions before the speech: most of the first page
SENTENCES = 40      # of the speech: it runs onto the second page
# The File menu's item that exports, counted from the bottom (Up presses from a menu with no item
# chosen): Quit, Print..., Print Preview..., Print Cards..., Target Script Length..., Title Page...,
# Export as PDF...; each of them is enabled for a script with text, the items above are enabled or
# not by the state.
EXPORT_ITEM_UPS = 7


def typed_script():
    keys = [("type", HEADING), ("key", "Return")]
    for number in range(ACTIONS):
        keys += [("type", "Action %d." % (number + 1)), ("key", "Return")]
    # Tab in an empty action makes a character cue; Return after it makes dialogue.
    keys += [("key", "Tab"), ("type", "BOB"), ("key", "Return")]
    keys.append(("type", " ".join("Sentence %d is short." % (n + 1) for n in range(SENTENCES))))
    keys += [("key", "Return"), ("type", "The end.")]
    return keys


def type_keys(program, keys):
    for kind, what in keys:
        if kind == "type":
            program.xdotool("type", "--delay", "8", what)
        else:
            program.xdotool("key", what)


def typed_state(folder):
    """The paragraphs (element, text) and the page count once the last typed paragraph is in."""
    state = read_file(folder, "state.txt")
    if not state.startswith("active=1"):
        return None
    lines = [line for line in state.split("\n")[1:] if line]
    if not lines or not lines[-1].endswith("\tThe end."):
        return None
    pages = read_file(folder, "pages.txt").split("\n")
    return [tuple(line.split("\t", 1)) for line in lines], int(pages[0] or 0)


def fill_file_dialog(program, known, path):
    """Waits for the file dialog, types the path into its name field and confirms, each once the
    dialog has settled (it fills its name field and lists its folder after it shows)."""
    dialog = new_window(program, known)
    program.focus(dialog)
    time.sleep(1.0)
    program.xdotool("key", "ctrl+a")
    program.xdotool("type", "--delay", "5", path)
    time.sleep(0.5)
    program.xdotool("key", "Return")
    wait_for("the file dialog to go", lambda: dialog not in program.shown_windows())


def set_marks_and_footer(path):
    """The scene CONTINUED marks on, and a footer "Draft <date>  <file name>" on every page, as
    the settings write them into the file."""
    tree = ElementTree.parse(path)
    root = tree.getroot()
    scenes = root.find("MoresAndContinueds/SceneBreaks")
    if scenes is None:
        fail("the saved file has no MORE/CONTINUED settings")
    scenes.set("SceneBottomOfPage", "Yes")
    scenes.set("SceneTopOfNext", "Yes")
    headers = root.find("HeaderAndFooter")
    label = root.find("HeaderAndFooter/Header/Paragraph/DynamicLabel")
    paragraph = root.find("HeaderAndFooter/Footer/Paragraph")
    if headers is None or label is None or paragraph is None:
        fail("the saved file has no header field or footer paragraph")
    headers.set("FooterVisible", "Yes")
    headers.set("FooterFirstPage", "Yes")
    run_format = {key: value for key, value in label.attrib.items() if key != "Type"}
    for child in list(paragraph):
        paragraph.remove(child)
    for kind, value in (("Text", "Draft "), ("DynamicLabel", "Date"), ("Text", "  "), ("DynamicLabel", "File Name")):
        child = ElementTree.SubElement(paragraph, kind, run_format)
        if kind == "Text":
            child.text = value
        else:
            child.set("Type", value)
    tree.write(path, encoding="UTF-8", xml_declaration=True)


def export_from_menu(program, window, path):
    """File > Export as PDF: the File menu opened by a click on its title, the item chosen by
    keys, the file named in the save dialog."""
    program.focus(window)
    time.sleep(0.2)
    known = program.shown_windows()
    program.xdotool("mousemove", "--window", window, "20", "12", "click", "1")
    menu = new_window(program, known)
    time.sleep(0.3)
    for _ in range(EXPORT_ITEM_UPS):
        program.xdotool("key", "Up")
    program.xdotool("key", "Return")
    wait_for("the File menu to close", lambda: menu not in program.shown_windows())
    fill_file_dialog(program, known, path)
    wait_for("the exported PDF", lambda: os.path.exists(path) and os.path.getsize(path) > 0)
    time.sleep(0.5)


def pdf_pages(path):
    """The text of each page, as pdftotext -layout lays it out."""
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True)
    if info.returncode != 0:
        fail("pdfinfo cannot read %s: %s" % (path, info.stderr))
    pages = int(re.search(r"^Pages:\s+(\d+)", info.stdout, re.M).group(1))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info.stdout, re.M)
    if not size or (round(float(size.group(1))), round(float(size.group(2)))) != (612, 792):
        fail("%s: the pages are not US letter (612 x 792 points): %r" % (path, size and size.group(0)))
    texts = []
    for page in range(1, pages + 1):
        text = subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), path, "-"],
                              capture_output=True, text=True).stdout
        texts.append(text)
    return texts


DATE = re.compile(r"Draft +\d{1,2}/\d{1,2}/\d{2,4}")


def check_pdf(path, what, title_page):
    """The pages as a reader sees them; title_page: whether the title page comes first."""
    pages = pdf_pages(path)
    script = pages[1:] if title_page else pages
    if len(script) != 2:
        fail("%s: %d pages, not %stwo script pages" % (what, len(pages), "the title page and " if title_page else ""))
    first, second = script
    # The title page of a new script, before the script.
    if title_page and ("(Name of Project)" not in pages[0] or HEADING in pages[0]):
        fail("%s: the first page is not the title page:\n%s" % (what, pages[0]))
    if not title_page and "(Name of Project)" in pages[0]:
        fail("%s: a title page was printed that the print options leave out" % what)
    expected = [
        (first, HEADING, "the scene heading on script page 1"),
        (first, "(MORE)", "(MORE) under the speech that breaks"),
        (first, "(CONTINUED)", "(CONTINUED) at the foot of page 1"),
        (second, "BOB (CONT'D)", "the cue repeated on page 2"),
        (second, "CONTINUED:", "CONTINUED: at the top of page 2"),
        (second, "The end.", "the last action on page 2"),
    ]
    for text, mark, meaning in expected:
        if mark not in text:
            fail("%s: %s is missing (%r):\n%s" % (what, meaning, mark, text))
    # The header's page label from the second page on; the footer's fields on every page.
    if not re.search(r"^\s+2\.\s*$", second, re.M):
        fail("%s: script page 2 has no page label \"2.\":\n%s" % (what, second))
    for number, text in ((1, first), (2, second)):
        footer = [line for line in text.split("\n") if DATE.search(line)]
        if not footer or NAME not in footer[0]:
            fail("%s: script page %d has no footer with the date and the file name:\n%s" % (what, number, text))
    fonts = subprocess.run(["pdffonts", path], capture_output=True, text=True).stdout
    embedded = [line for line in fonts.split("\n")[2:]
                if re.search(r"Courier ?Prime", line) and re.search(r"\byes\b", line)]
    if not embedded:
        fail("%s: Courier Prime is not embedded:\n%s" % (what, fonts))
    print("%s: %d pages%s, marks, labels and fields in place, Courier Prime embedded"
          % (what, len(pages), ", title page first" if title_page else ""), flush=True)


def write_and_save(korvel, display, folder, path):
    with Program(korvel, display, folder) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        type_keys(program, typed_script())
        paragraphs, pages = wait_for("the typed script", lambda: typed_state(folder))
        elements = [element for element, _ in paragraphs]
        if elements[:2] != ["Scene Heading", "Action"] or "Character" not in elements or "Dialogue" not in elements:
            fail("the element rules did not give heading, action, character and dialogue: %r" % elements)
        if pages < 2:
            fail("the typed script fills %d page(s), not two" % pages)
        print("typed: %d paragraphs on %d pages" % (len(paragraphs), pages), flush=True)
        known = program.shown_windows()
        program.xdotool("key", "ctrl+s")
        fill_file_dialog(program, known, path)
        wait_for("the window named after its file", lambda: program.windows(NAME + ".kvx"))
        if not os.path.exists(path):
            fail("no file was written")
        quit_without_saving(program, window)


def print_and_export(korvel, display, folder, path, home):
    exported = os.path.join(home, NAME + " export.pdf")
    with Program(korvel, display, folder, [path]) as program:
        window = wait_for("the window of the file", lambda: program.windows(NAME + ".kvx"))[0]
        program.focus(window)
        wait_for("the focus in the view", lambda: read_file(folder, "state.txt").startswith("active=1 focus=1"))
        printed = print_with_dialog(program, window, home)
        print("printed: %s" % printed, flush=True)
        program.focus(window)
        time.sleep(0.3)
        before = window_name(program, window)
        export_from_menu(program, window, exported)
        time.sleep(0.5)
        after = window_name(program, window)
        if after != before:
            fail("the export changed the window's title from %r to %r" % (before, after))
        print("exported: %s, the window still %r" % (exported, after), flush=True)
        quit_without_saving(program, window)
    return printed, exported


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    path = os.path.join(home, NAME + ".kvx")
    write_and_save(korvel, display, folder, path)
    set_marks_and_footer(path)
    printed, exported = print_and_export(korvel, display, folder, path, home)
    # The print options print no title page unless asked; the PDF export would include it, but a
    # new script's title page holds only the placeholders the writer has not replaced.
    check_pdf(printed, "printed", title_page=False)
    check_pdf(exported, "exported", title_page=False)


def main():
    run_in_a_new_home("milestone_on_xvfb.py PATH_TO_KORVEL", ("Xvfb", "xdotool", "pdfinfo", "pdftotext", "pdffonts"),
                      run)


if __name__ == "__main__":
    main()
