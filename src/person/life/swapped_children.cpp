/*
 * Works out what a revealed exchange of infants does to one child, `p0`, with `p1` as the other.
 * One step spreads the news and moves the parents' feelings, one settles how the children and
 * families regard each other, and one tests the partner and any love that has turned out to be
 * between kin. `fa` and `mo` are read as the parents who raised a child, so the parents of `p1`
 * stand for the birth parents of `p0`. The links must therefore still be the old ones when the
 * first two steps run.
 */
#include "person/life/swapped_children.h"

#include "core/numbers.h"
#include "core/random.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/life/identity.h"
#include "person/life/marriage.h"
#include "person/records.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace {

// Holds two ids, one or none, so callers that loop over it need no test of their own for a dead or
// unknown parent.
IdList living_parents(const person& p) {
  IdList parents{p.fa.value(), p.mo.value()};
  parents.remove_if([](int id) { return !dns::checklive(id); });
  return parents;
}

bool is_attached(const person& p, int to) { return p.getlove(to) >= 50 || p.getloyalty(to) >= 50; }

/// How many of the two parents, who must be alive, are attached to the other.
int warmth_of_home(const person& child) {
  // Each answer counts as 0 or 1, so the sum runs from 0 to 2. Both parents are looked up without
  // a test, which is why the caller counts the living ones first.
  return is_attached(who(child.fa), child.mo) + is_attached(who(child.mo), child.fa);
}

void find_warmer_home(person& child, const person& other) {
  if (living_parents(child).size() < 2 || living_parents(other).size() < 2) return;
  // Only the full contrast counts: 2 there against 0 here passes, while 2 against 1 changes
  // nothing.
  if (warmth_of_home(other) < 2 || warmth_of_home(child) > 0) return;
  child.blacknum -= 10;
  child.addhistory(History::FoundLovingHome, child.id);
  child.addlo0(other.fa, 10);
  child.addlo0(other.mo, 10);
}

void blame_foster_family(const person& dead_child, const person& other) {
  for (const int id : living_parents(other)) {
    for (const int foster_parent : {dead_child.fa.value(), dead_child.mo.value()}) {
      // The blamed need only be known, not alive; the parents who blame them must be living.
      if (foster_parent != -1) who(id).addlo(foster_parent, -50);
    }
    who(id).addhistory(History::BlamedFosterFamily, id, other.id);
  }
}

// With `random_unit` running from 0 to 1, a `blacknum` of 30 gives about 30 chances in 100, and
// one of 0 or less gives none.
bool turns_spiteful(const person& p) { return random_unit() * 100 < static_cast<float>(p.blacknum); }

void take_to(person& child, const person& other, int loyalty, int code) {
  child.addlo0(other.id, loyalty);
  child.addhistory(code, child.id, other.id);
}

// The draws follow one another, so spite gets only what the first tenth leaves: a `blacknum` of 50
// gives about 45 in 100, not 50. Pity is not drawn but follows from standing.
void meet_on_going_home(person& child, const person& other) {
  if (chance(0.1f)) {
    take_to(child, other, 30, History::DrawnToChangeling);
    // Asked after the loyalty has been added, because `checkfallin` refuses a love toward someone
    // for whom loyalty is below zero.
    if (child.checkfallin(other.id, false)) child.addlove(other.id, 50);
  } else if (turns_spiteful(child)) {
    take_to(child, other, -50,
            is_rulers_child(other) ? History::ResentedPalaceChangeling : History::ResentedChangeling);
  } else if (child.eff > other.eff + 100 || is_rulers_child(child)) {
    take_to(child, other, 10, History::PitiedChangeling);
  }
}

// At a `blacknum` of 20, about 20 in 100 turn spiteful, 40 wish the other well and 40 feel nothing
// of note. The gossip about the other child's parents goes out in each case.
void meet_on_staying(person& child, const person& other) {
  if (turns_spiteful(child)) {
    take_to(child, other, -50, History::ResentedChildWhoWentHome);
  } else if (chance(0.5f)) {
    take_to(child, other, 50, History::WishedOtherChildWell);
  }
  for (const int id : living_parents(other)) dns::addgossip(Gossip::RaisedAnothersChild, id);
}

void reconsider_marriage(person& child, const person& other, person& spouse) {
  // The gap must be more than 300: a spouse at 200 is left by a child at 501 but not at 500. Only
  // the feelings of the one who has the higher `eff` can save the marriage.
  if (spouse.eff + 300 < child.eff && !is_attached(child, spouse.id)) {
    record_for_both(History::RisenChildDivorced, child, spouse);
    child.breakmarry(true);
    spouse.addlo(child.id, -50);
    dns::addgossip(Gossip::RisenChildDivorces, child.id, spouse.id);
  } else if (child.eff + 300 < spouse.eff && !is_attached(spouse, child.id)) {
    record_for({child, spouse}, History::FallenChildWasDivorced, child.id, other.id, titled(spouse));
    child.breakmarry(true);
    child.addlo(spouse.id, -50);
    dns::addgossip(Gossip::FallenChildDivorced, child.id, spouse.id);
  }
}

void reconsider_humbler_match(person& child, person& betrothed) {
  // The child now stands higher, so the child's love alone decides; in `reconsider_greater_match`
  // the betrothed's does.
  if (child.getlove(betrothed.id) >= InLove) {
    record_for_both(History::RisenChildKeptBetrothal, child, betrothed);
    dns::addgossip(Gossip::RisenChildKeepsBetrothal, child.id, betrothed.id);
    return;
  }
  record_for_both(History::RisenChildBrokeBetrothal, child, betrothed);
  child.breakpremarry(true);
  betrothed.addlo(child.id, -30);
}

