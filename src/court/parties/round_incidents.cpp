// The planned incident of a party, as the ruler sees it.
#include "court/parties/gathering.h"
#include "court/parties/incidents.h"
#include "court/parties/rounds.h"
#include "court/visits/talk_lines.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"

using parties::Gathering;

namespace {

void rejoin_guests(int id) {
  // Persons of an incident may have slipped away from the guests beforehand. The test keeps one
  // who stayed from being listed twice.
  if (!dns::partyp.contains(id)) dns::partyp.push_back(id);
}

void take_the_blow(const Gathering& party, person& devotee) {
  enum Harm { Leg = 3, Hand = 4, Wound = 5 };
  const auto record = [&](int harm) {
    // The same entry goes to the devotee and to the ruler, with the kind of harm as its last
    // value.
    record_for({devotee, ruler()}, History::ShieldedRuler, titled(devotee), party.block, harm);
  };
  const auto cripple = [&](int tag, int harm) {
    devotee.addtag(tag);
    devotee.blacknum += random_through(0, 29);
    record(harm);
  };
  devotee.addflag(Flag::MetRuler);
  const float luck = random_unit();
  devotee.addtag(Tag::Ill);
  if (luck < 0.01f) cripple(Tag::Lame, Leg);
  luck < 0.02f ? cripple(Tag::Maimed, Hand) : record(Wound);
}

void attempt_on_ruler(const Gathering& party, PartyRound& round, int devotee) {
  constexpr int by_an_assassin = 1;
  round.sequel = PartyRound::Sequel::PartyBreaksUp;
  round.pages = {af("pevent000"), af("pevent020"), af("pevent030")};
  if (devotee == -1) {
    // With no devotee the ruler's entry is written here; otherwise take_the_blow writes it, so the
    // ruler gets one for the attempt either way.
    ruler().addhistory(History::AttemptAtParty, party.block);
  } else {
    // Replaces the middle page, the one for an attempt nobody stepped into.
    round.pages[1] = {af("pevent010"), title_and_name(devotee), af("pevent011")};
    take_the_blow(party, who(devotee));
  }
  // A party without a host ends here. A host pays for the disturbance whether or not somebody
  // shielded the ruler.
  if (party.host == -1) return;
  who(party.host).addhistory(History::PartyMarred, party.block, by_an_assassin);
  who(party.host).addpre(-10);
}

/// The text "pevent" + `texts` and the two after it, around two persons.
Segments page_of_pair(int texts, int a, int b) {
  // With `texts` 110 the page reads pevent110, first person, pevent111, second person, pevent112,
  // so a new pair page needs three consecutive texts.
  return {af("pevent", texts), title_and_name(a), af("pevent", texts + 1), title_and_name(b), af("pevent", texts + 2)};
}

void hear_of_compromise(const Gathering& party, PartyRound& round, int guest, int other) {
  round.pages = {af("pevent100"), page_of_pair(110, guest, other)};
  // The consequences for the guests are left to partyeventresult; what is added here is the page
  // and the ruler's own memory. The affair, the lovers' meeting and the sword dance work the same
  // way, whereas the attempt, the suitor, the entertainer and the protege are settled in their own
  // functions.
  dns::partyeventresult(PartyIncident::Compromised);
  ruler().addhistory(History::SawCompromise, party.block, titled(guest));
}

void hear_of_affair(const Gathering& party, PartyRound& round, int lover, int beloved) {
  round.pages = {af("pevent100"), page_of_pair(210, lover, beloved)};
  dns::partyeventresult(PartyIncident::AffairExposed);
  ruler().addhistory(History::SawAffairExposed, party.block, titled(lover), titled(beloved));
}

void come_upon_lovers(const Gathering& party, PartyRound& round, int guest, int beloved, int favourite) {
  round.secluded = true;
  dns::partyeventresult(PartyIncident::LoversMeet);
  round.pages = {page_of_pair(300, guest, beloved)};
  // Without a favourite at the ruler's side there is nobody to show or to speak, and the ruler's
  // entry names the lovers alone. The early return keeps the second entry from being added too.
  if (favourite == -1) {
    round.pages.push_back(af("pevent310"));
    ruler().addhistory(History::SawLoversMeet, party.block, titled(guest), titled(beloved));
    return;
  }
  round.faces = {favourite};
  round.lines.set(favourite, who(favourite).hastag(Tag::Mute) ? 454 : 2434);
  round.pages.append({af("pevent320"), {af("pevent330"), Name(favourite), af("pevent331")}});
  ruler().addhistory(History::SawLoversWithFavourite, party.block, titled(favourite), titled(guest), titled(beloved));
}

void meet_suitor(const Gathering& party, PartyRound& round, person& suitor, int favourite) {
  const int king = dns::kingid();
  round.secluded = true;
  // Replaces all the faces in view, since the meeting is away from the party. A favourite is added
  // behind the suitor.
  round.faces = {suitor.id};
  round.lines.set(suitor.id, talk::voiced(2435, suitor));
  round.pages = {af("pevent400"), {af("pevent410"), Name(suitor.id), af("fullstop")}};
  rejoin_guests(suitor.id);
  if (favourite != -1) {
    round.faces.push_back(favourite);
    round.pages.push_back({af("pevent420"), Name(favourite), af("pevent421")});
    party.record(History::SawRulerWithSuitor, who(favourite), titled(suitor), king);
  }
  // The entry for a chance meeting is written when meet_and_remember_ruler returns false; if it
  // returns true, no further record or feelings are added here.
  if (!meet_and_remember_ruler(suitor)) {
    // The entry has to know whether the suitor falls in love, so this is decided before recording.
    // The one-in-ten draw comes last, after checkfallin and the exclusion of monks.
    const bool falls = suitor.checkfallin(king, true) && suitor.job() != Post::Monk && chance(0.1f);
    party.record(falls ? History::ChancedOnRulerAndFell : History::ChancedOnRuler, suitor, king);
    if (falls) {
      suitor.addlove(king, random_through(30, 69));
      suitor.addlo(king, random_through(10, 29));
    }
  }
  ruler().addhistory(History::MetSuitorAtParty, party.block, titled(suitor));
}

void watch_entertainer(const Gathering& party, PartyRound& round, person& artist, int favourite) {
  const int king = dns::kingid();
  round.place(0, artist.id);
  round.lines.set(artist.id, artist.hastag(Tag::Mute) ? 454 : talk::voiced(2439, artist));
  round.pages = {{title_and_name(artist.id), af("pevent500")}};
  rejoin_guests(artist.id);
  artist.addflag(Flag::MetRuler);
  if (favourite == -1) {
    party.record(History::PerformedForRuler, artist, king);
    ruler().addhistory(History::NoticedEntertainer, party.block, titled(artist));
  } else {
    // The artist must be placed before the favourite. From faces F, X, Y, placing artist A first
    // gives A, X, Y, and placing F second gives A, F, Y; the other way round, F could be pushed
    // out of view.
    round.place(1, favourite);
    round.lines.set(favourite, talk::voiced(2443, who(favourite)));
    round.pages.push_back({Name(favourite), af("pevent510")});
    record_for({artist, favourite}, History::PerformedAndWasSnubbed, titled(artist), party.block, king,
               titled(favourite));
    ruler().addhistory(History::SawEntertainerSnubbed, party.block, titled(artist), titled(favourite));
  }
  // Added with or without a snub from the favourite.
  artist.addlove(king, random_through(70, 79));
}

void receive_protege(const Gathering& party, PartyRound& round, person& official, person& protege) {
  // They take the first two cards, unless there are too few others to give up theirs.
  round.faces.remove(official.id);
  round.faces.remove(protege.id);
  // Both were taken out first, so the size counts the others. X and Y both give up their cards; X
  // alone stays, and the two are added behind.
  if (round.faces.size() < 2) {
    round.faces.append(IdList{official.id, protege.id});
  } else {
    round.faces[0] = official.id;
    round.faces[1] = protege.id;
  }
  for (const int id : {official.id, protege.id}) {
    rejoin_guests(id);
    round.lines.set(id, 2435);
  }
  official.addlo(dns::kingid(), random_through(10, 19));
  round.pages = {{title_and_name(official.id), af("pevent600"), Name(protege.id), af("pevent601")}};
  record_for({official, protege, ruler()}, History::PresentedTalent, titled(official), party.block, dns::kingid(),
             protege.id);
  meet_and_remember_ruler(protege);
}

void watch_sword_dance(const Gathering& party, PartyRound& round, int performer) {
  // A performer already in view keeps the same card; one who is not takes the first.
  if (!round.faces.contains(performer)) round.place(0, performer);
  rejoin_guests(performer);
  round.pages = {af("pevent1000"), {title_and_name(performer), af("pevent1010")}};
  dns::partyeventresult(PartyIncident::Showcase);
  ruler().addhistory(History::ShowedProwess, titled(performer), party.block);
}

}  // namespace

