"""An Xvfb display server for the tests and benchmarks that run the real program under X."""
import os
import subprocess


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
