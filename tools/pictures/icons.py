"""The twenty icons, each on a card that fills the 59x85 catch rectangle."""
import math

from shapes import *  # noqa: F401,F403 (the drawing vocabulary)

W, H = 59, 85


def card(fill, rim=WHITE):
    """An icon card: the whole rectangle is the catch area, so the child sees all of it."""
    p = Picture(W, H, BLACK)
    p.add(box(1, 1, W - 1, H - 1, 4), fill, rim, 2)
    p.add(box(1, 1, W - 1, H - 1, 4), None, BLACK, 1)
    return p


INNER = box(3, 3, W - 3, H - 3, 2)


def scenery(p, shape, colour, line=None, width=0):
    """Fills part of the card's inside (sky, ground, water) without touching the rim."""
    p.add(intersect(shape, INNER), colour, colour if line is None else line, width)


def ground(p, top, colour, blade_xs, blade_half, blade_tip):
    """Grass across the bottom of the card from row `top`, with blades standing up from it."""
    scenery(p, box(0, top, W, H), colour)
    for x in blade_xs:
        scenery(p, polygon([(x - blade_half, top + 2), (x, blade_tip), (x + blade_half, top + 2)]), GREEN)


def tube(pts, half_widths):
    """A curved band along the centre points, with a half width at each point."""
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        ax, ay = pts[max(i - 1, 0)]
        bx, by = pts[min(i + 1, len(pts) - 1)]
        dx, dy = bx - ax, by - ay
        n = math.hypot(dx, dy) or 1
        nx, ny = -dy / n, dx / n
        w = half_widths[i]
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return polygon(left + right[::-1])


def cat():
    p = card(YELLOW)
    p.add(polyline([(40, 66), (50, 58), (52, 46), (47, 38)], 3.6), BROWN, BLACK, 1.5)  # tail
    p.add(ellipse(28, 62, 17, 16), BROWN, BLACK, 1.6)  # body
    p.add(ellipse(28, 67, 8, 10), WHITE, BLACK, 1.2)  # belly
    for x in (21, 35):
        p.add(ellipse(x, 76, 6, 4), WHITE, BLACK, 1.3)  # paws
    ear = polygon([(9, 34), (11, 11), (26, 24)])
    p.add(both_sides(ear, 29), BROWN, BLACK, 1.6)
    inner = polygon([(12.5, 29), (13.5, 17), (21.5, 24)])
    p.add(both_sides(inner, 29), PINK, PINK, 0)
    p.add(ellipse(29, 34, 19, 16), BROWN, BLACK, 1.6)  # head
    for x0, x1 in ((29, 29), (24, 25), (34, 33)):  # tabby stripes
        p.stroke(segment(x0, 20, x1, 24.5, 0.9), RED)
    p.stroke(ellipse(29, 40, 9, 6.5), WHITE)  # muzzle
    for x in (21, 37):
        p.add(ellipse(x, 31, 4.2, 5), LGREEN, BLACK, 1.2)
        p.stroke(ellipse(x, 31.5, 1.4, 3.6), BLACK)
        p.set(x + 1, 29, WHITE)
    p.add(polygon([(26, 36.5), (32, 36.5), (29, 40)]), PINK, BLACK, 1.0)
    p.stroke(segment(29, 40, 29, 42, 0.55), BLACK)
    p.stroke(both_sides(polyline(arc_points(26.5, 42, 2.5, 2, 0, 180, 6), 0.55), 29), BLACK)
    for sgn in (-1, 1):
        for k in (-1, 1):
            p.stroke(segment(29 + sgn * 9, 40 + k, 29 + sgn * 21, 38.5 + k * 3.5, 0.5), BLACK)
    return p


