#!/usr/bin/env python3
"""Stand-in for the device side of the ZBus, for the transport tests.

Usage: zbus_peer.py MODE [options]

It binds its sockets on a random loopback address (127.x.y.z) so that tests can run in parallel on
the device's fixed ports, prints "READY <address>", then speaks JSON lines: commands on standard
input, events on standard output. Frames travel hex-encoded.

Modes:
  client-peer   ROUTER on 4502. Each request is reported as {"event": "request", "frames": [...]}
                (without the REQ envelope) and answered with the next scripted reply (a request
                waits for its script line); a null reply leaves that request unanswered.
                Commands: {"reply": [frames] | null}
  broker        A Majordomo 0.1 broker: one ROUTER bound to 4502 (clients) and 4503 (workers),
                heartbeating its workers every --heartbeat ms, answering "mmi.service".
                --echo-worker NAME also runs a plain Majordomo worker for NAME that answers
                "echo:" + body. Reports {"event": "worker-ready", "service": ...}.
  worker-peer   Raw ROUTER on 4503 for worker tests. Reports every message as
                {"event": "worker", "id": hex, "frames": [...]}.
                Commands: {"send": [frames]} to the newest worker, or {"send": [frames], "to": hex}
                to that worker, {"heartbeat": true|false} turns automatic heartbeats (every 500 ms,
                to every worker seen) on or off.
  device        PUB on 4500, SUB on 4501 (all topics) and an echoing Majordomo ROUTER on 4502.
                Reports {"event": "publication", "frames": [...]} and {"event": "request", ...}.
                Commands: {"publish": [frames]}, {"repeat": [frames]} (every 50 ms until
                {"repeat": null}). --pub-port N publishes on N instead of 4500.

Modes that connect to a device already bound on ADDRESS (they print "READY ADDRESS" once connected):
  bus-client ADDRESS
                A DEALER on 4502 that sends whatever it is told: {"send": [frames]} (the empty
                delimiter is added). Reports {"event": "reply", "frames": [...]} without the delimiter.
  bus-worker ADDRESS SERVICE [--busy SECONDS] [--silent]
                A Majordomo 0.1 worker on 4503: READY, a heartbeat every 500 ms (also while busy),
                and the reply "echo:" + body SECONDS after each request. --silent sends READY and
                nothing more. Reports {"event": "request", "frames": [...]}, {"event": "heartbeat"}
                for each broker heartbeat and {"event": "disconnect"}.
  bus-sub ADDRESS TOPIC
                A SUB on 4500 for TOPIC. Reports {"event": "publication", "frames": [...]}.
"""
import json
import os
import random
import sys
import threading
import time

try:
    import zmq
except ImportError:
    print("MISSING python3-zmq", flush=True)
    sys.exit(3)

CLIENT = b"MDPC01"
WORKER = b"MDPW01"
READY, REQUEST, REPLY, HEARTBEAT, DISCONNECT = b"\x01", b"\x02", b"\x03", b"\x04", b"\x05"


def emit(event):
    sys.stdout.write(json.dumps(event) + "\n")
    sys.stdout.flush()


def hexes(frames):
    return [f.hex() for f in frames]


def unhex(frames):
    return [bytes.fromhex(f) for f in frames]


def bind_random(ctx, plan):
    """plan: list of (socket type, [ports]); returns (address, sockets) on a free loopback address."""
    for _ in range(200):
        address = "127.%d.%d.%d" % (random.randint(1, 254), random.randint(0, 255), random.randint(1, 254))
        sockets = []
        try:
            for kind, ports in plan:
                s = ctx.socket(kind)
                s.linger = 0
                sockets.append(s)
                for port in ports:
                    s.bind("tcp://%s:%s" % (address, port))
            return address, sockets
        except zmq.ZMQError:
            for s in sockets:
                s.close()
    raise SystemExit("no free loopback address")


