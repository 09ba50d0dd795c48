"""Halls and walls seen from without, and the rooms and furnishings within."""
from canvas import HEIGHT, WIDTH, darker, lighter, mix, path

RED, GOLD, LACQUER, STONE, TEAL = "#a5351f", "#d2a84e", "#2f1814", "#ddd2bb", "#2c5654"


def roof(c, y, half, height, tile, ridge=0.58):
    """A hipped roof with upturned eaves, centred on x = 0, its eaves at y."""
    top = half * ridge
    c.fill(path("M", -half, y - 15, "Q", -top - (half - top) * 0.3, y - height * 0.25, -top, y - height, "H", top,
                "Q", top + (half - top) * 0.3, y - height * 0.25, half, y - 15, "Q", half * 0.9, y + 2, half * 0.7, y + 2,
                "H", -half * 0.7, "Q", -half * 0.9, y + 2, -half, y - 15), c.downward(y - height, y, lighter(tile, 0.15), darker(tile, 0.12)))
    rows = int(half / 8)
    for row in range(-rows, rows + 1):
        share = row / rows
        c.stroke(path("M", top * share, y - height + 2, "Q", (top + (half - top) * 0.15) * share, y - height * 0.35,
                      half * 0.84 * share, y - 2), darker(tile, 0.4), 1, 0.3)
    edge = darker(tile, 0.38)
    c.stroke(path("M", -half, y - 15, "Q", -half * 0.9, y + 2, -half * 0.7, y + 2, "H", half * 0.7, "Q", half * 0.9, y + 2,
                  half, y - 15), edge, 3.5)
    c.stroke(path("M", -top + 3, y - height - 11, "q", -7, 2, -3, 11, "H", top, "q", 4, -9, -3, -11), edge, 4.5)


def hall(c, x, y, scale, tile, half=190, storeys=1, haze=None, lit=False):
    """`haze` is (colour, share) for a hall in the distance."""
    def far(colour):
        return mix(colour, *haze) if haze else colour

    with c.at(x, y, scale):
        for step in range(2):
            c.rect(-half - 26 + step * 18, -12 - step * 12, 2 * (half + 26 - step * 18), 12, far(darker(STONE, 0.12 - step * 0.1)))
        floor = -24
        for storey in range(storeys):
            wall, height = half * 0.76, 74 if storey == 0 else 34
            c.rect(-wall, floor - height, 2 * wall, height, far("#f5c66e" if lit else darker(RED, 0.45)))
            bays = 7 if half > 150 else 3
            for bar in range(bays * 5):
                bar_x = -wall + 2 * wall * bar / (bays * 5)
                c.line(bar_x, floor - height, bar_x, floor - height * 0.3, far(RED if lit else GOLD), 1, 0.5)
            for pillar in range(bays + 1):
                c.rect(-wall + 2 * wall * pillar / bays - 4.5, floor - height, 9, height, far(RED))
            c.rect(-wall - 10, floor - height, 2 * wall + 20, 15, far(TEAL))
            last = storey == storeys - 1
            roof(c, floor - height, half, 72 if last else 30, far(tile), (0.55 if half > 150 else 0.08) if last else 0.7)
            floor -= height + 28
            half *= 0.88


def pagoda(c, x, y, scale, wall, tile, storeys=7):
    with c.at(x, y, scale):
        for storey in range(storeys):
            half, floor = 84 - storey * 7, -storey * 62
            c.rect(-half * 0.55, floor - 42, half * 1.1, 44, wall)
            c.rect(-6, floor - 28, 12, 22, darker(wall, 0.45))
            roof(c, floor - 40, half, 22, tile, 0.5)
        c.line(0, -storeys * 62, 0, -storeys * 62 - 56, darker(tile), 4)


def wall(c, y, height, colour, tile):
    c.rect(0, y - height, WIDTH, height, c.downward(y - height, y, darker(colour, 0.2), colour, colour))
    c.rect(0, y - height - 14, WIDTH, 16, tile)
    for x in range(0, WIDTH, 9):
        c.line(x, y - height - 13, x, y - height + 1, darker(tile, 0.4), 1, 0.35)
    c.rect(0, y - 8, WIDTH, 8, darker(STONE, 0.2))


def paving(c, top, far, near, joint):
    """A floor in perspective."""
    c.rect(0, top, WIDTH, HEIGHT - top, c.downward(top, HEIGHT, far, near))
    for i in range(-12, 13):
        c.line(800 + i * 80, top, 800 + i * 190, HEIGHT, joint, 1.2, 0.22)
    for i in range(1, 7):
        y = top + (HEIGHT - top) * (i / 6.4) ** 1.6
        c.line(0, y, WIDTH, y, joint, 1.2, 0.22)


