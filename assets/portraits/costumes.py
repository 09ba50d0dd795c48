"""Robes. Each is a pair: the cloth, which may be tinted, and the trim laid over it, which keeps its colours."""
from pen import *

DYE, PLAIN_DYE = "#9a686c", "#96827a"
STEEL, FUR, HEMP = "#9ea3a8", "#f1ece2", "#e9e2d0"
SHOULDER = "L14 141 C19 149 38 153 54 159 C69 165 75 180 79 198 L0 198"


def undercollar():
    return flip(shape("M12.5 139.5 Q10 150 -4 160 L-4 172 L18 146Z", IVORY)) + shape("M12.5 139.5 Q10 150 -8 163 L-4 174 L18 146Z", IVORY)


def body(colour, neckline="M0 165 Q11 155 14 143 "):
    folds = fill("M56 172 Q52 184 53 198 L60 198 Q56 186 56 172Z", dark(colour, 0.6), 0.25) + brush("M57 168 Q51 182 53 199", dark(colour, 0.55), 0.9)
    return shape(sym(neckline + SHOULDER), colour, width=0.9) + both(folds + brush("M26 153 Q50 158 62 167", light(colour, 0.3), 1.4, 0.5))


def cross_collar(colour, piping=None, wide=0):
    def band(x, y):
        out = shape(f"M14.5 141 Q11 158 {x} {y} L{x + 8 + wide} {y + 5 + wide * 0.6} Q{18 + wide} {165 + wide * 0.6} {21.5 + wide} {147.5 + wide * 0.4}Z", colour)
        return out + (line(f"M{20 + wide} {148 + wide * 0.4} Q{16 + wide} {164 + wide * 0.6} {x + 6.5 + wide} {y + 4 + wide * 0.6}", piping, 0.9) if piping else "")
    return flip(band(-3, 166)) + band(-38, 197)


def lapels(colour, stitch=None):
    """The straight facings of an open over-gown."""
    out = shape("M20 146 C25 160 22 180 20 198 L30 198 C32 180 35 164 29 151Z", colour)
    if stitch:
        out += "".join(flower(x, y, 2.6, stitch, colour, 4) for x, y in spaced("M26.5 156 Q29 172 25.5 193", 5))
    return both(out)


def round_collar(colour):
    return shape(sym("M0 156 C8 156 14 151 15 142.5 L20.5 146.5 C19 157 10 162 0 162"), colour) + bead(-17, 152, 1.2, GOLD)


def cloud_cape(colour, edge=GOLD):
    d = sym("M0 160 C9 159 14 152 15.5 143 C24 151 42 153 57 160 C60 169 50 173 44 170 C44 180 32 183 24 177 C20 186 7 184 0 192")
    return shape(d, colour, edge, 1.6) + both(cloud(34, 166, 0.6, edge)) + round_collar(edge) + jewel(0, 175, 2.8, JADE)


def fur_collar(colour):
    tufts = [oval(x, y, 8, 7) for x, y in spaced("M25 151 C36 160 18 176 8 196", 9)] + [oval(x, y, 8, 6) for x, y in spaced("M30 155 L54 163", 4)]
    flecks = "".join(brush(f"M{x} {y} Q{x + 2} {y + 2} {x + 1} {y + 5}", dark(colour, 0.3), 0.7) for x, y in spaced("M48 160 C24 150 24 174 10 189", 8))
    return both("".join(line(d, dark(colour, 0.55), 1.5) for d in tufts) + "".join(fill(d, colour) for d in tufts) + flecks)


def necklace(colour):
    return line("M-19 154 C-20 184 20 184 19 154", GOLD, 1.5) + jewel(0, 179, 3.4, colour) + both(pendant(6, 181, 5, colour))


