#!/usr/bin/env python3
"""Three real korvel programs in one collaboration session through the test relay, each on an Xvfb
display of its own (so that each has the keyboard focus and all three can type at once). The host
shares the reference screenplay and its chat tells it the session ID; two guests join from new,
empty scripts, the host allows each, and each shows the host's script in the window it joined
from. One guest asks for the editing role, the host allows it, and every chat says who has it.
Each writer starts a cue and a line of dialogue of their own, then all three type a page of
dialogue at once; once they stop, the three copies hold the same paragraphs, each page once under
its cue, the three saved files are equal but for the fields that differ by the saver (each named
below), and each window shows what its view renders afresh, the other writers' marks in their
colours among it. A chat line shows in all three chat windows, and each chat tells of every
other writer's joining once. The guest with the editing role is killed: the other two
type on and stay equal. The host quits, and the other guest answers the end question with Keep
Open: its script stays open and takes keys.

Usage: collaboration_three_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER [PICTURE_FOLDER].
Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from xvfb_display import (PAGE_OF_DIALOGUE, TIMEOUT, fail, quit_without_saving, read_file,  # noqa: E402
                          run_with_reference_file, start_xvfb, stop_xvfb, wait_for, window_name,
                          write_png)
from collab_xvfb import (PICTURES, Relay, alert_texts, ask_to_join, chat_state, chat_window, host_room,  # noqa: E402
                         keep_pictures_in, make_certificates, new_alerts, program_in_home, screenshot,
                         settings, start_hosting, type_into)
from korvel_on_xvfb import read_ppm  # noqa: E402

if len(sys.argv) == 4:
    keep_pictures_in(sys.argv.pop())

# The writers, the host first, and the colour each one's marks are drawn in for the others: the
# host's, then the program's Blue and Green for the first two guests.
WRITERS = (("Ann", (0xFF, 0x7E, 0x79)), ("Bob", (0x76, 0xD6, 0xFF)), ("Cy", (0x73, 0xFA, 0x79)))
# The line each writer's dialogue starts with; the page typed at once follows it.
FIRST_LINE = "Hello from %s."
# Wide enough that the chat window, at the screen's bottom right, stands clear of the script's.
SCREEN = "1600x1024x24"
# The saved file's fields that differ by the participant who saved it, each masked before comparing:
# name and pattern. Only the selection does (the SmartType lists and the cast they give are learned
# alike on every copy).
PER_SAVER_FIELDS = (("the selection", r'(<TextState[^>]* Selection=)"[0-9,]*"'),)


class Writer:
    """One participant: its program, script window and state folder."""

    def __init__(self, name, colour, program, window):
        self.name, self.colour, self.program, self.window = name, colour, program, window
        self.folder = program.env["KORVEL_TEST_STATE_DIR"]

    def state(self):
        """The paragraphs (element, text) the window's test state lists, once it is the active one
        (given the focus when it is not)."""
        text = read_file(self.folder, "state.txt")
        if not text.startswith("active=1"):
            # Without a window manager the focus does not come back by itself when a box goes.
            self.program.xdotool("windowfocus", self.window, check=False)
            return None
        return [tuple(line.split("\t", 1)) for line in text.splitlines()[1:]]

    def key(self, *keys):
        self.program.focus(self.window)
        for key in keys:
            self.program.xdotool("key", key)
            time.sleep(0.05)

    def type(self, text, delay=20):
        self.program.focus(self.window)
        self.program.xdotool("type", "--delay", str(delay), text)


def wait_for_equal(writers, what, ready=lambda shown: True):
    """Waits until every writer's copy lists the same paragraphs and they are ready (what was
    typed has arrived); answers them."""
    differences = []

    def equal():
        states = [writer.state() for writer in writers]
        if any(state is None for state in states):
            return None
        first = states[0]
        differences[:] = []
        for writer, state in zip(writers[1:], states[1:]):
            if len(state) != len(first):
                differences.append((writer.name, "paragraphs", len(first), len(state)))
            differences.extend((writer.name, i, a, b) for i, (a, b) in enumerate(zip(first, state)) if a != b)
        return first if not differences and ready(first) else None

    try:
        return wait_for(what, equal)
    except SystemExit:
        print("the copies differ: %r" % differences[:4], flush=True)
        for writer in writers:
            state = writer.state() or []
            print("%s's script ends: %r" % (writer.name, [(element, text[:40], len(text)) for element, text in
                                                           state[-8:]]), flush=True)
        raise


def join(writer, host, relay, room):
    """The guest asks to join from its new, empty script; the host's question names it and Allow
    lets it in: its waiting window closes and the host's script fills the window it joined from."""
    host_known, = ask_to_join(writer.program, writer.window, writer.name, room, (host.program,))
    waiting = wait_for("%s's waiting window" % writer.name,
                       lambda: writer.program.windows("Waiting for approval to join room from Host."))
    screenshot(writer.program, waiting[0], "waiting-%s" % writer.name)
    question = wait_for("the host's question about %s" % writer.name, lambda: new_alerts(host.program, host_known))
    text = alert_texts(host.program)[-1]
    if "%s would like to join your room" % writer.name not in text:
        fail("the host's question about %s reads %r" % (writer.name, text))
    screenshot(host.program, question[-1], "allow-%s" % writer.name, check=True)
    files = len([line for line in relay.lines() if line.get("packet") == "file"])
    host.program.focus(question[-1])
    time.sleep(0.2)
    host.program.xdotool("key", "Return")  # the first button: Allow
    wait_for("the script sent to %s" % writer.name, lambda: len(
        [line for line in relay.lines() if line.get("packet") == "file"]) > files)
    wait_for("%s's waiting window to close" % writer.name,
             lambda: not writer.program.windows("Waiting for approval to join room from Host."))
    shown = wait_for("the host's script in %s's window" % writer.name, lambda: [
        w for w in sorted(writer.program.shown_windows()) if window_name(writer.program, w).startswith("Reference")])
    if shown != [writer.window]:
        fail("%s shows the shared script in %r, not in the window it joined from (%s)"
             % (writer.name, shown, writer.window))
    left = sorted(w for w in writer.program.shown_windows() if window_name(writer.program, w).startswith("Untitled"))
    if left:
        fail("%s still shows an untitled window beside the shared script" % writer.name)
    print("%s: allowed, the script shows in the window it joined from" % writer.name, flush=True)


