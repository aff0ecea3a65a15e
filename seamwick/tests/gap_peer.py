"""An independent client of the gap pattern program, built on struct alone.

Usage: gap_peer.py PORT [PICTURE]. Sends a session of commands to 127.0.0.1:PORT, reads the program's
messages and prints them as JSON, one list. With PICTURE, a path outside the program's folder, it
then asks for the gap picture there, which must be refused without an answer, and under the plain
name "peer.png", which is answered. Exits non-zero on any surprise.
"""
import json
import socket
import struct
import sys

NULL = 0xFFFFFFFF


def qstring(text):
    data = text.encode("utf-16-be")
    return struct.pack(">I", len(data)) + data


def qrect(x, y, w, h):
    return struct.pack(">iiii", x, y, x + w - 1, y + h - 1)


def qbytes(data):
    return struct.pack(">I", len(data)) + data


def vector(items, encoder):
    return struct.pack(">I", len(items)) + b"".join(encoder(item) for item in items)


def message(name, *fields):
    return qstring(name) + b"".join(fields)


class Reader:
    def __init__(self, sock):
        self.sock = sock
        self.buffer = b""

    def take(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise SystemExit("connection closed in the middle of a message")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def u32(self):
        return struct.unpack(">I", self.take(4))[0]

    def string(self):
        n = self.u32()
        return None if n == NULL else self.take(n).decode("utf-16-be")

    def rect(self):
        return list(struct.unpack(">iiii", self.take(16)))

    def bytes(self):
        n = self.u32()
        return None if n == NULL else self.take(n)

    def message(self):
        name = self.string()
        if name in ("SendVecRect", "GetUpdateGapData"):
            rects = [self.rect() for _ in range(self.u32())]
            values = [self.bytes().hex() for _ in range(self.u32())]
            return {"name": name, "rects": rects, "values": values}
        if name == "RequestGapData":
            return {"name": name, "flag": self.take(1) != b"\x00"}
        if name == "GetFilePath":
            return {"name": name, "text": self.string()}
        raise SystemExit("unexpected message %r" % name)


def main():
    # The documented bytes of "TimeMsec" 500, so this encoder is checked against the format itself.
    expected = bytes.fromhex("00000010" "0054006900 6D0065004D0073006500 63".replace(" ", "") + "000001F4")
    assert message("TimeMsec", struct.pack(">i", 500)) == expected

    sock = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=20)
    reader = Reader(sock)
    received = []

    # Sent back to back: the program must take them one by one however they arrive.
    sock.sendall(message("TimeMsec", struct.pack(">i", 60000)))
    sock.sendall(message("ImageMsec", struct.pack(">i", 0)))
    sock.sendall(message("RectGeometry", qrect(10, 20, 64, 32)))
    sock.sendall(message("PushVecRect", vector([(0, 0, 4, 4), (8, 0, 4, 4)], lambda r: qrect(*r)),
                         vector([b"\x10\x20\x30"], qbytes)))
    received.append(reader.message())  # unasked: the pattern is up

    sock.sendall(message("GetVecData", vector([(8, 0, 4, 4), (0, 0, 4, 4), (99, 99, 1, 1)], lambda r: qrect(*r))))
    received.append(reader.message())

    sock.sendall(message("UpdateLineList", vector([(0, 0, 10, 1)], lambda r: qrect(*r)),
                         vector([b"\x01\x02\x03"], qbytes))
                 + message("GetUpdateGapData", vector([(0, 0, 10, 1), (5, 5, 1, 1)], lambda r: qrect(*r))))
    received.append(reader.message())

    sock.sendall(message("RequestGapData"))
    received.append(reader.message())

    if len(sys.argv) > 2:
        sock.sendall(message("GetFilePath", qstring(sys.argv[2])) + message("GetFilePath", qstring("peer.png")))
        received.append(reader.message())
    sock.close()
    print(json.dumps(received))


if __name__ == "__main__":
    main()
