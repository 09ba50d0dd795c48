/*
 * Keeps the date, treasury and action points as named entries of `dns::ints`. Each setter stores
 * the value first, then refreshes its part of the screen, but only while `dns::root0` is set. The
 * monthly points are worked out from the ruler's tags.
 */
#include "state/realm.h"

#include "core/numbers.h"
#include "person/person.h"
#include "state/codes/tag.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace root {

int month() { return dns::ints["month"]; }
int year() { return dns::ints["year"]; }
int money() { return dns::ints["money"]; }
int hp() { return dns::ints["hp"]; }

void setmonth(int value) {
  dns::ints["month"] = value;
  if (!dns::root0) return;
  refreshseason();
  refreshtime();
}

void setyear(int value) {
  dns::ints["year"] = value;
  if (dns::root0) refreshtime();
}

void setmoney(int value) {
  const bool changed = value != money();
  dns::ints["money"] = value;
  if (changed && dns::root0) refreshmoney();
}

void sethp(int value) {
  dns::ints["hp"] = value;
  if (dns::root0) refreshhp();
}

// The sum is taken as a double, since two large ints could overflow.
void addmoney(int amount) { setmoney(to_int(static_cast<double>(money()) + amount)); }

int getmaxhp() {
  // Each step truncates, so the order matters.
  constexpr std::pair<int, float> factors[] = {{Tag::Robust, 1.1f}, {Tag::Frail, 0.7f},  {Tag::Blind, 0.8f},
                                               {Tag::Lame, 0.8f},   {Tag::Maimed, 0.8f}, {Tag::Ill, 0.5f}};
  int points = ruler().hastag(Tag::PhoenixBlood) ? 15 : 10;
  // With PhoenixBlood, Robust and Ill, 15 becomes 16 and then 8; Ill first would give 7.
  for (const auto& [tag, factor] : factors) {
    if (ruler().hastag(tag)) points = scaled(points, factor);
  }
  return points;
}

}  // namespace root
