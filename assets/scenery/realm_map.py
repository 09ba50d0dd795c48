"""The map of the realm. ui/panels/map.qml sets its names on these lands, and each keeps its scenery clear of them."""
import math
import random

from buildings import GOLD, LACQUER, RED, hall, pagoda, tent
from canvas import HEIGHT, WIDTH, darker, lighter, mix, path
from nature import geese, pine, rider, tree, willow

PAPER, INK, SEA, RIVER = "#f0e4c8", "#4a3a2c", "#b4cbc2", "#7fa8ac"
GREEN, BLUE, OCHRE, TILE = "#4f8672", "#5c7f94", "#b08a52", "#5d6a70"

# Provinces 2 to 9 lie clockwise around the first. Each has a corner on the inner ring, and its stretch of the frontier.
INNER = [(575, 400), (655, 352), (950, 350), (1040, 410), (1040, 530), (930, 572), (660, 578), (575, 530)]
FRONTIER = [[(110, 340), (140, 195), (380, 160)], [(645, 168), (810, 145)], [(980, 165), (1200, 150), (1345, 220)],
            [(1370, 350), (1410, 455)], [(1345, 580), (1280, 705), (1120, 765)], [(950, 765), (800, 795)],
            [(645, 770), (400, 752), (135, 740)], [(105, 590), (65, 465)]]
WASHES = ["#c4cfb4", "#e4d2a0", "#e4c098", "#d0d4a0", "#b8d0b0", "#e6c8b4", "#c8d49c", "#b4c8b8"]


def wander(a, b, depth=4):
    """The points after `a` of a crooked line to `b`: the same line whichever end it is drawn from."""
    def split(p, q, left):
        if left == 0:
            return [q]
        sway = dice.uniform(-0.15, 0.15)
        middle = ((p[0] + q[0]) / 2 + (p[1] - q[1]) * sway, (p[1] + q[1]) / 2 + (q[0] - p[0]) * sway)
        return split(p, middle, left - 1) + split(middle, q, left - 1)
    first, last = sorted((a, b))
    dice = random.Random(str((first, last)))
    points = [first] + split(first, last, depth)
    return (points if a == first else points[::-1])[1:]


def trace(corners):
    return [corners[0]] + [point for a, b in zip(corners, corners[1:]) for point in wander(a, b)]


def line_through(corners):
    points = trace(corners)
    data = ["M", *points[0]]
    for (x, y), (next_x, next_y) in zip(points[1:], points[2:]):
        data += ["Q", x, y, (x + next_x) / 2, (y + next_y) / 2]
    return path(*data, "L", *points[-1])


def outline(corners):
    return line_through(corners + corners[:1])


def hills(c, x, y, colour, count=3, size=50):
    """A knot of inked peaks that fade at their feet."""
    for i in sorted(range(count), key=lambda i: i % 2):
        h = size * c.between(0.7, 1.15) * (0.75 if i % 2 else 1)
        with c.at(x + (i - (count - 1) / 2) * size * 0.55, y + i % 2 * 9, h / 50, flip=c.between(0, 1) < 0.5):
            ridge = "M-36 0 Q-24 -10 -19 -26 Q-15 -33 -11 -31 Q-6 -54 2 -50 Q10 -46 14 -27 Q22 -24 25 -13 Q29 -4 38 0"
            c.fill(ridge, c.downward(-50, 2, colour, mix(colour, PAPER, 0.4), (PAPER, 0.35)))
            c.stroke(ridge, INK, 1.3, 0.7)
            c.stroke("M1 -44 q-4 14 -1 24 M-11 -31 q0 12 -6 20 M14 -27 q-3 9 0 17", INK, 0.9, 0.4)


def woods(c, x, y, count=3):
    for i in range(count):
        pine(c, x + i * 21, y + c.between(-7, 7), c.between(0.1, 0.135), "#3f6c54", flip=i % 2 == 1)


