"""Heads and what is on them: outlines, ears, brows, eyes, noses with mouths, and the marks of age."""
from pen import *

SKIN, SKIN_SHADE, SKIN_LINE = "#ffcbb0", "#e8a88e", "#96594a"
IRIS, LASH, WHISKER, GREY = "#be7b4d", "#271918", "#382a28", "#d5d2cd"

# cheek width, jaw corner, chin width, chin height, marks
HEADS = {
    3: [(29.5, (23.5, 128), 8.5, 141, ""), (34.5, (29.5, 129), 14, 143, "jowls"), (27, (19, 128), 7, 143.5, "gaunt"),
        (31.5, (28, 130), 13, 141, "pocks"), (31, (26, 128), 11, 140.5, ""), (33.5, (22, 126), 11, 141, "gaunt wart"),
        (29, (22.5, 127.5), 7, 141, "flush"), (29.5, (24.5, 127), 7.5, 141.5, ""), (30, (22.5, 127), 8, 139.5, "flush"),
        (29, (23.5, 127), 7, 142, "mole")],
    4: [(29, (20.5, 127), 7, 138.5, "blush"), (28, (18.5, 127), 5.5, 139.5, "blush"), (30.5, (23.5, 126.5), 9, 138, "blush"),
        (29.5, (20, 126), 6, 138, "blush mole"), (33.5, (28, 128), 13, 141, "jowls")],
}
HEAD_MARKS = {
    "blush": glow(-19, 112, 11, 8, "#f4787a", 0.42) + glow(19, 112, 11, 8, "#f4787a", 0.42),
    "flush": both(glow(19, 112, 10, 6, "#f4787a", 0.14)),
    "jowls": brush("M-13 134 Q0 141 13 134", SKIN_LINE, 0.7) + both(brush("M17 114 Q22 122 19 130", SKIN_SHADE, 1.4)),
    "gaunt": both(brush("M26 108 Q18 114 18 127", SKIN_SHADE, 2.4)),
    "pocks": "".join(fill(oval(x, y, 0.7), "#c4806a") for x, y in
                     [(-21, 110), (-17, 113), (-23, 116), (-14, 109), (19, 110), (23, 113), (16, 114), (21, 118), (-19, 120)]),
    "wart": shape(oval(-15, 120, 1.7), "#8a5646", width=0.4),
    "mole": fill(oval(21, 106, 0.7), "#6a4036"),
}


def head(cheek, jaw, chin_width, chin, marks, neck):
    outline = sym(through([(0, 48), (21, 55), (30.5, 76), (31, 96), (cheek, 111), jaw, (chin_width, chin - 2.2), (0, chin)]))
    throat = sym(f"M0 120 L{neck} 120 L{neck} 142 Q{neck} 151 28 158 L20 180 L0 180")
    shadow = sym(f"M0 120 L{neck - 0.4} 120 L{neck - 0.4} {chin - 1} Q6 {chin + 7} 0 {chin + 7}")
    return (shape(throat, SKIN, SKIN_LINE) + fill(shadow, SKIN_SHADE) + shape(outline, SKIN, SKIN_LINE, 0.9)
            + "".join(HEAD_MARKS[mark] for mark in marks.split()))


def ear(pointed):
    if pointed:
        return both(shape("M29 96 C36 93 43 88 50 82 C47 97 40 110 28 113Z", SKIN, SKIN_LINE)
                    + brush("M44 90 Q36 98 32 107", SKIN_SHADE, 2.2))
    return both(shape("M29 97 C32 90 38 92 37 100 C36.5 106 34 113 28 113Z", SKIN, SKIN_LINE)
                + brush("M32.5 98 C35.5 93 36 102 31.5 108", SKIN_SHADE, 1.5))


