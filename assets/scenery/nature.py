"""Sky, hills, water, trees and creatures."""
import math

from canvas import HEIGHT, WIDTH, darker, lighter, mix, path


def sky(c, *colours, horizon=640):
    c.rect(0, 0, WIDTH, HEIGHT, c.downward(0, horizon, *colours))


def disc(c, x, y, radius, colour):
    """The sun or the moon."""
    c.glow(x, y, radius * 4.5, colour, 0.45)
    c.dot(x, y, radius, colour, 0.92)


def clouds(c, colour, *places):
    """Long banded clouds, each at (x, y, scale)."""
    for x, y, scale in places:
        for dx, dy, length in ((0, 0, 190), (-70, 17, 210), (60, 34, 150)):
            c.line(x + (dx - length / 2) * scale, y + dy * scale, x + (dx + length / 2) * scale, y + dy * scale,
                   colour, 17 * scale, 0.5)


def peaks(c, base, height, colour, haze, count=9):
    """A range of rounded peaks that dissolve into mist at their feet."""
    order = sorted(range(count + 1), key=lambda _: c.between(0, 1))
    for i in order:
        x = (i + c.between(-0.3, 0.3)) * WIDTH / count
        h = height * c.between(0.5, 1) * (0.7 + 0.3 * abs(x - 800) / 800)
        w = WIDTH / count * c.between(0.9, 1.35)
        outline = []
        shoulder = c.between(0, 6)
        for step in range(41):
            t = step / 20 - 1
            rise = math.exp(-5 * t * t) * (1 + 0.09 * math.sin(11 * t + shoulder) + 0.03 * math.sin(27 * t + shoulder))
            outline += ["L", x + t * w, base - h * rise]
        c.fill(path("M", x - w, base + 5, *outline, "L", x + w, base + 5), c.downward(base - h, base, colour,
               mix(colour, haze, 0.45), haze))
        for fold in range(4):
            dx = c.between(-0.16, 0.16) * w
            top = base - h * c.between(0.6, 0.82)
            c.stroke(path("M", x + dx, top, "q", dx * 0.15, h * 0.16, dx * 0.9, h * 0.3), darker(colour, 0.3), 1.4, 0.13)
    c.rect(0, base, WIDTH, HEIGHT - base, haze)


def mist(c, y, depth, colour, strength=0.8):
    c.rect(0, y - depth, WIDTH, 2 * depth, c.downward(y - depth, y + depth, (colour, 0), (colour, strength), (colour, 0)))


def meadow(c, y, far, near, swell=22):
    left, middle, right = (y + c.between(-swell, swell) for _ in range(3))
    c.fill(path("M", 0, left, "Q", 400, y - 2 * swell, 800, middle, "T", WIDTH, right, "V", HEIGHT, "H", 0),
           c.downward(y, HEIGHT, far, near))


def grass(c, top, colour, count=110):
    for _ in range(count):
        x, y = c.between(0, WIDTH), c.between(top, HEIGHT)
        size = 6 + (y - top) * 0.07
        c.stroke(path("M", x, y, "q", -2, -size / 2, -size / 2, -size, "M", x, y, "q", 0, -size, 2, -size * 1.3,
                      "M", x, y, "q", 3, -size / 2, size * 0.7, -size * 0.8), colour, 1.5, 0.55)


def water(c, top, far, near):
    c.rect(0, top, WIDTH, HEIGHT - top, c.downward(top, HEIGHT, far, near))
    for _ in range(70):
        x, y = c.between(0, WIDTH), c.between(top + 6, HEIGHT)
        c.line(x, y, x + c.between(20, 60) + (y - top) * 0.25, y, lighter(far, 0.6), 1.6, 0.35)


