#!/usr/bin/python3
"""Draws the four pattern pictures of the gap detection wizard (90 x 90 PNG, unchosen and chosen):
rings (gap pattern), stars (calibration pattern), both, and a plain picture; and the two pictures the
gap page puts on the wall while the wizard runs (3840 x 2160, one pixel per wall pixel): Correct.png,
sent to the cards as correction data (white leaves a pixel as it is, the grey stars dim it), and
Gap.png, shown by the gap pattern window (light rings on the dark background)."""
import math
import struct
import zlib

SIZE = 90
BACKGROUND = (39, 55, 77)
BORDER = (60, 83, 115)
CHOSEN_BORDER = (0, 133, 255)
MARK = (162, 174, 189)
CHOSEN_MARK = (255, 255, 255)


def png(path, pixels, width=SIZE, height=SIZE):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def ring(x, y, cx, cy, scale=1):
    d = math.hypot(x - cx, y - cy)
    return 5 * scale <= d <= 8 * scale


def star(x, y, cx, cy, scale=1):
    points = []
    for k in range(10):
        r = (9 if k % 2 == 0 else 4) * scale
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def picture(marks, chosen):
    border = CHOSEN_BORDER if chosen else BORDER
    mark = CHOSEN_MARK if chosen else MARK
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if x < 3 or y < 3 or x >= SIZE - 3 or y >= SIZE - 3:
                row.append(border)
            elif any(shape(x + 0.5, y + 0.5, cx, cy) for shape, cx, cy in marks):
                row.append(mark)
            else:
                row.append(BACKGROUND)
        rows.append(row)
    return rows


CENTRES = [(25, 25), (65, 25), (25, 65), (65, 65)]
PATTERNS = {
    "yuanquan": [(ring, cx, cy) for cx, cy in CENTRES],
    "xingxing": [(star, cx, cy) for cx, cy in CENTRES],
    "yuanquanhexingxing": [(ring, 25, 25), (star, 65, 25), (star, 25, 65), (ring, 65, 65)],
    "normal": [],
}

for name, marks in PATTERNS.items():
    png(name + ".png", picture(marks, False))
    png(name + "-checked.png", picture(marks, True))


# The wall pictures: one tile of 128 x 128 pixels with a mark in its centre, repeated.
WALL_WIDTH, WALL_HEIGHT, TILE = 3840, 2160, 128


def wall_picture(shape, background, mark):
    tile = [[mark if shape(x + 0.5, y + 0.5, TILE / 2, TILE / 2, 4) else background for x in range(TILE)]
            for y in range(TILE)]
    rows = [(row * (WALL_WIDTH // TILE + 1))[:WALL_WIDTH] for row in tile]
    return [rows[y % TILE] for y in range(WALL_HEIGHT)]


png("Correct.png", wall_picture(star, (255, 255, 255), (96, 96, 96)), WALL_WIDTH, WALL_HEIGHT)
png("Gap.png", wall_picture(ring, (39, 55, 77), (220, 220, 220)), WALL_WIDTH, WALL_HEIGHT)