def fields(c, x, y):
    for i in range(6):
        left, top = x + i % 3 * 25 - i // 3 * 9, y + i // 3 * 13
        c.fill(path("M", left, top, "h", 22, "l", -7, 10, "h", -22), c.pick(("#b4b468", "#d0b060", "#94ac6c")), 0.75)


def town(c, x, y):
    for dx, dy, scale in ((-34, -6, 0.12), (36, -5, 0.11), (0, 0, 0.17)):
        hall(c, x + dx, y + dy, scale, TILE, half=150, storeys=1 if dx else 2)


def ship(c, x, y, scale):
    with c.at(x, y, scale):
        for dx, height in ((-30, 52), (2, 78), (32, 46)):
            c.line(dx, 0, dx, -height - 14, LACQUER, 2)
            c.fill(path("M", dx - 12, -12, "l", 2, 10 - height, "l", 22, -9, "q", 9, height / 2, 3, height - 1), RED, 0.9)
            for batten in range(22, height, 12):
                c.line(dx - 11, -batten, dx + 16, -batten - 3, LACQUER, 1, 0.6)
        c.fill("M-58 -16 Q-30 -2 30 -6 L36 -16 H58 Q52 14 30 16 H-30 Q-48 10 -58 -16", "#5c4030")
        c.stroke("M-66 18 q11 -8 22 0 t22 0 t22 0 t22 0 t22 0 t22 0", PAPER, 2.5, 0.9)


