#!/usr/bin/env python3
"""Two real korvel programs on an Xvfb display, their settings naming a test relay of our own on
127.0.0.1 and the run's own certificate authority. The host shares the reference screenplay from
Tools > Collaborate...; the relay's log shows its join, the room call, both subscriptions and its
host broadcasts, and its chat window tells it the session ID to share. The guest, a scene of its own
typed into its script, types the session ID in lower case, sees it in upper case, and its join
request reaches the log; the guest waits for the host's answer, the host's Deny brings the guest
the denial, and on a second request Allow lets it in and the script goes to it, in a new window
of its own (its own script stays as it was). A line typed in the guest's chat window shows in both chat windows. A relay whose
certificate names another host brings the alert that the session could not be started. After the
admission the relay is restarted: both windows ask whether to reconnect, Yes brings the rejoin
request to the host and Approve sends the script again; then the guest asks for the editing role
from its chat window, the host allows it and both chats say who has it; host and guest type into
the shared script in turns that cross, and both copies end equal, each typed word once, in the one
window of the guest's copy; the host's Night button
darkens its chat window and a second press makes it light again. A pair started with the
feature switch "CheckCollabCompatibility" shows the version alert in both windows.

Usage: collaboration_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER [PICTURE_FOLDER].
Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from xvfb_display import (TIMEOUT, capture, fail, paragraphs, quit_program, read_file,  # noqa: E402
                          run_with_reference_file, wait_for, window_name)
from collab_xvfb import (Relay, alert_texts, answer_alert, ask_to_join, chat_state, chat_window,  # noqa: E402
                         host_room, keep_pictures_in, make_certificates, new_alerts, open_collaborate,
                         program_in_home, screenshot, settings, start_hosting, type_into)

if len(sys.argv) == 4:
    keep_pictures_in(sys.argv.pop())

# The guest's own scene, typed before it joins.
OWN_SCENE = "INT. GUEST'S OWN ROOM - DAY"
# The host's broadcasts come every liveness interval (10 s): the run waits for two.
BROADCASTS_WANTED = 2


def run(korvel, display, home, maker):
    authority = make_certificates(home)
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
            screenshot(host, session, "session-window-host", check=True)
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
            # The host's chat window tells it the session ID to share.
            host_chat = chat_window(host)
            wait_for("the hosting notice in the host's chat", lambda: (
                "You are now hosting Session ID: " + room) in chat_state(host))
            screenshot(host, host_chat, "host-chat", check=True)
            print("host: the chat window shows the session ID %s" % room, flush=True)

            guest_home = os.path.join(home, "guest")
            settings(guest_home, relay.port, authority)
            with program_in_home(korvel, display, guest_home) as guest:
                guest_window = wait_for("the guest's window", lambda: guest.windows("Untitled.*"))[0]
                time.sleep(1.0)
                # A scene of the guest's own: the script it joins from is not new and empty.
                guest.focus(guest_window)
                time.sleep(0.3)
                type_into(guest, guest_window, OWN_SCENE)
                wait_for("the guest's own scene", lambda: OWN_SCENE in " ".join(
                    paragraphs(guest.env["KORVEL_TEST_STATE_DIR"])).upper())
                guest_session = open_collaborate(guest, guest_window)
                guest.focus(guest_session)
                guest.xdotool("key", "ctrl+a")
                type_into(guest, guest_session, "Bob")
                guest.xdotool("key", "alt+i")  # the session ID field
                time.sleep(0.2)
                type_into(guest, guest_session, room.lower())
                time.sleep(0.5)
                shown = subprocess.run(["xdotool", "getactivewindow"], env=guest.env, capture_output=True)
                screenshot(guest, guest_session, "session-window-guest", check=True)
                guest.xdotool("key", "alt+j")
                # Typed in lower case, the session ID reaches the relay in upper case.
                wait_for("the guest's join request in the log", lambda: [
                    line for line in relay.lines() if line.get("packet") == "joinReq"
                    and line["topic"] == "com.korvel.collab.private." + room])
                print("guest: joinReq routed to the room %s" % room, flush=True)
                admission(host, guest, guest_window, relay, room)
                chat(host, guest, room)
                reconnection(host, guest, relay, room)
                editing_role(host, guest)
                shared_typing(host, window, guest)
                night_chat(host, window)
            # Quitting leaves the session: the others are told, and the realm is left.
            quit_program(host, window)
            wait_for("the host's leaving in the log", lambda: [
                line for line in relay.lines() if line.get("packet") == "disconn"])
            print("host quit: disconn routed", flush=True)
    finally:
        relay.stop()

    # A pair started with "CheckCollabCompatibility": the host finds the guest's version one it
    # cannot work with and tells it so; both windows show the version alert.
    relay = Relay(home, "localhost", "-switched")
    try:
        host_home = os.path.join(home, "host-switched")
        guest_home = os.path.join(home, "guest-switched")
        settings(host_home, relay.port, authority, "CheckCollabCompatibility")
        settings(guest_home, relay.port, authority, "CheckCollabCompatibility")
        with program_in_home(korvel, display, host_home, [script]) as host:
            window = wait_for("the host's script window", lambda: host.windows("Reference.kvx"))[0]
            start_hosting(host, window, "Ann")
            room = host_room(relay)
            with program_in_home(korvel, display, guest_home) as guest:
                guest_window = wait_for("the guest's window", lambda: guest.windows("Untitled.*"))[0]
                time.sleep(1.0)
                host_known, guest_known = ask_to_join(guest, guest_window, "Bob", room, (host, guest))
                host_alert = wait_for("the host's version alert", lambda: new_alerts(host, host_known))
                expect_alert(host, "Everyone in a session must run the same version", "the host's version alert")
                screenshot(host, host_alert[-1], "host-version-alert", check=True)
                wait_for("the host's version in the log", lambda: [
                    line for line in relay.lines() if line.get("packet") == "connAck"])
                guest_alert = wait_for("the guest's version alert", lambda: new_alerts(guest, guest_known))
                expect_alert(guest, "Everyone in a session must run the same version", "the guest's version alert")
                screenshot(guest, guest_alert[-1], "guest-version-alert", check=True)
                if [line for line in relay.lines() if line.get("packet") in ("welcome", "file")]:
                    fail("a guest of a version the host cannot work with was let in")
                print("CheckCollabCompatibility: both windows show the version alert", flush=True)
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
            screenshot(host, alert[-1], "start-failed-alert", check=True)
            print("another name: the start-failed alert shows", flush=True)
    finally:
        other.stop()


def expect_alert(program, text, what):
    """The program's newest alert holds the text (as the program wrote it to its test state)."""
    shown = wait_for(what, lambda: alert_texts(program))
    if text not in shown[-1]:
        fail("%s reads %r, not %r" % (what, shown[-1], text))


