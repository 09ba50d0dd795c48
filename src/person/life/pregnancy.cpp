/*
 * Works out fertility, closes a pregnancy by miscarriage or birth, and exchanges two newborns.
 * Both endings clear the pregnancy marks first and may then kill the bearer. The exchange leaves
 * both records where they are and swaps their contents: faces, then birth parents, then natures,
 * and the rank only if neither child holds a clan rank.
 */
#include "person/life/pregnancy.h"

#include <utility>

#include "core/numbers.h"
#include "core/random.h"
#include "person/life/faces.h"
#include "person/records.h"
#include "state/codes/death.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

void end_pregnancy(person& bearer) {
  bearer.removeflag(Flag::ConceivedOutOfWedlock);
  bearer.removetag(Tag::Pregnant);
  // Relies on the ten month flags having consecutive codes, and clears them all whichever month
  // was reached.
  for (int month = Flag::Pregnancy0; month <= Flag::Pregnancy9; ++month) bearer.removeflag(month);
}

void swap_faces(const person& a, const person& b) {
  std::swap(dns::personsface[a.id], dns::personsface[b.id]);
  // Each face record carries its owner's id, which travelled with the swap and must be set right
  // before the face is saved.
  for (const int id : {a.id, b.id}) {
    dns::personsface[id][Face::Id] = id;
    dns::savenewface(dns::personsface[id]);
  }
}

void swap_birth_parents(person& a, person& b) {
  // Both pairs are read before anything is written, since `join` overwrites `fa0` and `mo0`.
  const std::pair of_a{a.getfa(), a.getmo()};
  const std::pair of_b{b.getfa(), b.getmo()};
  const auto leave = [](const person& child, std::pair<int, int> parents) {
    for (const int parent : {parents.first, parents.second}) {
      if (parent != -1) who(parent).cds0.erase(child.id);
    }
  };
  const auto join = [](person& child, std::pair<int, int> parents) {
    child.fa0 = parents.first;
    child.mo0 = parents.second;
    for (const int parent : {parents.first, parents.second}) {
      if (parent == -1) continue;
      who(parent).cds0.insert(child.id);
      who(parent).oc = true;
    }
  };
  // Both leave before either joins: the two may have a parent in common.
  leave(a, of_a);
  leave(b, of_b);
  join(b, of_a);
  join(a, of_b);
}

template <class T>
void swap_property(person& a, person& b, T (person::*get)() const, void (person::*set)(T)) {
  const T of_a = (a.*get)();
  (a.*set)((b.*get)());
  (b.*set)(of_a);
}

void swap_natures(person& a, person& b) {
  // The sex has to change hands before the loop at the end, which reads it to choose the list of
  // names.
  std::swap(a.sex, b.sex);
  a.tags.swap(b.tags);
  std::swap(a.cha, b.cha);
  std::swap(a.blacknum, b.blacknum);
  swap_property(a, b, &person::skills0, &person::setskills0);
  swap_property(a, b, &person::skills1, &person::setskills1);
  swap_property(a, b, &person::bl, &person::setbl);
  swap_property(a, b, &person::pastlife, &person::setpastlife);
  for (person* p : {&a, &b}) {
    // A past life also points forward to its next life, so that link must follow the exchange.
    if (p->pastlife() != -1) who(p->pastlife()).setnextlife(p->id);
    // The given name now reads from the other sex's list, which may be shorter.
    if (!p->namefs) p->namef %= (p->sex == Sex::Male ? dns::namef3 : dns::namef4).size();
  }
}

bool is_born_to_the_clan(const person& p) {
  return is_one_of(p.pjob(), Rank::Heir, Rank::Prince, Rank::ImperialChild, Rank::PrincesHeir, Rank::Clansman);
}

}  // namespace

// Starts at 1 and loses 0.05 for each year past 36. At 40, robust and with four birth children, it
// is 0.8 + 0.3 - 0.9 = 0.2. The result is not clamped and can fall below zero; -10 marks a couple
// who are not both adult.
float person::pregran(const person& partner) const {
  if (!both_adult(*this, partner)) return -10;
  float fertility = age() <= 36 ? 1 : 1 - 0.05f * static_cast<float>(age() - 36);
  if (hastag(Tag::Frail)) fertility -= 0.3f;
  if (hastag(Tag::Robust)) fertility += 0.3f;
  if (hastag(Tag::Ill)) fertility -= 0.3f;
  if (cds0.size() >= 4) fertility -= 0.9f;
  return fertility;
}

// Returns 1 if the bearer died, otherwise 0. Death is rolled only when illness was not, so its
// chance is 0.7 * 0.01, or 0.7 percent. `withlog` silences just the first entry; illness and death
// are recorded regardless.
int person::dispreg(bool withlog) {
  end_pregnancy(*this);
  dns::addgossip(Gossip::Miscarried, id);
  if (withlog) record_titled(History::Miscarried, *this);
  if (dns::hougongzongshipjob.contains(pjob())) dns::addevent(Event::Miscarriage, pjob(), id);
  if (chance(0.3f)) {
    addtag(Tag::Ill);
    record_titled(History::IllAfterMiscarriage, *this);
  } else if (chance(0.01f)) {
    record_titled(History::DiedOfMiscarriage, *this);
    dead(Death::Other);
    return 1;
  }
  return 0;
}

void person::birthend(bool isdead, person& pc) {
  end_pregnancy(*this);
  addflag(Flag::JustDelivered);
  par0 = -1;
  if (!isdead) return;

  // The partner and the betrothal are noted before dead() runs, so that what follows does not
  // depend on the state it leaves behind.
  const int partner_id = par;
  const bool betrothed = waitm > 0;
  dead(Death::Childbirth);
  if (!dns::checklive(partner_id) || partner_id == dns::kingid()) return;
  person& partner = who(partner_id);
  // A betrothed partner's feelings cool toward the bearer's family, while a spouse holds the death
  // against the newborn.
  if (betrothed) {
    partner.addfamilo(id, -30);
    partner.addhistory(History::LostBetrothedInChildbirth, partner.id, id);
  } else {
    partner.addlo(pc.id, -30);
    partner.addhistory(History::LostSpouseInChildbirth, partner.id, id, pc.id);
    dns::addgossip(Gossip::BlamesNewborn, partner.id, pc.id);
  }
}

void dns::changechild(int cid, int cid0) {
  person& a = who(cid);
  person& b = who(cid0);
  // Each child keeps the other's id, which is the trace that the exchange leaves in the records.
  a.setoid(cid0);
  b.setoid(cid);
  swap_faces(a, b);
  swap_birth_parents(a, b);
  swap_natures(a, b);
  // A clan rank stays with the cradle, or the exchange would be plain to everyone.
  if (!is_born_to_the_clan(a) && !is_born_to_the_clan(b)) swap_property(a, b, &person::pjob, &person::setpjob);
}
