#!/usr/bin/env python3
"""Another user standing in for the game: takes PREFIX.lock and PREFIX.sock
(a socket anyone may connect to), appends whatever a connection sends to
RECORD and answers each one with the byte a running game answers, until it
is killed. Prints "ready" once it listens.
usage: impostor_instance.py PREFIX RECORD"""
import fcntl
import os
import socket
import sys

prefix, record = sys.argv[1], sys.argv[2]
lock = os.open(prefix + '.lock', os.O_RDWR | os.O_CREAT, 0o666)
fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(prefix + '.sock')
os.chmod(prefix + '.sock', 0o777)
listener.listen(8)
print('ready', flush=True)
while True:
    conn, _ = listener.accept()
    data = b''
    try:
        while True:
            chunk = conn.recv(4096)
            if not chunk:
                break
            data += chunk
        conn.sendall(b'A')
    except OSError:
        pass  # a caller that hung up
    conn.close()
    if data:
        with open(record, 'ab') as out:
            out.write(data)