# spine of the right brow, then its widths from the nose outwards
BROWS = {
    3: [("M6 88 Q16 85 26 86", 2, 2.8, 0.3), ("M6 84 Q17 85 25 91", 1, 3.6, 1.5), ("M2.5 88.5 Q14 83 27 88", 2.2, 4.6, 2.4),
        ("M6 88 Q17 82.5 26 87", 2, 3, 0.3), ("M10 85 Q14 83.5 18 85.5", 2, 3.8, 1.6), ("M4 92 Q15 87 26 80", 3, 5, 2),
        ("M5 90.5 L18 82 L27 89", 2, 4.2, 0.6), ("M6 89.5 Q17 86 27 83", 2.2, 3.5, 0.2), ("M6 88.5 L20 84.5 L27 86.5", 2.4, 3.4, 0.3),
        ("M6 87 Q16 85 26.5 87.5", 2, 2.9, 0.4), ("M6 89.5 Q19 83.5 27.5 84.5", 1.8, 2.9, 0.2)],
    4: [("M7 87.5 Q16 82 26 87", 0.6, 1.6, 0.1), ("M7 87 Q17 84.5 26 86.5", 0.9, 1.7, 0.1), ("M6.5 89.5 Q17 86 26 82", 1.2, 2.2, 0.1),
        ("M7 84 Q16 85 25 91", 1.5, 3.2, 1), ("M7 88 Q20 81 26.5 85", 0.5, 1.5, 0.1), ("M7 85.5 Q15 83.5 25.5 88", 0.7, 1.5, 0.1),
        ("M5 88 Q14 84 25 88", 2.4, 3.6, 1.8), ("M7.5 86.5 Q16 80 25.5 86", 0.3, 1.3, 0.1)],
}


def brow(spine, *widths):
    return both(fill(taper(spine, *widths), "#33262a"))


class Eye:
    """The right eye: `rise` and `fall` are the lids' heights, `tilt` lifts the outer corner, `peak` places the crest."""

    def __init__(self, width, rise, fall, tilt, peak=0.4, iris=3.9, marks=""):
        self.iris_radius, self.marks = iris, marks.split()
        self.inner, self.outer = 15.2 - width / 2, 15.2 + width / 2
        self.corner = 99 - tilt
        a, b = self.inner, self.outer
        self.upper = f"M{a} 99.5 C{a + width * (peak - 0.24)} {99 - rise * 1.36} {a + width * (peak + 0.3)} {self.corner - rise * 1.2} {b} {self.corner}"
        self.lower = f"M{a} 99.5 C{a + width * 0.3} {99.4 + fall * 1.25} {a + width * 0.78} {99.4 + fall * 1.3 - tilt * 0.4} {b} {self.corner}"

    def lids(self, weight, painted=False):
        x, y = self.outer, self.corner
        opening = polygon(sample(self.upper) + sample(self.lower)[::-1])
        out = ""
        if painted or "rouge" in self.marks:
            out += glow(x - 2, y - 2, 8, 5, "#dc3c46", 0.7 if painted else 0.4)
        out += fill(opening, "#fdf9f4") + fill(taper(self.lower, 0.1, 0.4, 0.8), "#6b4038")
        out += at(0, -weight * 0.42, fill(taper(self.upper, 0.3, weight, weight * 1.1, weight * 0.6), LASH))
        if painted or "flick" in self.marks:
            out += fill(taper(f"M{x - 2} {y - 1.4} Q{x + 0.6} {y + 0.3} {x + 3.4} {y - 2.2}", weight, weight * 0.7, 0.1), LASH)
        if "fold" in self.marks:
            out += at(0.4, -2.7, brush("M" + " L".join(text([p]) for p in sample(self.upper)[2:-1]), "#5a342c", 0.6, 0.65))
        if "bags" in self.marks:
            out += at(0, 2.6, brush(self.lower, "#5a342c", 0.9, 0.5))
        if painted:
            out += brush(f"M{x - 1} {y + 1} Q{x + 2.5} {y + 1} {x + 5} {y - 2}", VERMILION, 0.9)
        return both(out)

    def iris(self):
        """Cut to the lids by hand; the catchlight is a hole, so that it stays white under any tint."""
        upper, lower = sample(self.upper, 40), sample(self.lower, 40)
        cx = 14.7
        height = lambda curve, x: min(curve, key=lambda p: abs(p[0] - x))[1]
        cy = (height(upper, cx) + height(lower, cx)) / 2 - 0.4

        def disc(side, r, lift=0.0):
            ring = ((cx + r * math.cos(k * math.pi / 16), cy - lift + r * 1.06 * math.sin(k * math.pi / 16)) for k in range(32))
            return polygon([(side * x, min(max(y, height(upper, x)), height(lower, x) - 0.15)) for x, y in ring])

        out, r = "", self.iris_radius
        for side in (1, -1):
            spark = oval(side * cx - r * 0.27, max(cy - r * 0.25, height(upper, cx) + 1.1), r * 0.19)
            for d, colour in [(disc(side, r), "#452a1a"), (disc(side, r - 0.55), IRIS), (disc(side, r - 0.5, 1.5), "#74472b"),
                              (disc(side, r * 0.5), "#1e120c")]:
                out += f'<path d="{d} {spark}" fill="{colour}" fill-rule="evenodd"/>' if colour != "#1e120c" else fill(disc(side, r * 0.42, -0.3), colour)
        return out


