#!/usr/bin/env python3
# Reads one rectangle of a window's picture over and over, as fast as the X
# server answers, and prints a line per read: the wall time in ms (the same
# clock as Date.now()), the sum of its RGB values and the number of pixels
# of the starting pet's green body (green clearly leading red, not below
# blue). One process keeps one connection, so a read costs a round trip and
# the copy, not a program start; it rests 10 ms between reads, so the X
# server it measures through is not kept busy by the reading.
# usage: region_watch.py WINDOW_ID X Y W H   (DISPLAY from the environment)
import ctypes
import sys
import time

c_void_p, c_ulong, c_int, c_uint = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint

x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
x11.XOpenDisplay.restype = c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = c_void_p
x11.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]
x11.XDestroyImage.argtypes = [c_void_p]

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the data pointer and layout.
    _fields_ = [('width', c_int), ('height', c_int), ('xoffset', c_int), ('format', c_int),
                ('data', ctypes.POINTER(ctypes.c_ubyte)), ('byte_order', c_int), ('bitmap_unit', c_int),
                ('bitmap_bit_order', c_int), ('bitmap_pad', c_int), ('depth', c_int),
                ('bytes_per_line', c_int), ('bits_per_pixel', c_int)]


def main():
    window, x, y, w, h = int(sys.argv[1], 0), *map(int, sys.argv[2:6])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('region_watch: cannot open the display')
    out = sys.stdout
    while True:
        ptr = x11.XGetImage(display, window, x, y, w, h, ALL_PLANES, Z_PIXMAP)
        stamp = time.time() * 1000
        if not ptr:
            sys.exit('region_watch: the window cannot be read')
        img = ctypes.cast(ptr, ctypes.POINTER(XImage)).contents
        if img.bits_per_pixel != 32:
            sys.exit(f'region_watch: {img.bits_per_pixel} bits per pixel')
        raw = ctypes.string_at(img.data, img.bytes_per_line * h)
        total = 0
        green = 0
        for row in range(h):
            line = raw[row * img.bytes_per_line: row * img.bytes_per_line + 4 * w]
            # Little-endian 32-bit pixels: blue, green, red, alpha/pad.
            b, g, r = line[0::4], line[1::4], line[2::4]
            total += sum(b) + sum(g) + sum(r)
            green += sum(1 for bi, gi, ri in zip(b, g, r) if gi > ri + 20 and gi >= bi)
        x11.XDestroyImage(ptr)
        out.write(f'{stamp:.1f} {total} {green}\n')
        out.flush()
        time.sleep(0.01)


if __name__ == '__main__':
    try:
        main()
    except (BrokenPipeError, KeyboardInterrupt):
        pass
