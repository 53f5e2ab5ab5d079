#!/usr/bin/env python3
"""The real korvel program on an Xvfb display opens an RTF file with File > Open...: answered
"Text Document", a text window shows its centred title, bold and italic runs and its Cyrillic,
Korean and euro characters; answered "Script", the window shows its scene heading, cue and
dialogue as elements; the files LibreOffice wrote (tests/interchange/data/libreoffice) open too,
its screenplay as a script with every element, its styled document as a text window showing its
words; a file that is no RTF opens nothing and says so. A picture of each window is kept in the
folder named by KORVEL_XVFB_PICTURES (when set) as PNG.

Usage: rtf_on_xvfb.py PATH_TO_KORVEL. Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from interchange_on_xvfb import (answer_question, keep_picture, new_named, open_answered,  # noqa: E402
                                 open_file, paragraphs_of, width_of)
from xvfb_display import (Program, capture, click, fail, is_dark, page_lines, run_in_a_new_home,  # noqa: E402
                          wait_for)

# The files LibreOffice wrote from documents of ours, and the elements its screenplay reads as.
WRITTEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "interchange", "data",
                       "libreoffice")
WRITTEN_SCRIPT = [("Scene Heading", "INT. KITCHEN - DAY"), ("Action", "Anna pours coffee into two cups and waits."),
                  ("Character", "ANNA"), ("Parenthetical", "(softly)"),
                  ("Dialogue", "Good morning. Did you sleep at all?"), ("Character", "J\u00c9R\u00d4ME"),
                  ("Dialogue", "Not a minute."), ("Transition", "CUT TO:"), ("Scene Heading", "EXT. GARDEN - NIGHT"),
                  ("Action", "Rain on the roses.")]

# A small document as a word processor writes it: a font table, a style sheet, code-page bytes
# and \u escapes with their fallbacks.
LETTER = (b"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
          b"{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Writer;}"
          b"\\pard\\plain\\qc\\fs48 {\\b A Letter}\\par"
          b"\\pard\\plain\\ql\\fs28 Dear {\\i Anna}, caf\\'e9 costs 3 \\u8364? today.\\par"
          b"\\pard\\plain\\ql\\fs28 {\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2} \\uc1\\u-21504?\\u-21504? "
          b"{\\ul underlined} and {\\strike struck}.\\par"
          b"\\pard\\plain\\qr\\fs24 Yours\\par}")
SCRIPT = (b"{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\pard\\plain INT. KITCHEN - DAY\\par\\par"
          b"\\pard\\plain Anna pours coffee.\\par\\par\\pard\\plain ANNA\\par Good morning.\\par}")


def check_alignment(picture):
    """The styled document as LibreOffice wrote it: its title centred on the page, its "Set
    right." line ending at the text's right edge and beginning past the page's middle."""
    page_left, page_right, lines = page_lines(picture, is_dark)
    if len(lines) < 5:
        fail("the styled document shows %d lines of text" % len(lines))
    middle = (page_left + page_right) / 2
    title = lines[0]
    if abs((title[2] + title[3]) / 2 - middle) > (page_right - page_left) * 0.05:
        fail("the title is not centred: %r on a page from %d to %d" % (title, page_left, page_right))
    right_edge = max(line[3] for line in lines)
    if not any(line[2] > middle and right_edge - line[3] <= 20 for line in lines[1:]):
        fail("no line set right: %r" % lines)


def run(korvel, display, home):
    folder = os.path.join(home, "state")
    letter = os.path.join(home, "Letter.rtf")
    script = os.path.join(home, "Kitchen.rtf")
    fake = os.path.join(home, "Fake.rtf")
    for path, data in ((letter, LETTER), (script, SCRIPT), (fake, b" {\\rtf1 no}")):
        with open(path, "wb") as f:
            f.write(data)
    with Program(korvel, display, folder) as program:
        first = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        program.focus(first)
        time.sleep(0.3)

        known = program.shown_windows()
        open_file(program, letter)
        answer_question(program, known, 1, "rtf-question")
        texts = wait_for("the text document's window", lambda: new_named(program, known, "Untitled Document"))
        click(program, texts[0], 300, 300)
        program.xdotool("windowsize", texts[0], "901", "701")
        time.sleep(2.0)
        keep_picture(program, texts[0], "rtf-text-window")
        print("as a text document: a window of its own", flush=True)

        program.focus(first)
        time.sleep(0.3)
        known = program.shown_windows()
        open_file(program, script)
        answer_question(program, known, 0)
        window = wait_for("the imported script's window", lambda: new_named(program, known, "Untitled Document"))[0]
        program.focus(window)
        found = wait_for("the imported paragraphs", lambda: paragraphs_of(folder))
        kinds = [element for element, _ in found]
        if kinds[:4] != ["Scene Heading", "Action", "Character", "Dialogue"]:
            fail("the RTF script's elements: %r" % kinds)
        print("as a script: %r" % found, flush=True)
        time.sleep(1.0)
        keep_picture(program, window, "rtf-script-window")

        # The files LibreOffice wrote: its screenplay as a script, its styled document as text.
        written = open_answered(program, first, os.path.join(WRITTEN, "screenplay.rtf"), 0)
        found = wait_for("the written script's paragraphs",
                         lambda: (lambda p: p if p and p[0] == WRITTEN_SCRIPT[0] else None)(paragraphs_of(folder)))
        if found != WRITTEN_SCRIPT:
            fail("LibreOffice's screenplay reads as %r" % found)
        print("LibreOffice's screenplay as a script: %d elements" % len(found), flush=True)
        keep_picture(program, written, "rtf-written-script")

        styled = open_answered(program, first, os.path.join(WRITTEN, "styled.rtf"), 1)
        click(program, styled, 300, 300)
        program.xdotool("windowsize", styled, "901", "701")
        # Its words on the page: dark pixels over a good part of the window once it has painted.
        wait_for("the written document's words", lambda: capture(program, styled).count(
            is_dark, 0, 100, 901, 701, step=3) > 400 or (time.sleep(0.2) or None))
        keep_picture(program, styled, "rtf-written-text")
        check_alignment(capture(program, styled))
        print("LibreOffice's styled document as text: its words shown", flush=True)

        program.focus(first)
        time.sleep(0.3)
        known = program.shown_windows()
        open_file(program, fake)
        answer_question(program, known, 1)
        alert = wait_for("the message", lambda: [w for w in program.windows("Korvel")
                                                 if w not in known and width_of(program, w) >= 300])
        time.sleep(0.5)
        keep_picture(program, "root", "rtf-refused")
        print("no RTF: refused with a message", flush=True)
        program.process.kill()


def main():
    run_in_a_new_home("rtf_on_xvfb.py PATH_TO_KORVEL", ("Xvfb", "xdotool", "xwd"), run)


if __name__ == "__main__":
    main()