def lotus(c, x, y, spread, leaf="#4f8064", bloom="#f0b4b8"):
    for i in range(14):
        px, py, size = x + c.between(-spread, spread), y + c.between(-45, 45), c.between(22, 44)
        c.oval(px, py, size, size * 0.3, mix(leaf, "#b6c98c", c.between(0, 0.35)))
        if i % 4 == 0:
            c.line(px, py, px + 4, py - 38, leaf, 2)
            for turn in (-55, 55, -27, 27, 0):
                with c.at(px + 4, py - 36, turn=turn):
                    c.fill("M0 0 Q-11 -14 0 -28 Q11 -14 0 0", lighter(bloom, 0.4 - abs(turn) / 150))


def rock(c, x, y, scale, colour):
    with c.at(x, y, scale):
        c.fill("M-70 0 Q-84 -40 -52 -62 Q-66 -110 -28 -128 Q-34 -176 6 -184 Q44 -170 34 -126 Q70 -108 54 -66 Q88 -44 74 0",
               c.across(-80, 80, lighter(colour, 0.15), darker(colour, 0.2)))
        for dx, dy, size in ((-18, -96, 11), (20, -52, 14), (6, -148, 7), (-38, -30, 8)):
            c.oval(dx, dy, size, size * 1.4, darker(colour, 0.35), 0.7)


def _bough(c, x, y, angle, length, width, depth, bark, tips):
    end_x, end_y = x + length * math.sin(angle), y - length * math.cos(angle)
    bend = angle + c.between(-0.6, 0.6)
    c.stroke(path("M", x, y, "Q", x + length / 2 * math.sin(bend), y - length / 2 * math.cos(bend), end_x, end_y),
             bark, width)
    if depth < 4:
        tips.append((end_x, end_y))
    if depth > 0:
        for side in (-1, 1):
            _bough(c, end_x, end_y, angle + side * c.between(0.2, 0.7), length * c.between(0.6, 0.86), width * 0.66,
                   depth - 1, bark, tips)


def tree(c, x, y, scale, foliage, density=14, lean=0, bark="#4a342c"):
    """A spreading tree in blossom, in leaf or nearly bare."""
    with c.at(x, y, scale):
        tips = []
        _bough(c, 0, 0, lean, 105, 15, 5, bark, tips)
        for tip_x, tip_y in tips:
            if density > 8:
                c.oval(tip_x, tip_y, 30, 19, foliage[0], 0.22)
            for _ in range(density):
                size = c.between(2.2, 4.8)
                c.oval(tip_x + c.between(-27, 27), tip_y + c.between(-18, 16), size * 1.2, size, c.pick(foliage), 0.9)


