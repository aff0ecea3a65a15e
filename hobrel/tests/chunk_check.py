#!/usr/bin/env python3
"""Reads data-transfer request bodies with python3-msgpack, independently of the program's own code.

Usage: chunk_check.py FILE|- HEXBODY...
Prints one JSON object per body: the chunk's fields, whether its packageData is a bin, whether its
packageMd5 is hashlib's MD5 of those bytes and, with FILE, whether the bytes and totalMd5 match the file.
"""
import hashlib
import json
import sys

import msgpack


def main():
    path = sys.argv[1]
    whole = None if path == "-" else open(path, "rb").read()
    for body_hex in sys.argv[2:]:
        body = msgpack.unpackb(bytes.fromhex(body_hex), raw=False)
        pkg = body["pkg"]
        data = pkg["packageData"]
        offset = pkg["packageOffset"]
        out = {
            "keys": sorted(body.keys()),
            "offset": offset,
            "size": pkg["packageSize"],
            "length": len(data),
            "totalSize": pkg["totalSize"],
            "programName": pkg["programName"],
            "bin": isinstance(data, bytes),
            "packageMd5": pkg["packageMd5"] == hashlib.md5(data).hexdigest(),
            "totalMd5": pkg["totalMd5"],
        }
        if whole is not None:
            out["totalMd5Matches"] = pkg["totalMd5"] == hashlib.md5(whole).hexdigest()
            out["bytesMatch"] = data == whole[offset:offset + len(data)]
        print(json.dumps(out, sort_keys=True))


if __name__ == "__main__":
    main()
