#!/usr/bin/python3
"""Checks the test relay on its own, with a client written here: the RawSocket handshake over
TLS 1.2, join, subscribe, the standard's reading of the publish options with the publisher
disclosed, the two procedures, and that it ends when its standard input closes."""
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


def main():
    folder = tempfile.mkdtemp()
    subprocess.run(["bash", os.path.join(HERE, "make_certs.sh"), folder + "/certs"], check=True)
    port_file = folder + "/port"
    relay = subprocess.Popen([sys.executable, os.path.join(HERE, "relay.py"), "--cert",
                              folder + "/certs/localhost.chain.pem", "--key", folder + "/certs/localhost.key",
                              "--port-file", port_file, "--log", folder + "/log.jsonl"], stdin=subprocess.PIPE)
    for _ in range(200):
        if os.path.exists(port_file):
            break
        time.sleep(0.05)
    port = int(open(port_file).read())
    ca = folder + "/certs/ca.pem"
    a, b = Client(port, ca), Client(port, ca)
    ids = []
    for c in (a, b):
        c.send([1, "realm1", {"roles": {"publisher": {}, "subscriber": {}, "caller": {}}}])
        welcome = c.receive()
        assert welcome[0] == 2 and 0 < welcome[1] <= 1 << 53, welcome
        ids.append(welcome[1])
        c.send([32, 1, {}, "com.korvel.collab.test.unit.t"])
        assert c.receive()[0] == 33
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
    print("relay ok")


if __name__ == "__main__":
    main()
