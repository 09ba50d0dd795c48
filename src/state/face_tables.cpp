/*
 * Holds the constant tables from which faces are put together: part limits, parts by looks, lines
 * of age, colours, and the layers of each costume. Part tables are tied together by index, so a
 * new part means a higher limit and a longer age table. The costume tables are written as groups
 * that share a set of layers, and `by_costume` spreads these into one entry per costume.
 */
#include "state/face_tables.h"

namespace {

/// A table by costume, from groups of costumes that share their layers.
template <class Layers>
OrderedMap<int, Layers> by_costume(std::initializer_list<std::pair<Layers, List<int>>> groups) {
  // Callers name `Layers` outright, since it cannot be deduced from nested braces. The group {{1,
  // 1}, {14, 15}} would give two entries, 14 and 15, each with both layers.
  OrderedMap<int, Layers> table;
  for (const auto& [layers, costumes] : groups) {
    for (const int costume : costumes) table.set(costume, layers);
  }
  return table;
}

}  // namespace

namespace dns {

// Inclusive limits: a 9 for men's bodies means ten parts, 0 to 9. Code that draws a part must be
// able to reach the limit itself.
const List<int> c_bodyn{9, 4}, c_bhairn{16, 17}, c_fhairn{19, 23}, c_brown{10, 7}, c_eyen{24, 16}, c_moun{24, 18};
const List<int> c_hacc1n{2, 2}, c_hacc2n{4, 4}, c_hacc3n{3, 3}, c_hacc4n{6, 4};
const List<int> c_cloth1n{2, 2}, c_cloth2n{2, 2}, c_cloth3n{2, 2}, c_cloth4n{2, 2}, c_cloth5n{2, 2};

const List<int> beautybody3{0, 6, 7, 8, 9};
const List<int> beautybody4{0, 1, 2, 3};
const List<int> beautyeye3{16, 17, 19, 20, 14, 3, 21, 22, 23, 24};
const List<int> beautyeye4{3, 4, 5, 8, 9, 16, 13, 14, 15};
const List<int> beautybrow3{7, 8, 9, 10, 0, 3};
const List<int> beautybrow4{0, 1, 4, 5, 7};
const List<int> beautymou3{18, 20, 13, 14, 15, 17, 21, 22, 23, 24};
const List<int> beautymou4{6, 8, 10, 12, 14, 18, 17, 16, 15};

// No part is in both the beautiful and the ugly list of its kind, but some are in neither, such as
// men's body 4.
const List<int> uglybody3{1, 2, 3, 5};
const List<int> uglybody4{4};
const List<int> uglyeye3{1, 5, 12, 13};
const List<int> uglyeye4{1, 6, 7, 10, 12};
const List<int> uglybrow3{2, 1, 6, 5, 4};
const List<int> uglybrow4{6, 3};
const List<int> uglymou3{10, 8, 5, 2, 1, 9, 12};
const List<int> uglymou4{0, 1, 2};

// One entry for each of men's eye parts 0 to 24, as the limit in `c_eyen` demands; `oldm3` matches
// `c_moun` in the same way.
const List<int> olde3{1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
const List<int> oldm3{4, 1, 2, 3, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 20, 21, 21, 21, 24};
// Women's tables hold zeros for indices 0 to 20, which covers their highest eye part, 16, and
// mouth part, 18.
const List<int> olde4 = List<int>::filled(21, 0);
const List<int> oldm4 = List<int>::filled(21, 0);

const List<int> foriface0{0, 30, 110, 161, 161, 160, 315, 80, 160};
const List<int> foriface1{0, 112, 81, 83, 21, 38, 244, 117, 28};

const List<List<int>> bodycolor{{0, 31, 117}, {0, 80, 115}, {0, 100, 110}, {0, 100, 100},
                                {0, 100, 90}, {0, 100, 80}, {0, 100, 60},  {0, 100, 40}};
// Runs parallel to `bodycolor`, eight entries each: the swatch at index 2 shows the colouring {0,
// 100, 110}. Add, drop or move entries in both together.
const List<Rgba> bodycolors{{255, 248, 238, 255}, {255, 236, 212, 255}, {255, 223, 194, 255}, {255, 203, 176, 255},
                            {229, 183, 159, 255}, {204, 162, 141, 255}, {153, 122, 106, 255}, {102, 81, 71, 255}};
const List<List<int>> eyecolor{{25, 200, 150},  {78, 160, 100},  {138, 160, 100}, {188, 160, 100}, {258, 160, 100},
                               {328, 160, 160}, {350, 140, 100}, {0, 100, 30},    {0, 0, 200}};
// Nine entries in the order of `eyecolor`, and bound to it in the same way.
const List<Rgba> eyecolors{{232, 96, 91, 255},  {203, 76, 255, 255}, {110, 116, 255, 255},
                           {47, 168, 211, 255}, {67, 197, 15, 255},  {255, 231, 0, 255},
                           {231, 146, 38, 255}, {57, 37, 23, 255},   {255, 255, 255, 255}};

// Each costume stands in one group only, and some have no entry: men's 0 and 2 are absent here.
const OrderedMap<int, HeaddressLayers> hair3h = by_costume<HeaddressLayers>({
    {{1, 0, 0, 0, 1, 0}, {1, 3, 12, 100}},
    {{0, 0, 1, 0, 0, 0}, {4, 5, 6, 80, 83, 91, 92, 110}},
    {{1, 0, 0, 0, 0, 0}, {7, 8, 9, 10, 11, 13, 16, 18, 19, 81, 82, 93, 101, 102, 104}},
    {{1, 1, 0, 0, 0, 0}, {14, 15, 31, 32, 33, 60, 64}},
    {{0, 1, 0, 0, 0, 0}, {20, 21, 22, 23, 24, 61, 63, 66}},
    {{0, 1, 0, 0, 0, 1}, {30, 62, 65}},
    {{0, 0, 1, 0, 1, 0}, {90, 105}},
});

const OrderedMap<int, HeaddressLayers> hair4h = by_costume<HeaddressLayers>({
    {{0, 0, 1, 0, 1, 0}, {0, 2, 4, 5, 6, 91, 94, 105}},
    {{1, 0, 0, 0, 1, 0}, {12, 100}},
    {{1, 1, 0, 0, 0, 0}, {13, 31, 32, 33, 60, 61, 62}},
    {{0, 1, 0, 0, 0, 0}, {14, 15, 22, 23, 63, 64}},
    {{0, 1, 0, 0, 0, 1}, {20, 21, 30}},
    {{1, 1, 0, 0, 1, 1}, {24}},
    {{1, 0, 0, 0, 0, 0}, {81, 84, 102}},
    {{0, 0, 1, 0, 0, 0}, {101, 104, 110}},
});

// The costumes differ from those of the headdress tables: 40 has an entry for a robe but none for
// a headdress, and 63 the reverse, for men and women alike.
const OrderedMap<int, RobeLayers> cloth3h = by_costume<RobeLayers>({
    {{1, 0}, {1,  3,  4,  5,  6,  7,  10, 11, 12, 18, 19, 20,  21,  22,  23,  24,  25,  30,
              31, 32, 33, 80, 81, 82, 83, 90, 91, 92, 93, 100, 101, 102, 103, 104, 105, 110}},
    {{0, 1}, {13, 42, 70, 71, 72}},
    {{1, 1}, {14, 15, 40, 41, 50, 51, 52, 60, 61, 62}},
});

const OrderedMap<int, RobeLayers> cloth4h = by_costume<RobeLayers>({
    {{1, 0}, {0, 2, 4, 5, 6, 12, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 81, 84, 91, 94, 100, 101, 102, 104, 105, 110}},
    {{0, 1}, {13, 42, 50, 52, 60, 70, 71, 72}},
    {{1, 1}, {14, 15, 40, 41, 51, 61, 62}},
});

}  // namespace dns
