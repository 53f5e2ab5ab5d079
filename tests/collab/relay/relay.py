#!/usr/bin/python3
"""A small WAMP router for the collaboration tests: RawSocket over TLS with MessagePack.

It parses what clients send with python3-autobahn's serializer and message classes (which check
every field), routes events on the standard's reading of the publish options (an "eligible" list
names the only receivers; "exclude_me" defaults to true) and always discloses the publisher from
its own record of the session. It answers the two procedures the client calls, and has hooks the
tests switch on from the command line. Every message it receives or routes is a line of its
JSON-lines log. It listens on 127.0.0.1 only, on a port the system picks, written to --port-file;
it ends when its standard input closes or its lifetime runs out.

A slowed link (--slow-link-ms, --rate-kbit; with --slow-sessions only the links of the sessions
joined in those places) behaves as a line of that latency and throughput each way: messages are
pipelined, each one arriving the latency after its last byte went out. With --log-deliveries every
event written to a receiver is logged ("deliver", after the write) with the relay's number of its
publication and a hash of its collaboration frame, so that a test can tell what each client
dropped or took twice.
"""
import argparse
import asyncio
import json
import os
import random
import secrets
import signal
import ssl
import struct
import sys
import threading
import time

import msgpack
import txaio

txaio.use_asyncio()

from autobahn.wamp import message
from autobahn.wamp.serializer import MsgPackSerializer

HELLO, WELCOME, ABORT, GOODBYE, ERROR = 1, 2, 3, 6, 8
PUBLISH, SUBSCRIBE, SUBSCRIBED, EVENT, CALL, RESULT = 16, 32, 33, 36, 48, 50
LIFETIME_SECONDS = 600
MAX_LENGTH = 1 << 24


def frame_type(frame):
    """The packet type name inside a collaboration frame (for the log), or None."""
    if not isinstance(frame, (bytes, str)):
        return None
    data = frame.encode() if isinstance(frame, str) else frame
    if len(data) < 11 or data[0] > len(data) - 11:
        return None
    return data[1:1 + data[0]].decode("ascii", "replace")


def frame_hash(frame):
    """FNV-1a (64 bits) of a collaboration frame, as hex; the tests' peers hash what they take in alike."""
    if isinstance(frame, str):
        frame = frame.encode()
    if not isinstance(frame, bytes):
        return None
    value = 0xCBF29CE484222325
    for byte in frame:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


class Link:
    """One direction of a connection: a latency and a throughput (0: none)."""

    def __init__(self, latency_ms, rate_kbit):
        self.latency = latency_ms / 1000.0
        self.rate = rate_kbit * 1000.0
        self.busy_until = 0.0

    def slowed(self):
        return self.latency > 0 or self.rate > 0

    def arrival(self, size):
        """When a message of `size` bytes handed to the link now has arrived at its other end."""
        now = time.monotonic()
        start = max(now, self.busy_until)
        self.busy_until = start + (size * 8 / self.rate if self.rate else 0.0)
        return self.busy_until + self.latency


async def wait_until(moment):
    delay = moment - time.monotonic()
    if delay > 0:
        await asyncio.sleep(delay)


def printable(value):
    if isinstance(value, bytes):
        return {"bin": value.hex()}
    if isinstance(value, list):
        return [printable(v) for v in value]
    if isinstance(value, dict):
        return {str(k): printable(v) for k, v in value.items()}
    return value


