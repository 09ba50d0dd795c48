#!/usr/bin/env python3
"""Draws every portrait sprite: generate.py OUT_DIR writes OUT_DIR/body/c<set>/c<set>_<part>.svg."""
import sys
from pathlib import Path

sys.dont_write_bytecode = True

import children
import features
import hair
from costumes import COSTUMES, undercollar
from headdresses import HEADDRESSES
from pen import *

# Which layers each number is cut into. A test holds these to the game's sprite-layer tables.
HEADDRESS_LAYERS = {
    3: {"100010": (1, 3, 12, 100), "001000": (4, 5, 6, 80, 83, 91, 92, 110),
        "100000": (7, 8, 9, 10, 11, 13, 16, 18, 19, 81, 82, 93, 101, 102, 104), "110000": (14, 15, 31, 32, 33, 60, 64),
        "010000": (20, 21, 22, 23, 24, 61, 63, 66), "010001": (30, 62, 65), "001010": (90, 105)},
    4: {"001010": (0, 2, 4, 5, 6, 91, 94, 105), "100010": (12, 100), "110000": (13, 31, 32, 33, 60, 61, 62),
        "010000": (14, 15, 22, 23, 63, 64), "010001": (20, 21, 30), "110011": (24,), "100000": (81, 84, 102),
        "001000": (101, 104, 110)},
}
COSTUME_LAYERS = {
    3: {"10": (1, 3, 4, 5, 6, 7, 10, 11, 12, 18, 19, *range(20, 26), *range(30, 34), *range(80, 84), *range(90, 94), *range(100, 106), 110),
        "01": (13, 42, 70, 71, 72), "11": (14, 15, 40, 41, 50, 51, 52, 60, 61, 62)},
    4: {"10": (0, 2, 4, 5, 6, 12, *range(20, 26), *range(30, 34), 81, 84, 91, 94, 100, 101, 102, 104, 105, 110),
        "01": (13, 42, 50, 52, 60, 70, 71, 72), "11": (14, 15, 40, 41, 51, 61, 62)},
}
BROW_MARKS = (1, 3, 6, 7, 8, 9, 10, 11, 13, 16, 18, 19)


def headdress_layers(dress, flags):
    """Cuts a headdress into the layers that its row names; parts without a layer of their own join the front one."""
    plain, tinted, upper, _, back, tinted_back = (flag == "1" for flag in flags)
    main = dress.main if back or tinted_back else dress.back + dress.main
    layers = {"": dress.trim, "_c": main} if plain and tinted else {"_u" if upper else "_c" if tinted else "": main + dress.trim}
    if tinted_back:
        layers["_b_c"] = dress.back
    if back:
        layers["_b"] = dress.back_trim if tinted_back else dress.back
    return layers


def costume_layers(cloth, trim, flags):
    return {"10": {"": cloth + trim}, "01": {"_c": cloth + trim}, "11": {"": trim, "_c": cloth}}[flags]


def adult(sex):
    man = sex == 3
    build = lambda markup: stretch(markup, 1.04 if man else 0.92)
    lash = 1.25 if man else 1.6
    sprites = {"bhair-1": "", "accf0": features.blindfold(), "accf1": features.blindfold("#d8b070")}
    series = {
        "body": [features.head(*row, 12.5 if man else 10.8) for row in features.HEADS[sex]],
        "ear": [features.ear(0), features.ear(1)],
        "brow": [features.brow(*row) for row in features.BROWS[sex]],
        "eye": [eye.lids(lash) for eye in features.EYES[sex]],
        "eyee": [eye.lids(lash, painted=True) for eye in features.EYES[sex]],
        "eyeb": [eye.iris() for eye in features.EYES[sex]],
        "mou": [features.mouth(sex, *row) for row in features.MOUTHS[sex]],
        "fhair": [hair.front(*row) for row in hair.FRONTS[sex]],
        "bhair": [hair.back(*row) for row in hair.BACKS[sex]],
        "olde": [features.old_eyes(False), features.old_eyes(True)] if man else [features.old_eyes(False)],
    }
    for part, variants in series.items():
        sprites.update({f"{part}{i}": markup for i, markup in enumerate(variants)})
    for number, beard in (features.OLD_BEARDS if man else {0: None}).items():
        sprites[f"oldm{number}"] = features.old_mouth(beard)
    for number in BROW_MARKS:
        sprites[f"acce{number}"] = features.brow_mark(number)
    for flags, numbers in HEADDRESS_LAYERS[sex].items():
        for number in numbers:
            for suffix, markup in headdress_layers(HEADDRESSES[sex][number], flags).items():
                sprites[f"acch{number}{suffix}"] = markup
    # The head and all it wears are enlarged about the neck, so that a face can be read on a small card.
    sprites = {name: stretch(at(0, 2, markup), 1.08, 1.08, 141) for name, markup in sprites.items()}
    sprites["collar"] = build(undercollar())
    for flags, numbers in COSTUME_LAYERS[sex].items():
        for number in numbers:
            for suffix, markup in costume_layers(*COSTUMES[number], flags).items():
                sprites[f"cloth{number}{suffix}"] = build(markup)
    return sprites


def sex_icon(sex):
    sign = line(oval(-1, 1, 2.6) + " M1 -1 L4 -4 M1.2 -4 H4 V-1.2" if sex == 3 else oval(0, -1.8, 2.6) + " M0 1 V5 M-2 3.2 H2", IVORY, 1.1)
    return at(86, 186, shape(oval(0, 0, 7.5), "#3c6c88" if sex == 3 else VERMILION, IVORY) + sign)


def main(out):
    files = {f"body/faceico{sex}": sex_icon(sex) for sex in (3, 4)}
    sets = {1: {**children.child(False), **children.baby(False)}, 2: {**children.child(True), **children.baby(True)}, 3: adult(3), 4: adult(4)}
    for number, sprites in sets.items():
        files.update({f"body/c{number}/c{number}_{name}": markup for name, markup in sprites.items()})
    for name, markup in files.items():
        path = out / (name + ".svg")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(document(markup))


if __name__ == "__main__":
    main(Path(sys.argv[1]))
