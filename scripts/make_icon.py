#!/usr/bin/env python3
"""Draws the program's icon for the desktop: resources/desktop/icons/korvel.svg and the PNGs of
the hicolor icon theme's sizes, resources/desktop/icons/<size>/korvel.png.

The icon is a screenplay page on a blue tile: a scene heading, action, a centred character cue
and its dialogue. It is described once, as rounded rectangles and polygons on a 256-unit square,
written as SVG and rasterised with 4 x 4 supersampling; the sizes up to 32 pixels draw fewer,
bolder lines, which stay legible there. Only the Python standard library is used.
Run from anywhere: python3 scripts/make_icon.py
"""
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
UNITS = 256    # the drawing's square, in units
SAMPLES = 4    # supersamples per pixel and axis

TILE = (0x2F, 0x5F, 0xA8)
TILE_EDGE = (0x24, 0x4A, 0x86)
PAGE = (0xFF, 0xFF, 0xFF)
FOLD = (0xC9, 0xD3, 0xE0)
INK = (0x3C, 0x44, 0x50)


# Shapes: ("rect", x0, y0, x1, y1, radius, colour) or ("poly", points, colour); later ones paint
# over earlier ones.
def rect(x0, y0, x1, y1, colour, radius=0):
    return ("rect", x0, y0, x1, y1, radius, colour)


def poly(points, colour):
    return ("poly", points, colour)


def page(lines):
    """The tile, the page with its folded corner and the given lines of text (x0, y0, x1, y1)."""
    shapes = [
        rect(12, 12, 244, 244, TILE_EDGE, 44),
        rect(16, 16, 240, 240, TILE, 40),
        poly([(60, 32), (164, 32), (196, 64), (196, 224), (60, 224)], PAGE),
        poly([(164, 32), (196, 64), (164, 64)], FOLD),
    ]
    return shapes + [rect(*line, INK, radius=(line[3] - line[1]) / 2) for line in lines]


LARGE = page([
    (78, 52, 150, 64),      # scene heading
    (78, 80, 178, 88),      # action
    (78, 96, 160, 104),
    (112, 122, 146, 130),   # character cue
    (96, 140, 162, 148),    # dialogue
    (96, 156, 150, 164),
    (78, 182, 178, 190),    # action
    (78, 198, 136, 206),
])

SMALL = page([
    (78, 52, 150, 74),      # scene heading
    (78, 96, 178, 114),     # action
    (108, 140, 150, 158),   # character cue
    (96, 180, 162, 198),    # dialogue
])


def inside(shape, x, y):
    if shape[0] == "rect":
        _, x0, y0, x1, y1, r, _ = shape
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        # Distance into the nearest corner's square, when the point lies in one.
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    points = shape[1]
    result = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def render(size, shapes):
    """The RGBA rows of the shapes drawn into a size x size picture."""
    scale = UNITS / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * scale
                    y = (py + (sy + 0.5) / SAMPLES) * scale
                    colour = None
                    for shape in shapes:
                        if inside(shape, x, y):
                            colour = shape[-1]
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            if acc[3] == 0:
                row += [0, 0, 0, 0]
            else:
                n = acc[3]
                row += [round(acc[0] / n), round(acc[1] / n), round(acc[2] / n),
                        round(255 * n / (SAMPLES * SAMPLES))]
        rows.append(row)
    return rows


def png_bytes(size, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg_text(shapes):
    def hex_colour(c):
        return "#%02x%02x%02x" % c

    def number(v):
        return ("%g" % v)

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (UNITS, UNITS, UNITS, UNITS)]
    for shape in shapes:
        if shape[0] == "rect":
            _, x0, y0, x1, y1, r, colour = shape
            out.append('  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' % (
                number(x0), number(y0), number(x1 - x0), number(y1 - y0), number(r), hex_colour(colour)))
        else:
            points = " ".join("%s,%s" % (number(x), number(y)) for x, y in shape[1])
            out.append('  <polygon points="%s" fill="%s"/>' % (points, hex_colour(shape[2])))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "desktop", "icons")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "korvel.svg"), "w", encoding="utf-8") as f:
        f.write(svg_text(LARGE))
    for size in SIZES:
        os.makedirs(os.path.join(folder, str(size)), exist_ok=True)
        shapes = SMALL if size <= 32 else LARGE
        with open(os.path.join(folder, str(size), "korvel.png"), "wb") as f:
            f.write(png_bytes(size, render(size, shapes)))


if __name__ == "__main__":
    main()
