#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_gapprotocol into the folder given: make_seeds.py FOLDER.
The messages are the ones the protocol test's peer (tests/gap_peer.py) sends and receives, written
by its own encoders; each seed is the direction byte (0 to the program, 1 from it) and a stream."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from gap_peer import NULL, message, qbytes, qrect, qstring, vector  # noqa: E402


def rects(items):
    return vector(items, lambda r: qrect(*r))


to_program = {
    "time": message("TimeMsec", struct.pack(">i", 60000)),
    "image": message("ImageMsec", struct.pack(">i", 0)),
    "geometry": message("RectGeometry", qrect(10, 20, 64, 32)),
    "push_vec": message("PushVecRect", rects([(0, 0, 4, 4), (8, 0, 4, 4)]), vector([b"\x10\x20\x30"], qbytes)),
    "get_vec": message("GetVecData", rects([(8, 0, 4, 4), (0, 0, 4, 4), (99, 99, 1, 1)])),
    "update": message("UpdateLineList", rects([(0, 0, 10, 1)]), vector([b"\x01\x02\x03"], qbytes))
    + message("GetUpdateGapData", rects([(0, 0, 10, 1), (5, 5, 1, 1)])),
    "request": message("RequestGapData"),
    "push_rect": message("PushRect", qrect(1, 2, 3, 4), qbytes(b"\xAA\xBB")),
    "file_path": message("FilePath", qstring("C:/gap/file.bin")) + message("GetFilePath", struct.pack(">I", NULL)),
    "fpga": message("FPGAShowImage", b"\x01", struct.pack(">i", 3)) + message("ScreenDisplay", b"\x00"),
    "pop": message("PopVecData") + message("PopRect", qrect(0, 0, 1, 1)) + message("BlinkTimes", struct.pack(">i", 2)),
}
from_program = {
    "send_vec": message("SendVecRect", rects([(0, 0, 4, 4)]), vector([b"\x10\x20\x30"], qbytes)),
    "update_reply": message("GetUpdateGapData", rects([(0, 0, 10, 1)]), vector([b"\x01\x02\x03", b""], qbytes)),
    "request_reply": message("RequestGapData", b"\x01") + message("GetFilePath", qstring("D:/x")),
}

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
for prefix, table in ((b"\x00", to_program), (b"\x01", from_program)):
    for name, stream in table.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(prefix + stream)
with open(os.path.join(folder, "session"), "wb") as f:
    f.write(b"\x00" + b"".join(to_program.values()))
