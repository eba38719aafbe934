#!/usr/bin/env python3
"""Draws icon 128 (a ladder rung on a chip) as PNGs of 16, 32 and 64 pixels.

Run from this folder: python3 make_icon.py
Shapes are given on a 64-unit canvas and rendered with 4x4 supersampling.
"""
import struct
import zlib

CHIP = (40, 48, 56)
PIN = (176, 180, 188)
RAIL = (80, 200, 120)
RUNG = (250, 210, 80)

# (colour, rectangles as x0, y0, x1, y1 in 64-unit coordinates), painted in order.
LAYERS = [
    (PIN, [(4, y, 60, y + 4) for y in (14, 26, 38, 50)]),     # pins left and right
    (CHIP, [(10, 6, 54, 58)]),                               # the package
    (RAIL, [(16, 12, 20, 52), (44, 12, 48, 52)]),            # power rails
    (RUNG, [(20, 30, 25, 34),                                # wire to the contact
            (25, 24, 27, 40), (29, 24, 31, 40),              # contact -| |-
            (31, 30, 35, 34),                                # wire to the coil
            (35, 26, 37, 38), (39, 26, 41, 38),              # coil -( )-
            (41, 30, 44, 34)]),                              # wire to the right rail
]


def render(size):
    ss = 4
    n = size * ss
    scale = n / 64.0
    pix = [[(0, 0, 0, 0)] * n for _ in range(n)]
    for colour, rects in LAYERS:
        for x0, y0, x1, y1 in rects:
            for y in range(int(y0 * scale), int(y1 * scale)):
                row = pix[y]
                for x in range(int(x0 * scale), int(x1 * scale)):
                    row[x] = colour + (255,)
    rows = []
    for y in range(size):
        line = bytearray([0])
        for x in range(size):
            acc = [0, 0, 0, 0]
            for dy in range(ss):
                for dx in range(ss):
                    r, g, b, a = pix[y * ss + dy][x * ss + dx]
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] // (ss * ss)
            if acc[3]:
                line += bytes([acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], alpha])
            else:
                line += bytes(4)
        rows.append(bytes(line))
    return b"".join(rows)


def png(size, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


for size in (16, 32, 64):
    with open(f"icon128_{size}.png", "wb") as out:
        out.write(png(size, render(size)))
