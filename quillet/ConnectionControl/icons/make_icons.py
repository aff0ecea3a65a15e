#!/usr/bin/env python3
"""Draws the diagram's toolbar icons as PNG files beside this script (no image library needed)."""
import os
import struct
import zlib

SIZE = 32


def png(pixels, path):
    raw = b"".join(b"\x00" + bytes(sum((list(p) for p in row), [])) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def printer():
    clear = (0, 0, 0, 0)
    body = (70, 78, 92, 255)
    paper = (250, 250, 250, 255)
    edge = (40, 44, 52, 255)
    light = (80, 200, 120, 255)
    px = [[clear] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                px[y][x] = colour

    fill(9, 3, 23, 13, edge)        # sheet waiting at the back
    fill(10, 4, 22, 13, paper)
    fill(3, 12, 29, 25, edge)       # printer body
    fill(4, 13, 28, 24, body)
    fill(24, 15, 26, 17, light)     # power light
    fill(8, 20, 24, 30, edge)       # printed sheet coming out
    fill(9, 21, 23, 29, paper)
    for y in (23, 25, 27):
        fill(11, y, 21, y + 1, (150, 150, 150, 255))
    return px


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    png(printer(), os.path.join(here, "fileprint.png"))
