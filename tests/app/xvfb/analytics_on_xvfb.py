#!/usr/bin/env python3
"""Usage analytics of the real korvel program on an Xvfb display, in a new home: the first launch
asks the consent question (answered yes); the program, killed with SIGKILL, asks the crash question
at its next start, and Send keeps the report in "Logs"; usage logging turned off in
Edit > Preferences... leaves "Tracking Off" last in the usage log, with nothing after it while the
page layout and spelling windows open; strace records no internet socket opened by the program
throughout. The print system's client, which the new screenplay asks for the default printer's
paper, is pointed at the print system's local socket, as on a machine where its server runs: where
no such socket answers it would otherwise try the server over the loopback.

Usage: analytics_on_xvfb.py PATH_TO_KORVEL [SCREENSHOT_FOLDER]. Exits 77 (skipped) when Xvfb,
xdotool or strace is missing.
"""
import glob
import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, fail, quit_program, run_in_a_new_home,  # noqa: E402
                          wait_for)

SHOTS = sys.argv.pop() if len(sys.argv) == 3 else None


def logs(home):
    return os.path.join(home, "data", "Korvel", "Korvel 11", "Logs")


def read(path):
    return open(path, encoding="utf-8").read() if os.path.exists(path) else ""


def question(program):
    """The question window the program shows (titled "Korvel"), once it has the keys."""
    return wait_for("a question", lambda: next((w for w in program.windows("Korvel") if program.takes_keys(w)), None))


def korvel_pid(program):
    """The program's process under strace."""
    def child():
        found = subprocess.run(["pgrep", "-P", str(program.process.pid)], capture_output=True, text=True)
        return next(iter(found.stdout.split()), None)  # none until strace has started it
    return int(wait_for("the program under strace", child))


def shown(program):
    """The program's shown windows (the process started is strace: its child has them)."""
    out = program.xdotool("search", "--onlyvisible", "--pid", str(korvel_pid(program)), check=False)
    return set(out.split())


