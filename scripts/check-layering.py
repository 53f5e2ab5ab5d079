#!/usr/bin/env python3
"""Checks that library includes point down the layering only.

The layering is read from the build itself: every folder whose CMakeLists.txt calls
`korvel_add_library(<name>)` is a library, and the project libraries named in its
`target_link_libraries(<name> ...)` (with theirs, transitively) are the folders it may include.
Every `#include "<folder>/..."` of a library must name the folder itself or one of those, and only
the platform layer may include Qt or other platform headers. Outside engine/, no source (tests,
benchmarks and fuzz entries included) includes an engine `detail/` header or locks a text block's
line records itself, except where the exception lists below say why. Inside app/platform the areas
stand in one order, the shell (the program's one assembly) on top: an area includes only itself and
the areas below it, so no circle can form among them. Exits non-zero and lists the offending lines
otherwise.
"""
import fnmatch
import pathlib
import re
import sys

# Folders whose sources may include Qt, fontconfig, FreeType, HarfBuzz or POSIX headers.
PLATFORM_FOLDERS = {"platform"}
# Subfolders of other libraries that are platform code too: the engine's drawing port, and the
# application's Qt halves, since the Qt text pane, text view and shell hold each other and need
# both the platform layer and the screenplay, which no library below the application has together.
PLATFORM_SUBFOLDERS = {"engine/port", "app/platform"}
PLATFORM_HEADER = re.compile(r'#\s*include\s*<(Q\w+|Qt\w*/|fontconfig/|ft2build|freetype/|hb\.h|hb-|unistd\.h|fcntl\.h|sys/)')
# Network headers (sockets, TLS, the WAMP client's serialisation, Qt's network module): only the
# collaboration library talks to the network, with its tests, benchmarks and fuzz entries.
NETWORK_HEADER = re.compile(
    r'#\s*include\s*<(boost/asio|openssl/|msgpack|autobahn|QtNetwork|QTcpSocket|QTcpServer|QSslSocket|QUdpSocket'
    r'|QLocalSocket|QLocalServer|QNetwork|QHostAddress|QHostInfo|sys/socket\.h|netinet/|arpa/inet\.h|netdb\.h)')
NETWORK_SOURCES = ["collab/*", "tests/collab/*", "bench/Collab*", "fuzz/Collab*"]
LOCAL_INCLUDE = re.compile(r'#\s*include\s*"([^/"]+)/')

# What only the engine may use lives in the detail/ folders of its areas; the code above it asks
# the public headers (the line queries of engine/layout/TELineQueries.h, the run walker, ...).
ENGINE_DETAIL_INCLUDE = re.compile(r'#\s*include\s*"(engine/(?:\w+/)*detail/[^"]+)"')
# A text block's line records locked outside the engine: As<LineRecord>, Lock<LineRecord>, or a
# cast of LockMemory's answer.
LINE_RECORD_LOCK = re.compile(
    r'\b(As|Lock)<\s*(const\s+)?(TextEngine::)?LineRecord\s*>'
    r'|LineRecord\s*\*\s*>\s*\(\s*(TextEngine::)?LockMemory\b')