class Router:
    def __init__(self, options):
        self.options = options
        self.sessions = {}          # session id -> Connection
        self.subscriptions = {}     # topic -> {subscription id, {session ids}}
        self.log_file = open(options.log, "a", buffering=1) if options.log else None
        self.publication = 0
        self.joined = 0             # sessions joined so far
        slowed = options.slow_sessions
        self.slow_places = {int(n) for n in slowed.split(",") if n} if slowed else None

    def log(self, **entry):
        entry["time"] = round(time.time(), 3)
        if self.log_file:
            self.log_file.write(json.dumps(entry, sort_keys=True) + "\n")

    def new_session_id(self):
        while True:
            candidate = random.randint(1, 1 << 53)
            if candidate not in self.sessions:
                return candidate

    def link_of(self, place):
        """The links (out, in) of the session joined in that place (1 the first; None before it joins)."""
        slow = self.slow_places is None or place in self.slow_places
        ms = self.options.slow_link_ms if slow else 0
        kbit = self.options.rate_kbit if slow else 0
        return Link(ms, kbit), Link(ms, kbit)

    def subscribe(self, session_id, topic):
        entry = self.subscriptions.setdefault(topic, {"id": random.randint(1, 1 << 53), "sessions": set()})
        entry["sessions"].add(session_id)
        return entry["id"]

    def abort(self, session_id):
        connection = self.sessions.get(session_id)
        self.log(dir="abort", session=session_id, found=connection is not None)
        if connection:
            connection.writer.transport.abort()

    def drop(self, session_id):
        self.sessions.pop(session_id, None)
        for entry in self.subscriptions.values():
            entry["sessions"].discard(session_id)

    async def route(self, publisher, msg, options):
        entry = self.subscriptions.get(msg.topic)
        receivers = set(entry["sessions"]) if entry else set()
        if msg.eligible is not None:
            receivers &= set(msg.eligible)
        if msg.exclude_me is not False:
            receivers.discard(publisher)
        self.publication += 1
        args = msg.args or []
        self.log(dir="route", topic=msg.topic, publisher=publisher, receivers=sorted(receivers),
                 exclude_me=options.get("exclude_me"), disclose_me=options.get("disclose_me"), eligible=msg.eligible,
                 packet=frame_type(args[0]) if args else None,
                 arg_kinds=["bin" if isinstance(a, bytes) else type(a).__name__ for a in args])
        publication = self.publication
        # The hash takes a while on a whole script (a loop of Python over every byte): only a
        # relay that logs its deliveries makes it.
        delivered = {"dir": "deliver", "publication": publication, "publisher": publisher,
                     "packet": frame_type(args[0]) if args else None,
                     "hash": frame_hash(args[0]) if args and self.options.log_deliveries else None}
        for receiver in sorted(receivers):
            connection = self.sessions.get(receiver)
            if connection:
                await connection.send([EVENT, entry["id"], publication, {"publisher": publisher}, args, {}],
                                      dict(delivered, session=receiver) if self.options.log_deliveries else None)


