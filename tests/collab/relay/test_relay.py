#!/usr/bin/python3
"""Checks the test relay on its own, with a client written here: the RawSocket handshake over
TLS 1.2, join, subscribe, the standard's reading of the publish options with the publisher
disclosed, the two procedures, and that it ends when its standard input closes; then a relay
whose second session alone is slowed (latency and throughput, pipelined), which logs what it
delivered and cuts a session when told to."""
import json
import select
import os
import socket
import ssl
import struct
import subprocess
import sys
import tempfile
import time

import msgpack

HERE = os.path.dirname(os.path.abspath(__file__))


class Client:
    def __init__(self, port, ca):
        context = ssl.create_default_context(cafile=ca)
        raw = socket.create_connection(("127.0.0.1", port))
        self.sock = context.wrap_socket(raw, server_hostname="localhost")
        assert self.sock.version() == "TLSv1.2", self.sock.version()
        self.sock.sendall(b"\x7f\xf2\x00\x00")
        assert self.read(4) == b"\x7f\xf2\x00\x00"
        self.unpacker = msgpack.Unpacker(raw=False)

    def read(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            assert chunk, "connection closed"
            data += chunk
        return data

    def send(self, msg):
        body = msgpack.packb(msg, use_bin_type=True)
        self.sock.sendall(struct.pack(">I", len(body)) + body)

    def receive(self):
        header = self.read(4)
        assert header[0] == 0
        body = self.read(struct.unpack(">I", header)[0])
        return msgpack.unpackb(body, raw=False)


def start_relay(folder, name, *options):
    port_file = folder + "/" + name + ".port"
    relay = subprocess.Popen([sys.executable, os.path.join(HERE, "relay.py"), "--cert",
                              folder + "/certs/localhost.chain.pem", "--key", folder + "/certs/localhost.key",
                              "--port-file", port_file, "--log", folder + "/" + name + ".jsonl", *options],
                             stdin=subprocess.PIPE)
    for _ in range(200):
        if os.path.exists(port_file):
            break
        time.sleep(0.05)
    return relay, int(open(port_file).read())


def join_two(port, ca):
    a, b = Client(port, ca), Client(port, ca)
    ids = []
    for c in (a, b):
        c.send([1, "realm1", {"roles": {"publisher": {}, "subscriber": {}, "caller": {}}}])
        welcome = c.receive()
        assert welcome[0] == 2 and 0 < welcome[1] <= 1 << 53, welcome
        ids.append(welcome[1])
        c.send([32, 1, {}, "com.korvel.collab.test.unit.t"])
        assert c.receive()[0] == 33
    return a, b, ids


def fnv1a(data):
    value = 0xCBF29CE484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


def check_slowed_session(folder, ca):
    relay, port = start_relay(folder, "slow", "--slow-link-ms", "150", "--rate-kbit", "2000", "--slow-sessions",
                              "2", "--log-deliveries")
    a, b, ids = join_two(port, ca)
    topic = "com.korvel.collab.test.unit.t"
    # To the slowed session: five at once arrive about 150 ms later, not one after another.
    start = time.monotonic()
    for i in range(5):
        a.send([16, 10 + i, {}, topic, [bytes([0, i])], {}])
    for i in range(5):
        assert b.receive()[4] == [bytes([0, i])]
    took = time.monotonic() - start
    assert 0.14 < took < 2.0, took
    # From it: its way in is slowed too.
    start = time.monotonic()
    b.send([16, 20, {}, topic, [b"\x00back"], {}])
    assert a.receive()[4] == [b"\x00back"]
    assert 0.14 < time.monotonic() - start < 2.0
    # The first session's own link is not slowed: what it sends to both reaches it while the
    # slowed session's copy is still on its way.
    a.send([16, 21, {"exclude_me": False}, topic, [b"\x00both"], {}])
    assert a.receive()[4] == [b"\x00both"]
    assert not select.select([b.sock], [], [], 0)[0] and not b.sock.pending()
    assert b.receive()[4] == [b"\x00both"]
    # 2 Mbit/s: 50,000 bytes take about 0.2 s beyond the latency.
    start = time.monotonic()
    a.send([16, 22, {}, topic, [bytes(50000)], {}])
    assert len(b.receive()[4][0]) == 50000
    assert 0.3 < time.monotonic() - start < 3.0
    # Every event written is logged with the hash of its frame.
    time.sleep(0.1)
    log = [json.loads(line) for line in open(folder + "/slow.jsonl")]
    delivered = [entry for entry in log if entry.get("dir") == "deliver" and entry["session"] == ids[1]]
    assert [entry["hash"] for entry in delivered[:5]] == [fnv1a(bytes([0, i])) for i in range(5)], delivered
    assert [entry["slowed"] for entry in log if entry.get("dir") == "joined"] == [False, True]
    # "drop <session>" cuts the connection without a word.
    relay.stdin.write(("drop %d\n" % ids[0]).encode())
    relay.stdin.flush()
    a.sock.settimeout(5)
    try:
        closed = a.sock.recv(1) == b""
    except (ConnectionError, ssl.SSLError):
        closed = True
    assert closed
    relay.stdin.close()
    assert relay.wait(timeout=5) == 0


def main():
    folder = tempfile.mkdtemp()
    subprocess.run(["bash", os.path.join(HERE, "make_certs.sh"), folder + "/certs"], check=True)
    relay, port = start_relay(folder, "plain")
    ca = folder + "/certs/ca.pem"
    a, b, ids = join_two(port, ca)
    # No eligible list: everyone but the publisher; the publisher is disclosed without asking.
    a.send([16, 2, {}, "com.korvel.collab.test.unit.t", [b"\x00frame"], {}])
    event = b.receive()
    assert event[0] == 36 and event[3] == {"publisher": ids[0]} and event[4] == [b"\x00frame"], event
    # An eligible list names the only receivers, the publisher included when exclude_me is false.
    a.send([16, 3, {"exclude_me": False, "eligible": [ids[0]]}, "com.korvel.collab.test.unit.t", [b"x"], {}])
    assert a.receive()[4] == [b"x"]
    a.send([48, 4, {}, "com.korvel.collab.still_there"])
    assert a.receive() == [50, 4, {}, [True]]
    a.send([48, 5, {}, "com.korvel.collab.get_room_id"])
    result = a.receive()
    assert result[0] == 50 and result[3][0].startswith("ROOM"), result
    a.send([48, 6, {}, "com.korvel.collab.unknown"])
    assert a.receive()[0] == 8
    relay.stdin.close()
    assert relay.wait(timeout=5) == 0
    check_slowed_session(folder, ca)
    print("relay ok")


if __name__ == "__main__":
    main()
