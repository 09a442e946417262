#!/usr/bin/env python3
# Reads the whole root window's picture (what the screen shows) over and
# over, as fast as the X server answers, and prints a line per read: the
# wall time in ms and the number of near-white pixels in it (every channel
# above 240). A frame of the game's that shows white where it has not drawn
# yet is counted by the bench that reads these lines.
# usage: root_watch.py   (DISPLAY from the environment; stops on SIGTERM)
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e', 'lib'))
from window_reader import open_display, read_box, XDefaultRootWindow, XDisplayWidth, XDisplayHeight  # noqa: E402

# Each byte above 240 becomes 1, every other 0: three ones in a row are a
# near-white pixel (packed RGB).
WHITE = bytes(1 if b > 240 else 0 for b in range(256))


def main():
    display = open_display()
    root = XDefaultRootWindow(display)
    w, h = XDisplayWidth(display, 0), XDisplayHeight(display, 0)
    out = sys.stdout
    while True:
        rgb = read_box(display, root, 0, 0, w, h)
        stamp = time.time() * 1000
        marks = rgb.translate(WHITE)
        # A pixel is white where all three of its marks are: the channels'
        # marks as big numbers, anded, hold a 1 bit per white pixel.
        r, g, b = (int.from_bytes(marks[c::3], 'little') for c in range(3))
        out.write(f'{stamp:.1f} {(r & g & b).bit_count()}\n')
        out.flush()


if __name__ == '__main__':
    main()
