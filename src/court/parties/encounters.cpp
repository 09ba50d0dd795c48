// A guest's turn at a party; and the meetings with kin of a former life, with patrons and with the host.

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/gathering.h"
#include "court/parties/offences.h"
#include "person/family.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/tag.h"

namespace parties {
namespace {

// Asked of the former self's record, while `awaits_recognition` is asked of the guest's.
bool secret_is_hidden(const person& former) {
  return (former.hasflag(Flag::LostAndLivingOn) || former.hasflag(Flag::SwappedWithFoundling) ||
          former.hasflag(Flag::SwappedAtBirth)) &&
         !former.hasflag(Flag::SwapFoundOut);
}

bool awaits_recognition(const person& p) {
  return !p.hasflag(Flag::Recognised) && !p.hasflag(Flag::RecognitionRefused) &&
         (p.hasflag(Flag::ReappearedWithoutMemory) || p.hasflag(Flag::ReappearedUnderNewName));
}

void wonder_at_likeness(const Gathering& party, person& relative, const person& p, const person& former) {
  // A relative who is already looking into somebody, or who fails this draw, still has the weaker
  // chance below.
  if (relative.lookinto == -1 && chance(0.05f)) {
    relative.lookinto = former.id;
    party.record(History::SawLikenessAtParty, relative, titled(p));
  } else if (chance(0.1f)) {
    relative.addlo(p.id, random_through(30, 59));
    party.record(History::DrawnToStrangerAtParty, relative, titled(p));
  }
}

void meet_former_family(const Gathering& party, person& p) {
  // An `oid` of -1 means that there is no former self to be known by.
  if (p.oid() == -1 || p.age() < 5) return;
  person& former = who(p.oid());
  // Kin meet such a guest only to wonder at a hidden likeness or to know one who waits to be known; for anyone else
  // the old family, hundreds in an old house and mostly the dead, is not gathered at all.
  if (!secret_is_hidden(former) && !awaits_recognition(p)) return;
  for (const int id : dns::getfamiold(former.id, false, true)) {
    if (id == p.id || !party.has_guest(id)) continue;
    person& relative = who(id);
    // What counts is the loyalty toward the former self, not toward the guest as now known.
    if (relative.getloyalty(former.id) < 40 || relative.age() < 10 || relative.hastag(Tag::Blind)) continue;
    // A hidden secret goes before recognition and does not end the walk, so several relatives may
    // wonder in one turn.
    if (secret_is_hidden(former)) {
      wonder_at_likeness(party, relative, p, former);
    } else if (awaits_recognition(p)) {
      // At most one relative recognises the guest, for the walk ends here. `let_guests_meet` then
      // asks again whether `p` still lives before going on with the turn.
      party.record_meeting(History::RecognisedAtParty, relative, p, titled(former));
      dns::findlostmemoryp(relative, p, former);
      relative.addflag(Flag::PartyScene);
      p.addflag(Flag::PartyScene);
      return;
    }
  }
}

void feign_going_over(const Gathering& party, person& p) {
  if (!p.hasflag(Flag::PlantedAsProtector) && !p.hasflag(Flag::PlantedAsSpy)) return;
  if (!party.has_guest(p.ben)) return;
  p.addflag(Flag::PartyScene);
  who(p.ben).addflag(Flag::PartyScene);
  p.refakeben(p.ben, party.kind, party.host_title, party.host);
}

void gain_follower(const Gathering& party, const person& rescuer) {
  int follower = -1;
  for (const int id : rescuer.didsave) {
    // The last of the rescued to pass is kept, not the first, so a rescuer gains at most one
    // follower in a turn.
    if (party.has_guest(id) && chance(0.5f) && !who(id).hasflag(Flag::PartyScene)) follower = id;
  }
  if (follower != -1) who(follower).reben(rescuer.id, party.kind, party.host_title, party.host);
}

// The default stands for the first birthday, since `bring_gift` lets through only the kinds from
// `Wedding` to `FirstBirthday`.
int gossip_of_gift(int kind) {
  switch (kind) {
    case Party::Wedding: return Gossip::PleasedAtWedding;
    case Party::Birthday: return Gossip::PleasedAtBirthday;
    case Party::VictoryFeast: return Gossip::PleasedAtVictoryFeast;
    default: return Gossip::PleasedAtFirstBirthday;
  }
}

void bring_gift(const Gathering& party, person& p) {
  if (!between(party.kind, Party::Wedding, Party::FirstBirthday) || !party.principals_live()) return;
  // Only dislike of both keeps a guest from giving: with -5 toward the host and 0 toward the
  // principal, a gift is still possible.
  if (p.getloyalty(party.host) < 0 && p.getloyalty(party.principal()) < 0) return;
  if (p.age() < 5 || !chance(p.hastag(Tag::Forbidding) ? 0.005f : 0.01f)) return;
  // Holds the host and the principals, who all grow fonder of the giver. The gossip below starts
  // from field 2 and so leaves out the host's place.
  const IdList receivers = party.content.from(1);
  if (receivers.contains(p.id)) return;
  for (const int id : receivers) who(id).addlo(p.id, random_through(5, 14));
  record_for({party.host, p}, History::BroughtFineGift, titled(p), party.titled_host(), party.kind);
  dns::addgossip(gossip_of_gift(party.kind), p.id, party.content.from(2));
}

}  // namespace

void let_guests_meet(const Gathering& party) {
  party.each_guest([&party](person& p) {
    if (party.kind != Party::YearEndFeast) {
      meet_former_family(party, p);
      if (!dns::checklive(p.id)) return;  // went home as the former self
      feign_going_over(party, p);
      gain_follower(party, p);
    }
    // A heartbroken guest does nothing more this turn, not even mingle. The steps below it share
    // the marks, so their order decides which romance a guest gets.
    if (suffer_heartbreak(party, p)) return;
    pay_court(party, p);
    seek_romance(party, p);
    bring_gift(party, p);
    mingle(party, p);
  });
}

}  // namespace parties
