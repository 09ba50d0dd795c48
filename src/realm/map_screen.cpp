/*
 * Fills the map with a button for each place and opens a detail panel when one is clicked. A
 * single number stands for a place throughout: its tens tell the kind, its last digit which one.
 * put_place writes a button and hands the number on to showmapinfo, which uses it to find the
 * name, the head and the figures. During a rebellion the number shown by a button differs from the
 * button's own. Marks for unrest, war and rebellion are laid on last, in that order.
 */
#include "realm/map_screen.h"

#include <algorithm>

#include "core/log.h"
#include "core/numbers.h"
#include "person/person.h"
#include "realm/kingdoms.h"
#include "realm/provinces.h"
#include "realm/war.h"
#include "shell/dialogs.h"
#include "shell/portraits.h"
#include "state/codes/trouble.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/posts.h"
#include "state/store.h"

namespace {

// Places on the map are numbered from these; provinces go by their own numbers.
constexpr int armies = 10;
// Steps of ten let place % 10 give back the army or kingdom, so each kind has room for ten at
// most.
constexpr int kingdoms = 20;
constexpr int rebels = 30;

bool in_rebellion(int k) { return dns::flags[key("rarmy", k)]; }

// The kinds are tested from the highest down. Place 31 is rebel army 1; if armies were tested
// first, it would be taken for army 21.
std::string name_of(int place) {
  if (place >= rebels) return af("rarmy", place - rebels) + af("rarmy");
  if (place >= kingdoms) return af("kingdom", place - kingdoms);
  if (place >= armies) return af("army", place - armies) + af("army");
  return af("province", place);
}

// ---- Figures, one to a line

std::string figure(const char* label, int value, const std::string& unit = "") {
  return af(label) + " " + language().headcount(value) + unit + "\n";
}

// Gives no line at all while the flag "rm" is set. Values above 100 are shown as 100.
std::string loyalty(int value) { return dns::flags["rm"] ? "" : figure("loyalty", std::min(value, 100)); }
std::string strength(int value) { return figure("mapbt3", value); }
// The stem is the key of the count, "army" or "rarmy", so one function serves both sides.
std::string troops(const char* stem, int k) { return figure("mapbt6", dns::ints[key(stem, k)], af("ren")); }
std::string growth(int province) { return figure("mapbt1", dns::getpropeoadd(province), af("mapbt1unit")); }

void set_lines(Node label, std::string lines) {
  // Drops the line break that figure puts after the last line. The text must not be empty, which
  // holds because every kind of place gives at least one figure that is always shown.
  lines.pop_back();
  label.set_text(lines);
}

/// What the map itself shows of a place.
std::string summary_of(int place) {
  const int k = place % 10;
  if (place >= rebels) return strength(dns::getrarmypow(k));
  if (place >= kingdoms) return figure("mapbt4", dns::getkingdomlo(k)) + strength(dns::getkingdompow(k));
  if (place >= armies) return loyalty(dns::getarmylo(k)) + strength(dns::getarmypow(k));
  return figure("mapbt0", dns::getprovmoney(place)) + growth(place);
}

// Gives more than the summary for provinces and armies, such as households or troops. A kingdom
// has nothing to add, so its summary is used again.
std::string figures_of(int place) {
  const int k = place % 10;
  if (place >= rebels) return troops("rarmy", k) + strength(dns::getrarmypow(k));
  if (place >= kingdoms) return summary_of(place);
  if (place >= armies) return troops("army", k) + strength(dns::getarmypow(k));
  return figure("mapbt5", dns::getpropeo(place), af("hu")) + figure("mapbt0", dns::getprovmoney(place), af("jin")) +
         growth(place);
}

/// Null when the post or the throne is vacant.
const person* head_of(int place) {
  const int k = place % 10;
  if (place >= rebels) return dns::persons.find(dns::ints[key("rarmyleader", k)]);
  if (place >= kingdoms) return dns::persons.find(king_of_kingdom(k));
  return dns::persons.find(dns::rejobp(place >= armies ? army_post(k) : province_post(place)));
}

// A governor is judged by skill0 and a commander by skill1. Rebels show no loyalty to the ruler,
// and a king shows nothing here.
std::string merits_of(const person& head, int place) {
  const std::string arms = figure("skill1", to_int(head.skill1()));
  if (place >= rebels) return arms;
  if (place >= kingdoms) return "";
  return (place >= armies ? arms : figure("skill0", to_int(head.skill0()))) +
         loyalty(head.getshowloyalty(dns::kingid()));
}

// ---- The map

Node put_place(int position, int place) {
  // The position says which button is used, the place what it shows.
  const Node button = panel("map/content")[key("bt", position)].show();
  button["Text"].set_text(name_of(place));
  set_lines(button["Image0/Text"], summary_of(place));
  // The place is captured by value because the click comes long after this call has returned.
  return button.on_click([place] { root::showmapinfo(place); });
}

/// Rebels take the army's camp, and the army falls back toward the capital.
void put_armies(int k) {
  // With army 1 in rebellion, button 11 shows rebels 31 and button 31 shows army 11. In peace
  // button 11 shows the army, and button 31 is filled but hidden again, since put_place shows
  // whatever it fills.
  put_place(armies + k, (in_rebellion(k) ? rebels : armies) + k).set("rebel", in_rebellion(k));
  put_place(rebels + k, armies + k).show(in_rebellion(k));
}

Node mark_at(int place) { return panel("map/content")[key("m", place)]; }

// Replaces the picture and the text of an earlier mark on the same place, so the last call wins.
void mark(int place, const char* trouble) {
  mark_at(place).set_sprite(key("icons/", trouble)).set_text(af("map", trouble)).show();
}

/// Where two marks fall on one place, the graver is seen.
void mark_troubles() {
  // All provinces are cleared before the frontiers are looked at, because war and rebellion put
  // their marks on provinces too. Clearing one later would wipe such a mark out.
  for (int province = 1; province <= 9; ++province) {
    mark_at(province).hide();
    if (dns::flags[key("prov", province, "t", Trouble::Unrest)]) mark(province, "unrest");
  }
  for (const int k : {0, 1}) {
    mark_at(kingdoms + k).hide();
    if (dns::flags[key("onwar", k)]) {
      for (const int place : {station_of_army(k), kingdoms + k}) mark(place, "war");
    }
    // Comes after the war mark, so a frontier with both shows the rebellion. The province behind
    // the frontier is marked as well.
    if (in_rebellion(k)) {
      const int hinterland = k == 0 ? Place::Qingzhou : Place::Yangzhou;
      for (const int place : {station_of_army(k), hinterland}) mark(place, "rebellion");
    }
  }
}

}  // namespace

