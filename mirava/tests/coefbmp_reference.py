"""Reference picture of a coefficient rectangle, written independently of the library.

usage: coefbmp_reference.py RECORDS WIDTH HEIGHT CHANNEL LEVELS GAMMA
Prints the picture's bytes (blue, green, red, alpha per pixel, rows in order) as hex.
"""
import math
import struct
import sys


def main():
    path, width, height, channel, levels, gamma = sys.argv[1:7]
    width, height, channel, levels = int(width), int(height), int(channel), int(levels)
    gamma = float(gamma)
    with open(path, "rb") as f:
        data = f.read()
    out = bytearray()
    for n in range(width * height):
        matrix = struct.unpack_from("<9H", data, n * 22 + 4)
        rows = [matrix[0:3], matrix[3:6], matrix[6:9]]
        if channel == 3:
            triple = [min(rows[0][e] + rows[1][e] + rows[2][e], 65535) for e in range(3)]
        else:
            triple = list(rows[channel])
        encoded = []
        for v in triple:
            q = math.trunc(v / 65535 * levels) / levels
            encoded.append(math.trunc(math.pow(q, 1 / gamma) * 255))
        red, green, blue = encoded
        out += bytes([blue, green, red, 255])
    sys.stdout.write(out.hex())


main()
