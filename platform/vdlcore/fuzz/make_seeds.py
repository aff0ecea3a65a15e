#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_registertext into the folder given: make_seeds.py FOLDER [TARGET].
The register texts of the register tests (platform/tests/tst_rcparams.cpp), taken and refused."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "scripts"))
import fuzz_seeds  # noqa: E402

texts = sorted({t for t in fuzz_seeds.literals("platform/tests/tst_rcparams.cpp")
                if t and all(c in b"0123456789abcdefABCDEFxXG ,\t\r\n" for c in t)})
fuzz_seeds.write(sys.argv[1], {"text_%02d" % i: t for i, t in enumerate(texts)})
