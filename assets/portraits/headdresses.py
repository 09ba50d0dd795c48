"""Hats, crowns and hairpins. Each has a part behind the head, a main part that may be tinted, and untinted trim."""
from collections import namedtuple

from costumes import FUR, HEMP, STEEL
from pen import *

Headdress = namedtuple("Headdress", "main trim back back_trim", defaults=("", "", ""))
SILK, SILVER, HAT = "#b25c6a", "#dfe0e2", "#302a31"
BRIM = "L38 72 Q20 62 0 62"


def cap(colour, top=19, width=24):
    """A two-stepped gauze cap."""
    crown = shape(sym(f"M0 {top} C{width * 0.7} {top} {width} {top + 3} {width + 1} {top + 14} L{width + 3} 52 L0 52"), dark(colour, 0.15))
    front = shape(sym(f"M0 38 C22 38 36 46 38 64 {BRIM}"), colour)
    return crown + front + brush("M-27 51 Q-18 42 -3 42", light(colour, 0.3), 1.4, 0.7) + brush(f"M{5 - width} {top + 12} Q{6 - width} {top + 4} -5 {top + 3.5}", light(colour, 0.25), 1.1, 0.7)


def band(colour, height=5):
    return shape(sym(f"M0 {62 - height} Q20 {62 - height} 38 {72 - height} {BRIM}"), colour, width=0.6)


def official_hat(kind):
    wings = [shape("M34 53 L85 50.5 L85 56 L34 58Z", HAT), shape("M34 56 C48 46 76 44 77 55 C77 66 48 64 34 60Z", HAT) + line("M40 58 Q58 54 71 55", light(HAT, 0.25), 0.6),
             at(32, 58, shape(sym("M0 0 C2 -12 7 -30 6 -40 Q5 -45 0 -45"), HAT) + line("M0 -10 V-38", light(HAT, 0.25), 0.6), turn=112), at(30, 57, shape(sym("M0 0 C3 -10 9 -22 7 -32 Q5 -38 0 -38"), HAT) + line("M0 -8 V-31", light(HAT, 0.25), 0.6), turn=62),
             shape("M34 56 L56 47 L76 56 L56 65 L34 60Z", HAT) + line("M40 57.5 L70 56", light(HAT, 0.25), 0.6)][kind]
    ribs = both(line("M5 21 L6 38 M13 22 L15 40", SILVER, 0.8)) if kind == 3 else ""
    return Headdress(cap(HAT, 19 - kind % 2 * 2) + band("#66404a", 4) + ribs, jewel(0, 53, 3, SILK, SILVER), both(wings))


def helmet(metal, kind, plume=SILK, edge=None):
    edge = edge or light(metal, 0.35)
    feathers = [shape(sym("M0 13 C7 14 15 18 14 29 L0 24"), plume), "".join(leaf(0, 26, 14, t, plume) for t in (-50, 50, -25, 25, 0)),
                both(shape(taper("M2 23 C16 11 48 13 62 38", 2, 5, 0.3), plume)), shape(taper("M0 23 C10 13 38 18 44 48", 4, 11, 0.5), plume)][kind]
    guard = both(shape("M36 64 C45 78 47 100 52 116 Q43 122 35 116 L33 74Z", dark(metal, 0.2)) + line("M35 86 L44 84 M35 96 L46 94 M35.5 106 L48 104", dark(metal, 0.6), 0.6))
    bowl = shape(sym("M0 20 C20 20 37 36 39 66 L39 76 Q20 66 0 70"), metal) + both(line("M5 21 Q19 36 20 62", dark(metal, 0.35), 0.7)) + brush("M-28 52 Q-24 34 -12 27", "#ffffff", 2, 0.5)
    rim = shape(sym("M0 54 Q6 61 14 60 Q28 61 39.5 68 L39.5 77 Q18 66 0 73"), edge) + both(beads("M12 65 Q25 65 35 71", 4, 0.9, metal))
    flare = both("".join(leaf(37, 72, 20 - i * 3, 18 + i * 22, edge) for i in range(3))) if kind in (1, 2) else ""
    return Headdress(feathers, guard + bowl + flare + rim + shape(oval(0, 21, 4, 3), edge))


