/*
 * Carries out what events and the ruler's answers do to people: history entries, loyalty, rank,
 * surname and parentage, and for granted war support a battle between the kingdoms. Accepting a
 * child born outside marriage enters the parent through setfalo; rejecting one only notes the
 * parent in rfa and costs somebody 30 loyalty to the ruler. Where an entry quotes a title, its
 * place before or after the change of rank decides which title is quoted.
 */
#include "screens/event_answers.h"

#include <algorithm>

#include "person/household.h"
#include "person/records.h"
#include "realm/kingdoms.h"
#include "realm/war.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/titles.h"

namespace answers {
namespace {

/// [code, provinces...] goes to the ruler and to their governors.
void record_trouble(int code, const Record& provinces) {
  ruler().addhistory(code, provinces);
  for (const int province : provinces) {
    const int governor = dns::rejobp(province_post(province));
    // Each governor gets the whole list: when unrest spreads from province 3 to 5, both entries
    // name 3 and 5. A post that yields -1 has nobody to record it for.
    if (governor != -1) who(governor).addhistory(code, provinces);
  }
}

void record_fall(int code, int enemy, std::initializer_list<int> victors_ranks) {
  ruler().addhistory(code, enemy);
  for (const int rank : victors_ranks) {
    // An unfilled rank is passed over, so repjobp is asked only for ranks somebody holds.
    if (dns::pjobcontain(rank)) who(dns::repjobp(rank)).addhistory(History::ToppledDynasty);
  }
}

void raise_to(int rank, person& child) {
  child.setpjob(rank);
  child.addpre(10);
}

// The id test keeps a daughter already listed in cds from counting as her own sister. Dead sisters
// do not count.
bool has_living_sister(const person& daughter) {
  return std::ranges::any_of(
      ruler().cds, [&](int id) { return id != daughter.id && dns::checklive(id) && dns::sex(id) == Sex::Female; });
}

// The bearer pays for the refusal, not the child. Her loyalty falls toward the ruler even when the
// parent is the ruler's child.
void disown_newborn(person& bearer, person& child, const person& parent) {
  child.addtag(Tag::Unacknowledged);
  child.rfa = parent.id;
  bearer.addpre(-10);
  bearer.addlo(dns::kingid(), -30);
}

// Here the found person loses the loyalty, unlike a newborn, whose bearer does. The Unacknowledged
// tag is left as it stands.
void turn_away(person& found, const person& parent) {
  found.rfa = parent.id;
  found.addlo(dns::kingid(), -30);
}

/// Moves the asking king's loyalty to the ruler, and his enemy's toward him. False when his throne is empty.
bool answer_king(int kingdom, int code, int gratitude, int enemys_feeling) {
  const int rank = rank_in_kingdom(kingdom, Rank::NorthKing);
  if (!dns::pjobcontain(rank)) return false;
  person& asker = who(dns::repjobp(rank));
  asker.addlo(dns::kingid(), gratitude);
  // The enemy throne may be empty without spoiling the answer; only the asker's empty throne makes
  // it fail.
  const int enemy = king_of_kingdom(other_kingdom(kingdom));
  if (enemy != -1) who(enemy).addlo(asker.id, enemys_feeling);
  record_for({asker, ruler()}, code, dns::kingid(), rank, asker.id);
  return true;
}

}  // namespace

void record_event(const Record& e) {
  switch (e[0]) {
    case Event::UnrestEnded: return record_trouble(History::UnrestEnded, {e[1]});
    case Event::DroughtEnded: return record_trouble(History::DroughtEnded, {e[1]});
    case Event::UnrestBrokeOut: return record_trouble(History::UnrestBrokeOut, {e[1]});
    case Event::UnrestSpread: return record_trouble(History::UnrestSpread, {e[1], e[2]});
    case Event::Flood: return record_trouble(History::Flood, {e[1]});
    // In both falls e[1] is the winner, a kingdom or a rebel army. A conquest credits king and
    // general, a rebellion its leader alone.
    case Event::Conquered:
      return record_fall(History::RealmConquered, e[1],
                         {rank_in_kingdom(e[1], Rank::NorthKing), rank_in_kingdom(e[1], Rank::NorthGeneral)});
    case Event::Overthrown: return record_fall(History::RealmOverthrown, e[1], {Rank::NorthRebelLeader + e[1]});
    default: return;
  }
}

void welcome_imperial_child(person& child) {
  child.changelastname(dns::kingid());
  raise_to(Rank::ImperialChild, child);
  // The 20 is given only while cds is empty, so a newborn already listed there would bring the
  // father 10. A father without a record in persons gets nothing.
  if (person* father = dns::persons.find(child.fa)) father->addpre(ruler().cds.empty() ? 20 : 10);
}

void record_imperial_birth(person& bearer, person& child) {
  record_for({bearer, ruler()}, History::ImperialChildNamed, titled(bearer), child.id);
}

void welcome_grandchild(person& child) {
  raise_to(Rank::Clansman, child);
  // The father gains if one is entered, otherwise the mother; if neither is in persons, nobody
  // does.
  if (person* parent = dns::persons.find(child.fa != -1 ? child.fa : child.mo)) parent->addpre(10);
  child.changelastname(dns::kingid());
}

void record_grandchilds_birth(person& bearer, int other_parent, person& child) {
  bearer.addhistory(History::GrandchildNamed, child.id);
  if (other_parent != -1) who(other_parent).addhistory(History::GrandchildNamed, child.id);
}

void name_newborn(person& child, const std::string& given_name, bool is_rulers_own) {
  // A listed name is stored as its index: found at 12, namefs is false and namef is 12. An
  // unlisted one gives -1, so namef takes a number from gethnamefnum and the text itself is kept
  // in helps under "hnamef" plus that number. The child's sex must be set beforehand, as it
  // selects the list.
  const int listed = (child.sex == Sex::Female ? dns::namef4 : dns::namef3).index_of(given_name);
  child.namefs = listed == -1;
  child.namef = child.namefs ? dns::gethnamefnum() : listed;
  if (child.namefs) dns::helps[key("hnamef", child.namef)] = given_name;
  child.namels = true;
  if (is_rulers_own && child.sex == Sex::Female && !has_living_sister(child)) {
    child.addhistory(History::FirstDaughter, child.id);
    // Comes on top of the 10 from raise_to, so a welcomed first daughter has gained 20.
    child.addpre(10);
  }
  child.oc = ruler().oc = true;
}

void accept_love_child(person& bearer, person& child) {
  child.setfalo(dns::kingid());
  raise_to(Rank::ImperialChild, child);
  record_for({bearer, child, ruler()}, History::LoveChildAccepted, titled(bearer), child.id, dns::kingid());
  dns::newbrosublo(dns::kingid(), child.id);
}

void reject_love_child(person& bearer, person& child) {
  disown_newborn(bearer, child, ruler());
  record_for({bearer, child, ruler()}, History::LoveChildRejected, titled(bearer), child.id, dns::kingid());
}

void accept_love_grandchild(person& bearer, person& child, person& parent) {
  // Runs before setfalo, so its 10 goes by the fa and mo the child had until then.
  welcome_grandchild(child);
  child.setfalo(parent.id);
  record_for({bearer, parent, child, ruler()}, History::LoveGrandchildAccepted, titled(bearer), child.id,
             titled(parent), dns::kingid());
  dns::newbrosublo(parent.id, child.id);
}

void reject_love_grandchild(person& bearer, person& child, person& parent) {
  // rfa notes the ruler's child as parent, not the ruler.
  disown_newborn(bearer, child, parent);
  record_for({bearer, parent, child, ruler()}, History::LoveGrandchildRejected, titled(bearer), child.id,
             titled(parent), dns::kingid());
}

void accept_found_child(person& found) {
  // Recorded before raise_to, so titled(found) is read while the old rank still holds.
  // accept_love_child does it the other way round.
  record_for({found, ruler()}, History::FoundChildAccepted, titled(found), dns::kingid());
  dns::newbrosublo(dns::kingid(), found.id);
  found.setfalo(dns::kingid());
  found.changelastname(dns::kingid());
  raise_to(Rank::ImperialChild, found);
  found.removetag(Tag::Unacknowledged);
}

void reject_found_child(person& found) {
  turn_away(found, ruler());
  record_for({found, ruler()}, History::FoundChildRejected, titled(found), dns::kingid());
}

void accept_found_grandchild(person& found, person& parent) {
  // No raise_to follows here: a found grandchild keeps the present rank, whereas a newborn one
  // becomes a Clansman.
  record_for({parent, found, ruler()}, History::FoundGrandchildAccepted, titled(found), titled(parent), dns::kingid());
  found.setfalo(parent.id);
  found.changelastname(dns::kingid());
  found.removetag(Tag::Unacknowledged);
  dns::newbrosublo(parent.id, found.id);
}

void reject_found_grandchild(person& found, person& parent) {
  turn_away(found, parent);
  record_for({parent, found, ruler()}, History::FoundGrandchildRejected, titled(found), titled(parent), dns::kingid());
}

void grant_war_support(int kingdom) {
  // With the asker's throne empty nothing happens at all: no loyalty moves, no entry, no battle.
  if (!answer_king(kingdom, History::WarSupportGranted, 30, -20)) return;
  const int enemy = other_kingdom(kingdom);
  const int enemys_strength = dns::getkingdompow(enemy);
  // Even an attacker who has become the weaker holds the field with the realm at his side.
  const int strength = std::max(dns::getkingdompow(kingdom), enemys_strength);
  // With strengths 40 and 60 the battle is fought as 60 against 60; with 80 and 60 it stays 80
  // against 60.
  const Record losses = dns::cwar(strength, enemys_strength, dns::getarmypow(kingdom), key("kingdom", kingdom, "army"),
                                  key("kingdom", enemy, "army"), key("army", kingdom));
  // Relies on answer_king having found a king on this throne. Negative losses are entered as 0.
  who(king_of_kingdom(kingdom))
      .addhistory(History::AlliedVictory, kingdom, enemy, std::max(0, losses[0]), std::max(0, losses[1]));
}

// The signs turn round: the asker loses 30 loyalty to the ruler, and the enemy king gains 10
// toward the asker. Nothing depends on the result, so it is dropped.
void refuse_war_support(int kingdom) { answer_king(kingdom, History::WarSupportRefused, -30, 10); }

}  // namespace answers
