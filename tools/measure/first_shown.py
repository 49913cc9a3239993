#!/usr/bin/env python3
"""Waits until a program's window shows its first picture on the X display and
prints "WINDOW_ID MILLISECONDS", the time since START (seconds since the epoch,
taken just before the program was started), or "none none" after 30 s.

Usage: first_shown.py PID START MODE
  MODE title: the game's play area shows the title's background, whose row y is
              red = blue = y / 2, green = 50 (before the first frame it is black);
  MODE bare:  the bare window's label shows its fill colour (25, 50, 75).

Only Xlib calls, no helper processes: polling costs the measured program
next to nothing, and the game and the bare window are found the same way."""
import ctypes
import sys
import time

pid, start, mode = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
ulong, c_int, c_uint = ctypes.c_ulong, ctypes.c_int, ctypes.c_uint
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, c_int]
x11.XInternAtom.restype = ulong
x11.XQueryTree.argtypes = [ctypes.c_void_p, ulong, ctypes.POINTER(ulong), ctypes.POINTER(ulong),
                           ctypes.POINTER(ctypes.POINTER(ulong)), ctypes.POINTER(c_uint)]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ulong, ulong, ctypes.c_long, ctypes.c_long, c_int, ulong,
                                   ctypes.POINTER(ulong), ctypes.POINTER(c_int), ctypes.POINTER(ulong),
                                   ctypes.POINTER(ulong), ctypes.POINTER(ctypes.c_void_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ulong, ctypes.POINTER(ulong), ctypes.POINTER(c_int),
                             ctypes.POINTER(c_int), ctypes.POINTER(c_uint), ctypes.POINTER(c_uint),
                             ctypes.POINTER(c_uint), ctypes.POINTER(c_uint)]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ulong, ulong, c_int, c_int, ctypes.POINTER(c_int),
                                      ctypes.POINTER(c_int), ctypes.POINTER(ulong)]
x11.XGetImage.argtypes = [ctypes.c_void_p, ulong, c_int, c_int, c_uint, c_uint, ulong, c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetPixel.argtypes = [ctypes.c_void_p, c_int, c_int]
x11.XGetPixel.restype = ulong
x11.XDestroyImage.argtypes = [ctypes.c_void_p]

dpy = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(dpy)
pid_atom = x11.XInternAtom(dpy, b"_NET_WM_PID", 0)
name_atom = x11.XInternAtom(dpy, b"_NET_WM_NAME", 0)
ANY_TYPE = 0


def window_property(w, atom, longs):
    """The property's bytes (for format 32, one C long per item), or None."""
    kind, fmt, count, after, data = ulong(), c_int(), ulong(), ulong(), ctypes.c_void_p()
    if x11.XGetWindowProperty(dpy, w, atom, 0, longs, 0, ANY_TYPE, ctypes.byref(kind), ctypes.byref(fmt),
                              ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0:
        return None
    value = None
    if data and count.value:
        size = count.value * (ctypes.sizeof(ulong) if fmt.value == 32 else fmt.value // 8)
        value = ctypes.string_at(data, size)
    if data:
        x11.XFree(data)
    return value


def window_pid(w):
    value = window_property(w, pid_atom, 1)
    return int.from_bytes(value[:ctypes.sizeof(ulong)], sys.byteorder) if value else None


def named_ours(w):
    """A window of pid whose title starts with "Pelloria" (Qt keeps other, hidden ones)."""
    if window_pid(w) != pid:
        return False
    name = window_property(w, name_atom, 16)
    return bool(name) and name.startswith(b"Pelloria")


def find(w, depth=0):
    """The top-level window of pid under w (twm puts clients one level down)."""
    if named_ours(w):
        return w
    if depth > 2:
        return None
    r, parent, children, n = ulong(), ulong(), ctypes.POINTER(ulong)(), c_uint()
    if not x11.XQueryTree(dpy, w, ctypes.byref(r), ctypes.byref(parent), ctypes.byref(children), ctypes.byref(n)):
        return None
    found = None
    for i in range(n.value):
        found = find(children[i], depth + 1)
        if found:
            break
    if children:
        x11.XFree(children)
    return found


def origin_and_height(w):
    r, x, y, width, height, border, depth = ulong(), c_int(), c_int(), c_uint(), c_uint(), c_uint(), c_uint()
    x11.XGetGeometry(dpy, w, ctypes.byref(r), ctypes.byref(x), ctypes.byref(y), ctypes.byref(width),
                     ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
    ax, ay, child = c_int(), c_int(), ulong()
    x11.XTranslateCoordinates(dpy, w, root, 0, 0, ctypes.byref(ax), ctypes.byref(ay), ctypes.byref(child))
    return ax.value, ay.value, height.value


def pixel(x, y):
    image = x11.XGetImage(dpy, root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
    if not image:
        return None
    p = x11.XGetPixel(image, 0, 0)
    x11.XDestroyImage(image)
    return (p >> 16) & 255, (p >> 8) & 255, p & 255


# Both pictures sit at the bottom of the client area, 321 pixels tall, below the menu bar.
if mode == "title":
    inset = 2  # the play area's border
    points = [((x, y), (y // 2, 50, y // 2)) for x, y in
              [(5, 150), (300, 150), (160, 170), (40, 60), (290, 60), (8, 270), (300, 130)]]
    needed = 4  # a drifting donut may cover a point or two
else:
    inset = 0
    points = [((x, y), (25, 50, 75)) for x, y in [(5, 5), (400, 5), (5, 300), (400, 300), (200, 30), (20, 160)]]
    needed = len(points)


def shown(w):
    left, top, height = origin_and_height(w)
    ox, oy = left + inset, top + (height - 321) + inset
    return sum(pixel(ox + x, oy + y) == colour for (x, y), colour in points) >= needed


deadline = time.time() + 30
window = None
while time.time() < deadline:
    if window is None:
        window = find(root)
    if window is not None and shown(window):
        print(window, round((time.time() - start) * 1000))
        sys.exit(0)
    time.sleep(0.001)
print(window or "none", "none")