def admission(host, guest, guest_window, relay, room):
    """The guest waits for the host's answer; Deny brings the denial to the guest; joining again,
    Allow lets it in: its waiting window closes and the script is sent to it."""
    waiting = wait_for("the guest's waiting window",
                       lambda: guest.windows("Waiting for approval to join room from Host."))
    # The waiting window is found by its title.
    screenshot(guest, waiting[0], "guest-waiting", check=True)
    host_known = host.shown_windows() - set(new_alerts(host, set()))
    question = wait_for("the host's question", lambda: new_alerts(host, host_known))
    expect_alert(host, "Bob would like to join your room", "the host's question")
    screenshot(host, question[-1], "host-allow-question", check=True)
    guest_known = guest.shown_windows()
    host.focus(question[-1])
    time.sleep(0.3)
    host.xdotool("key", "Escape")  # the last button: Deny
    wait_for("the denial in the log", lambda: [line for line in relay.lines() if line.get("packet") == "denied"])
    denial = wait_for("the guest's denial alert", lambda: new_alerts(guest, guest_known))
    expect_alert(guest, "The Host denied you entry to this room.", "the guest's denial")
    screenshot(guest, denial[-1], "guest-denied", check=True)
    print("guest: denied, the alert shows", flush=True)
    guest.focus(denial[-1])
    time.sleep(0.3)
    guest.xdotool("key", "Return")
    wait_for("the denial alert to close", lambda: denial[-1] not in guest.shown_windows())

    # Joining again: Allow.
    host_known, = ask_to_join(guest, guest_window, "Bob", room, (host,))
    question = wait_for("the host's second question", lambda: new_alerts(host, host_known))
    host.focus(question[-1])
    time.sleep(0.3)
    guest_before = guest.shown_windows()
    host.xdotool("key", "Return")  # the first button: Allow
    welcomed = wait_for("the admission in the log", lambda: (lambda packets: packets if "file" in packets else None)(
        [line.get("packet") for line in relay.lines() if line.get("dir") == "route"]))
    order = [p for p in welcomed if p in ("joinReq", "welcome", "userUpd", "file", "docTitle", "userAdd")]
    print("admission routed: %r" % order, flush=True)
    wait_for("the guest's waiting window to close",
             lambda: not guest.windows("Waiting for approval to join room from Host."))
    # The guest joined from a script of its own: the host's shows in a new window, in front (the
    # reference screenplay's paragraphs), and its own keeps its scene.
    folder = guest.env["KORVEL_TEST_STATE_DIR"]
    received = wait_for("the host's script in a new window of the guest",
                        lambda: (lambda shown: shown if len(shown) > 1000 else None)(paragraphs(folder)))
    opened = wait_for("the guest's new script window", lambda: [
        w for w in sorted(guest.shown_windows() - guest_before)
        if window_name(guest, w) not in ("Collaboration", "Korvel", "Waiting for approval to join room from Host.")])
    if guest_window in opened:
        fail("the host's script went into the guest's own window")
    screenshot(guest, opened[0], "guest-admitted", check=True)
    print("guest: admitted, its waiting window closed, the script was sent and shows in a new window "
          "\"%s\" (%d paragraphs)" % (window_name(guest, opened[0]), len(received)), flush=True)
    guest.focus(guest_window)
    wait_for("the guest's own script, unchanged", lambda: (lambda shown: len(shown) < 5 and OWN_SCENE in " ".join(
        shown).upper())(paragraphs(folder)))
    screenshot(guest, guest_window, "guest-own-script")
    print("guest: its own script still holds only its own scene", flush=True)


