"""Title logo, title prompt, ending picture and its overlay, the panel's title
lettering. Lettering is rendered once from the IPA Gothic font into pixels
here; the sources then carry only pixels."""
import math

from pix import Canvas, read_pix, text_bitmap


def stamp(cv, bits, ox, oy, c):
    for y, row in enumerate(bits):
        for x, b in enumerate(row):
            if b:
                cv.set(ox + x, oy + y, c)


def thicken(bits, n=1):
    h, w = len(bits), len(bits[0])
    out = [[0] * (w + 2 * n) for _ in range(h + 2 * n)]
    for y in range(h):
        for x in range(w):
            if bits[y][x]:
                for dy in range(-n, n + 1):
                    for dx in range(-n, n + 1):
                        if abs(dx) + abs(dy) <= n:
                            out[y + n + dy][x + n + dx] = 1
    return out


def scale_bits(bits, k):
    return [[b for b in row for _ in range(k)] for row in bits for _ in range(k)]


def split_letters(bits):
    """Column ranges of the glyphs in a rendered word (split at empty columns)."""
    w = len(bits[0])
    filled = [any(row[x] for row in bits) for x in range(w)]
    spans, x = [], 0
    while x < w:
        if filled[x]:
            x0 = x
            while x < w and filled[x]:
                x += 1
            spans.append((x0, x))
        else:
            x += 1
    return spans


