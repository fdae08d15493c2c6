"""The stop sign of the control panel and the background tile of the playfield."""
import math
import random

from shapes import *  # noqa: F401,F403 (the drawing vocabulary)

# ---------------------------------------------------------------- stop sign

LETTERS = {
    "S": ["###", "#..", "###", "..#", "###"],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "O": ["###", "#.#", "#.#", "#.#", "###"],
    "P": ["###", "#.#", "###", "#..", "#.."],
}


def stop_sign():
    """The pause button: a stop sign on its post, on the light grey of the control panel."""
    p = Picture(24, 44, LGREY)
    for y in range(24):
        for x in range(24):
            dx, dy = abs(x - 11.5), abs(y - 11.5)
            rim = min(11.5 - max(dx, dy), (16.5 - dx - dy) / math.sqrt(2))
            if rim >= 0:
                p.set(x, y, BLACK if rim < 0.7 else WHITE if rim < 2.4 else RED)
    for k, ch in enumerate("STOP"):
        p.bitmap(4 + 4 * k, 9, [row.replace(".", " ") for row in LETTERS[ch]], WHITE)
    for y in range(24, 41):
        for x, c in zip(range(10, 14), (BLACK, WHITE, DGREY, BLACK)):
            p.set(x, y, c)
    for y in range(39, 44):
        half = 5 + (y - 39) * 1.2
        for x in range(24):
            d = abs(x - 11.5)
            if d <= half:
                if 10 <= x <= 13 and y < 41:
                    continue
                p.set(x, y, BLACK if d > half - 1 or y == 39 and d > 1.5 else GREEN)
    return p


# ---------------------------------------------------------------- background tile

TW, TH = 160, 120
# Where the big things stand; the scattered flowers keep clear of them.
DOG_AREA = (14, 2, 108, 60)
SUNFLOWER_AREA = (108, 56, 158, 104)
BALL_AREA = (92, 42, 110, 58)
# The introduction's closing line is drawn on the bottom rows of the last tile row: only grass there.
TEXT_BAND = (0, 106, TW, TH)


def clear_of(x, y, margin, *areas):
    return all(not (a[0] - margin <= x <= a[2] + margin and a[1] - margin <= y <= a[3] + margin) for a in areas)


def grass_tuft(p, x, y, colour):
    blades = union(segment(x, y, x - 2.5, y - 4, 0.5), segment(x, y, x, y - 5, 0.5), segment(x, y, x + 2.5, y - 4, 0.5))
    p.stroke(blades, colour, (x - 4, y - 6, x + 4, y + 1))


def small_flower(p, x, y, petal, centre=YELLOW):
    petals = union(*[circle(x + 2.2 * math.cos(k * 1.2566), y + 2.2 * math.sin(k * 1.2566), 1.6) for k in range(5)])
    area = (x - 5, y - 5, x + 5, y + 5)
    p.add(petals, petal, BLACK, 0.6, area)
    p.stroke(circle(x, y, 1.1), centre, area)


