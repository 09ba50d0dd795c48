#!/usr/bin/env python3
"""generate.py OUT_DIR: draws the backdrops, bg/*.svg: the four seasons, the halls, the parties, the map and the last picture."""
import sys
from pathlib import Path

from buildings import (GOLD, LACQUER, RED, STONE, balustrade, banner, beam, bridge, carpet, censer, couch, drapes,
                       folding_screen, hall, lamp, lantern, pagoda, paving, pillar, room, swags, table, tent, vase, vignette,
                       wall)
from canvas import HEIGHT, WIDTH, Canvas, darker, lighter, mix, path
from nature import (bamboo, clouds, disc, drift, geese, grass, grove, lotus, meadow, mist, peaks, pine, rider, rock, sky,
                    tree, water, willow)
from realm_map import realm_map

BLOSSOM = ("#f3b9c0", "#fbdde0", "#e9939f")
LEAF = ("#5f8f5c", "#7fa868", "#47785a")
MAPLE = ("#cf5a2a", "#e39a3a", "#b23c22")
PLUM = ("#c8362e", "#fbf7f0", "#e0605a")
YELLOW_TILE, GREY_TILE, SNOW = "#d6a343", "#5d6a70", "#f4f4f0"


def landscape(c, heavens, hill, base=560, sun=None):
    """Sky and three ranges of hills. Returns the colour of the haze."""
    haze = heavens[-1]
    sky(c, *heavens, horizon=base)
    if sun:
        disc(c, *sun)
    clouds(c, lighter(haze, 0.35), (430, 200, 1.1), (1260, 270, 0.8))
    peaks(c, base - 40, 360, mix(hill, haze, 0.55), haze, 7)
    peaks(c, base, 270, mix(hill, haze, 0.25), haze, 9)
    peaks(c, base + 40, 150, hill, haze, 6)
    return haze


def palace(c, heavens, hill, foliage, ground, sun, tile=YELLOW_TILE, density=14):
    haze = landscape(c, heavens, hill, sun=sun)
    pagoda(c, 1210, 560, 0.42, mix(RED, haze, 0.55), mix(GREY_TILE, haze, 0.45))
    for x in (250, 470, 1090, 1380):
        hall(c, x, 585, 0.48, tile, haze=(haze, 0.5))
    grove(c, 0, WIDTH, 590, [mix(colour, haze, 0.5) for colour in foliage], 20)
    mist(c, 590, 45, haze, 0.7)
    wall(c, 665, 56, mix(RED, haze, 0.18), tile)
    paving(c, 665, ground, darker(ground, 0.2), "#4a3a2c")
    for x in (400, 1200):
        hall(c, x, 676, 0.8, tile, half=120, storeys=2, haze=(haze, 0.12))
    hall(c, 800, 690, 1.18, tile, half=230, storeys=2)
    tree(c, 190, 790, 1.25, foliage, density, lean=0.15)
    tree(c, 1430, 790, 1.15, foliage, density, lean=-0.2)


def winter(c):
    palace(c, ("#93a6b8", "#c9d1d6", "#e9e7e0"), "#73859a", (SNOW, "#dfe4e8", "#c8362e"), "#eeeeea", (1080, 230, 40, "#fbf3e0"),
           tile=SNOW, density=4)
    drift(c, (SNOW,), 260)


def spring(c):
    palace(c, ("#a5c8cc", "#e2e6d2", "#f7e8d4"), "#6c9c90", BLOSSOM, "#e3d6ba", (520, 250, 44, "#fff4dc"))
    drift(c, BLOSSOM, 70, 4)


def summer(c):
    palace(c, ("#6fa9c4", "#b5d6d6", "#eef0d6"), "#3f7f78", LEAF, "#ded3b2", None, density=18)
    geese(c, 980, 220, "#fbf7f0", 3)


def autumn(c):
    palace(c, ("#d7a878", "#efcf9c", "#f8e5bd"), "#8c7466", MAPLE, "#dfc9a0", (1060, 260, 54, "#dd5f34"))
    geese(c, 470, 230, "#4a342c")
    drift(c, MAPLE, 45, 4.5)