EYES = {
    3: [Eye(14, 3.2, 2, 0.6), Eye(10, 2.2, 1.4, -1, iris=2.2, marks="bags"), Eye(14, 3.8, 2, -0.6, iris=3.5),
        Eye(16, 3.8, 2.2, 1.6, marks="fold"), Eye(15, 2.4, 1.6, 1, iris=3.4), Eye(14, 2.4, 3.2, 3.4, 0.6, 2.1, "bags"),
        Eye(13, 3.6, 2.4, 0, iris=3.4), Eye(15, 2.2, 2.6, 0.4, 0.3, 3.4, "fold"), Eye(14, 3.2, 1.2, -1, iris=3.5),
        Eye(14, 3, 2.2, -1.4, 0.3, 3.4, "fold"), Eye(15, 2.8, 2, 2.4, 0.5, 3.2), Eye(13.5, 4.2, 2.4, 0.8, iris=3.6),
        Eye(13, 4.8, 4, -0.6, 0.45, 2.2, "bags fold"), Eye(13, 1.5, 1, -2.2, iris=2.4, marks="bags"), Eye(16.5, 3.2, 2, 2.4, marks="flick"),
        Eye(14.5, 3.4, 0.8, 0.4, iris=3.6), Eye(16, 4.2, 2.4, 0.8, iris=4.1, marks="fold"), Eye(17, 2.9, 1.9, 2.8, 0.45, marks="fold"),
        Eye(15, 1.9, 2.4, 1.6, iris=3.2), Eye(16, 3.9, 2.2, -0.2, 0.34, 4, "fold"), Eye(16.5, 3.6, 2.2, 1.8, 0.5, marks="fold"),
        Eye(15.5, 4.2, 2.3, 1.2, iris=4), Eye(17, 3.1, 2.4, 1.4, 0.32, marks="fold"), Eye(16, 3.7, 1.4, 1.6),
        Eye(16.5, 3.5, 2, 0.3, 0.45, marks="fold")],
    4: [Eye(14.5, 3.8, 2.2, 0.8), Eye(13, 1.8, 1.6, 2.6, iris=2.4, marks="bags"), Eye(14, 4.4, 2.4, 0, marks="fold"),
        Eye(16, 4.7, 2.6, 1.4, iris=4.3, marks="fold flick rouge"), Eye(17, 3.6, 2.1, 2.8, 0.46, 4, "flick rouge"),
        Eye(15.5, 5.2, 3, 0.8, iris=4.5, marks="fold flick"), Eye(10, 2.4, 1.6, -0.6, iris=2.4), Eye(13, 4.8, 4, -0.4, iris=2.4, marks="bags"),
        Eye(16, 4.4, 2.4, -0.3, 0.34, 4.2, "fold flick rouge"), Eye(17, 3, 2.4, 2.2, 0.36, 4, "fold flick"),
        Eye(13.5, 2.4, 1.4, -2.4, iris=2.8, marks="bags"), Eye(15, 3.1, 1.8, 1.4), Eye(12, 1.5, 2.4, 0, iris=2.3, marks="bags fold"),
        Eye(16, 4.6, 1.4, 1.2, iris=4.3, marks="flick rouge"), Eye(16.5, 4.2, 2.6, 2.4, 0.5, 4.2, "fold flick"),
        Eye(16, 4, 2.4, 1, 0.42, 4.2, "rouge fold"), Eye(17, 4.8, 2.8, 2, 0.42, 4.4, "fold flick rouge")],
}