def sea(c):
    c.rect(0, 0, WIDTH, HEIGHT, c.across(600, WIDTH, lighter(SEA, 0.2), SEA, mix(SEA, BLUE, 0.25)))
    for row in range(HEIGHT // 26 + 1):
        for x in range(620 + row % 2 * 30, WIDTH, 60):
            if c.between(0, 1) < 0.6:
                c.stroke(path("M", x, row * 26, "q", 16, -15, 32, 0, "m", -25, 0, "q", 9, -8, 18, 0), BLUE, 1.1, 0.35)
    for x, y, count in ((1500, 330, 2), (1530, 470, 3), (1440, 735, 1)):
        c.oval(x, y + 2, 18 + count * 12, 12, PAPER, 0.85)
        hills(c, x, y, GREEN, count, 34)
    ship(c, 1465, 625, 0.85)
    ship(c, 930, 850, 0.5)
    geese(c, 1440, 190, INK, 5)


def lands(c):
    border = [corner for stretch in FRONTIER for corner in stretch]
    north_coast, south_coast = [(1250, -30), (1290, 110), (1345, 220)], [(645, 770), (720, 835), (690, 930)]
    coast = north_coast + border[8:15] + south_coast
    for width in (46, 28, 12):
        c.stroke(line_through(coast), PAPER, width, 0.25)
    c.fill(line_through(coast) + " H0 V-30", c.downward(0, HEIGHT, "#e2e6e2", PAPER, PAPER, PAPER, "#c4d0a0"))
    c.stroke(line_through(coast), INK, 2, 0.8)
    c.fill(outline(INNER), "#f0d890")
    for i, wash in enumerate(WASHES):
        after = (i + 1) % 8
        c.fill(outline([INNER[i], *FRONTIER[i], FRONTIER[after][0], INNER[after]]), mix(wash, PAPER, 0.15))
    for data in [outline(INNER)] + [line_through([INNER[i], FRONTIER[i][0]]) for i in range(8)]:
        c.stroke(data, RED, 7, 0.1)
        c.stroke(data, darker(RED), 1.5, 0.65)
    c.stroke(outline(border), RED, 11, 0.16)
    c.stroke(outline(border), INK, 2.4, 0.9)
    for river in ([(60, 300), (330, 365), (600, 330), (790, 385), (1060, 375), (1385, 385)],
                  [(120, 555), (380, 575), (700, 600), (980, 590), (1200, 560), (1325, 625)],
                  [(30, 790), (200, 868), (480, 880), (715, 862)]):
        c.stroke(line_through(river), darker(RIVER, 0.15), 8, 0.55)
        c.stroke(line_through(river), lighter(RIVER, 0.3), 5)
    long_wall(c, border[1:8])


def long_wall(c, corners):
    points = trace(corners)
    c.stroke(line_through(corners), INK, 8, 0.85)
    c.stroke(line_through(corners), "#c8b898", 5)
    for x, y in points[::8]:
        c.rect(x - 6, y - 14, 12, 17, "#b8a480")
        c.frame(x - 6, y - 14, 12, 17, INK, 1)
        c.fill(path("M", x - 10, y - 13, "l", 5, -7, "h", 10, "l", 5, 7), TILE)


def capital(c, x, y):
    c.glow(x, y - 40, 130, "#fff6d8", 0.8)
    for dx in (-52, 52):
        hall(c, x + dx, y - 34, 0.17, "#d6a343", half=140)
    hall(c, x, y - 30, 0.3, "#d6a343", half=170, storeys=2)
    c.rect(x - 86, y - 26, 172, 26, RED)
    c.rect(x - 90, y - 31, 180, 6, "#d6a343")
    for dx in (-26, 0, 26):
        c.fill(path("M", x + dx - 6, y, "v", -10, "q", 6, -11, 12, 0, "v", 10), LACQUER)


def steppe(c):
    for x, y, count in ((90, 110, 4), (250, 85, 3), (900, 80, 4), (1150, 95, 5)):
        hills(c, x, y, "#9cb0bc", count, 56)
    for x, y, scale in ((365, 112, 0.2), (680, 125, 0.24), (752, 108, 0.17)):
        tent(c, x, y, scale, "#fbf7ec", BLUE)
    rider(c, 1010, 125, 0.34, "#6a4028", BLUE, flip=True)
    rider(c, 215, 145, 0.3, "#3a2c28", BLUE)


def jungle(c):
    for x, y in ((70, 850), (620, 845)):
        hills(c, x, y, GREEN, 3, 52)
    for x, y, scale in ((205, 850, 0.16), (520, 862, 0.13)):
        pagoda(c, x, y, scale, "#e4c078", "#b8842c")
    for x, y in ((155, 830), (480, 850), (555, 830)):
        tree(c, x, y, 0.15, ("#3f7050", "#5f8f5c"), 9)


def provinces(c):
    for x, y in ((55, 250), (45, 400), (45, 590), (60, 700)):
        hills(c, x, y, OCHRE, 2, 56)
    for x, y, colour, count, size in ((215, 420, GREEN, 5, 62), (370, 490, GREEN, 3, 58), (1275, 275, OCHRE, 3, 52),
                                      (1030, 232, OCHRE, 3, 42), (700, 240, BLUE, 2, 44), (1250, 665, GREEN, 2, 46),
                                      (990, 700, GREEN, 2, 46), (380, 240, BLUE, 2, 40), (1350, 480, BLUE, 2, 44)):
        hills(c, x, y, colour, count, size)
    for x, y in ((480, 234), (800, 229), (1135, 239), (1205, 432), (1095, 630), (780, 650), (485, 630), (885, 429), (340, 428)):
        town(c, x, y)
    for x, y in ((575, 240), (905, 300), (95, 500), (1290, 335), (160, 632), (595, 725), (1290, 600), (135, 300)):
        woods(c, x, y, 2)
    for x, y in ((965, 440), (1070, 470), (885, 205), (1095, 548), (800, 545), (370, 600)):
        fields(c, x - 10, y)
    willow(c, 680, 690, 0.15, "#5c8c4c")
    pagoda(c, 915, 700, 0.13, RED, TILE)
    capital(c, 680, 498)


def realm_map(c):
    sea(c)
    lands(c)
    steppe(c)
    jungle(c)
    provinces(c)
    c.rect(0, 0, WIDTH, HEIGHT, c.outward(800, 450, math.hypot(800, 450), (OCHRE, 0), (OCHRE, 0), (OCHRE, 0.04), (OCHRE, 0.3)))
    c.frame(0, 0, WIDTH, HEIGHT, LACQUER, 24)
    c.frame(13, 13, WIDTH - 26, HEIGHT - 26, GOLD, 3)
