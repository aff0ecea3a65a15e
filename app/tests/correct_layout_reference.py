#!/usr/bin/python3
"""Reference packer for the receiving cards' coefficient layouts, written apart from the C++ converters.

  correct_layout_reference.py pack TYPE WIDTH HEIGHT   22-byte records on stdin -> converted bytes on stdout
  correct_layout_reference.py dc                       a DC file image on stdin -> its header fields as JSON

Records: y high, x high, y low, x low, then m00 m01 m02 m10 m11 m12 m20 m21 m22 as little-endian uint16.
"""
import hashlib
import json
import struct
import sys

RECORD = 22


def matrices(data, count):
    if len(data) != count * RECORD:
        raise SystemExit("expected %d bytes, got %d" % (count * RECORD, len(data)))
    return [struct.unpack_from("<9H", data, k * RECORD + 4) for k in range(count)]


def bits(value, low, high):
    return (value >> low) & ((1 << (high - low + 1)) - 1)


def diag12(v):
    return bits(max(v, 0x8000), 3, 14)


def off10_raise(v):
    return bits(max(v, 8), 3, 12)


def off10_six(v):
    return bits(0xFFFF if v > 0x1FF8 else v, 3, 12)


def row_words(m, off):
    return (diag12(m[0]) | off(m[1]) << 12 | off(m[2]) << 22,
            off(m[3]) | diag12(m[4]) << 10 | off(m[5]) << 22,
            off(m[6]) | off(m[7]) << 10 | diag12(m[8]) << 20)


def p4(m):
    return struct.pack("<3H", m[0], m[4], m[8])


def p8(m):
    return struct.pack("<3I", *row_words(m, off10_raise))


def p10(m):
    v0 = m[0] | (m[1] & 0xFFF) << 16 | (m[2] & 0xFFF) << 28
    v1 = (m[3] & 0xFFF) | m[4] << 12 | (m[5] & 0xFFF) << 28
    v2 = (m[6] & 0xFFF) | (m[7] & 0xFFF) << 12 | m[8] << 24
    return b"".join(v.to_bytes(5, "little") for v in (v0, v1, v2))


def p2low(m):
    return bytes([m[0] & 0xFF, m[4] & 0xFF, m[8] & 0xFF])


def player(m):
    return b"".join(struct.pack("<HB", m[i], 3) for i in (0, 4, 8))


def pch(m):
    return b"".join(struct.pack("<HB", v, 3) for v in m)


def pchzip(m):
    out = b""
    for w in row_words(m, off10_raise):
        out += struct.pack("<HBHB", w & 0xFFFF, 1, w >> 16, 1)
    return out


def pall(m):
    d = [max(m[0], 0x8000), max(m[4], 0x8000), max(m[8], 0x8000)]
    p = [v * 257 for v in (d[0], m[1], m[2], m[3], d[1], m[5], m[6], m[7], d[2])]
    w0 = bits(p[0], 3, 14) << 3 | bits(p[1], 3, 12) << 27 | bits(p[2], 3, 12) << 47
    w1 = bits(p[3], 3, 12) << 3 | bits(p[4], 3, 14) << 23 | bits(p[5], 3, 12) << 47
    w2 = bits(p[6], 3, 12) << 3 | bits(p[7], 3, 12) << 23 | bits(p[8], 3, 14) << 43
    return struct.pack("<3Q", w0, w1, w2)


PLANAR = {"4P": p4, "8P": p8, "10P": p10, "2P_LowGray": p2low, "1L": player, "2L": player, "3L": player,
          "4L": player, "CH": pch, "CHZIP": pchzip, "ALL": pall}


def pack(kind, width, height, data):
    n = width * height
    ms = matrices(data, n)
    if kind in PLANAR:
        packed = [PLANAR[kind](m) for m in ms]
        planes = len(packed[0]) // 3
        return b"".join(b"".join(px[g * 3:g * 3 + 3] for px in packed) for g in range(planes))
    if kind == "6P":
        out = b""
        for k, m in enumerate(ms):
            sixth = (1 + k // (n // 6)) & 0xFF
            out += bytes([0x55, 0x00, 0xAA, 0x00, 0xFF, sixth]) + struct.pack("<3I", *row_words(m, off10_six))
        return out
    if kind == "DC_Lum":
        return b"".join(p4(m) for m in ms)
    if kind == "DC_Chroma":
        return b"".join(struct.pack("<9H", *m) for m in ms)
    raise SystemExit("unknown type " + kind)


def dc(image):
    header, body = image[:256], image[256:]
    total = sum(struct.unpack_from("<127H", header))
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    stored, = struct.unpack_from("<H", header, 254)
    width, height = struct.unpack_from("<2H", header, 36)
    body_length, year = struct.unpack_from("<IH", header, 228)
    month, day, hour, minute = header[234:238]
    return {
        "magic": header[:32].rstrip(b"\0").decode("ascii"),
        "magicPadding": header[13:32] == bytes(19),
        "kind": header[32], "width": width, "height": height, "bodyLength": body_length,
        "actualBodyLength": len(body), "stamp": [year, month, day, hour, minute],
        "md5Matches": header[238:254] == hashlib.md5(body).digest(),
        "checksumMatches": (total + stored) & 0xFFFF == 0xFFFF and ((~total) & 0xFFFF) == stored,
        "reservedZero": header[33:36] == bytes(3) and header[40:228] == bytes(188),
    }


def main():
    data = sys.stdin.buffer.read()
    if sys.argv[1] == "pack":
        sys.stdout.buffer.write(pack(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), data))
    elif sys.argv[1] == "dc":
        print(json.dumps(dc(data)))
    else:
        raise SystemExit("unknown command " + sys.argv[1])


if __name__ == "__main__":
    main()