def coronet(colour, gem, height=20, pendants=0, ribbon=None, wings=False):
    """The small crown that holds a man's topknot."""
    top = 45 - height - 3
    main = cord("M-30 37 L30 35", light(colour, 0.3), 1.6) + bead(31, 35, 2.4, gem)
    if wings:
        main += both("".join(leaf(10, 45, 25 - i * 3, 32 + i * 20, colour) for i in range(3)))
    main += shape(sym(f"M0 {top - 3} Q5 {top + 1} 11 {top} C17 {top + 6} 14 38 13 47 Q6 44.5 0 44.5"), colour)
    main += both(line(f"M4.5 {top + 2} Q7 32 5 42 M9.5 {top + 2} Q12 32 9.5 43", dark(colour, 0.4), 0.6)) + shape(sym("M0 41 Q8 41 14 43 L14 48 Q7 46 0 46"), light(colour, 0.3), width=0.5)
    trim = jewel(0, 34, 2.8, gem, light(colour, 0.5)) + "".join(both(pendant(41 + i * 4, 52 + i * 2, 30 - i * 9, gem)) for i in range(pendants))
    if pendants:
        trim += both(cord("M14 44 Q36 40 47 54", colour, 1.2))
    if ribbon:
        main = both(shape(taper("M12 44 C34 48 38 72 37 96 C36 116 42 126 39 148", 1.4, 2, 3.4), ribbon, width=0.5)) + main
    return Headdress(main, trim)


def ruler_crown():
    board = shape("M-42 15 L42 15 L50 24 L-50 24Z", "#241c22") + shape("M-50 24 H50 V27.5 H-50Z", GOLD)
    barrel = shape(sym("M0 26 L22 26 Q22 42 29 56 Q14 50 0 50"), "#2c2228") + shape(sym("M0 47 Q15 47 28 52 L31 59 Q15 53.5 0 53.5"), GOLD)
    pin = cord("M-45 42 L45 42", GOLD, 2) + both(bead(46, 42, 2.6, JADE))
    strings = "".join(beads(f"M{x} 29.5 L{x} {66 if abs(x) < 30 else 80}", 10 if abs(x) < 30 else 13, 1.25, PEARL, VERMILION, PEARL, JADE)
                      for x in (-47, -40, -33, -26, -19, 19, 26, 33, 40, 47))
    return Headdress(pin + barrel + board + phoenix(0, 45, 0.85) + strings, back=both(cord("M42 44 Q45 90 43 122", VERMILION, 1.2) + tassel(43, 121, 17, VERMILION)))


def phoenix_crown(colour, gem, strings):
    dome = shape(sym("M0 21 C20 21 35 34 38 62 Q20 52 0 53"), colour) + beads("M-37 61 Q0 43 37 61", 21, 1.5)
    blooms = both(flower(27, 46, 5.5, GOLD, gem) + flower(19, 32, 4.5, GOLD, gem))
    arms = both("".join(leaf(30, 58, 28 - i * 2, 58 + i * 22, GOLD) + leaf(30, 58, 19 - i * 2, 58 + i * 22, colour) for i in range(3)))
    drops = both("".join(pendant(44 + i * 5, 66 - i * 2, 40 - i * 11, gem) for i in range(strings)))
    return Headdress(dome + blooms + phoenix(0, 40, 1.15, GOLD, gem) + pendant(0, 54, 7, gem) + drops, back=arms)


def winged_cap(colour, gem):
    ears = both(shape(oval(13, 25, 10.5, 11), dark(colour, 0.1), GOLD, 1))
    return Headdress(cap(colour, 22, 18) + band(GOLD, 3) + both(brush("M4 40 C12 30 18 44 28 46", GOLD, 2.4)) + jewel(0, 40, 3, gem), back=ears)