def chat(host, guest, room):
    """The guest's chat window tells it which session it joined; a line typed there shows in both
    chat windows, and the host's lists the guest."""
    guest_chat = chat_window(guest)
    wait_for("the joining notice in the guest's chat", lambda: (
        "You have joined Session ID: " + room) in chat_state(guest))
    wait_for("the guest in the host's chat", lambda: "Bob has joined the session" in chat_state(host)
             and "\n--\nBob" in chat_state(host))
    guest.focus(guest_chat)
    time.sleep(0.3)
    type_into(guest, guest_chat, "Hello from Bob")
    guest.xdotool("key", "Return")
    for program, who in ((host, "host"), (guest, "guest")):
        wait_for("the line in the %s's chat" % who, lambda: "Bob\nHello from Bob" in chat_state(program))
    screenshot(guest, guest_chat, "guest-chat", check=True)
    screenshot(host, chat_window(host), "host-chat-line", check=True)
    print("chat: the guest's line shows in both chat windows", flush=True)


def editing_role(host, guest):
    """The guest asks for the editing role with its chat window's Edit; the host allows it, and
    both chats say who has it."""
    guest_chat = chat_window(guest)
    # The host's chat after its reconnection still tells it that it hosts.
    wait_for("the hosting notice in the host's chat after the rejoin",
             lambda: "You are now hosting Session ID: " in chat_state(host))
    wait_for("the guest's chat to offer Edit", lambda: "Ann" in chat_state(guest).split("\n--\n")[-1])
    host_known = host.shown_windows()
    # A request goes once the guest has its script again after the rejoin: Edit is pressed again
    # until the host asks.
    question = []
    for attempt in range(6):
        guest.focus(guest_chat)
        time.sleep(0.3)
        guest.xdotool("key", "alt+e")
        deadline = time.monotonic() + 8
        while not question and time.monotonic() < deadline:
            question = new_alerts(host, host_known)
            time.sleep(0.3)
        if question:
            break
    if not question:
        fail("the host was never asked to give the editing role")
    answer_alert(host, question, "Return", "host-editing-role-question")  # Allow
    for program, who in ((host, "host"), (guest, "guest")):
        wait_for("the %s's chat to say Bob has the editing role" % who,
                 lambda: "Bob has editing role" in chat_state(program))
    screenshot(host, chat_window(host), "host-chat-editing-role", check=True)
    print("editing role: the guest asked, the host allowed, both chats say Bob has it", flush=True)


def shared_typing(host, window, guest):
    """The host and the guest type a line of dialogue each into the shared script in turns of a
    few words, each turn while the other's last one is still on its way: once they stop, both
    copies hold the same paragraphs with their elements, and each typed word once."""
    shared = wait_for("the guest's shared script window", lambda: [
        w for w in sorted(guest.shown_windows()) if window_name(guest, w).startswith("Reference")])
    # Let in again after the relay restarted, the guest reads the host's script into the window it
    # had: a second window would hold a copy no edit reaches (what was typed there was lost).
    if len(shared) != 1:
        fail("the guest shows %d windows of the shared script" % len(shared))
    guest_window = shared[0]
    turns = {host: ["Ann writes ", "a line of ", "her own ", "at once. "],
             guest: ["Bob types ", "his words ", "while she ", "does too. "]}
    for program, target in ((host, window), (guest, guest_window)):
        program.xdotool("windowraise", target)
    for turn in range(4):
        for program, target in ((host, window), (guest, guest_window)):
            program.focus(target)
            time.sleep(0.2)
            program.xdotool("type", "--delay", "15", turns[program][turn])

    def state(program, target):
        program.focus(target)
        time.sleep(0.2)
        return read_file(program.env["KORVEL_TEST_STATE_DIR"], "state.txt").splitlines()[1:]

    differences = []

    def settled():
        shown, other = state(host, window), state(guest, guest_window)
        differences[:] = [(i, a, b) for i, (a, b) in enumerate(zip(shown, other)) if a != b][:3]
        if len(shown) != len(other):
            differences.append(("paragraphs", len(shown), len(other)))
        return shown if not differences else None

    try:
        shown = wait_for("both copies to hold the same paragraphs", settled)
    except SystemExit:
        print("the copies differ: %r" % differences, flush=True)
        raise
    host.xdotool("windowraise", window)
    screenshot(host, window, "host-shared-typing")
    guest.xdotool("windowraise", guest_window)
    screenshot(guest, guest_window, "guest-shared-typing")
    # A transition or a heading shows what is typed into it in capitals.
    text = " ".join(shown).upper()
    for program in (host, guest):
        for words in turns[program]:
            count = text.count(words.strip().upper())
            if count != 1:
                fail("%r shows %d times in the shared script" % (words.strip(), count))
    print("shared typing: both copies equal (%d paragraphs), every typed word once" % len(shown), flush=True)