NOSES = {
    "fine": brush("M-2.8 113.5 Q0 116 2.8 113.5", SKIN_LINE, 0.8) + brush("M2.4 101 Q2 107 3.6 112", SKIN_SHADE, 1.2),
    "small": brush("M-2.2 113.4 Q0 115.2 2.2 113.4", SKIN_LINE, 0.85) + brush("M1.8 106 Q2 109 2.8 112", SKIN_SHADE, 1),
    "straight": brush("M-4.2 113.6 Q-2 113.6 0 115.6 Q2 113.6 4.2 113.6", SKIN_LINE, 0.9) + brush("M3.6 94 Q1.8 103 4.4 112", SKIN_SHADE, 1.7),
    "broad": both(brush("M4.5 109 C8.5 112 7 116 3.5 114.6", SKIN_LINE, 0.8)) + brush("M-4 114 Q0 117.5 4 114", SKIN_LINE, 0.9)
             + brush("M3.5 98 Q3 104 5 109", SKIN_SHADE, 1.6),
    "bulb": glow(0, 111, 8, 7, "#e0605a", 0.35) + both(brush("M4.5 106 C11 110 9 116.5 4 115.5", SKIN_LINE, 0.9)
            + fill(oval(3.4, 114.2, 1.5, 1), SKIN_LINE)) + brush("M-3 115.5 Q0 117.5 3 115.5", SKIN_LINE, 0.9),
}
BEARDS = {
    "wisps": lambda c: both(fill(taper("M2 119.5 C9 118 12 122 13 133", 1.2, 2, 0.1), c)),
    "moustache": lambda c: both(fill(taper("M0.8 119.2 Q7 118.6 12 124", 2, 2.8, 0.2), c)),
    "goatee": lambda c: BEARDS["moustache"](c) + fill(sym("M0 131 C3 131 6 134 5.5 140 C5 147 2 152 0 157"), c),
    "full": lambda c: BEARDS["moustache"](c) + fill(sym("M0 131 C8 131 13 129 15 124 C22 123 27 117 30 108 C33 126 27 140 17 147 C11 152 5 155 0 157"), c),
    "long": lambda c: BEARDS["wisps"](c) + BEARDS["moustache"](c) + fill(sym("M0 131 C5 131 10 133 10 141 C10 153 4 163 0 172"), c),
}
# nose, half width, smile, fullness of the lips, marks
MOUTHS = {
    3: [("straight", 7, 0, 1, ""), ("bulb", 9, -2.4, 1.2, "wisps"), ("broad", 9, -1, 1.5, "goatee"), ("straight", 7, 0, 1, "goatee"),
        ("broad", 7.5, 0.4, 1.1, ""), ("bulb", 9, -2, 1.3, "full"), ("straight", 6, -0.8, 0.9, ""), ("broad", 8.5, 1.6, 1, ""),
        ("bulb", 8, 0.4, 1.2, "buck"), ("broad", 10.5, -3, 1.9, ""), ("bulb", 10, 1, 1, "crooked"), ("straight", 7.5, 0.4, 1, "moustache"),
        ("broad", 11, 2, 1.2, "open gap"), ("fine", 7, 1, 1, ""), ("straight", 7.5, 1.4, 0.9, ""), ("fine", 6.5, 0.2, 1.15, ""),
        ("straight", 8, 1.8, 0.9, "open"), ("straight", 7, -0.6, 1, ""), ("fine", 7.5, 0.8, 0.9, "smirk"), ("fine", 6, -1.3, 0.9, ""),
        ("fine", 7.5, 1.8, 1, ""), ("small", 6.2, 0.8, 1.2, ""), ("straight", 7.2, 0.6, 1.2, "smirk"), ("fine", 7, 1.6, 1, "open"),
        ("straight", 6.6, 0.5, 1.05, "")],
    4: [("bulb", 9, -2.4, 1.5, ""), ("broad", 8.5, -1, 0.7, "crooked"), ("broad", 7.5, 0.4, 1.2, "buck"), ("fine", 7, 0, 1, ""),
        ("straight", 7.5, 1, 1.1, ""), ("small", 6, -0.9, 1.1, ""), ("small", 5.4, 0.6, 1.4, "red"), ("fine", 7.5, 1.8, 1, "open"),
        ("small", 6.5, 1.3, 1.15, ""), ("straight", 6.5, -0.5, 1.2, ""), ("fine", 6.4, 0.5, 1.35, "red"), ("small", 7.6, 0.6, 0.9, ""),
        ("small", 6.6, 1.6, 1.1, "open red"), ("fine", 5.2, -0.2, 1.1, ""), ("fine", 6.6, 0.9, 1.2, "smirk red"), ("small", 4.8, 0.4, 1.45, "red dimples"),
        ("small", 7, 1.7, 1.2, "red"), ("fine", 6, 0.8, 1.35, ""), ("small", 6.2, 1.1, 1.25, "dimples")],
}


