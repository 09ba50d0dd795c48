"""Children (sets 1 and 2): the adult anchors with rounder faces and larger eyes, drawn smaller; and babies."""
import features
import hair
from costumes import COSTUMES, gown, necklace, undercollar
from features import SKIN, SKIN_LINE
from headdresses import COMMON
from pen import *

CLOTHES = {**{number: COSTUMES[number] for number in (2, 4, 81, 91, 105, 110)},
           13: gown("#4f7fa8", IVORY, "dragons", GOLD, necklace(VERMILION)),
           60: gown("#6fae98", IVORY, "plum", "#fdf0e0", necklace(JADE)), 70: gown("#a89478", "#6c5c4c")}


def small(markup):
    return at(0, 32, markup, 0.88)


def narrow(markup):
    return small(at(0, -4, stretch(markup, 0.8)))


def child(girl):
    eye = features.Eye(15, 5.6, 3.4, 0.4, 0.45, 4.9, "flick" if girl else "")
    lower = lambda markup: small(at(0, 3, markup))
    ties = both(leaf(27, 53, 13, 140, VERMILION) + bead(25, 47, 2, VERMILION))
    front = hair.front("arch", "arch", (0, 63), 37, "fringe temple" if girl else "peach")
    sprites = {
        "body0": small(features.head(31.5, (25, 125), 10, 135.5, "blush", 9)),
        "accf0": lower(stretch(features.blindfold(), 1, 1.15, 100)),
        "brow0": small(features.brow("M8 89 Q15 85.5 23 88.5", 0.8, 1.4 if girl else 2.2, 0.3)),
        "eye0": lower(eye.lids(1.5)), "eyeb0": lower(eye.iris()),
        "mou0": small(at(0, 12, features.mouth(3, "small", 5, 1.3, 0.95, ""), 0.9)),
        "fhair0": small(front),
        "bhair0": small(hair.NAPES["loops"] + both(hair.bun(28, 47, 11, 11, 30)) + ties if girl else hair.fall(33, 126) + both(hair.bun(19, 42, 7.5, 8, 25))),
        "bhair-1": "",
        "acch105_u": small(COMMON[105].main), "acch105_b": small(COMMON[105].back),
    }
    for pointed in (0, 1):
        sprites[f"ear{pointed}"] = small(features.ear(pointed))
    for number, (cloth, trim) in CLOTHES.items():
        sprites[f"cloth{number}"] = narrow(undercollar() + cloth + trim)
    return sprites


def baby(girl):
    wrap = "#cf5a52" if girl else "#4a82a4"
    eyes = both(fill(oval(13, 119, 3.6, 4), "#2e1e1a") + brush("M8 117 Q13 112.5 18.5 117.5", "#2e1e1a", 1.2) + brush("M9 108 Q13 106 18 108", "#b07c66", 1))
    face = (shape(sym(through([(0, 76), (22, 83), (31, 104), (33, 126), (22, 143), (0, 148)])), SKIN, SKIN_LINE)
            + glow(-21, 130, 10, 8, "#f4686e", 0.55) + glow(21, 130, 10, 8, "#f4686e", 0.55) + eyes
            + fill(oval(12, 117.6, 1.1), "#ffffff") + fill(oval(-14, 117.6, 1.1), "#ffffff") + brush("M-2 127 Q0 128.6 2 127", SKIN_LINE, 0.9)
            + shape(sym("M0 134.5 L3.6 134 Q3 138.5 0 138.5"), "#de7470", "#a04a48", 0.5))
    tuft = shape(sym("M0 75 C8 75 13 79 12 86 C11 93 4 94 0 100"), hair.HAIR, hair.HAIR_LINE) + brush("M-6 80 Q-6 88 -1 93", hair.HAIR_SHINE, 0.8)
    swaddle = (flip(shape("M36 134 C22 152 0 152 -20 160 L-30 198 L52 198 C54 170 48 146 36 134Z", dark(wrap, 0.12)))
               + shape("M36 134 C20 156 -20 158 -50 186 L-52 198 L52 198 C54 170 48 146 36 134Z", wrap) + line("M36 137 C20 159 -20 161 -49 188", GOLD, 2)
               + flower(26, 174, 5, GOLD_PALE) + flower(-4, 186, 4, GOLD_PALE) + flower(40, 190, 3, GOLD_PALE))
    hood = shape(sym("M0 56 C26 62 50 84 50 120 Q50 150 40 170 L0 170"), wrap) + shape(oval(0, 114, 41, 46), IVORY, GOLD, 1.6)
    return {"babybody": face, "babyhair": tuft + (both(hair.bun(21, 81, 5.5, 5.5)) if girl else ""), "babycloth": swaddle, "babyacch_b": hood,
            "babyear0": at(0, 18, features.ear(0)), "babyear1": at(0, 18, features.ear(1))}
