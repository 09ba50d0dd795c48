#include "save/repair.h"

#include <array>
#include <vector>

#include "person/kinship.h"
#include "person/person.h"
#include "save/threads.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/store.h"

namespace {

constexpr int grade_slot = 16;
constexpr int last_household_post = 10;

/// The ids in a container of a record that name nobody, in its order.
template <class Ids>
IdList strangers_in(const Ids& ids) {
  IdList strangers;
  for (const int id : ids) {
    if (!dns::persons.contains(id)) strangers.push_back(id);
  }
  return strangers;
}

/// Goes by the stored form, so that no setter's rule runs. The links are the slots that start out as -1.
void mend_slots(person& p) {
  static const person::IntSlots defaults = person().ni();
  person::IntSlots slots = p.ni();
  if (p.job() > last_household_post) slots[grade_slot] = dns::getjobl(p.job());
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    if (defaults[slot] == -1 && !dns::persons.contains(slots[slot])) slots[slot] = -1;
  }
  p.setni(slots);
}

void keep_first_love(person& p) {
  if (p.hastag(Tag::Fickle)) return;
  bool in_love = false;
  for (const int id : p.love.keys()) {
    if (p.love[id] < InLove || !dns::checklive(id)) continue;
    if (std::exchange(in_love, true)) p.setlove(id, InLove - 1);
  }
}

void demote_former_heir(person& p) {
  if (p.pjob() != Rank::Heir || !p.live() || p.mo == dns::kingid()) return;
  p.setpjob(Rank::Clansman);
  if (dns::checklive(p.par) && who(p.par).pjob() == Rank::HeirsSpouse) who(p.par).setpjob(Rank::ClansmansSpouse);
}

}  // namespace

void save::repair_persons() {
  // Looking for ties to nobody reads every entry of every record and changes nothing, so helpers look; they are then
  // dropped here, in order.
  const IdList persons = dns::persons.ids();
  std::vector<std::array<IdList, 7>> strangers(static_cast<std::size_t>(persons.size()));
  for_each_index(strangers.size(), 64, [&](std::size_t at) {
    const person& p = who(persons[static_cast<int>(at)]);
    strangers[at] = {strangers_in(p.cds), strangers_in(p.cds0), strangers_in(p.apps), strangers_in(p.love.keys()),
                     strangers_in(p.relove.keys()), strangers_in(p.loyalty.keys()), strangers_in(p.reloyalty.keys())};
  });
  std::size_t at = 0;
  for (person& p : dns::persons) {
    mend_slots(p);
    const std::array<IdList, 7>& found = strangers[at++];
    for (const int id : found[0]) p.cds.erase(id);
    for (const int id : found[1]) p.cds0.erase(id);
    for (const int id : found[2]) p.apps.erase(id);
    for (const int id : found[3]) p.love.erase(id);
    for (const int id : found[4]) p.relove.erase(id);
    for (const int id : found[5]) p.loyalty.erase(id);
    for (const int id : found[6]) p.reloyalty.erase(id);
    keep_first_love(p);
    demote_former_heir(p);
  }
}
