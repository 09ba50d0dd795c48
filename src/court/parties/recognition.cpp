// Somebody who lives under a new identity is known again by the old family.

#include "core/random.h"
#include "court/parties/offences.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace {

/// Writes the entry to `present` and to those of `kin` who live, once each.
void tell(IdSet present, const IdList& kin, const Record& entry) {
  for (const int id : kin) {
    // The set is a private copy and drops duplicates, so a father who is also the relative present
    // gets one entry. Life is checked for `kin` alone; the ids in `present` are written to as they
    // come.
    if (dns::checklive(id)) present.insert(id);
  }
  for (const int id : present) who(id).addhistory(entry);
}

/// The family and the partner feel for the newcomer what they felt for the one they lost.
void carry_feelings_over(const person& former, const person& p) {
  for (const int id : dns::getfami(former.id, false, true)) {
    person& kin = who(id);
    const int loyalty = kin.getloyalty(former.id);
    // Loyalty is raised, never lowered: 60 for the lost one and 20 for the newcomer become 60,
    // while 70 for the newcomer stays 70.
    if (id != p.id && kin.getloyalty(p.id) < loyalty) kin.setloyalty(p.id, loyalty);
  }
  if (dns::checklive(former.par) && both_adult(former.par, p)) {
    // Love, unlike loyalty above, is overwritten even where the partner already loved the newcomer
    // more.
    who(former.par).setlove(p.id, who(former.par).getlove(former.id));
  }
}

void keep_new_name(const person& relative, person& p, const person& former) {
  p.addflag(Flag::Recognised);
  dns::addgossip(Gossip::VanishedOneSeen, former.id);
  tell({p.id, relative.id, former.id}, {former.fa, former.mo, former.par},
       {History::AcceptedUnderNewName, relative.id, p.id});
  carry_feelings_over(former, p);
}

// Differs from keep_new_name in telling the newcomer's present partner as well. Feelings are
// carried over in spite of the refusal, because they belong to the family and not to the one who
// refuses.
void refuse_family(const person& relative, person& p, const person& former) {
  dns::addgossip(Gossip::VanishedOneSeen, former.id);
  dns::addgossip(Gossip::VanishedOneChanged, former.id);
  p.addflag(Flag::RecognitionRefused);
  tell({p.id, relative.id, former.id}, {former.fa, former.mo, former.par, p.par},
       record_of(History::RefusedFormerFamily, p.id, titled(former), relative.id));
  carry_feelings_over(former, p);
}

void go_home(const person& relative, person& p, person& former) {
  // One draw settles the outcome: below 0.8 without memory, below 0.9 with it, otherwise with the
  // time away forgotten. A draw of 0.85 gives back the memory.
  const float draw = random_unit();
  dns::addgossip(Gossip::VanishedOneChanged, former.id);
  Record entry;
  if (draw < 0.8f) {
    entry = record_of(History::WentHomeWithoutMemory, p.id, titled(former));
  } else if (draw < 0.9f) {
    p.removetag(Tag::MemoryLost);
    entry = record_of(History::WentHomeRemembering, p.id, titled(former), relative.id);
  } else {
    p.lostmemory();
    entry = record_of(History::WentHomeForgettingInterval, p.id, titled(former), relative.id);
  }
  tell({p.id}, {former.fa, former.mo, former.par, p.par}, entry);
  // The second argument is true for both outcomes in which the old life is remembered. It is read
  // from the history code, so the entry must be complete by now.
  former.setreturn(p.id, entry[0] != History::WentHomeWithoutMemory);
  for (person* self : {&former, &p}) {
    self->setoid(-1);
    self->setnid(-1);
  }
}

}  // namespace

void dns::findlostmemoryp(person& p2, person& p1, person& p0) {
  // The flag outranks enmity: whoever carries it keeps the new name even when hating a parent.
  // Without it, enmity towards either parent is enough for a refusal.
  if (p1.hasflag(Flag::ReappearedUnderNewName)) return keep_new_name(p2, p1, p0);
  if (p1.getloyalty(p0.fa) <= Enmity || p1.getloyalty(p0.mo) <= Enmity) return refuse_family(p2, p1, p0);
  go_home(p2, p1, p0);
}
