"""Hair, in the base colour that the tint turns. Whatever stands on the crown stays small enough for every hat to cover."""
from pen import *

HAIR, HAIR_DEEP, HAIR_SHINE, HAIR_LINE = "#3b3130", "#2e2726", "#766864", "#1c1717"

# From the parting down to the temple.
HAIRLINES = {
    "arch": "C14 63 26 68 28 84 Q29 92 30.5 99",
    "peak": "C6 61 22 61 25.5 72 C26 82 29 86 30.5 102",
    "square": "C10 64 20 63 24 67 Q24 77 28 82 L30.5 104",
    "curtain": "C4 72 18 80 26 85 Q29.5 90 30.5 100",
    "wing": "C8 63 21 72 26 83 Q29 91 30.5 101",
    "cloud": "C4 68 11 69 15 68 C16 75 21 78 25 78 C25 86 29 90 30.5 100",
    "high": "C8 60 16 52 24 60 C28 68 28 84 30.5 98",
    "sweep": "C-2 72 14 82 27 87 Q30 92 30.5 101",
}
LOCKS = {
    "temple": [("M29 78 C33 96 26 112 29 132", 2, 3.6, 0.1)],
    "long": [("M29 76 C35 100 28 126 34 168", 3, 7, 0.2)],
    "curl": [("M30 88 C32 102 29 113 23 113", 3, 2.6, 0.1)],
    "cheek": [("M29 76 C33 92 31 108 28.5 121", 4, 7, 4)],
    "stray": [("M2 62 C13 66 14 82 9 94", 1.6, 1.9, 0.1)],
    "tendril": [("M3 61 C20 66 27 90 24 120", 1.6, 2.6, 0.1)],
    "wisps": [(f"M{x * 0.4} 60 Q{x * 1.1} 68 {x} {81 - x * 0.1}", 2.6, 2.2, 0.1) for x in (1.5, 6, 11)],
    "fringe": [(f"M{x * 0.5} 56 Q{x * 1.1} 66 {x * 1.06} {81 + x * 0.06}", 6, 7.5, 3.4) for x in (2, 7.5, 13, 18.5, 24)],
    "tufts": [(f"M{x * 0.5} 56 Q{x * 1.2} 66 {x} {80 + x * 0.25}", 6, 8, 0.1) for x in (4, 14, 24)],
    "peach": [("M1 56 Q6 66 0 78", 7, 9, 0.1)],
}
# right hairline, left hairline, parting (x, y), width at the temples, locks (":r" or ":l" for one side only)
FRONTS = {
    3: [("arch", "arch", (0, 63), 35, ""), ("peak", "peak", (0, 67), 35, ""), ("square", "square", (0, 64), 34.5, ""),
        ("wing", "wing", (0, 62), 36, "temple"), ("curtain", "curtain", (0, 60), 36.5, "long"), ("high", "high", (0, 60), 34, ""),
        ("peak", "peak", (0, 67), 35, "stray:r"), ("sweep", "arch", (-10, 62), 36, ""), ("arch", "sweep", (10, 62), 36, "temple"),
        ("arch", "arch", (0, 63), 36, "tufts"), ("peak", "peak", (0, 68), 35, "tendril"), ("wing", "wing", (0, 62), 36, ""),
        ("square", "square", (0, 64), 35, "temple"), ("curtain", "curtain", (0, 61), 37, ""), ("wing", "wing", (0, 63), 36, "tendril:l"),
        ("peak", "peak", (0, 67), 36, "long"), ("sweep", "wing", (-9, 61), 37, "long:r"), ("arch", "arch", (0, 63), 35, "stray:l temple"),
        ("wing", "wing", (0, 62), 36, "stray"), ("arch", "arch", (0, 63), 36.5, "tufts:l temple")],
    4: [("wing", "wing", (0, 62), 39, ""), ("curtain", "curtain", (0, 61), 40, "temple"), ("cloud", "cloud", (0, 63), 41, ""),
        ("arch", "arch", (0, 63), 38, "fringe cheek"), ("arch", "arch", (0, 63), 39, "wisps"), ("peak", "peak", (0, 67), 39, "curl"),
        ("sweep", "wing", (-10, 61), 40, ""), ("wing", "sweep", (10, 61), 40, "temple"), ("wing", "wing", (0, 62), 38, "long"),
        ("arch", "arch", (0, 63), 38, "peach"), ("cloud", "cloud", (0, 63), 42, "curl"), ("wing", "wing", (0, 62), 41, "temple"),
        ("arch", "arch", (0, 63), 37, ""), ("curtain", "curtain", (0, 61), 39, "cheek"), ("wing", "wing", (0, 62), 40, "wisps temple"),
        ("peak", "peak", (0, 67), 38, "tendril"), ("arch", "arch", (0, 63), 39, "fringe"), ("sweep", "arch", (-10, 61), 39, "long:r"),
        ("curtain", "curtain", (0, 60), 43, ""), ("wing", "wing", (0, 62), 40, "curl"), ("arch", "arch", (0, 63), 38, "wisps long"),
        ("cloud", "cloud", (0, 63), 40, "temple"), ("wing", "wing", (0, 62), 39, "tendril:l"), ("arch", "arch", (0, 63), 39, "peach curl")],
}