def carpet(c, top, colour):
    c.fill(path("M", 660, top, "H", 940, "L", 1130, HEIGHT, "H", 470), c.downward(top, HEIGHT, colour, darker(colour, 0.3)))
    c.stroke(path("M", 674, top, "L", 502, HEIGHT, "M", 926, top, "L", 1098, HEIGHT), GOLD, 3, 0.7)


def balustrade(c, left, right, y, colour=STONE):
    c.rect(left, y - 66, right - left, 9, colour)
    c.rect(left, y - 40, right - left, 40, darker(colour, 0.1))
    posts = round((right - left) / 125)
    for post in range(posts + 1):
        x = left + (right - left) * post / posts
        if post < posts:
            c.frame(x + 20, y - 32, (right - left) / posts - 40, 22, darker(colour, 0.3), 1.5)
            c.oval(x + (right - left) / posts / 2, y - 49, 9, 10, darker(colour, 0.08))
        c.rect(x - 8, y - 82, 16, 82, lighter(colour, 0.12))
        c.fill(path("M", x - 8, y - 84, "q", -4, -14, 8, -25, "q", 12, 11, 8, 25), colour)


def bridge(c, x, y, scale, colour=STONE):
    with c.at(x, y, scale):
        c.fill("M-230 0 Q-120 -30 -70 -84 Q0 -130 70 -84 Q120 -30 230 0 H72 C68 -100 -68 -100 -72 0", colour)
        c.fill("M-230 0 Q-120 24 -70 66 Q0 102 70 66 Q120 24 230 0 H72 C68 78 -68 78 -72 0", colour, 0.22)
        c.stroke("M-230 -20 Q-120 -52 -70 -106 Q0 -152 70 -106 Q120 -52 230 -20", darker(colour, 0.12), 4)
        for dx, dy in ((-230, 0), (-170, -20), (-116, -46), (-70, -84), (-24, -104)):
            for side in (-1, 1):
                c.line(side * dx, dy, side * dx, dy - 30, darker(colour, 0.12), 5)


def banner(c, x, y, scale, colour):
    with c.at(x, y, scale):
        c.line(0, 0, 0, -270, LACQUER, 4)
        c.fill("M0 -286 l6 18 h-12", GOLD)
        data = "M3 -262 Q50 -262 76 -240 Q98 -224 134 -226 Q96 -196 62 -192 Q34 -186 3 -164"
        c.fill(data, colour)
        c.stroke(data, GOLD, 3)
        c.ring(40, -222, 14, GOLD, 2.5)


def tent(c, x, y, scale, cloth="#efe4c8", trim=RED):
    with c.at(x, y, scale):
        c.fill("M-140 0 V-84 Q-50 -110 0 -176 Q50 -110 140 -84 V0", c.across(-140, 140, cloth, cloth, darker(cloth, 0.22)))
        c.fill("M-42 0 Q-12 -30 0 -80 Q12 -30 42 0", darker(trim, 0.55))
        for i in range(10):
            c.fill(path("M", -145 + i * 29, -90, "v", 12, "q", 14.5, 16, 29, 0, "v", -12), trim)
        c.stroke("M0 -176 Q-24 -116 -72 -90 M0 -176 Q24 -116 72 -90 M0 -176 V-90", trim, 2, 0.6)
        c.dot(0, -180, 7, GOLD)


def pillar(c, x, bottom, width, colour=RED):
    c.rect(x - width / 2, 0, width, bottom, c.across(x - width / 2, x + width / 2, darker(colour, 0.4), lighter(colour, 0.06),
                                                     colour, darker(colour, 0.5)))
    c.rect(x - width / 2, bottom - 46, width, 5, GOLD, 0.8)
    c.fill(path("M", x - width * 0.56, bottom - 20, "h", width * 1.12, "q", width * 0.25, 14, width * 0.1, 28, "h", -width * 1.32,
                "q", -width * 0.15, -14, width * 0.1, -28), darker(STONE, 0.38))


def beam(c, depth=112, colour=TEAL):
    """The painted beam across the top, with its fretwork."""
    c.rect(0, 0, WIDTH, depth, LACQUER)
    c.rect(0, depth - 54, WIDTH, 46, darker(colour, 0.2))
    for x in range(0, WIDTH, 200):
        c.stroke(path("M", x + 28, depth - 31, "l", 16, -16, "h", 112, "l", 16, 16, "l", -16, 16, "h", -112, "Z"), GOLD, 1.8, 0.8)
        c.ring(x, depth - 31, 11, GOLD, 1.8)
        c.stroke(path("M", x + 66, depth - 31, "q", 17, -14, 34, 0, "t", 34, 0), GOLD, 1.8, 0.6)
    c.rect(0, depth - 5, WIDTH, 3, GOLD)
    for x in range(0, WIDTH, 40):
        c.stroke(path("M", x, depth, "v", 26, "h", 40, "M", x + 10, depth + 26, "v", -17, "h", 20, "v", 9, "h", -10), darker(RED, 0.4), 3.5)


