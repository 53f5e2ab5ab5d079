#!/usr/bin/env python3
"""Checks that library includes point down the layering only.

Every `#include "<folder>/..."` of a library folder must name the folder itself or one of the
folders it is declared to depend on, and only the platform layer may include Qt or other platform
headers. Exits non-zero and lists the offending lines otherwise.
"""
import pathlib
import re
import sys

# Folder -> folders it may include (besides itself). Extended as libraries are added.
ALLOWED = {
    "Common": set(),
    "platform": {"Common"},
    "xml": {"Common"},
    "engine": {"Common"},
}
# Folders whose sources may include Qt, fontconfig, FreeType, HarfBuzz or POSIX headers.
PLATFORM_FOLDERS = {"platform"}
# Subfolders of other libraries that are platform code too (the engine's drawing port).
PLATFORM_SUBFOLDERS = {"engine/port"}
PLATFORM_HEADER = re.compile(r'#\s*include\s*<(Q\w+|Qt\w*/|fontconfig/|ft2build|freetype/|hb\.h|hb-|unistd\.h|fcntl\.h|sys/)')
LOCAL_INCLUDE = re.compile(r'#\s*include\s*"([^/"]+)/')


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = []
    for folder, allowed in ALLOWED.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = LOCAL_INCLUDE.search(line)
                if m and m.group(1) != folder and m.group(1) not in allowed:
                    problems.append(f"{path.relative_to(root)}:{number}: {folder} may not include {m.group(1)}/")
                in_platform = folder in PLATFORM_FOLDERS or any(
                    path.is_relative_to(root / sub) for sub in PLATFORM_SUBFOLDERS)
                if not in_platform and PLATFORM_HEADER.search(line):
                    problems.append(f"{path.relative_to(root)}:{number}: platform header outside the platform layer")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
