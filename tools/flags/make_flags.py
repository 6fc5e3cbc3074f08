#!/usr/bin/env python3
"""Writes the ten flag pictures a level picks from (assets/sprites/flags/flag0..9.png):
plain stripes, crosses and discs of made-up teams, 60 x 40 pixels with a dark
border. Run it again after a change: python3 tools/flags/make_flags.py"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites", "flags")
W, H = 60, 40
BORDER = (20, 22, 28)


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


# Each flag: a layout and its colours.
FLAGS = [
    ("vertical", ["#1f5fbf", "#f2f2f2", "#d63a3a"]),
    ("horizontal", ["#f2f2f2", "#2a9d4b", "#d63a3a"]),
    ("horizontal", ["#111111", "#d63a3a", "#f5c518"]),
    ("vertical", ["#2a9d4b", "#f2f2f2", "#f08a24"]),
    ("cross", ["#1f5fbf", "#f5c518"]),
    ("cross", ["#d63a3a", "#f2f2f2"]),
    ("disc", ["#f2f2f2", "#d63a3a"]),
    ("disc", ["#2a9d4b", "#f5c518"]),
    ("horizontal", ["#6c3fc4", "#f2f2f2", "#6c3fc4"]),
    ("vertical", ["#111111", "#f5c518", "#1f5fbf"]),
]


def pixel(layout, colours, x, y):
    if x == 0 or y == 0 or x == W - 1 or y == H - 1:
        return BORDER
    if layout == "vertical":
        return rgb(colours[min(2, x * 3 // W)])
    if layout == "horizontal":
        return rgb(colours[min(2, y * 3 // H)])
    if layout == "cross":
        on = abs(x - W * 0.38) < 4 or abs(y - H / 2) < 4
        return rgb(colours[1] if on else colours[0])
    inside = (x - W / 2) ** 2 + (y - H / 2) ** 2 < (H * 0.3) ** 2
    return rgb(colours[1] if inside else colours[0])


def png(rows):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for i, (layout, colours) in enumerate(FLAGS):
        rows = [[pixel(layout, colours, x, y) for x in range(W)] for y in range(H)]
        with open(os.path.join(OUT, "flag%d.png" % i), "wb") as out:
            out.write(png(rows))