def pattern(name, colour):
    spots = [(44, 168), (66, 186), (41, 189)]
    motifs = {
        "clouds": lambda x, y: cloud(x, y, 0.68, colour),
        "plum": lambda x, y: flower(x, y, 4, colour) + flower(x + 7, y + 5, 2.4, colour),
        "bamboo": lambda x, y: "".join(leaf(x, y - 4, 10, t, colour) for t in (140, 180, 225)),
        "lozenge": lambda x, y: line(polygon([(x, y - 5), (x + 5, y), (x, y + 5), (x - 5, y)]), colour, 0.8) + fill(oval(x, y, 1.2), colour),
    }
    if name == "dragons":
        return both(dragon(50, 178, 0.95, colour))
    return both("".join(motifs[name](x, y) for x, y in spots)) if name else ""


def gown(colour, collar, motif="", thread=None, over="", piping=None, wide=0):
    return body(colour) + pattern(motif, thread or light(colour, 0.45)), cross_collar(collar, piping, wide) + over


def round_gown(colour, collar, over="", motif="", thread=None):
    return body(colour, "M0 157 Q13 156 14 143 ") + pattern(motif, thread or light(colour, 0.16)), round_collar(collar) + over


def official(colour, bird, field):
    """The square badge shows a bird among clouds; robe and bird change with the grade."""
    wings = both("".join(leaf(0, 186, 9 + i * 1.5, 88 - i * 15, bird) for i in range(4)))
    fowl = wings + shape(oval(0, 186, 2.6, 4.5), bird, width=0.4) + line("M0 183 C-3 179 2 177 0 174.5", bird, 1.5) + line("M0 174.5 L-3.5 175", VERMILION, 0.9)
    badge = shape("M-20 168 H20 V199 H-20Z", field, GOLD, 1.6) + both(cloud(12, 174, 0.35, GOLD) + line("M1 195 Q5 191 9 195 Q13 191 18 195", GOLD, 0.8))
    return round_gown(colour, dark(colour, 0.2), badge + fowl, "clouds")


def armour(cloth, metal, scarf, splendour):
    scales = "".join(shape(f"M{x - 3.5} {y} V{y + 4} Q{x} {y + 9} {x + 3.5} {y + 4} V{y}Z", metal, width=0.5)
                     for row, y in enumerate(range(192, 160, -5)) for x in (k * 7 + row % 2 * 3.5 - 1.75 for k in range(-5, 6)))
    plates = "".join(at(i * 3.6, i * 8, shape("M40 155 C56 153 70 162 74 174 C62 168 52 167 42 168Z", light(metal, 0.1 * i)) + beads("M48 164 Q59 163 68 168", 4, 0.8, metal))
                     for i in range(min(splendour, 2), -1, -1))
    out = scales + both(shape("M29 152 L38 154 L41 198 L34 198Z", "#5a3a2a") + (plates if splendour else ""))
    if splendour > 1:
        out += shape(oval(0, 186, 11), GOLD) + shape(oval(0, 186, 7.5), "#e4e8ea") + brush("M-5 186 Q-4 181 1 181", "#ffffff", 1.4)
    if splendour > 2:
        out += both(jewel(56, 162, 3, VERMILION))
    out += shape(sym("M0 155 C8 154 13 149 14.5 141 L27 151 C22 162 10 166 0 167"), scarf) + both(leaf(0, 165, 14, 150, scarf)) + shape(oval(0, 165, 3.4), scarf)
    return body(cloth), out


def commoner(kind):
    patch = shape("M36 174 L48 172 L50 185 L38 187Z", dark(PLAIN_DYE, 0.14), width=0.5)
    vest = both(shape("M21 147 L44 156 Q42 180 46 198 L18 198 Q25 170 21 147Z", dark(PLAIN_DYE, 0.3)))
    return [gown(PLAIN_DYE, dark(PLAIN_DYE, 0.3)), gown(PLAIN_DYE, light(PLAIN_DYE, 0.4), over=patch), gown(light(PLAIN_DYE, 0.2), PLAIN_DYE, over=vest)][kind]


def monk():
    stole = shape("M30 153 L56 160 C68 166 75 180 79 198 L-22 198 C4 186 22 170 30 153Z", "#a8352a")
    seams = line("M44 157 Q32 182 8 198 M63 166 Q54 186 42 198 M22 168 L46 193 M38 168 L58 178 M6 182 L22 198", GOLD, 0.9)
    return gown("#c88f3e", "#8a6030", over=stole + seams + line(oval(30, 166, 3), GOLD_PALE, 1.5) + beads("M-20 150 C-28 204 22 204 20 150", 19, 2.3, "#6a4028"))


