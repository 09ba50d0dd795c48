// The parts and colours that faces are made of. A name that ends in 3 is for men, in 4 for women.
#pragma once

#include <array>

#include "core/list.h"
#include "core/ordered.h"
#include "state/colours.h"

namespace dns {

// The highest index of each part, inclusive: [0] for men, [1] for women.
extern const List<int> c_bodyn, c_bhairn, c_fhairn, c_brown, c_eyen, c_moun;   ///< body, back and front hair, ...
extern const List<int> c_hacc1n, c_hacc2n, c_hacc3n, c_hacc4n;                 ///< head ornaments
extern const List<int> c_cloth1n, c_cloth2n, c_cloth3n, c_cloth4n, c_cloth5n;  ///< clothes

// The parts that count as beautiful, and as ugly.
extern const List<int> beautybody3, beautyeye3, beautybrow3, beautymou3;
extern const List<int> beautybody4, beautyeye4, beautybrow4, beautymou4;
extern const List<int> uglybody3, uglyeye3, uglybrow3, uglymou3;
extern const List<int> uglybody4, uglyeye4, uglybrow4, uglymou4;

extern const List<int> olde3, olde4;  ///< by eye part: the lines that age draws over it
extern const List<int> oldm3, oldm4;  ///< by mouth part: the same

/// The colouring of each foreign court: hue, saturation and value of skin, eyes and hair.
extern const List<int> foriface0, foriface1;

// The choices of the character creator.
extern const List<List<int>> bodycolor, eyecolor;  ///< hue, saturation, value
extern const List<Rgba> bodycolors, eyecolors;     ///< their swatches

/// The layers that a headdress has: "acch", "acch_c", "acch_u", "acch_u_c", "acch_b", "acch_b_c".
using HeaddressLayers = std::array<bool, 6>;
/// The layers that a robe has: "cloth", "cloth_c".
using RobeLayers = std::array<bool, 2>;

extern const OrderedMap<int, HeaddressLayers> hair3h, hair4h;  ///< by costume
extern const OrderedMap<int, RobeLayers> cloth3h, cloth4h;     ///< by costume

}  // namespace dns
