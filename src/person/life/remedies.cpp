/*
 * Carries out two remedies: healing disfigurement, and giving a dead person a new life as a child.
 * For the second, a child is first obtained from a bearer near term or created without one, and
 * then overwritten with the face, traits and skills of the departed.
 */
#include "person/life/remedies.h"

#include "core/random.h"
#include "person/life/creation.h"
#include "person/life/faces.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace {

/// Null when nobody is near term.
person* first_near_term() {
  for (const int id : dns::liveperson) {
    if (dns::checklive(id) && (who(id).hasflag(Flag::Pregnancy9) || who(id).hasflag(Flag::Pregnancy8))) return &who(id);
  }
  return nullptr;
}

/// Born at once to somebody near term, or else to strangers.
person& child_to_be_reborn_in(int sex) {
  if (person* bearer = first_near_term()) {
    if (dns::kingid() != -1) ruler().oc = true;
    // A birth that yields -1 falls through to the child of strangers, so the caller gets a child
    // either way.
    const int born = bearer->birth0(sex);
    if (born != -1) return who(born);
  }
  person& child = who(dns::creatperson(sex, 0, 0));
  child.pos = random_through(Place::Capital, Place::Shuzhou);
  child.addhistory(History::Born, child.pos);
  return child;
}

}  // namespace

void heal_disfigurement(person& p) {
  for (const int tag : {Tag::Blind, Tag::Lame, Tag::Maimed, Tag::Mute}) p.removetag(tag);
  // The ruler gets an entry of their own and leaves here, as gratitude to oneself makes no sense.
  if (p.id == dns::kingid()) return p.addhistory(History::RulerHealedBySalve, p.id);
  record_for({p, ruler()}, History::HealedByRulersSalve, titled(p), dns::kingid());
  p.addlo(dns::kingid(), 100);
}

void bring_back_as_child(person& departed) {
  // A copy, because the id in it is changed below and the departed keeps their own face.
  Record face = dns::personsface[departed.id];
  person& child = child_to_be_reborn_in(departed.sex);
  face[0] = child.id;
  dns::personsface.set(child.id, face);
  dns::savenewface(face);

  child.setpastlife(departed.id);
  departed.setnextlife(child.id);
  // Absent traits are copied too, so whatever the child was born with in this range of tags is
  // lost. Tags outside the range stay.
  for (int tag = Tag::Robust; tag <= Tag::Fickle; ++tag) {
    if (departed.hastag(tag)) {
      child.addtag(tag);
    } else {
      child.removetag(tag);
    }
  }
  child.setskills0(departed.skills0());
  child.setskills1(departed.skills1());
  child.cha = departed.cha;
  child.addhistory(History::Reborn);
}
