#!/usr/bin/env python3
# Reads boxes of what the game shows in its overlay's area over a single X
# connection, so a picture costs a few round trips and the copy, not a
# program start (an ImageMagick run takes a second or more on a loaded
# machine, longer than a heart above the pet lives).
#
# What the game shows there: its island windows (top-level windows of the
# game's class titled "Glimmora island", stacked below the overlay, which
# show the drawn world) pasted at their places, bottom to top, and the
# overlay window's own pixels over them. Every window holds premultiplied
# ARGB, so each layer goes "over" the ones below; with no island the box is
# the overlay's own picture. Transparent reads black, as in the overlay's
# own picture.
#
# Each request is a line on stdin, "X Y W H" (overlay coordinates); the
# answer is the box as packed RGB on stdout (W * H * 3 bytes). "X Y W H rgba"
# answers premultiplied RGBA (W * H * 4 bytes), and "X Y W H rgba root" that
# and then the same area of the root window's picture (what the screen
# shows) as packed RGB, both read while the server is held. When the overlay cannot be read
# nothing is answered and the reader exits.
# usage: window_reader.py WINDOW_ID          requests on stdin
#        window_reader.py WINDOW_ID picture  the whole overlay once: its
#          width and height (two little-endian 32-bit numbers), then RGB
# (DISPLAY from the environment)
import ctypes
import struct
import sys

c_void_p, c_ulong, c_long, c_int, c_uint = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long, ctypes.c_int, ctypes.c_uint
c_char_p, byref, POINTER = ctypes.c_char_p, ctypes.byref, ctypes.POINTER