def fish():
    p = card(LBLUE)
    for x, y, r in ((40, 15, 3.5), (34, 8.5, 2.2), (44, 24, 2)):
        p.add(circle(x, y, r), LCYAN, WHITE, 1.0)
    scenery(p, polyline([(12, 84), (8, 74), (13, 66), (9, 58)], 2.6), GREEN, BLACK, 1)
    scenery(p, polyline([(48, 84), (51, 76), (47, 69)], 2.6), GREEN, BLACK, 1)
    p.add(polygon([(6, 30), (15, 42), (6, 54), (3.5, 42)]), LRED, BLACK, 1.5)  # tail
    p.add(polygon([(22, 33), (30, 24), (40, 26), (40, 34)]), LRED, BLACK, 1.4)  # top fin
    p.add(polygon([(26, 52), (30, 61), (38, 52)]), LRED, BLACK, 1.4)  # belly fin
    body = ellipse(32, 42, 22, 13)
    p.add(body, YELLOW, BLACK, 1.6)
    for x in (25, 33):  # stripes
        p.add(intersect(body, ellipse(x, 42, 3, 15)), LRED, LRED, 0)
    p.add(minus(body, circle(32, 42, 300)), None)
    p.add(body, None, BLACK, 1.6)
    p.add(circle(44, 38.5, 4.2), WHITE, BLACK, 1.1)
    p.stroke(circle(45, 38.5, 2), BLACK)
    p.set(45, 37, WHITE)
    p.stroke(polyline([(54, 43), (51, 45), (48, 45)], 0.6), BLACK)  # smile
    p.add(polygon([(36, 44), (27, 41), (28, 49)]), LRED, BLACK, 1.0)  # side fin
    return p


def chick():
    p = card(LCYAN)
    ground(p, 66, LGREEN, (8, 14, 44, 50), 2, 62)
    for a in (-30, 0, 30):
        p.add(rotate(ellipse(29.5, 10, 2.6, 6), 29.5, 16, a), YELLOW, BLACK, 1.2)  # tuft
    p.add(ellipse(29.5, 32, 17, 18), YELLOW, BLACK, 1.6)
    for sgn in (-1, 1):
        p.add(ellipse(29.5 + sgn * 16, 44, 6, 9), YELLOW, BLACK, 1.3)  # wings
    p.add(ellipse(29.5, 46, 16, 10), YELLOW, YELLOW, 0)
    for x in (22, 37):
        p.add(ellipse(x, 27, 3, 4), BLACK, BLACK, 0)
        p.set(x + 1, 25, WHITE)
    for x in (16, 43):
        p.stroke(ellipse(x, 35, 3, 2), LRED)
    p.add(polygon([(24, 33), (35, 33), (29.5, 40)]), LRED, BLACK, 1.1)  # beak
    p.stroke(segment(25.5, 34.5, 33.5, 34.5, 0.5), RED)
    zig = [(8, 50)] + [(8 + 43 * k / 8, 46 if k % 2 else 54) for k in range(1, 8)] + [(51, 50)]
    shell = union(polygon(zig + [(54, 60), (47, 76), (12, 76), (5, 60)]),
                  intersect(ellipse(29.5, 56, 24.5, 22), box(0, 52, W, H)))
    p.add(shell, WHITE, BLACK, 1.6)
    p.stroke(polyline([(40, 56), (43, 61), (41, 64), (44, 68)], 0.55), BLACK)  # crack
    return p


def butterfly():
    p = card(LGREEN)
    upper = rotate(ellipse(15, 28, 13, 17), 15, 28, -35)
    lower = rotate(ellipse(17, 56, 10, 13), 17, 56, 30)
    p.add(both_sides(lower, 29.5), LBLUE, BLACK, 1.6)
    p.add(both_sides(upper, 29.5), PINK, BLACK, 1.6)
    p.add(both_sides(circle(14, 26, 6), 29.5), YELLOW, BLACK, 1.1)
    p.add(both_sides(circle(14, 26, 2.4), 29.5), MAGENTA, MAGENTA, 0)
    p.add(both_sides(circle(16, 58, 4), 29.5), LCYAN, BLACK, 1.0)
    p.add(both_sides(circle(8, 14, 1.8), 29.5), WHITE, WHITE, 0)
    for sgn in (-1, 1):
        p.stroke(polyline([(29.5, 22), (29.5 + sgn * 4, 12), (29.5 + sgn * 9, 6.5)], 0.7), BLACK)
        p.stroke(circle(29.5 + sgn * 9.5, 6.5, 2), BLACK)
    p.add(ellipse(29.5, 46, 3.6, 22), BROWN, BLACK, 1.2)
    p.add(circle(29.5, 23, 4.6), BROWN, BLACK, 1.2)
    for y in (36, 42, 48, 54):
        p.stroke(segment(27, y, 32, y, 0.5), BLACK)
    for x in (28, 31):
        p.set(x, 22, WHITE)
    return p


