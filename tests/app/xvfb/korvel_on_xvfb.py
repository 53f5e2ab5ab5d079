#!/usr/bin/env python3
"""The real korvel program on an Xvfb display: a short scene and a page of dialogue typed through
real X key events (xdotool), the text and elements the window then holds, and the window's pixels as the display
server shows them against the view's own rendering in that program, then against the same scene
typed under the offscreen platform (the app suite's KMScriptWindowDisplayTest, given the picture);
then the window is asked to close as a window manager would, the close question answered Don't
Save, and the program must end with status 0.

Usage: korvel_on_xvfb.py PATH_TO_KORVEL PATH_TO_APP_TESTS. Exits 77 (skipped) when Xvfb or
xdotool is missing.
"""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from xvfb_display import (PAGE_OF_DIALOGUE, answer_launch_questions, SHORT_SCENE, TIMEOUT, XvfbDidNotStart, fail, home_environment,  # noqa: E402
                          start_xvfb, stop_xvfb, wait_for)

SKIPPED = 77

SCENE = SHORT_SCENE + [("type", PAGE_OF_DIALOGUE)]
EXPECTED = [
    ("Scene Heading", "INT. HOUSE - DAY"),
    ("Action", "Bob runs in."),
    ("Character", "BOB"),
    ("Dialogue", "Hello." + PAGE_OF_DIALOGUE),
]



def ask_window_to_close(display, window):
    """Sends the window the WM_DELETE_WINDOW message a window manager sends for its close button."""
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        fail("cannot open display " + display)
    event = Event()
    event.client.type = 33  # ClientMessage
    event.client.window = int(window)
    event.client.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    xlib.XSendEvent(connection, int(window), 0, 0, ctypes.byref(event))
    xlib.XFlush(connection)
    xlib.XCloseDisplay(connection)


def read_state(folder):
    try:
        with open(os.path.join(folder, "state.txt"), encoding="utf-8") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return None
    if not lines:
        return None
    flags = dict(item.split("=") for item in lines[0].split())
    paragraphs = [tuple(line.split("\t", 1)) for line in lines[1:]]
    return flags, paragraphs


def read_ppm(path):
    """(width, height, pixel bytes) of a binary PPM as Qt writes it."""
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P6" or fields[3] != b"255":
        fail(path + " is not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def compare_pictures(folder):
    shown = read_ppm(os.path.join(folder, "window.ppm"))
    rendered = read_ppm(os.path.join(folder, "view.ppm"))
    if shown[:2] != rendered[:2]:
        fail("the window's picture is %dx%d, the view's rendering %dx%d" % (shown[:2] + rendered[:2]))
    width, height = shown[:2]
    different = sum(1 for i in range(0, len(shown[2]), 3) if shown[2][i:i + 3] != rendered[2][i:i + 3])
    inked = len({rendered[2][i:i + 3] for i in range(0, len(rendered[2]), 3)})
    print("pictures %dx%d: %d pixels differ, %d colours" % (width, height, different, inked), flush=True)
    if different:
        fail("%d pixels of the window differ from the view's rendering" % different)
    if inked < 3:
        fail("the first page shows no text")


def compare_with_offscreen(app_tests, folder):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               KORVEL_XVFB_PICTURE=os.path.join(folder, "window.ppm"))
    env.pop("DISPLAY", None)
    result = subprocess.run([app_tests, "--gtest_filter=KMScriptWindowDisplayTest.*"], env=env,
                            capture_output=True, text=True, timeout=TIMEOUT * 5)
    print(result.stdout, flush=True)
    if result.returncode != 0 or "[  PASSED  ] 1 test" not in result.stdout or "SKIPPED" in result.stdout:
        fail("the offscreen render of the scene differs from the X server's picture")