def open_hall(c):
    """Its doors stand open: the season shows through."""
    balustrade(c, 0, 625, 770)
    balustrade(c, 975, WIDTH, 770)
    paving(c, 768, "#5a3b2e", "#2c1a16", "#000000")
    c.rect(0, 764, WIDTH, 6, darker(STONE, 0.3))
    carpet(c, 770, RED)
    for x in (56, 1544):
        pillar(c, x, 830, 76)
    beam(c)
    for x in (190, 1410):
        lantern(c, x, 215, 0.85)
    for x in (540, 1060):
        censer(c, x, 812, 0.8)


def inner_hall(c, paper, wood, floor, cloth, furnish, lanterns="#d9482a", column=RED):
    room(c, paper, wood, floor)
    furnish()
    for x in (330, 1270):
        pillar(c, x, 720, 54, column)
    drapes(c, cloth)
    beam(c)
    for x in (440, 1160):
        lantern(c, x, 235, 0.9, lanterns)
    vignette(c, 0.55)


def painted_hills(c, colour, sun):
    c.dot(110, -300, 42, sun)
    for x, half, height, fade in ((-150, 130, 290, 0.5), (130, 150, 220, 0.4), (-30, 170, 170, 0.15), (190, 90, 110, 0)):
        c.fill(path("M", x - half, 0, "C", x - half * 0.4, -height * 0.3, x - half * 0.4, -height, x, -height, "S", x + half * 0.4,
                    -height * 0.3, x + half, 0), c.downward(-height, 0, (lighter(colour, fade), 1), (colour, 0.15)))


def sprays(c, foliage):
    for x in (455, 1145):
        tree(c, x, 512, 0.3, foliage, 5)
        vase(c, x, 700)


def rulers_hall(c):
    def furnish():
        folding_screen(c, "#dcb45e", lambda: painted_hills(c, "#25666a", "#c23f24"))
        carpet(c, 690, RED)
        couch(c, 800, 720, "#e0b648", darker(RED, 0.3))
        for x in (470, 1130):
            censer(c, x, 730)
    inner_hall(c, "#ecc98a", "#5a2418", "#4a3028", "#c9962f", furnish)


def living_hall(c, paper, wood, cloth, ground, painting, foliage):
    def furnish():
        folding_screen(c, ground, painting)
        carpet(c, 690, darker(cloth, 0.15))
        couch(c, 800, 720, cloth)
        sprays(c, foliage)
    inner_hall(c, paper, wood, "#5c4234", cloth, furnish, lanterns="#e8a45a")


def first_consorts_hall(c):
    living_hall(c, "#f0d6a4", "#63281c", "#a8342c", "#e6c880", lambda: tree(c, -20, 0, 0.9, BLOSSOM, 9), BLOSSOM)


def consorts_hall(c):
    living_hall(c, "#eee6c8", "#4a3a2c", "#5f9488", "#e9e2c6", lambda: painted_hills(c, "#4c7f8c", "#f6efd8"), PLUM)


def ripples_and_lotus(c):
    for row in range(9):
        y = -40 - row * 30
        for _ in range(3):
            x = c.between(-250, 150)
            c.line(x, y, x + c.between(50, 110), y, "#5c8ca4", 2, 0.5)
    c.dot(150, -320, 34, "#f6efd8")
    lotus(c, -40, -70, 190, "#4f8064", "#f0b4b8")


def moon_and_geese(c):
    c.dot(120, -300, 52, "#f8f0d4")
    c.ring(120, -300, 52, GOLD, 1.5)
    geese(c, -120, -230, "#5a3a2a", 6)
    c.fill("M-280 0 L-170 -90 L-60 -30 L60 -120 L180 -40 L280 0 Z", "#b8864a", 0.55)


def painted_bamboo(c):
    with c.at(0, -400):
        bamboo(c, -240, 240, 400, "#3f6a48", 7)


def clearwater_hall(c):
    living_hall(c, "#e6ecdf", "#3a4a50", "#4f7fa0", "#dfe8e0", lambda: ripples_and_lotus(c), ("#f0b4b8", "#fbe0e0", "#7fa868"))


