/*
 * Chooses the words that open an audience and, on a first meeting, may change what the person
 * feels for the ruler. greet settles the special cases in order (infant, ill, mute, hostile), then
 * tries the first-meeting events, and otherwise falls back on usual_words, which picks by privacy,
 * party, palace visit or ordinary day. Most helpers just pick a line number, which talk::line
 * turns into text. The first-meeting helpers also write love, loyalty, flags and history, so they
 * depend on the MetRuler flag that greet reads and then sets.
 */
#include "screens/audience/greeting.h"

#include "core/numbers.h"
#include "core/random.h"
#include "person/kinship.h"
#include "person/records.h"
#include "screens/audience/lines.h"
#include "state/codes/character.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/codes/visit_event.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

namespace audience {

namespace {

// ---- The first meeting

bool loved_her_in_past_life(const person& p) {
  const person* past_life = dns::persons.find(p.pastlife());
  return past_life && both_adult(p, ruler()) && past_life->getlove(dns::kingid()) >= InLove;
}

void rekindle_love(person& p, int history) {
  record_titled(history, p, dns::kingid());
  p.addlove(dns::kingid(), random_through(70, 89), true);
}

bool is_smitten(const person& p) {
  return both_adult(p, ruler()) && p.age() <= 45 && p.checkfallin(dns::kingid(), true) && p.job() != Post::Monk &&
         chance(0.1f);
}

void fall_in_love(person& p) {
  const int king = dns::kingid();
  p.addflag(Flag::PartyRomance);
  if (!dns::partycontent.empty()) {
    const int host = dns::partycontent[1];
    record_titled(History::SmittenByRuler, p, dns::partycontent[0], host == -1 ? 0 : who(host).rejobint(), host, king);
  }
  p.addlove(king, random_through(60, 89), true);
  p.addlo(king, 10);
}

/// True when it is love at first sight.
bool meet_for_first_time(person& p) {
  // The first branch that fits ends the chain, so a person gets at most one of these effects. The
  // first three change him silently and return false; greet then goes on to the usual words.
  const int king = dns::kingid();
  const person* past_life = dns::persons.find(p.pastlife());
  // A past lover who cannot love her now is not done yet: with a past loyalty of 70 or more he
  // still takes the next branch.
  if (loved_her_in_past_life(p) && p.checkcanlove(king, false)) {
    rekindle_love(p, History::PastLifeLove);
    p.addlo0(king, 30);
  } else if (past_life && loyalty_to_ruler(*past_life) >= 70) {
    record_titled(History::PastLifeLoyalty, p, king);
    p.setloyalty(king, loyalty_to_ruler(*past_life));
  } else if (ruler().didsave.contains(p.id)) {
    constexpr int for_a_saved_life = -3;
    p.reben(king, for_a_saved_life);
  } else if (is_smitten(p)) {
    fall_in_love(p);
    return true;
  }
  return false;
}

std::string smitten_words(const person& p) {
  return p.cha == Character::Spirited ? talk::around(400, dns::rename(p.id)) : talk::line(in_character(p, 399));
}

// greet has already set MetRuler by the time this runs, so the first meeting comes in as an
// argument. A past love is rekindled even though loyalty is below zero.
int hostile_line(person& p, bool first_meeting) {
  if (!first_meeting || !loved_her_in_past_life(p)) return one_of({3, 390, 389, 391});
  rekindle_love(p, History::PastLifeLoveDespiteHatred);
  return 2478;
}

// ---- Greetings

std::string words_after_humiliation(const person& p, int stronger, int weaker) {
  if (p.id == stronger) {
    return p.cha == Character::Gentle ? talk::around(1089, dns::renamepjob(weaker)) : talk::line(in_character(p, 1087));
  }
  if (p.id != weaker) return {};
  const bool names_him = is_one_of(p.cha, Character::Aloof, Character::Gentle);
  return (names_him ? dns::renamepjob(stronger) : "") + talk::line(in_character(p, 1091));
}

std::string words_of_grief(int dead) {
  const int line = one_of({1102, 1103, 1104, 1105, 1106, 1107, 1108, 3});
  return (is_one_of(line, 1105, 1107) ? dns::renamepjob(dead) : "") + talk::line(line);
}

/// Empty for one whom the event of the palace visit does not concern.
std::string words_on_visit_event(const person& p) {
  const int first = dns::partype.at_or(0, -1);
  const int second = dns::partype.at_or(1, -1);
  const auto row_for = [&p](int id, int row) { return p.id == id ? talk::line(in_character(p, row)) : ""; };
  switch (dns::partyevent) {
    case VisitEvent::YoungMan: return row_for(first, 1075);
    case VisitEvent::Spouse:
      if (p.id != second) return row_for(first, 1067);
      return talk::line(p.cha == Character::Aloof ? 1075 : in_character(p, 1063));
    case VisitEvent::Owner:
      return p.id == first && p.cha == Character::Wily && p.hastag(Tag::Blind) ? talk::line(1112)
                                                                               : row_for(first, 1071);
    case VisitEvent::Quarrel: return p.id == first ? row_for(first, 1079) : row_for(second, 1083);
    // Here everybody but the first person gets a line as well, so no answer is empty; the same
    // holds for FatalChildbirth.
    case VisitEvent::Childbirth: return p.id == first ? row_for(first, 1098) : talk::line(one_of({1095, 1096, 1097}));
    case VisitEvent::Humiliation: return words_after_humiliation(p, first, second);
    case VisitEvent::FatalChildbirth: return words_of_grief(first);
    default: return {};
  }
}

/// From six lines: the affable, the forbidding, then a row.
int by_manner(const person& p, int first) {
  // With `first` at 1012, the affable say 1012, the forbidding 1013 and the rest 1014 to 1017 by
  // character. Somebody with both tags counts as affable.
  if (p.hastag(Tag::Affable)) return first;
  return p.hastag(Tag::Forbidding) ? first + 1 : in_character(p, first + 2);
}

int everyday_line(const person& p, const Setting& setting) {
  if (is_tender(p)) {
    if (setting.is_private(p)) return private_line(p);
    return by_manner(p, p.hasflag(Flag::SpentNightWithRuler) ? one_of({1000, 1006}) : 1012);
  }
  // A partner gets this far only with love below 30, since is_tender lets in partners from 30 on.
  if (is_rulers_partner(p)) return by_manner(p, 1018);
  if (!is_rulers_child(p)) return p.cha == Character::Spirited ? one_of({84, 85, 95, 389}) : one_of({84, 85, 389});
  if (p.age() < 16) return one_of({64, 65, 66});
  return p.hastag(Tag::Blind) ? one_of({1109, 1110}) : one_of({1109, 1110, 1111});
}

int lovers_party_line(const person& p, const Setting& setting) {
  if (setting.is_party(Party::YearEndFeast) && chance(0.5f)) return one_of({396, 397});
  if (p.hastag(Tag::Affable)) return one_of({126, 127});
  if (p.hastag(Tag::Forbidding)) return one_of({124, 125});
  return one_of(List<List<int>>{{11, 128}, {12, 53}, {11}, {13, 129}}[in_character(p, 0)]);
}

int guests_line(const person& p, const Setting& setting) {
  if (is_rulers_child(p)) {
    return childs_line(p, {64, 65, 66, 510, 511, 512, 514, 519, 520, 521, 273},
                       {1109, 1110, 1111, 509, 64, 67, 68, 69});
  }
  if (const int line = descendants_line(p); line != -1) return line;
  if (setting.is_party(Party::PoetryGathering) && p.pjob() >= Rank::NorthKing) return 458;
  if (dns::localminister.contains(p.job())) return 398;
  if (p.cha == Character::Spirited && !p.hastag(Tag::Blind)) return one_of({84, 10, 85, 95, 389});
  return one_of({84, 10, 85, 389});
}

int party_line(const person& p, const Setting& setting) {
  const bool in_love = is_in_love_with_ruler(p);
  if ((in_love || is_rulers_partner(p)) && setting.is_family_funeral_of(p)) return 123;
  if (p.job() == Post::Monk || !is_tender(p)) return guests_line(p, setting);
  if (is_rulers_partner(p) || p.hasflag(Flag::SpentNightWithRuler)) return lovers_party_line(p, setting);
  // These four are not in row order, since the last character has the lowest number, so they are
  // picked by index.
  return List<int>{15, 16, 17, 14}[in_character(p, 0)];
}

std::string usual_words(const person& p, const Setting& setting) {
  // Comes before the party and visit checks, so neither matters for an overbearing lover met
  // alone.
  if (setting.is_private(p) && p.bahu() && is_in_love_with_ruler(p)) return talk::line(private_line(p));
  if (setting.onparty) return talk::line(party_line(p, setting));
  const std::string words = words_on_visit_event(p);
  return words.empty() ? talk::line(everyday_line(p, setting)) : words;
}

}  // namespace

std::string greet(person& p, const Setting& setting) {
  if (talk::is_infant(p)) return talk::line(infant_line());
  // Returns before MetRuler is set, so a first meeting spoilt by illness still counts as the first
  // next time.
  if (!is_mute(p) && p.hastag(Tag::Ill) && chance(0.3f)) return talk::line(497);

  const bool first_meeting = !p.hasflag(Flag::MetRuler);
  p.addflag(Flag::MetRuler);
  // The mute are marked as met but skip everything below, so no past love or loyalty is awakened
  // in them.
  if (is_mute(p)) return talk::line(Gesture::Silence);
  if (loyalty_to_ruler(p) < 0) return talk::line(hostile_line(p, first_meeting));
  // The order of the tests matters: meet_for_first_time changes the person, so it must run just on
  // a first meeting and not for the ruler's child.
  if (first_meeting && !is_rulers_child(p) && meet_for_first_time(p)) return smitten_words(p);
  return usual_words(p, setting);
}

}  // namespace audience
