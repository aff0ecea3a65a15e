#!/usr/bin/env python3
"""Reference conversion of a coefficient text table to old-form records, for the library's tests:
txt_to_bin.py TABLE.txt > records. Fractions times 65535 in single precision, halves rounded upward;
positions count from 0 in row order."""
import math
import struct
import sys


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


lines = open(sys.argv[1]).read().splitlines()
width, height = int(lines[-1].split(",")[0]), int(lines[-1].split(",")[1])
out = bytearray()
for i, line in enumerate(lines):
    fields = line.split(",")
    x, y = i % width, i // width
    record = bytes([y >> 8, x >> 8, y & 0xFF, x & 0xFF])
    for field in fields[2:]:
        record += struct.pack("<H", int(math.floor(f32(f32(f32(float(field)) * f32(65535.0)) + f32(0.5)))))
    out += record
sys.stdout.buffer.write(bytes(out))
