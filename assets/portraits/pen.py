"""Drawing primitives. Everything returns SVG Tiny markup or path data.

All sprites share one canvas, 192 units square, with x = 0 on the line of the nose:
top of the hair 41, hairline 63, brows 87, eyes 98, nose 114, mouth 124, chin 140, collar 141, bottom edge 196.
An adult head is enlarged a little when it is written out, which leaves room for a headdress up to 12.
"""
import math
import re

INK = "#33211c"
GOLD, GOLD_DARK, GOLD_PALE = "#e0b252", "#8f6422", "#f6e0a0"
VERMILION, CRIMSON, JADE, AZURE = "#cc3f2b", "#962433", "#5aa88a", "#2f7f9c"
IVORY, PEARL, GAUZE = "#f5efe2", "#fbf8f0", "#2b2830"


def document(markup):
    gradients = "".join(
        f'<radialGradient id="glow-{colour}-{percent}" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="10">'
        f'<stop offset="0" stop-color="#{colour}" stop-opacity="{int(percent) / 100}"/>'
        f'<stop offset="1" stop-color="#{colour}" stop-opacity="0"/></radialGradient>'
        for colour, percent in sorted(set(re.findall(r"#glow-(\w+)-(\d+)", markup))))
    return ('<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="192" height="192" '
            f'viewBox="-96 4 192 192"><defs>{gradients}</defs>'
            f'<g stroke-linecap="round" stroke-linejoin="round">{markup}</g></svg>\n')


def mix(a, b, t):
    channels = (int(a[i:i + 2], 16) * (1 - t) + int(b[i:i + 2], 16) * t for i in (1, 3, 5))
    return "#" + "".join(f"{round(c):02x}" for c in channels)


def dark(colour, t=0.25):
    return mix(colour, "#1c1014", t)


def light(colour, t=0.25):
    return mix(colour, "#fffaf0", t)


def text(points):
    return " ".join(f"{x:.2f} {y:.2f}" for x, y in points)


def segments(d):
    """The cubic segments of an open path of absolute M, L, Q and C commands."""
    result, here = [], None
    for command, numbers in re.findall(r"([MLQC])([^MLQC]*)", d):
        values = [float(v) for v in numbers.split()]
        points = list(zip(values[::2], values[1::2]))
        if command == "L":
            result.append([here, between(here, points[0], 1 / 3), between(here, points[0], 2 / 3), points[0]])
        elif command == "Q":
            result.append([here, between(here, points[0], 2 / 3), between(points[1], points[0], 2 / 3), points[1]])
        elif command == "C":
            result.append([here] + points)
        here = points[-1]
    return result


def between(a, b, t):
    return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t


def sample(d, steps=12):
    """Points along a path, `steps` to a segment."""
    parts = segments(d)
    points = [parts[0][0]]
    for part in parts:
        for i in range(1, steps + 1):
            level = part
            while len(level) > 1:
                level = [between(a, b, i / steps) for a, b in zip(level, level[1:])]
            points.append(level[0])
    return points