def hairpins(kind):
    """A lady's pins and flowers."""
    sticks = lambda colour: both(cord("M18 44 L44 32", colour, 1.1) + cord("M24 50 L50 44", colour, 1.1))
    comb = lambda colour: shape(sym("M0 37 Q12 37 20 45 L17 50 Q8 45 0 45"), colour)
    return [
        Headdress(peony(-27, 50, 11, SILK) + flower(-37, 63, 5, light(SILK)), cord("M20 46 L45 36", GOLD, 1.2) + flower(45, 36, 4, GOLD, JADE) + pendant(45, 41, 24, JADE)),
        Headdress(both(flower(27, 50, 6.5, SILK) + flower(35, 61, 4.5, light(SILK))), comb(GOLD) + beads("M-18 43 Q0 30 18 43", 9, 1.4) + both(pendant(41, 66, 20))),
        Headdress(both(bead(44, 32, 2.6, SILK) + bead(50, 44, 2.6, SILK)) + peony(0, 44, 9, SILK), both(cord("M20 43 L41 33.5", GOLD, 1.1) + cord("M27 49.5 L47 45", GOLD, 1.1) + pendant(50, 48, 16, JADE))),
        Headdress(shape(taper("M30 54 C48 66 38 96 48 122", 2, 4, 3), SILK) + leaf(28, 52, 16, 20, SILK) + leaf(28, 52, 16, 105, SILK) + flower(28, 52, 5.5, light(SILK, 0.5), PEARL)),
        Headdress(sticks(SILVER) + "".join(flower(x, y, 4.6, light(SILK, i % 2 * 0.45), PEARL) for i, (x, y) in enumerate(spaced("M-33 60 C-22 38 22 38 33 60", 9)))),
    ][kind]


def diadem(colour, gem, scale, strings):
    drops = both("".join(pendant(43 + i * 5, 47 - i * 3, 34 - i * 10, gem) for i in range(strings)))
    return Headdress(both(flower(28, 52, 6, gem, PEARL)), both(cord("M18 47 Q36 48 49 42", colour, 1.4)) + drops + phoenix(0, 44, scale, colour, gem) + pendant(0, 52, 6, gem))


def scholar_cap(kind):
    cloth = "#5e4652"
    tails = both(shape(taper("M30 58 C46 72 38 104 48 136", 4, 6, 5), cloth))
    if kind == 0:
        return Headdress(shape(sym(f"M0 19 L30 21 L37 64 {BRIM}"), cloth) + line("M0 19 V58", dark(cloth, 0.4)) + band(dark(cloth, 0.3)), jewel(0, 57, 2.6, SILVER, SILVER), tails)
    wrap = shape(sym("M0 20 C13 20 17 30 13 41 L15 47 Q7 44 0 44"), SILK) + both(brush("M4 23 Q8 32 5 41", dark(SILK, 0.4), 0.8)) + cord("M-13 43 Q0 39 13 43", light(SILK, 0.5), 2)
    return Headdress(wrap, back=both(shape(taper("M8 42 C36 44 40 70 40 88 C40 104 48 112 46 128", 2, 3, 5, 1), SILK)))


def headband():
    return Headdress(band(SILK, 4.5), jewel(0, 60, 2.4, JADE) + coronet(SILVER, JADE, 18).main)


def fur_hat(colour, fur, crest="", hanging=""):
    crown = shape(sym("M0 18 C14 19 31 28 34 58 L0 58"), colour) + both(line("M2 19 Q15 32 16 52", GOLD, 0.9)) + bead(0, 16.5, 3, GOLD)
    tufts = [oval(x, y, 7.5, 8) for x, y in spaced("M-35 66 Q0 46 35 66", 11)]
    return Headdress(hanging + crown + "".join(line(d, dark(fur, 0.55), 1.5) for d in tufts) + "".join(fill(d, fur) for d in tufts) + crest)