void play_planned_incident(PartyRound& round) {
  const Gathering party;
  // The meaning of partype depends on the incident: a lone actor, a pair, or an actor followed by
  // the ruler's favourite. A missing entry reads as -1, which the functions accept for the devotee
  // and the favourite. The suitor, the entertainer, the official and the protege go straight to
  // who(), so those incidents must be planned with these entries filled.
  const int first = dns::partype.at_or(0, -1);
  const int second = dns::partype.at_or(1, -1);
  switch (dns::partyevent) {
    case PartyIncident::Devotee:
      return attempt_on_ruler(party, round, first);
    case PartyIncident::Compromised:
      return hear_of_compromise(party, round, first, second);
    case PartyIncident::AffairExposed:
      return hear_of_affair(party, round, first, second);
    case PartyIncident::LoversMeet:
      return come_upon_lovers(party, round, first, second, dns::partype.at_or(2, -1));
    case PartyIncident::Suitor:
      return meet_suitor(party, round, who(first), second);
    case PartyIncident::Entertainer:
      return watch_entertainer(party, round, who(first), second);
    case PartyIncident::Recommendation:
      return receive_protege(party, round, who(first), who(second));
    case PartyIncident::Showcase:
      return watch_sword_dance(party, round, first);
    default:
      return;
  }
}