class Connection:
    def __init__(self, router, reader, writer):
        self.router = router
        self.reader = reader
        self.writer = writer
        self.session_id = 0
        self.serializer = MsgPackSerializer()
        self.opts = router.options
        # Until the session joins it has a place only when every link is slowed.
        self.out_link, self.in_link = router.link_of(None)
        self.writing = None
        self.outgoing = asyncio.Queue()
        self.incoming = asyncio.Queue()

    async def write_raw(self, data, delivered=None):
        """Hands the bytes to the way out; they are written in order, when the link lets them arrive."""
        arrival = self.out_link.arrival(len(data)) if self.out_link.slowed() else 0.0
        self.outgoing.put_nowait((arrival, data, delivered))

    async def write_loop(self):
        while True:
            arrival, data, delivered = await self.outgoing.get()
            if isinstance(data, asyncio.Future):  # a flush: all before it is written
                data.set_result(True)
                continue
            await wait_until(arrival)
            try:
                if self.opts.one_byte_segments:
                    for i in range(len(data)):
                        self.writer.write(data[i:i + 1])
                        await self.writer.drain()
                else:
                    self.writer.write(data)
                    await self.writer.drain()
            except (ConnectionError, ssl.SSLError, RuntimeError):
                return
            if delivered:
                self.router.log(**delivered)

    async def send_bodies(self, *messages, delivered=None):
        body = b"".join(msgpack.packb(m, use_bin_type=True) for m in messages)
        await self.write_raw(struct.pack(">I", len(body)) + body, delivered)

    async def send(self, msg, delivered=None):
        await self.send_bodies(msg, delivered=delivered)

    async def read_loop(self):
        """What the client sent, handed on in order once the way in has let it arrive; None at the end."""
        try:
            while True:
                header = await self.reader.readexactly(4)
                length = struct.unpack(">I", b"\x00" + header[1:])[0]
                body = await self.reader.readexactly(length)
                arrival = self.in_link.arrival(length + 4) if self.in_link.slowed() else 0.0
                self.incoming.put_nowait((arrival, header[0], body))
        except (asyncio.IncompleteReadError, ConnectionError, ssl.SSLError):
            pass
        finally:
            self.incoming.put_nowait(None)

    async def handle_loop(self):
        while True:
            item = await self.incoming.get()
            if item is None:
                return
            arrival, kind, body = item
            await wait_until(arrival)
            if kind == 2:
                self.router.log(dir="in", pong=body.hex())
                continue
            if kind != 0:
                self.router.log(dir="in", bad_frame=kind)
                return
            if not await self.handle(body):
                return

    async def run(self):
        sni = self.writer.get_extra_info("ssl_object")
        self.router.log(dir="connect", sni=sni.server_hostname if sni else None,
                        tls=sni.version() if sni else None)
        writing = self.writing = asyncio.ensure_future(self.write_loop())
        reading = None
        try:
            hello = await self.reader.readexactly(4)
            self.router.log(dir="in", handshake=hello.hex())
            if self.opts.silent:
                await self.reader.read()  # never answers the handshake
                return
            reply = bytes.fromhex(self.opts.handshake_reply) if self.opts.handshake_reply else b"\x7f\xf2\x00\x00"
            await self.write_raw(reply)
            if reply[0] != 0x7F or (reply[1] & 0x0F) != 2:
                await self.flush()
                return
            reading = asyncio.ensure_future(self.read_loop())
            # What was on its way in when the client went still arrives (a slowed link holds it).
            await self.handle_loop()
            await self.flush()
        except (asyncio.IncompleteReadError, ConnectionError, ssl.SSLError):
            pass
        finally:
            self.router.log(dir="disconnect", session=self.session_id)
            self.router.drop(self.session_id)
            if reading:
                reading.cancel()
            writing.cancel()
            self.writer.close()

    async def flush(self):
        """Waits until everything handed to the way out is written (or the connection is gone)."""
        written = asyncio.get_running_loop().create_future()
        self.outgoing.put_nowait((0.0, written, None))
        await asyncio.wait([written, self.writing], return_when=asyncio.FIRST_COMPLETED)

    async def handle(self, body):
        raw = msgpack.unpackb(body, raw=False)
        try:
            msg = self.serializer.unserialize(body, isBinary=True)[0]
        except Exception as error:  # a client message the standard refuses
            self.router.log(dir="in", refused=str(error), raw=printable(raw))
            return False
        self.router.log(dir="in", type=raw[0], msg=printable(raw))
        if isinstance(msg, message.Hello):
            return await self.on_hello(msg)
        if isinstance(msg, message.Subscribe):
            if self.opts.subscribe_error:
                await self.send([ERROR, SUBSCRIBE, msg.request, {}, "wamp.error.not_authorized"])
                return True
            subscription = self.router.subscribe(self.session_id, msg.topic)
            await self.send([SUBSCRIBED, msg.request, subscription])
            return True
        if isinstance(msg, message.Publish):
            await self.router.route(self.session_id, msg, raw[2] if isinstance(raw[2], dict) else {})
            return True
        if isinstance(msg, message.Call):
            return await self.on_call(msg)
        if isinstance(msg, message.Goodbye):
            await self.send([GOODBYE, {}, "wamp.close.goodbye_and_out"])
            return False
        return True

    async def on_hello(self, msg):
        if msg.realm != "realm1" or self.opts.abort_join:
            await self.send([ABORT, {}, "wamp.error.no_such_realm"])
            return False
        self.session_id = self.router.new_session_id()
        self.router.sessions[self.session_id] = self
        self.router.joined += 1
        self.out_link, self.in_link = self.router.link_of(self.router.joined)
        self.router.log(dir="joined", session=self.session_id, place=self.router.joined,
                        slowed=self.out_link.slowed())
        welcome = [WELCOME, self.session_id, {"roles": {"broker": {"features": {"publisher_identification": True,
                   "publisher_exclusion": True, "subscriber_blackwhite_listing": True}}, "dealer": {}}}]
        if self.opts.bad_welcome:
            welcome[1] = str(self.session_id)
        if self.opts.after_welcome == "ping":
            await self.send(welcome)
            await self.write_raw(b"\x01\x00\x00\x04ping")
        elif self.opts.after_welcome == "huge-header":
            await self.send(welcome)
            await self.write_raw(struct.pack(">I", 17 * 1024 * 1024))
        elif self.opts.after_welcome == "two-in-one":
            await self.send_bodies(welcome, [GOODBYE, {}, "wamp.close.system_shutdown"])
        else:
            await self.send(welcome)
        return True

    async def on_call(self, msg):
        if msg.procedure == "com.korvel.collab.get_room_id" and self.opts.no_room:
            await self.send([ERROR, CALL, msg.request, {}, "wamp.error.no_such_procedure"])
        elif msg.procedure == "com.korvel.collab.get_room_id":
            await self.send([RESULT, msg.request, {}, ["ROOM" + secrets.token_hex(8).upper()]])
        elif msg.procedure == "com.korvel.collab.still_there":
            if not self.opts.no_still_there:
                await self.send([RESULT, msg.request, {}, [True]])
        else:
            await self.send([ERROR, CALL, msg.request, {}, "wamp.error.no_such_procedure"])
        return True


