// What the talk of visits and parties has in common. A line is the text "ptalk" + its number.
#pragma once

#include <string>

#include "core/random.h"
#include "person/person.h"
#include "state/dictionary.h"
#include "state/persons.h"

namespace talk {

using Lines = List<int>;

inline constexpr int Silence = 3;
inline const Lines babble{Silence, 2, 433, 498, 499};

inline const std::string& line(int number) { return af("ptalk", number); }
/// A number listed twice weighs double.
inline const std::string& any_of(const Lines& lines) { return line(random_pick(lines)); }
/// A line whose two halves stand around a name or a word.
inline std::string around(int number, const std::string& word) { return line(number) + word + af("ptalk", number, "_1"); }
/// Of four lines in a row from `first`, the one in this person's voice.
inline int voiced(int first, const person& p) { return first + (p.cha >= 0 && p.cha < 3 ? p.cha : 3); }

inline bool is_infant(const person& p) { return p.age() < 4; }
inline bool is_young(const person& p) { return p.age() < 16; }

}  // namespace talk

inline int loyalty_to_ruler(const person& p) { return p.getloyalty(dns::kingid()); }
inline int love_for_ruler(const person& p) { return both_adult(p, dns::kingid()) ? p.getlove(dns::kingid()) : 0; }
inline bool is_rulers_partner(const person& p) { return p.par == dns::kingid() && both_adult(p, p.par); }