def shoot(program, window, name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        time.sleep(0.8)  # the windows drawn
        program.xdotool("windowfocus", "--sync", window)
        subprocess.run(["import", "-display", program.env["DISPLAY"], "-window", "root",
                        os.path.join(SHOTS, name + ".png")], env=program.env, check=False, timeout=TIMEOUT)


INTERNET_SOCKET = re.compile(r"\bsocket\(AF_INET6?\b")
INTERNET_ADDRESS = re.compile(r"\b(connect|sendto|sendmsg|bind)\(.*sa_family=AF_INET6?\b")


def internet_calls(trace):
    """The calls of the trace that open an internet socket or address an internet address, the
    loopback included."""
    return [line for line in read(trace).splitlines() if INTERNET_SOCKET.search(line) or INTERNET_ADDRESS.search(line)]


def open_window(program, window, strokes, title):
    """The window titled `title`, opened from the script window with the strokes (lists of keys)."""
    program.focus(window)
    for keys in strokes:
        program.xdotool("key", *keys)
        time.sleep(0.4)
    return wait_for("the %s window" % title, lambda: next(iter(program.windows(title)), None))


def close_window(program, opened, title):
    program.xdotool("windowfocus", "--sync", opened)
    program.xdotool("key", "Escape")
    wait_for("the %s window to close" % title, lambda: opened not in program.windows(title))


def run(korvel, display, home):
    trace = os.path.join(home, "network.trace")
    strace = ["strace", "-f", "-qq", "-e", "trace=network", "-o"]
    folder = os.path.join(home, "state")
    os.environ["CUPS_SERVER"] = "/run/cups/cups.sock"

    # The What's New window of the first launch is another driver's; here it was seen before.
    settings = os.path.join(home, "config", "Korvel", "Korvel.ini")
    os.makedirs(os.path.dirname(settings), exist_ok=True)
    with open(settings, "a", encoding="utf-8") as f:
        f.write("\n[Bool]\nDoNotShowWhatsNewDialog=true\n")

    # The first launch asks; the writer says yes; the run is killed.
    with Program(korvel, display, folder, launch_questions=True, wrapper=strace + [trace + ".1"]) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        asked = question(program)
        shoot(program, asked, "consent")
        program.xdotool("key", "Return")  # the default answer: "Yes! I want to help"
        wait_for("the usage library started",
                 lambda: "StartSDK" in read(os.path.join(logs(home), "Usage Library.log")))
        # The crash kit starts just after the usage library and leaves its marker then.
        wait_for("the marker of the running session",
                 lambda: os.path.exists(os.path.join(logs(home), "Running.marker")))
        os.kill(korvel_pid(program), signal.SIGKILL)
        program.process.wait(timeout=TIMEOUT)  # strace ends with the program

    # The next start asks the crash question; Send keeps the report.
    with Program(korvel, display, folder, launch_questions=True, wrapper=strace + [trace + ".2"]) as program:
        window = wait_for("the first window", lambda: program.windows("Untitled Screenplay"))[0]
        asked = question(program)
        shoot(program, asked, "crash")
        program.xdotool("key", "Return")  # the default answer: "Send"
        kept = wait_for("the report kept", lambda: glob.glob(os.path.join(logs(home), "Crash Report *.log")))
        if "ended without quitting" not in read(kept[0]):
            fail("the kept report: %r" % read(kept[0]))
        if os.path.exists(os.path.join(logs(home), "Crash Report.pending")):
            fail("the report still waits after Send")

        # Usage logging off in the preferences.
        program.focus(window)
        known = shown(program)
        program.xdotool("key", "alt+e")
        time.sleep(0.5)
        program.xdotool("key", "Up", "Return")
        preferences = wait_for("the preferences", lambda: next(
            (w for w in sorted(shown(program) - known) if program.takes_keys(w)), None))
        time.sleep(0.5)
        shoot(program, preferences, "preferences")
        program.xdotool("key", "alt+k")  # the analytics box by its label's key
        time.sleep(0.3)
        program.xdotool("key", "Return")
        wait_for("the preferences to close", lambda: preferences not in shown(program))
        events = os.path.join(logs(home), "Usage Events.log")
        wait_for("Tracking Off", lambda: "Tracking Off" in read(events))
        before = read(events)
        if not before.rstrip("\n").split("\n")[-1].split("\t")[1] == ":Tracking Off":
            fail("Tracking Off is not last: %r" % before[-300:])
        library = read(os.path.join(logs(home), "Usage Library.log"))
        # Format > Page Layout... (the 15th item of the menu), then Tools > Spelling (F7).
        layout = open_window(program, window, [["alt+o"], ["Down"] * 14 + ["Return"]], "Page Layout")
        shoot(program, layout, "page-layout")
        close_window(program, layout, "Page Layout")
        spelling = open_window(program, window, [["F7"]], "Spelling")
        shoot(program, spelling, "spelling")
        close_window(program, spelling, "Spelling")
        time.sleep(1.0)
        if read(events) != before:
            fail("the log grew after Tracking Off: %r" % read(events)[len(before):])
        if read(os.path.join(logs(home), "Usage Library.log")) != library:
            fail("the usage library heard of events after Tracking Off")
        quit_program(program, window)
    if os.path.exists(os.path.join(logs(home), "Running.marker")):
        fail("the marker stayed after quitting")
    for part in (trace + ".1", trace + ".2"):
        if not os.path.exists(part):
            fail("no trace of the program's network calls")
        reached = internet_calls(part)
        if reached:
            fail("internet sockets opened: %r" % reached[:5])
    print("consent asked, crash report kept, Tracking Off last, no internet socket opened")


if __name__ == "__main__":
    run_in_a_new_home("analytics_on_xvfb.py PATH_TO_KORVEL", ["Xvfb", "xdotool", "strace"], run)