def editing_role(writers):
    """The second writer asks for the editing role from its chat window; the host allows it, and
    every chat says who has it."""
    host, asker = writers[0], writers[1]
    host_known = host.program.shown_windows()
    asking = chat_window(asker.program)
    asker.program.focus(asking)
    time.sleep(0.3)
    asker.program.xdotool("key", "alt+e")
    question = wait_for("the host's editing role question", lambda: new_alerts(host.program, host_known))
    text = alert_texts(host.program)[-1]
    if asker.name + " would like the editing role." not in text:
        fail("the host's editing role question reads %r" % text)
    screenshot(host.program, question[-1], "editing-role-question", check=True)
    host.program.focus(question[-1])
    time.sleep(0.2)
    host.program.xdotool("key", "Return")  # Allow
    for writer in writers:
        wait_for("%s's chat to say who has the editing role" % writer.name,
                 lambda: asker.name + " has editing role" in chat_state(writer.program))
    print("editing role: %s asked, the host allowed, every chat says so" % asker.name, flush=True)


def start_dialogue(writer, writers, opening):
    """The writer goes to the script's end and starts a cue of its name and its first line (after
    the keys of the opening); the others' copies follow before the next writer starts."""
    writer.key("ctrl+End", "Return")
    for kind, what in opening:
        writer.key(what) if kind == "key" else writer.type(what)
    writer.key("Tab")
    writer.type(writer.name.upper())
    writer.key("Return")
    writer.type(FIRST_LINE % writer.name)
    wait_for_equal(writers, "every copy to hold %s's first line" % writer.name,
                   lambda shown: (FIRST_LINE % writer.name) in [text for _, text in shown])


def type_at_once(writers):
    """All writers type the page of dialogue at once, each at the end of its own first line."""
    threads = [threading.Thread(target=writer.type, args=(PAGE_OF_DIALOGUE, 8)) for writer in writers]
    started = time.monotonic()
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    print("typed a page of dialogue each at once in %.1f s" % (time.monotonic() - started), flush=True)


def typed_pages(writers):
    """Whether the paragraphs hold each writer's page as typed."""
    def ready(shown):
        texts = {text for _, text in shown}
        return all(FIRST_LINE % writer.name + PAGE_OF_DIALOGUE in texts for writer in writers)
    return ready


