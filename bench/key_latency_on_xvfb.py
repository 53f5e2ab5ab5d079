#!/usr/bin/env python3
"""The key as the writer feels it: the real korvel program on an Xvfb display with the reference
screenplay open in the window a new writer gets (the script; the story map strip, which the View
menu has on for a new writer; the navigator, opened on its Scenes tab with its key Ctrl+Alt+S), a
key sent as an X key event (XTest) and the time until the X server reports the script window
repainted (XDamage on the window: the first damage wider than the caret after the key's press was
sent).

For each length of the reference screenplay (124 and 1,240 scenes by default) the caret is put in
the middle of the longest Dialogue of the script's middle third with the program's own keys (Ctrl+
Home, Alt+Down to that paragraph's end, Alt+Left back over half its words); then a letter and a
Backspace take turns, 200 of each at a steady pace (one key every 100 ms) and 200 of each at random
moments (a wait drawn between 10 ms and 1.5 s before each key), so that keys land on the program's
idle passes and timers; then 10 of each after a pause of five seconds. Reported per length and
road: the median, the 99th percentile and the slowest key in milliseconds, a letter and Backspace
apart, and the program's processor time per key with the deferred work it started (the keys'
road and what followed it until the window was quiet). At the end a marker typed at the caret
is saved with Ctrl+S and looked for in the saved file, in a Dialogue, so that the figures are known
to be those of typing in a speech.

Before the program, the road's floor on this machine at that moment: a bare X client
(korvel_x_key_floor, built beside the maker) answers each key with a band of pixels put through
shared memory, timed the same way. For each road the kernel's counts per key are reported too, for
the program and for the X server: processor time in user and system mode, page faults, context
switches and each thread's share.

With --callgrind the program runs under valgrind's callgrind with its instrumentation off until the
window is set up; it is on for the steady keys only (and what the program does between them: its
paints, timers and idle passes), and the instructions per key are reported from the counts; the
times are then those of the program under valgrind and mean nothing, and no other road runs.

Usage: key_latency_on_xvfb.py PATH_TO_KORVEL PATH_TO_KORVEL_REFERENCE_FILE [SCENES ...]
       [--keys N] [--seed N] [--picture SCREEN.png] [--least-width PIXELS] [--callgrind OUT_PREFIX]
       [--roads steady,random,pause] [--floor PATH|none]
(korvel and korvel_reference_file are in the build folder: app/korvel, bench/korvel_reference_file).
Needs Xvfb, xdotool, xwd and the Python X library (Debian's python3-xlib; the Debian Python finds
it, another Python is pointed to it here).
"""
import argparse
import os
import random
import select
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "support"))
from xvfb_display import answer_launch_questions, home_environment, start_xvfb, stop_xvfb  # noqa: E402

try:
    from Xlib import X, XK, display as xdisplay  # noqa: E402
except ImportError:  # a Python other than Debian's: the Debian package's pure-Python module
    sys.path.append("/usr/lib/python3/dist-packages")
    from Xlib import X, XK, display as xdisplay  # noqa: E402
from Xlib.ext import damage, xtest  # noqa: E402,F401

NAME = "Reference.kvx"
TIMEOUT = 120.0
# Under callgrind the program runs some fifty times slower.
CALLGRIND_TIMEOUT = 1200.0
SCREEN = "1920x1080x24"
STEADY_PACE = 0.100
RANDOM_WAITS = (0.010, 1.5)
# Keys each after a pause long enough for every idle pass and timer a key starts to have run.
PAUSE = 5.0
# The pause after the window is set up before its memory is read again.
SETTLE = 5.0
PAUSED_KEYS = 10
# A repaint narrower than this is the caret blinking, not the key's (--least-width sets another,
# for a program that repaints more than the caret as it blinks).
LEAST_WIDTH = [6]
MARKER = "qzxq"
# How long a key's repaint may take to come.
KEY_TIMEOUT = [5.0]


def fail(message):
    print("FAILED: " + message, flush=True)
    sys.exit(1)


