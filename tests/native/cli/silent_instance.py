#!/usr/bin/env python3
"""A first instance that hangs: holds PREFIX.lock and listens on PREFIX.sock
but never accepts a connection, until it is killed.
usage: silent_instance.py PREFIX"""
import fcntl
import os
import signal
import socket
import sys

prefix = sys.argv[1]
lock = os.open(prefix + '.lock', os.O_RDWR | os.O_CREAT, 0o600)
fcntl.flock(lock, fcntl.LOCK_EX)
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(prefix + '.sock')
listener.listen(8)
signal.pause()
