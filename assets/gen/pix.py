"""Small drawing kit for our picture generators: a character canvas that is
written out in the .pix text format pelo-artgen reads."""
import math
import os
import subprocess

ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Canvas:
    def __init__(self, w, h, fill='.'):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]
        self.colours = {}  # extra characters of this picture only

    def colour(self, ch, rgb):
        self.colours[ch] = rgb

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return None

    def set(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Filled, inclusive corners."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry - 1), int(cy + ry + 2)):
            for x in range(int(cx - rx - 1), int(cx + rx + 2)):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.set(x, y, c)

    def ring(self, cx, cy, r0, r1, c):
        for y in range(int(cy - r1 - 1), int(cy + r1 + 2)):
            for x in range(int(cx - r1 - 1), int(cx + r1 + 2)):
                d = math.hypot(x - cx, y - cy)
                if r0 <= d <= r1:
                    self.set(x, y, c)

    def outline(self, c, where='.'):
        """Puts c on every clear pixel that touches a drawn one (4-neighbours)."""
        marks = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != where:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = self.get(x + dx, y + dy)
                    if n is not None and n != '.' and n != c:
                        marks.append((x, y))
                        break
        for x, y in marks:
            self.px[y][x] = c

    def replace(self, old, new):
        for row in self.px:
            for i, ch in enumerate(row):
                if ch == old:
                    row[i] = new

    def blit(self, other, ox, oy, flip=False):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][other.w - 1 - x if flip else x]
                if c != '.':
                    self.set(ox + x, oy + y, c)
        for k, v in other.colours.items():
            self.colours.setdefault(k, v)

    def write(self, name, comment):
        path = os.path.join(ASSETS, name + '.pix')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            for line in comment.strip().splitlines():
                f.write('# ' + line + '\n')
            f.write('size %d %d\n' % (self.w, self.h))
            for k in sorted(self.colours):
                f.write('colour %s %s\n' % (k, self.colours[k]))
            f.write('pixels\n')
            for row in self.px:
                f.write(''.join(row) + '\n')


def read_pix(name):
    """Loads a .pix back as a Canvas, so generators can reuse hand-drawn pictures."""
    path = os.path.join(ASSETS, name + '.pix')
    lines = open(path).read().splitlines()
    cv = None
    colours = {}
    i = 0
    while i < len(lines):
        w = lines[i].split('#')[0].split()
        i += 1
        if not w:
            continue
        if w[0] == 'size':
            cv = Canvas(int(w[1]), int(w[2]))
        elif w[0] == 'colour':
            colours[w[1]] = w[2]
        elif w[0] == 'pixels':
            break
    for y in range(cv.h):
        cv.px[y] = list(lines[i + y])
    cv.colours = colours
    return cv


def text_bitmap(text, size, font='ipagp.ttf', bold=0):
    """Renders text once with the installed IPA font into rows of 0/1, so the
    lettering becomes pixels in our sources; the build never needs the font."""
    fontpath = '/usr/share/fonts/opentype/ipafont-gothic/' + font
    cmd = ['convert', '+antialias', '-background', 'black', '-fill', 'white',
           '-font', fontpath, '-pointsize', str(size)]
    if bold:
        cmd += ['-stroke', 'white', '-strokewidth', str(bold)]
    cmd += ['label:' + text, '-trim', '+repage', '-depth', '8', 'pgm:-']
    data = subprocess.run(cmd, check=True, capture_output=True).stdout
    # P5 header: magic, width, height, maxval, then bytes
    parts = data.split(maxsplit=4)
    w, h = int(parts[1]), int(parts[2])
    raw = parts[4]
    return [[1 if raw[y * w + x] > 127 else 0 for x in range(w)] for y in range(h)]


def load_palette():
    pal = {}
    for line in open(os.path.join(ASSETS, 'palette.txt')):
        w = line.split('#')[0].split()
        if len(w) >= 2:
            pal[w[0]] = w[1]
    return pal


def preview(canvases, path, scale=8, bg='304060'):
    """Writes canvases side by side, enlarged, as a PNG to look at while drawing."""
    pal = load_palette()
    w = sum(c.w for c in canvases) + 2 * (len(canvases) - 1)
    h = max(c.h for c in canvases)
    rows = [[bg] * w for _ in range(h)]
    ox = 0
    for c in canvases:
        for y in range(c.h):
            for x in range(c.w):
                ch = c.px[y][x]
                if ch != '.':
                    rows[y][ox + x] = c.colours.get(ch) or pal[ch]
        ox += c.w + 2
    data = b'P6 %d %d 255\n' % (w, h) + b''.join(bytes.fromhex(p) for r in rows for p in r)
    subprocess.run(['convert', 'ppm:-', '-scale', '%d%%' % (scale * 100), path], input=data, check=True)
