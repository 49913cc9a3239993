"""Pelo, our heroine: a girl with a chestnut ponytail, a red ribbon and a sky
blue dress. Each pose is one 32x32 picture facing right; the sheet list
mirrors them for the left-facing cells and recolours them for the powered-up
sheet, so every sheet shares one set of masks.

Heads and dresses are drawn by hand below as character art; arms and legs are
laid on as short strokes so each pose only says where hands and feet go."""
import sys

from pix import Canvas, preview

# Feet rest on the bottom row: she stands on the block below her cell.
FOOT = 31

HEAD_RIGHT = [
    "........hhhhhh........",
    "......hhjjjjjhhh......",
    "..rr.hhjjhhhhhhhh.....",
    ".rrRrhhhhhhhhhhhhh....",
    ".rrrrhhhhhhhhhhhhhh...",
    "..rhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhshhhsh..",
    "hhhhhhhhhhhsshssssssh.",
    "hhhhhhhhhhsssssssKsss.",
    "hhhHhhhhhssssssssKwss.",
    "hhhHhhhhhssssssssKKss.",
    ".hhHHhhhhsssssnnssss..",
    ".hhhHHhhhhsssssssRss..",
    "..hhHH..hhSsssssss....",
    "...hH.....SSSssss.....",
    "....H.................",
]

HEAD_FRONT = [
    "......hhhhhhhh..rr..",
    "....hhjjjjjhhhhrRrr.",
    "...hhjjhhhhhhhhhrrr.",
    "..hhhhhhhhhhhhhhhr..",
    "..hhhhhhhhhhhhhhhh..",
    ".hhhhhshhhhhhshhhhh.",
    ".hhhssssshhssssshhh.",
    ".hhsssssssssssssshh.",
    ".hhssKKssssssKKsshh.",
    ".hhssKwssssssKwsshh.",
    ".hhssKKssssssKKsshh.",
    "hhhsnnssssssssnnshhh",
    "hHhssssssRRsssssshHh",
    "hHh.sSssssssssSs.hHh",
    "hH....SSssssSS....Hh",
    "H..................H",
]

HEAD_BACK = [
    ".......hhhhhhhh.rr..",
    ".....hhjjjjjhhhrRrr.",
    "....hhjjhhhhhhhhrrr.",
    "...hhhhhhhhhhhhhhr..",
    "..hhhhhhhhhhhhhhhh..",
    "..hhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhh.",
    ".hhhhhhhhhhhhhhhhhh.",
    ".hhhhhhhHhhhhhhhhhh.",
    ".hhhhhhhHHhhhhhhhhh.",
    ".HhhhhhhHhhhhhhhhhH.",
    "..HhhhhhHHhhhhhhhH..",
    "...HHhhhhHhhhhhHH...",
    ".....HHhhhhhhHH.....",
    ".......hhhhhh.......",
    "........hhhh........",
    ".........HH.........",
]

DRESS = [
    "...ddeeedd...",
    "...dwwwwwd...",
    "...ddwrwdd...",
    "...dddrddd...",
    "...ddddddd...",
    "..dddddddDd..",
    "..ddddddddD..",
    ".dddddddddDd.",
    ".dDdddDddddD.",
    "dDDdDDdDDdDDd",
]

DRESS_BACK = [
    "...ddeeedd...",
    "...ddddddd...",
    "...ddddddd...",
    "...ddrrrdd...",
    "...ddrRrdd...",
    "..dddddddDd..",
    "..ddddddddD..",
    ".dddddddddDd.",
    ".dDdddDddddD.",
    "dDDdDDdDDdDDd",
]


def stamp(cv, rows, ox, oy):
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != '.':
                cv.set(ox + x, oy + y, c)


def limb(cv, x0, y0, x1, y1, c, shade):
    """A two-pixel-thick stroke: the lower/right pixel takes the shade."""
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = round(x0 + (x1 - x0) * i / n)
        y = round(y0 + (y1 - y0) * i / n)
        cv.set(x, y, c)
        if abs(x1 - x0) > abs(y1 - y0):
            cv.set(x, y + 1, shade)
        else:
            cv.set(x + 1, y, shade)


def leg(cv, hip, foot, sole=1):
    """Hip (x, y) to foot (x, y); a white sock and a red shoe at the foot.
    sole is the way the toe points (1 right, -1 left)."""
    (hx, hy), (fx, fy) = hip, foot
    limb(cv, hx, hy, fx, fy - 2, 's', 'S')
    cv.set(fx, fy - 2, 'w')
    cv.set(fx + 1, fy - 2, 'w')
    lo, hi = (fx - 1, fx + 2) if sole > 0 else (fx - 1, fx + 2)
    if sole > 0:
        cv.hline(fx, fx + 2, fy - 1, 'R')
        cv.hline(fx, fx + 2, fy, 'R')
        cv.set(fx + 2, fy - 1, 'r')
    else:
        cv.hline(fx - 1, fx + 1, fy - 1, 'R')
        cv.hline(fx - 1, fx + 1, fy, 'R')
        cv.set(fx - 1, fy - 1, 'r')


def arm(cv, shoulder, hand):
    """A white puffed sleeve over the first part, so the arm reads over the dress."""
    (sx, sy), (hx, hy) = shoulder, hand
    limb(cv, sx, sy, hx, hy, 's', 'S')
    cv.rect(hx, hy, hx + 1, hy + 1, 's')
    n = max(abs(hx - sx), abs(hy - sy), 1)
    for i in range(min(n, 3) + 1):
        x = round(sx + (hx - sx) * i / n)
        y = round(sy + (hy - sy) * i / n)
        cv.rect(x - 1, y - 1, x + 1, y, 'w')