# Sources outside engine/ that may include engine detail headers: (path pattern, the prefix the
# include must have). Every entry must still be needed.
DETAIL_EXCEPTIONS = [
    # The engine's own tests, its fuzz entry (which replays through the walk its tests use) and
    # its micro-benchmarks, which reach internals by name (the run search, the block offsets, the
    # line cache, the shape builder, the port's raw fonts).
    ("tests/engine/*", "engine/"),
    ("fuzz/TE*", "engine/"),
    ("bench/Engine*", "engine/"),
    # The platform layer is the Qt side of the engine's drawing port: it makes the port's context
    # records (QImage, QPainter) and draws with the port's raw fonts. Those headers carry Qt
    # types, which no public engine header may, since only the platform layer includes Qt.
    ("platform/*", "engine/port/detail/"),
]
# Sources outside engine/ that may lock line records themselves: the engine's tests and the test
# helpers above it that read the records as the independent oracle the layout is compared with.
LINE_RECORD_EXCEPTIONS = [
    "tests/engine/*",
    "tests/FolioText/Wrapper/KVLayoutBatchTest.cpp",
    "tests/FolioText/support/FTUndoFixture.cpp",
    "tests/script/support/SCPageLines.cpp",
]
# The areas of app/platform, lowest first: each includes only itself and the areas before it. The
# shell comes last: it is the program's one assembly, which fills the seams the areas below leave.
APP_PLATFORM = "app/platform"
APP_PLATFORM_AREAS = [
    "Tables", "Revisions", "Characters", "Colors", "Commands", "Views", "Controls", "Notes", "Panes",
    "Boards", "Tagging", "Navigator", "SplitView", "Documents", "Menus", "Toolbar", "Windows",
    "FormatAssistant", "Find", "Spelling", "Dialogs", "SmartType", "Speech", "Collaboration", "Reports",
    "Analytics", "Interchange", "Shell",
]
APP_PLATFORM_INCLUDE = re.compile(r'#\s*include\s*"app/platform/(\w+)/([^"]+)"')
# Includes that still run up that order: (source, the area/header it includes). Each is an upward
# call that an interface the assembly fills is to take over; every entry must still be needed.
APP_PLATFORM_UPWARD = {
    # A document makes its windows.
    ("Documents/KMDocumentCommandHandler.cpp", "Windows/KMDocumentWindowController.h"),
    ("Documents/KMDocumentCommandHandler.cpp", "Windows/KMKorvelDocumentWindow.h"),
    ("Documents/KMFolioDocument.cpp", "Windows/KMDocumentWindowController.h"),
    ("Documents/KMKorvelDocumentFactory.cpp", "Windows/KMDocumentWindowController.h"),
    ("Documents/KMNSDocument.cpp", "Windows/KMDocumentWindowController.h"),
    ("Documents/KMNSDocument.cpp", "Windows/KMKorvelDocumentWindow.h"),
    ("Documents/KMRTDocument.cpp", "Windows/KMRTWindow.h"),
    ("Documents/KMRTDocument.cpp", "Windows/KMRTWindowController.h"),
    ("Documents/KMSPDocument.cpp", "Windows/KMSPWindow.h"),
    ("Documents/KMSPDocument.cpp", "Windows/KMScriptWindowController.h"),
    ("Documents/KMSPDocument.cpp", "Windows/KMTitlePageDlg.h"),
    # The toolbars and their items reach the window they stand in.
    ("Toolbar/KMScriptToolbar.h", "Windows/KMDocumentToolbar.h"),
    ("Toolbar/KMTitlePageToolbar.cpp", "Windows/KMTitlePageWindow.h"),
    ("Toolbar/KMToolbarItem.cpp", "Windows/KMDocumentWindowController.h"),
    ("Toolbar/KMToolbarItem.cpp", "Windows/KMKorvelDocumentWindow.h"),
}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inc")
ADD_LIBRARY = re.compile(r'korvel_add_library\(\s*(\w+)')
LINK_LIBRARIES = re.compile(r'target_link_libraries\(\s*(\w+)([^)]*)\)', re.S)


def declared_libraries(root: pathlib.Path) -> dict:
    """Library folder -> the library folders it links directly, as its CMakeLists.txt says."""
    libraries = {}
    for cmake in sorted(root.glob("*/CMakeLists.txt")):
        text = re.sub(r'#.*', '', cmake.read_text())
        m = ADD_LIBRARY.search(text)
        if m and m.group(1) == cmake.parent.name:
            libraries[cmake.parent.name] = text
    deps = {}
    for name, text in libraries.items():
        linked = set()
        for target, args in LINK_LIBRARIES.findall(text):
            if target == name:
                linked |= {word for word in args.split() if word in libraries}
        deps[name] = linked
    return deps


def allowed_folders(deps: dict) -> dict:
    """Library folder -> every library folder below it (the transitive closure of its links)."""
    closure = {}

    def below(name, seen=()):
        if name in closure:
            return closure[name]
        if name in seen:
            raise SystemExit(f"dependency cycle through {name}")
        result = set()
        for dep in deps[name]:
            result |= {dep} | below(dep, seen + (name,))
        closure[name] = result
        return result

    for name in deps:
        below(name)
    return closure


def sources_outside_engine(root: pathlib.Path):
    """Every source below the root except the engine's own and the build and hidden folders."""
    for top in sorted(root.iterdir()):
        if not top.is_dir() or top.name == "engine" or top.name.startswith((".", "build")):
            continue
        for path in sorted(top.rglob("*")):
            if path.suffix in SOURCE_SUFFIXES:
                yield path