def ladybird():
    p = card(LGREEN)
    for sgn in (-1, 1):  # legs
        for y in (36, 48, 60):
            p.stroke(polyline([(29.5, y), (29.5 + sgn * 22, y - 2 + (y - 48) / 3), (29.5 + sgn * 26, y + 2 + (y - 48) / 3)], 1.0), BLACK)
    for sgn in (-1, 1):
        p.stroke(polyline([(29.5 + sgn * 4, 16), (29.5 + sgn * 8, 9), (29.5 + sgn * 12, 7)], 0.7), BLACK)
        p.stroke(circle(29.5 + sgn * 12, 7, 1.8), BLACK)
    p.add(ellipse(29.5, 21, 12, 9), BLACK, BLACK, 0)  # head
    for sgn in (-1, 1):
        p.add(circle(29.5 + sgn * 6, 19, 2.6), WHITE, WHITE, 0)
        p.stroke(circle(29.5 + sgn * 6.4, 19.4, 1.1), BLACK)
    body = ellipse(29.5, 50, 22, 26)
    p.add(body, LRED, BLACK, 1.7)
    p.add(intersect(body, box(0, 0, W, 31)), BLACK, BLACK, 0)  # neck shield
    for sgn in (-1, 1):
        p.add(ellipse(29.5 + sgn * 7, 28, 3.5, 2.2), WHITE, WHITE, 0)
    p.stroke(intersect(body, segment(29.5, 28, 29.5, 80, 0.8)), BLACK)
    for x, y, r in ((19, 40, 5), (16, 56, 4.5), (23, 68, 4), (40, 40, 5), (43, 56, 4.5), (36, 68, 4)):
        p.add(circle(x, y, r), BLACK, BLACK, 0)
    p.add(ellipse(18, 35, 3, 1.6), WHITE, WHITE, 0)
    return p


def apple():
    p = card(WHITE, LRED)
    p.add(polyline([(30, 28), (31, 20), (34, 12)], 1.8), BROWN, BLACK, 1.1)  # stem
    leaf = rotate(ellipse(43, 15, 10, 5), 43, 15, -25)
    p.add(leaf, LGREEN, BLACK, 1.3)
    p.stroke(segment(35, 18, 50, 11, 0.5), GREEN)
    body = union(circle(20, 48, 17), circle(39, 48, 17), ellipse(29.5, 56, 20, 19))
    p.add(minus(body, ellipse(29.5, 26, 6, 5)), LRED, BLACK, 1.7)
    p.add(ellipse(18, 42, 4, 7), WHITE, WHITE, 0)
    p.add(ellipse(21, 54, 1.6, 3), WHITE, WHITE, 0)
    return p


def banana():
    p = card(LBLUE)
    pts = arc_points(66, 44, 46, 36, 138, 222, 20)
    widths = [2 + 11.5 * math.sin(math.pi * k / 20) ** 0.6 for k in range(21)]
    shape = tube(pts, widths)
    p.add(shape, YELLOW, BLACK, 1.6)
    inner = arc_points(66, 44, 46 - 4, 36, 150, 210, 12)
    p.stroke(polyline(inner, 0.6), BROWN)
    p.add(polyline([pts[-1], (pts[-1][0] + 5, pts[-1][1] - 6)], 2.6), BROWN, BLACK, 1.0)  # stem
    p.add(circle(pts[0][0], pts[0][1], 2.4), BROWN, BLACK, 1.0)
    p.stroke(polyline(arc_points(66, 44, 46 + 6, 36 + 5, 165, 195, 8), 0.8), WHITE)
    return p


def strawberry():
    p = card(WHITE, LGREEN)
    body = union(ellipse(29.5, 40, 22, 18), intersect(polygon([(7.5, 40), (51.5, 40), (29.5, 80)]),
                                                      circle(29.5, 44, 36)))
    body = union(body, circle(29.5, 72, 5.5))
    p.add(body, LRED, BLACK, 1.7)
    for row, y in enumerate(range(33, 76, 7)):
        for x in range(9 + (row % 2) * 4, 52, 8):
            if body(x, y) < -3:
                p.stroke(ellipse(x, y, 1.0, 1.6), YELLOW)
                p.set(x, y + 2, RED)
    leaves = star(29.5, 26, 15, 5, 5, math.pi)
    p.add(intersect(leaves, box(0, 18, W, H)), LGREEN, BLACK, 1.3)
    p.add(polyline([(29.5, 24), (30, 16), (34, 11)], 1.7), GREEN, BLACK, 1.0)
    p.add(ellipse(17, 40, 2.5, 4.5), WHITE, WHITE, 0)
    return p