def turban(colour, crest=""):
    folds = "M-39 62 C-22 58 10 44 24 27 M-41 50 C-24 46 -2 36 10 22 M39 62 C28 59 14 55 3 48 M41 50 C32 48 22 44 14 39"
    return Headdress(shape(sym("M0 19 C28 19 44 36 43 58 Q42 72 35 80 Q20 68 0 61"), colour) + line(folds, dark(colour, 0.35), 0.9) + crest,
                     back=shape(taper("M34 64 C50 90 40 120 52 160", 10, 14, 16), colour))


def veil(colour, trim=""):
    hood = shape(sym("M0 20 C24 20 42 42 43 80 Q44 104 38 122 L34 96 C34 72 22 57 0 56"), colour) + both(brush("M10 25 Q34 42 38 84", dark(colour, 0.25), 0.9))
    return Headdress(hood + trim, back=shape(sym("M0 30 L36 56 C48 90 48 130 60 172 L0 172"), dark(colour, 0.14)))


def circlet():
    silver = "#dde6ea"
    return Headdress(both(cord("M0 72 Q14 62 35 68", silver, 1.1) + "".join(leaf(30 + i * 2, 66 - i, 20 - i * 3, 8 + i * 26, "#bcdcd4") for i in range(3))) + jewel(0, 72, 2.4, "#62b8d8", silver))


def soft_cap(colour):
    return Headdress(shape(sym(f"M0 20 C20 20 34 36 38 64 {BRIM}"), colour) + band(dark(colour, 0.35), 6) + line("M0 20 V55", dark(colour, 0.4)) + jewel(0, 59, 2, JADE, SILVER))


def ribbons(colour):
    return Headdress(both(leaf(27, 51, 12, 10, colour) + leaf(27, 51, 12, 100, colour) + bead(27, 51, 2.4, light(colour))), back=both(shape(taper("M28 52 C48 60 40 84 47 102", 2, 3, 2.6), colour)))


def with_back(headdress, back):
    return headdress._replace(back=back)