def pine(c, x, y, scale, colour, flip=False, snow=None):
    with c.at(x, y, scale, flip):
        bark = mix(colour, "#3c2820", 0.7)
        c.fill("M-16 0 C0 -80 -34 -130 -6 -200 C10 -240 8 -270 4 -300 L10 -300 C20 -260 22 -232 10 -196 C-12 -130 24 -80 16 0", bark)
        for dx, dy, size in ((-84, -150, 62), (88, -186, 70), (-62, -228, 60), (56, -262, 54), (2, -304, 58)):
            c.stroke(path("M", 0, dy + 36, "Q", dx * 0.5, dy + 26, dx, dy), bark, 5)
            for tuft in range(7):
                px, py = dx + (tuft % 4 - 1.5 + tuft // 4 * 0.5) * size * 0.46, dy - tuft // 4 * 13 + c.between(-3, 3)
                c.fill(path("M", px - 25, py, "Q", px - 18, py - 23, px, py - 23, "Q", px + 18, py - 23, px + 25, py,
                            "Q", px, py + 6, px - 25, py), snow if snow and tuft > 3 else lighter(colour, 0.09 * (tuft // 4)))
                for needle in (-16, -8, 0, 8, 16):
                    c.line(px, py, px + needle, py - 19 + abs(needle) * 0.4, darker(colour, 0.35), 0.8, 0.3)


def willow(c, x, y, scale, colour, flip=False):
    with c.at(x, y, scale, flip):
        c.fill("M-18 0 C-6 -90 -26 -170 16 -290 L26 -288 C0 -170 16 -90 18 0", "#4d3d30")
        for _ in range(75):
            reach, top, drop = c.between(-170, 200), c.between(-370, -280), c.between(130, 270)
            c.stroke(path("M", 18, -280, "C", reach * 0.45, top - 20, reach, top, reach * 1.08, top + drop),
                     mix(colour, "#dbe3a0", c.between(0, 0.45)), c.between(1.2, 2.8), 0.7)


def bamboo(c, left, right, base, colour, count=9):
    for _ in range(count):
        shade = mix(colour, "#d5dfb0", c.between(0, 0.4))
        with c.at(c.between(left, right), base + c.between(0, 30), turn=c.between(-4, 4)):
            width = c.between(5, 11)
            for joint in range(0, base, 92):
                c.rect(-width / 2, -joint - 89, width, 89, shade)
                for _ in range(5 if joint > base * 0.3 else 0):
                    with c.at(c.between(-36, 36), -joint - c.between(60, 100), flip=c.between(0, 1) < 0.5, turn=c.between(0, 70)):
                        c.fill("M0 0 Q22 -8 62 0 Q22 6 0 0", darker(shade, 0.12), 0.9)


def grove(c, left, right, y, colours, size=26):
    """Treetops far away."""
    x = left
    while x < right:
        c.oval(x, y + c.between(-0.5, 0.3) * size, size * c.between(0.9, 1.5), size * c.between(0.7, 1.1), c.pick(colours))
        x += size * c.between(0.5, 1.1)


def drift(c, colours, count, size=3.0):
    """Petals, leaves, snow or sparks in the air."""
    for _ in range(count):
        radius = size * c.between(0.4, 1)
        c.oval(c.between(0, WIDTH), c.between(0, HEIGHT), radius * 1.25, radius, c.pick(colours), c.between(0.45, 0.9))


def geese(c, x, y, colour, count=7):
    for i in range(count):
        rank = (i + 1) // 2
        with c.at(x + rank * 44, y + rank * (20 if i % 2 else -12), c.between(0.7, 1)):
            c.fill("M-17 -7 Q-6 -9 0 0 Q7 -11 19 -10 Q8 -6 1 4 Q-6 -5 -17 -7", colour, 0.75)


def rider(c, x, y, scale, horse, robe, flip=False, mallet=False):
    """At a flying gallop."""
    with c.at(x, y, scale, flip):
        c.oval(0, 6, 70, 5, "#20301c", 0.18)
        c.stroke("M-34 -44 L-56 -26 L-82 -22 M-28 -42 L-44 -18 L-68 -8 M32 -44 L56 -36 L78 -22 M28 -42 L50 -24 L46 -6", horse, 6)
        c.fill("M-46 -54 Q-40 -70 -14 -64 Q8 -60 24 -68 Q38 -94 54 -96 L56 -104 L61 -95 L80 -76 Q78 -68 70 -71 L56 -78 "
               "Q50 -62 46 -48 Q34 -32 0 -34 Q-44 -30 -46 -54", horse)
        c.fill("M-44 -60 Q-70 -74 -94 -54 Q-70 -58 -46 -50", darker(horse, 0.4))
        c.fill("M-14 -62 Q-8 -84 4 -102 L18 -98 Q12 -80 12 -66 L18 -42 L8 -40 L0 -54", robe)
        c.dot(14, -109, 7.5, "#e9c4a0")
        c.fill("M6 -110 Q8 -124 16 -122 Q22 -118 22 -111", "#2a211b")
        c.stroke("M10 -94 L-10 -106" if mallet else "M10 -94 L36 -90", robe, 6)
        c.stroke("M-10 -106 L-44 -146 l-10 6" if mallet else "M32 -120 Q50 -92 32 -62 Z", "#4a342c", 2)
