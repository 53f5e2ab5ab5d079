#!/usr/bin/env python3
"""The heap a massif snapshot holds, by allocation site.

    massif_sites.py SNAPSHOT [START_SNAPSHOT] [--top N]

Reads a detailed snapshot that valgrind's massif wrote (the benchmarks write one when
KORVEL_BENCH_MASSIF_SNAPSHOT is set, see bench/BenchPeakMemory.h) and sums its bytes by the first
frame of each allocation's stack that is the project's own code (the standard library's and the
allocator's frames are passed over). With a second snapshot, taken when the measurement started,
prints what grew between the two.
"""
import re
import sys
from collections import defaultdict

NODE = re.compile(r"^( *)n(\d+): (\d+) (.*)$")
# Frames that only pass an allocation on.
PASSING = re.compile(
    r"new_allocator\.h|allocator\.h|alloc_traits\.h|stl_[a-z_]+\.h|vector\.tcc|basic_string|"
    r"shared_ptr[a-z_]*\.h|hashtable[a-z_]*\.h|unique_ptr\.h|std_function\.h|stl_construct\.h|"
    r"malloc/new|operator new|TEFailure\.h|optional:|\?\?\?|in \d+ places")
PROJECT = re.compile(r"\((?:[A-Za-z0-9_]+/)*([A-Z][A-Za-z0-9_]+\.(?:cpp|h)):(\d+)\)")


def read_tree(path):
    """The snapshot's tree as (depth, bytes, label) rows."""
    rows = []
    with open(path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = NODE.match(line.rstrip("\n"))
            if match:
                rows.append((len(match.group(1)), int(match.group(3)), match.group(4)))
    return rows


def site_of(stack):
    """The first frame of the project's code, from the allocation outwards."""
    for label in stack[1:]:
        if PASSING.search(label):
            continue
        frame = PROJECT.search(label)
        if frame:
            function = label.split(": ", 1)[-1].split(" (")[0]
            function = re.sub(r"\(.*", "", function)
            return f"{function} ({frame.group(1)}:{frame.group(2)})"
    return "elsewhere (libraries, " + (stack[1].split(": ", 1)[-1][:60] if len(stack) > 1 else "?") + ")"


def sites(path):
    rows = read_tree(path)
    totals = defaultdict(int)
    stack = []
    for index, (depth, size, label) in enumerate(rows):
        del stack[depth:]
        stack.append(label)
        children = 0
        for depth2, size2, _ in rows[index + 1:]:
            if depth2 <= depth:
                break
            if depth2 == depth + 1:
                children += size2
        own = size - children
        if own > 0 and depth > 0:
            totals[site_of(stack)] += own
    return totals


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    top = 25
    if "--top" in sys.argv:
        top = int(sys.argv[sys.argv.index("--top") + 1])
        args = [a for a in args if a != str(top)]
    held = sites(args[0])
    if len(args) > 1:
        for site, size in sites(args[1]).items():
            held[site] -= size
    total = sum(held.values())
    print(f"{total / 1048576:8.2f} MiB in all")
    for site, size in sorted(held.items(), key=lambda item: -item[1])[:top]:
        print(f"{size / 1048576:8.3f} MiB  {100.0 * size / total if total else 0:5.1f}%  {site}")


if __name__ == "__main__":
    main()
