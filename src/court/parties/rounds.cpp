/*
 * Plays one round of the running party and returns what the ruler sees as a PartyRound: faces,
 * spoken lines, pages of text and a possible sequel. play_party_round drops the absent, chooses
 * the guests in view, and then lets the planned incident break out or, from the fifth round on,
 * may stage a scene that suits the kind of party. Whatever must last between rounds is kept in dns
 * (partyp, partype, partyevent, partyeventh, partywiner) and in flags on the guests.
 */
#include "court/parties/rounds.h"

#include <algorithm>

#include "core/numbers.h"
#include "court/parties/gathering.h"
#include "court/parties/incidents.h"
#include "court/visits/talk_lines.h"
#include "person/kinship.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/tag.h"
#include "state/realm.h"

using parties::Gathering;

namespace {

/// An audience between two rounds may have cost a guest life or liberty, and the incident its persons.
void forget_the_absent() {
  // An entry of -1 is an empty place and not a lost person, so it does not cancel the incident.
  const auto is_absent = [](int id) { return id != -1 && !dns::checklive(id); };
  dns::partyp.remove_if(is_absent);
  // One missing person calls off the whole incident, because its functions look up the persons in
  // partype without checking that they live.
  if (std::any_of(dns::partype.begin(), dns::partype.end(), is_absent)) dns::partyevent = PartyIncident::None;
}

IdList guests_in_view() {
  constexpr int most = 8;
  // Going through a set drops double entries. The draw below relies on this: it repeats until
  // eight different guests are found, which can end only if there are more than eight different
  // ones.
  const IdList guests = IdSet(dns::partyp).keys();
  if (guests.size() <= most) return guests;
  IdSet seen;
  while (seen.size() < most) seen.insert(random_pick(guests));
  return seen.keys();
}

// The flag limits a guest to one scene, and gift_bearer and seek_tryst both set it, so a guest who
// gave a present does not ask for a tryst later while it lasts.
bool longs_for_a_scene(const person& p) { return love_for_ruler(p) >= InLove && !p.hasflag(Flag::PartyScene); }

/// A guest in love with the ruler comes forward with a gift; null when none does.
person* gift_bearer(const Gathering& party, PartyRound& round) {
  person* admirer = party.first_guest([](const person& p) { return longs_for_a_scene(p) && chance(0.3f); });
  if (!admirer) return nullptr;
  admirer->addflag(Flag::PartyScene);
  round.place(0, admirer->id);
  return admirer;
}

void offer_poem(const Gathering& party, PartyRound& round) {
  person* poet = gift_bearer(party, round);
  if (!poet) return;
  // Mute is tested before blind, so a guest who is both gets the line for the mute.
  round.lines.set(poet->id, poet->hastag(Tag::Mute) ? 446 : poet->hastag(Tag::Blind) ? 447 : talk::voiced(392, *poet));
  round.pages = {{title_and_name(poet->id), af("pevent700")}};
  ruler().addhistory(History::ReceivedYearEndPoem, titled(*poet));
  record_titled(poet->id == dns::partywiner ? History::OfferedBestYearEndPoem : History::OfferedYearEndPoem, *poet,
                dns::kingid());
}

void offer_quarry(const Gathering& party, PartyRound& round) {
  person* hunter = gift_bearer(party, round);
  if (!hunter) return;
  const float arms = hunter->skill1();
  // The number picks both the text and the history entry, and a lower one stands for more skill:
  // skill 50 gives 4, skill 80 gives 2, and anything under 25 gives 6.
  const int quarry = arms >= 80 ? 2 : arms >= 60 ? 3 : arms >= 45 ? 4 : arms >= 25 ? 5 : 6;
  round.lines.set(hunter->id, hunter->hastag(Tag::Mute) ? 446 : talk::voiced(448, *hunter));
  round.pages = {{title_and_name(hunter->id), af("pevent1100") + af("pevent110", quarry) + af("pevent1101")}};
  ruler().addhistory(History::ReceivedQuarry, titled(*hunter), quarry);
  hunter->addhistory(History::OfferedQuarry, quarry, titled(*hunter), dns::kingid());
}

/// The polo match or the poetry contest.
void hold_contest(const Gathering& party, PartyRound& round, int contest, int history) {
  const int winner = dns::partyeventresult(contest);
  // Without a winner partyeventh stays unset, so the contest can be tried again in a later round.
  // Once set, it bars further contests through contest_begins.
  if (winner == -1) return;
  round.place(0, winner);
  dns::partyeventh = true;
  round.pages = {af("pevent", contest, "00"),
                 {af("pevent", contest, "10"), title_and_name(winner), af("pevent", contest, "11")}};
  ruler().addhistory(history, party.titled_host(), titled(winner));
}

void debate_doctrine(const Gathering& party, PartyRound& round) {
  const int winner = dns::partyeventresult(PartyIncident::DoctrineDebate);
  const int monk = party.principal();
  // If the monk holds his ground nothing is shown and the debate stays open for a later round.
  if (winner == -1 || winner == monk) return;
  round.place(0, winner);
  dns::partyeventh = true;
  // Lets the guests' talk at the sermon refer to the one who beat the monk.
  dns::partywiner = winner;
  round.pages = {{title_and_name(winner), af("pevent1300"), Name(monk), af("pevent1301")}};
  ruler().addhistory(History::OutarguedMonk, titled(winner), monk);
}

void let_child_choose(const Gathering& party, PartyRound& round) {
  round.place(0, party.principal());
  dns::partyeventh = true;
  const int choice = dns::partyeventresult(PartyIncident::FirstBirthdayChoice);
  round.pages = {{Name(party.principal()), af("pevent1200") + af("pevent120", choice) + af("pevent1201")}};
}

void shun_ruler(const Gathering& party, PartyRound& round, person& guest) {
  round.lines.set(guest.id, talk::Silence);
  round.pages = {{af("pevent1400"), title_and_name(guest.id), af("pevent1401")}};
  party.record(History::TurnedAwayFromRuler, guest, dns::kingid());
  ruler().addhistory(History::ShunnedAtParty, dns::kingid(), party.block, titled(guest));
}

void seek_tryst(const Gathering& party, PartyRound& round) {
  person* guest = party.first_guest([](const person& p) {
    // The draw comes last, so it is made only for guests who meet the other conditions: able to
    // speak, and with either a past night with the ruler or bahu().
    return longs_for_a_scene(p) && !p.hastag(Tag::Mute) && (p.hasflag(Flag::SpentNightWithRuler) || p.bahu()) &&
           chance(0.1f);
  });
  if (!guest) return;
  guest->addflag(Flag::PartyScene);
  round.faces = {guest->id};
  round.secluded = true;
  // A guest who loves the ruler but has turned disloyal uses the moment to turn away. No sequel is
  // set on this path, though the scene is already secluded and the guest's flag used up.
  if (loyalty_to_ruler(*guest) < 0) return shun_ruler(party, round, *guest);

  // Each character has two neighbouring texts, chosen evenly: with voiced(0, guest) at 2 the
  // result is 1514 or 1515.
  const int plea = 1510 + 2 * talk::voiced(0, *guest) + (chance(0.5f) ? 0 : 1);
  round.lines.set(guest->id, 2447);
  round.pages = {{af("pevent1500"), title_and_name(guest->id), af("pevent1501")}, af("pevent", plea)};
  // Tested before the ruler's strength, so a bahu() guest imposes the tryst even when hp is below
  // 1.
  if (guest->bahu()) {
    round.pages.push_back(af("pevent1520"));
    round.sequel = PartyRound::Sequel::TrystImposed;
  } else if (root::hp() < 1) {
    round.pages.push_back(af("pevent1521"));
    round.sequel = PartyRound::Sequel::TrystTooTiring;
  } else {
    round.sequel = PartyRound::Sequel::TrystOffered;
  }
}

void play_scene(const Gathering& party, PartyRound& round) {
  const auto contest_begins = [&](int kind, int fewest_guests) {
    // The draw stands last, so it is made only when the contest is possible at all: right kind,
    // none held yet, principals alive and enough guests.
    return party.kind == kind && !dns::partyeventh && party.principals_live() && party.guests.size() >= fewest_guests &&
           chance(0.3f);
  };
  // A failed draw does not end the round: the chain goes on, and a party whose contest did not
  // start can still reach the tryst if its kind lies within the last range.
  if (party.kind == Party::YearEndFeast && chance(0.5f)) {
    offer_poem(party, round);
  } else if (party.kind == Party::SummerHunt && chance(0.5f)) {
    offer_quarry(party, round);
  } else if (contest_begins(Party::PoloMatch, 3)) {
    hold_contest(party, round, PartyIncident::PoloContest, History::PoloMatchDecided);
  } else if (contest_begins(Party::Sermon, 3)) {
    debate_doctrine(party, round);
  } else if (contest_begins(Party::PoetryGathering, 3)) {
    hold_contest(party, round, PartyIncident::PoetryContest, History::PoetryContestDecided);
  } else if (contest_begins(Party::FirstBirthday, 0)) {
    let_child_choose(party, round);
  } else if (between(party.kind, Party::FlowerFeast, Party::FirstBirthday) && chance(0.3f)) {
    seek_tryst(party, round);
  }
}

bool incident_breaks_out(int round) {
  // Nothing planned happens in the first two rounds. From the third on, each round has a 30
  // percent chance, and the showcase also needs at least three guests on the list.
  return dns::partyevent != PartyIncident::None && round >= 3 && chance(0.3f) &&
         (dns::partyevent != PartyIncident::Showcase || dns::partyp.size() > 2);
}

}  // namespace

void PartyRound::place(int position, int id) {
  // Taking the person out first prevents a double card. The one who held the position is replaced,
  // not moved along, and a position past the end simply adds the person last.
  faces.remove(id);
  if (position < faces.size()) {
    faces[position] = id;
  } else {
    faces.push_back(id);
  }
}

PartyRound play_party_round(int number) {
  // Has to come first: the guests in view are drawn from the list it clears, and it may cancel the
  // incident tested below.
  forget_the_absent();
  PartyRound round;
  round.faces = guests_in_view();
  if (incident_breaks_out(number)) {
    play_planned_incident(round);
    // Cleared once played, so a planned incident happens at most once. Until then it stays pending
    // from round to round.
    dns::partyevent = PartyIncident::None;
  } else if (number >= 5) {
    play_scene(Gathering(), round);
  }
  return round;
}