def drapes(c, colour, top=110, reach=300, bottom=730):
    for x, flip in ((0, False), (WIDTH, True)):
        with c.at(x, top, flip=flip):
            drop = bottom - top
            c.fill(path("M", 0, 0, "H", reach, "Q", reach * 0.9, drop * 0.42, reach * 0.36, drop * 0.6, "Q", reach * 0.5, drop * 0.8,
                        reach * 0.48, drop, "H", 0), c.across(0, reach, darker(colour, 0.35), colour, lighter(colour, 0.12)), 0.95)
            for fold in range(1, 6):
                share = fold / 6
                c.stroke(path("M", reach * share, 0, "Q", reach * 0.9 * share, drop * 0.42, reach * 0.36 * share, drop * 0.6,
                              "Q", reach * 0.5 * share, drop * 0.8, reach * 0.48 * share, drop), darker(colour, 0.4), 2.5, 0.35)
            c.line(0, drop * 0.6, reach * 0.37, drop * 0.6, GOLD, 6)
            c.line(reach * 0.37, drop * 0.6, reach * 0.37, drop * 0.6 + 70, GOLD, 3)


def swags(c, colour, y=120):
    for x in range(0, WIDTH, 320):
        c.fill(path("M", x, y, "q", 160, 150, 320, 0, "q", -160, 76, -320, 0), colour, 0.95)
        c.dot(x, y + 6, 20, lighter(colour, 0.1))
        c.fill(path("M", x - 9, y + 14, "v", 130, "l", 9, -14, "l", 9, 14, "v", -130), colour)


def lantern(c, x, y, scale=1, colour="#d9482a", hung_from=110):
    c.line(x, hung_from, x, y, LACQUER, 2)
    with c.at(x, y, scale):
        c.glow(0, 0, 150, "#ffcf80", 0.42)
        c.oval(0, 0, 40, 33, c.outward(0, 0, 44, "#ffe2a0", lighter(colour, 0.15), colour))
        for bulge in (-44, -20, 20, 44):
            c.stroke(path("M", bulge / 5, -32, "Q", bulge * 1.25, 0, bulge / 5, 32), darker(colour, 0.25), 1, 0.5)
        c.rect(-15, -38, 30, 8, GOLD)
        c.rect(-15, 30, 30, 8, GOLD)
        c.fill("M-3 38 h6 l4 44 h-14", colour)


def lamp(c, x, y, height=210, candle="#f3e6c4"):
    c.glow(x, y - height - 44, 150, "#ffd488", 0.5)
    c.line(x, y, x, y - height, darker(GOLD, 0.35), 5)
    for rise, size in ((0, 30), (height * 0.5, 10), (height, 24)):
        c.oval(x, y - rise, size, 6, darker(GOLD, 0.25))
    c.rect(x - 5, y - height - 36, 10, 34, candle)
    c.fill(path("M", x, y - height - 62, "q", 11, 20, 0, 25, "q", -11, -5, 0, -25), "#fff0b8")


def censer(c, x, y, scale=1, bronze="#6f6238"):
    with c.at(x, y, scale):
        c.stroke("M-26 -30 L-36 0 M26 -30 L36 0 M0 -26 V4 M-42 -66 q-20 -6 -14 -34 M42 -66 q20 -6 14 -34", darker(bronze), 8)
        c.fill("M-46 -76 H46 Q58 -24 0 -22 Q-58 -24 -46 -76", c.across(-50, 50, lighter(bronze, 0.15), darker(bronze)))
        c.fill("M-38 -78 Q0 -124 38 -78", bronze)
        c.line(-46, -64, 46, -64, GOLD, 2, 0.6)
        c.stroke("M0 -106 C-30 -150 30 -170 4 -214 S-14 -270 16 -310", c.downward(-310, -106, ("#fff6e0", 0), ("#fff6e0", 0.55)), 4)


