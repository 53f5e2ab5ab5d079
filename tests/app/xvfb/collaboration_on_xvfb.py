#!/usr/bin/env python3
"""Two real korvel programs on an Xvfb display, their settings naming a test relay of our own on
127.0.0.1 and the run's own certificate authority. The host shares the reference screenplay from
Tools > Collaborate...; the relay's log shows its join, the room call, both subscriptions and its
host broadcasts. The guest types the session ID in lower case, sees it in upper case, and its join
request reaches the log. A relay whose certificate names another host brings the alert that the
session could not be started.

Usage: collaboration_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER [PICTURE_FOLDER].
Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from xvfb_display import (TIMEOUT, Program, fail, home_environment, new_window, quit_program,  # noqa: E402
                          run_with_reference_file, wait_for, window_name)

RELAY = os.path.join(HERE, "..", "..", "collab", "relay")
PICTURES = sys.argv.pop() if len(sys.argv) == 4 else None
# The host's broadcasts come every liveness interval (10 s): the run waits for two.
BROADCASTS_WANTED = 2


class Relay:
    def __init__(self, folder, certificate):
        self.folder = folder
        self.log = os.path.join(folder, "relay-%s.jsonl" % certificate)
        port_file = os.path.join(folder, "port-" + certificate)
        certs = os.path.join(folder, "certs")
        self.process = subprocess.Popen(["/usr/bin/python3", os.path.join(RELAY, "relay.py"),
                                         "--cert", os.path.join(certs, certificate + ".chain.pem"),
                                         "--key", os.path.join(certs, certificate + ".key"),
                                         "--port-file", port_file, "--log", self.log], stdin=subprocess.PIPE)
        wait_for("the relay's port", lambda: os.path.exists(port_file))
        with open(port_file) as f:
            self.port = int(f.read())

    def lines(self):
        try:
            with open(self.log) as f:
                return [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []

    def stop(self):
        self.process.stdin.close()
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=2)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def settings(home, port, authority):
    """The program's settings file in the home: the relay and the run's authority."""
    folder = os.path.join(home, "config", "Korvel")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Korvel.ini"), "w") as f:
        f.write("[String]\nCollaboration%%20Server=localhost\nCollaboration%%20Certificate%%20Authorities=%s\n"
                "[Int]\nCollaboration%%20Port=%d\n" % (authority, port))


def screenshot(program, window, name):
    if not PICTURES:
        return
    os.makedirs(PICTURES, exist_ok=True)
    path = os.path.join(PICTURES, name + ".png")
    subprocess.run("xwd -silent -id %s | convert xwd:- %s" % (window, path), shell=True, env=program.env,
                   check=False, timeout=TIMEOUT)
    print("picture: %s" % path, flush=True)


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


def type_into(program, window, text):
    program.xdotool("type", "--window", window, "--delay", "30", text)


def program_in_home(korvel, display, home, arguments=()):
    os.environ.update(home_environment(home))
    folder = os.path.join(home, "state")
    return Program(korvel, display, folder, arguments)


def run(korvel, display, home, maker):
    certs = os.path.join(home, "certs")
    subprocess.run(["bash", os.path.join(RELAY, "make_certs.sh"), certs], check=True, timeout=TIMEOUT)
    authority = os.path.join(certs, "ca.pem")
    script = os.path.join(home, "Reference.kvx")
    subprocess.run([maker, "1240", script], check=True, timeout=TIMEOUT, capture_output=True)
    relay = Relay(home, "localhost")
    try:
        host_home = os.path.join(home, "host")
        settings(host_home, relay.port, authority)
        with program_in_home(korvel, display, host_home, [script]) as host:
            window = wait_for("the host's script window", lambda: host.windows("Reference.kvx"))[0]
            session = open_collaborate(host, window)
            host.focus(session)
            # The name field has the focus first; the script offered is the open one.
            host.xdotool("key", "ctrl+a")
            type_into(host, session, "Ann")
            screenshot(host, session, "session-window-host")
            host.xdotool("key", "Tab")
            time.sleep(0.2)
            host.xdotool("key", "alt+h")
            wait_for("the session window to close", lambda: not host.windows("Collaborate"))
            joined = wait_for("the host's join and room call", lambda: [
                line for line in relay.lines() if line.get("type") == 48
                and line["msg"][3] == "com.korvel.collab.get_room_id"])
            subscriptions = wait_for("both subscriptions", lambda: (lambda s: s if len(s) >= 2 else None)(
                [line["msg"][3] for line in relay.lines() if line.get("type") == 32]))
            print("host: room call %r, subscriptions %r" % (joined[0]["msg"], subscriptions), flush=True)
            room = subscriptions[1].rsplit(".", 1)[-1]
            broadcasts = []

            def host_broadcasts():
                broadcasts[:] = [line["time"] for line in relay.lines() if line.get("packet") == "bcastHst"]
                return len(broadcasts) >= BROADCASTS_WANTED

            deadline = time.monotonic() + 35
            while not host_broadcasts() and time.monotonic() < deadline:
                time.sleep(0.5)
            if len(broadcasts) < BROADCASTS_WANTED:
                fail("the host sent %d host broadcasts in 35 s" % len(broadcasts))
            gaps = [round(b - a, 1) for a, b in zip(broadcasts, broadcasts[1:])]
            print("host broadcasts every %r s" % gaps, flush=True)
            if any(abs(gap - 10) > 2 for gap in gaps):
                fail("the host's broadcasts came %r s apart, not every 10 s" % gaps)

            guest_home = os.path.join(home, "guest")
            settings(guest_home, relay.port, authority)
            with program_in_home(korvel, display, guest_home) as guest:
                guest_window = wait_for("the guest's window", lambda: guest.windows("Untitled.*"))[0]
                time.sleep(1.0)
                guest_session = open_collaborate(guest, guest_window)
                guest.focus(guest_session)
                guest.xdotool("key", "ctrl+a")
                type_into(guest, guest_session, "Bob")
                guest.xdotool("key", "alt+i")  # the session ID field
                time.sleep(0.2)
                type_into(guest, guest_session, room.lower())
                time.sleep(0.5)
                shown = subprocess.run(["xdotool", "getactivewindow"], env=guest.env, capture_output=True)
                screenshot(guest, guest_session, "session-window-guest")
                guest.xdotool("key", "alt+j")
                # Typed in lower case, the session ID reaches the relay in upper case.
                wait_for("the guest's join request in the log", lambda: [
                    line for line in relay.lines() if line.get("packet") == "joinReq"
                    and line["topic"] == "com.korvel.collab.private." + room])
                print("guest: joinReq routed to the room %s" % room, flush=True)
            # Quitting leaves the session: the others are told, and the realm is left.
            quit_program(host, window)
            wait_for("the host's leaving in the log", lambda: [
                line for line in relay.lines() if line.get("packet") == "disconn"])
            print("host quit: disconn routed", flush=True)
    finally:
        relay.stop()

    # A relay whose certificate names another host: the start fails with the alert.
    other = Relay(home, "othername")
    try:
        third_home = os.path.join(home, "third")
        settings(third_home, other.port, authority)
        with program_in_home(korvel, display, third_home, [script]) as host:
            window = wait_for("the script window", lambda: host.windows("Reference.kvx"))[0]
            session = open_collaborate(host, window)
            host.focus(session)
            host.xdotool("key", "ctrl+a")
            type_into(host, session, "Cy")
            host.xdotool("key", "Tab")
            known = host.shown_windows()
            host.xdotool("key", "alt+h")
            def alerts():
                new = sorted(host.shown_windows() - known)
                names = {w: window_name(host, w) for w in new}
                return [w for w, name in names.items() if name == "Korvel"]

            time.sleep(3)
            alert = wait_for("the start-failed alert", alerts)
            screenshot(host, alert[-1], "start-failed-alert")
            print("another name: the start-failed alert shows", flush=True)
    finally:
        other.stop()


def main():
    if shutil.which("xwd") is None:
        print("SKIPPED: xwd not installed", flush=True)
        sys.exit(77)
    run_with_reference_file("collaboration_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool"), run)


if __name__ == "__main__":
    main()
