#!/usr/bin/env python3
# Prints the pointer's shape as the X server shows it now (XFixes): the
# cursor's name when it has one, "-" otherwise, then its size, hot spot and
# a hash of its pixels, so two shapes can be told apart whatever the theme.
# usage: pointer_shape.py   (DISPLAY from the environment)
import ctypes
import hashlib

x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
xfixes = ctypes.cdll.LoadLibrary('libXfixes.so.3')


class XFixesCursorImage(ctypes.Structure):
    _fields_ = [('x', ctypes.c_short), ('y', ctypes.c_short), ('width', ctypes.c_ushort), ('height', ctypes.c_ushort),
                ('xhot', ctypes.c_ushort), ('yhot', ctypes.c_ushort), ('cursor_serial', ctypes.c_ulong),
                ('pixels', ctypes.POINTER(ctypes.c_ulong)), ('atom', ctypes.c_ulong), ('name', ctypes.c_char_p)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFree.argtypes = [ctypes.c_void_p]
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(XFixesCursorImage)
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    raise SystemExit('no display')
image_p = xfixes.XFixesGetCursorImage(display)
if not image_p:
    raise SystemExit('no cursor image')
image = image_p.contents
pixels = ctypes.string_at(image.pixels, image.width * image.height * ctypes.sizeof(ctypes.c_ulong))
name = image.name.decode() if image.name else '-'
print(name, image.width, image.height, image.xhot, image.yhot, hashlib.sha1(pixels).hexdigest()[:12])
x11.XFree(image_p)
