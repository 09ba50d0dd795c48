// Copies of a person, and the loss of memory.

#include "person/life/identity.h"

#include <cstddef>
#include <vector>

#include "core/log.h"
#include "person/kinship.h"
#include "person/life/creation.h"
#include "person/life/faces.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace {

// Lowers a love to just under InLove; one that is already below stays as it is.
void cool_to_fondness(person& lover, int loved) {
  if (lover.getlove(loved) >= InLove) lover.setlove(loved, InLove - 1);
}

/// An attachment that is gone comes back, and so does a stronger one of the same kind.
bool outweighs(int remembered, int present) {
  // With 40 at present, a remembered 60 wins and a remembered -60 does not; with -40 at present,
  // -60 wins. A feeling that has since changed sides is thus kept.
  if (present == 0) return true;
  return present > 0 ? remembered > present : remembered < present;
}

// The present love is read before anything is set, as it decides which entry is written. Someone
// loved anew to InLove or beyond gets the entry of loving the same person twice, even when the
// value then stays as it is.
void remember_love(person& p, int beloved, int remembered) {
  if (!both_adult(p, beloved)) return;
  const int present = p.getlove(beloved);
  if (remembered >= InLove) {
    record_titled(present < InLove ? History::RememberedOldLove : History::LovedTheSameTwice, p, beloved);
  }
  if (present < remembered || present == 0) p.setlove(beloved, remembered);
}

}  // namespace

void inherit_entry(person& owner, Record entry) {
  // The first number of an entry is the id of the person it belongs to. The history gets a copy
  // before the entry is moved into the list to be saved.
  entry[0] = owner.id;
  owner.history.push_back(entry);
  dns::saveinfohistory.push_back(std::move(entry));
}

void copy_face(const person& model, const person& p) {
  if (!dns::personsface.contains(model.id)) return;
  Record face = dns::personsface[model.id];
  // savenewface files by this slot, so without the new id the copy would be saved over the model's
  // entry.
  face[Face::Id] = p.id;
  dns::savenewface(dns::personsface.set(p.id, std::move(face)));
}

void take_age_skills_and_pleas(person& to, const person& from) {
  to.setage(from.age());
  to.setskill0(from.skill0());
  to.setskill1(from.skill1());
  to.pleadid = from.pleadid;
  to.pfami = from.pfami;
}

// Nobody holds a loyalty to himself, so that case is dropped. The value goes both into the map of
// `p` and into the other person's reloyalty, which must agree.
void store_loyalty(person& p, int toward, int value) {
  if (toward == p.id) return;
  who(toward).set_mirror_entry(&person::reloyalty, p.id, value);
  p.loyalty.set(toward, value);
}

namespace {

/// Calls `lacking(id)` for each key of `own`, in order, that `model` lacks; `lacking` changes neither map. A model
/// without an index, as one of the dead, would be walked whole for each key of a map of thousands: its keys are marked
/// by id first.
template <class Lacking>
void for_each_key_lacking(const IdMap& own, const IdMap& model, Lacking lacking) {
  if (model.indexed()) {
    for (const int id : own.keys()) {
      if (!model.contains(id)) lacking(id);
    }
    return;
  }
  // The marks are kept between calls and grow to the highest id met; they must be all zero
  // whenever a walk begins. `lacking` must not start another such walk on the same thread, as both
  // would share them.
  thread_local std::vector<unsigned char> marked;
  const auto markable = [](int id) { return id >= 0 && static_cast<std::size_t>(id) < marked.size(); };
  // The marks are cleared however the walk ends, for the next call.
  struct Unmark {
    // Set up before the first mark is made, so that a walk that throws halfway is cleaned up too.
    // The bounds are tested again because the growth itself may be what failed.
    const IdMap& model;
    ~Unmark() {
      model.for_each([](const auto& entry) {
        if (entry.first >= 0 && static_cast<std::size_t>(entry.first) < marked.size()) {
          marked[static_cast<std::size_t>(entry.first)] = 0;
        }
      });
    }
  } unmark{model};
  model.for_each([&](const auto& entry) {
    if (entry.first < 0) return;
    if (!markable(entry.first)) marked.resize(static_cast<std::size_t>(entry.first) + 1);
    marked[static_cast<std::size_t>(entry.first)] = 1;
  });
  for (const int id : own.keys()) {
    // Negative ids are never marked and are looked up in the model instead. With own keys 3 and 5
    // and model keys 3 and 7, only 5 is reported.
    const bool held = id >= 0 ? markable(id) && marked[static_cast<std::size_t>(id)] != 0 : model.contains(id);
    if (!held) lacking(id);
  }
}

}  // namespace