def mourning():
    weave = both(line("M30 160 V196 M38 160 V196 M46 162 V196 M26 170 H62 M26 180 H68 M26 190 H72", "#b9ae94", 0.4))
    return gown(HEMP, "#faf7ee", over=weave + lapels("#cfc3a4"))


def sash(colour):
    d = "M32 153 L54 159 C40 180 10 196 -8 198 L-34 198 C-4 188 22 172 32 153Z"
    return shape(d, colour) + beads("M43 158 C30 178 6 191 -18 198", 12, 1, GOLD)


def desert(colour, over=""):
    collar = beads("M-16 148 C-15 170 15 170 16 148", 13, 1.8, GOLD, "#35a3a8") + beads("M-22 151 C-22 182 22 182 22 151", 17, 1.8, GOLD)
    return round_gown(colour, GOLD, collar + over, "lozenge", GOLD)


def guard_harness():
    """A baldric, and the hilt of the sword on its back."""
    hilt = cord("M50 157 L62 132", "#3a2c28", 3.4) + cord("M46 152 L57 157.5", GOLD, 2.2) + bead(63, 130, 2.8, GOLD) + tassel(67, 131, 13, VERMILION)
    return hilt + sash("#5a3a2a")


def lute():
    """The neck of a lute, held against the shoulder."""
    wood = "#8a5632"
    pegs = "".join(cord(f"M-9 {y} L9 {y + 2}", IVORY, 1.5) for y in (-62, -56))
    belly = shape(sym("M0 -66 L3.5 -66 L4 -30 C6 -16 20 -4 22 20 L0 20"), "#d8b078") + shape(sym("M0 -72 L5 -70 L3.6 -50 L4 -30 L0 -30"), wood)
    frets = "".join(line(f"M-4 {y} H4", IVORY, 1) for y in range(-48, -8, 6))
    return at(44, 188, pegs + belly + frets + line("M-1.5 -50 L-3 20 M0 -50 V20 M1.5 -50 L3 20", dark(wood), 0.3), turn=16)


def streamers(colour):
    return both(shape(taper("M24 150 C50 146 74 160 58 176 C48 186 60 194 72 199", 5, 11, 6, 10), colour, width=0.6))


def with_fur(robe, colour):
    return robe[0], robe[1] + fur_collar(colour)


