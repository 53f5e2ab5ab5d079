#!/usr/bin/env python3
"""Draws the application's eleven built-in pictures (resources/Images/*.png).

Each picture is described by a few shapes in points and rasterised at twice its size in points
(for high-density screens), with 4 x 4 supersampling for smooth edges. Only the Python standard
library is used. Run from the source root: python3 scripts/make_images.py
"""
import math
import os
import struct
import zlib

SCALE = 2      # pixels per point
SAMPLES = 4    # supersamples per pixel and axis

GREY = (0x70, 0x70, 0x70)
DARK = (0x40, 0x40, 0x40)
BLUE = (0x2F, 0x6F, 0xD0)
RED = (0xC8, 0x32, 0x32)
AMBER = (0xE8, 0xA8, 0x20)
GREEN = (0x3A, 0x9A, 0x4A)
WHITE = (0xFF, 0xFF, 0xFF)


def write_png(path, width, height, rgba_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# Shapes: each is (test(x, y) -> bool, colour); later shapes paint over earlier ones.
def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside

def segment(x0, y0, x1, y1, w):
    def near(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w / 2
    return near


def render(width, height, shapes):
    pw, ph = width * SCALE, height * SCALE
    rows = []
    for py in range(ph):
        row = []
        for px in range(pw):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SCALE
                    y = (py + (sy + 0.5) / SAMPLES) / SCALE
                    colour = None
                    for test, c in shapes:
                        if test(x, y):
                            colour = c
                    if colour is not None:
                        acc[0] += colour[0]; acc[1] += colour[1]; acc[2] += colour[2]; acc[3] += 1
            n = SAMPLES * SAMPLES
            if acc[3] == 0:
                row += [0, 0, 0, 0]
            else:
                row += [round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(255 * acc[3] / n)]
        rows.append(row)
    return pw, ph, rows


def flag(colour):
    return [(rect(2, 1, 3.2, 11.5), DARK), (polygon([(3, 1.5), (10.5, 3.5), (3, 6.5)]), colour)]

def add_button(colour):
    return [(circle(7, 7, 6.5), colour), (rect(6.1, 3.5, 7.9, 10.5), WHITE), (rect(3.5, 6.1, 10.5, 7.9), WHITE)]

PICTURES = [
    ("ScriptNote_flags_None.png", 12, 12, flag(GREY)),
    ("ScriptNote_flags_None_Rollover.png", 12, 12, flag(AMBER)),
    ("AddAlt.png", 14, 14, add_button(GREY)),
    ("Rollover_AddAlt.png", 14, 14, add_button(BLUE)),
    ("Alt_DialogueIndicator.png", 14, 12, [
        (lambda x, y: ((x - 7) / 6.5) ** 2 + ((y - 5) / 4.5) ** 2 <= 1, BLUE),
        (polygon([(3, 7.5), (6, 8.5), (2, 11.5)]), BLUE),
        (rect(4, 4, 10, 5), WHITE), (rect(4, 6, 8.5, 7), WHITE)]),
    ("Alt_SceneIndicator.png", 14, 12, [
        (rect(1, 4, 13, 11.5), GREEN),
        (polygon([(1, 1.5), (12.5, 0.5), (12.8, 3.5), (1.3, 4.5)]), DARK),
        (rect(2.5, 6, 11.5, 7), WHITE), (rect(2.5, 8.5, 9, 9.5), WHITE)]),
    ("Alt_Delete.png", 12, 12, [
        (circle(6, 6, 5.5), RED), (segment(3.7, 3.7, 8.3, 8.3, 1.6), WHITE), (segment(8.3, 3.7, 3.7, 8.3, 1.6), WHITE)]),
    ("Alt_Next.png", 10, 12, [(polygon([(2, 1.5), (8.5, 6), (2, 10.5)]), GREY)]),
    ("Alt_Previous.png", 10, 12, [(polygon([(8, 1.5), (1.5, 6), (8, 10.5)]), GREY)]),
    ("Locked_Pages.png", 12, 14, [
        (ring(6, 5.5, 3.6, 1.4), DARK), (rect(1.5, 6, 10.5, 13.5), DARK), (rect(5.3, 8, 6.7, 11.5), WHITE)]),
    ("beat.png", 12, 12, [(polygon([(6, 0.5), (11.5, 6), (6, 11.5), (0.5, 6)]), AMBER),
                          (polygon([(6, 3), (9, 6), (6, 9), (3, 6)]), WHITE)]),
]


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Images")
    os.makedirs(folder, exist_ok=True)
    for name, width, height, shapes in PICTURES:
        pw, ph, rows = render(width, height, shapes)
        write_png(os.path.join(folder, name), pw, ph, rows)


if __name__ == "__main__":
    main()