def engine_internals_problems(root: pathlib.Path) -> list:
    """Engine detail includes and line-record locks outside engine/ that no exception allows,
    and exceptions that nothing needs any more."""
    problems = []
    used = set()
    for path in sources_outside_engine(root):
        name = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = ENGINE_DETAIL_INCLUDE.search(line)
            if m:
                allowing = [p for p, prefix in DETAIL_EXCEPTIONS
                            if fnmatch.fnmatch(name, p) and m.group(1).startswith(prefix)]
                used.update(("detail", p) for p in allowing)
                if not allowing:
                    problems.append(f"{name}:{number}: engine internals outside the engine: {m.group(1)}"
                                    " (ask a public engine header)")
            if LINE_RECORD_LOCK.search(line):
                allowing = [p for p in LINE_RECORD_EXCEPTIONS if fnmatch.fnmatch(name, p)]
                used.update(("lines", p) for p in allowing)
                if not allowing:
                    problems.append(f"{name}:{number}: line records locked outside the engine"
                                    " (ask engine/layout/TELineQueries.h)")
    listed = [("detail", p) for p, _ in DETAIL_EXCEPTIONS] + [("lines", p) for p in LINE_RECORD_EXCEPTIONS]
    for kind, pattern in listed:
        if (kind, pattern) not in used:
            what = "DETAIL_EXCEPTIONS" if kind == "detail" else "LINE_RECORD_EXCEPTIONS"
            problems.append(f"{pattern}: no longer needs its exception: remove it from {what}")
    return problems


def app_platform_problems(root: pathlib.Path) -> list:
    """Includes among app/platform's areas that run up their order and no exception allows, areas
    the order does not name, and exceptions that nothing needs any more."""
    problems = []
    used = set()
    rank = {area: i for i, area in enumerate(APP_PLATFORM_AREAS)}
    top = root / APP_PLATFORM
    if not top.is_dir():
        return problems
    for path in sorted(top.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or path.parent == top:
            continue  # the program's entry stands above every area
        area = path.relative_to(top).parts[0]
        source = path.relative_to(top).as_posix()
        if area not in rank:
            problems.append(f"{APP_PLATFORM}/{source}: area {area} is not in APP_PLATFORM_AREAS: place it there")
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = APP_PLATFORM_INCLUDE.search(line)
            if not m or m.group(1) == area:
                continue
            included = m.group(1)
            if included not in rank:
                problems.append(f"{APP_PLATFORM}/{source}:{number}: area {included} is not in APP_PLATFORM_AREAS")
            elif rank[included] > rank[area]:
                entry = (source, f"{included}/{m.group(2)}")
                if entry in APP_PLATFORM_UPWARD:
                    used.add(entry)
                else:
                    problems.append(f"{APP_PLATFORM}/{source}:{number}: {area} may not include {included}/,"
                                    " which stands above it (call up through an interface the assembly fills)")
    for source, header in sorted(APP_PLATFORM_UPWARD - used):
        problems.append(f"{source} -> {header}: no longer needs its exception: remove it from APP_PLATFORM_UPWARD")
    return problems


def network_problems(root: pathlib.Path) -> list:
    """Network headers included outside the collaboration library and its tests."""
    problems = []
    for top in sorted(root.iterdir()):
        if not top.is_dir() or top.name.startswith((".", "build")):
            continue
        for path in sorted(top.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            name = path.relative_to(root).as_posix()
            if any(fnmatch.fnmatch(name, pattern) for pattern in NETWORK_SOURCES):
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                if NETWORK_HEADER.search(line):
                    problems.append(f"{name}:{number}: network header outside collab/ (only collaboration talks"
                                    " to the network)")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    allowed = allowed_folders(declared_libraries(root))
    if not allowed:
        print("no libraries found: is the argument the source root?")
        return 1
    problems = []
    for folder, may_include in allowed.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            in_platform = folder in PLATFORM_FOLDERS or any(
                path.is_relative_to(root / sub) for sub in PLATFORM_SUBFOLDERS)
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = LOCAL_INCLUDE.search(line)
                if m and m.group(1) != folder and m.group(1) not in may_include:
                    problems.append(f"{path.relative_to(root)}:{number}: {folder} may not include {m.group(1)}/")
                if not in_platform and PLATFORM_HEADER.search(line):
                    problems.append(f"{path.relative_to(root)}:{number}: platform header outside the platform layer")
    problems += engine_internals_problems(root)
    problems += app_platform_problems(root)
    problems += network_problems(root)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
