#!/usr/bin/env python3
# Plays one pointer gesture through the XTest extension with the X server
# keeping its timing: every press, move and release is sent at once, each
# carrying its delay in ms, and the server waits out the delays itself. The
# events so get the spacing asked for even when the server is busy (xdotool
# asks where the pointer is before each move, a round trip that on a loaded
# virtual display stretches a 20 ms step to 60 ms or more).
# usage: xtest_gesture.py STEP...   (DISPLAY from the environment)
#   down / up     press or release the left button
#   X,Y           move the pointer there (screen px)
#   wait:MS       the next step comes MS ms after the one before
# Exits when the server has played the whole gesture.
import ctypes
import sys

c_void_p, c_int, c_uint, c_ulong = ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong

x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
x11.XOpenDisplay.restype = c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XSync.argtypes = [c_void_p, c_int]
x11.XCloseDisplay.argtypes = [c_void_p]
xtst = ctypes.cdll.LoadLibrary('libXtst.so.6')
xtst.XTestFakeMotionEvent.argtypes = [c_void_p, c_int, c_int, c_int, c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [c_void_p, c_uint, c_int, c_ulong]

CURRENT_SCREEN = -1


def main():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('xtest_gesture: cannot open the display')
    delay = 0
    for step in sys.argv[1:]:
        if step.startswith('wait:'):
            delay += max(0, round(float(step[5:])))
        elif step in ('down', 'up'):
            xtst.XTestFakeButtonEvent(display, 1, step == 'down', delay)
            delay = 0
        else:
            x, y = (int(v) for v in step.split(','))
            xtst.XTestFakeMotionEvent(display, CURRENT_SCREEN, x, y, delay)
            delay = 0
    # The answer comes once the server has handled (and waited out) every step.
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


if __name__ == '__main__':
    main()