def reference_paragraphs(scenes, folder):
    """The reference screenplay's paragraphs as the generator writes them: (element, text)."""
    base = os.path.join(folder, "reference")
    subprocess.run([sys.executable, os.path.join(HERE, "make_reference_script.py"), str(scenes), base],
                   check=True, capture_output=True, timeout=TIMEOUT)
    with open(base + ".tsv", encoding="utf-8") as f:
        return [tuple(line.rstrip("\n").split("\t", 1)) for line in f if line.strip()]


def long_dialogue(paragraphs):
    """The index and the text of the longest Dialogue of the middle third, as the offscreen
    window benchmark chooses it."""
    third = len(paragraphs) // 3
    best = None
    for index in range(third + 1, 2 * third):
        element, text = paragraphs[index]
        if element == "Dialogue" and (best is None or len(text) > len(paragraphs[best][1])):
            best = index
    return best, paragraphs[best][1]


class Screen:
    """The display as a client of its own: XTest keys, XDamage on the script window."""

    def __init__(self, name, window):
        self.display = xdisplay.Display(name)
        if not self.display.has_extension("DAMAGE") or not self.display.has_extension("XTEST"):
            fail("the X server has no DAMAGE or XTEST extension")
        self.display.damage_query_version()
        self.window = self.display.create_resource_object("window", window)
        self.damage = self.window.damage_create(damage.DamageReportRawRectangles)
        self.display.sync()
        self.events = self.display.extension_event.DamageNotify

    def keycode(self, name):
        code = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        if not code:
            fail("no key for %s" % name)
        return code

    def press(self, names):
        """The keys of a chord ("Alt_L+Down") pressed in order and released in reverse."""
        codes = [self.keycode(n) for n in names.split("+")]
        for code in codes:
            self.display.xtest_fake_input(X.KeyPress, code)
            self.display.sync()
        for code in reversed(codes):
            self.display.xtest_fake_input(X.KeyRelease, code)
        self.display.sync()

    def drain(self):
        while self.display.pending_events():
            self.display.next_event()

    def wait_repaint(self, deadline):
        """The monotonic time of the first damage wider than the caret; None by the deadline."""
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                if event.type == self.events and event.area.width > LEAST_WIDTH[0]:
                    return time.monotonic()
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.display.fileno()], [], [], left)

    def wait_quiet(self, quiet, longest=None):
        """Waits until no damage wider than the caret came for `quiet` seconds."""
        end = time.monotonic() + (longest or TIMEOUT)
        while time.monotonic() < end:
            if self.wait_repaint(time.monotonic() + quiet) is None:
                return
        fail("the window never stopped repainting")

    def timed_key(self, names):
        """Milliseconds from sending the key to its repaint at the server."""
        self.drain()
        start = time.monotonic()
        self.press(names)
        shown = self.wait_repaint(start + KEY_TIMEOUT[0])
        if shown is None:
            fail("no repaint came for %s" % names)
        return 1000.0 * (shown - start)


def xdotool(env, *args):
    return subprocess.run(["xdotool"] + list(args), env=env, capture_output=True, text=True,
                          timeout=TIMEOUT).stdout