def check_pages(writers, shown):
    """Each writer's cue, then its first line and page once, as one dialogue paragraph."""
    texts = [text for _, text in shown]
    for writer in writers:
        page = FIRST_LINE % writer.name + PAGE_OF_DIALOGUE
        found = [i for i, text in enumerate(texts) if text == page]
        if len(found) != 1:
            near = [text[:80] for text in texts if text.startswith(FIRST_LINE % writer.name)]
            print("the script's end: %r" % [(element, text[:60], len(text)) for element, text in shown[-10:]])
            fail("%s's page shows %d times as typed (starting so: %r)" % (writer.name, len(found), near))
        element, cue = shown[found[0] - 1]
        if (element, cue.upper(), shown[found[0]][0]) != ("Character", writer.name.upper(), "Dialogue"):
            fail("%s's page (%s) follows %r (%s), not its cue" % (writer.name, shown[found[0]][0], cue, element))


def check_pictures(writers):
    """Each window shows what its view renders afresh, the others' marks (their colours) in it."""
    faults = []
    for writer in writers:
        shown = read_ppm(os.path.join(writer.folder, "window.ppm"))
        rendered = read_ppm(os.path.join(writer.folder, "view.ppm"))
        screenshot(writer.program, writer.window, "settled-%s" % writer.name, check=True)
        if shown[:2] != rendered[:2]:
            fail("%s's window is %dx%d, its view renders %dx%d" % ((writer.name,) + shown[:2] + rendered[:2]))
        pixels = rendered[2]
        different = sum(1 for i in range(0, len(pixels), 3) if shown[2][i:i + 3] != pixels[i:i + 3])
        colours = {bytes(pixels[i:i + 3]) for i in range(0, len(pixels), 3)}
        missing = [other.name for other in writers if other is not writer and bytes(other.colour) not in colours]
        print("%s: %dx%d, %d pixels differ from a fresh rendering, marks of %r shown" % (
            writer.name, shown[0], shown[1], different,
            [other.name for other in writers if other is not writer and other.name not in missing]), flush=True)
        if different:
            if PICTURES[0]:
                for kind, picture in (("window", shown), ("rendering", rendered)):
                    write_png(os.path.join(PICTURES[0], "%s-%s.png" % (kind, writer.name)), *picture)
            faults.append("%d pixels of %s's window differ from its view's fresh rendering" % (different, writer.name))
        if missing:
            tinted = sorted(c for c in colours if max(c) - min(c) > 60)
            faults.append("%s's window shows no mark of %r (colours %r)" % (writer.name, missing, tinted[:12]))
    if faults:
        fail("; ".join(faults))


def save(writer, home):
    """Ctrl+S; a guest's copy (never saved) is named in the save dialog. Answers the file's bytes."""
    path = os.path.join(home, "Reference.kvx") if writer.name == WRITERS[0][0] else os.path.join(
        home, "%s.kvx" % writer.name)
    before = os.path.getmtime(path) if os.path.exists(path) else None
    known = writer.program.shown_windows()
    writer.key("ctrl+s")
    if writer.name != WRITERS[0][0]:
        dialog = wait_for("%s's save dialog" % writer.name, lambda: sorted(writer.program.shown_windows() - known))[0]
        writer.program.focus(dialog)
        time.sleep(0.3)
        writer.program.xdotool("key", "ctrl+a")
        writer.program.xdotool("type", "--delay", "5", path)
        writer.program.xdotool("key", "Return")
        wait_for("%s's save dialog to go" % writer.name, lambda: dialog not in writer.program.shown_windows())
    wait_for("%s's saved file" % writer.name,
             lambda: os.path.exists(path) and os.path.getmtime(path) != before and os.path.getsize(path) > 0)
    time.sleep(0.5)  # the file is complete once its size stays
    with open(path, "rb") as f:
        return f.read()


def masked(data):
    for name, field in PER_SAVER_FIELDS:
        data = re.sub(field.encode(), b'\\1"<' + name.encode() + b'>"', data)
    return data