def front(right, left, parting, width, locks):
    px, py = parting
    dome = f"M0 41 C22 41 {width - 1} 54 {width} 78 Q{width} 91 31.5 98"
    edges = [f"M{px} {py} " + HAIRLINES[right], f"M{-px} {py} " + HAIRLINES[left]]
    halves = [sample(dome) + sample(edge)[::-1] for edge in edges]
    cap = polygon(halves[0] + [(-x, y) for x, y in reversed(halves[1])])
    masses = [lambda paint: paint(cap)]
    shine = ""
    for side, edge in zip((str, flip), edges):
        for t, (first, last) in [(0.2, (2, 15)), (0.42, (1, 13)), (0.62, (3, 16)), (0.8, (2, 11))]:
            strand = [between(a, b, t) for a, b in zip(spaced(edge, 20), spaced(dome, 20))][first:last]
            shine += side(brush("M" + " L".join(text([p]) for p in strand), HAIR_SHINE, 1.0 if t == 0.62 else 0.55, 0.75))
    for lock in locks.split():
        name, _, only = lock.partition(":")
        side = {"": both, "r": str, "l": flip}[only]
        for spine, *widths in LOCKS[name]:
            masses.append(lambda paint, side=side, d=taper(spine, *widths): side(paint(d)))
            if max(widths) > 5:
                shine += side(brush(spine, HAIR_SHINE, 0.6, 0.6))
    # All outlines first, then all fills, so that the locks merge into one mass.
    return ("".join(mass(lambda d: line(d, HAIR_LINE, 1.1)) for mass in masses)
            + "".join(mass(lambda d: fill(d, HAIR)) for mass in masses) + shine)


def bun(x, y, rx, ry, turn=0):
    coils = "".join(brush(f"M{-rx * k} {ry * 0.35} C{-rx * k} {-ry * k * 1.1} {rx * k * 0.7} {-ry * k * 1.2} {rx * k} 0", HAIR_SHINE, 0.7, 0.75)
                    for k in (0.45, 0.78))
    return at(x, y, shape(oval(0, 0, rx, ry), HAIR, HAIR_LINE) + coils, turn=turn)


def tress(spine, *widths):
    return shape(taper(spine, *widths), HAIR, HAIR_LINE) + brush(spine, HAIR_SHINE, 0.7, 0.7)


def loop(x, y, rx, ry, turn):
    d = oval(0, 0, rx, ry)
    return at(x, y, line(d, HAIR_LINE, 6.4) + line(d, HAIR, 5) + line(d, HAIR_SHINE, 0.5, 0.7), turn=turn)


def braid(spine, links, r):
    return "".join(bun(x, y, r, r * 1.15, 35 if i % 2 else -35) for i, (x, y) in reversed(list(enumerate(spaced(spine, links)))))


def fall(width, bottom):
    d = sym(f"M0 60 L33 70 C38 96 {width - 3} 120 {width} {bottom - 14} Q{width} {bottom} {width - 12} {bottom} L0 {bottom}")
    return shape(d, HAIR_DEEP, HAIR_LINE) + both("".join(
        brush(f"M{32 - k} 104 Q{width - 6 - k} 130 {width - 4 - k * 1.3} {bottom - 4}", HAIR_SHINE, 0.6, 0.5) for k in (0, 6)))


TIE = shape("M-8 39 Q0 36.5 8 39 L8 44 L-8 44Z", "#a08478", HAIR_LINE)
PIN = cord("M-17 35 L17 32", "#c8b4a0", 1.2)
CROWNS = {
    "": "", "knot": bun(0, 34, 10, 9.5) + TIE, "pinned": PIN + bun(0, 34, 9, 9) + TIE, "tall": bun(0, 32, 7.5, 11) + TIE,
    "coil": bun(0, 29, 11, 7.5) + bun(0, 39, 18, 9), "round": bun(0, 36, 18, 14), "leaning": bun(4, 35, 17, 11, 22),
    "twin": both(bun(10, 36, 9.5, 11, 25)), "rings": both(loop(9, 35, 6, 9, 22)), "spiral": bun(1, 26, 6, 5) + bun(0, 32, 11, 7) + bun(0, 41, 17, 8),
}
NAPES = {
    "": "", "short": fall(35, 152), "loose": fall(41, 180), "wide": fall(49, 184), "straight": fall(34, 176),
    "tail": tress("M22 56 C50 60 38 120 50 172", 8, 15, 4), "braid": braid("M27 108 Q36 135 39 172", 9, 5.5),
    "braids": both(braid("M28 108 Q37 135 38 172", 10, 4.6)), "chignon": bun(0, 120, 33, 17), "side": bun(30, 119, 14, 15, 30),
    "buns": both(bun(33, 115, 10, 11)), "loops": both(loop(38, 116, 6.5, 17, -10)), "low tail": flip(tress("M18 110 C36 125 34 150 44 176", 14, 15, 8)),
}
BACKS = {
    3: [("knot", ""), ("pinned", ""), ("tall", ""), ("knot", "loose"), ("pinned", "straight"), ("", "loose"), ("tall", "tail"), ("knot", "short"),
        ("", "low tail"), ("pinned", "wide"), ("knot", "braid"), ("tall", "straight"), ("", "short"), ("pinned", "loose"), ("knot", "tail"),
        ("pinned", "short"), ("knot", "low tail")],
    4: [("coil", "loose"), ("round", ""), ("twin", "straight"), ("rings", "loose"), ("spiral", ""), ("leaning", "side"), ("coil", "chignon"),
        ("twin", "loops"), ("round", "wide"), ("leaning", "low tail"), ("spiral", "straight"), ("rings", "chignon"), ("twin", "braids"),
        ("coil", "buns"), ("round", "braid"), ("leaning", "loose"), ("spiral", "tail"), ("rings", "")],
}


def back(crown, nape):
    return NAPES[nape] + CROWNS[crown]
