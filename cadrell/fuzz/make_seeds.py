#!/usr/bin/env python3
"""Writes the seed corpus of one of the library's fuzz targets: make_seeds.py FOLDER [TARGET].
fuzz_correctfile (the default): seeds start with its mode byte, 0 = file as is, 1 = head + plain data
part. fuzz_coeftext: the coefficient text tables of the library's test, behind the form byte."""
import os
import struct
import sys


def head(width, height, segments, regs=b""):
    raw = bytearray(512)
    raw[0:29] = b"VKCorrectEncryptDataFileForm\0"
    total = sum(length for _, length in segments)
    struct.pack_into("<IIIII", raw, 32, total, 0, 0, width, height)
    struct.pack_into("<HH", raw, 52, 0, len(segments))
    start = 0
    for k, (coef_type, length) in enumerate(segments):
        struct.pack_into("<HHHII", raw, 56 + 14 * k, k, 0, coef_type, start, start + length)
        start += length
    struct.pack_into("<H", raw, 336, len(regs))
    raw[338:338 + len(regs)] = regs
    return bytes(raw), total


def records(width, height, screens):
    out = bytearray()
    for g in range(screens):
        for y in range(height):
            for x in range(width):
                out += bytes([y >> 8, x >> 8, y & 255, x & 255]) + bytes((g + x + y + i) & 255 for i in range(18))
    return bytes(out)


folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
seeds = {}
if len(sys.argv) > 2 and sys.argv[2] == "fuzz_coeftext":
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
    import fuzz_seeds
    tables = sorted({t for t in fuzz_seeds.literals("cadrell/tests/tst_cadrell.cpp") if t.count(b",") >= 10})
    fuzz_seeds.write(folder, {"%d_%02d" % (form, i): bytes([form]) + t for form in (0, 1) for i, t in enumerate(tables)})
    sys.exit(0)
h, n = head(3, 2, [(1, 108), (2, 36), (3, 18), (1, 132)], b"\x01\x02\x03")
seeds["layouts"] = b"\x01" + h + bytes(i & 255 for i in range(n))
h, n = head(1, 1, [(1, 18)])
seeds["one_pixel"] = b"\x01" + h + bytes(range(18))
seeds["old_two_screens"] = b"\x00" + records(3, 2, 2)
seeds["old_one_pixel"] = b"\x00" + records(1, 1, 1)
for name, data in seeds.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