def run(korvel, app_tests, display, folder):
    # A home of its own: with the user's settings the program would reopen the writer's last
    # documents in place of "Untitled Screenplay", and write into the settings and usage log.
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", **home_environment(os.path.join(folder, "home")))
    env["KORVEL_TEST_STATE_DIR"] = folder
    env.pop("XAUTHORITY", None)
    answer_launch_questions(env)
    program = subprocess.Popen([korvel], env=env)
    try:
        xdotool = lambda *args: subprocess.run(["xdotool"] + list(args), env=env, check=True,
                                               capture_output=True, text=True, timeout=TIMEOUT).stdout
        window = xdotool("search", "--sync", "--onlyvisible", "--name", "^Untitled").split()[0]
        # Without a window manager the program is given the keyboard focus by hand.
        xdotool("windowfocus", "--sync", window)
        wait_for("the window active with the focus in the view",
                 lambda: (lambda s: s and s[0]["active"] == "1" and s[0]["focus"] == "1")(read_state(folder)))
        for kind, what in SCENE:
            if kind == "type":
                xdotool("type", "--delay", "10", what)
            else:
                xdotool("key", what)
        # The pictures are compared once the idle-time work on the text is done: until then the
        # spelling may still show marks it found on a word half typed.
        state = wait_for("the typed scene in the window, its idle-time work done",
                         lambda: (lambda s: s if s and s[1] == EXPECTED and s[0]["processed"] == "1" else None)(
                             read_state(folder)))
        print("paragraphs: %s" % state[1], flush=True)
        compare_pictures(folder)
        compare_with_offscreen(app_tests, folder)
        if program.poll() is not None:
            fail("korvel ended with status %d while showing its window" % program.returncode)
        # Closing the last window asks first, since the scene is not saved; answered Don't Save,
        # the program ends, with status 0. The question is the window shown after the request (the
        # navigator shows beside the script window from the start), and it has the keyboard before
        # its key is pressed: a key sent to a window it blocks is lost.
        shown = lambda: set(xdotool("search", "--onlyvisible", "--pid", str(program.pid)).split())
        before = shown()
        ask_window_to_close(display, window)
        prompt = wait_for("the close question", lambda: sorted(shown() - before))[0]
        prompt_name = xdotool("getwindowname", prompt).strip()

        def question_has_keyboard():
            xdotool("windowfocus", "--sync", prompt)
            return xdotool("getwindowfocus").strip() == prompt

        wait_for("the close question to have the keyboard", question_has_keyboard)
        print("close question: %r" % prompt_name, flush=True)
        xdotool("key", "alt+d")
        try:
            status = program.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            left = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)], env=env,
                                  capture_output=True, text=True, timeout=TIMEOUT).stdout.split()
            names = [xdotool("getwindowname", w).strip() for w in sorted(left)]
            fail("korvel was still running after its last window closed, showing %r (the question was %r)"
                 % (names, prompt_name))
        if status != 0:
            fail("korvel ended with status %d after its last window closed" % status)
        print("closed: korvel ended with status 0", flush=True)
    except subprocess.CalledProcessError as error:
        fail("%s: %s" % (" ".join(error.cmd), error.stderr))
    finally:
        # A program that did not end is ended, so it never outlives the test.
        if program.poll() is None:
            program.kill()
            program.wait()
        print("last state written: %s" % (read_state(folder),), flush=True)


def main():
    if len(sys.argv) != 3:
        fail("usage: korvel_on_xvfb.py PATH_TO_KORVEL PATH_TO_APP_TESTS")
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print("SKIPPED: %s not installed (scripts/install-deps.sh installs the xvfb and xdotool packages)"
              % " and ".join(missing), flush=True)
        return SKIPPED
    try:
        server, display = start_xvfb()
    except XvfbDidNotStart as error:
        fail(str(error))
    try:
        with tempfile.TemporaryDirectory(prefix="korvel-xvfb-") as folder:
            run(sys.argv[1], sys.argv[2], display, folder)
    finally:
        stop_xvfb(server)
    print("korvel on Xvfb: passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