x11 = ctypes.cdll.LoadLibrary('libX11.so.6')


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the data pointer and layout.
    _fields_ = [('width', c_int), ('height', c_int), ('xoffset', c_int), ('format', c_int),
                ('data', POINTER(ctypes.c_ubyte)), ('byte_order', c_int), ('bitmap_unit', c_int),
                ('bitmap_bit_order', c_int), ('bitmap_pad', c_int), ('depth', c_int),
                ('bytes_per_line', c_int), ('bits_per_pixel', c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [('x', c_int), ('y', c_int), ('width', c_int), ('height', c_int), ('border_width', c_int),
                ('depth', c_int), ('visual', c_void_p), ('root', c_ulong), ('class_', c_int),
                ('bit_gravity', c_int), ('win_gravity', c_int), ('backing_store', c_int),
                ('backing_planes', c_ulong), ('backing_pixel', c_ulong), ('save_under', c_int),
                ('colormap', c_ulong), ('map_installed', c_int), ('map_state', c_int),
                ('all_event_masks', c_long), ('your_event_mask', c_long), ('do_not_propagate_mask', c_long),
                ('override_redirect', c_int), ('screen', c_void_p)]


class XClassHint(ctypes.Structure):
    _fields_ = [('res_name', c_void_p), ('res_class', c_void_p)]


def _fn(name, restype, *argtypes):
    f = getattr(x11, name)
    f.restype = restype
    f.argtypes = list(argtypes)
    return f


XOpenDisplay = _fn('XOpenDisplay', c_void_p, c_char_p)
XGetImage = _fn('XGetImage', c_void_p, c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int)
XDestroyImage = _fn('XDestroyImage', c_int, c_void_p)
XDefaultRootWindow = _fn('XDefaultRootWindow', c_ulong, c_void_p)
XDisplayWidth = _fn('XDisplayWidth', c_int, c_void_p, c_int)
XDisplayHeight = _fn('XDisplayHeight', c_int, c_void_p, c_int)
XQueryTree = _fn('XQueryTree', c_int, c_void_p, c_ulong, POINTER(c_ulong), POINTER(c_ulong),
                 POINTER(POINTER(c_ulong)), POINTER(c_uint))
XGetWindowAttributes = _fn('XGetWindowAttributes', c_int, c_void_p, c_ulong, POINTER(XWindowAttributes))
XGetClassHint = _fn('XGetClassHint', c_int, c_void_p, c_ulong, POINTER(XClassHint))
XFetchName = _fn('XFetchName', c_int, c_void_p, c_ulong, POINTER(c_void_p))
XTranslateCoordinates = _fn('XTranslateCoordinates', c_int, c_void_p, c_ulong, c_ulong, c_int, c_int,
                            POINTER(c_int), POINTER(c_int), POINTER(c_ulong))
XInternAtom = _fn('XInternAtom', c_ulong, c_void_p, c_char_p, c_int)
XGetWindowProperty = _fn('XGetWindowProperty', c_int, c_void_p, c_ulong, c_ulong, c_long, c_long, c_int, c_ulong,
                         POINTER(c_ulong), POINTER(c_int), POINTER(c_ulong), POINTER(c_ulong),
                         POINTER(POINTER(ctypes.c_ubyte)))
XFree = _fn('XFree', c_int, c_void_p)
XGrabServer = _fn('XGrabServer', c_int, c_void_p)
XUngrabServer = _fn('XUngrabServer', c_int, c_void_p)
XFlush = _fn('XFlush', c_int, c_void_p)

# A window that goes away between the listing and the read (an island
# closing) answers an X error; the default handler would end the reader.
ERROR_HANDLER_T = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)
ERROR_HANDLER = ERROR_HANDLER_T(lambda display, event: 0)
x11.XSetErrorHandler.restype = c_void_p
x11.XSetErrorHandler.argtypes = [ERROR_HANDLER_T]
x11.XSetErrorHandler(ERROR_HANDLER)

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
IS_VIEWABLE = 2
ISLAND_TITLE = b'Glimmora island'
# The game's class, or the scene runner's (glimmora-scenes), as findWindows
# matches them.
GAME_CLASS = b'glimmora'


def window_bgra(display, window, x, y, w, h):
    """Box of a window's own picture as 32-bit pixels (blue, green, red,
    alpha/pad; rows from y), or None when it cannot be read."""
    ptr = XGetImage(display, window, x, y, w, h, ALL_PLANES, Z_PIXMAP)
    if not ptr:
        return None
    img = ctypes.cast(ptr, POINTER(XImage)).contents
    if img.bits_per_pixel != 32:
        XDestroyImage(ptr)
        sys.exit(f'window_reader: {img.bits_per_pixel} bits per pixel')
    stride = img.bytes_per_line
    raw = ctypes.string_at(img.data, stride * h)
    XDestroyImage(ptr)
    if stride != 4 * w:
        raw = b''.join(raw[r * stride: r * stride + 4 * w] for r in range(h))
    return raw


def _attributes(display, window):
    a = XWindowAttributes()
    return a if XGetWindowAttributes(display, window, byref(a)) else None


def _is_game(display, window):
    hint = XClassHint()
    if not XGetClassHint(display, window, byref(hint)):
        return False
    names = [ctypes.string_at(p) for p in (hint.res_name, hint.res_class) if p]
    for p in (hint.res_name, hint.res_class):
        if p:
            XFree(p)
    return any(n.lower().startswith(GAME_CLASS) for n in names)


def _title(display, window):
    name = c_void_p()
    if not XFetchName(display, window, byref(name)) or not name.value:
        return None
    text = ctypes.string_at(name.value)
    XFree(name)
    return text


def _children(display, window):
    root, parent, kids, n = c_ulong(), c_ulong(), POINTER(c_ulong)(), c_uint()
    if not XQueryTree(display, window, byref(root), byref(parent), byref(kids), byref(n)):
        return None, []
    out = [kids[i] for i in range(n.value)]
    if kids:
        XFree(kids)
    return parent.value, out


def _client_list(display, root):
    """The window manager's clients (_NET_CLIENT_LIST_STACKING)."""
    atom = XInternAtom(display, b'_NET_CLIENT_LIST_STACKING', 0)
    kind, fmt, n, rest = c_ulong(), c_int(), c_ulong(), c_ulong()
    data = POINTER(ctypes.c_ubyte)()
    if XGetWindowProperty(display, root, atom, 0, 4096, 0, 0, byref(kind), byref(fmt), byref(n), byref(rest),
                          byref(data)) != 0 or not data:
        return []
    ids = list(ctypes.cast(data, POINTER(c_ulong))[:n.value]) if fmt.value == 32 else []
    XFree(data)
    return ids


def _root_position(display, window, root):
    x, y, child = c_int(), c_int(), c_ulong()
    if not XTranslateCoordinates(display, window, root, 0, 0, byref(x), byref(y), byref(child)):
        return None
    return x.value, y.value


def islands(display, root):
    """The game's viewable island windows, bottom to top, as
    (window, root x, root y, w, h, depth). Managed ones sit in the window
    manager's frames (children of the root), unmanaged ones are children of
    the root themselves; the root's children are in stacking order."""
    _, tops = _children(display, root)
    framed = {}
    for client in _client_list(display, root):
        parent, _ = _children(display, client)
        if parent:
            framed[parent] = client
    found = []
    for top in tops:
        window = framed.get(top, top)
        a = _attributes(display, window)
        if not a or a.map_state != IS_VIEWABLE:
            continue
        if not _is_game(display, window) or _title(display, window) != ISLAND_TITLE:
            continue
        at = _root_position(display, window, root)
        if at:
            found.append((window, at[0], at[1], a.width, a.height, a.depth))
    return found


def _over(top, under):
    """Premultiplied `top` over `under` (BGRA bytes of one run of pixels)."""
    out = bytearray(under)
    for i in range(0, len(top), 4):
        a = top[i + 3]
        if a == 255:
            out[i:i + 4] = top[i:i + 4]
        elif a or top[i] or top[i + 1] or top[i + 2]:
            k = 255 - a
            for c in range(4):
                out[i + c] = min(255, top[i + c] + (under[i + c] * k + 127) // 255)
    return out


def _layer(base, bw, raw, lx, ly, lw, lh):
    """Lays `raw` (lw x lh BGRA) over `base` (BGRA, bw wide) at (lx, ly)."""
    n = 4 * lw
    clear = bytes(n)
    for r in range(lh):
        at = 4 * ((ly + r) * bw + lx)
        row = raw[r * n:(r + 1) * n]
        if row == clear:
            continue
        under = base[at:at + n]
        base[at:at + n] = row if under == clear else _over(row, under)


def game_bgra(display, window, x, y, w, h, held=False):
    """Box (overlay coordinates) of what the game shows: the islands, then
    the overlay over them, as premultiplied BGRA. Unless the caller holds
    the server already, it is held while the windows are listed: on a busy
    server each of those few dozen round trips waits its turn behind the
    game's and the compositing manager's drawing (a second in all for a
    small box), while held they take a few ms. The pictures themselves are
    read with the server free, as a picture without islands always was."""
    overlay = window_bgra(display, window, x, y, w, h)
    if overlay is None:
        sys.exit('window_reader: the window cannot be read')
    root = XDefaultRootWindow(display)
    if not held:
        XGrabServer(display)
    found = islands(display, root)
    at = _root_position(display, window, root)
    if not held:
        XUngrabServer(display)
        XFlush(display)
    if not found:
        return overlay
    if not at:
        sys.exit('window_reader: the window cannot be read')
    sx0, sy0 = at[0] + x, at[1] + y
    sw, sh = XDisplayWidth(display, 0), XDisplayHeight(display, 0)
    base = bytearray(4 * w * h)
    laid = []
    for island, ix, iy, iw, ih, depth in found:
        # The part of the island inside the box and on the screen (a window
        # is read only where it is on the screen).
        x0, y0 = max(ix, sx0, 0), max(iy, sy0, 0)
        x1, y1 = min(ix + iw, sx0 + w, sw), min(iy + ih, sy0 + h, sh)
        if x1 <= x0 or y1 <= y0:
            continue
        raw = window_bgra(display, island, x0 - ix, y0 - iy, x1 - x0, y1 - y0)
        if raw is None:
            continue  # gone meanwhile
        if depth != 32:
            raw = bytearray(raw)
            raw[3::4] = b'\xff' * ((x1 - x0) * (y1 - y0))
        _layer(base, w, raw, x0 - sx0, y0 - sy0, x1 - x0, y1 - y0)
        laid.append((x0 - sx0, y0 - sy0, x1 - sx0, y1 - sy0))
    # The overlay over them: only where an island lies can both have
    # something; elsewhere the overlay's pixels stay as they are.
    out = bytearray(overlay)
    for r in range(h):
        for a, b in _spans([(x0, x1) for x0, y0, x1, y1 in laid if y0 <= r < y1]):
            at, end = 4 * (r * w + a), 4 * (r * w + b)
            under = base[at:end]
            if under == bytes(end - at):
                continue
            top = overlay[at:end]
            out[at:end] = under if top == bytes(end - at) else _over(top, under)
    return bytes(out)


def _spans(ranges):
    """Merged [a, b) ranges."""
    merged = []
    for a, b in sorted(ranges):
        if merged and a <= merged[-1][1]:
            merged[-1][1] = max(merged[-1][1], b)
        else:
            merged.append([a, b])
    return merged


def to_rgb(bgra):
    out = bytearray(len(bgra) // 4 * 3)
    out[0::3] = bgra[2::4]
    out[1::3] = bgra[1::4]
    out[2::3] = bgra[0::4]
    return out


def to_rgba(bgra):
    out = bytearray(bgra)
    out[0::4] = bgra[2::4]
    out[2::4] = bgra[0::4]
    return out


def read_box(display, window, x, y, w, h):
    """Box of what the game shows as packed RGB."""
    return to_rgb(game_bgra(display, window, x, y, w, h))


def root_box(display, window, x, y, w, h):
    """The same box (overlay coordinates) of the root window's picture, as
    packed RGB."""
    root = XDefaultRootWindow(display)
    at = _root_position(display, window, root)
    raw = at and window_bgra(display, root, at[0] + x, at[1] + y, w, h)
    if not raw:
        sys.exit('window_reader: the root window cannot be read')
    return to_rgb(raw)


def open_display():
    display = XOpenDisplay(None)
    if not display:
        sys.exit('window_reader: cannot open the display')
    return display


def main():
    window = int(sys.argv[1], 0)
    display = open_display()
    out = sys.stdout.buffer
    if sys.argv[2:] == ['picture']:
        a = _attributes(display, window)
        if not a:
            sys.exit('window_reader: the window cannot be read')
        out.write(struct.pack('<II', a.width, a.height))
        out.write(read_box(display, window, 0, 0, a.width, a.height))
        return
    for line in sys.stdin:
        x, y, w, h, *mode = line.split()
        x, y, w, h = int(x), int(y), int(w), int(h)
        if mode == ['rgba', 'root']:
            # With the server held, nothing is drawn between the reads: the
            # root shows what the compositing manager last painted of the
            # windows read just before.
            XGrabServer(display)
            game = game_bgra(display, window, x, y, w, h, held=True)
            screen = root_box(display, window, x, y, w, h)
            XUngrabServer(display)
            XFlush(display)
            out.write(to_rgba(game))
            out.write(screen)
        elif mode == ['rgba']:
            out.write(to_rgba(game_bgra(display, window, x, y, w, h)))
        else:
            out.write(read_box(display, window, x, y, w, h))
        out.flush()


if __name__ == '__main__':
    try:
        main()
    except (BrokenPipeError, KeyboardInterrupt):
        pass