def cherries():
    p = card(YELLOW)
    p.add(rotate(ellipse(42, 15, 10, 5), 42, 15, -20), LGREEN, BLACK, 1.3)  # leaf
    p.stroke(segment(34, 17, 50, 12, 0.5), GREEN)
    for x, y in ((16, 60), (43, 56)):
        p.add(polyline([(x, y - 8), (x + (33 - x) * 0.4, 30), (33, 15)], 1.3), GREEN, BLACK, 0.8)
    for x, y in ((16, 60), (43, 56)):
        p.add(circle(x, y, 12.5), LRED, BLACK, 1.7)
        p.add(ellipse(x - 4.5, y - 4, 2.2, 3.2), WHITE, WHITE, 0)
        p.stroke(minus(circle(x, y, 11), circle(x - 2.5, y - 2.5, 11)), RED)
    return p


def ice_cream():
    p = card(LCYAN)
    cone = polygon([(15, 46), (44, 46), (29.5, 82)])
    p.add(cone, BROWN, BLACK, 1.6)
    for k in range(-6, 7):
        p.stroke(intersect(cone, segment(10 + 7 * k, 40, 40 + 7 * k, 84, 0.5)), YELLOW)
        p.stroke(intersect(cone, segment(49 + 7 * k, 40, 19 + 7 * k, 84, 0.5)), YELLOW)
    p.add(cone, None, BLACK, 1.6)
    scoop1 = union(circle(29.5, 38, 15), polyline([(16, 46), (20, 50), (24, 47), (29, 52), (34, 47), (39, 51), (43, 46)], 3))
    p.add(scoop1, PINK, BLACK, 1.6)
    scoop2 = union(circle(29.5, 22, 12), polyline([(19, 29), (23, 33), (29, 30), (35, 34), (40, 29)], 2.5))
    p.add(scoop2, YELLOW, BLACK, 1.6)
    for x, y in ((22, 36), (34, 40), (27, 43), (38, 34), (23, 24), (33, 18)):
        p.stroke(segment(x, y, x + 2, y - 1, 0.6), BLUE if y > 30 else LRED)
    p.add(polyline([(29.5, 9), (33, 4)], 0.8), GREEN, GREEN, 0)
    p.add(circle(29.5, 10, 4.5), LRED, BLACK, 1.2)
    p.set(28, 8, WHITE)
    p.add(ellipse(22, 19, 2, 3), WHITE, WHITE, 0)
    return p


def football():
    p = card(LGREEN)
    cx, cy, r = 29.5, 42, 25
    p.add(ellipse(cx, cy + 27, 19, 3.5), GREEN, GREEN, 0)  # shadow
    ball = circle(cx, cy, r)
    p.add(ball, WHITE, BLACK, 1.7)
    p.stroke(star(cx, cy, 8.5, 8.5 * math.cos(math.pi / 5), 5), BLACK)
    for k in range(5):
        a = -math.pi / 2 + k * 2 * math.pi / 5
        ox, oy = cx + 23 * math.cos(a), cy + 23 * math.sin(a)
        corners = [(ox + 7.5 * math.cos(a + math.pi + j * 2 * math.pi / 5),
                    oy + 7.5 * math.sin(a + math.pi + j * 2 * math.pi / 5)) for j in range(5)]
        p.stroke(intersect(ball, polygon(corners)), BLACK)
        p.stroke(segment(cx + 8.5 * math.cos(a), cy + 8.5 * math.sin(a), *corners[0], 0.7), BLACK)
    p.add(ball, None, BLACK, 1.7)
    p.add(ellipse(19, 28, 3, 2), WHITE, WHITE, 0)
    return p


def balloon():
    p = card(LCYAN)
    for x, y in ((12, 70), (46, 76)):
        scenery(p, union(circle(x, y, 5), circle(x + 5, y - 2, 5), circle(x + 9, y + 1, 4)), WHITE)
    p.stroke(polyline([(29.5, 57), (27, 62), (32, 67), (27, 72), (31, 77), (29, 82)], 0.6), BLACK)
    p.add(polygon([(26, 60), (33, 60), (29.5, 54)]), LRED, BLACK, 1.1)  # knot
    body = union(ellipse(29.5, 30, 21, 25), polygon([(22, 50), (37, 50), (29.5, 57)]))
    p.add(body, LRED, BLACK, 1.7)
    p.add(rotate(ellipse(19, 22, 3.5, 7.5), 19, 22, 25), WHITE, WHITE, 0)
    p.add(circle(21, 35, 1.5), WHITE, WHITE, 0)
    return p