// `p` and `model` must be two different records, since the maps of `p` are emptied before the
// model's are read. The mirrors to be removed are found first, while the old keys are still there;
// those for loyalties that the model shares are written over by store_loyalty.
void adopt_feelings(person& p, const person& model) {
  for_each_key_lacking(p.love, model.love, [&p](int id) { who(id).relove.erase(p.id); });
  for_each_key_lacking(p.loyalty, model.loyalty, [&p](int id) { who(id).reloyalty.erase(p.id); });
  p.love.clear();
  p.loyalty.clear();
  // The model's loyalties come whole into an emptied map: its index is built once, at their size, not again and
  // again as it fills.
  p.loyalty.reserve(model.loyalty.size());
  for (const auto& [id, value] : model.love) {
    if (id != p.id) p.setlove(id, value);
  }
  for (const auto& [id, value] : model.loyalty) store_loyalty(p, id, value);
}

// Does nothing unless both are adults. The love is set to InLove - 1 whatever it was, where
// cool_to_fondness only lowers it.
void renounce_kin_love(person& lover, person& loved, int named) {
  if (!both_adult(lover, loved)) return;
  lover.setlove(loved.id, InLove - 1);
  record_for({loved, lover}, History::LoveOfKinRenounced, lover.id, named);
}

void part_from_kin(person& p) {
  person& partner = who(p.par);
  cool_to_fondness(p, partner.id);
  cool_to_fondness(partner, p.id);
  dns::addgossip(Gossip::PartnersProveKin, p.id, partner.id);
  // A waitm below 1 means that the two are married, anything higher that they are still betrothed;
  // each has its own entry and its own way of parting.
  if (p.waitm < 1) {
    record_for({p, partner}, History::SpouseProvedKin, p.id, partner.id);
    p.breakmarry(true);
  } else {
    record_for({p, partner}, History::BetrothedProvedKin, p.id, partner.id);
    p.breakpremarry(true);
  }
}

void person::copyto(person& p0, bool withlog) {
  if (p0.id == id) return;
  debug_log(key("copying person ", id, " onto ", p0.id));
  const int own_id = p0.id;
  p0.setni(ni());
  p0.setnb(nb());
  p0.id = own_id;
  for (const auto set : {&person::tags, &person::flags}) p0.*set = IdSet((this->*set).keys());
  for (const auto set : {&person::didwife, &person::cds, &person::cds0, &person::apps, &person::employee}) {
    p0.*set = IdSet((this->*set).keys());
  }
  p0.didsave = didsave;
  // The four maps are copied for `p0` alone. No matching entries are written in the people they
  // name, as store_loyalty would do.
  p0.love = love;
  p0.relove = relove;
  p0.loyalty = loyalty;
  p0.reloyalty = reloyalty;
  copy_face(*this, p0);
  p0.presence_changed();
  if (!withlog) return;
  for (const Record& entry : history) inherit_entry(p0, entry);
}

void person::lostmemory() {
  person& backup = who(dns::creatperson(Sex::Male, Nation::Realm, -1));
  // The copy has to be taken before the feelings are wiped below, for it is all that recovermemory
  // has to go by. It is marked as not living, and lostmemoryid leads back to it.
  copyto(backup, false);
  backup.setlive(false);
  lostmemoryid = backup.id;

  if (checkpreg(false)) addflag(Flag::ConceivedInFormerLife);
  // The feelings are set to 0, which outweighs and remember_love read as gone, so that an old one
  // can return.
  for (const int other : loyalty.keys()) setloyalty(other, 0);
  for (const int other : love.keys()) setlove(other, 0);
  addtag(Tag::MemoryLost);
  blacknum = 0;
}

void person::recovermemory() {
  if (lostmemoryid == -1) return;
  const person& backup = who(lostmemoryid);
  // Cleared at once, so a second call finds nothing to recover.
  lostmemoryid = -1;
  removetag(Tag::MemoryLost);
  blacknum = backup.blacknum;
  removeflag(Flag::ConceivedInFormerLife);

  for (const auto& [other, remembered] : backup.loyalty) {
    if (outweighs(remembered, getloyalty(other))) setloyalty(other, remembered);
  }
  for (const auto& [other, remembered] : backup.love) remember_love(*this, other, remembered);
}