def virtue_hall(c):
    living_hall(c, "#efdcb4", "#5a3020", "#b8862c", "#ecd8a8", lambda: moon_and_geese(c), ("#e8c04a", "#f4dc8a", "#cf5a2a"))


def bamboo_hall(c):
    living_hall(c, "#e4e6c4", "#3c4a30", "#6c8a4a", "#eef0d8", lambda: painted_bamboo(c), ("#8fb870", "#c8dca0", "#5f8f5c"))


def dowagers_hall(c):
    living_hall(c, "#dcc79c", "#3c2820", "#5e4468", "#d4bc88", lambda: pine(c, 0, 0, 1.12, "#3c624e"), ("#e8c04a", "#f4dc8a"))


def chamber(c):
    room(c, "#b99468", "#3a221c", "#46302a")
    c.rect(500, 110, 600, 550, c.downward(110, 660, "#6a4a3a", "#8c684c"))
    c.dot(800, 390, 205, c.downward(190, 590, "#1f2d4c", "#54688a"))
    disc(c, 870, 320, 36, "#f8f0d4")
    tree(c, 745, 580, 0.66, BLOSSOM, 5, lean=0.1, bark="#1e1820")
    c.ring(800, 390, 208, LACQUER, 18)
    c.ring(800, 390, 219, GOLD, 2)
    couch(c, 800, 740, "#b8607a")
    for x in (470, 1130):
        lamp(c, x, 740)
    drapes(c, "#a5566a", reach=400)
    beam(c)
    vignette(c, 0.65)


def banquet(c, paper, cloth, centre, lanterns="#d9482a", column=RED, floor="#4a3028"):
    def furnish():
        centre()
        carpet(c, 690, cloth)
        table(c, 800, 715, 1.15, cloth)
        swags(c, cloth)
    inner_hall(c, paper, darker(column, 0.55), floor, cloth, furnish, lanterns, column)


def guest_tables(c, cloth):
    for x, y, scale in ((400, 790, 0.85), (1200, 790, 0.85), (220, 885, 1.1), (1380, 885, 1.1)):
        table(c, x, y, scale, cloth)


def feast_hall(c):
    banquet(c, "#f0cf94", "#b8502a", lambda: folding_screen(c, "#dfbb6c", lambda: pine(c, 0, 0, 1.12, "#35624c")))
    guest_tables(c, "#b8502a")


def wedding_hall(c):
    def joined_rings():
        for x in (-55, 55):
            c.ring(x, -240, 88, GOLD, 9)
            c.ring(x, -240, 72, GOLD, 2)
        clouds(c, GOLD, (-150, -110, 0.6), (170, -360, 0.55))

    def centre():
        folding_screen(c, "#a8261c", joined_rings, leaves=1)
        for x in (590, 1010):
            lamp(c, x, 715, 170, "#d9482a")
    banquet(c, "#f2b880", "#c22e22", centre)
    guest_tables(c, "#c22e22")
    drift(c, ("#e8b84a", "#e85a48"), 60, 4)


def mourning_hall(c):
    def centre():
        c.rect(520, 140, 560, 520, c.downward(140, 660, "#a8a69c", "#dedbd0"))
        c.fill("M745 640 V400 Q745 350 800 340 Q855 350 855 400 V640", LACQUER)
        c.frame(765, 400, 70, 190, GOLD, 2)
        for x in (620, 980):
            lamp(c, x, 715, 170)
    banquet(c, "#b4b8b8", "#dedbd0", centre, "#e8e4d4", "#3a3634", "#3c3a3a")
    censer(c, 800, 850, 1.1)
    drift(c, ("#f0ecdc",), 36, 5)