def sunflower(p, x, y, stem_to):
    p.add(segment(x, y, x, stem_to, 1.6), GREEN, BLACK, 1.0, (x - 3, y, x + 3, stem_to + 3))
    for sgn, ly in ((-1, y + 12), (1, y + 18)):
        leaf = rotate(ellipse(x + sgn * 7, ly, 7, 3), x + sgn * 7, ly, sgn * -25)
        p.add(leaf, GREEN, BLACK, 1.0, (x - 16, ly - 8, x + 16, ly + 8))
    area = (x - 16, y - 16, x + 16, y + 16)
    petals = union(*[rotate(ellipse(x, y - 10, 2.8, 5), x, y, k * 30) for k in range(12)])
    p.add(petals, YELLOW, BLACK, 1.0, area)
    p.add(circle(x, y, 6.5), BROWN, BLACK, 1.1, area)
    for k in range(6):
        p.set(round(x - 2.5 + (k % 3) * 2.5), round(y - 2 + (k // 3) * 3), BLACK)


def dog(p):
    """The dog of the story, a happy beagle facing right, standing on the meadow."""
    a = DOG_AREA
    p.add(ellipse(58, 55.5, 34, 3.5), GREEN, GREEN, 0, a)  # shadow
    tail = polyline([(32, 29), (25, 22), (22, 14), (23, 8)], 2.3)
    p.add(tail, BROWN, BLACK, 1.2, a)
    p.add(intersect(tail, box(0, 0, TW, 12)), WHITE, BLACK, 1.2, a)
    p.add(tail, None, BLACK, 1.2, a)
    legs = [(38, 34, 35, 53), (47, 36, 47, 53), (70, 36, 70, 53), (79, 34, 81, 53)]
    for k, (x0, y0, x1, y1) in enumerate(legs):
        colour = BROWN if k in (1, 2) else WHITE
        p.add(segment(x0, y0, x1, y1, 3.4), colour, BLACK, 1.2, a)
        p.add(ellipse(x1 + 1.5, y1 + 0.5, 4.5, 2.6), WHITE, BLACK, 1.1, a)
    body = union(ellipse(58, 30, 27, 11.5), circle(80, 30, 9))
    p.add(body, BROWN, BLACK, 1.4, a)
    p.add(intersect(body, ellipse(54, 22, 20, 8)), BLACK, BLACK, 0, a)  # saddle
    p.add(intersect(body, union(ellipse(60, 41, 20, 6), ellipse(84, 33, 8, 10))), WHITE, WHITE, 0, a)  # belly, chest
    p.add(body, None, BLACK, 1.4, a)
    head = union(ellipse(90, 15, 12, 10.5), ellipse(100, 20, 9.5, 6.5))
    p.add(head, BROWN, BLACK, 1.4, a)
    p.add(intersect(head, union(ellipse(101, 22, 9, 5), ellipse(92, 9, 2.2, 6))), WHITE, WHITE, 0, a)  # muzzle, blaze
    p.add(head, None, BLACK, 1.4, a)
    p.add(polygon([(97, 25), (104, 25), (103, 32), (99, 33)]), PINK, BLACK, 1.0, a)  # tongue
    p.stroke(segment(101, 26, 101, 30, 0.5), LRED, a)
    p.stroke(polyline([(95, 24), (98, 25.5), (106, 24)], 0.6), BLACK, a)  # mouth
    p.add(ellipse(107, 18.5, 2.8, 2.4), BLACK, BLACK, 0, a)  # nose
    p.set(106, 17, WHITE)
    p.add(ellipse(94, 12.5, 2.2, 2.6), BLACK, BLACK, 0, a)  # eye
    p.set(95, 11, WHITE)
    p.stroke(segment(91.5, 8.5, 96, 8, 0.5), BLACK, a)  # brow
    p.add(intersect(body, polyline([(79, 27), (89, 29)], 2.6)), LRED, BLACK, 1.0, a)  # collar
    p.add(circle(88, 33, 2.6), YELLOW, BLACK, 1.0, a)  # tag
    ear = rotate(ellipse(83, 15, 5, 10), 83, 7, 22)
    p.add(ear, BROWN, BLACK, 1.3, a)


def ball(p, x, y):
    area = (x - 8, y - 8, x + 8, y + 8)
    p.add(ellipse(x, y + 6, 7, 1.8), GREEN, GREEN, 0, area)
    p.add(circle(x, y, 6), LRED, BLACK, 1.2, area)
    p.stroke(intersect(circle(x, y, 4.8), polyline(arc_points(x, y - 9, 9, 9, 50, 130, 8), 0.9)), WHITE, area)
    p.set(x - 2, y - 3, WHITE)


def butterfly_small(p, x, y):
    area = (x - 8, y - 8, x + 8, y + 8)
    for sgn in (-1, 1):
        p.add(ellipse(x + sgn * 3.5, y - 2, 3.5, 3.5), LBLUE, BLACK, 0.8, area)
        p.add(ellipse(x + sgn * 3, y + 3, 2.5, 2.5), LBLUE, BLACK, 0.8, area)
    p.stroke(segment(x, y - 4, x, y + 4, 0.7), BLACK, area)
    p.stroke(union(segment(x, y - 4, x - 2, y - 7, 0.4), segment(x, y - 4, x + 2, y - 7, 0.4)), BLACK, area)


def background():
    """The playfield tile: the dog on a sunny meadow, repeated 4 x 4 over the screen.

    Everything small is drawn wrapping round the tile edges, so the sixteen tiles join
    without seams; the dog keeps to the top half, which the playfield shows in three of
    the four tile rows.  Light grey is left out, so the grey fog hides the dog, and the
    bottom rows are plain grass for the introduction's closing line.
    """
    rnd = random.Random(24)
    p = Picture(TW, TH, LGREEN)
    for _ in range(110):
        x, y = rnd.uniform(0, TW), rnd.uniform(0, TH)
        grass_tuft(p, x, y, GREEN)
    placed = []
    colours = [WHITE, YELLOW, LRED, PINK, WHITE, LCYAN]
    while len(placed) < 26:
        x, y = rnd.uniform(0, TW), rnd.uniform(0, TH)
        far = all(min(abs(x - u), TW - abs(x - u)) > 12 or min(abs(y - v), TH - abs(y - v)) > 12 for u, v in placed)
        if far and all(clear_of(x + dx, y + dy, 6, DOG_AREA, SUNFLOWER_AREA, BALL_AREA, TEXT_BAND) for dx, dy in ((0, 0), (TW, 0), (0, TH))):
            placed.append((x, y))
            small_flower(p, x, y, colours[len(placed) % len(colours)])
    sunflower(p, 123, 70, 100)
    sunflower(p, 143, 82, 103)
    ball(p, 101, 50)
    butterfly_small(p, 60, 86)
    dog(p)
    return p