def rocket():
    p = card(BLUE, LBLUE)
    for x, y in ((8, 10), (50, 16), (12, 44), (48, 58), (7, 72), (52, 36), (42, 6)):
        p.set(x, y, WHITE)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            p.set(x + dx, y + dy, YELLOW)
    p.add(polygon([(22, 64), (29.5, 84), (37, 64)]), LRED, YELLOW, 2.2)  # flame
    p.add(ellipse(29.5, 68, 4, 6), YELLOW, YELLOW, 0)
    fin = polygon([(19, 46), (8, 62), (8, 70), (20, 62)])
    p.add(both_sides(fin, 29.5), LRED, BLACK, 1.4)
    body = intersect(ellipse(29.5, 42, 12, 36), box(0, 0, W, 65))
    p.add(body, WHITE, BLACK, 1.6)
    p.add(intersect(body, box(0, 0, W, 21)), LRED, BLACK, 1.5)
    p.add(body, None, BLACK, 1.6)
    p.add(intersect(body, box(0, 58, W, 66)), LRED, BLACK, 1.3)
    p.add(circle(29.5, 34, 6), LCYAN, BLACK, 1.5)
    p.add(ellipse(27.5, 32, 1.5, 2), WHITE, WHITE, 0)
    p.add(box(28, 52, 31, 66), LRED, BLACK, 1.0)
    return p


def star_face():
    p = card(BLUE, LBLUE)
    for x, y in ((8, 10), (50, 9), (8, 76), (51, 77), (30, 79)):
        p.set(x, y, WHITE)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            p.set(x + dx, y + dy, LCYAN)
    s = star(29.5, 45, 29, 12.5, 5)
    p.add(s, YELLOW, BLACK, 1.7)
    for x in (24, 35):
        p.add(ellipse(x, 43, 2.2, 3.3), BLACK, BLACK, 0)
        p.set(x, 41, WHITE)
    p.stroke(polyline(arc_points(29.5, 47, 5.5, 4, 20, 160, 8), 0.7), BLACK)
    for x in (19, 40):
        p.stroke(ellipse(x, 49, 2.5, 1.5), LRED)
    return p


def sun():
    p = card(LCYAN)
    cx, cy = 29.5, 42
    p.add(star(cx, cy, 27, 16, 12), YELLOW, BLACK, 1.5)
    p.add(circle(cx, cy, 17), YELLOW, BLACK, 1.6)
    for x in (23, 36):
        p.add(ellipse(x, 38, 2.3, 3.4), BLACK, BLACK, 0)
        p.set(x, 36, WHITE)
    p.stroke(polyline(arc_points(cx, 43, 8, 6, 15, 165, 10), 0.8), BLACK)
    for x in (18, 41):
        p.stroke(ellipse(x, 45, 2.8, 1.8), LRED)
    return p


def car():
    p = card(LCYAN)
    scenery(p, box(0, 60, W, H), DGREY)
    scenery(p, box(0, 56, W, 60), LGREEN)
    for x in (8, 24, 40, 56):
        scenery(p, box(x - 4, 73, x + 2, 75), WHITE)
    cabin = polygon([(11, 44), (17, 28), (38, 28), (47, 44)])
    p.add(cabin, LRED, BLACK, 1.6)
    p.add(polygon([(15.5, 43), (19.5, 31), (27, 31), (27, 43)]), LCYAN, BLACK, 1.1)
    p.add(polygon([(30, 43), (30, 31), (36.5, 31), (43, 43)]), LCYAN, BLACK, 1.1)
    body = box(3, 42, 56, 64, 5)
    p.add(body, LRED, BLACK, 1.6)
    p.stroke(segment(28.5, 45, 28.5, 60, 0.5), RED)
    p.stroke(segment(32, 48, 35, 48, 0.6), BLACK)
    p.add(box(50, 46, 56, 51, 1.5), YELLOW, BLACK, 1.0)
    p.add(box(3, 47, 7, 51, 1.0), RED, BLACK, 1.0)
    for x in (15, 44):
        p.add(circle(x, 64, 7.5), BLACK, BLACK, 0)
        p.add(circle(x, 64, 3.5), WHITE, DGREY, 1.0)
    return p