class Commands:
    """Non-blocking reader of JSON command lines on standard input."""

    def __init__(self):
        self.buffer = b""
        self.fd = sys.stdin.fileno()
        os.set_blocking(self.fd, False)
        self.closed = False

    def read(self):
        try:
            chunk = os.read(self.fd, 65536)
        except BlockingIOError:
            return []
        if not chunk:
            self.closed = True
            return []
        self.buffer += chunk
        lines = self.buffer.split(b"\n")
        self.buffer = lines.pop()
        return [json.loads(line) for line in lines if line.strip()]


def client_peer(ctx):
    address, (router,) = bind_random(ctx, [(zmq.ROUTER, [4502])])
    emit_ready(address)
    commands = Commands()
    replies, requests = [], []
    poller = zmq.Poller()
    poller.register(router, zmq.POLLIN)
    poller.register(commands.fd, zmq.POLLIN)
    while not commands.closed:
        for sock, _ in poller.poll(1000):
            if sock == commands.fd:
                for command in commands.read():
                    replies.append(command.get("reply"))
            elif sock == router:
                frames = router.recv_multipart()
                emit({"event": "request", "frames": hexes(frames[2:])})
                requests.append(frames[0])
        # A request waits for its scripted reply, whichever of the two arrived first.
        while replies and requests:
            reply, identity = replies.pop(0), requests.pop(0)
            if reply is not None:
                router.send_multipart([identity, b""] + unhex(reply))


class Broker:
    """Majordomo 0.1 broker as the protocol describes it, with a short worker heartbeat."""

    def __init__(self, ctx, heartbeat_ms):
        self.address, (self.socket,) = bind_random(ctx, [(zmq.ROUTER, [4502, 4503])])
        self.heartbeat = heartbeat_ms / 1000.0
        self.workers = {}  # identity -> (service, expiry)
        self.services = {}  # name -> [identities waiting]
        self.requests = {}  # name -> [(client, body frames)]

    def run(self, commands):
        poller = zmq.Poller()
        poller.register(self.socket, zmq.POLLIN)
        poller.register(commands.fd, zmq.POLLIN)
        next_beat = time.monotonic() + self.heartbeat
        while not commands.closed:
            for sock, _ in poller.poll(int(self.heartbeat * 1000)):
                if sock == commands.fd:
                    commands.read()
                else:
                    self.handle(self.socket.recv_multipart())
            now = time.monotonic()
            if now >= next_beat:
                for identity in list(self.workers):
                    self.socket.send_multipart([identity, b"", WORKER, HEARTBEAT])
                next_beat = now + self.heartbeat
            for identity, (service, expiry) in list(self.workers.items()):
                if expiry < now:
                    self.drop_worker(identity)

    def handle(self, frames):
        if len(frames) < 4 or frames[1] != b"":
            return
        sender, header = frames[0], frames[2]
        if header == CLIENT:
            service, body = frames[3], frames[4:]
            if service.startswith(b"mmi."):
                code = b"501"
                if service == b"mmi.service":
                    code = b"200" if self.services.get(body[0] if body else b"") else b"404"
                self.socket.send_multipart([sender, b"", CLIENT, service, code])
                return
            self.requests.setdefault(service, []).append((sender, body))
            self.dispatch(service)
        elif header == WORKER:
            command = frames[3]
            expiry = time.monotonic() + 3 * max(self.heartbeat, 0.5)
            if command == READY:
                service = frames[4]
                if sender in self.workers:
                    self.drop_worker(sender, disconnect=True)
                    return
                self.workers[sender] = (service, expiry)
                self.services.setdefault(service, []).append(sender)
                emit({"event": "worker-ready", "service": service.decode(errors="replace")})
                self.dispatch(service)
            elif sender not in self.workers:
                self.socket.send_multipart([sender, b"", WORKER, DISCONNECT])
            elif command == REPLY:
                service = self.workers[sender][0]
                self.workers[sender] = (service, expiry)
                client, body = frames[4], frames[6:]
                self.socket.send_multipart([client, b"", CLIENT, service] + body)
                self.services[service].append(sender)
                self.dispatch(service)
            elif command == HEARTBEAT:
                self.workers[sender] = (self.workers[sender][0], expiry)
            elif command == DISCONNECT:
                self.drop_worker(sender)

    def dispatch(self, service):
        waiting, queued = self.services.get(service, []), self.requests.get(service, [])
        while waiting and queued:
            worker = waiting.pop(0)
            client, body = queued.pop(0)
            self.socket.send_multipart([worker, b"", WORKER, REQUEST, client, b""] + body)

    def drop_worker(self, identity, disconnect=False):
        if disconnect:
            self.socket.send_multipart([identity, b"", WORKER, DISCONNECT])
        service = self.workers.pop(identity, (None, 0))[0]
        if service in self.services and identity in self.services[service]:
            self.services[service].remove(identity)