def check_saved(writers, home):
    saved = [masked(save(writer, home)) for writer in writers]
    for writer, data in zip(writers[1:], saved[1:]):
        if data != saved[0]:
            lines = difflib.unified_diff(saved[0].decode("utf-8", "replace").splitlines(),
                                         data.decode("utf-8", "replace").splitlines(), "host", writer.name,
                                         lineterm="", n=4)
            print("\n".join(list(lines)[:40]), flush=True)
            fail("%s's saved file differs from the host's (%d and %d bytes)" % (writer.name, len(data), len(saved[0])))
    print("saved: the three files are equal but for %s (%d bytes)" % (
        ", ".join(name for name, _ in PER_SAVER_FIELDS), len(saved[0])), flush=True)


def chat_line(writers):
    """A line typed in the last writer's chat window shows in every chat."""
    writer = writers[-1]
    chat = chat_window(writer.program)
    writer.program.focus(chat)
    time.sleep(0.3)
    line = "Three of us at once"
    type_into(writer.program, chat, line)
    writer.program.xdotool("key", "Return")
    for other in writers:
        wait_for("the line in %s's chat" % other.name, lambda: "%s\n%s" % (writer.name, line) in chat_state(
            other.program))
        screenshot(other.program, chat_window(other.program), "chat-line-%s" % other.name, check=True)
    # Each chat tells of every other writer's joining once (before, the host was said to join
    # again whenever it let another guest in).
    for other in writers:
        transcript = chat_state(other.program).split("\n--\n")[0]
        for joined in writers:
            count = transcript.count("%s has joined the session" % joined.name)
            if count != (0 if joined is other else 1):
                fail("%s's chat says %d times that %s joined:\n%s" % (other.name, count, joined.name, transcript))
    print("chat: %s's line shows in all three chats, and each tells of every joining once" % writer.name,
          flush=True)


def one_killed(writers, relay):
    """The guest with the editing role is killed; the host and the other guest type on and stay equal."""
    killed = writers[1]
    killed.program.process.kill()
    killed.program.process.wait()
    others = [writers[0], writers[2]]
    for writer in others:
        wait_for("%s's chat to say %s left" % (writer.name, killed.name),
                 lambda: "%s has left the session" % killed.name in chat_state(writer.program).split("\n--\n")[0]
                 and killed.name not in chat_state(writer.program).split("\n--\n")[-1])
    for writer in others:
        writer.key("ctrl+End")
        writer.type(" And then there were two, said %s." % writer.name)
    lines = ["there were two, said %s." % writer.name for writer in others]
    shown = wait_for_equal(others, "the host's and %s's copies to stay equal" % others[1].name,
                           lambda shown: all(any(line in text for _, text in shown) for line in lines))
    for writer in others:
        if sum(text.count("there were two, said %s." % writer.name) for _, text in shown) != 1:
            fail("%s's line after the kill does not show once" % writer.name)
    print("%s killed: the other two type on and stay equal (%d paragraphs)" % (killed.name, len(shown)), flush=True)
    return others


def host_quits(host, guest, relay):
    """The host quits (not saving its last lines); the guest answers the end question with Keep
    Open, and its script stays open and takes keys."""
    guest_known = guest.program.shown_windows()
    quit_without_saving(host.program, host.window)
    try:
        wait_for("the host's leaving in the log", lambda: [
            line for line in relay.lines() if line.get("packet") == "disconn"])
    except SystemExit:
        print("the log ends: %r" % [{k: v for k, v in line.items() if k != "msg"} for line in relay.lines()[-6:]],
              flush=True)
        print("%s's alerts: %r" % (guest.name, alert_texts(guest.program)[-2:]), flush=True)
        print("%s's alerts: %r" % (host.name, alert_texts(host.program)[-2:]), flush=True)
        raise
    question = wait_for("%s's end question" % guest.name, lambda: new_alerts(guest.program, guest_known))
    text = alert_texts(guest.program)[-1]
    if "The Host has closed this collaboration session." not in text or "Keep Open" not in text:
        fail("%s's end question reads %r" % (guest.name, text))
    screenshot(guest.program, question[-1], "end-question-%s" % guest.name, check=True)
    before = guest.state() or wait_for("%s's state" % guest.name, guest.state)
    guest.program.focus(question[-1])
    time.sleep(0.2)
    guest.program.xdotool("key", "Escape")  # the last button: Keep Open
    wait_for("the end question to close", lambda: question[-1] not in guest.program.shown_windows())
    if guest.window not in guest.program.shown_windows():
        fail("%s's script closed after Keep Open" % guest.name)
    guest.type(" Alone now.")
    after = wait_for("%s's own line after the end" % guest.name, lambda: (lambda state: state if state and any(
        "Alone now." in text for _, text in state) else None)(guest.state()))
    if len(after) != len(before):
        fail("%s's script changed its paragraphs after Keep Open" % guest.name)
    screenshot(guest.program, guest.window, "kept-open-%s" % guest.name, check=True)
    print("host quit: %s answered Keep Open, its script stays open and takes keys" % guest.name, flush=True)
    quit_without_saving(guest.program, guest.window)


