#!/usr/bin/env python3
"""Start-up of the real korvel program on an Xvfb display: the time from starting the process to
its first window, the new screenplay's "Untitled Screenplay", being shown (mapped and visible), and to the first state the window's test
state writer records (written once a painted window has stayed unchanged for one 50 ms tick, so
an upper bound of the first paint). Each is the median of several runs on a fresh settings folder.

Usage: startup_on_xvfb.py PATH_TO_KORVEL [RUNS]. Needs Xvfb and xdotool.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from xvfb_display import start_xvfb, stop_xvfb  # noqa: E402

TIMEOUT = 60.0


def wait_until(condition):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if condition():
            return time.monotonic()
        time.sleep(0.002)
    sys.exit("timed out")


# The window a start with no documents to reopen shows: the new screenplay's script window.
FIRST_WINDOW = "Untitled Screenplay"


def window_shown(env, program):
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(program.pid),
                            "--name", "^%s$" % FIRST_WINDOW], env=env, capture_output=True, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def one_run(korvel, display):
    with tempfile.TemporaryDirectory(prefix="korvel-startup-") as home:
        state = os.path.join(home, "state")
        os.mkdir(state)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_STATE_HOME=os.path.join(home, ".local/state"), KORVEL_TEST_STATE_DIR=state)
        env.pop("XAUTHORITY", None)
        started = time.monotonic()
        program = subprocess.Popen([korvel], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            shown = wait_until(lambda: window_shown(env, program))
            recorded = wait_until(lambda: os.path.exists(os.path.join(state, "state.txt")))
        finally:
            program.kill()
            program.wait()
        return shown - started, recorded - started


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: startup_on_xvfb.py PATH_TO_KORVEL [RUNS]")
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 5
    if any(shutil.which(tool) is None for tool in ("Xvfb", "xdotool")):
        sys.exit("Xvfb and xdotool are needed")
    server, display = start_xvfb()
    try:
        times = [one_run(sys.argv[1], display) for _ in range(runs)]
    finally:
        stop_xvfb(server)
    shown = statistics.median(t[0] for t in times)
    recorded = statistics.median(t[1] for t in times)
    print("start-up to the window shown: %.3f s (median of %d)" % (shown, runs))
    print("start-up to the first recorded state: %.3f s (median of %d)" % (recorded, runs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
