"""The game's objects, 32x32 each, on a transparent background ('.') unless
they are drawn opaque (the warp frames)."""
import math

from pix import Canvas


def mirror(lit):
    """The goal: a tall oval mirror in a gold frame on a little stand.
    Lit, the glass glows so the heroine seems to step into light."""
    cv = Canvas(32, 32)
    cv.ellipse(15.5, 13, 10.5, 13.5, 'Y')        # frame
    cv.ellipse(15.5, 13, 9.5, 12.5, 'y')
    if lit:
        cv.ellipse(15.5, 13, 7.5, 10.5, 'z')
        cv.ellipse(15.5, 13, 5, 8, 'w')
    else:
        cv.ellipse(15.5, 13, 7.5, 10.5, 'b')
        cv.ellipse(15.5, 13, 6.5, 9.5, 'c')
        for y in range(16, 24):
            for x in range(9, 23):
                if cv.get(x, y) == 'c' and (x + y) % 3 == 0:
                    cv.set(x, y, 'b')
        for i in range(6):
            cv.set(11 + i // 2, 9 - i, 'w')
            cv.set(12 + i // 2, 9 - i, 'w')
        cv.set(18, 15, 'w')
    cv.set(15, 0, 'z')
    cv.set(16, 0, 'z')
    cv.rect(13, 26, 18, 27, 'Y')                 # neck of the stand
    cv.rect(8, 28, 23, 30, 'y')                  # foot
    cv.hline(8, 23, 30, 'A')
    if lit:
        for x, y in ((2, 4), (29, 6), (3, 20), (28, 19), (15, 1)):
            cv.set(x, y, 'z')
        for x, y in ((1, 12), (30, 12)):
            cv.hline(x - 1, x + 1, y, 'y')
            cv.vline(x, y - 1, y + 1, 'y')
    cv.outline('K')
    return cv


def ivy():
    """One ivy segment. The stem enters at the top and leaves at the bottom at
    the same place, so segments stacked 32 apart join into one vine."""
    cv = Canvas(32, 32)
    stem = {}
    for y in range(32):
        stem[y] = round(15.5 + 3.5 * math.sin(y / 32 * 2 * math.pi))
    leaves = [(7, 5, -1), (24, 13, 1), (8, 21, -1), (24, 28, 1)]
    for lx, ly, side in leaves:
        # stalk from the stem out to the leaf
        sx = stem[ly]
        cv.line(sx, ly, lx - 3 * side, ly + 1, 'G')
        for dy in range(-3, 4):
            half = 4 - abs(dy)
            for dx in range(-half - 1, half + 2):
                cv.set(lx + dx, ly + dy, 'g')
        cv.line(lx - 4 * side, ly + 1, lx + 3 * side, ly - 1, 'G')
        cv.set(lx - side, ly - 2, 'l')
        cv.set(lx, ly - 2, 'l')
        cv.set(lx + side, ly - 1, 'l')
    cv.outline('f')
    for y in range(32):
        cv.set(stem[y], y, 'G')
        cv.set(stem[y] + 1, y, 'f')
    return cv


def donut():
    cv = Canvas(32, 32)
    cx, cy = 15.5, 16.5
    cv.ring(cx, cy, 4.5, 12.5, 'o')
    cv.ring(cx, cy, 4.5, 11.5, 'u')
    # icing over the top two thirds, with a wavy lower edge
    for y in range(32):
        for x in range(32):
            d = math.hypot(x - cx, y - cy)
            if 5.5 <= d <= 11.0 and y - cy < 3 + 2 * math.sin(x * 0.9):
                cv.set(x, y, 'p')
    for x, y in ((13, 7), (21, 9), (8, 12), (24, 15), (11, 16), (18, 6)):
        cv.set(x, y, 'q')
    for (x, y), c in zip(((10, 8), (17, 8), (22, 12), (7, 16), (25, 19), (15, 5), (20, 16)),
                         'ywbygwb'):
        cv.set(x, y, c)
        cv.set(x + 1, y, c)
    cv.ring(cx, cy, 11.6, 12.5, 'O')
    cv.outline('K')
    return cv


def spike():
    """A spiked steel ball: dangerous from every side, as the circling ones are."""
    cv = Canvas(32, 32)
    cx, cy = 15.5, 15.5
    for k in range(8):
        a = k * math.pi / 4
        for t in range(16):
            r = 7 + t * 0.55
            half = max(0.0, 2.4 * (1 - t / 15))
            px = cx + r * math.cos(a)
            py = cy + r * math.sin(a)
            for s in (-half, 0, half):
                cv.set(round(px - s * math.sin(a)), round(py + s * math.cos(a)), 'M' if t < 12 else 'm')
    cv.disc(cx, cy, 8.5, 'M')
    cv.disc(cx - 1, cy - 1, 7, '3')
    cv.disc(cx - 2.5, cy - 2.5, 3.5, '4')
    cv.set(12, 12, 'w')
    cv.set(13, 12, 'w')
    cv.set(12, 13, 'w')
    cv.outline('K')
    return cv


def drink():
    """The power-up drink: a round flask of glowing pink juice."""
    cv = Canvas(32, 32)
    cv.disc(15.5, 21, 9, 'c')                    # glass
    cv.rect(13, 6, 18, 13, 'c')                  # neck
    cv.rect(12, 3, 19, 6, 'o')                   # cork
    cv.hline(12, 19, 3, 'u')
    cv.disc(15.5, 22, 7.5, 'p')                  # juice
    for y in range(12, 18):
        for x in range(5, 27):
            if cv.get(x, y) == 'p':
                cv.set(x, y, 'c')
    cv.hline(9, 22, 17, 'E')
    cv.disc(15.5, 23, 3, 'P')                    # heart-ish glow in the middle
    cv.set(14, 21, 'q')
    for y in range(15, 24):
        cv.set(9 if y > 17 else 10, y, 'w')
    cv.set(11, 15, 'w')
    cv.set(14, 8, 'w')
    cv.set(14, 9, 'w')
    for x, y in ((25, 6), (27, 10), (6, 8)):
        cv.set(x, y, 'y')
    cv.outline('K')
    return cv


def lift(vertical):
    """A lift fills its cell like a block, so she stands on its top edge.
    Arrows tell how it travels: up and down, or left and right."""
    cv = Canvas(32, 32, 'm')
    cv.rect(0, 0, 31, 31, 'M')
    cv.rect(1, 1, 30, 30, 'm')
    cv.rect(3, 3, 28, 28, 'a' if vertical else 't')
    cv.frame(3, 3, 28, 28, 'A' if vertical else 'T')
    arrow = 'w'
    if vertical:
        for i in range(5):
            cv.hline(15 - i, 16 + i, 6 + i, arrow)
            cv.hline(15 - i, 16 + i, 25 - i, arrow)
        cv.rect(14, 11, 17, 20, arrow)
    else:
        for i in range(5):
            cv.vline(6 + i, 15 - i, 16 + i, arrow)
            cv.vline(25 - i, 15 - i, 16 + i, arrow)
        cv.rect(11, 14, 20, 17, arrow)
    for x, y in ((1, 1), (30, 1), (1, 30), (30, 30)):
        cv.set(x, y, '.')
    cv.hline(1, 30, 1, 'w')
    cv.set(0, 0, '.')
    cv.set(31, 0, '.')
    cv.set(0, 31, '.')
    cv.set(31, 31, '.')
    return cv


def spring(pressed):
    """A coil spring between two plates; pressed, the coil squats."""
    cv = Canvas(32, 32)
    top = 14 if pressed else 2
    base = 27
    coil_top, coil_bottom = top + 5, base - 1
    turns = 3
    pitch = (coil_bottom - coil_top) / turns
    for i in range(turns):
        y0 = coil_top + i * pitch
        # back half of the turn first, darker, then the front half over it
        cv.line(23, round(y0), 8, round(y0 + pitch / 2), 'M')
        cv.line(8, round(y0 + pitch / 2), 23, round(y0 + pitch), 'm')
    cv.rect(3, base, 28, 31, 'M')                # base
    cv.hline(3, 28, base, 'm')
    cv.rect(2, top, 29, top + 4, 'r')            # top plate
    cv.hline(2, 29, top, 'E')
    cv.hline(2, 29, top + 4, 'R')
    cv.outline('K')
    return cv


def warp(frame):
    """A warp member: a swirl of light in a dark frame. Each frame turns the
    swirl a third of the way round and pulses the glow at its heart, so the
    portal seems to spin and blink."""
    colours = ['x', 'v', 'V', 'B']
    cv = Canvas(32, 32, 'K')
    for y in range(32):
        for x in range(32):
            d = math.hypot(x - 15.5, y - 15.5)
            a = math.atan2(y - 15.5, x - 15.5) + frame * 2 * math.pi / 3
            k = int(d / 3.2 + 2 * a / math.pi) % len(colours)
            if d < 13.5:
                cv.set(x, y, colours[k])
    glow = ('w', 'z', 'x')[frame]
    cv.disc(15.5, 15.5, (4.5, 3.5, 2.5)[frame], 'x')
    cv.disc(15.5, 15.5, (3, 2, 1.2)[frame], glow)
    cv.frame(0, 0, 31, 31, 'V')
    cv.frame(1, 1, 30, 30, 'K')
    for x, y in ((0, 0), (31, 0), (0, 31), (31, 31)):
        cv.set(x, y, 'y')
    return cv


def main():
    mirror(False).write('objects/goal', 'The goal: a mirror on a stand.')
    mirror(True).write('objects/goal_lit', 'The goal lit up while she steps into it.')
    ivy().write('objects/ivy', 'Ivy segment; tiles seamlessly when stacked 32 pixels apart.')
    donut().write('objects/donut', 'Donut with pink icing and sprinkles.')
    spike().write('objects/spike', 'Spike: a spiked steel ball.')
    drink().write('objects/drink', 'The power-up drink.')
    lift(True).write('objects/lift_updown', 'Lift of the odd slots (up and down arrows).')
    lift(False).write('objects/lift_sideways', 'Lift of the even slots (left and right arrows).')
    spring(False).write('objects/spring', 'Spring, relaxed.')
    spring(True).write('objects/spring_pressed', 'Spring, pressed down.')
    for f in range(3):
        warp(f).write('objects/warp%d' % (f + 1), 'Warp, frame %d of 3 (opaque).' % (f + 1))


if __name__ == '__main__':
    main()