def year_end_feast(c):
    haze = landscape(c, ("#121a34", "#2c2f54", "#6a4658"), "#1c2240")
    for x, y, colour in ((330, 210, "#ffd27a"), (1240, 170, "#ff8f6a"), (1060, 300, "#ffe9b0")):
        c.glow(x, y, 150, colour, 0.25)
        for spoke in range(24):
            with c.at(x, y, c.between(0.75, 1.1), turn=spoke * 15):
                c.line(30, 0, 78, 0, colour, 1.6, 0.7)
                c.dot(88, 0, 2.4, colour)
    wall(c, 665, 56, darker(RED, 0.35), "#a8b0c4")
    paving(c, 665, "#8a5c50", "#33202a", "#000000")
    c.glow(800, 640, 560, "#ffb860", 0.4)
    for x in (330, 1270):
        hall(c, x, 676, 0.85, "#b4bacc", half=120, storeys=2, haze=(haze, 0.2), lit=True)
    hall(c, 800, 690, 1.25, "#c4c8d6", half=230, storeys=2, lit=True)
    carpet(c, 690, RED)
    guest_tables(c, RED)
    for i in range(9):
        lantern(c, i * 200, 190 - 5.5 * (i - 4) ** 2 - 50, 0.62, hung_from=0)
    vignette(c)


def hunting_ground(c):
    haze = landscape(c, ("#7db2c8", "#c2dcd4", "#eef0d0"), "#47806c", 520)
    grove(c, 0, WIDTH, 560, [mix(colour, haze, 0.35) for colour in LEAF])
    meadow(c, 580, "#b9c888", "#5f8850")
    meadow(c, 740, "#93b068", "#4a7448")
    grass(c, 640, "#3f6a40")


def summer_hunt(c):
    hunting_ground(c)
    for x, scale in ((1130, 0.5), (1290, 0.62)):
        tent(c, x, 630, scale)
    banner(c, 1020, 640, 0.55, RED)
    rider(c, 520, 690, 0.95, "#6a4028", RED)
    rider(c, 760, 660, 0.8, "#ece4d0", "#2f4f7a")
    pine(c, 110, 860, 2.1, "#2f5c48")
    pine(c, 1540, 880, 1.6, "#2f5c48", flip=True)
    geese(c, 900, 190, "#3a4a4a")


def hunting_camp(c):
    hunting_ground(c)
    for x in (330, 1290):
        tent(c, x, 650, 0.9)
    tent(c, 800, 740, 2.1, "#f2e0a8")
    for x, colour in ((440, RED), (1140, "#2f4f7a")):
        banner(c, x, 780, 1.5, colour)
    pine(c, 60, 880, 2, "#2f5c48")
    vignette(c, 0.3)


def polo_field(c):
    haze = landscape(c, ("#8fb8cc", "#d2e0d8", "#f4ead0"), "#6c948c", 500)
    wall(c, 590, 44, mix(RED, haze, 0.2), YELLOW_TILE)
    c.rect(0, 590, WIDTH, 310, c.downward(590, HEIGHT, "#cfc890", "#8c9c5c"))
    hall(c, 800, 604, 0.95, YELLOW_TILE, half=230)
    for i, x in enumerate((110, 290, 470, 1110, 1290, 1470)):
        banner(c, x, 610, 0.7, (RED, "#2f4f7a")[i % 2])
    grass(c, 650, "#66783c", 60)
    rider(c, 1230, 720, 1.05, "#3a2c28", "#2f4f7a", flip=True, mallet=True)
    rider(c, 340, 740, 1.15, "#a8683a", RED, mallet=True)
    rider(c, 590, 820, 1.5, "#ece4d0", RED, mallet=True)
    rider(c, 1040, 830, 1.5, "#6a4028", "#2f4f7a", flip=True, mallet=True)
    c.dot(815, 815, 10, "#c23f24")


def winter_altar(c):
    landscape(c, ("#5c6c90", "#b4b0bc", "#f0dcc8"), "#66749a", sun=(1180, 330, 46, "#f8d0a0"))
    meadow(c, 620, "#e8e4e4", "#b8c0d0", 8)
    hall(c, 800, 620, 1.3, "#3c5688", half=140, storeys=3)
    for tier, half in enumerate((330, 460, 590)):
        y = 650 + tier * 62
        c.rect(800 - half, y - 8, 2 * half, 70, c.downward(y, y + 62, "#e6e2d8", "#b8b4b0"))
        with c.at(800, y, 0.45):
            balustrade(c, -half / 0.45, -190, 0, "#f2f0e8")
            balustrade(c, 190, half / 0.45, 0, "#f2f0e8")
    for step in range(17):
        c.rect(722 - step * 3, 628 + step * 12.5, 156 + step * 6, 12.5, c.downward(628 + step * 12.5, 641 + step * 12.5, SNOW, "#b0acac"))
    for x in (560, 1040):
        censer(c, x, 880, 1.2)
    pine(c, 90, 880, 2, "#34504c", snow=SNOW)
    pine(c, 1520, 880, 1.8, "#34504c", flip=True, snow=SNOW)
    drift(c, (SNOW,), 220)