COSTUMES = {
    # the throne, the heir and the consorts
    0: gown("#e2ac35", CRIMSON, "dragons", "#a8321f", lapels("#2a2026", GOLD) + necklace(VERMILION), GOLD),
    1: gown("#a5252b", IVORY, "dragons", GOLD, cloud_cape("#23283f")),
    2: gown("#e08a3c", IVORY, "dragons", "#8f2a20", lapels(CRIMSON, GOLD) + necklace(JADE)),
    3: gown("#c9663a", IVORY, "clouds", GOLD_PALE, lapels("#3a2c3c", GOLD)),
    4: round_gown("#c23b32", GOLD, dragon(0, 181, 1.05), "dragons", GOLD),
    5: round_gown("#5b3579", GOLD, dragon(0, 181, 1.05), "dragons", GOLD),
    6: gown("#2f6078", IVORY, "clouds", GOLD, lapels(CRIMSON, GOLD)),
    7: gown("#7c4a8c", IVORY, "plum", "#f0c8d0", cloud_cape("#e9dcc0", "#c2953c")),
    10: gown("#5f9aa6", IVORY, "clouds", IVORY, lapels("#2c5468", IVORY) + necklace(JADE)),
    11: gown("#b5d0bc", IVORY, "bamboo", "#5f9478", piping=JADE),
    12: round_gown("#2f4a52", CRIMSON, guard_harness(), "clouds", "#b89a58"),
    13: gown(DYE, light(DYE, 0.6), "dragons", over=lapels(dark(DYE, 0.4), light(DYE, 0.6))),
    14: round_gown(DYE, GOLD, dragon(0, 181, 1), "clouds", light(DYE, 0.5)),
    15: gown(DYE, IVORY, "clouds", over=lapels(GOLD, CRIMSON) + necklace(JADE)),
    18: gown("#3a2c46", GOLD, "dragons", GOLD, lapels("#6e2430", GOLD) + beads("M-19 152 C-22 200 22 200 19 152", 19, 1.9, JADE, JADE, PEARL)),
    19: gown("#59505f", IVORY, "clouds", "#c8b890", lapels("#36454a", "#c8b890")),
    # civil officials, the highest first, and soldiers, the highest first
    20: official("#63306f", PEARL, "#20233c"), 21: official("#a52631", GOLD, "#20233c"), 22: official("#cf6038", "#7fd0b8", "#27304a"),
    23: official("#2c4f86", PEARL, "#1d2438"), 24: official("#37745c", GOLD_PALE, "#22343a"), 25: official("#7fa5a4", "#e8d8b8", "#3c5058"),
    30: armour("#8f2228", GOLD, VERMILION, 3), 31: armour("#403060", "#c4c8cc", CRIMSON, 2),
    32: armour("#2f4868", STEEL, AZURE, 1), 33: armour("#5c5040", "#8a6a4c", "#a04a36", 0),
    # the households of the great, of officials and of the rich
    40: gown(DYE, IVORY, "plum", over=cloud_cape("#27384c")), 41: gown(DYE, IVORY, "clouds", over=lapels("#2c3a52", GOLD) + necklace(VERMILION)),
    42: with_fur(gown(DYE, light(DYE, 0.5), "lozenge"), light(DYE, 0.8)),
    50: gown(DYE, light(DYE, 0.75), "bamboo", over=lapels(dark(DYE, 0.35))), 51: gown(DYE, IVORY, "plum", over=necklace(JADE), piping=GOLD),
    52: gown(DYE, light(DYE, 0.7), "clouds", over=lapels(light(DYE, 0.45), dark(DYE, 0.2))),
    60: gown(DYE, light(DYE, 0.65), "lozenge", wide=2), 61: gown(DYE, "#33303c", "plum", piping=GOLD, wide=2),
    62: round_gown(DYE, IVORY, necklace(JADE), "clouds", light(DYE, 0.45)),
    70: commoner(0), 71: commoner(1), 72: commoner(2),
    # the fair court of the north wears fur, the dark court of the south gold and sashes
    80: with_fur(gown("#26406c", GOLD, "lozenge", GOLD, necklace(VERMILION)), FUR), 81: with_fur(gown("#4a80a0", IVORY, "lozenge"), FUR),
    82: with_fur(gown("#5a6a4a", "#c8a868"), "#9a7654"), 83: with_fur(armour("#2c3848", STEEL, "#26406c", 2), "#85807c"),
    84: with_fur(gown("#8a2c48", GOLD, "lozenge", GOLD, necklace(AZURE)), FUR),
    90: desert("#f0e6d0", sash("#8a2038")), 91: desert("#1f8088"), 92: round_gown("#d2a45c", IVORY, sash("#2c6a70")),
    93: armour("#6a2a24", "#b8823e", "#1f8088", 2), 94: desert("#a02848", sash("#e09a38")),
    # household staff, the cloister, weddings, funerals and the far land
    100: gown("#e2989c", IVORY, over=streamers("#a4d4c4") + necklace(JADE)),
    101: gown("#9aa6d0", IVORY, "plum", "#f4f0fa", lapels("#efe2c4", "#c07a90")), 102: gown("#a9bc9c", "#55684c", "bamboo", "#6f8a64", lute()),
    103: monk(), 104: gown("#d02a26", GOLD, "plum", GOLD, cloud_cape("#a01820")), 105: mourning(),
    110: gown("#e6f0ee", "#9cc8c4", "bamboo", "#9cc8c4", both("".join(leaf(22 + i * 8, 151 + i * 2.6, 16, 150 - i * 10, "#bcdcd4") for i in (3, 2, 1, 0))) + jewel(0, 178, 3, "#62b8d8", "#d8e0e4")),
}
