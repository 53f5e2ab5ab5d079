#!/usr/bin/env python3
"""The real korvel program on an Xvfb display exports a script with File > Export... in each of
the seven formats, each chosen in the panel's file-type list, and checks each file as its reader
takes it (the converter file's paragraphs are the window's; the RTF and the HTML page read by
LibreOffice, where it is installed, hold every paragraph and every scene heading as a line and no
markup) and as the same file exported without a window (the export driver's open of the same
text file and its export in the same format) byte for byte; a second export over the same file,
cancelled in the panel, leaves that file as it was; a long script's export over its earlier file,
cancelled from its progress window, leaves that file as it was and says so.

Usage: export_on_xvfb.py PATH_TO_KORVEL MAKE_REFERENCE_SCRIPT EXPORT_DRIVER. Exits 77 (skipped)
when Xvfb, xdotool or xwd is missing.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_display import (Program, click, fail, new_window, open_menu, read_file,  # noqa: E402
                          run_with_reference_file, wait_for, window_name)
from interchange_on_xvfb import open_answered, paragraphs_of  # noqa: E402
from four_file_on_xvfb import size_of  # noqa: E402

# The panel's file types by their place in its list (the template first, PDF at 8, left out), the
# extension of each and a look at the file as its reader takes it.
FORMATS = [
    ("rich text", 1, "rtf"),
    ("text", 2, "txt"),
    ("text with layout", 3, "txt"),
    ("HTML", 4, "html"),
    ("scheduling", 5, "sex"),
    ("converter", 6, "fcf"),
    ("script-based editing", 7, "txt"),
    ("tab-delimited", 9, "txt"),
]


def converter_texts(data):
    """The paragraph texts of a converter stream, without their breaks."""
    if data[:4] != b"FCF2":
        fail("the converter file does not begin with its signature: %r" % data[:8])
    at, texts = 20, []
    while at + 12 <= len(data):
        tag, length = data[at:at + 4], struct.unpack(">I", data[at + 4:at + 8])[0]
        if tag == b"FTXT":
            texts.append(data[at + 12:at + 8 + length].decode("utf-8").rstrip("\r"))
        at += 8 + length
    return texts


def word_processor_lines(home, name, data):
    """The file's lines as LibreOffice reads them (converted to plain text in a home of its own),
    each stripped; None, said once, where LibreOffice is not installed."""
    if not shutil.which("libreoffice"):
        print("SKIPPED the word processor's reading: libreoffice is not installed", flush=True)
        return None
    folder = os.path.join(home, "word-processor")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
    subprocess.run(["libreoffice", "--headless", "--convert-to", "txt:Text (encoded):UTF8", name],
                   cwd=folder, env=dict(os.environ, HOME=folder), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=120, check=True)
    with open(os.path.join(folder, os.path.splitext(name)[0] + ".txt"), encoding="utf-8-sig") as f:
        return [line.strip() for line in f.read().split("\n")]


def check(name, data, paragraphs, home):
    """The file of each format as its reader takes it."""
    texts = [text for _, text in paragraphs]
    headings = [text for element, text in paragraphs if element == "Scene Heading"]
    if not data:
        fail("the %s file is empty" % name)
    if name == "rich text" and not data.startswith(b"{\\rtf1"):
        fail("the RTF file does not begin as RTF: %r" % data[:20])
    if name == "rich text":
        lines = word_processor_lines(home, "Script.rtf", data)
        if lines is not None:
            missing = [text for text in texts if text.strip() and text.strip() not in lines]
            if missing:
                fail("the word processor reads the RTF without %d of the script's paragraphs, %r first"
                     % (len(missing), missing[0]))
            print("the word processor reads the RTF: every paragraph a line", flush=True)
    if name == "HTML":
        if not data.startswith(b"<html>") or b"<pre>" not in data:
            fail("the HTML file is no page of preformatted lines: %r" % data[:40])
        lines = word_processor_lines(home, "Page.html", data)
        if lines is not None:
            missing = [h for h in headings if h.strip() not in lines]
            if missing or any("&lt;" in line or "<pre>" in line for line in lines):
                fail("the word processor reads the page otherwise: %d headings missing" % len(missing))
    if name == "scheduling" and not data.startswith(b"SSI*"):
        fail("the scheduling file does not begin with its signature: %r" % data[:8])
    if name == "converter" and converter_texts(data) != texts:
        fail("the converter file's paragraphs are not the script's")
    if name in ("text", "text with layout", "script-based editing"):
        lines = [line.strip() for line in data.decode("utf-8", "replace").replace("\r", "").split("\n")]
        missing = [h for h in headings if h.strip() not in " ".join(lines)]
        if missing:
            fail("the %s file lacks %d scene headings, %r first" % (name, len(missing), missing[0]))
    if name == "tab-delimited":
        rows = [row for row in data.decode("utf-8", "replace").replace("\r", "\n").split("\n") if row]
        if not rows or any("\t" not in row for row in rows):
            fail("the tab-delimited file has rows without tabs")


class Slowed:
    """While in scope, the program runs a millisecond in every fifty (stopped and continued by
    signals), so that work of a tenth of a second lasts seconds and its progress window can be
    answered; the program is always left running."""

    def __init__(self, program):
        self.program, self.done = program, threading.Event()
        self.thread = threading.Thread(target=self.throttle, daemon=True)

    def throttle(self):
        pid = self.program.process.pid
        try:
            while not self.done.is_set():
                os.kill(pid, signal.SIGSTOP)
                time.sleep(0.049)
                os.kill(pid, signal.SIGCONT)
                time.sleep(0.001)
        except ProcessLookupError:
            return
        finally:
            try:
                os.kill(pid, signal.SIGCONT)
            except ProcessLookupError:
                pass

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *failure):
        self.done.set()
        self.thread.join()
        return False


def export(program, window, target, downs, cancel=False, before_start=None):
    """File > Export...: the panel, the path typed into its name field, the file type chosen in
    its list `downs` entries below the first. With before_start, it is called (given the panel)
    in place of the key that confirms the panel."""
    known, menu = open_menu(program, window, "f")
    program.xdotool("key", "e")
    panel = new_window(program, known | {menu})
    time.sleep(1.0)
    program.focus(panel)
    time.sleep(0.3)
    program.xdotool("key", "ctrl+a")
    program.xdotool("type", "--delay", "5", target)
    # From the name field to the list of file types.
    program.xdotool("key", "Tab")
    time.sleep(0.2)
    program.xdotool("key", "Home")
    for _ in range(downs):
        program.xdotool("key", "Down")
    time.sleep(0.5)
    if before_start:
        before_start(panel)
        return
    program.xdotool("key", "Escape" if cancel else "Return")
    wait_for("the panel to close", lambda: panel not in program.shown_windows())


def cancel_long_export(program, front, home, maker, folder):
    """A long script exported over a file exported before, the export cancelled from its progress
    window: the earlier file stays as it was, and an alert says the export was cancelled and the
    file left as it was."""
    big = os.path.join(home, "LONG")
    subprocess.run([sys.executable, maker, "1240", big], check=True)
    window = open_answered(program, front, big + ".txt", 0)
    wait_for("the long script's paragraphs", lambda: (lambda p: p and len(p) > 10000)(paragraphs_of(folder)))
    target = os.path.join(home, "Long.txt")
    export(program, window, target, 3)
    wait_for("the long script's file", lambda: os.path.exists(target) and os.path.getsize(target) > 0)
    time.sleep(0.5)
    with open(target, "rb") as f:
        before = f.read()
    stamp = os.stat(target).st_mtime_ns

    def start_and_cancel(panel):
        known = program.shown_windows() - {panel}
        program.xdotool("key", "Return")
        # The panel asks before it replaces the file.
        question = wait_for("the question before replacing", lambda: sorted(program.shown_windows() - known - {panel}))[0]
        print("before replacing: %r" % window_name(program, question), flush=True)
        program.focus(question)
        time.sleep(0.3)
        with Slowed(program):
            program.xdotool("key", "Return")  # Replace, the default button
            known.update({panel, question})
            progress = wait_for("the export's progress window", lambda: [
                w for w in sorted(program.shown_windows() - known) if window_name(program, w)])[0]
            print("progress window: %r" % window_name(program, progress), flush=True)
            width, height = size_of(program, progress)
            # Its Cancel button, at its bottom right.
            click(program, progress, width - 50, height - 22)
            wait_for("the alert", lambda: "cancelled" in read_file(folder, "alerts.txt"))

    export(program, window, target, 3, before_start=start_and_cancel)
    alerts = read_file(folder, "alerts.txt")
    told = 'The export to "Long.txt" was cancelled.'
    if told not in alerts or "a file of that name was left as it was" not in alerts:
        fail("the cancelled export said %r" % alerts)
    time.sleep(0.5)
    with open(target, "rb") as f:
        if f.read() != before or os.stat(target).st_mtime_ns != stamp:
            fail("a cancelled export changed the file")
    leftovers = [name for name in os.listdir(home) if name.startswith("Long") and name != "Long.txt"]
    if leftovers:
        fail("a cancelled export left %r beside the file" % leftovers)
    print("a long export cancelled: the file as it was, and said so", flush=True)


def headless_export(driver, source, downs, target):
    """The file opened and exported in the panel's format at the place `downs` by the export
    driver, with no window (the program's own open, its question answered Script by default)."""
    result = subprocess.run([driver, "--export-format", str(downs), source, target],
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), capture_output=True, text=True,
                            timeout=120)
    if result.returncode != 0:
        fail("the export driver ended with status %d: %s" % (result.returncode, result.stderr[-400:]))
    with open(target, "rb") as f:
        return f.read()