def night_chat(host, window):
    """The script window's Night button (the status bar's right end) turns night mode on: the chat
    window follows, dark; a second press turns it off, and the chat is light again."""
    def dark_share():
        chat = chat_window(host)
        picture = capture(host, chat)
        # The transcript's middle, clear of the lines at its top.
        left, top, right, bottom = 40, picture.height // 2, picture.width // 2, picture.height - 90
        area = len(range(top, bottom, 2)) * len(range(left, right, 2))
        return picture.count(lambda rgb: sum(rgb) < 200, left, top, right, bottom) / max(area, 1)

    def press_night():
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=host.env,
                                  capture_output=True, text=True, timeout=TIMEOUT).stdout
        size = dict(line.split("=") for line in geometry.split() if "=" in line)
        # The guest's windows share the display: the host's goes on top of them first.
        host.xdotool("windowraise", window)
        host.focus(window)
        time.sleep(0.3)
        host.xdotool("mousemove", "--window", window, str(int(size["WIDTH"]) - 40), str(int(size["HEIGHT"]) - 14),
                     "click", "1")

    if dark_share() > 0.1:
        fail("the chat window is dark before night mode")
    # The chat window stands beside the script window's lower right corner, over the button.
    host.xdotool("windowmove", chat_window(host), "0", "0")
    time.sleep(0.3)
    press_night()
    wait_for("the chat window to turn dark", lambda: dark_share() > 0.9)
    screenshot(host, chat_window(host), "host-chat-night", check=True)
    press_night()
    wait_for("the chat window to turn light again", lambda: dark_share() < 0.1)
    print("night mode: the chat window follows the theme, dark and then light again", flush=True)


def reconnection(host, guest, relay, room):
    """The relay killed and started on its port: both windows ask whether to reconnect; Yes brings
    the rejoin request to the host, and Approve sends the script again."""
    host_known, guest_known = host.shown_windows(), guest.shown_windows()
    files_before = len([line for line in relay.lines() if line.get("packet") == "file"])
    restarted = time.time()
    relay.restart()
    host_question = wait_for("the host's reconnect question", lambda: new_alerts(host, host_known))
    guest_question = wait_for("the guest's reconnect question", lambda: new_alerts(guest, guest_known))
    for program, who in ((host, "host"), (guest, "guest")):
        expect_alert(program, "The connection to the collaboration session was lost. Would you like to reconnect?",
                     "the %s's reconnect question" % who)
    print("both windows ask whether to reconnect", flush=True)
    if os.environ.get("KORVEL_XVFB_PAUSE"):
        print("host pid %d guest pid %d" % (host.process.pid, guest.process.pid), flush=True)
        time.sleep(float(os.environ["KORVEL_XVFB_PAUSE"]))
    host_known = host.shown_windows()
    answer_alert(host, host_question, "Return", "host-reconnect-question")  # Yes
    wait_for("the host back in its room", lambda: [
        line for line in relay.lines() if line.get("type") == 32 and line["msg"][3].endswith("." + room)
        and line["time"] > restarted])
    answer_alert(guest, guest_question, "Return", "guest-reconnect-question")  # Yes
    rejoin = wait_for("the host's rejoin question", lambda: [
        w for w in new_alerts(host, host_known)])
    expect_alert(host, "Bob would like to rejoin your room.", "the host's rejoin question")
    wait_for("the rejoin request in the log", lambda: [
        line for line in relay.lines() if line.get("packet") == "rjoinReq" and line["time"] > restarted])
    answer_alert(host, rejoin, "Return", "host-rejoin-question")  # Approve
    wait_for("the script sent again", lambda: len(
        [line for line in relay.lines() if line.get("packet") == "file"]) > files_before)
    print("guest rejoined: the script was sent again", flush=True)


def main():
    if shutil.which("xwd") is None:
        print("SKIPPED: xwd not installed", flush=True)
        sys.exit(77)
    run_with_reference_file("collaboration_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool"), run)


if __name__ == "__main__":
    main()