def lattice(c, x, y, width, height, paper, wood):
    """A door leaf: paper behind fretwork, above a solid panel."""
    window = height * 0.72
    c.rect(x, y, width, height, wood)
    c.rect(x + 8, y + 8, width - 16, window, c.downward(y, y + window, darker(paper, 0.22), paper, paper))
    columns, rows = 4, round(window / (width / 4))
    cell, tall = (width - 16) / columns, window / rows
    for row in range(rows):
        for column in range(columns):
            c.stroke(path("M", x + 8 + cell * (column + 0.5), y + 8 + tall * row, "l", cell / 2, tall / 2, "l", -cell / 2, tall / 2,
                          "l", -cell / 2, -tall / 2, "Z"), wood, 1.8, 0.85)
    c.frame(x + 14, y + window + 24, width - 28, height - window - 40, GOLD, 1.5, 0.45)


def room(c, paper, wood, floor, bottom=660):
    """The far wall of latticed doors, and the floor."""
    for x in range(0, WIDTH, 100):
        lattice(c, x, 110, 100, bottom - 110, paper, wood)
    paving(c, bottom, lighter(floor, 0.12), darker(floor, 0.35), "#000000")


def folding_screen(c, ground, paint, leaves=5, left=520, top=250, width=560, height=400):
    """`paint()` draws on it, with the origin at its bottom centre."""
    c.rect(left - 12, top - 12, width + 24, height + 34, LACQUER)
    c.rect(left, top, width, height, c.downward(top, top + height, lighter(ground, 0.2), ground))
    with c.at(left + width / 2, top + height):
        paint()
    for leaf in range(leaves):
        x = left + width * leaf / leaves
        c.rect(x, top, width / leaves, height, LACQUER, 0.07 * (leaf % 2))
        c.frame(x, top, width / leaves, height, LACQUER, 3)
    c.frame(left - 7, top - 7, width + 14, height + 14, GOLD, 1.5)


def table(c, x, y, scale=1, cloth=RED, feast=True):
    with c.at(x, y, scale):
        c.oval(0, 2, 150, 12, "#000000", 0.2)
        c.stroke("M-108 -60 Q-122 -20 -104 0 M108 -60 Q122 -20 104 0", LACQUER, 12)
        c.fill("M-138 -78 q8 8 20 8 H118 q12 0 20 -8 q0 20 -20 22 H-118 q-20 -2 -20 -22", lighter(LACQUER, 0.08))
        c.rect(-62, -70, 124, 54, cloth)
        c.frame(-55, -63, 110, 40, GOLD, 1.5)
        if feast:
            for dx, dy in ((-12, -90), (12, -90), (0, -104)):
                c.dot(dx, dy, 11, "#f0a884")
            for dx, half in ((0, 34), (-78, 16), (48, 9)):
                c.fill(path("M", dx - half, -84, "H", dx + half, "Q", dx + half * 0.7, -70, dx, -70, "Q", dx - half * 0.7, -70, dx - half, -84), "#cfe0d0")
            c.fill("M78 -70 Q62 -92 82 -104 V-124 h10 V-104 Q112 -92 96 -70", GOLD)


def couch(c, x, y, cushion, frame=LACQUER):
    with c.at(x, y):
        c.oval(0, 2, 230, 14, "#000000", 0.22)
        c.fill("M-190 -50 V-126 q0 -14 16 -14 H-110 q10 -34 50 -34 H60 q40 0 50 34 H174 q16 0 16 14 V-50", frame)
        c.stroke("M-176 -70 V-126 H-100 q8 -34 42 -34 H58 q34 0 42 34 H176 V-70", GOLD, 2, 0.8)
        c.ring(0, -120, 24, GOLD, 2)
        c.line(-176, -66, 176, -66, cushion, 26)
        for side in (-1, 1):
            c.oval(side * 146, -92, 28, 19, lighter(cushion, 0.2))
        c.fill("M-204 -56 H204 V0 H176 q0 -28 -30 -28 H-146 q-30 0 -30 28 H-204", darker(frame, 0.15))
        c.line(-200, -50, 200, -50, GOLD, 2)


def vase(c, x, y, glaze="#b9d3c4"):
    """On a stand; its mouth is 190 above y."""
    with c.at(x, y):
        c.stroke("M-26 -92 Q-36 -40 -26 0 M26 -92 Q36 -40 26 0 M-36 -94 H36", LACQUER, 8)
        c.fill("M-16 -98 Q-42 -156 -10 -174 L-14 -190 H14 L10 -174 Q42 -156 16 -98", c.across(-30, 30, lighter(glaze), darker(glaze, 0.2)))


def vignette(c, strength=0.4):
    c.rect(0, 0, WIDTH, HEIGHT, c.outward(800, 450, 950, ("#120b0a", 0), ("#120b0a", 0), ("#120b0a", strength * 0.2), ("#120b0a", strength)))