def run(korvel, display, home, maker, driver):
    folder = os.path.join(home, "state")
    base = os.path.join(home, "BASE")
    subprocess.run([sys.executable, maker, "124", base], check=True)
    with Program(korvel, display, folder) as program:
        first = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        window = open_answered(program, first, base + ".txt", 0)
        paragraphs = wait_for("the script's paragraphs", lambda: paragraphs_of(folder))
        for name, downs, extension in FORMATS:
            target = os.path.join(home, "Exported %s.%s" % (name, extension))
            export(program, window, target, downs)
            wait_for("the %s file" % name, lambda: os.path.exists(target) and os.path.getsize(target) > 0)
            time.sleep(0.5)
            with open(target, "rb") as f:
                data = f.read()
            check(name, data, paragraphs, home)
            alone = headless_export(driver, base + ".txt", downs, os.path.join(home, "Headless." + extension))
            if alone != data:
                at = next((i for i, (a, b) in enumerate(zip(alone, data)) if a != b), min(len(alone), len(data)))
                fail("the %s file (%d bytes) differs from the export without a window (%d bytes) at byte %d: "
                     "%r against %r" % (name, len(data), len(alone), at, data[at:at + 40], alone[at:at + 40]))
            print("%s: %d bytes, as the export without a window" % (name, len(data)), flush=True)

        # The panel cancelled over a file exported before: the file stays as it was.
        target = os.path.join(home, "Exported rich text.rtf")
        with open(target, "rb") as f:
            before = f.read()
        stamp = os.stat(target).st_mtime_ns
        export(program, window, target, 2, cancel=True)
        time.sleep(1.0)
        with open(target, "rb") as f:
            if f.read() != before or os.stat(target).st_mtime_ns != stamp:
                fail("a cancelled export changed the file")
        print("cancelled: the file as it was", flush=True)
        cancel_long_export(program, window, home, maker, folder)
        program.process.kill()


def main():
    usage = "export_on_xvfb.py PATH_TO_KORVEL MAKE_REFERENCE_SCRIPT EXPORT_DRIVER"
    if len(sys.argv) != 4:
        fail("usage: " + usage)
    driver = sys.argv.pop()
    run_with_reference_file(usage, ("Xvfb", "xdotool", "xwd"),
                            lambda korvel, display, home, maker: run(korvel, display, home, maker, driver))


if __name__ == "__main__":
    main()
