#!/usr/bin/env python3
"""hobrel-update-service.py PACKAGE [--port N]

A local update service for the bus test program (Hobrel) on 127.0.0.1, built on http.server:
  GET /api/v1/update?appKey=KEY&...  answers every query with one package: the file PACKAGE, its size
                                     and MD5, under an address of the key's own,
                                     /packages/KEY-<name of PACKAGE>;
  GET /packages/<anything>-<name>    the bytes of PACKAGE.
The download client drives the progress bar of the program whose key occurs in the address and names
the file after the address's last segment, so each program gets a bar and a file of its own.
Prints "READY <port>" once it listens (port 0, the default, takes a free one), then serves until it
is interrupted or its standard input closes when that is a pipe. Requests are logged to stderr.
"""
import argparse
import hashlib
import http.server
import json
import os
import stat
import sys
import threading
import urllib.parse


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[2])
    parser.add_argument("package")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()

    with open(args.package, "rb") as f:
        data = f.read()
    name = os.path.basename(args.package)
    digest = hashlib.md5(data).hexdigest()

    class Handler(http.server.BaseHTTPRequestHandler):
        def send(self, status, body, kind):
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            if url.path == "/api/v1/update":
                key = urllib.parse.parse_qs(url.query).get("appKey", [""])[0]
                address = "http://127.0.0.1:%d/packages/%s" % (
                    self.server.server_address[1], urllib.parse.quote("%s-%s" % (key, name), safe=""))
                answer = {"versionCode": "2", "hasUpdate": True, "fileSize": len(data), "fileMd5": digest,
                          "downloadUrl": address, "updateDesc": "demo package", "name": "demo"}
                self.send(200, json.dumps(answer).encode(), "application/json")
            elif url.path.startswith("/packages/") and urllib.parse.unquote(url.path).endswith("-" + name):
                self.send(200, data, "application/octet-stream")
            else:
                self.send(404, b"no such path\n", "text/plain")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print("READY %d" % server.server_address[1], flush=True)
    if stat.S_ISFIFO(os.fstat(sys.stdin.fileno()).st_mode):
        def watch():
            sys.stdin.buffer.read()
            server.shutdown()
        threading.Thread(target=watch, daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()


if __name__ == "__main__":
    main()
