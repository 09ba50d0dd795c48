// A month in the provinces: people are born, droughts breed unrest, unrest spreads, and summer brings floods.

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "person/person.h"
#include "realm/provinces.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/trouble.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/store.h"
#include "turn/countdown.h"
#include "turn/sections.h"

namespace {

// The suffixes name both the flag that the works were ordered and their count in waitprov.
constexpr std::string_view canals = "s0";
constexpr std::string_view dikes = "s1";

bool suffers(int province, int trouble) { return dns::flags[key("prov", province, "t", trouble)]; }
void set_trouble(int province, int trouble, bool on) { dns::flags[key("prov", province, "t", trouble)] = on; }

// The flag and the count are read together. Canals help once they are ordered and the count has
// run out; dikes help only while theirs is still running.
bool has_ordered(int province, std::string_view works) { return dns::flags[key("prov", province, works)]; }
int months_left(int province, std::string_view works) { return dns::ints[key("waitprov", province, works)]; }

/// True in the month in which the count runs out.
bool count_down(int province, std::string_view works) { return turn::runs_out(key("waitprov", province, works)); }

/// A vacant post governs like somebody of no skill.
struct Governance {
  float letters = 0;
  float arms = 0;

  /// The share of droughts and floods that foresight does not avert.
  float exposure() const { return letters >= 80 ? 0.2f : letters >= 60 ? 0.5f : 1.0f; }
};

// The first skill becomes letters, which lowers the odds of all three troubles and ends droughts;
// the second becomes arms, which ends unrest.
Governance governance_of(int province) {
  const int governor = dns::rejobp(province_post(province));
  if (governor == -1) return {};
  return {who(governor).skill0(), who(governor).skill1()};
}

bool is_invaded(int province) {
  return (province == Place::NorthFrontier && dns::flags["onwar0"]) ||
         (province == Place::SouthFrontier && dns::flags["onwar1"]);
}

bool is_rebel_ground(int province) {
  return (dns::flags["rarmy0"] && is_one_of(province, Place::NorthFrontier, Place::Qingzhou)) ||
         (dns::flags["rarmy1"] && is_one_of(province, Place::Yangzhou, Place::SouthFrontier));
}

// The base growth is in thousandths a month, and troubles subtract from it together. A base of 6
// in a drought gives 1.006 - 0.005 = 1.001, about 1,000 more in a province of a million.
void grow_population(int province) {
  float growth = 1 + static_cast<float>(dns::getpropeoadd(province)) / 1000;
  if (suffers(province, Trouble::Drought)) growth -= 0.005f;
  if (suffers(province, Trouble::Unrest)) growth -= 0.001f;
  if (is_invaded(province)) growth -= 0.005f;
  if (is_rebel_ground(province)) growth -= 0.005f;
  const std::string population = key("provpopu", province);
  // The clamp applies here only. Flood losses come later in the month, so the number may lie under
  // 100,000 until the next growth.
  dns::ints[population] = std::clamp(scaled(dns::ints[population], growth), 100'000, 2'000'000);
}

void overcome(int province, int trouble, float skill, int event) {
  // Skill 0 ends the trouble with a chance of 0.1 a month, skill 60 with 0.3.
  if (!suffers(province, trouble) || !chance(0.1f + skill / 300)) return;
  set_trouble(province, trouble, false);
  dns::addevent(event, province);
}

/// Jizhou borders on every province; the others lie in a ring around it. -1 when unrest comes from nowhere.
int source_of_unrest(int province) {
  // The ring needs the codes from NorthFrontier to Shuzhou to be consecutive.
  constexpr int first = Place::NorthFrontier;
  constexpr int last = Place::Shuzhou;
  if (province == Place::Jizhou) {
    // Jizhou has many neighbours, so each troubled one must pass its own roll of 0.1. In the ring
    // a troubled neighbour counts without a roll.
    for (int other = first; other <= last; ++other) {
      if (suffers(other, Trouble::Unrest) && chance(0.1f)) return other;
    }
    return -1;
  }
  // The ends wrap around, so NorthFrontier looks at Shuzhou first and then at the province after
  // itself.
  for (const int neighbour : {province == first ? last : province - 1, province == last ? first : province + 1}) {
    if (suffers(neighbour, Trouble::Unrest)) return neighbour;
  }
  return -1;
}

void risk_unrest(int province, Governance governance) {
  if (suffers(province, Trouble::Unrest)) return;
  // Flags change at once, so unrest that broke out in a province handled earlier this month can
  // already spread from here.
  const int source = source_of_unrest(province);
  if (source == -1 && !suffers(province, Trouble::Drought)) return;
  // Good letters lower the odds but do not remove them: 0.3 at 0, 0.1 at 100.
  if (!chance(0.3f - governance.letters / 500)) return;
  // Drought turns into unrest instead of lasting beside it. As risk_drought also passes over
  // provinces in unrest, neither function leaves a province with both.
  set_trouble(province, Trouble::Drought, false);
  set_trouble(province, Trouble::Unrest, true);
  if (source == -1) {
    dns::addevent(Event::UnrestBrokeOut, province);
  } else {
    dns::addevent(Event::UnrestSpread, province, source);
  }
}

void risk_drought(int province, Governance governance) {
  if (root::month() != 5 || suffers(province, Trouble::Unrest)) return;
  const bool watered = has_ordered(province, canals) && months_left(province, canals) <= 0;
  float odds = (watered ? 0.04f : 0.2f) * governance.exposure();
  if (dns::flags["ocex3"]) odds *= 0.2f;  // the fleet has brought drought-proof rice
  if (chance(odds)) set_trouble(province, Trouble::Drought, true);
}

// Dikes cut the odds to a tenth. A governor with letters of 80 cuts them further to a fifth, so
// 0.3 falls to 0.006 with both.
void risk_flood(int province, Governance governance) {
  if (!between(root::month(), 6, 8)) return;
  const bool diked = has_ordered(province, dikes) && months_left(province, dikes) >= 1;
  if (!chance((diked ? 0.03f : 0.3f) * governance.exposure())) return;
  set_trouble(province, Trouble::Flood, true);
  const std::string population = key("provpopu", province);
  dns::ints[population] -= scaled(dns::ints[population], random_float(0.01f, 0.1f));
  dns::addevent(Event::Flood, province);
}

// Runs after the risks, so dikes still protect in their last month and canals finished this month
// first help in the next. The flag of the dikes falls when they expire, while that of the canals
// stays as the sign that they exist.
void tend_waterworks(int province) {
  if (count_down(province, canals)) {
    ruler().addhistory(History::CanalsFinished, province);
    dns::addevent(Event::CanalsFinished, province);
  }
  if (count_down(province, dikes)) dns::flags[key("prov", province, dikes)] = false;
}

}  // namespace

// The order matters. A flood mark lasts one month, and growth is reckoned with the troubles
// carried over from last month. Recovery comes before the new risks, so a drought ended this month
// can no longer breed unrest, yet unrest just put down may return from a neighbour.
void turn::provinces_month() {
  for (int province = Place::Jizhou; province <= Place::Shuzhou; ++province) {
    const Governance governance = governance_of(province);
    set_trouble(province, Trouble::Flood, false);
    grow_population(province);
    overcome(province, Trouble::Unrest, governance.arms, Event::UnrestEnded);
    overcome(province, Trouble::Drought, governance.letters, Event::DroughtEnded);
    risk_unrest(province, governance);
    risk_drought(province, governance);
    risk_flood(province, governance);
    tend_waterworks(province);
  }
}
