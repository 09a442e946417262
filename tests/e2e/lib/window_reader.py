#!/usr/bin/env python3
# Reads boxes of one window's picture on request over a single X connection,
# so a picture costs a round trip and the copy, not a program start (an
# ImageMagick run takes a second or more on a loaded machine, longer than a
# heart above the pet lives). Each request is a line "X Y W H" on stdin; the
# answer is the box as packed RGB on stdout (W * H * 3 bytes), or nothing and
# an exit when the window cannot be read.
# usage: window_reader.py WINDOW_ID   (DISPLAY from the environment)
import ctypes
import sys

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


def read_box(display, window, x, y, w, h):
    ptr = x11.XGetImage(display, window, x, y, w, h, ALL_PLANES, Z_PIXMAP)
    if not ptr:
        sys.exit('window_reader: the window cannot be read')
    img = ctypes.cast(ptr, ctypes.POINTER(XImage)).contents
    if img.bits_per_pixel != 32:
        sys.exit(f'window_reader: {img.bits_per_pixel} bits per pixel')
    raw = ctypes.string_at(img.data, img.bytes_per_line * h)
    x11.XDestroyImage(ptr)
    if img.bytes_per_line != 4 * w:
        raw = b''.join(raw[r * img.bytes_per_line: r * img.bytes_per_line + 4 * w] for r in range(h))
    # Little-endian 32-bit pixels: blue, green, red, alpha/pad.
    out = bytearray(w * h * 3)
    out[0::3] = raw[2::4]
    out[1::3] = raw[1::4]
    out[2::3] = raw[0::4]
    return out


def open_display():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('window_reader: cannot open the display')
    return display


def main():
    window = int(sys.argv[1], 0)
    display = open_display()
    out = sys.stdout.buffer
    for line in sys.stdin:
        x, y, w, h = (int(v) for v in line.split())
        out.write(read_box(display, window, x, y, w, h))
        out.flush()


if __name__ == '__main__':
    try:
        main()
    except (BrokenPipeError, KeyboardInterrupt):
        pass
