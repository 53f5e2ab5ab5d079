#!/usr/bin/env python3
"""Checks the PDF files the writers of bench/EnginePdfWritersBench.cpp kept against Qt's (today's writer).

Usage:
    KORVEL_PDF_WRITERS_KEEP=DIR korvel_bench --benchmark_filter=BM_PdfWriter
    compare_pdf_writers.py DIR [SCENES]

For each writer's DIR/<writer>-<SCENES>.pdf it prints the bytes, the fonts (pdffonts: embedded,
subset), the words pdftotext -bbox finds and how many of Qt's words it finds in the same box (to
half a point), and the pages rendered (pdftoppm, 72 dpi, grey) that are the same pixels as Qt's, the pixels that
differ in all, the largest difference of a pixel (of 255) and the pixels that differ by more than a quarter.
"""

import os
import re
import subprocess
import sys
import tempfile

WRITERS = ["qt", "cairo", "haru", "podofo", "own"]
TOLERANCE = 0.5


def fonts(path):
    """Each font as "name (type) emb=yes sub=yes", read from pdffonts's fixed columns."""
    lines = subprocess.run(["pdffonts", path], capture_output=True, text=True).stdout.splitlines()
    if len(lines) < 2:
        return []
    # The dashes line gives each column's width.
    spans = [(m.start(), m.end()) for m in re.finditer(r"-+", lines[1])]
    found = []
    for line in lines[2:]:
        cols = [line[a:b].strip() for a, b in spans]
        name, kind, emb, sub = cols[0] or "(no name)", cols[1], cols[3], cols[4]
        found.append(f"{name} ({kind}) emb={emb} sub={sub}")
    return found


def words(path):
    html = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True,
                          errors="replace").stdout
    pages = []
    for page in re.split(r"<page ", html)[1:]:
        boxes = []
        for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', page):
            boxes.append((m.group(5), tuple(float(m.group(i)) for i in range(1, 5))))
        pages.append(boxes)
    return pages


def same_box(a, b):
    return all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


def words_in_box(reference, candidate):
    found = 0
    total = 0
    for ref_page, page in zip(reference, candidate):
        for word, box in ref_page:
            total += 1
            if any(w == word and same_box(box, b) for w, b in page):
                found += 1
    total += sum(len(p) for p in reference[len(candidate):])
    return found, total


def rendered(path, folder, name):
    prefix = os.path.join(folder, name)
    subprocess.run(["pdftoppm", "-r", "72", "-gray", path, prefix], check=True, stderr=subprocess.DEVNULL)
    return sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.startswith(name + "-"))


def pixels(path):
    with open(path, "rb") as f:
        data = f.read()
    # P5 width height maxval, then the pixels.
    header = data.split(b"\n", 3)
    return header[3]


def main():
    folder = sys.argv[1]
    scenes = sys.argv[2] if len(sys.argv) > 2 else "124"
    reference = os.path.join(folder, f"qt-{scenes}.pdf")
    ref_words = words(reference)
    with tempfile.TemporaryDirectory() as pictures:
        ref_pages = rendered(reference, pictures, "qt")
        print("| writer | bytes | fonts | words found in their box | pages same pixels | pixels differing "
              "| largest difference | differing by > 64 |")
        print("|---|---|---|---|---|---|---|---|")
        for writer in WRITERS:
            path = os.path.join(folder, f"{writer}-{scenes}.pdf")
            if not os.path.exists(path):
                print(f"| {writer} | missing | | | |")
                continue
            found, total = words_in_box(ref_words, words(path))
            pages = rendered(path, pictures, writer) if writer != "qt" else ref_pages
            same = 0
            differing = 0
            largest = 0
            far = 0
            for a, b in zip(ref_pages, pages):
                pa, pb = pixels(a), pixels(b)
                same += pa == pb
                if pa == pb or len(pa) != len(pb):
                    continue
                differences = [abs(x - y) for x, y in zip(pa, pb) if x != y]
                differing += len(differences)
                largest = max([largest] + differences)
                far += sum(d > 64 for d in differences)
            print(f"| {writer} | {os.path.getsize(path)} | {'; '.join(fonts(path))} | "
                  f"{found} / {total} | {same} / {len(ref_pages)} | {differing} | {largest} | {far} |")


if __name__ == "__main__":
    main()