def run(korvel, display, home, maker):
    authority = make_certificates(home)
    script = os.path.join(home, "Reference.kvx")
    subprocess.run([maker, "124", script], check=True, timeout=TIMEOUT, capture_output=True)
    servers = []
    relay = Relay(home, "localhost")
    try:
        displays = [display]
        for _ in WRITERS[1:]:
            server, other = start_xvfb(SCREEN)
            servers.append(server)
            displays.append(other)
        name, colour = WRITERS[0]
        host_home = os.path.join(home, name)
        settings(host_home, relay.port, authority)
        with program_in_home(korvel, displays[0], host_home, [script]) as program:
            window = wait_for("the host's script window", lambda: program.windows("Reference.kvx"))[0]
            host = Writer(name, colour, program, window)
            start_hosting(program, window, name)
            room = host_room(relay)
            wait_for("the hosting notice in the host's chat",
                     lambda: ("You are now hosting Session ID: " + room) in chat_state(program))
            screenshot(program, chat_window(program), "host-chat", check=True)
            print("host: the chat window shows the session ID %s" % room, flush=True)
            writers = [host]
            guests = []
            try:
                for (name, colour), shown_on in zip(WRITERS[1:], displays[1:]):
                    guest_home = os.path.join(home, name)
                    settings(guest_home, relay.port, authority)
                    guest = program_in_home(korvel, shown_on, guest_home).__enter__()
                    guests.append(guest)
                    untitled = wait_for("%s's window" % name, lambda: guest.windows("Untitled.*"))[0]
                    time.sleep(0.5)
                    writer = Writer(name, colour, guest, untitled)
                    join(writer, host, relay, room)
                    writers.append(writer)
                shown = wait_for_equal(writers, "every copy to show the host's script")
                print("every copy shows the host's script (%d paragraphs)" % len(shown), flush=True)
                for writer in writers:
                    screenshot(writer.program, writer.window, "joined-%s" % writer.name, check=True)
                editing_role(writers)
                # The script ends with a transition: the host starts a scene for the dialogue.
                start_dialogue(host, writers, [("type", "INT. WRITERS' ROOM - NIGHT"), ("key", "Return")])
                for writer in writers[1:]:
                    start_dialogue(writer, writers, [])
                type_at_once(writers)
                shown = wait_for_equal(writers, "the three copies to settle equal", typed_pages(writers))
                check_pages(writers, shown)
                print("typed at once: the three copies are equal (%d paragraphs), each page once under "
                      "its cue" % len(shown), flush=True)
                # The marks: each writer's caret a line from the others' at the script's end, and
                # a space typed there by each, which every window draws afresh with the marks.
                length = sum(len(text) for _, text in shown)
                for lines, writer in enumerate(writers):
                    writer.key("ctrl+End", *(["Up"] * lines))
                    writer.key("space")
                wait_for_equal(writers, "every copy to hold the spaces", lambda shown: sum(
                    len(text) for _, text in shown) == length + len(writers))
                time.sleep(0.5)  # the pictures of the last state are written
                check_pictures(writers)
                check_saved(writers, home)
                chat_line(writers)
                host, guest = one_killed(writers, relay)
                host_quits(host, guest, relay)
            finally:
                for guest in guests:
                    guest.__exit__(None, None, None)
    finally:
        relay.stop()
        for server in servers:
            stop_xvfb(server)


def main():
    if shutil.which("xwd") is None:
        print("SKIPPED: xwd not installed", flush=True)
        sys.exit(77)
    run_with_reference_file("collaboration_three_on_xvfb.py PATH_TO_KORVEL PATH_TO_REFERENCE_FILE_MAKER",
                            ("Xvfb", "xdotool"), run, SCREEN)


if __name__ == "__main__":
    main()
