#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_zbus into the folder given: make_seeds.py FOLDER.

Two sources: the MessagePack bodies the ferrolink tests hold as hex text (their golden bytes), and,
for every record, a body filled from the record's field table (records/*.h) the way the record tests
fill one, alone, as a reply's "_return_" and as a list of two. Written with python3-msgpack."""
import glob
import os
import re
import struct
import sys

import msgpack

HERE = os.path.dirname(os.path.abspath(__file__))
LIBRARY = os.path.dirname(HERE)
FIELD = re.compile(r"FIELD\(([^,]+(?:<[^>]*>)?),\s*(\w+),\s*\w+,\s*(\w+)\)")
RECORD = re.compile(r"FERROLINK_DECLARE_RECORD\((\w+),")


def enum_names():
    """The first wire name of every bus enum (records/BusEnums.cpp)."""
    text = open(os.path.join(LIBRARY, "records", "BusEnums.cpp")).read()
    return {m.group(1): m.group(2) for m in re.finditer(r"(Enum\w+)\s*,[^\"]*?\"(\w+)\"", text)}


def records():
    tables = {}
    for header in glob.glob(os.path.join(LIBRARY, "records", "*.h")):
        text = open(header).read()
        name = RECORD.search(text)
        if name:
            tables[name.group(1)] = FIELD.findall(text)
    return tables


def value(kind, form, tables, enums, depth):
    kind = kind.strip()
    if kind.startswith("std::vector<"):
        inner = kind[len("std::vector<"):-1]
        if inner in ("char", "unsigned char") and form in ("Binary", "BinaryOrBytes"):
            return b"\x01\x02\xff"
        return [value(inner, form, tables, enums, depth + 1) for _ in range(2)]
    if kind in tables:
        return fill(kind, tables, enums, depth + 1) if depth < 3 else {}
    if form == "EnumName" or kind.startswith("Enum"):
        return enums.get(kind, "")
    return {"int": 7, "long long": 1 << 40, "char": -3, "unsigned char": 200, "float": 1.5,
            "bool": True, "std::string": "text"}.get(kind, 0)


def fill(name, tables, enums, depth=0):
    return {key: value(kind, form, tables, enums, depth) for kind, key, form in tables[name]}


def pack(obj):
    return msgpack.packb(obj, use_bin_type=True, use_single_float=True)


def golden():
    """Hex texts of the ferrolink tests that decode as one MessagePack map or array."""
    found = set()
    for source in glob.glob(os.path.join(LIBRARY, "tests", "*.[ch]*")):
        for text in re.findall(r'"([0-9a-fA-F]{4,})"', open(source, errors="replace").read()):
            if len(text) % 2 == 0 and text[0] in "89dD":
                found.add(bytes.fromhex(text))
    return sorted(found)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    tables, enums = records(), enum_names()
    seeds = {}
    for name in tables:
        body = fill(name, tables, enums)
        seeds[name] = pack(body)
        seeds[name + "_reply"] = pack({"_return_": body})
        seeds[name + "_list"] = pack({"_return_": [body, body]})
    for i, data in enumerate(golden()):
        seeds["test_%03d" % i] = data
    seeds["scalar_reply"] = pack({"_return_": 5, "other": [1, 2.5, None]})
    seeds["text_list"] = pack({"_return_": ["a", "b"]})
    seeds["partial"] = pack({"_return_": True, "x": "AAAA"}) + struct.pack(">B", 0xc1)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