def wait_window(env, pid, name):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        found = xdotool(env, "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "^%s$" % name).split()
        if found:
            return found[0]
        time.sleep(0.1)
    fail("the window %r did not show" % name)


def focus(env, window):
    """Gives the window the keyboard focus and waits until it has it (without a window manager a
    window the program shows later may take it)."""
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        xdotool(env, "windowfocus", "--sync", window)
        time.sleep(0.3)
        if xdotool(env, "getwindowfocus").strip() == window:
            return
    fail("the script window does not take the keyboard focus")


def place_caret(screen, paragraph, text):
    """Ctrl+Home, Alt+Down to the end of the paragraph, Alt+Left back over half its words."""
    screen.press("Control_L+Home")
    for _ in range(paragraph + 1):
        screen.press("Alt_L+Down")
    for _ in range(len(text.split()) // 2):
        screen.press("Alt_L+Left")
    screen.wait_quiet(2.0)


def measure(screen, keys, waits):
    """A letter and a Backspace in turn, each after its wait; the milliseconds of each."""
    letters, backspaces = [], []
    for i in range(2 * keys):
        time.sleep(waits[i])
        if i % 2 == 0:
            letters.append(screen.timed_key("x"))
        else:
            backspaces.append(screen.timed_key("BackSpace"))
    return letters, backspaces


def figures(samples):
    ordered = sorted(samples)
    p99 = ordered[min(len(ordered) - 1, int(round(0.99 * (len(ordered) - 1))))]
    return "p50 %6.2f  p99 %6.2f  max %6.2f ms" % (statistics.median(ordered), p99, ordered[-1])


def saved_paragraph_of_marker(path):
    """The element of the saved paragraph holding the marker; None when none holds it."""
    for paragraph in ElementTree.parse(path).getroot().iter("Paragraph"):
        text = "".join(t.text or "" for t in paragraph.iter("Text"))
        if MARKER in text:
            return paragraph.get("Type")
    return None


def resident_mib(pid):
    """The process's resident memory and its high-water mark, in MiB."""
    fields = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                fields[key] = int(value.split()[0]) / 1024.0
    return fields.get("VmRSS", 0.0), fields.get("VmHWM", 0.0)


def cpu_seconds(pid):
    """The processor time the process has used, every thread's."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Counters:
    """What the kernel counted for a process: processor time in user and system mode and page
    faults (the process's own figures, which keep those of threads that ended), and per thread its
    context switches and processor time (compared only for threads alive at both readings)."""

    FIELDS = ("user", "system", "minor", "major")

    def __init__(self, pid):
        tick = float(os.sysconf("SC_CLK_TCK"))
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rpartition(")")[2].split()
        self.values = {"user": int(fields[11]) / tick, "system": int(fields[12]) / tick,
                       "minor": int(fields[7]), "major": int(fields[9])}
        self.threads = {}  # thread id: (name, processor seconds, voluntary, involuntary switches)
        folder = "/proc/%d/task" % pid
        for tid in os.listdir(folder):
            try:
                with open(os.path.join(folder, tid, "stat")) as f:
                    head, _, tail = f.read().rpartition(")")
                with open(os.path.join(folder, tid, "status")) as f:
                    status = dict(line.split(":", 1) for line in f if ":" in line)
            except OSError:  # the thread ended while it was read
                continue
            fields = tail.split()
            self.threads[tid] = (head.partition("(")[2], (int(fields[11]) + int(fields[12])) / tick,
                                 int(status["voluntary_ctxt_switches"]), int(status["nonvoluntary_ctxt_switches"]))

    def per_key(self, before, keys):
        """A line of what came between `before` and these, per key."""
        d = {k: (self.values[k] - before.values[k]) / keys for k in self.FIELDS}
        voluntary = involuntary = 0
        busy = {}
        for tid, (name, used, vol, invol) in self.threads.items():
            if tid not in before.threads:
                continue
            _, used0, vol0, invol0 = before.threads[tid]
            voluntary += vol - vol0
            involuntary += invol - invol0
            busy[name] = busy.get(name, 0.0) + (used - used0) / keys
        threads = ", ".join("%s %.2f" % (n, 1000.0 * v) for n, v in sorted(busy.items(), key=lambda x: -x[1]) if v > 0)
        return ("user %.2f  system %.2f ms  faults %.1f minor %.2f major  switches %.1f voluntary %.2f involuntary"
                "  (threads, ms: %s)" % (1000.0 * d["user"], 1000.0 * d["system"], d["minor"], d["major"],
                                        voluntary / keys, involuntary / keys, threads or "none"))


def save_picture(env, path):
    """The screen as a PNG file (xwd and ImageMagick's convert)."""
    subprocess.run("xwd -root -silent | convert xwd:- '%s'" % path, shell=True, env=env, timeout=TIMEOUT)


def callgrind_control(pid, *args):
    subprocess.run(["callgrind_control"] + list(args) + [str(pid)], capture_output=True, timeout=TIMEOUT, check=True)


def callgrind_instructions(prefix, pid):
    """The instructions counted in the parts the process's dumps wrote (PREFIX.PID.N)."""
    folder, name = os.path.split(os.path.abspath(prefix))
    total = 0
    for entry in os.listdir(folder):
        if entry.startswith("%s.%d." % (name, pid)):
            with open(os.path.join(folder, entry)) as f:
                # The totals line ends each part (its summary line reads 0 when instrumentation
                # started off).
                total += sum(int(line.split()[1]) for line in f if line.startswith("totals:"))
    return total


def run_floor(floor, keys):
    """The road's floor on this machine now: the bare X client korvel_x_key_floor, which answers a
    key with a band of pixels put through shared memory, timed as the program is at the steady
    pace; the milliseconds of each key."""
    server, name = start_xvfb(SCREEN)
    client = None
    try:
        env = dict(os.environ, DISPLAY=name)
        env.pop("XAUTHORITY", None)
        client = subprocess.Popen([floor], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = wait_window(env, client.pid, "Floor")
        screen = Screen(name, int(window))
        focus(env, window)
        screen.wait_quiet(0.5)
        served = Counters(server.pid)
        letters, backspaces = measure(screen, keys, [STEADY_PACE] * (2 * keys))
        print("floor: X server a key: %s" % Counters(server.pid).per_key(served, 2 * keys), flush=True)
        return letters + backspaces
    finally:
        if client is not None:
            client.kill()
            client.wait()
        stop_xvfb(server)


def run_length(korvel, maker, scenes, keys, seed, picture=None, callgrind=None, only=None):
    with tempfile.TemporaryDirectory(prefix="korvel-keys-") as home:
        path = os.path.join(home, NAME)
        made = subprocess.run([maker, str(scenes), path], capture_output=True, text=True, timeout=TIMEOUT)
        if made.returncode != 0:
            fail("the reference screenplay was not written: %s" % made.stderr)
        paragraph, text = long_dialogue(reference_paragraphs(scenes, home))
        server, name = start_xvfb(SCREEN)
        program = None
        try:
            env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb")
            env.pop("XAUTHORITY", None)
            env.pop("KORVEL_TEST_STATE_DIR", None)
            env.update(home_environment(os.path.join(home, "home")))
            # The window a writer types in, not the questions and the What's New window of a
            # first launch in front of it.
            answer_launch_questions(env)
            command = [korvel, path]
            if callgrind:
                command = ["valgrind", "--tool=callgrind", "--instr-atstart=no",
                           "--callgrind-out-file=%s.%%p" % callgrind] + command
            program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            window = wait_window(env, program.pid, NAME)
            navigator = wait_window(env, program.pid, "Navigator")
            # No window manager: the navigator beside the script window, the script window focused.
            xdotool(env, "windowmove", "--sync", navigator, "1000", "0")
            screen = Screen(name, int(window))
            screen.wait_quiet(2.0)
            focus(env, window)
            # The navigator on its Scenes tab, as Ctrl+Alt+S opens it; the focus back in the script.
            screen.press("Control_L+Alt_L+s")
            screen.wait_quiet(1.0)
            focus(env, window)
            place_caret(screen, paragraph, text)
            focus(env, window)
            if picture:
                save_picture(env, picture.replace(".png", "-%d.png" % scenes))
            rng = random.Random(seed)
            results = {}
            print("%5d scenes: korvel resident %.1f MiB (peak %.1f) with the window set up" %
                  ((scenes,) + resident_mib(program.pid)), flush=True)
            # What stays once the writer pauses: the program gives freed pages back when quiet.
            time.sleep(SETTLE)
            print("%5d scenes: korvel resident %.1f MiB (peak %.1f) after a pause of %.0f s" %
                  ((scenes,) + resident_mib(program.pid) + (SETTLE,)), flush=True)
            roads = [("steady", keys, [STEADY_PACE] * (2 * keys)),
                     ("random", keys, [rng.uniform(*RANDOM_WAITS) for _ in range(2 * keys)]),
                     ("pause", PAUSED_KEYS, [PAUSE] * (2 * PAUSED_KEYS))]
            if only:
                roads = [road for road in roads if road[0] in only]
            if callgrind:
                roads = roads[:1]
                callgrind_control(program.pid, "--zero")
                callgrind_control(program.pid, "--instr=on")
            for road, count, waits in roads:
                used = cpu_seconds(program.pid)
                counted, served = Counters(program.pid), Counters(server.pid)
                results[road] = measure(screen, count, waits)
                if callgrind:
                    callgrind_control(program.pid, "--instr=off")
                    callgrind_control(program.pid, "--dump")
                    time.sleep(2.0)
                    instructions = callgrind_instructions(callgrind, program.pid)
                    print("%5d scenes, %-6s  %.2f M instructions a key under callgrind (%d keys)" %
                          (scenes, road, instructions / (2.0 * count) / 1e6, 2 * count), flush=True)
                # What the last key started is done before the next road; its processor time counts.
                screen.wait_quiet(PAUSE if road == "pause" else 2.0)
                used = cpu_seconds(program.pid) - used
                print("%5d scenes, %-6s  processor %.2f ms a key, deferred work included" %
                      (scenes, road, 1000.0 * used / (2 * count)), flush=True)
                print("%5d scenes, %-6s  korvel a key:   %s" %
                      (scenes, road, Counters(program.pid).per_key(counted, 2 * count)), flush=True)
                print("%5d scenes, %-6s  X server a key: %s" %
                      (scenes, road, Counters(server.pid).per_key(served, 2 * count)), flush=True)
            print("%5d scenes: korvel resident %.1f MiB (peak %.1f) after the keys" %
                  ((scenes,) + resident_mib(program.pid)), flush=True)
            # The marker shows where the keys went.
            for letter in MARKER:
                screen.press(letter)
            screen.wait_quiet(1.0)
            before = os.path.getmtime(path)
            screen.press("Control_L+s")
            end = time.monotonic() + TIMEOUT
            while os.path.getmtime(path) == before and time.monotonic() < end:
                time.sleep(0.2)
            time.sleep(1.0)
            element = saved_paragraph_of_marker(path)
            if element != "Dialogue":
                fail("the keys went into %s, not into the Dialogue" % (element or "no paragraph"))
            return results
        finally:
            if program is not None:
                program.kill()
                program.wait()
            stop_xvfb(server)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("korvel")
    parser.add_argument("maker")
    parser.add_argument("scenes", nargs="*", type=int, default=[124, 1240])
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--seed", type=int, default=80)
    parser.add_argument("--picture", help="a PNG file for the screen once the caret is placed")
    parser.add_argument("--least-width", type=int, default=LEAST_WIDTH[0],
                        help="the narrowest repaint, in pixels, taken for a key's")
    parser.add_argument("--callgrind", metavar="OUT_PREFIX",
                        help="run the program under callgrind and count the instructions of the steady keys")
    parser.add_argument("--floor", help="the floor client (default: korvel_x_key_floor beside the maker; none: no floor)")
    parser.add_argument("--roads", default="steady,random,pause",
                        help="the roads to run, of steady, random and pause (comma-separated)")
    args = parser.parse_args()
    LEAST_WIDTH[0] = args.least_width
    if args.callgrind:
        global TIMEOUT
        TIMEOUT = CALLGRIND_TIMEOUT
        KEY_TIMEOUT[0] = 120.0
    floor = args.floor or os.path.join(os.path.dirname(os.path.abspath(args.maker)), "korvel_x_key_floor")
    if not args.callgrind and args.floor != "none":
        if not os.access(floor, os.X_OK):
            fail("no floor client at %s (build korvel_x_key_floor, or --floor none)" % floor)
        print("floor: a bare X client's key  %s" % figures(run_floor(floor, args.keys)), flush=True)
    for scenes in args.scenes:
        results = run_length(args.korvel, args.maker, scenes, args.keys, args.seed, args.picture, args.callgrind,
                             args.roads.split(","))
        for road, (letters, backspaces) in results.items():
            print("%5d scenes, %-6s  letter    %s" % (scenes, road, figures(letters)), flush=True)
            print("%5d scenes, %-6s  Backspace %s" % (scenes, road, figures(backspaces)), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
