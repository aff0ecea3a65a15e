"""Helpers of the fuzz targets' seed scripts: the string literals of the tests' own sources, and the
writing of a seed folder. A seed script imports this module (scripts/ is put on its path) and takes
its seeds from the fixtures the tests already hold, so the corpus follows the tests."""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

_RAW = re.compile(r'R"([^(\s]{0,16})\((.*?)\)\1"', re.S)
_PLAIN = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
_ESCAPES = {"n": 10, "t": 9, "r": 13, "0": 0, "\\": 92, '"': 34, "'": 39, "a": 7, "b": 8, "f": 12, "v": 11,
            "?": 63}


def _unescape(text):
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out += c.encode()
            i += 1
            continue
        e = text[i + 1]
        if e == "x":
            m = re.match(r"[0-9a-fA-F]+", text[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif e in "01234567":
            m = re.match(r"[0-7]{1,3}", text[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        else:
            out.append(_ESCAPES.get(e, ord(e)))
            i += 2
    return bytes(out)


def literals(*paths):
    """The string literals of the given sources (relative to the checkout), raw ones included, with
    adjacent literals joined as the compiler joins them. Comments are not literals."""
    found = []
    for path in paths:
        source = open(os.path.join(ROOT, path), encoding="utf-8", errors="replace").read()
        source = re.sub(r"^\s*//.*$", "", source, flags=re.M)
        pieces = []
        position = 0
        for raw in _RAW.finditer(source):
            pieces.append((source[position:raw.start()], None))
            pieces.append((None, raw.group(2).encode()))
            position = raw.end()
        pieces.append((source[position:], None))
        for code, raw in pieces:
            if raw is not None:
                found.append(raw)
                continue
            last_end, run = None, None
            for m in _PLAIN.finditer(code):
                value = _unescape(m.group(1))
                if run is not None and code[last_end:m.start()].strip() == "":
                    run += value
                else:
                    if run is not None:
                        found.append(run)
                    run = value
                last_end = m.end()
            if run is not None:
                found.append(run)
    return found


def write(folder, seeds):
    """Writes {name: bytes} into folder, which is created when missing."""
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, re.sub(r"[^\w.-]", "_", name)), "wb") as f:
            f.write(data)
