"""Pelo, our heroine: a girl with a chestnut ponytail, a red ribbon and a sky
blue dress. Each pose is one 32x32 picture facing right; the sheet list
mirrors them for the left-facing cells and recolours them for the powered-up
sheet, so every sheet shares one set of masks."""
from pix import Canvas

# Feet rest on the bottom row: she stands on the block below her cell.
FOOT = 31


def head(cv, cx, cy, facing='right', face='normal'):
    cv.disc(cx, cy, 6.5, 's')
    # hair: top and back of the head
    for y in range(int(cy) - 8, int(cy) + 4):
        for x in range(int(cx) - 8, int(cx) + 9):
            dx, dy = x - cx, y - cy
            inside = dx * dx + dy * dy <= 7.6 ** 2
            if not inside:
                continue
            if facing == 'right':
                if dy < -2 + (dx > 2) * 0 or dx < -2 - dy * 0.3:
                    cv.set(x, y, 'h')
            elif facing == 'front':
                if dy < -2.5 or abs(dx) > 5.2:
                    cv.set(x, y, 'h')
            else:  # back view
                cv.set(x, y, 'h')
    if facing == 'right':
        # fringe and ponytail
        cv.hline(int(cx) + 1, int(cx) + 5, int(cy) - 3, 'h')
        cv.set(int(cx) + 5, int(cy) - 2, 'h')
        cv.rect(int(cx) - 11, int(cy) - 4, int(cx) - 7, int(cy) + 1, 'h')
        cv.rect(int(cx) - 12, int(cy) - 1, int(cx) - 9, int(cy) + 4, 'h')
        cv.set(int(cx) - 12, int(cy) + 5, 'H')
        cv.rect(int(cx) - 8, int(cy) - 6, int(cx) - 6, int(cy) - 4, 'r')  # ribbon
        cv.set(int(cx) - 9, int(cy) - 7, 'r')
        cv.set(int(cx) - 5, int(cy) - 7, 'r')
        cv.hline(int(cx) - 3, int(cx) + 1, int(cy) - 6, 'j')
        ex, ey = int(cx) + 3, int(cy)
        if face == 'hit':
            cv.set(ex - 1, ey - 1, 'K'); cv.set(ex + 1, ey - 1, 'K')
            cv.set(ex, ey, 'K')
            cv.set(ex - 1, ey + 1, 'K'); cv.set(ex + 1, ey + 1, 'K')
            cv.rect(ex - 1, ey + 3, ex, ey + 4, 'R')
        else:
            cv.vline(ex, ey - 1, ey + 1, 'K')
            cv.set(ex + 1, ey - 1, 'w')
            cv.set(ex - 1, ey + 2, 'n')
            cv.set(ex + 2, ey + 3, 'R')
    elif facing == 'front':
        cv.hline(int(cx) - 4, int(cx) + 4, int(cy) - 3, 'h')
        cv.rect(int(cx) - 9, int(cy) - 3, int(cx) - 7, int(cy) + 4, 'h')
        cv.rect(int(cx) + 7, int(cy) - 3, int(cx) + 9, int(cy) + 4, 'h')
        cv.rect(int(cx) + 4, int(cy) - 9, int(cx) + 7, int(cy) - 7, 'r')
        cv.hline(int(cx) - 2, int(cx) + 2, int(cy) - 6, 'j')
        for ex in (int(cx) - 3, int(cx) + 2):
            if face == 'hit':
                cv.set(ex - 1, int(cy) - 1, 'K'); cv.set(ex + 1, int(cy) - 1, 'K')
                cv.set(ex, int(cy), 'K')
                cv.set(ex - 1, int(cy) + 1, 'K'); cv.set(ex + 1, int(cy) + 1, 'K')
            else:
                cv.vline(ex, int(cy) - 1, int(cy) + 1, 'K')
                cv.set(ex, int(cy) - 1, 'w')
                cv.set(ex + (-1 if ex < cx else 1), int(cy) + 2, 'n')
        if face == 'hit':
            cv.rect(int(cx) - 1, int(cy) + 3, int(cx), int(cy) + 4, 'R')
        else:
            cv.hline(int(cx) - 1, int(cx), int(cy) + 3, 'R')
    else:
        cv.rect(int(cx) - 2, int(cy) + 4, int(cx) + 1, int(cy) + 9, 'h')
        cv.rect(int(cx) - 2, int(cy) - 7, int(cx) + 1, int(cy) - 5, 'r')
        cv.hline(int(cx) - 4, int(cx) + 3, int(cy) - 5, 'j')