def record_pid():
    """Records the relay's pid where the test script looks for relays left running."""
    folder = os.environ.get("KORVEL_RELAY_PID_DIR")
    if not folder:
        return lambda: None
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, str(os.getpid()))
    with open(path, "w") as f:
        f.write(" ".join(sys.argv))

    def forget():
        try:
            os.unlink(path)
        except OSError:
            pass
    return forget


def watch_stdin(forget, loop, router):
    """Ends the relay when its input closes; "drop <session>" lines cut that session's connection
    at once, as a participant killed without a word would (no goodbye, no closing handshake)."""
    try:
        for line in sys.stdin.buffer:
            words = line.decode("ascii", "replace").split()
            if len(words) == 2 and words[0] == "drop" and words[1].isdigit():
                loop.call_soon_threadsafe(router.abort, int(words[1]))
    finally:
        forget()
        os._exit(0)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True, help="PEM: the relay's certificate and its chain")
    parser.add_argument("--key", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log")
    parser.add_argument("--tls13-only", action="store_true")
    parser.add_argument("--handshake-reply")
    parser.add_argument("--no-still-there", action="store_true")
    parser.add_argument("--no-room", action="store_true", help="refuse the room call")
    parser.add_argument("--silent", action="store_true", help="never answer the RawSocket handshake")
    parser.add_argument("--abort-join", action="store_true")
    parser.add_argument("--subscribe-error", action="store_true")
    parser.add_argument("--bad-welcome", action="store_true")
    parser.add_argument("--after-welcome", choices=["ping", "huge-header", "two-in-one"])
    parser.add_argument("--one-byte-segments", action="store_true")
    parser.add_argument("--slow-link-ms", type=int, default=0, help="delay of each message, each way")
    parser.add_argument("--rate-kbit", type=int, default=0, help="throughput of each link, each way")
    parser.add_argument("--log-deliveries", action="store_true", help="log every event written to a receiver")
    parser.add_argument("--slow-sessions", help="places of joining (1 the first, comma-separated) whose "
                        "links alone are slowed")
    options = parser.parse_args()

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    if options.tls13_only:
        context.minimum_version = ssl.TLSVersion.TLSv1_3
    else:
        context.maximum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(options.cert, options.key)
    router = Router(options)

    def on_sni(ssl_object, name, ctx):
        router.log(dir="sni", name=name)

    context.sni_callback = on_sni

    async def serve(reader, writer):
        await Connection(router, reader, writer).run()

    server = await asyncio.start_server(serve, "127.0.0.1", options.port, ssl=context)
    port = server.sockets[0].getsockname()[1]
    temporary = options.port_file + ".tmp"
    with open(temporary, "w") as f:
        f.write(str(port))
    os.replace(temporary, options.port_file)
    forget = record_pid()
    signal.signal(signal.SIGTERM, lambda *_: (forget(), os._exit(0)))
    threading.Thread(target=watch_stdin, args=(forget, asyncio.get_running_loop(), router), daemon=True).start()
    async with server:
        await asyncio.sleep(LIFETIME_SECONDS)
    forget()


if __name__ == "__main__":
    asyncio.run(main())