def lakeside(c, heavens, hill, foliage, lake, sun=None, lit=False):
    haze = landscape(c, heavens, hill, 540, sun)
    grove(c, 0, WIDTH, 590, [mix(colour, haze, 0.45) for colour in foliage], 28)
    water(c, 610, mix(lake, haze, 0.6), lake)
    c.oval(1130, 650, 250, 26, mix(hill, "#5c6c44", 0.5))
    hall(c, 1130, 650, 1.05, GREY_TILE, half=125, storeys=2, haze=(haze, 0.4 if lit else 0.08), lit=lit)
    bridge(c, 690, 655, 0.9, mix(STONE, haze, 0.6 if lit else 0.1))


def garden(c):
    lakeside(c, ("#9cc4cc", "#dce8d8", "#f4efd6"), "#5c9484", LEAF + BLOSSOM[:1], "#4f8c88")
    lotus(c, 620, 820, 230)
    lotus(c, 1120, 790, 140)
    c.oval(60, 900, 340, 90, "#5c7c4c")
    willow(c, 130, 850, 2, "#6a9c54")
    rock(c, 1480, 910, 1.7, "#8c9490")
    bamboo(c, 1520, 1600, 880, "#3f7050", 4)


def flower_feast(c):
    lakeside(c, ("#b4d0d4", "#f0e4dc", "#fbe6dc"), "#88a8a0", BLOSSOM, "#84b0ac")
    meadow(c, 770, "#b0c484", "#6c9458")
    grass(c, 790, "#4f7c48", 50)
    tree(c, 170, 850, 1.9, BLOSSOM, 18, lean=0.2)
    tree(c, 1490, 860, 1.7, BLOSSOM, 18, lean=-0.15)
    for x in (560, 1040):
        table(c, x, 860, 0.95, "#c8647c")
    drift(c, BLOSSOM, 130, 5)


def moonlit_corner(c):
    lakeside(c, ("#141e3c", "#2c4064", "#5c7490"), "#22344c", ("#22384c", "#2c4858"), "#16243c", (760, 230, 58, "#f6f0d4"), True)
    for ripple in range(14):
        half = c.between(14, 34) + ripple * 3
        c.line(760 - half, 700 + ripple * 13, 760 + half, 700 + ripple * 13, "#f6f0d4", 2.5, 0.45 - ripple * 0.025)
    tree(c, 120, 920, 2, ("#a890b0", "#c8b4c8", "#7c6c94"), 9, lean=0.25, bark="#121420")
    rock(c, 1470, 915, 1.7, "#2c384c")
    drift(c, ("#f4f0a0",), 34, 2.6)
    vignette(c)


def poetry_stream(c):
    haze = landscape(c, ("#c4d4c8", "#e6e8d2", "#f4efda"), "#6c9088")
    meadow(c, 610, "#c4d0a0", "#70945c")
    hall(c, 1080, 640, 1.1, GREY_TILE, half=125, haze=(haze, 0.12))
    c.fill("M760 600 C560 650 1000 690 700 750 S380 840 420 900 H900 C700 840 1120 780 940 715 S700 650 800 600",
           c.downward(600, HEIGHT, "#d8e8e0", "#74a8a8"))
    for x, y in ((800, 700), (840, 760), (620, 840)):
        c.oval(x, y + 6, 26, 5, "#fff6e0", 0.4)
        c.fill(path("M", x - 15, y - 4, "h", 30, "q", -3, 12, -15, 12, "t", -15, -12), RED)
    grass(c, 780, "#4a7448", 30)
    rock(c, 420, 720, 0.8, "#949c94")
    table(c, 1150, 830, 1, "#e9e2c6")
    bamboo(c, 0, 300, 880, "#3f7050", 11)
    bamboo(c, 1380, 1600, 880, "#3f7050", 8)


