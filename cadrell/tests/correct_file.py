#!/usr/bin/env python3
"""Builds and parses correction-data files for the library's tests, independently of the library:
struct for the head, hashlib for the key, the openssl command for AES-128-CBC.

  correct_file.py build  < spec.json  > file      spec: see build()
  correct_file.py parse  FILE [KEYTEXT] > json     head fields, plain data part (hex) and its checksum
  correct_file.py key    KEYTEXT [SALT]            derived AES key in hex
"""
import hashlib
import json
import struct
import subprocess
import sys

FORM = b"VKCorrectEncryptDataFileForm"
DEFAULT_KEY = "vt40517926pwhd"


def derive_key(text, salt=""):
    digest = text.encode() + salt.encode()
    for _ in range(10000):
        digest = hashlib.sha256(digest).digest()
    return digest[:16]


def checksum(data):
    acc = 0
    for i in range(0, len(data) - 1, 2):
        acc = (acc + data[i] + (data[i + 1] << 8)) & 0xFFFFFFFF
    if len(data) % 2:
        acc = (acc + data[-1]) & 0xFFFFFFFF
    while acc > 0xFFFF:
        acc = (acc >> 16) + (acc & 0xFFFF)
    return ~acc & 0xFFFF


def aes(data, key, decrypt):
    args = ["openssl", "enc", "-aes-128-cbc", "-K", key.hex(), "-iv", "0" * 32]
    if decrypt:
        args.append("-d")
    return subprocess.run(args, input=data, capture_output=True, check=True).stdout


def build(spec):
    """spec: width, height, segments [{type, hex}] (plain bytes of each segment), optional: key,
    regs [bytes], and overrides of the head fields x, y, dataLength, grayScaleNum, entries
    [[index, type, start, end]], checksum, cipherCut (bytes dropped from the end of the cipher text)."""
    plain = b""
    entries = []
    for k, segment in enumerate(spec["segments"]):
        data = bytes.fromhex(segment["hex"])
        entries.append([k, segment["type"], len(plain), len(plain) + len(data)])
        plain += data
    entries = spec.get("entries", entries)
    head = bytearray(512)
    head[0:29] = FORM + b"\0"
    struct.pack_into("<IIIII", head, 32, spec.get("dataLength", len(plain)), spec.get("x", 0),
                     spec.get("y", 0), spec["width"], spec["height"])
    struct.pack_into("<HH", head, 52, 0, spec.get("grayScaleNum", len(entries)))
    for k, (index, coef_type, start, end) in enumerate(entries[:20]):
        struct.pack_into("<HHHII", head, 56 + 14 * k, index, 0, coef_type, start, end)
    regs = bytes(spec.get("regs", []))
    struct.pack_into("<H", head, 336, spec.get("regValueNum", len(regs)))
    head[338:338 + len(regs[:56])] = regs[:56]
    struct.pack_into("<H", head, 510, spec.get("checksum", checksum(plain)))
    cipher = aes(plain, derive_key(spec.get("key", DEFAULT_KEY)), False)
    cut = spec.get("cipherCut", 0)
    return bytes(head) + (cipher[:-cut] if cut else cipher)


def parse(path, key_text):
    raw = open(path, "rb").read()
    head = raw[:512]
    data_length, x, y, width, height = struct.unpack_from("<IIIII", head, 32)
    mode, gray = struct.unpack_from("<HH", head, 52)
    entries = [list(struct.unpack_from("<HHHII", head, 56 + 14 * k)) for k in range(min(gray, 20))]
    reg_count = struct.unpack_from("<H", head, 336)[0]
    plain = aes(raw[512:], derive_key(key_text), True)
    return {
        "fileSize": len(raw),
        "form": head[0:29].decode("latin-1"),
        "dataLength": data_length, "x": x, "y": y, "width": width, "height": height,
        "mutiStorageMode": mode, "grayScaleNum": gray,
        "entries": [[e[0], e[2], e[3], e[4]] for e in entries],
        "regs": list(head[338:338 + min(reg_count, 56)]),
        "checksum": struct.unpack_from("<H", head, 510)[0],
        "plainChecksum": checksum(plain),
        "plain": plain.hex(),
    }


def main():
    command = sys.argv[1]
    if command == "build":
        sys.stdout.buffer.write(build(json.load(sys.stdin)))
    elif command == "parse":
        print(json.dumps(parse(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else DEFAULT_KEY)))
    elif command == "key":
        print(derive_key(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else "").hex())


if __name__ == "__main__":
    main()
