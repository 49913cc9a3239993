"""Block tiles, the crate and the hidden-stage tile: 32x32, opaque.
Textures are drawn from a fixed seed so a rerun writes the same sources."""
import random

from pix import Canvas


def bevel(cv, light, dark, inner=None):
    """Lit top-left edge, shaded bottom-right edge: every block reads as a solid cube."""
    cv.hline(0, 31, 0, light)
    cv.vline(0, 0, 31, light)
    cv.hline(0, 31, 31, dark)
    cv.vline(31, 0, 31, dark)
    if inner:
        cv.hline(1, 30, 30, inner)
        cv.vline(30, 1, 30, inner)


def meadow():
    """Stages 1, 10, 15, 20 and the title: grass on soft earth."""
    rnd = random.Random(1)
    cv = Canvas(32, 32, 'o')
    for _ in range(60):
        cv.set(rnd.randrange(32), rnd.randrange(9, 32), rnd.choice('OOu'))
    # pebbles
    for x, y in ((6, 17), (21, 24), (13, 27), (26, 14)):
        cv.rect(x, y, x + 2, y + 1, 'i')
        cv.hline(x, x + 2, y + 2, 'I')
    cv.rect(0, 0, 31, 6, 'g')
    for x in range(32):
        depth = 7 + (2 if x % 5 in (1, 2) else 0) + (1 if x % 7 == 3 else 0)
        cv.vline(x, 6, depth, 'g')
        cv.set(x, depth + 1, 'G')
    for x in range(0, 32, 3):
        cv.set(x + 1, 1 + (x % 2), 'l')
        cv.set(x, 3 + (x % 4 == 0), 'l')
    cv.hline(0, 31, 0, 'l')
    cv.vline(31, 0, 31, 'U')
    cv.hline(0, 31, 31, 'U')
    cv.vline(0, 8, 30, 'u')
    return cv


def brick():
    """Stages 2, 6, 11, 16, 21: warm red bricks."""
    cv = Canvas(32, 32, '4')
    cv.colour('5', 'c8503c')
    cv.colour('6', '8c2c24')
    cv.colour('7', 'f08c6c')
    for row in range(4):
        y0 = row * 8
        off = 0 if row % 2 == 0 else 8
        for bx in range(-16, 48, 16):
            x0 = bx + off
            cv.rect(x0 + 1, y0 + 1, x0 + 15, y0 + 7, '5')
            cv.hline(x0 + 1, x0 + 14, y0 + 1, '7')
            cv.hline(x0 + 1, x0 + 15, y0 + 7, '6')
            cv.vline(x0 + 15, y0 + 1, y0 + 7, '6')
    cv.set(5, 4, '7')
    cv.set(22, 20, '6')
    cv.hline(0, 31, 31, '1')
    cv.vline(31, 0, 31, '1')
    return cv


def ice():
    """Stages 3, 7, 12, 17, 22: glassy ice with facets and a shine."""
    cv = Canvas(32, 32, 'c')
    for y in range(32):
        for x in range(32):
            if (x + y) % 16 < 5:
                cv.set(x, y, 'b')
            if (x - y) % 22 == 0:
                cv.set(x, y, 'C')
    for i in range(4, 14):
        cv.set(i, 17 - i, 'w')
        cv.set(i + 1, 17 - i, 'w')
    cv.set(24, 22, 'w')
    cv.set(25, 21, 'w')
    bevel(cv, 'w', 'B', 'C')
    return cv


def stone():
    """Stages 4, 8, 13, 18 and 23: grey cut stones."""
    cv = Canvas(32, 32, '2')
    stones = [(1, 1, 13, 9), (15, 1, 30, 9), (1, 11, 8, 19), (10, 11, 22, 19),
              (24, 11, 30, 19), (1, 21, 15, 30), (17, 21, 30, 30)]
    for x0, y0, x1, y1 in stones:
        cv.rect(x0, y0, x1, y1, '3')
        cv.hline(x0, x1 - 1, y0, '4')
        cv.vline(x0, y0, y1 - 1, '4')
        cv.hline(x0 + 1, x1, y1, '1')
        cv.vline(x1, y0 + 1, y1, '1')
    for x, y in ((5, 5), (20, 4), (14, 15), (6, 25), (25, 26), (27, 15)):
        cv.set(x, y, '2')
        cv.set(x + 1, y, '4')
    return cv


def candy():
    """Stages 5, 9, 14, 19 and 24: a pink biscuit block with cream dots."""
    cv = Canvas(32, 32, 'p')
    for y in range(32):
        for x in range(32):
            if (x + y) % 12 < 4:
                cv.set(x, y, 'q')
    for x, y in ((7, 8), (23, 9), (15, 16), (8, 24), (24, 24)):
        cv.disc(x, y, 2, 'w')
        cv.set(x + 1, y + 1, 'x')
    cv.frame(2, 2, 29, 29, 'E')
    bevel(cv, 'q', 'P', 'P')
    return cv


def crate():
    """The pushable crate."""
    cv = Canvas(32, 32, 'o')
    for y in range(2, 30, 7):
        cv.hline(2, 29, y, 'O')
    cv.frame(0, 0, 31, 31, 'U')
    cv.frame(1, 1, 30, 30, 'u')
    cv.rect(2, 2, 5, 29, 'u')
    cv.rect(26, 2, 29, 29, 'u')
    cv.rect(2, 2, 29, 5, 'u')
    cv.rect(2, 26, 29, 29, 'u')
    cv.frame(2, 2, 29, 29, 'O')
    cv.frame(6, 6, 25, 25, 'O')
    for i in range(6, 26):
        cv.set(i, 31 - i, 'u')
        cv.set(i + 1, 31 - i, 'u')
        cv.set(i + 2, 31 - i, 'O')
    for x, y in ((3, 3), (28, 3), (3, 28), (28, 28)):
        cv.set(x, y, 'M')
    return cv


def secret():
    """Hidden stages 80 and 81: a night-violet block with gold stars."""
    cv = Canvas(32, 32, 'V')
    rnd = random.Random(80)
    for _ in range(40):
        cv.set(rnd.randrange(2, 30), rnd.randrange(2, 30), 'B')
    for cx, cy in ((9, 9), (22, 21)):
        cv.vline(cx, cy - 4, cy + 4, 'y')
        cv.hline(cx - 4, cx + 4, cy, 'y')
        cv.rect(cx - 1, cy - 1, cx + 1, cy + 1, 'z')
        for d in (-2, 2):
            cv.set(cx + d, cy + d, 'Y')
            cv.set(cx + d, cy - d, 'Y')
    for x, y in ((23, 6), (6, 24), (16, 14), (27, 12)):
        cv.set(x, y, 'x')
    bevel(cv, 'v', 'K', '1')
    return cv


def main():
    meadow().write('tiles/meadow', 'Block tile of stages 1, 10, 15, 20 and the title: grass on earth.')
    brick().write('tiles/brick', 'Block tile of stages 2, 6, 11, 16, 21: red bricks.')
    ice().write('tiles/ice', 'Block tile of stages 3, 7, 12, 17, 22: ice.')
    stone().write('tiles/stone', 'Block tile of stages 4, 8, 13, 18: cut stone.')
    candy().write('tiles/candy', 'Block tile of stages 5, 9, 14, 19: pink biscuit.')
    crate().write('tiles/crate', 'The pushable crate.')
    secret().write('tiles/secret', 'Block tile of the hidden stages 80 and 81.')


if __name__ == '__main__':
    main()
