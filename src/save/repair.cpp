#include "save/repair.h"

#include "person/kinship.h"
#include "person/person.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/store.h"

namespace {

constexpr int grade_slot = 16;
constexpr int last_household_post = 10;

template <class Ids>
void drop_strangers(Ids& ids) {
  for (const int id : ids.keys()) {
    if (!dns::persons.contains(id)) ids.erase(id);
  }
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
  for (person& p : dns::persons) {
    mend_slots(p);
    for (EditedSet* set : {&p.cds, &p.cds0, &p.apps}) drop_strangers(*set);
    for (EditedMap* map : {&p.love, &p.relove, &p.loyalty, &p.reloyalty}) drop_strangers(*map);
    keep_first_love(p);
    demote_former_heir(p);
  }
}