/// The match was made with a family, and may hold with its true child.
bool match_passes_to(const person& other, const person& betrothed) {
  if (!dns::checklive(other.id) || !other.canmarry() || other.sex == betrothed.sex) return false;
  if (!both_adult(other, betrothed)) return false;
  const int head = dns::getboss(other.id);
  const int their_head = dns::getboss(betrothed.id);
  // One head over both is enough. Otherwise the loyalty asked for is that of the betrothed's head
  // toward the other child's head, not the reverse.
  return head == their_head || who(their_head).getloyalty(head) >= 50;
}

void reconsider_greater_match(person& child, person& other, person& betrothed) {
  if (betrothed.getlove(child.id) >= InLove) {
    record_for_both(History::FallenChildKeptBetrothal, child, betrothed);
    dns::addgossip(Gossip::FallenChildKeepsBetrothal, child.id, betrothed.id);
    return;
  }
  // Settled before the old betrothal is broken, since the record written first must already say
  // whether the match passes on.
  const bool passes = match_passes_to(other, betrothed);
  if (passes) {
    record_for({child, other, betrothed}, History::BetrothalFollowedSwap, child.id, other.id, titled(betrothed));
  } else {
    record_for({child, betrothed}, History::FallenChildLostBetrothal, child.id, titled(betrothed));
  }
  child.breakpremarry(true);
  child.addlo(betrothed.id, -30);
  if (!passes) return;
  // Made only after `breakpremarry`, so the betrothed is not promised to two people at once.
  dns::premarry(other.id, betrothed.id, true);
  dns::addgossip(Gossip::BetrothalFollowsSwap, child.id, other.id, betrothed.id);
}

void reconsider_partner(person& child, person& other, const IdSet& blood_kin) {
  person& partner = who(child.par);
  // Done first because the branches below weigh the partner's `eff` against the child's.
  partner.reseteff();
  const bool married = child.waitm < 1;
  // The order matters: shared blood ends even a tie to the ruler, and the ruler's marriage stands
  // before any weighing of `eff`. Among betrothals an equal `eff`, such as 400 and 400, goes to
  // `reconsider_greater_match`.
  if (blood_kin.contains(partner.id)) {
    part_from_kin(child);
  } else if (partner.id == dns::kingid()) {
    if (married) return;
    record_for({child, partner}, History::SwapEndedRulersBetrothal, child.id, other.id);
    child.breakpremarry(true);
  } else if (married) {
    reconsider_marriage(child, other, partner);
  } else if (partner.eff < child.eff) {
    reconsider_humbler_match(child, partner);
  } else {
    reconsider_greater_match(child, other, partner);
  }
}

/// A dead child's widowed partner may have been matched again; that match is none of the child's affair.
bool still_has_partner(const person& child) {
  // The ruler counts as partner without a look at whom the ruler's own `par` names.
  return dns::checklive(child.par) && (child.par == dns::kingid() || who(child.par).par == child.id);
}

}  // namespace

void dns::childchange0(person& p0, person& p1, bool p0huan) {
  if (!checklive(p0.id)) return;
  const Record news{p0huan ? History::SwappedChildWentHome : History::SwappedChildStayed, p0.id, p0.getfamifa(),
                    p1.getfamifa()};
  if (p0huan) {
    addgossip(Gossip::SwappedChildGoesHome, p0.id);
  } else {
    p0.addtag(Tag::Fostered);
    addgossip(Gossip::SwappedChildStays, p0.id, p1.id);
  }
  record_for({p0, p1}, news);
  for (const int id : living_parents(p0)) who(id).addhistory(news);
  for (const int id : living_parents(p1)) {
    person& birth_parent = who(id);
    // Someone who is a parent of both children has already had the news in the loop above, and is
    // not told twice.
    if (!is_one_of(id, p0.fa.value(), p0.mo.value())) birth_parent.addhistory(news);
    if (!chance(0.5f)) continue;
    birth_parent.addlo(p0.id, p0huan ? 30 : -10);
    record_titled(p0huan ? History::WelcomedBirthChild : History::HurtByBirthChild, birth_parent, p0.id);
  }
  if (p0huan) find_warmer_home(p0, p1);
}

void dns::childchange1(person& p0, person& p1, bool p0huan, bool p1huan) {
  const bool alive = checklive(p0.id);
  // Stands before the test on `p1`, so the blame falls even when both children are dead.
  if (!alive) blame_foster_family(p0, p1);
  if (!checklive(p1.id)) return;
  if (p0huan && alive) {
    meet_on_going_home(p0, p1);
  } else if (p1huan) {
    meet_on_staying(p0, p1);
  }
}

void dns::childchange2(person& p0, person& p1) {
  const IdSet blood_kin(getbloodfami1(p0.id));
  if (still_has_partner(p0)) reconsider_partner(p0, p1, blood_kin);

  const auto is_living_kin = [&blood_kin](int id) { return blood_kin.contains(id) && checklive(id); };
  // Walks a copy, so that changes made to `p0.love` while a love is renounced cannot upset the
  // loop.
  for (const auto& [id, value] : IdMap(p0.love)) {
    if (value >= InLove && is_living_kin(id)) renounce_kin_love(p0, who(id), id);
  }
  // `relove` holds the loves that others bear `p0`, so here the roles of lover and loved are
  // turned round.
  for (const auto& [id, value] : IdMap(p0.relove)) {
    if (value >= InLove && is_living_kin(id)) renounce_kin_love(who(id), p0, p0.id);
  }
  // Asked afresh, because the steps above may have ended the match; a betrothal, with `waitm` at 1
  // or more, is left out.
  if (still_has_partner(p0) && p0.waitm < 1) changemarrypjob(p0, who(p0.par));
}