def echo_worker(ctx, address, service, stop):
    """A plain Majordomo 0.1 worker: READY, heartbeats, REPLY "echo:" + body."""
    socket = ctx.socket(zmq.DEALER)
    socket.linger = 0
    socket.connect("tcp://%s:4503" % address)
    socket.send_multipart([b"", WORKER, READY, service])
    next_beat = time.monotonic() + 0.5
    while not stop.is_set():
        if socket.poll(100):
            frames = socket.recv_multipart()
            if frames[2] == REQUEST:
                client, body = frames[3], frames[5] if len(frames) > 5 else b""
                socket.send_multipart([b"", WORKER, REPLY, client, b"", b"echo:" + body])
        if time.monotonic() >= next_beat:
            socket.send_multipart([b"", WORKER, HEARTBEAT])
            next_beat = time.monotonic() + 0.5
    socket.close()


def broker(ctx, args):
    heartbeat = int(option(args, "--heartbeat", "500"))
    echo = option(args, "--echo-worker", None)
    b = Broker(ctx, heartbeat)
    stop = threading.Event()
    worker = None
    if echo:
        worker = threading.Thread(target=echo_worker, args=(ctx, b.address, echo.encode(), stop))
        worker.start()
    emit_ready(b.address)
    try:
        b.run(Commands())
    finally:
        stop.set()
        if worker:
            worker.join()


def worker_peer(ctx):
    address, (router,) = bind_random(ctx, [(zmq.ROUTER, [4503])])
    emit_ready(address)
    commands = Commands()
    poller = zmq.Poller()
    poller.register(router, zmq.POLLIN)
    poller.register(commands.fd, zmq.POLLIN)
    seen, newest, beating = [], None, False
    next_beat = time.monotonic()
    while not commands.closed:
        for sock, _ in poller.poll(100):
            if sock == commands.fd:
                for command in commands.read():
                    if "heartbeat" in command:
                        beating = command["heartbeat"]
                    target = bytes.fromhex(command["to"]) if "to" in command else newest
                    if "send" in command and target is not None:
                        router.send_multipart([target] + unhex(command["send"]))
            else:
                frames = router.recv_multipart()
                identity = frames[0]
                if identity not in seen:
                    seen.append(identity)
                newest = identity
                emit({"event": "worker", "id": identity.hex(), "frames": hexes(frames[1:])})
        if beating and time.monotonic() >= next_beat:
            for identity in seen:
                router.send_multipart([identity, b"", WORKER, HEARTBEAT])
            next_beat = time.monotonic() + 0.5


def device(ctx, args):
    pub_port = int(option(args, "--pub-port", "4500"))
    address, (pub, sub, router) = bind_random(
        ctx, [(zmq.PUB, [pub_port]), (zmq.SUB, [4501]), (zmq.ROUTER, [4502])])
    sub.setsockopt(zmq.SUBSCRIBE, b"")
    emit_ready(address)
    commands = Commands()
    poller = zmq.Poller()
    for s in (sub, router):
        poller.register(s, zmq.POLLIN)
    poller.register(commands.fd, zmq.POLLIN)
    repeat = None
    while not commands.closed:
        for sock, _ in poller.poll(50):
            if sock == commands.fd:
                for command in commands.read():
                    if command.get("publish"):
                        pub.send_multipart(unhex(command["publish"]))
                    if "repeat" in command:
                        repeat = command["repeat"]
            elif sock == sub:
                emit({"event": "publication", "frames": hexes(sub.recv_multipart())})
            elif sock == router:
                frames = router.recv_multipart()
                identity, body = frames[0], frames[2:]
                emit({"event": "request", "frames": hexes(body)})
                router.send_multipart([identity, b""] + body)
        if repeat:
            pub.send_multipart(unhex(repeat))


