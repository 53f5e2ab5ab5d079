"""An Xvfb display server for the tests and benchmarks that run the real program under X, and
what the tests that drive the program there share: failing, waiting for a condition, the short
scene they type."""
import os
import subprocess
import sys
import time

TIMEOUT = 60.0  # seconds for any one condition; a hung program fails the test, never holds it

# The short scene the tests type with X key events (the app suite types the same one offscreen).
SHORT_SCENE = [
    ("type", "INT. HOUSE - DAY"), ("key", "Return"),
    ("type", "Bob runs in."), ("key", "Return"),
    ("key", "Tab"), ("type", "BOB"), ("key", "Return"),
    ("type", "Hello."),
]


def fail(message):
    print("FAILED: " + message, flush=True)
    sys.exit(1)


def wait_for(what, condition):
    """Polls the condition until it answers something true; fails naming what was awaited."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        answer = condition()
        if answer:
            return answer
        time.sleep(0.05)
    fail("timed out waiting for " + what)


class XvfbDidNotStart(RuntimeError):
    pass


def start_xvfb():
    """Xvfb on the first free display; -displayfd reports the number once the server accepts.
    Answers the server process and the display name (":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as reader:
        number = reader.readline().strip()
    if not number:
        server.kill()
        server.wait()
        raise XvfbDidNotStart("Xvfb did not start")
    return server, ":" + number


def stop_xvfb(server):
    server.terminate()
    server.wait()
