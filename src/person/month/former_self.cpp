// Those who live on under a second name: glimpsed by their kin, remembering, or coming home.

#include <functional>

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/offences.h"
#include "person/family.h"
#include "person/life/unmasking.h"
#include "person/month/groups.h"
#include "person/month/telling.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace monthly {
namespace {

// How an entry says what became of the years under the second name.
constexpr int YearsKept = 1;
constexpr int YearsForgotten = 2;

bool would_know(const person& relative, const person& p, const person& former) {
  return dns::checklive(relative.id) && relative.age() >= 10 && p.pose(relative) && !relative.ishougong() &&
         relative.getloyalty(former.id) >= 40;
}

bool secret_is_hidden(const person& former) {
  if (former.hasflag(Flag::HeldByImpostor) || former.hasflag(Flag::SwapFoundOut)) return false;
  return former.hasflag(Flag::LostAndLivingOn) || former.hasflag(Flag::SwappedWithFoundling) ||
         former.hasflag(Flag::SwappedAtBirth);
}

bool awaits_recognition(const person& p) {
  return (p.hasflag(Flag::ReappearedWithoutMemory) && !p.hasflag(Flag::RecognitionRefused)) ||
         (p.hasflag(Flag::ReappearedUnderNewName) && !p.hasflag(Flag::Recognised));
}

void wonder_at_likeness(person& relative, const person& p, int occasion) {
  if (relative.lookinto == -1 && chance(0.0005f)) {
    relative.lookinto = p.oid();
    record_titled(History::BeganLookingIntoLikeness, relative, occasion, titled(p));
  } else if (chance(0.001f)) {
    relative.addlo(p.id, random_below(30, 60));
    record_titled(History::DrawnToFamiliarFace, relative, occasion, titled(p));
  }
}

/// The two lives are one again: should the person go missing once more, nobody carries this one on, and a later
/// return makes a second self of its own.
void come_back_to_one_life(person& former, person& second_self) {
  former.setnid(-1);
  second_self.setoid(-1);
}

}  // namespace

void be_recognised_by_former_family(person& p) {
  const int former = p.oid();
  if (former == -1) return;
  for (const int id : dns::getfami3(former)) {
    if (id == p.id || !dns::checklive(id) || who(id).getloyalty(former) < 50 || !chance(0.1f)) continue;
    dns::addgossip(Gossip::VanishedOneSeen, former);
    record_for({p, id}, History::GlimpsedVanishedRelative, titled(id), p.id, former);
    return;
  }
}

Month regain_memory(person& p) {
  person& former = who(p.oid());
  if (chance(0.5f)) {
    p.lostmemory();
    record_titled(History::MemoryReturned, p, YearsForgotten);
  } else {
    p.removetag(Tag::MemoryLost);
    record_titled(History::MemoryReturned, p, YearsKept);
  }
  p.addhistory(History::RememberedFormerSelf, p.id, titled(former));
  dns::addgossip(Gossip::VanishedOneChanged, former.id);
  for (const int id : {former.fa.value(), former.mo.value(), former.par.value()}) {
    if (dns::checklive(id)) who(id).addhistory(History::ReunitedWithLostKin, titled(former), titled(id));
  }
  former.setreturn(p.id, true);
  come_back_to_one_life(former, p);
  return Month::Ends;
}

Month reclaim_identity(person& p) {
  if (p.oid() == dns::kingid()) return Month::GoesOn;
  person& former = who(p.oid());
  if (!former.hasflag(Flag::LostAndLivingOn) && !former.hasflag(Flag::HeldByImpostor)) return Month::GoesOn;
  // An exchanged child's `oid` is the other child, who must not absorb it.
  if (former.nid() != p.id) return Month::GoesOn;

  const person& head = who(dns::getboss(former.id));
  p.pos = head.pos;
  former.removeflag(Flag::LostAndLivingOn);
  former.removeflag(Flag::HeldByImpostor);
  const IdList household{p.id, living_or_nobody(former.fa), living_or_nobody(former.mo),
                         is_one_of(head.id, p.fa, p.mo) ? -1 : head.id};
  dns::addgossip(Gossip::MissingOneFound, former.id);

  person* impostor = dns::persons.find(former.fakeid);
  if (!impostor || impostor == &p) {
    tell_once(household, record_of(History::ClaimantTakenIn, titled(p), former.id));
    former.setreturn(p.id, false);
    come_back_to_one_life(former, p);
    return Month::Ends;
  }
  dns::addgossip(Gossip::ImpostorExposed, impostor->id);
  const int homecoming = former.live() ? History::ReturnedAndExposedImpostor : History::ReturnedToFindImpostorDead;
  tell_once(household, record_of(homecoming, titled(p), former.id, impostor->id));
  former.addhistory(former.live() ? History::ImpostorGaveUpName : History::ImpostorExposedAfterDeath, impostor->id,
                    former.id);
  dns::replacefake(former, *impostor, p);
  return Month::Ends;
}

Month be_noticed_by_former_kin(person& p) {
  person& former = who(p.oid());
  // The first relative who would know the face decides: the rest of an old family, mostly the dead, is not walked.
  Month month = Month::GoesOn;
  const auto knows_the_face = [&](int id) {
    person& relative = who(id);
    const int occasion = random_through(1, 4);
    if (id == p.id || !would_know(relative, p, former)) return false;
    if (secret_is_hidden(former)) {
      wonder_at_likeness(relative, p, occasion);
    } else if (awaits_recognition(p)) {
      record_for({relative, p}, History::RecognisedFamiliarFace, titled(relative), occasion, titled(p), titled(former));
      dns::findlostmemoryp(relative, p, former);
      month = Month::Ends;
    }
    return true;
  };
  dns::until_in_famiold(former.id, true, std::ref(knows_the_face));  // by reference: the walk makes no copy on the heap
  return month;
}

}  // namespace monthly
