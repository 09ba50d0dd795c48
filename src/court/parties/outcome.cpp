// The end of a party, in the order in which things happen.

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/conception.h"
#include "court/parties/gathering.h"
#include "court/parties/incidents.h"
#include "court/parties/party.h"
#include "person/kinship.h"
#include "person/life/marriage.h"
#include "person/royal_family.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/tag.h"
#include "state/screen_calls.h"

namespace parties {
namespace {

/// The Winter Sacrifice lets the consorts out among the court.
void tempt_consorts(const Gathering& party) {
  for (const int consort_id : dns::getallwife()) {
    if (!party.has_guest(consort_id)) continue;
    person& consort = who(consort_id);
    // Runs over a copy, so a change to consort.love during the loop cannot disturb the iteration.
    for (const auto& [id, love] : IdMap(consort.love)) {
      if (love < InLove || !party.has_guest(id) || !both_adult(consort, id)) continue;
      person& beloved = who(id);
      // Love must be returned and a 30% draw must succeed; failing either, the consort pines. Each
      // beloved guest is judged separately, so one consort can have both kinds of entry.
      if (beloved.getlove(consort_id) >= InLove && chance(0.3f)) {
        record_for_both(History::ConsortTrystAtSacrifice, consort, beloved);
        dns::getpreg(consort, beloved, 1);
      } else {
        record_titled(History::ConsortPinedAtSacrifice, consort, titled(beloved));
      }
    }
  }
}

bool both_live(int a, int b) { return dns::checklive(a) && dns::checklive(b); }

/// The two who married, which need not be the two who were meant to; empty when nobody did.
IdList conclude_marriage(const Gathering& party) {
  // The principals are asked for again because the incident or contest settled before may have
  // killed one. An empty list tells cpartyresult to skip the wedding night.
  if (party.kind != Party::Wedding || !party.principals_live()) return {};
  // Off screen a couple may wed unbetrothed; before the ruler's eyes only a broken engagement leaves them so.
  if (root::onparty && who(party.principal()).par != party.second_principal()) return {};
  return dns::cmarry(party.principal(), party.second_principal(), 0);
}

// A liking of 50 or more counts as glad: 60 and 50 make a happy wedding, 60 and 49 a one-sided
// one, 30 and 20 a loveless one.
void gossip_about_couple(const person& a, const person& b) {
  const bool a_is_glad = a.getloyalty(b.id) >= 50;
  const bool b_is_glad = b.getloyalty(a.id) >= 50;
  if (a_is_glad != b_is_glad) return dns::addgossip(Gossip::OneSidedWedding, a.id, b.id);
  dns::addgossip(a_is_glad ? Gossip::HappyWedding : Gossip::LovelessWedding, a.id, b.id);
}

bool loves_elsewhere(const person& p, const person& spouse) { return !p.hastag(Tag::Fickle) && !p.islove(spouse.id); }

void pass_wedding_night(person& a, person& b) {
  gossip_about_couple(a, b);
  if (chance(0.1f) && (loves_elsewhere(a, b) || loves_elsewhere(b, a))) {
    // When both are cold, `a` is taken as the cold one and `b` as the shunned. Conception is not
    // attempted on such a night.
    const person& cold = loves_elsewhere(a, b) ? a : b;
    person& shunned = &cold == &a ? b : a;
    shunned.addlo(cold.id, -30);
    record_for({a, b}, History::ShunnedOnWeddingNight, cold.id, shunned.id);
    dns::addgossip(Gossip::ColdWeddingNight, a.id, b.id);
  } else if (dns::getpreg(a, b, 0) == 0) {
    // The gossip names `b` when `a` is female, and `a` otherwise.
    dns::addgossip(Gossip::FruitlessWeddingNight, a.sex == Sex::Female ? b.id : a.id);
  }
}

// Runs last in cpartyresult, so marks set by one step are still there for the later ones. Persons
// who were not guests keep theirs.
void wipe_marks(const Gathering& party) {
  for (const int id : party.guests) {
    for (const int mark : marks) {
      if (who(id).hasflag(mark)) who(id).removeflag(mark);
    }
  }
}

}  // namespace
}  // namespace parties

// The order matters: incident and contest come first, and the marriage is concluded before the
// guests meet and dangers strike. The wedding night waits until after the misfortunes.
void dns::cpartyresult() {
  using namespace parties;
  const Gathering party;
  if (is_one_of(partyevent, PartyIncident::Compromised, PartyIncident::AffairExposed, PartyIncident::LoversMeet,
                PartyIncident::Showcase)) {
    partyeventresult(partyevent);
  }
  if (!partyeventh && party.principals_live()) partyeventresult(contest_of_party(party.kind));
  if (party.kind == Party::WinterSacrifice) tempt_consorts(party);
  const IdList couple = conclude_marriage(party);

  let_guests_meet(party);
  risk_ambush(party);
  risk_misfortunes(party);

  // Either spouse may have died in an ambush or misfortune since the marriage, hence the second
  // look. The test for an empty list must come first, as it guards the indexing.
  if (!couple.empty() && both_live(couple[0], couple[1])) pass_wedding_night(who(couple[0]), who(couple[1]));
  wipe_marks(party);
}
