"""An Xvfb display server for the tests and benchmarks that run the real program under X, and
what the tests that drive the program there share: failing, waiting for a condition, the short
scene they type, the program driven by X events, its windows' pictures (xwd) and the clipboard
(xclip)."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TIMEOUT = 60.0  # seconds for any one condition; a hung program fails the test, never holds it

# The short scene the tests type with X key events (the app suite types the same one offscreen).
SHORT_SCENE = [
    ("type", "INT. HOUSE - DAY"), ("key", "Return"),
    ("type", "Bob runs in."), ("key", "Return"),
    ("key", "Tab"), ("type", "BOB"), ("key", "Return"),
    ("type", "Hello."),
]

# A page of dialogue typed on after the short scene's last line (apptest::TypeAPageOfDialogue
# types the same): its lines wrap, the page fills and the view follows the caret down.
PAGE_OF_DIALOGUE = " I waited by the door all night, and you never came." * 36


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


def start_xvfb(screen="1280x1024x24"):
    """Xvfb on the first free display; -displayfd reports the number once the server accepts.
    -noreset keeps the server accepting while a test starts the program again after its last
    client quit (a reset in between refuses the new connection). Answers the server process and
    the display name (":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp",
         "-noreset"],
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


def read_file(folder, name):
    try:
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def answer_launch_questions(env):
    """Runs the program as after an earlier run that quit and whose consent question was answered:
    the usage question of the first launch, the What's New window of the first launch and the
    crash question after a run that did not quit (a driver's run is killed when it fails) are
    asked only of the drivers that test them."""
    config = env.get("XDG_CONFIG_HOME")
    if config:
        settings = os.path.join(config, "Korvel", "Korvel.ini")
        os.makedirs(os.path.dirname(settings), exist_ok=True)
        text = open(settings, encoding="utf-8").read() if os.path.exists(settings) else ""
        if "PromptForAnalytics=" not in text:
            with open(settings, "a", encoding="utf-8") as f:
                f.write("\n[Bool]\nPromptForAnalytics=false\nDoNotShowWhatsNewDialog=true\n")
    data = env.get("XDG_DATA_HOME")
    if data:
        marker = os.path.join(data, "Korvel", "Korvel 11", "Logs", "Running.marker")
        if os.path.exists(marker):
            os.remove(marker)


# The files the program's test state writer keeps in its folder while it runs.
STATE_FILES = ("state.txt", "pages.txt", "status.txt", "menu.txt", "selection.txt", "window.ppm", "view.ppm",
               "alerts.txt")


class Program:
    """The real program on the display, its test state written to the folder, driven by xdotool."""

    def __init__(self, korvel, display, folder, arguments=(), launch_questions=False, wrapper=()):
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", KORVEL_TEST_STATE_DIR=folder)
        self.env.pop("XAUTHORITY", None)
        # What the last program in the folder wrote of its state is not this one's: read before
        # this one writes its own, it answered for a window that is gone.
        for name in STATE_FILES:
            try:
                os.remove(os.path.join(folder, name))
            except FileNotFoundError:
                pass
        if not launch_questions:
            answer_launch_questions(self.env)
        self.process = subprocess.Popen(list(wrapper) + [korvel] + list(arguments), env=self.env)

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        # A program that did not end is ended, so it never outlives the test.
        if self.running():
            self.process.kill()
            self.process.wait()
        return False

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True, text=True,
                                timeout=TIMEOUT)
        if check and result.returncode != 0:
            fail("xdotool %s: %s" % (" ".join(args), result.stderr))
        return result.stdout

    def windows(self, name):
        """The shown windows whose whole title is the name."""
        out = self.xdotool("search", "--onlyvisible", "--name", "^%s$" % name, check=False)
        return out.split()

    def shown_windows(self):
        out = self.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid), check=False)
        return set(out.split())

    def focus(self, window):
        # Without a window manager the program is given the keyboard focus by hand.
        self.xdotool("windowfocus", "--sync", window)

    def takes_keys(self, window):
        """Gives the window the keyboard focus; answers whether it has it (a window that went,
        such as a progress window, does not)."""
        focus = subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, capture_output=True,
                               text=True, timeout=TIMEOUT)
        if focus.returncode != 0:
            return False
        return self.xdotool("getwindowfocus", check=False).strip() == window

    def running(self):
        return self.process.poll() is None