def dress(cv, cx, top, bottom):
    for y in range(top, bottom + 1):
        half = 3 + (y - top) * 0.55
        cv.hline(round(cx - half), round(cx + half) - 1, y, 'd')
    cv.hline(round(cx - 3), round(cx + 2), top, 'e')
    cv.hline(round(cx - 3 - (bottom - top) * 0.55), round(cx + 2 + (bottom - top) * 0.55), bottom, 'D')
    cv.set(round(cx) - 1, top + 1, 'w')
    cv.set(round(cx), top + 1, 'w')


def leg(cv, x0, y0, x1, y1):
    cv.line(x0, y0, x1, y1 - 1, 's')
    cv.line(x0 + 1, y0, x1 + 1, y1 - 1, 'S')
    cv.hline(x1 - 1, x1 + 2, y1, 'R')
    cv.set(x1 + 2, y1 - 1, 'R')


def arm(cv, x0, y0, x1, y1):
    cv.line(x0, y0, x1, y1, 's')
    cv.set(x1, y1, 'S')


def pose(kind):
    cv = Canvas(32, 32)
    cx = 16
    if kind in ('walk0', 'walk1', 'walk2', 'stand', 'ride'):
        legs = {'walk0': ((14, 25, 11, FOOT), (18, 25, 21, FOOT)),
                'walk1': ((15, 25, 14, FOOT), (17, 25, 18, FOOT)),
                'walk2': ((15, 25, 19, FOOT), (17, 25, 13, FOOT)),
                'stand': ((14, 25, 13, FOOT), (17, 25, 18, FOOT)),
                'ride': ((14, 25, 11, FOOT), (17, 25, 20, FOOT))}[kind]
        arms = {'walk0': ((13, 17, 10, 22), (19, 17, 22, 21)),
                'walk1': ((13, 17, 12, 23), (19, 17, 20, 23)),
                'walk2': ((13, 17, 16, 22), (19, 17, 17, 22)),
                'stand': ((13, 17, 11, 23), (19, 17, 21, 23)),
                'ride': ((13, 17, 8, 18), (19, 17, 24, 18))}[kind]
        for l in legs:
            leg(cv, *l)
        dress(cv, cx, 16, 25)
        for a in arms:
            arm(cv, *a)
        head(cv, cx, 9, 'right')
    elif kind == 'rise':
        leg(cv, 14, 24, 12, 29)
        leg(cv, 17, 24, 20, 27)
        dress(cv, cx, 15, 24)
        arm(cv, 13, 16, 10, 10)
        arm(cv, 19, 16, 23, 10)
        head(cv, cx, 8, 'right')
    elif kind == 'fall':
        leg(cv, 14, 25, 13, FOOT)
        leg(cv, 17, 25, 20, 30)
        dress(cv, cx, 16, 25)
        arm(cv, 13, 17, 8, 14)
        arm(cv, 19, 17, 24, 14)
        head(cv, cx, 9, 'right')
    elif kind == 'front':
        leg(cv, 14, 25, 13, FOOT)
        leg(cv, 17, 25, 18, FOOT)
        dress(cv, cx, 16, 25)
        arm(cv, 12, 17, 10, 23)
        arm(cv, 19, 17, 21, 23)
        head(cv, cx - 0.5, 9, 'front')
    elif kind == 'climb':
        leg(cv, 14, 25, 13, FOOT)
        leg(cv, 17, 25, 19, 28)
        dress(cv, cx, 16, 25)
        arm(cv, 13, 17, 12, 6)
        arm(cv, 19, 17, 21, 14)
        head(cv, cx - 0.5, 9, 'back')
    elif kind == 'hit':
        leg(cv, 13, 25, 9, 30)
        leg(cv, 18, 25, 23, 30)
        dress(cv, cx, 16, 25)
        arm(cv, 12, 17, 6, 11)
        arm(cv, 20, 17, 26, 11)
        head(cv, cx - 0.5, 9, 'front', 'hit')
    cv.outline('K')
    return cv


def main():
    notes = {
        'walk0': 'walking, first step (facing right)',
        'walk1': 'walking, feet passing',
        'walk2': 'walking, second step',
        'stand': 'standing still',
        'rise': 'rising in a jump',
        'fall': 'falling',
        'front': 'standing at a stage start, seen from the front',
        'ride': 'riding a lift, arms out for balance',
        'climb': 'holding the ivy, seen from behind',
        'hit': 'hit by a spike',
    }
    for k, note in notes.items():
        pose(k).write('heroine/' + k, 'Pelo ' + note + '.')


if __name__ == '__main__':
    main()