def temple(c):
    haze = landscape(c, ("#d8bc8c", "#f0dcb0", "#f8ecd0"), "#7c8874", sun=(800, 290, 70, "#fff4d0"))
    pagoda(c, 1250, 640, 0.95, mix("#d9b060", haze, 0.25), mix(GREY_TILE, haze, 0.2))
    mist(c, 600, 50, haze)
    wall(c, 670, 60, "#d4a04c", GREY_TILE)
    paving(c, 670, "#d4c8ac", "#988c74", "#4a3a2c")
    hall(c, 760, 694, 1.25, GREY_TILE, half=210, storeys=2)
    censer(c, 760, 810, 1.3)
    for x in (380, 520, 1000, 1140):
        c.oval(x, 840, 52, 15, "#a8782c")
        c.oval(x, 833, 50, 13, "#d4a848")
    pine(c, 130, 860, 2.1, "#3c5c48")
    tree(c, 1510, 870, 1.4, ("#e8c04a", "#f0d478", "#d4a030"), lean=-0.1)


def gallery(c):
    lakeside(c, ("#c89c88", "#ecc8a0", "#f8e4c0"), "#74847c", LEAF, "#6c9490", (420, 330, 44, "#fbe8c0"))
    willow(c, 300, 740, 1.3, "#6a9054")
    balustrade(c, 0, WIDTH, 770, darker(RED, 0.1))
    paving(c, 768, "#6c4c3a", "#34221c", "#000000")
    for x in (40, 540, 1060, 1560):
        pillar(c, x, 790, 48)
    beam(c)
    for x in (290, 800, 1310):
        lantern(c, x, 210, 0.75, "#e8a45a")
    vignette(c)


def last_light(c):
    """The close of a dynasty."""
    haze = landscape(c, ("#2c2038", "#9c4838", "#eeb070"), "#4c2c38", 600, (800, 400, 120, "#e8502c"))
    dusk = ("#24141a", 0.82)
    for x, scale in ((330, 0.55), (1270, 0.55), (560, 0.7), (1040, 0.7)):
        hall(c, x, 665, scale, YELLOW_TILE, haze=dusk)
    hall(c, 800, 668, 0.95, YELLOW_TILE, half=230, storeys=2, haze=dusk)
    pagoda(c, 1430, 665, 0.55, "#3a2022", "#3a2422")
    water(c, 664, mix(haze, "#a04030", 0.5), "#1c1018")
    c.glow(800, 760, 220, "#f08040", 0.3)
    c.fill("M1010 790 q70 26 150 -4 q-20 32 -74 32 t-76 -28 M1060 800 q26 -44 62 -2", LACQUER)
    tree(c, 110, 930, 2, MAPLE, 2, lean=0.3, bark="#160c10")
    geese(c, 1010, 220, "#1c1018", 9)
    vignette(c, 0.6)


PICTURES = {
    "timebg0": winter, "timebg1": spring, "timebg2": summer, "timebg3": autumn,
    "bg0": open_hall, "bg1": year_end_feast, "bg2": summer_hunt, "bg3": winter_altar, "bg4": flower_feast,
    "bg5": polo_field, "bg6": temple, "bg7": wedding_hall, "bg8": feast_hall, "bg9": mourning_hall,
    "bg10": moonlit_corner, "bg11": gallery, "bg12": poetry_stream, "bg14": hunting_camp,
    "bg20": rulers_hall, "bg21": first_consorts_hall, "bg22": dowagers_hall, "bg23": garden, "bg24": consorts_hall,
    "bg25": chamber,
    "bg26": clearwater_hall, "bg27": virtue_hall, "bg28": bamboo_hall, "cg0": last_light, "map": realm_map,
}


def main(out):
    (out / "bg").mkdir(parents=True, exist_ok=True)
    for name, draw in PICTURES.items():
        # The seasons share a seed, so that the same hills stand behind the palace all year.
        canvas = Canvas("seasons" if name.startswith("time") else name)
        draw(canvas)
        (out / "bg" / f"{name}.svg").write_text(canvas.svg(), encoding="utf-8")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