def window_name(program, window):
    """The window's title; empty for a window that went (a menu or a tooltip closing as it is asked)."""
    return program.xdotool("getwindowname", window, check=False).strip()


def new_window(program, known):
    """The first window shown that is not among the known ones, once it shows."""
    return wait_for("a new window", lambda: sorted(program.shown_windows() - known))[0]


def open_menu(program, window, menu_letter):
    """The window's menu opened with Alt and its letter; answers the windows shown before it and
    the menu's window."""
    program.focus(window)
    time.sleep(0.3)
    known = program.shown_windows()
    program.xdotool("key", "alt+" + menu_letter)
    menu = new_window(program, known)
    time.sleep(0.4)
    return known, menu


def choose(program, window, menu_letter, item_letter):
    """A menu item chosen from the keyboard: Alt and the menu's letter, then the item's letter."""
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "alt+" + menu_letter)
    menu = new_window(program, known)
    time.sleep(0.3)
    program.xdotool("key", item_letter)
    wait_for("the menu to close", lambda: menu not in program.shown_windows())


def click(program, window, x, y):
    """A click of the first button at the point of the window, and time for the program to answer."""
    program.xdotool("mousemove", "--window", window, str(x), str(y))
    program.xdotool("click", "1")
    time.sleep(0.6)


def drag(program, window, start, end, steps=8):
    """A drag with the first button from the start to the end point of the window, in steps."""
    program.xdotool("mousemove", "--window", window, str(start[0]), str(start[1]))
    program.xdotool("mousedown", "1")
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i // steps
        y = start[1] + (end[1] - start[1]) * i // steps
        program.xdotool("mousemove", "--window", window, str(x), str(y))
        time.sleep(0.05)
    program.xdotool("mouseup", "1")
    time.sleep(0.6)


def quit_program(program, window=None):
    """Ctrl+Q (from the window, when given: without a window manager the focus does not come back
    by itself when a dialog goes); the program must end by itself with status 0."""
    if window is not None:
        program.focus(window)
        time.sleep(0.3)
    program.xdotool("key", "ctrl+q")
    try:
        status = program.process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        shown = [window_name(program, window) for window in sorted(program.shown_windows())]
        fail("korvel was still running after quitting, showing %r" % shown)
    if status != 0:
        fail("korvel ended with status %d" % status)


def quit_without_saving(program, window):
    """Ctrl+Q from the window; a close question is answered Don't Save. The program must end
    with status 0."""
    # Without a window manager the focus does not come back by itself when a dialog goes.
    program.focus(window)
    time.sleep(0.2)
    known = program.shown_windows()
    program.xdotool("key", "ctrl+q")
    deadline = time.monotonic() + TIMEOUT
    while program.running() and time.monotonic() < deadline:
        question = sorted(program.shown_windows() - known)
        if question:
            print("close question: %r" % window_name(program, question[0]), flush=True)
            program.focus(question[0])
            time.sleep(0.2)
            program.xdotool("key", "alt+d")
            known |= set(question)
        time.sleep(0.1)
    if program.running():
        fail("korvel was still running after quitting")
    if program.process.returncode != 0:
        fail("korvel ended with status %d" % program.process.returncode)


def pdf_files(folder):
    found = set()
    for directory, _, files in os.walk(folder):
        found |= {os.path.join(directory, name) for name in files if name.endswith(".pdf")}
    return found


