/*
 * Decides where the council's members stand on the proposal under debate and whether it would
 * pass. A stance is computed from the member's opposition less the talks held, then stored by post
 * in `dns::ints`. `council_agrees` reads just those stored numbers, so stances must be taken
 * afresh before it is asked.
 */
#include "realm/council.h"

#include "core/log.h"
#include "person/person.h"
#include "realm/opposition.h"
#include "realm/proposals.h"
#include "state/codes/character.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

constexpr int majority = 3;

pro& debated() { return dns::pros[dns::ints["nowpro"]]; }

std::string stance_key(int post) { return key("goveropp", post); }

/// The families of lines in which a kind of proposal is opposed; the character completes the key.
struct Objections {
  int mild;
  int strong;
};
// Also serves as a marker: `objection` compares against its mild family to find the kinds without
// a mild line of their own.
constexpr Objections general_objections{1, 0};

Objections objections_to(int kind) {
  if (is_mission(kind)) return {10, 9};
  if (is_offer(kind)) return {3, 4};
  switch (kind) {
    case Proposal::NameHeir:
    case Proposal::NameFirstConsort: return {3, 2};
    case Proposal::RaiseTroops:
    case Proposal::DisbandTroops: return {5, 4};
    case Proposal::DroughtRelief:
    case Proposal::QuellUnrest: return {general_objections.mild, 6};
    case Proposal::DeclareWar: return {8, 7};
    default: return general_objections;
  }
}

std::string objection(const person& member, int kind, bool strong) {
  if (member.hastag(Tag::Mute)) return strong ? "talkdisagreed0" : "talkdisagreed1";
  const Objections lines = objections_to(kind);
  // Spirited members have two special lines in place of the general mild one. For the exam, with a
  // ruler of 30, the member must be at least 41.
  if (!strong && lines.mild == general_objections.mild && member.cha == Character::Spirited) {
    if (kind == Proposal::FoundExam && member.age() > ruler().age() + 10) return "talkdisagree111";
    if (member.hastag(Tag::Blind)) return "talkdisagree110";
  }
  return key("talkdisagree", strong ? lines.strong : lines.mild, member.cha);
}

std::string assent(const person& member, bool is_proposer) {
  if (member.hastag(Tag::Mute)) return "talkagreed0";
  return key(is_proposer ? "talkagree0" : "talkagree1", member.cha);
}

Stance stance_on(pro& p, const person& member) {
  // The proposer agrees whatever the opposition would be.
  if (member.id == p.pid) return {0, assent(member, true)};
  // An opposition of 12 is strong; one talk leaves 7, which is mild, and three give -3, which is
  // returned as 0. So an agreeing stance is exactly 0, never negative.
  const int opposition = opposition_to(p.content, member) - 5 * p.talk.ensure(member.id);
  if (opposition <= 0) return {0, assent(member, false)};
  return {opposition, objection(member, p.content[0], opposition > 10)};
}

}  // namespace

std::optional<Stance> take_stance(int member) {
  // The test for -1 comes first so that `who` isn't asked about nobody.
  if (member == -1 || !dns::gover.contains(who(member).job())) return std::nullopt;
  Stance stance = stance_on(debated(), who(member));
  dns::ints[stance_key(who(member).job())] = stance.opposition;
  return stance;
}

void persuade(int member) {
  debated().talk.add_to(member, 1);
  take_stance(member);
}

bool council_agrees() {
  int in_favour = 0;
  for (const int post : dns::gover) {
    const int member = dns::rejobp(post);
    if (member == -1) continue;
    // A stored -1 isn't agreement: on a held post it counts as an objection.
    if (dns::ints[stance_key(post)] == 0) {
      ++in_favour;
    } else if (who(member).bahu()) {
      return false;
    }
  }
  return in_favour >= majority;
}

bool root::checkpro() {
  debug_log("checkpro");
  dns::cjobnum();
  int to_persuade = -1;
  int least_opposition = 99999;
  for (const int post : dns::gover) {
    const int member = dns::rejobp(post);
    // Cleared first, so a vacant post doesn't keep the stance of its last holder.
    dns::ints[stance_key(post)] = -1;
    const std::optional<Stance> stance = take_stance(member);
    if (!stance || stance->agrees()) continue;
    // One `bahu` objector settles the matter, so the posts after him aren't asked.
    if (who(member).bahu()) {
      dns::ints["checkprotid"] = member;
      return false;
    }
    // On a tie the earlier post wins: with 7, 4 and 4, the first 4 is chosen. Somebody may be
    // named even when the council agrees.
    if (stance->opposition < least_opposition) {
      least_opposition = stance->opposition;
      to_persuade = member;
    }
  }
  dns::ints["checkprotid"] = to_persuade;
  return council_agrees();
}
