// A parent comes to doubt, or to know, that a child is another's.

#include "core/numbers.h"
#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/month/telling.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/department.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/departments.h"
#include "state/store.h"

namespace monthly {
namespace {

using dns::checklive;

// An unset fa0 (-1) counts as no other father, so it gives no ground for doubt.
bool has_other_father(const person& p) { return p.fa0 != -1 && p.fa0 != p.fa; }

bool has_other_mother(const person& p) { return p.mo0 != -1 && p.mo0 != p.mo; }

// The first living censor whose loyalty to the deceiver is 10 or less files the accusation, and
// the search ends there; when none qualifies, nothing is filed.
void accuse_of_false_bloodline(const person& child, int deceiver) {
  for (const int censor : dns::getdepart(Department::Censorate)) {
    if (!checklive(censor) || who(censor).getloyalty(deceiver) > 10) continue;
    return dns::addapply(Petition::Accusation, {Accusation::FalseBloodline, censor, deceiver, 1, child.id});
  }
}

void turn_on_deceiver(person& child, person& deceived, person& deceiver) {
  if (checklive(deceiver.id)) {
    record_for({child, deceived, deceiver}, History::LearntChildIsAnothers, titled(deceived), child.id, deceiver.id);
    // Love is weighed before the loss of 30 below, so a marriage in which it stands at exactly
    // InLove is not broken here.
    if (deceived.par == deceiver.id && deceived.getlove(deceiver.id) < InLove) deceived.breakmarry(true);
  } else {
    record_for({child, deceived}, History::LearntTooLateChildIsAnothers, titled(deceived), child.id, deceiver.id);
  }
  deceived.addlo(deceiver.id, -50);
  deceived.addlove(deceiver.id, -30);
  deceiver.addpre(-30);
}

void keep_child(person& child, person& parent, int other_parent) {
  tell_once({child.id, parent.id, living_or_nobody(other_parent)}, {History::KeptAnothersChild, child.id, parent.id});
  parent.addlo0(child.id, -20);
  // The tag keeps this child from being taken up again, by uncover_birth_parent itself and by the
  // gate in live_month before raise_doubt_about_parent.
  child.addtag(Tag::Fostered);
  child.addpre(-10);
}

void disown_child(person& child, person& parent, int other_parent) {
  dns::addgossip(Gossip::NotOfTheBlood, child.id, parent.id);
  tell_once({child.id, parent.id, living_or_nobody(other_parent)},
            {History::DisownedAnothersChild, parent.id, child.id});
  parent.addlo0(child.id, -50, false);
  child.blacknum += 50;
  // The tie is cut on both sides, in the parent's list and in the child's own field. The -1 also
  // makes uncover_birth_parent return at once while it stands.
  parent.cds.erase(child.id);
  (child.fa == parent.id ? child.fa : child.mo) = -1;
  child.addpre(-30);
}

}  // namespace

void raise_doubt_about_parent(person& p) {
  if (!has_other_father(p) && !has_other_mother(p)) return;
  // Both parents' records may be read here, so fa and mo must be set, as live_month checks. When
  // both are in question the one with the higher eff doubts: a father at 120 against a mother at
  // 80 gives the father, and a tie gives the mother.
  const bool father_doubts = has_other_father(p) && (!has_other_mother(p) || who(p.fa).eff > who(p.mo).eff);
  person& doubter = who(father_doubts ? p.fa : p.mo);
  const int other_parent = father_doubts ? p.mo : p.fa;
  // A doubter whose oid is the child's other recorded parent counts as that same parent, so no
  // doubt arises.
  const bool is_birth_parent_renamed = doubter.oid() == (father_doubts ? p.fa0 : p.mo0);
  if (is_birth_parent_renamed || !checklive(doubter.id)) return;

  if (checklive(other_parent)) {
    record_for({p, other_parent, doubter}, History::DoubtedChildAndQuarrelled, titled(doubter), p.id, other_parent);
    addlo_both(other_parent, doubter, -10, false);
  } else {
    record_for({doubter, p}, History::DoubtedChild, titled(doubter), p.id);
  }
  doubter.addlo0(p.id, -10, false);
  dns::addgossip(Gossip::ChildLooksUnlike, doubter.id, p.id);
  dns::addgossip(Gossip::CooledTowardChild, doubter.id, p.id);
}

// Acts only when exactly one parent is in question: that one is the deceived, the other the
// deceiver. If the first rare draw succeeds and the deceiver lives, the matter rests for this
// month, with an accusation sought only when the deceived holds one of the three ranks. Otherwise
// a second draw may bring the truth out, which ends the person's month.
Month uncover_birth_parent(person& p) {
  if (has_other_father(p) == has_other_mother(p) || p.fa == -1 || p.mo == -1 || p.hastag(Tag::Fostered)) {
    return Month::GoesOn;
  }
  person& deceived = who(has_other_father(p) ? p.fa : p.mo);
  person& deceiver = who(has_other_father(p) ? p.mo : p.fa);
  if (!checklive(deceived.id)) return Month::GoesOn;

  if (chance(0.005f) && checklive(deceiver.id)) {
    if (is_one_of(deceived.pjob(), Rank::Heir, Rank::Prince, Rank::ImperialChild)) {
      accuse_of_false_bloodline(p, deceiver.id);
    }
    return Month::GoesOn;
  }
  if (!chance(0.005f)) return Month::GoesOn;

  dns::addgossip(Gossip::DoubtsParentage, deceived.id, p.id);
  turn_on_deceiver(p, deceived, deceiver);
  if (deceived.getloyalty(p.id) >= 50) {
    keep_child(p, deceived, deceiver.id);
  } else {
    disown_child(p, deceived, deceiver.id);
  }
  return Month::Ends;
}

}  // namespace monthly
