// The months of a pregnancy: its announcement, its dangers and the delivery.

#include "core/numbers.h"
#include "core/random.h"
#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/life/marriage.h"
#include "person/month/groups.h"
#include "person/month/pregnancy_marks.h"
#include "person/records.h"
#include "person/royal_family.h"
#include "state/codes/death.h"
#include "state/codes/dispute.h"
#include "state/codes/event.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "state/tables.h"

namespace monthly {
namespace {

// Both must be -1: a bearer with no partner but a known par0 still counts as having somebody.
bool has_no_partner_at_all(const person& p) { return p.par == -1 && p.par0 == -1; }

// The test for -1 comes first because kingid() can itself be -1; without it, everybody unattached
// would pass for the ruler's partner while there is no ruler.
bool is_rulers_partner(const person& p) { return p.par != -1 && p.par == dns::kingid(); }

// ---- The announcement

void leave_vows(person& p) {
  p.addhistory(History::LeftVowsWithChild, p.id);
  p.addpre(-50);
  p.setjob(Post::None);
}

// A waitm above 0 marks a couple as betrothed, so it is set to 0 for both before they are married.
void hasten_wedding(person& p, person& betrothed) {
  for (person* partner : {&p, &betrothed}) {
    partner->addpre(-10);
    partner->waitm = 0;
  }
  record_for_both(History::WeddingHastenedByChild, p, betrothed);
  dns::marry(p.id, betrothed.id, 1, false);
  dns::addgossip(Gossip::MarriedForChild, p.id, betrothed.id);
}

// A betrothed who is alive, of age and also the other parent brings the wedding forward, and the
// heavier loss below is skipped. Otherwise the bearer loses 20, or 10 if overbearing, and the
// gossip spreads.
void face_scandal(person& p, bool overbearing) {
  if (p.par == p.par0 && p.waitm > 0 && dns::checklive(p.par) && both_adult(p, p.par)) {
    return hasten_wedding(p, who(p.par));
  }
  p.addpre(overbearing ? -10 : -20);
  record_titled(History::PregnantOutOfWedlock, p, overbearing ? 1 : 0);
  dns::addgossip(Gossip::PregnantUnwed, p.id);
}

/// The grade is kept.
void leave_office(person& p) {
  // The entry and the event are made before the post is cleared, since the check for a minister
  // reads the post and titled(p) is taken while it is still held.
  record_titled(History::LeftPostWithChild, p);
  if (dns::minister.contains(p.job())) dns::addevent(Event::MinisterPregnant, titled(p));
  p.setjob(Post::None);
}

// ---- The months of waiting

/// Spends the ruler's gift of this month, if there is one, to avert a misfortune.
bool saved_by_gift(person& p, int code) {
  // The flag is used up, so one gift averts one misfortune. Callers roll for the misfortune first
  // and ask here only when it strikes, which keeps the gift unspent otherwise.
  if (!p.hasflag(Flag::GiftedThisMonth)) return false;
  p.removeflag(Flag::GiftedThisMonth);
  record_titled(code, p);
  return true;
}

/// The month ends when the bearer dies of it.
Month lose_child(person& p, bool announced) { return p.dispreg(announced) ? Month::Ends : Month::GoesOn; }

// The entry is written before the loss, because the loss may kill the bearer. The caller has to
// pass the result on, so that a dead bearer's month stops.
Month miscarry(person& p, int code) {
  record_titled(code, p);
  return lose_child(p, false);
}

// Besides the lost loyalty, the partner's blacknum rises by 10, which makes later rolls against it
// likelier to succeed.
void resent(person& partner, person& bearer, int loyalty_lost) {
  partner.addlo(bearer.id, -loyalty_lost);
  partner.blacknum += 10;
}

void resent_or_forgive_loss(person& partner, person& bearer, int code_of_anger) {
  // Drawn once and kept, so that the change of loyalty and the entry tell the same story: 3 times
  // in 10 anger, otherwise 5 more loyalty.
  const bool angry = chance(0.3f);
  if (angry) {
    resent(partner, bearer, 10);
  } else {
    partner.addlo(bearer.id, 5);
  }
  record_for({bearer, partner}, angry ? code_of_anger : History::ForgaveEndedPregnancy, titled(partner), bearer.id);
}

/// In the palace it passes for a miscarriage, unless a rival sees through it.
Month end_pregnancy_in_palace(person& p) {
  if (lose_child(p, true) == Month::Ends) return Month::Ends;
  for (const int consort : dns::getallwife()) {
    // Only a consort with no loyalty above 0 to the bearer speaks up, with a chance of 1 in 10.
    // The first to do so ends the search, so at most one petition is filed; three such consorts
    // give about 27% in all.
    if (consort == p.id || who(consort).getloyalty(p.id) > 0 || !chance(0.1f)) continue;
    dns::addapply(Petition::Dispute, {Dispute::HarmedImperialHouse, consort, p.id, 1});
    break;
  }
  return Month::GoesOn;
}

// Applies when the child is the living partner's, or par0 names nobody, and the bearer's loyalty
// to the partner is below 0. A blacknum of 40 then gives a 20% chance in the month.
bool turns_against_partners_child(const person& p) {
  return dns::checklive(p.par) && p.getloyalty(p.par) < 0 && is_one_of(p.par0, p.par, -1) &&
         percent_chance(p.blacknum / 2);
}

// The palace case leaves first, with no gossip. Elsewhere an indifferent partner takes no part,
// while one who cares either stops the attempt, 3 times in 10, and the pregnancy goes on, or
// learns of the loss and reacts to it.
Month act_against_partners_child(person& p) {
  if (is_rulers_partner(p)) return end_pregnancy_in_palace(p);
  person& partner = who(p.par);
  dns::addgossip(Gossip::ActedAgainstPregnancy, p.id);
  const int love = partner.getlove(p.id);
  // A partner in love is never indifferent. Short of that, loyalty and love must both reach 1 for
  // the partner to care: loyalty 20 with love 0 still counts as indifferent.
  const bool indifferent = love < InLove && (partner.getloyalty(p.id) < 1 || love < 1);
  if (indifferent) return miscarry(p, History::EndedPregnancy);
  if (chance(0.3f)) {
    resent(partner, p, 20);
    record_for({p, partner}, History::EnragedByAttemptOnPregnancy, titled(partner), p.id);
    return Month::GoesOn;
  }
  record_for({p, partner}, History::EndedPregnancy, titled(p));
  // The partner's reaction is left out when the bearer dies of the loss.
  if (lose_child(p, false) == Month::Ends) return Month::Ends;
  resent_or_forgive_loss(partner, p, History::EnragedByEndedPregnancy);
  return Month::GoesOn;
}

/// The ruler's child is no burden to a bearer who has nobody to hide it from.
bool must_hide_other_parent(const person& p) {
  // There is nothing to hide without the flag, or when the partner is also the other parent.
  if (!p.hasflag(Flag::ConceivedOutOfWedlock) || p.par == p.par0) return false;
  return p.par0 != dns::kingid() || dns::checklive(p.par);
}

// Unlike act_against_partners_child, this spreads the gossip before the palace case is split off.
// A living partner finds out in time 3 times in 10, and then the pregnancy goes on; a partner who
// is dead or absent has no say.
Month act_against_lovers_child(person& p) {
  dns::addgossip(Gossip::ActedAgainstPregnancy, p.id);
  if (is_rulers_partner(p)) return end_pregnancy_in_palace(p);
  if (dns::checklive(p.par) && chance(0.3f)) {
    resent(who(p.par), p, 20);
    p.addhistory(History::EnragedByAnothersChild, titled(p.par), p.id);
    return Month::GoesOn;
  }
  if (miscarry(p, History::EndedPregnancy) == Month::Ends) return Month::Ends;
  if (dns::checklive(p.par)) resent_or_forgive_loss(who(p.par), p, History::EnragedByAnothersLostChild);
  return Month::GoesOn;
}

// The sum is halved at the end. Ill and frail gives 0.25 + 0.2 = 0.45, so 0.225, and a gift lowers
// that to 0.2. With neither tag a gift brings the danger down to 0.
float danger_of_childbirth(const person& p) {
  float danger = p.hastag(Tag::Ill) ? 0.25f : 0.05f;
  if (p.hastag(Tag::Frail)) danger += 0.2f;
  if (p.hasflag(Flag::GiftedThisMonth)) danger -= 0.05f;
  return danger * 0.5f;
}

}  // namespace

// Relies on the ten flags having consecutive values, so that mark + 1 is the next month. The last
// mark stays as it is until something else removes it. If a person carries several marks, only the
// earliest moves on.
void advance_pregnancy(person& p) {
  const int mark = pregnancy_mark(p);
  if (mark == NotPregnant || mark == Flag::Pregnancy9) return;
  p.removeflag(mark);
  p.addflag(mark + 1);
}

void announce_pregnancy(person& p) {
  // Ends the pregnancy without a word: the mark goes before any gossip, entry or tag has been
  // made.
  if (has_no_partner_at_all(p)) return p.removeflag(pregnancy_mark(p));
  dns::addgossip(Gossip::Pregnant, p.id);
  record_titled(History::PregnancyAnnounced, p);
  p.addtag(Tag::Pregnant);

  const bool overbearing = p.bahu();
  if (is_rulers_partner(p)) {
    dns::addevent(Event::ConsortPregnant, p.pjob(), p.id);
  } else if (p.job() == Post::Monk) {
    // This sets the post to None, so the check for an office at the end no longer sees a monk.
    leave_vows(p);
  } else if ((!dns::checklive(p.par) || p.waitm > 0) && p.hasflag(Flag::ConceivedOutOfWedlock)) {
    face_scandal(p, overbearing);
  }
  if (!overbearing && p.job() > Post::Heir) leave_office(p);
}

// At most one thing happens in a month, as each case that strikes returns at once, even when a
// gift averts it. For a bearer both ill and frail, the frailty roll comes only if the illness roll
// misses: 0.1 + 0.9 × 0.05 = 14.5% in all.
Month carry_child(person& p) {
  if (p.hastag(Tag::Ill) && chance(0.1f)) {
    if (saved_by_gift(p, History::GiftSavedChildFromIllness)) return Month::GoesOn;
    return miscarry(p, History::MiscarriedInIllness);
  }
  if (p.hastag(Tag::Frail) && chance(0.05f)) {
    if (saved_by_gift(p, History::GiftSavedChildFromFrailty)) return Month::GoesOn;
    return miscarry(p, History::MiscarriedFromFrailty);
  }
  if (turns_against_partners_child(p)) return act_against_partners_child(p);
  if (must_hide_other_parent(p) && chance(0.05f)) return act_against_lovers_child(p);
  return Month::GoesOn;
}

Month deliver(person& p) {
  if (has_no_partner_at_all(p)) return lose_child(p, true);
  // The gift helps twice. It lowers the danger while the flag is still set, and if the roll goes
  // badly all the same, it is spent to save the bearer. The order matters, because saved_by_gift
  // removes the flag that danger_of_childbirth reads.
  if (chance(danger_of_childbirth(p)) && !saved_by_gift(p, History::GiftSavedBearer)) {
    p.dead(Death::Labour);
    return Month::Ends;
  }
  p.birth0(-1);
  // Asked after the birth, so that a bearer who does not live through it has no further month.
  return p.live() ? Month::GoesOn : Month::Ends;
}

}  // namespace monthly