def logo():
    cv = Canvas(180, 100)
    bits = text_bitmap('Pelloria', 46, 'ipagp.ttf', 3)
    h = len(bits)
    word = Canvas(len(bits[0]) + 2, h + 10)
    # the letters hop: every other one sits a little higher
    for i, (x0, x1) in enumerate(split_letters(bits)):
        dy = 5 if i % 2 else 1
        for y in range(h):
            for x in range(x0, x1):
                if bits[y][x]:
                    word.set(x + 1, y + dy, '#')
    fat = thicken([[1 if c == '#' else 0 for c in row] for row in word.px], 1)
    ox = (180 - len(fat[0])) // 2
    oy = 10
    shades = ['z', 'y', 'y', 'a', 'a', 'p', 'P']
    for y, row in enumerate(fat):
        for x, b in enumerate(row):
            if b:
                cv.set(ox + x + 2, oy + y + 3, 'V')     # drop shadow
    for y, row in enumerate(fat):
        for x, b in enumerate(row):
            if b:
                cv.set(ox + x, oy + y, shades[min(len(shades) - 1, y * len(shades) // len(fat))])
    # a gloss band across the upper letters
    for y in range(len(fat) // 5, len(fat) // 5 + 2):
        for x in range(len(fat[0])):
            if fat[y][x] and fat[y - 2][x] and (x + y) % 6 != 0:
                cv.set(ox + x, oy + y, 'w')
    cv.outline('K')
    cv.outline('w')
    cv.outline('K')
    # beneath: a ribbon of stars and a donut at each end
    d = read_pix('objects/donut')
    cv.blit(d, 6, 66)
    cv.blit(d, 142, 66)
    for i, x in enumerate(range(46, 138, 12)):
        y = 82 + (2 if i % 2 else -2)
        c = 'y' if i % 2 else 'x'
        cv.hline(x - 2, x + 2, y, c)
        cv.vline(x, y - 2, y + 2, c)
        cv.set(x, y, 'w')
    cv.outline('K')
    return cv


def prompt():
    """White on a dark double rim, with the menu command's name picked out in yellow."""
    cv = Canvas(220, 30)
    parts = [('メニューの', 'w'), ('「始めから」', 'y'), ('でスタート!', 'w')]
    rendered = [(text_bitmap(t, 12, 'ipag.ttf'), c) for t, c in parts]
    gap = 4
    w = sum(len(b[0]) for b, _ in rendered) + gap * (len(rendered) - 1)
    h = max(len(b) for b, _ in rendered)
    x = (220 - w) // 2
    oy = (30 - h) // 2
    for bits, c in rendered:
        # glyphs are trimmed to their ink, so line their bottoms up on one baseline
        y = oy + h - len(bits) if c == 'w' else oy
        stamp(cv, bits, x + 1, y + 1, 'K')
        stamp(cv, bits, x, y, c)
        x += len(bits[0]) + gap
    cv.outline('K')
    # A second rim in black keeps the words readable over whatever drifts
    # behind them on the title: a donut's icing is as light as the letters.
    cv.outline('k')
    return cv


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def ending_picture():
    """The ending: Pelo under a sunset sky on a hill of flowers, holding a
    donut balloon while more of them float away."""
    cv = Canvas(317, 317)
    sky = ['0', '5', '6', '7', '8', '9']
    cv.colour('0', '302868')
    cv.colour('5', '583888')
    cv.colour('6', '9048a0')
    cv.colour('7', 'd05c98')
    cv.colour('8', 'f08878')
    cv.colour('9', 'ffb868')
    for y in range(317):
        pos = min(len(sky) - 1.001, y * (len(sky) - 1) / 215)
        band = int(pos)
        frac = pos - band
        for x in range(317):
            # ordered dither between bands keeps the gradient soft in few colours
            c = sky[band + 1] if frac * 16 > BAYER4[y % 4][x % 4] + 0.5 else sky[band]
            cv.set(x, y, c)
    for i in range(40):
        x, y = (i * 97 + 13) % 317, (i * 53 + 7) % 110
        cv.set(x, y, 'w' if i % 3 else 'x')
    for cx, cy in ((48, 30), (268, 22)):
        cv.hline(cx - 2, cx + 2, cy, 'z')
        cv.vline(cx, cy - 2, cy + 2, 'z')
    cv.disc(158, 212, 50, 'z')                  # setting sun
    cv.disc(158, 212, 43, 'y')
    # a long pink cloud across the sun
    for cx, cy, rx in ((120, 175, 30), (170, 170, 26), (205, 180, 20), (60, 120, 18), (250, 100, 22)):
        cv.ellipse(cx, cy, rx, 4, 'q')
        cv.ellipse(cx + 3, cy + 2, rx - 4, 2.5, 'p')
    # hills
    for x in range(317):
        h1 = 222 + 18 * math.sin(x / 50) + 8 * math.sin(x / 17)
        for y in range(int(h1), 317):
            cv.set(x, y, 'G')
        cv.set(x, int(h1), 'g')
        h2 = 252 + 14 * math.sin(x / 40 + 2)
        for y in range(int(h2), 317):
            cv.set(x, y, 'g')
        cv.set(x, int(h2), 'l')
    for i in range(70):
        x = (i * 53) % 317
        y = 266 + (i * 31) % 48
        petal = 'p' if i % 3 else 'y'
        cv.set(x, y + 1, 'G')
        cv.set(x - 1, y, petal)
        cv.set(x + 1, y, petal)
        cv.set(x, y - 1, petal)
        cv.set(x, y, 'z' if i % 3 else 'a')
    # heroine, three times her size
    hero = read_pix('heroine/front')
    big = Canvas(96, 96)
    for y in range(96):
        for x in range(96):
            big.px[y][x] = hero.px[y // 3][x // 3]
    hx, hy = 110, 190
    donut = read_pix('objects/donut')
    # her own balloon, its string in her right hand
    cv.line(hx + 21 * 3 + 3, hy + 23 * 3, 216, 152, 'w')
    cv.blit(donut, 200, 122)
    cv.blit(big, hx, hy)
    for ox, oy in ((24, 150), (262, 136), (58, 52), (226, 50), (14, 230)):
        cv.line(ox + 16, oy + 31, ox + 12 + (ox % 9), oy + 58, 'w')
        cv.blit(donut, ox, oy)
    return cv


def ending_overlay():
    """Congratulations on a cream plaque, so they read over any part of the picture."""
    cv = Canvas(316, 316)
    x0, y0, x1, y1 = 22, 26, 293, 150
    r = 10
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            dx = max(x0 + r - x, 0, x - (x1 - r))
            dy = max(y0 + r - y, 0, y - (y1 - r))
            if dx * dx + dy * dy <= r * r:
                cv.set(x, y, 'z')
    # a gold rim just inside the edge
    inner = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
             if cv.get(x, y) == 'z' and any(cv.get(x + dx, y + dy) in (None, '.')
                                           for dx in (-3, 0, 3) for dy in (-3, 0, 3))]
    for x, y in inner:
        cv.set(x, y, 'y')
    cv.outline('Y')
    cv.outline('K')
    big = thicken(text_bitmap('おめでとう!', 34, 'ipagp.ttf', 2), 1)
    w, h = len(big[0]), len(big)
    ox = (316 - w) // 2
    for y, row in enumerate(big):
        for x, b in enumerate(row):
            if b:
                cv.set(ox + x + 2, 40 + y + 2, 'E')         # soft shadow
    for y, row in enumerate(big):
        for x, b in enumerate(row):
            if b:
                cv.set(ox + x, 40 + y, 'P' if y > h * 0.55 else 'r')
    small = text_bitmap('ぜんぶのステージをクリア!', 16, 'ipagp.ttf')
    stamp(cv, small, (316 - len(small[0])) // 2, 96, 'U')
    thanks = text_bitmap('Thank you for playing', 14, 'ipagp.ttf')
    stamp(cv, thanks, (316 - len(thanks[0])) // 2, 120, 'V')
    for x, y in ((38, 40), (277, 40), (38, 134), (277, 134)):
        cv.hline(x - 3, x + 3, y, 'a')
        cv.vline(x, y - 3, y + 3, 'a')
        cv.set(x, y, 'w')
    return cv


def panel_lettering():
    cv = Canvas(81, 49, 'k')
    bits = thicken(text_bitmap('Pelloria', 21, 'ipagp.ttf'), 1)
    w, h = len(bits[0]), len(bits)
    ox, oy = (81 - w) // 2, 5
    shades = ['z', 'y', 'y', 'a', 'p', 'P']
    for y, row in enumerate(bits):
        for x, b in enumerate(row):
            if b:
                cv.set(ox + x, oy + y, shades[min(len(shades) - 1, y * len(shades) // h)])
    # the letters' rim, drawn only onto the black around them
    rim = []
    for y in range(49):
        for x in range(81):
            if cv.px[y][x] == 'k' and any((cv.get(x + dx, y + dy) or 'k') not in 'kV'
                                         for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                rim.append((x, y))
    for x, y in rim:
        cv.set(x, y, 'V')
    for i, x in enumerate(range(8, 74, 11)):
        c = 'p' if i % 2 == 0 else 'y'
        cv.set(x, 34, c)
        cv.hline(x - 1, x + 1, 35, c)
        cv.set(x, 36, c)
    small = text_bitmap('Ver1.3C', 10, 'ipag.ttf')
    stamp(cv, small, (81 - len(small[0])) // 2, 39, '4')
    return cv


def main():
    logo().write('title/logo', 'The title logo "Pelloria".')
    prompt().write('title/prompt', 'Title prompt: start from the menu.')
    ending_picture().write('ending/picture', 'The ending picture (opaque).')
    ending_overlay().write('ending/overlay', 'Congratulations shown over the ending for its first seconds.')
    panel_lettering().write('panel/lettering', 'Title lettering of the status panel, on black.')


if __name__ == '__main__':
    main()
