#!/usr/bin/env python3
"""Checks that library includes point down the layering only.

The layering is read from the build itself: every folder whose CMakeLists.txt calls
`korvel_add_library(<name>)` is a library, and the project libraries named in its
`target_link_libraries(<name> ...)` (with theirs, transitively) are the folders it may include.
Every `#include "<folder>/..."` of a library must name the folder itself or one of those, and only
the platform layer may include Qt or other platform headers. Exits non-zero and lists the offending
lines otherwise.
"""
import pathlib
import re
import sys

# Folders whose sources may include Qt, fontconfig, FreeType, HarfBuzz or POSIX headers.
PLATFORM_FOLDERS = {"platform"}
# Subfolders of other libraries that are platform code too (the engine's drawing port).
PLATFORM_SUBFOLDERS = {"engine/port"}
PLATFORM_HEADER = re.compile(r'#\s*include\s*<(Q\w+|Qt\w*/|fontconfig/|ft2build|freetype/|hb\.h|hb-|unistd\.h|fcntl\.h|sys/)')
LOCAL_INCLUDE = re.compile(r'#\s*include\s*"([^/"]+)/')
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


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    allowed = allowed_folders(declared_libraries(root))
    if not allowed:
        print("no libraries found: is the argument the source root?")
        return 1
    problems = []
    for folder, may_include in allowed.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp", ".inc"):
                continue
            in_platform = folder in PLATFORM_FOLDERS or any(
                path.is_relative_to(root / sub) for sub in PLATFORM_SUBFOLDERS)
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = LOCAL_INCLUDE.search(line)
                if m and m.group(1) != folder and m.group(1) not in may_include:
                    problems.append(f"{path.relative_to(root)}:{number}: {folder} may not include {m.group(1)}/")
                if not in_platform and PLATFORM_HEADER.search(line):
                    problems.append(f"{path.relative_to(root)}:{number}: platform header outside the platform layer")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