def print_with_dialog(program, window, home):
    """Ctrl+P from the window, the print dialog confirmed as it comes (its printer is a PDF file in
    the home); answers the PDF it wrote. A question shown after the dialog is answered with Return
    once it has the keyboard, the Format Assistant's question before printing with Print Now; a
    window that shows and goes by itself (a progress window) is left alone, so that no key meant
    for a question reaches the script."""
    before = pdf_files(home)
    program.focus(window)
    known = program.shown_windows()
    program.xdotool("key", "ctrl+p")
    dialog = new_window(program, known)
    print("print dialog: %r" % window_name(program, dialog), flush=True)
    program.focus(dialog)
    time.sleep(0.5)
    program.xdotool("key", "Return")
    known.add(dialog)
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        written = [path for path in pdf_files(home) - before if os.path.getsize(path) > 0]
        if written and dialog not in program.shown_windows():
            time.sleep(0.5)  # the file is complete once its size stays
            return written[0]
        for question in sorted(program.shown_windows() - known):
            time.sleep(0.2)
            if question in program.shown_windows() and program.takes_keys(question):
                name = window_name(program, question)
                print("after the print dialog: %r" % name, flush=True)
                # The check before printing is asked about first: these drivers print now.
                program.xdotool("key", "alt+p" if name == "Format Assistant" else "Return")
                known.add(question)
        time.sleep(0.1)
    fail("no PDF file was printed")


def paragraphs(folder):
    """The texts of the paragraphs the program's test state lists, without their element names."""
    return [line.split("\t", 1)[-1] for line in read_file(folder, "state.txt").splitlines()[1:]]


def is_dark(rgb):
    return sum(rgb) < 300


def is_ink(rgb):
    """Black or grey text, not a coloured mark such as the spelling underline."""
    return max(rgb) < 120


def page_lines(picture, dark=is_ink):
    """The lines of dark pixels on the page a text view shows, top down, each as (top, bottom,
    left, right), with the page's left and right edges: the page is the first white run across
    at least two fifths of a row, its lines those below down to the window's last 60 rows."""
    for row in range(picture.height):
        run_start, best = None, (0, -1)
        for x in range(picture.width + 1):
            white = x < picture.width and picture.rgb(x, row) == (255, 255, 255)
            if white and run_start is None:
                run_start = x
            elif not white and run_start is not None:
                if x - run_start > best[1] - best[0]:
                    best = (run_start, x - 1)
                run_start = None
        if best[1] - best[0] >= picture.width * 2 // 5:
            break
    else:
        fail("no page shown in the window")
    page_left, page_right = best
    # A row without ink inside a line (a descender drawn lighter) does not part it.
    lines = []
    for y in range(row, picture.height - 60):
        dark_xs = [x for x in range(page_left, page_right) if dark(picture.rgb(x, y))]
        if not dark_xs:
            continue
        if lines and y - lines[-1][1] <= 2:
            top, _, left, right = lines[-1]
            lines[-1] = (top, y, min(left, dark_xs[0]), max(right, dark_xs[-1]))
        else:
            lines.append((y, y, dark_xs[0], dark_xs[-1]))
    return page_left, page_right, lines


def write_png(path, width, height, rgb):
    """Writes the pixels (three bytes each, row by row) as an 8-bit RGB PNG."""
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


class Picture:
    """A window's pixels as xwd dumps them (ZPixmap, 24 or 32 bits a pixel)."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        header_size, width, height = fields[0], fields[4], fields[5]
        self.byte_order, bits_per_pixel, self.bytes_per_line, colors = fields[7], fields[11], fields[12], fields[19]
        if bits_per_pixel not in (24, 32):
            fail("xwd gave %d bits a pixel" % bits_per_pixel)
        self.step = bits_per_pixel // 8
        self.width, self.height = width, height
        start = header_size + 12 * colors
        self.pixels = data[start:start + self.bytes_per_line * height]

    def rgb(self, x, y):
        at = y * self.bytes_per_line + x * self.step
        b0, b1, b2 = self.pixels[at], self.pixels[at + 1], self.pixels[at + 2]
        return (b2, b1, b0) if self.byte_order == 0 else (b0, b1, b2)

    def spread(self, step=4):
        """The standard deviation of the pixels' brightness (0 to 1), every step-th pixel of every
        step-th row: near 0 for a window of one colour, such as one not painted yet."""
        values = [sum(self.rgb(x, y)) / 765.0 for y in range(0, self.height, step) for x in range(0, self.width, step)]
        if not values:
            return 0.0
        mean = sum(values) / len(values)
        return (sum((v - mean) ** 2 for v in values) / len(values)) ** 0.5

    def save_png(self, path):
        """Written as an 8-bit RGB PNG."""
        write_png(path, self.width, self.height,
                  b"".join(bytes(c for x in range(self.width) for c in self.rgb(x, y)) for y in range(self.height)))

    def count(self, test, left, top, right, bottom, step=2):
        """The pixels of the area whose colour passes the test, every step-th pixel of every
        step-th row."""
        found = 0
        for y in range(max(top, 0), min(bottom, self.height), step):
            for x in range(max(left, 0), min(right, self.width), step):
                if test(self.rgb(x, y)):
                    found += 1
        return found


def capture(program, window):
    """The window's picture as the display server shows it."""
    result = subprocess.run(["xwd", "-silent", "-id", window], env=program.env, capture_output=True,
                            timeout=TIMEOUT)
    if result.returncode != 0:
        fail("xwd: %s" % result.stderr.decode(errors="replace"))
    return Picture(result.stdout)