void root::showmap() {
  debug_log("showmap");
  const Node map = panel("map").show();
  map["info"].hide();
  map["title"].set_text(af("sysbt04"));
  map["bts/backbt"].set_text(af("backbt")).on_click([map] { map.hide(); });
  map["content/capital"].set_text(af("mapcapital"));
  map["content/Image0/Text"].set_text(af("mapbar"));
  // Multiplying before dividing keeps the whole-number division from losing the fraction: 50 gives
  // 12,800 / 100 = 128, half of the full 256.
  map["content/Image0/bar"].set_width(static_cast<float>(dns::ints["ocex"] * 256 / 100));
  for (int province = 1; province <= 9; ++province) put_place(province, province);
  for (const int k : {0, 1}) {
    put_armies(k);
    put_place(kingdoms + k, kingdoms + k);
  }
  mark_troubles();
}

void root::showmapinfo(int num) {
  const Node info = panel("map/info").show();
  info.on_click([info] { info.hide(); });
  info["text1"].set_text(name_of(num));

  const person* head = head_of(num);
  info["face"].set_sprite(head ? "" : "ornaments/vacant");
  info["post"].set_text(head ? head->rejobints() : "");
  info["namebt"].set_interactable(head != nullptr);
  if (head) {
    facecamera0.addface(head->id, info["face"]);
    make_name_button(info["namebt"], head->id);
  } else {
    // The panel is used again for each place, so the click left from an earlier head must be
    // removed. Rebels and kingdoms share one text for a vacancy, provinces and armies the other.
    info["namebt"].set_text(af(num >= kingdoms ? "pblank0" : "peoblank")).on_click({});
  }
  // With no head the merits are left out and the figures stand alone.
  set_lines(info["text0"], (head ? merits_of(*head, num) : "") + figures_of(num));
}
