"""What the drivers of real korvel programs in a collaboration session under Xvfb share: the test
relay (started, restarted on its port, its JSON-lines log read), the programs' settings naming it
and the run's certificate authority, each program in a home of its own, the session window from
Tools > Collaborate..., the chat window and the state it writes, the alerts a connection brings and
the windows' pictures."""
import json
import os
import signal
import subprocess
import time

from xvfb_display import TIMEOUT, Program, capture, fail, home_environment, new_window, wait_for, window_name

RELAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "collab", "relay")
# The folder the pictures are kept in (set by keep_pictures_in); none: each is made and removed.
PICTURES = [None]


def keep_pictures_in(folder):
    PICTURES[0] = folder


def make_certificates(home):
    """The run's certificate authority and the relay's certificates (for "localhost" and
    "othername") in HOME/certs; answers the authority's PEM file."""
    certs = os.path.join(home, "certs")
    subprocess.run(["bash", os.path.join(RELAY, "make_certs.sh"), certs], check=True, timeout=TIMEOUT)
    return os.path.join(certs, "ca.pem")


class Relay:
    def __init__(self, folder, certificate, name=""):
        self.folder = folder
        self.certificate = certificate
        self.log = os.path.join(folder, "relay-%s%s.jsonl" % (certificate, name))
        self.start(0)

    def start(self, port):
        port_file = os.path.join(self.folder, "port-" + self.certificate)
        if os.path.exists(port_file):
            os.unlink(port_file)
        certs = os.path.join(self.folder, "certs")
        self.process = subprocess.Popen(["/usr/bin/python3", os.path.join(RELAY, "relay.py"),
                                         "--cert", os.path.join(certs, self.certificate + ".chain.pem"),
                                         "--key", os.path.join(certs, self.certificate + ".key"),
                                         "--port", str(port), "--port-file", port_file, "--log", self.log],
                                        stdin=subprocess.PIPE)
        wait_for("the relay's port", lambda: os.path.exists(port_file))
        with open(port_file) as f:
            self.port = int(f.read())

    def restart(self):
        """Killed and started again on its port, its log going on."""
        self.process.kill()
        self.process.wait()
        self.start(self.port)

    def lines(self):
        try:
            with open(self.log) as f:
                text = f.readlines()
        except FileNotFoundError:
            return []
        lines = []
        for line in text:
            try:
                lines.append(json.loads(line))
            except ValueError:
                pass  # a line being written, or cut short when the relay was killed
        return lines

    def stop(self):
        self.process.stdin.close()
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=2)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def settings(home, port, authority, switches=""):
    """The program's settings file in the home: the relay, the run's authority and the feature
    switches."""
    folder = os.path.join(home, "config", "Korvel")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Korvel.ini"), "w") as f:
        f.write("[String]\nCollaboration%%20Server=localhost\nCollaboration%%20Certificate%%20Authorities=%s\n"
                "Feature%%20Switches=%s\n[Int]\nCollaboration%%20Port=%d\n" % (authority, switches, port))


def screenshot(program, window, name, check=False):
    """The window as a picture (kept as NAME.png in the picture folder when one is given); with
    `check`, the picture must show something: a window not painted yet is taken again, then fails."""
    for attempt in range(10):
        # Both programs share the display, and a window's picture is what shows where it stands:
        # the window is raised above the other program's first.
        program.xdotool("windowraise", window, check=False)
        time.sleep(0.2)
        picture = capture(program, window)
        if not check or picture.spread() > 0.02:
            break
        time.sleep(0.5)
    else:
        fail("the picture %s shows nothing" % name)
    if PICTURES[0]:
        os.makedirs(PICTURES[0], exist_ok=True)
        path = os.path.join(PICTURES[0], name + ".png")
        picture.save_png(path)
        print("picture: %s" % path, flush=True)
    return picture


def open_collaborate(program, window):
    """Tools > Collaborate... from the keyboard; answers the session window."""
    program.focus(window)
    time.sleep(0.3)
    known = program.shown_windows()
    program.xdotool("key", "alt+t")
    menu = new_window(program, known)
    time.sleep(0.3)
    program.xdotool("key", "Up")  # the menu's last item
    time.sleep(0.2)
    program.xdotool("key", "Return")
    wait_for("the Tools menu to close", lambda: menu not in program.shown_windows())
    return wait_for("the session window", lambda: program.windows("Collaborate"))[0]


def chat_state(program):
    """The chat window's state the program writes ("chat.txt"): the session ID, the script line,
    the transcript, "--", the participants listed; empty before its window shows."""
    path = os.path.join(program.env["KORVEL_TEST_STATE_DIR"], "chat.txt")
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def chat_window(program):
    """The program's chat window once it shows, raised above the other program's (both stand at
    the bottom right of the screen, and a window's picture is what shows where it stands)."""
    window = wait_for("the chat window", lambda: sorted(
        set(program.windows("Collaboration")) & program.shown_windows()))[0]
    program.xdotool("windowraise", window, check=False)
    time.sleep(0.3)
    return window


def type_into(program, window, text):
    program.xdotool("type", "--window", window, "--delay", "30", text)


def program_in_home(korvel, display, home, arguments=()):
    os.environ.update(home_environment(home))
    folder = os.path.join(home, "state")
    return Program(korvel, display, folder, arguments)


def new_alerts(program, known):
    """The alert boxes shown since `known` (their title is the program's name)."""
    return [w for w in sorted(program.shown_windows() - known) if window_name(program, w) == "Korvel"]


def answer_alert(program, alerts, key, name):
    program.focus(alerts[-1])
    time.sleep(0.3)
    screenshot(program, alerts[-1], name, check=True)
    program.xdotool("key", key)
    wait_for("the alert to close", lambda: alerts[-1] not in program.shown_windows())


def start_hosting(program, window, name):
    """Hosts the script of the window from the session window under the name."""
    session = open_collaborate(program, window)
    program.focus(session)
    # The name field has the focus first; the script offered is the open one.
    program.xdotool("key", "ctrl+a")
    type_into(program, session, name)
    program.xdotool("key", "Tab")
    time.sleep(0.2)
    program.xdotool("key", "alt+h")
    wait_for("the session window to close", lambda: not program.windows("Collaborate"))


def host_room(relay):
    """The room the host subscribed to, once the relay logged both its subscriptions."""
    subscriptions = wait_for("the host's subscriptions", lambda: (lambda s: s if len(s) >= 2 else None)(
        [line["msg"][3] for line in relay.lines() if line.get("type") == 32]))
    return subscriptions[1].rsplit(".", 1)[-1]


def ask_to_join(program, window, name, room, watched=()):
    """Asks to join the room from the session window under the name; answers the windows each
    watched program showed just before the request went (to find the alerts it brings)."""
    session = open_collaborate(program, window)
    program.focus(session)
    program.xdotool("key", "ctrl+a")
    type_into(program, session, name)
    program.xdotool("key", "alt+i")  # the session ID field
    time.sleep(0.2)
    program.xdotool("key", "ctrl+a")
    type_into(program, session, room)
    known = [other.shown_windows() for other in watched]
    program.xdotool("key", "alt+j")
    return known


def alert_texts(program):
    """The alerts the program has made, the newest last: each its text, informative text and
    button titles, separated by tabs (the program writes them to its test state folder)."""
    path = os.path.join(program.env["KORVEL_TEST_STATE_DIR"], "alerts.txt")
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []
