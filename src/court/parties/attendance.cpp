/*
 * Plans at most one incident for a party that the ruler attends, applies what a tryst does, and
 * settles the party afterwards. `begin_attended_party` has `dns::cpartyp` draw up the guests in
 * `dns::partyp`, then plans: the incident goes to `dns::partyevent`, the people in it to
 * `dns::partype`, and those people leave the guest list. `end_attended_party` settles the outcome
 * and clears this shared state, so it comes last.
 */
#include "court/parties/attendance.h"

#include "core/guard.h"
#include "core/numbers.h"
#include "court/parties/gathering.h"
#include "court/parties/guests.h"
#include "court/parties/incidents.h"
#include "court/parties/party.h"
#include "court/visits/encounters.h"
#include "court/visits/talk_lines.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/realm.h"

using parties::Gathering;

namespace {

// Kinds not named here yield an empty list, and `plan_incident` then plans nothing.
List<int> incidents_of(int kind) {
  using namespace PartyIncident;
  switch (kind) {
    case Party::YearEndFeast:
    case Party::SummerHunt:
      return {Devotee, Compromised};
    case Party::FlowerFeast:
      return {Devotee, Compromised, LoversMeet, Suitor, Recommendation, Showcase};
    case Party::PoloMatch:
      return {Devotee, Recommendation};
    case Party::Sermon:
      return {Devotee, Recommendation, LoversMeet, AffairExposed, Suitor};
    case Party::PoetryGathering:
      return {Devotee, Recommendation, Suitor};
    case Party::Wedding:
    case Party::Birthday:
    case Party::VictoryFeast:
    case Party::FirstBirthday:
      return {Devotee, Compromised, AffairExposed, LoversMeet, Suitor, Entertainer, Recommendation, Showcase};
    case Party::Funeral:
      return {Devotee, Compromised, LoversMeet, Recommendation};
    default:
      return {};
  }
}

/// An assassin will strike, and a devoted guest may be near enough to take the blow.
void plan_attempt(const Gathering& party) {
  // While this count is above 0 no attempt is planned, and no other incident is picked in its
  // place.
  if (dns::ints["partyevent0time"] > 0) return;
  const person* devotee = party.first_guest([](const person& p) {
    return (love_for_ruler(p) > 60 || loyalty_to_ruler(p) >= 76) && p.age() >= 16 && chance(0.1f);
  });
  // The attempt goes ahead even when no devotee was found; `dns::partype` then simply gains
  // nobody.
  if (devotee) dns::partype.push_back(devotee->id);
  dns::partyevent = PartyIncident::Devotee;
}

/// One who has shared the ruler's nights may be drawn into the planned incident.
void add_favourite(const Gathering& party) {
  // Whoever is already in `dns::partype` is passed over, so nobody is listed twice. The one found
  // must still win the draw of 0.3 below.
  const person* favourite = party.first_guest([](const person& p) {
    return p.hasflag(Flag::SpentNightWithRuler) && both_adult(p, ruler()) && !dns::partype.contains(p.id) &&
           chance(0.1f);
  });
  if (favourite && chance(0.3f)) dns::partype.push_back(favourite->id);
}

bool steps_forward_as_suitor(const person& p) {
  return is_possible_suitor(p) && (p.hastag(Tag::Beautiful) || chance(0.1f)) && !is_wedding_principal(p.id);
}

bool is_young_entertainer(const person& p) {
  return p.sex == Sex::Male && between(p.job(), Post::Dancer, Post::Musician) && both_adult(p, ruler()) &&
         p.canmarry() && p.age() <= 35 && !is_wedding_principal(p.id);
}

void plan_admirer(const Gathering& party, int incident) {
  const person* man =
      party.first_guest(incident == PartyIncident::Suitor ? steps_forward_as_suitor : is_young_entertainer);
  if (!man) return;
  // The man is listed before `add_favourite` runs, since its look at `dns::partype` is what keeps
  // him from being picked again.
  dns::partype.push_back(man->id);
  dns::partyevent = incident;
  add_favourite(party);
}

/// The gifted stranger whom a loyal official would present to the ruler, or -1.
int protege_of(const person& official) {
  // Takes the first acquaintance who fits, not the most gifted. The official needs a high grade or
  // the academician's post, and a loyalty to the ruler of at least 70.
  if ((!official.has_high_grade() && official.job() != Post::Academician) || loyalty_to_ruler(official) < 70) return -1;
  for (const auto& [id, goodwill] : official.loyalty) {
    if (goodwill < 10 || id == dns::kingid() || !dns::checklive(id)) continue;
    const person& p = who(id);
    if (!p.hasflag(Flag::MetRuler) && p.skill0() > 60 && p.pos == Place::Capital && loyalty_to_ruler(p) >= 1) return id;
  }
  return -1;
}

void plan_recommendation(const Gathering& party) {
  const person* official = party.first_guest([](const person& p) { return protege_of(p) != -1; });
  if (!official) return;
  // `protege_of` draws nothing at random, so this second call finds the same stranger as the test
  // did, and not -1.
  dns::partype = {official->id, protege_of(*official)};
  dns::partyevent = PartyIncident::Recommendation;
}

void plan_incident(const Gathering& party) {
  const List<int> incidents = incidents_of(party.kind);
  if (incidents.empty()) return;
  const int incident = random_pick(incidents);
  // A picked `Devotee` goes on only 1 time in 20, and a failed draw means no incident at all. The
  // other kinds go on to their own tests.
  if (!chance(incident == PartyIncident::Devotee ? 0.05f : 1.0f)) return;

  if (incident == PartyIncident::Devotee) return plan_attempt(party);
  if (incident == PartyIncident::Recommendation) return plan_recommendation(party);
  if (is_one_of(incident, PartyIncident::Suitor, PartyIncident::Entertainer)) return plan_admirer(party, incident);
  // `dns::partyevent` is read back afterwards, so a favourite joins only if the lovers' meeting
  // was really set up.
  dns::creatpartyevent(incident);
  if (dns::partyevent == PartyIncident::LoversMeet) add_favourite(party);
}

void record_tryst(person& guest, bool accepted) {
  record_for({guest, ruler()}, History::TrystAtParty, dns::kingid(), Gathering().block, titled(guest),
             accepted ? 1 : 2);
}

void meet_ruler_in_passing(const Gathering& party, person& guest) {
  const int king = dns::kingid();
  // `meet_and_remember_ruler` is reached only by guests without the flag. When it returns true,
  // that meeting is all that happens to the guest here.
  if (guest.hasflag(Flag::MetRuler) || meet_and_remember_ruler(guest) || guest.age() > 45) return;
  if (!both_adult(guest, king) || !guest.checkfallin(king, true) || guest.job() == Post::Monk || !chance(0.1f)) return;
  party.record(History::SmittenByRuler, guest, king);
  guest.addlove(king, random_through(60, 89), true);
  guest.addlo(king, 10);
  guest.addflag(Flag::PartyRomance);
}

}  // namespace

bool begin_attended_party(Record content) {
  open_party(std::move(content));
  // `cpartyp` refills `dns::partyp` from `dns::partycontent`, so it must run before a `Gathering`
  // copies the list and before the planned people are taken off it.
  if (!dns::cpartyp(Place::Capital)) return false;
  plan_incident(Gathering());
  dns::partyp.remove_if([](int id) { return dns::partype.contains(id); });
  return true;
}

int accept_tryst(int guest) {
  person& p = who(guest);
  const int king = dns::kingid();
  // Together with the draw below this adds 5 to 9, or 1 to 3 for a guest with `bahu`.
  p.addlo(king, p.bahu() ? 1 : 5);
  record_tryst(p, true);
  root::sethp(root::hp() - 1);
  p.addlove(king, random_through(0, 4));
  p.addlo(king, random_through(0, p.bahu() ? 2 : 4));
  // Ending at exactly 0 does no harm; below 0, illness is an even chance.
  if (root::hp() < 0 && chance(0.5f)) {
    ruler().addhistory(History::IllFromExhaustion);
    ruler().addtag(Tag::Ill);
  }
  return p.hastag(Tag::Mute) ? 446 : talk::voiced(501, p);
}

int decline_tryst(int guest) {
  person& p = who(guest);
  record_tryst(p, false);
  p.addlo(dns::kingid(), random_through(-5, -1));
  return p.hastag(Tag::Mute) ? 459 : talk::voiced(505, p);
}

void end_attended_party() {
  // Copies the party now, while the lists that are cleared below are still filled.
  const Gathering party;
  for (person& p : dns::persons) p.sp = 0;
  if (party.kind != Party::YearEndFeast) party.each_guest([&](person& guest) { meet_ruler_in_passing(party, guest); });
  // Must come before the clearing, so that the guests, the incident and the winner are still there
  // for the outcome.
  guard("party outcome", dns::cpartyresult);
  dns::partyp.clear();
  dns::partype.clear();
  dns::partyevent = PartyIncident::None;
  dns::partywiner = -1;
}
