#!/usr/bin/env python3
# Reads one rectangle of a window's picture over and over, as fast as the X
# server answers, and prints a line per read: the wall time in ms (the same
# clock as Date.now()), the sum of its RGB values and the number of pixels
# of the starting pet's green body (green clearly leading red, not below
# blue). One process keeps one connection, so a read costs a round trip and
# the copy, not a program start; it rests 10 ms between reads, so the X
# server it measures through is not kept busy by the reading.
# usage: region_watch.py WINDOW_ID X Y W H   (DISPLAY from the environment)
import os
import sys
import time

# One window box as packed RGB over one X connection, shared with the e2e
# tests' picture reader.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e', 'lib'))
from window_reader import open_display, read_box  # noqa: E402


def main():
    window, x, y, w, h = int(sys.argv[1], 0), *map(int, sys.argv[2:6])
    display = open_display()
    out = sys.stdout
    while True:
        rgb = read_box(display, window, x, y, w, h)
        stamp = time.time() * 1000
        r, g, b = rgb[0::3], rgb[1::3], rgb[2::3]
        green = sum(1 for ri, gi, bi in zip(r, g, b) if gi > ri + 20 and gi >= bi)
        out.write(f'{stamp:.1f} {sum(rgb)} {green}\n')
        out.flush()
        time.sleep(0.01)


if __name__ == '__main__':
    try:
        main()
    except (BrokenPipeError, KeyboardInterrupt):
        pass