def keep_picture(program, window, name, shots):
    """The window's picture; with a folder for shots, also kept there as NAME.xwd and NAME.png."""
    picture = capture(program, window)
    if shots:
        shot = os.path.join(shots, name + ".xwd")
        subprocess.run(["xwd", "-silent", "-id", window, "-out", shot], env=program.env, check=False,
                       timeout=TIMEOUT)
        subprocess.run(["convert", shot, os.path.join(shots, name + ".png")], check=False, timeout=TIMEOUT)
    return picture


def wait_until_still(program, window, what, top, bottom):
    """Waits until the window's rows from top to bottom look the same in two captures a moment
    apart: what follows a key on its own timers (the story map strip following the caret) is done."""
    last = []

    def still():
        picture = capture(program, window)
        band = picture.pixels[top * picture.bytes_per_line:bottom * picture.bytes_per_line]
        same = last == [band]
        last[:] = [band]
        if not same:
            time.sleep(0.25)
        return same

    return wait_for(what, still)


def clipboard(program, text=None):
    """The clipboard's text as another program reads it; with a text, puts it there instead."""
    if text is None:
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=program.env, capture_output=True,
                              text=True, timeout=TIMEOUT).stdout
    # xclip keeps serving the selection from a process of its own until another program takes it.
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=program.env, input=text, text=True,
                   timeout=TIMEOUT, check=True)
    return None


def processes_of(folder):
    """The live processes started with this run's state folder in their environment."""
    mark = ("KORVEL_TEST_STATE_DIR=" + folder).encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if mark in f.read().split(b"\0"):
                    found.append(int(entry))
        except OSError:
            continue
    return found


SKIPPED = 77  # the exit status ctest reads as a skipped test


def home_environment(home):
    """HOME and the XDG folders inside the folder home (made here), for a program that must not
    see the user's settings, recent documents or usage log."""
    folders = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, "config"),
               "XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CACHE_HOME": os.path.join(home, "cache"),
               "XDG_STATE_HOME": os.path.join(home, "state"), "XDG_RUNTIME_DIR": os.path.join(home, "runtime")}
    for folder in folders.values():
        os.makedirs(folder, mode=0o700, exist_ok=True)
    return folders


def run_with_reference_file(usage, tools, run, screen="1280x1024x24"):
    """As run_in_a_new_home for a test given a second argument, the reference screenplay's maker:
    calls run(program, display, home, maker)."""
    if len(sys.argv) != 3:
        fail("usage: " + usage)
    maker = sys.argv.pop()
    run_in_a_new_home(usage, tools, lambda korvel, display, home: run(korvel, display, home, maker), screen)


def run_in_a_new_home(usage, tools, run, screen="1280x1024x24"):
    """Checks the one argument (the program) and the tools, starts Xvfb and calls
    run(program, display, home) with HOME and the XDG folders in a new temporary folder; exits 77
    (skipped) when a tool is missing or Xvfb does not start."""
    if len(sys.argv) != 2:
        fail("usage: " + usage)
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print("SKIPPED: %s not installed" % " and ".join(missing), flush=True)
        sys.exit(SKIPPED)
    try:
        server, display = start_xvfb(screen)
    except XvfbDidNotStart as error:
        print("SKIPPED: %s" % error, flush=True)
        sys.exit(SKIPPED)
    try:
        with tempfile.TemporaryDirectory() as home:
            os.environ.update(home_environment(home))
            run(sys.argv[1], display, home)
    finally:
        stop_xvfb(server)
