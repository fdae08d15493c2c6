"""Cartoon drawing for the picture generator: palette, shapes as signed distance functions
(negative inside) and a palette picture that paints them with a dark outline and writes XPM."""
import math

PALETTE = ["000000", "0000AA", "00AA00", "00AAAA", "AA0000", "AA00AA", "AA5500", "AAAAAA",
           "555555", "5555FF", "55FF55", "55FFFF", "FF5555", "FF55FF", "FFFF55", "FFFFFF"]
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LGREY = range(8)
DGREY, LBLUE, LGREEN, LCYAN, LRED, PINK, YELLOW, WHITE = range(8, 16)
KEYS = "0123456789abcdef"

# ---------------------------------------------------------------- shapes


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    def f(x, y):
        dx, dy = x - cx, y - cy
        k0 = math.hypot(dx / rx, dy / ry)
        k1 = math.hypot(dx / (rx * rx), dy / (ry * ry))
        return k0 * (k0 - 1) / k1 if k1 > 0 else -min(rx, ry)
    return f


def box(x1, y1, x2, y2, r=0.0):
    cx, cy, hx, hy = (x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2 - r, (y2 - y1) / 2 - r

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return f


def segment(ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    ll = ex * ex + ey * ey or 1e-9

    def f(x, y):
        t = min(1, max(0, ((x - ax) * ex + (y - ay) * ey) / ll))
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - r
    return f


def polyline(pts, r):
    return union(*[segment(*pts[i], *pts[i + 1], r) for i in range(len(pts) - 1)])


def polygon(pts):
    n = len(pts)

    def f(x, y):
        d = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        s = 1
        j = n - 1
        for i in range(n):
            ex, ey = pts[j][0] - pts[i][0], pts[j][1] - pts[i][1]
            wx, wy = x - pts[i][0], y - pts[i][1]
            t = min(1, max(0, (wx * ex + wy * ey) / (ex * ex + ey * ey or 1e-9)))
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1, c2, c3 = y >= pts[i][1], y < pts[j][1], ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d)
    return f


def star(cx, cy, r_out, r_in, points=5, turn=0.0):
    pts = []
    for k in range(points * 2):
        a = -math.pi / 2 + turn + k * math.pi / points
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def intersect(*fs):
    return lambda x, y: max(f(x, y) for f in fs)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def rotate(f, cx, cy, degrees):
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))
    return lambda x, y: f(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def mirror_x(f, axis):
    return lambda x, y: f(2 * axis - x, y)


def both_sides(f, axis):
    return union(f, mirror_x(f, axis))


def arc_points(cx, cy, rx, ry, a0, a1, n=12):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]

# ---------------------------------------------------------------- picture


class Picture:
    def __init__(self, w, h, ground):
        self.w, self.h = w, h
        self.px = [[ground] * w for _ in range(h)]

    def add(self, shape, fill, line=BLACK, width=1.3, area=None):
        """Paints the shape: its outer `width` pixels in `line`, the rest in `fill` (None: no fill).

        With an area (x0, y0, x1, y1) only that box is painted, and parts of it beyond
        the picture's edges wrap round to the opposite edge, so a tile joins seamlessly.
        """
        x0, y0, x1, y1 = area or (0, 0, self.w, self.h)
        for y in range(math.floor(y0), math.ceil(y1)):
            row = self.px[y % self.h]
            for x in range(math.floor(x0), math.ceil(x1)):
                d = shape(x + 0.5, y + 0.5)
                if d <= 0:
                    if d > -width:
                        row[x % self.w] = line
                    elif fill is not None:
                        row[x % self.w] = fill
        return self

    def stroke(self, shape, colour, area=None):
        return self.add(shape, colour, colour, 0, area)

    def set(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = colour

    def bitmap(self, x0, y0, rows, colour):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == "#":
                    self.set(x0 + dx, y0 + dy, colour)

    def write(self, path, name):
        used = sorted({c for row in self.px for c in row})
        lines = ["/* XPM */", "static char *%s[] = {" % name,
                 '"%d %d %d 1",' % (self.w, self.h, len(used))]
        lines += ['"%s c #%s",' % (KEYS[c], PALETTE[c]) for c in used]
        rows = ['"' + "".join(KEYS[c] for c in row) + '"' for row in self.px]
        lines += [r + "," for r in rows[:-1]] + [rows[-1], "};"]
        with open(path, "w") as out:
            out.write("\n".join(lines) + "\n")