RED_CORDS = both(cord("M24 46 Q44 60 43 120", VERMILION, 1.2) + tassel(43, 119, 16, VERMILION))
GOLD_POINTS = "".join(leaf(x, 54 + abs(x) * 0.2, 24 - abs(x) * 0.3, x * 0.7, GOLD) for x in (-24, 24, -12, 12, 0)) + jewel(0, 52, 3.4, VERMILION)
COMMON = {
    12: Headdress(cap(HAT, 19, 21) + band(CRIMSON, 6) + jewel(0, 58, 2.2, GOLD), back=both(shape(taper("M33 60 Q44 76 41 100", 3, 5, 2), CRIMSON))),
    **{20 + kind: official_hat(kind) for kind in range(5)},
    30: helmet("#a6a6a6", 0), 31: helmet("#c9a250", 1), 32: helmet(STEEL, 2, edge=GOLD), 33: helmet("#5e626a", 3),
    81: fur_hat("#4a80a0", FUR, jewel(0, 56, 2.6, VERMILION)),
    105: veil(HEMP, cord("M-38 63 Q0 38 38 63", "#bfae86", 2.6)), 110: circlet(),
}
HEADDRESSES = {
    3: {**COMMON,
        1: with_back(coronet(GOLD, VERMILION, 27, 2, wings=True), RED_CORDS), 3: with_back(coronet(GOLD, JADE, 23, wings=True), RED_CORDS),
        4: winged_cap(HAT, VERMILION), 5: winged_cap("#3c2c52", JADE), 6: coronet(GOLD, AZURE, 21, ribbon=CRIMSON),
        7: coronet(GOLD, "#8a4aa8", 25, 2), 8: coronet(GOLD, JADE, 23, 1), 9: coronet(SILVER, VERMILION, 23, 1, wings=True),
        10: coronet(SILVER, AZURE, 22, 1), 11: coronet("#a6d4bc", PEARL, 21, ribbon=AZURE), 16: coronet(IVORY, JADE, 19, ribbon="#b5d0bc"),
        13: coronet(GOLD, CRIMSON, 20), 14: coronet(SILK, GOLD, 22, wings=True), 15: Headdress(band(SILK, 4), jewel(0, 60, 2.4, PEARL) + coronet(GOLD, PEARL).main),
        18: Headdress(cap("#3a2c46", 15) + band(GOLD) + phoenix(0, 42, 0.95, GOLD, JADE)), 19: Headdress(cap("#48424e") + band("#c8b890", 3) + jewel(0, 50, 3, JADE)),
        60: coronet(SILK, PEARL, 20), 61: scholar_cap(1), 62: scholar_cap(0), 63: coronet(light(SILK, 0.3), SILVER, 19, ribbon=SILK), 64: headband(),
        65: scholar_cap(1)._replace(trim=band(dark(SILK, 0.3), 3.5)), 66: Headdress(coronet(SILVER, SILK, 19).main + flower(-24, 49, 6, SILK, PEARL)),
        80: fur_hat("#26406c", FUR, GOLD_POINTS), 82: fur_hat("#5a6a4a", "#9a7654"), 83: helmet(STEEL, 3, FUR, "#85807c"),
        90: turban("#f0e6d0", leaf(0, 46, 32, 0, "#1f8088") + GOLD_POINTS), 91: turban("#1f8088", leaf(0, 52, 24, 8, PEARL) + jewel(0, 53, 3, VERMILION)),
        92: turban("#d2a45c"), 93: helmet("#b8823e", 1, "#1f8088"),
        100: Headdress(coronet(GOLD, JADE, 18).main + peony(26, 51, 7, "#e08a94"), back=ribbons("#a4d4c4").back), 101: Headdress(coronet(SILVER, PEARL, 19, ribbon="#9aa6d0").main), 102: soft_cap("#5a5260"),
        104: Headdress(cap(HAT) + band(VERMILION) + both("".join(leaf(26, 52, 32 - i * 6, 10 + i * 20, GOLD) for i in range(3)) + peony(28, 53, 7, VERMILION)) + jewel(0, 50, 3, VERMILION))},
    4: {**COMMON,
        0: ruler_crown(), 2: phoenix_crown("#c8622c", VERMILION, 2), 4: with_back(diadem(GOLD, VERMILION, 1.25, 2), both(leaf(24, 50, 30, 38, GOLD))),
        5: phoenix_crown("#5b3579", JADE, 2), 6: phoenix_crown(AZURE, VERMILION, 1),
        13: diadem(GOLD, SILK, 0.95, 1), 14: diadem(SILVER, SILK, 1, 1), 15: Headdress(hairpins(4).main + both(pendant(40, 64, 22, SILK))),
        24: official_hat(4)._replace(back_trim=both(pendant(76, 58, 12, JADE))),
        **{60 + kind: hairpins(kind) for kind in range(5)},
        84: fur_hat("#8a2c48", FUR, GOLD_POINTS, both(pendant(39, 74, 44) + pendant(43, 72, 34, AZURE))),
        91: Headdress(beads("M-36 72 Q0 48 36 72", 19, 1.7, GOLD, "#35a3a8") + pendant(0, 62, 6, "#35a3a8") + both(line(oval(34, 119, 5.5), GOLD, 1.5)), back=veil("#1f8088").back),
        94: veil("#a02848", GOLD_POINTS + beads("M-33 82 C-24 52 24 52 33 82", 19, 1.6, GOLD)),
        100: ribbons("#a4d4c4")._replace(trim=peony(0, 44, 8, "#e08a94")), 101: Headdress(both(peony(28, 52, 8, "#e8949c") + pendant(39, 62, 14, JADE))), 102: Headdress(cord("M-14 44 L-44 32", JADE, 1.5) + pendant(-44, 35, 18, JADE) + flower(26, 50, 6, IVORY)),
        104: phoenix_crown("#c42428", VERMILION, 3)},
}