# Where the pieces go in each pose, for a body whose dress top is at `top`.
# Arms: (shoulder, hand) pairs; the first arm is the far one, drawn first.
def side_pose(legs, arms, top=16, head_dy=0):
    cv = Canvas(32, 32)
    far_arm, near_arm = arms
    arm(cv, *far_arm)
    for l in legs:
        leg(cv, *l)
    stamp(cv, DRESS, 10, top)
    stamp(cv, HEAD_RIGHT, 5, top - 15 + head_dy)
    cv.outline('K')
    near(cv, near_arm)
    return cv


def near(cv, near_arm):
    """The arm nearest to us, outlined on its own so it reads over the body:
    dark where it meets the background, dress shade where it lies on the dress."""
    layer = Canvas(32, 32)
    arm(layer, *near_arm)
    layer.replace('S', 's')
    layer.outline('Q')
    for y in range(32):
        for x in range(32):
            c = layer.px[y][x]
            if c == '.':
                continue
            if c == 'Q':
                under = cv.px[y][x]
                if under in 'de':
                    c = 'D'
                elif under in 'DK':
                    c = under
                else:
                    c = 'K'
            cv.px[y][x] = c


def walk(step):
    # Hips at y 26 under the skirt; strides get wider at 0 and 2, the
    # middle picture has the feet passing each other.
    legs = {
        0: (((14, 25), (10, FOOT)), ((18, 25), (21, FOOT))),
        1: (((15, 25), (14, FOOT)), ((17, 25), (18, FOOT))),
        2: (((14, 25), (19, FOOT)), ((18, 25), (13, FOOT))),
    }[step]
    arms = {
        0: (((18, 18), (22, 21)), ((15, 18), (10, 21))),
        1: (((18, 18), (19, 23)), ((15, 18), (15, 23))),
        2: (((16, 18), (11, 21)), ((16, 18), (22, 21))),
    }[step]
    return side_pose(legs, arms)


def stand():
    return side_pose((((14, 25), (13, FOOT)), ((18, 25), (18, FOOT))),
                     (((18, 18), (20, 23)), ((14, 18), (12, 23))))


def ride():
    # feet apart, knees soft, arms out for balance
    return side_pose((((14, 25), (10, FOOT)), ((18, 25), (21, FOOT))),
                     (((19, 18), (25, 17)), ((14, 18), (8, 17))))


def rise():
    # one knee up, arms thrown up
    cv = side_pose((((14, 24), (12, 29)), ((18, 24), (21, 27))),
                   (((15, 17), (10, 21)), ((18, 17), (26, 13))), top=15)
    return cv


def fall():
    # legs dangling, arms up and out, hair lifting
    cv = side_pose((((14, 25), (13, FOOT)), ((18, 25), (20, 30))),
                   (((19, 18), (25, 13)), ((14, 18), (7, 13))))
    return cv


def front():
    cv = Canvas(32, 32)
    arm(cv, (12, 18), (10, 23))
    arm(cv, (20, 18), (21, 23))
    leg(cv, (14, 25), (13, FOOT), -1)
    leg(cv, (17, 25), (18, FOOT), 1)
    stamp(cv, DRESS, 10, 16)
    stamp(cv, HEAD_FRONT, 6, 1)
    cv.outline('K')
    return cv


def climb():
    # seen from behind, one hand high on the vine, one foot raised
    cv = Canvas(32, 32)
    leg(cv, (14, 25), (13, FOOT), -1)
    leg(cv, (17, 25), (19, 28), 1)
    stamp(cv, DRESS_BACK, 10, 16)
    stamp(cv, HEAD_BACK, 6, 0)
    cv.outline('K')
    near(cv, ((20, 17), (22, 9)))
    near(cv, ((12, 17), (9, 4)))
    return cv


def hit():
    cv = Canvas(32, 32)
    arm(cv, (12, 18), (6, 11))
    arm(cv, (20, 18), (25, 11))
    leg(cv, (14, 25), (9, 30), -1)
    leg(cv, (18, 25), (23, 30), 1)
    stamp(cv, DRESS, 10, 16)
    stamp(cv, HEAD_FRONT, 6, 1)
    # dizzy eyes and an open mouth
    for ex in (11, 20):
        for dx, dy in ((0, 0), (2, 0), (1, 1), (0, 2), (2, 2)):
            cv.set(ex + dx, 9 + dy, 'K')
        for dx, dy in ((1, 0), (0, 1), (2, 1), (1, 2)):
            cv.set(ex + dx, 9 + dy, 's')
    cv.rect(15, 13, 16, 14, 'R')
    cv.hline(15, 16, 12, 's')
    # a bump of stars over her head
    for x, y in ((4, 3), (27, 2), (15, 0)):
        cv.set(x, y, 'y')
    cv.outline('K')
    return cv


POSES = {
    'walk0': (lambda: walk(0), 'walking, first step (facing right)'),
    'walk1': (lambda: walk(1), 'walking, feet passing'),
    'walk2': (lambda: walk(2), 'walking, second step'),
    'stand': (stand, 'standing still'),
    'rise': (rise, 'rising in a jump'),
    'fall': (fall, 'falling'),
    'front': (front, 'standing at a stage start, seen from the front'),
    'ride': (ride, 'riding a lift, arms out for balance'),
    'climb': (climb, 'holding the ivy, seen from behind'),
    'hit': (hit, 'hit by a spike'),
}


def main():
    if len(sys.argv) > 1 and sys.argv[1] == '--preview':
        preview([f() for f, _ in POSES.values()], sys.argv[2])
        return
    for k, (f, note) in POSES.items():
        f().write('heroine/' + k, 'Pelo ' + note + '.')


if __name__ == '__main__':
    main()