def connected(ctx, kind, address, port):
    socket = ctx.socket(kind)
    socket.linger = 0
    socket.connect("tcp://%s:%d" % (address, port))
    return socket


def pump(socket, on_command, on_message):
    """Until standard input closes: each command line to on_command, each message to on_message."""
    commands = Commands()
    poller = zmq.Poller()
    poller.register(socket, zmq.POLLIN)
    poller.register(commands.fd, zmq.POLLIN)
    while not commands.closed:
        for sock, _ in poller.poll(100):
            if sock == commands.fd:
                for command in commands.read():
                    on_command(command)
            else:
                on_message(socket.recv_multipart())


def bus_client(ctx, args):
    address = args[0]
    dealer = connected(ctx, zmq.DEALER, address, 4502)
    emit_ready(address)
    pump(dealer, lambda command: dealer.send_multipart([b""] + unhex(command["send"])),
         lambda frames: emit({"event": "reply", "frames": hexes(frames[1:])}))


def bus_worker(ctx, args):
    address, service = args[0], args[1].encode()
    busy = float(option(args, "--busy", "0"))
    silent = "--silent" in args
    dealer = connected(ctx, zmq.DEALER, address, 4503)
    dealer.send_multipart([b"", WORKER, READY, service])
    emit_ready(address)
    commands = Commands()
    pending = []  # (due, client, body)
    next_beat = time.monotonic() + 0.5
    while not commands.closed:
        commands.read()
        if dealer.poll(50):
            frames = dealer.recv_multipart()
            command = frames[2] if len(frames) > 2 else b""
            if command == REQUEST:
                emit({"event": "request", "frames": hexes(frames[1:])})
                pending.append((time.monotonic() + busy, frames[3], frames[5] if len(frames) > 5 else b""))
            elif command == HEARTBEAT:
                emit({"event": "heartbeat"})
            elif command == DISCONNECT:
                emit({"event": "disconnect"})
        if silent:
            continue
        now = time.monotonic()
        while pending and pending[0][0] <= now:
            _, client, body = pending.pop(0)
            dealer.send_multipart([b"", WORKER, REPLY, client, b"", b"echo:" + body])
        if now >= next_beat:
            dealer.send_multipart([b"", WORKER, HEARTBEAT])
            next_beat = now + 0.5


def bus_sub(ctx, args):
    address, topic = args[0], args[1].encode()
    sub = connected(ctx, zmq.SUB, address, 4500)
    sub.setsockopt(zmq.SUBSCRIBE, topic)
    emit_ready(address)
    pump(sub, lambda command: None, lambda frames: emit({"event": "publication", "frames": hexes(frames)}))


def option(args, name, default):
    return args[args.index(name) + 1] if name in args else default


def emit_ready(address):
    print("READY " + address, flush=True)


def main():
    mode, args = sys.argv[1], sys.argv[2:]
    ctx = zmq.Context()
    try:
        if mode == "client-peer":
            client_peer(ctx)
        elif mode == "broker":
            broker(ctx, args)
        elif mode == "worker-peer":
            worker_peer(ctx)
        elif mode == "device":
            device(ctx, args)
        elif mode == "bus-client":
            bus_client(ctx, args)
        elif mode == "bus-worker":
            bus_worker(ctx, args)
        elif mode == "bus-sub":
            bus_sub(ctx, args)
        else:
            raise SystemExit("unknown mode " + mode)
    finally:
        ctx.destroy(linger=0)


if __name__ == "__main__":
    main()