def spaced(d, count):
    """`count` points at equal distances along a path."""
    points = sample(d, 40)
    lengths = [0]
    for a, b in zip(points, points[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    goals = (lengths[-1] * k / (count - 1) - 1e-6 for k in range(count))
    return [next(p for p, length in zip(points, lengths) if length >= goal) for goal in goals]


def join(right, left):
    """Closes a right half with the mirror image of another; both run from the top down."""
    back = [[(-x, y) for x, y in reversed(part)] for part in reversed(segments(left))]
    return right + " L" + text(back[0][:1]) + "".join(" C" + text(part[1:]) for part in back) + "Z"


def sym(half):
    return join(half, half)


def polygon(points):
    return "M" + " L".join(text([p]) for p in points) + "Z"


def through(points):
    """A smooth right half through the points, level where it meets the centre line."""
    ring = [(-points[1][0], points[1][1])] + points + [(-points[-2][0], points[-2][1])]
    d = "M" + text(points[:1])
    for a, b, c, e in zip(ring, ring[1:], ring[2:], ring[3:]):
        reach = math.dist(b, c) / 2.9
        out, back = reach / math.dist(a, c), reach / math.dist(b, e)
        d += " C" + text([(b[0] + (c[0] - a[0]) * out, b[1] + (c[1] - a[1]) * out),
                          (c[0] - (e[0] - b[0]) * back, c[1] - (e[1] - b[1]) * back), c])
    return d


def oval(x, y, rx, ry=None):
    ry = ry or rx
    u, v = rx * 0.5523, ry * 0.5523
    return ("M" + text([(x, y - ry)]) + " C" + text([(x + u, y - ry), (x + rx, y - v), (x + rx, y)])
            + " C" + text([(x + rx, y + v), (x + u, y + ry), (x, y + ry)])
            + " C" + text([(x - u, y + ry), (x - rx, y + v), (x - rx, y)])
            + " C" + text([(x - rx, y - v), (x - u, y - ry), (x, y - ry)]) + "Z")


def taper(d, *widths):
    """The outline of a brush stroke along `d`, whose width passes through `widths`."""
    points = spaced(d, 25)
    one, other = [], []
    for i, (x, y) in enumerate(points):
        (ax, ay), (bx, by) = points[max(i - 1, 0)], points[min(i + 1, 24)]
        place = i / 24 * (len(widths) - 1)
        k = min(int(place), len(widths) - 2)
        t = place - k
        t = math.sin(t * math.pi / 2) if widths[k + 1] > widths[k] else 1 - math.cos(t * math.pi / 2)
        scale = (widths[k] * (1 - t) + widths[k + 1] * t) / 2 / (math.hypot(bx - ax, by - ay) or 1)
        one.append((x - (by - ay) * scale, y + (bx - ax) * scale))
        other.append((x + (by - ay) * scale, y - (bx - ax) * scale))
    return polygon(one + other[::-1])


def fill(d, colour, opacity=1):
    return f'<path d="{d}" fill="{colour}" fill-opacity="{opacity}"/>'


def shape(d, colour, edge=None, width=0.8):
    return f'<path d="{d}" fill="{colour}" stroke="{edge or dark(colour, 0.62)}" stroke-width="{width}"/>'


def line(d, colour=INK, width=0.7, opacity=1):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-opacity="{opacity}"/>'


def brush(d, colour=INK, width=1.0, opacity=1):
    return fill(taper(d, 0.1, width, 0.1), colour, opacity)


def cord(d, colour, width):
    return line(d, dark(colour, 0.6), width + 1) + line(d, colour, width)


def glow(x, y, rx, ry, colour, opacity):
    """A soft spot of colour. `document` defines the gradient from its name."""
    spot = f'<circle r="10" fill="url(#glow-{colour[1:]}-{round(opacity * 100)})"/>'
    return f'<g transform="translate({x} {y}) scale({rx / 10} {ry / 10})">{spot}</g>'


def at(x, y, markup, scale=1, turn=0):
    return f'<g transform="translate({x:.2f} {y:.2f}) rotate({turn}) scale({scale})">{markup}</g>'


def stretch(markup, sx, sy=1, about=0):
    return f'<g transform="translate(0 {about * (1 - sy):.2f}) scale({sx} {sy})">{markup}</g>'


def flip(markup):
    return stretch(markup, -1)


def both(markup):
    return markup + flip(markup)


def bead(x, y, r, colour=PEARL):
    return shape(oval(x, y, r), colour, width=0.4) + fill(oval(x - r * 0.3, y - r * 0.35, r * 0.3), "#ffffff", 0.7)


def beads(d, count, r, *colours):
    colours = colours or (PEARL,)
    return "".join(bead(x, y, r, colours[i % len(colours)]) for i, (x, y) in enumerate(spaced(d, count)))


def jewel(x, y, r, colour, setting=GOLD):
    return shape(oval(x, y, r + 1.3, r * 1.15 + 1.3), setting, width=0.5) + bead(x, y, r, colour)


def pendant(x, y, length, colour=VERMILION):
    drop = shape(sym("M0 0 C1 2 2 3.5 2 4.6 C2 7 0 7 0 7"), colour, width=0.4)
    return beads(f"M{x} {y} L{x} {y + length}", max(2, int(length / 3.2)), 1.15) + at(x, y + length + 1, drop)


def tassel(x, y, length, colour):
    return at(x, y, shape(sym(f"M0 0 L1.3 2 L2.6 {length} L0 {length + 0.6}"), colour, width=0.5) + bead(0, 1, 1.7, GOLD))


def flower(x, y, r, colour, heart=GOLD, petals=5):
    petal = shape(oval(0, -r * 0.56, r * 0.42, r * 0.46), colour, dark(colour, 0.4), 0.4)
    return at(x, y, "".join(at(0, 0, petal, turn=360 / petals * i) for i in range(petals)) + fill(oval(0, 0, r * 0.24), heart))


def peony(x, y, r, colour):
    return flower(x, y, r, colour, petals=8) + flower(x, y, r * 0.62, light(colour, 0.4), GOLD_PALE, 6)


def leaf(x, y, length, turn, colour):
    d = sym(f"M0 0 C{length * 0.3} {-length * 0.3} {length * 0.2} {-length * 0.7} 0 {-length}")
    return at(x, y, shape(d, colour, dark(colour, 0.45), 0.45), turn=turn)


def cloud(x, y, scale, colour):
    d = ("M-9 3 C-13 2 -12 -3 -7.5 -2.5 C-8 -8 1 -9 2 -4 C6 -6 9 -2 7 1 C10 2 12 1 14 0 C11 5 5 4 2 3.5 C-2 6 -7 5 -9 3"
         " M-3 1 C-6 -1 -3 -5 -0.5 -2.5 C0.5 -1 -1 0 -2 -1")
    return at(x, y, line(d, colour, 0.9), scale)


def phoenix(x, y, scale, colour=GOLD, eye=AZURE):
    """A phoenix seen from the front, wings spread and tail fanned."""
    tail = "".join(at(0, 0, leaf(0, 0, 19, 0, colour) + fill(oval(0, -12, 1.4, 2.2), eye), turn=t) for t in (-40, 40, -20, 20, 0))
    wing = "".join(leaf(1, 1, 13 + i * 2, 100 - i * 15, light(colour, 0.2)) for i in range(4))
    body = shape(sym("M0 -8 C3 -8 2.4 -4 1.4 -3 C5 0 3 5 0 7"), light(colour, 0.4), dark(colour, 0.5), 0.5)
    return at(x, y, tail + both(wing) + body + fill(polygon([(-0.9, -5.5), (0.9, -5.5), (0, -3)]), VERMILION), scale)


def dragon(x, y, scale, colour=GOLD):
    """A dragon coiled in a roundel."""
    body = "M1 -3 C4 -10 11 -5 10 1 C9 8 3 11 -3 9.5 C-9 8 -11 2 -9 -3 C-8 -7 -6 -9 -3 -10.5"
    spines = "".join(line(f"M{a} {b} L{a * 1.24 - b * 0.1} {b * 1.24 + a * 0.1}", colour, 0.8) for a, b in spaced(body, 20)[3:])
    claws = "".join(at(a, b, line("M0 0 V-3 M0 -3 L-1.5 -4.5 M0 -3 V-5 M0 -3 L1.5 -4.5", colour, 0.7), turn=t) for a, b, t in [(8, 4, -70), (-4, 9, 10)])
    head = fill("M3 -5 L-1 -5 L-3 -2.5 L-7 -1.5 L-6.5 0.5 L-3 0 L-5 2.5 L-1 2 L3 -1Z", colour) + line("M0 -5 L1 -9 M-1.5 -4.5 L-2 -8", colour, 0.8)
    return at(x, y, fill(taper(body, 3, 3.6, 2.8, 0.3), colour) + spines + claws + head + fill(oval(1.5, 5, 1.3), colour), scale)