def house():
    p = card(LCYAN)
    scenery(p, box(0, 72, W, H), LGREEN)
    p.add(box(38, 12, 45, 30), BROWN, BLACK, 1.3)  # chimney
    p.add(union(circle(44, 8, 2.5), circle(48, 5, 3)), WHITE, WHITE, 0)
    p.add(box(9, 38, 50, 76), YELLOW, BLACK, 1.6)
    p.add(polygon([(3, 42), (29.5, 14), (56, 42)]), LRED, BLACK, 1.7)
    for y in (28, 36):
        p.stroke(intersect(polygon([(3, 42), (29.5, 14), (56, 42)]), segment(0, y, W, y, 0.5)), RED)
    p.add(circle(29.5, 31, 4), LCYAN, BLACK, 1.1)
    p.add(box(23, 55, 36, 76, 1), BROWN, BLACK, 1.4)
    p.add(circle(33, 66, 1.2), YELLOW, YELLOW, 0)
    for x in (16, 43):
        p.add(box(x - 5.5, 46, x + 5.5, 57), LCYAN, BLACK, 1.3)
        p.stroke(segment(x, 46, x, 57, 0.6), BLACK)
        p.stroke(segment(x - 5, 51.5, x + 5, 51.5, 0.6), BLACK)
    return p


def flower():
    p = card(LCYAN)
    p.add(polyline([(29.5, 36), (29.5, 66)], 2.0), GREEN, BLACK, 1.0)
    for sgn in (-1, 1):
        p.add(rotate(ellipse(29.5 + sgn * 9, 52, 9, 4), 29.5 + sgn * 9, 52, sgn * -30), LGREEN, BLACK, 1.3)
    p.add(polygon([(12, 64), (47, 64), (42, 82), (17, 82)]), BROWN, BLACK, 1.6)  # pot
    p.add(box(10, 62, 49, 68, 1), BROWN, BLACK, 1.5)
    petals = union(*[circle(29.5 + 12 * math.cos(k * math.pi / 3), 26 + 12 * math.sin(k * math.pi / 3), 8)
                     for k in range(6)])
    p.add(petals, PINK, BLACK, 1.6)
    for k in range(6):
        a = k * math.pi / 3
        p.stroke(segment(29.5 + 8 * math.cos(a + 0.52), 26 + 8 * math.sin(a + 0.52),
                         29.5 + 15 * math.cos(a + 0.52), 26 + 15 * math.sin(a + 0.52), 0.6), MAGENTA)
    p.add(circle(29.5, 26, 7), YELLOW, BLACK, 1.3)
    for x in (27, 32):
        p.add(circle(x, 25, 1.1), BLACK, BLACK, 0)
    p.stroke(polyline(arc_points(29.5, 27, 3, 2, 20, 160, 6), 0.5), BLACK)
    return p


def heart():
    p = card(PINK, WHITE)
    curve = [(16 * math.sin(t) ** 3, 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
             for t in (k * math.pi / 40 for k in range(80))]
    outline = polygon([(29.5 + 1.55 * x, 41 - 1.55 * y) for x, y in curve])
    shape = lambda x, y: outline(x, y) - 1.6  # rounds the tip and the dip
    p.add(shape, LRED, BLACK, 1.8)
    p.add(rotate(ellipse(15, 30, 3, 6), 15, 30, 35), WHITE, WHITE, 0)
    return p


def mushroom():
    p = card(LGREEN)
    ground(p, 70, GREEN, (6, 12, 47, 53), 2.5, 63)
    stem = union(polygon([(22, 36), (37, 36), (40, 68), (19, 68)]), ellipse(29.5, 69, 13, 7))
    p.add(stem, WHITE, BLACK, 1.6)
    cap = intersect(ellipse(29.5, 38, 27, 27), box(0, 0, W, 40))
    cap = union(cap, ellipse(29.5, 39, 27, 4))
    p.add(cap, LRED, BLACK, 1.7)
    for x, y, r in ((18, 22, 3.5), (31, 17, 3), (43, 26, 3.5), (28, 31, 3), (10, 34, 2.2), (49, 36, 2.2), (39, 14, 2)):
        p.add(circle(x, y, r), WHITE, WHITE, 0)
    return p


ICONS = [cat, fish, chick, butterfly, ladybird, apple, banana, strawberry, cherries, ice_cream,
         football, balloon, rocket, star_face, sun, car, house, flower, heart, mushroom]