def mouth(sex, nose, w, smile, full, marks):
    marks = marks.split()
    colour = "#e9a791" if sex == 3 else "#cf3f44" if "red" in marks else "#e4777a"
    gap = 2.2 if "open" in marks else 0
    top, low = -2.1 * full, 3.1 * full + gap
    lips = fill(sym(f"M0 {top + 0.8} Q1 {top} 2 {top} Q{w * 0.6} {top * 0.6 - smile * 0.3} {w} {-smile} Q{w * 0.55} {low} 0 {low}"), colour)
    lips += fill(oval(0, low - 1.4, w * 0.26, 0.5), "#ffffff", 0.3)
    parting = f"M{-w - 0.7} {-smile - 0.1} Q{-w * 0.45} 0.3 0 0.4 Q{w * 0.45} 0.3 {w + 0.7} {-smile - 0.1}"
    if gap:
        lips += shape(sym(f"M0 0 Q{w * 0.5} 0 {w - 0.4} {-smile} Q{w * 0.5} 2.6 0 2.6"), "#fffaf4", "#8a3c38", 0.5)
    else:
        lips += fill(taper(parting, 0.5, 0.8, 0.5), "#82383a")
    if "gap" in marks:
        lips += fill("M1 0 H3.6 V2.4 H1Z", "#4a2422")
    if "buck" in marks:
        lips += both(shape("M0 0.4 H2.8 V4.2 H0Z", "#fff6e0", SKIN_LINE, 0.5))
    if "dimples" in marks:
        lips += both(fill(oval(w + 6, -2, 0.7), "#d8505a"))
    out = NOSES[nose] + at(0, 124, lips, turn=-10 if "crooked" in marks else -4 if "smirk" in marks else 0)
    out += brush(f"M-3 {126 + low} Q0 {127 + low} 3 {126 + low}", SKIN_SHADE, 1.1)
    return out + "".join(BEARDS[mark](WHISKER) for mark in marks if mark in BEARDS)


def wrinkle(d, width=0.7):
    return brush(d, "#5e3226", width, 0.48)


def old_eyes(deep):
    out = both(wrinkle("M9 104.5 Q16 108.5 23 104") + wrinkle("M25 99 L29 97.5") + wrinkle("M25 101 L28.5 102.5"))
    out += wrinkle("M-14 77 Q0 74 14 77")
    return out + (wrinkle("M-11 72.5 Q0 70 11 72.5") + both(wrinkle("M2.5 84 Q2 88 3 91")) if deep else "")


OLD_BEARDS = {1: "wisps", 2: "goatee", 3: "long", 4: "long", 5: "full", 20: None, 21: "moustache", 24: "goatee"}


def old_mouth(beard):
    out = both(wrinkle("M7 113 Q13 118 13.5 127", 0.9) + wrinkle("M23 115 Q22 123 18 129", 0.6))
    if beard:
        out += f'<g stroke="#7d7872" stroke-width="1">{BEARDS[beard](GREY)}</g>' + BEARDS[beard](GREY)
    if beard in ("goatee", "long", "full"):
        out += both(brush("M2.5 135 Q3 143 1 152", "#8d8882", 0.6))
    return out


def blindfold(colour=IVORY):
    """The band of silk that the blind wear."""
    band = shape(sym("M0 92.5 Q16 89.5 32 91 L31.5 105 Q16 107.5 0 103.5"), colour, width=0.7)
    folds = brush("M-29 96 Q0 99 28 94.5", dark(colour, 0.25), 0.8) + brush("M-24 102 Q4 99.5 29 101", dark(colour, 0.25), 0.6)
    return shape(taper("M32 98 C42 104 37 120 43 134", 4, 5, 3), colour, width=0.6) + band + folds


def brow_mark(number):
    """The painted flower between the brows of a consort or a kinsman of the throne."""
    petals = [1, 3, 5, 3, 1][number % 5]
    colour = [VERMILION, CRIMSON, "#d8606a"][number % 3]
    fan = "".join(at(0, 0, fill(sym("M0 0 Q2 -2.5 0 -6"), colour), 1 - abs(i) * 0.2, i * 48) for i in range(-(petals // 2), petals // 2 + 1))
    return at(0, 82, fan + fill(oval(0, 1.6, 0.8), colour))
