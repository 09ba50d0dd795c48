// A month in the inner palace: what the consorts do to their rivals, and what they say was done to them.

#include "core/numbers.h"
#include "core/random.h"
#include "court/petitions/cases.h"
#include "court/petitions/filing.h"
#include "person/records.h"
#include "person/royal_family.h"
#include "state/codes/dispute.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/store.h"
#include "turn/sections.h"

namespace {

/// How a mishap ends, as its history entry has it.
enum Outcome : int { Unharmed = 0, Harmed = 1, MemoryLost = 2 };

/// In place of a kind of dispute: the instigator does nothing to the rival but accuse him.
constexpr int FalseComplaint = -1;

bool outranks(const person& higher, const person& lower) { return dns::islpjob(lower.pjob(), higher.pjob()); }

bool is_abuse_of_rank(int kind) { return is_one_of(kind, Dispute::Beat, Dispute::ForcedToKneel, Dispute::Humiliated); }

/// Those who are wronged learn to do wrong.
void harden(person& p, int below) {
  // pick_quarrel reads blacknum, so a consort who has been wronged grows likelier to start a
  // quarrel of his own in a later month.
  p.blacknum += random_below(below);
  p.oc = true;
}

// Stops at the first clash, so a child has at most one a month. Only consorts whom the child
// dislikes are rolled for, yet it is the consort's goodwill that falls.
void clash_with_consort(person& child, const IdList& consorts) {
  for (const int id : consorts) {
    if (child.getloyalty(id) >= 0 || !chance(0.1f)) continue;
    who(id).addlo(child.id, -20);
    record_for_both(History::ClashedWithConsort, child, id);
    return;
  }
}

/// One consort's move against the rival whom he hates most.
class Quarrel {
 public:
  Quarrel(person& instigator, person& rival, const IdList& consorts)
      : instigator_(instigator), rival_(rival), consorts_(consorts) {}

  // The deed comes before the search for a complainant, so goodwill lost through it counts at
  // once: a beaten rival who stood at 5 is at -5 and may now complain. A false complaint returns
  // early because it files its own petition.
  void run() {
    const int kind = draw_deed();
    switch (kind) {
      case FalseComplaint: return complain_falsely();
      case Dispute::PushedIntoPond: push_into_pond(); break;
      case Dispute::Harmed: harm_by_stealth(); break;
      case Dispute::Drugged: drug(); break;
      case Dispute::Framed: frame(); break;
      case Dispute::Slandered: slander(); break;
      case Dispute::Beat: beat(); break;
      default: humiliate();
    }
    if (const int complainant = find_complainant(); complainant != -1) {
      // The 1 stands for a deed that was done; complain_falsely puts 0 in the same field.
      dns::addapply(Petition::Dispute, {kind, complainant, instigator_.id, 1, rival_.id});
    }
  }

 private:
  // Turns the drawn kind into one that can be carried out. Framing needs a First Consort other
  // than the rival, since frame() names the holder in two of its entries, and an abuse of rank
  // needs a rival who does not outrank the instigator. Failing that, the instigator can only
  // accuse.
  int draw_deed() const {
    const int kind = random_through(Dispute::PushedIntoPond, Dispute::Humiliated);
    if (kind == Dispute::Poisoned) return Dispute::Drugged;
    if (is_one_of(kind, Dispute::FalseChild, Dispute::Affair)) return FalseComplaint;
    const bool has_arbiter = rival_.pjob() != Rank::FirstConsort && dns::pjobcontain(Rank::FirstConsort);
    if (kind == Dispute::Framed && !has_arbiter) return FalseComplaint;
    return is_abuse_of_rank(kind) && outranks(rival_, instigator_) ? FalseComplaint : kind;
  }

  void push_into_pond() {
    const bool falls_ill = chance(rival_.hastag(Tag::Frail) ? 0.9f : rival_.hastag(Tag::Robust) ? 0.1f : 0.5f);
    if (falls_ill) rival_.addtag(Tag::Ill);
    record_titled(History::PushedIntoPond, rival_, falls_ill ? Harmed : Unharmed);
  }

  void harm_by_stealth() {
    const int mishap = random_pick<int>(
        {History::FoodTamperedWith, History::PushedIntoPond, History::SnakeInChamber, History::StepsGreased});
    if (chance(0.5f)) return record_titled(mishap, rival_, Unharmed);
    // Half of the mishaps have already ended without harm, so memory is lost in one of forty cases
    // of greased steps: 0.5 times 0.05. The loss takes the place of the illness.
    if (mishap == History::StepsGreased && chance(0.05f)) {
      rival_.lostmemory();
      return record_titled(mishap, rival_, MemoryLost);
    }
    rival_.addtag(Tag::Ill);
    record_titled(mishap, rival_, Harmed);
  }

  void drug() {
    if (rival_.checkpreg(false)) return threaten_pregnancy();
    if (!chance(0.5f)) return record_titled(History::FoundDrugInTime, rival_);
    harden(rival_, 10);
    rival_.addtag(Tag::Ill);
    record_titled(History::SickenedByDrug, rival_);
  }

  void threaten_pregnancy() {
    if (chance(0.6f)) return record_titled(History::TonicTamperedWith, rival_, Unharmed);
    harden(rival_, 30);
    record_titled(chance(0.5f) ? History::TonicTamperedWith : History::MiscarriedFromIncense, rival_, Harmed);
    // Stands last because a miscarriage can kill: the rival is hardened and the entry written
    // while he still lives.
    rival_.dispreg(false);
  }

  void frame() {
    rival_.addpre(-3);
    harden(rival_, 10);
    // One draw settles all four plots, a quarter each: 0.6 is past 0.5 and below 0.75, which gives
    // the forged verse.
    const float plot = random_unit();
    if (plot < 0.5f) {
      record_titled(plot < 0.25f ? History::FramedForTheft : History::FramedForInsolence, rival_,
                    dns::repjobp(Rank::FirstConsort));
    } else {
      record_titled(plot < 0.75f ? History::FramedByForgedVerse : History::FramedForBrokenGift, rival_);
    }
  }

  void slander() {
    for (const int id : consorts_) {
      if (id != rival_.id && chance(0.1f)) who(id).addlo(rival_.id, -random_through(3, 5), false, false);
    }
    record_for({rival_, ruler()}, History::PalaceRumour, titled(rival_), random_through(3, 7));
  }

  void beat() {
    rival_.addtag(Tag::Ill);
    rival_.addlo(instigator_.id, -10);
    harden(rival_, 30);
    const float blow = random_unit();
    const int code = blow < 0.3f   ? History::HadRivalCaned
                     : blow < 0.7f ? History::StruckRival
                                   : History::HadRivalWhipped;
    rival_.addhistory(code, titled(instigator_), titled(rival_));
  }

  void humiliate() {
    rival_.addlo(instigator_.id, -5);
    harden(rival_, 10);
  }

  // Takes the first in list order who bears the instigator ill will and passes his roll, or gives
  // -1. The rival has two rolls, 0.5 and then 0.05, which makes 52.5 percent; anyone else has 5.
  int find_complainant() const {
    for (const int id : consorts_) {
      if (id == instigator_.id || !dns::checklive(id) || who(id).getloyalty(instigator_.id) >= 0) continue;
      if ((id == rival_.id && chance(0.5f)) || chance(0.05f)) return id;
    }
    return -1;
  }

  int draw_false_charge() const {
    int kind = random_through(Dispute::Harmed, Dispute::Witchcraft);
    if (kind == Dispute::Poisoned) kind = Dispute::Drugged;
    // Ruling out a rival without children here also keeps find_pretext from picking out of an
    // empty list.
    const bool implausible = (kind == Dispute::FalseChild && rival_.cds.empty()) ||
                             (is_abuse_of_rank(kind) && rival_.pjob() == Rank::Attendant);
    // A grave charge takes real hatred: at -10 it is softened to slander, at -11 it stands.
    const bool too_cruel = instigator_.getloyalty(rival_.id) >= -10 && is_grave(Petition::Dispute, kind);
    return implausible || too_cruel ? Dispute::Slandered : kind;
  }

  /// The third person of a false charge, or -1 when nobody fits it.
  int find_pretext(int kind) const {
    if (kind == Dispute::FalseChild) {
      const int child = random_pick(rival_.cds.keys());
      return who(child).mo == dns::kingid() ? child : -1;
    }
    if (kind == Dispute::Affair) {
      const int beloved = rival_.findlove();
      return beloved == dns::kingid() ? -1 : beloved;
    }
    if (!is_abuse_of_rank(kind)) {
      const int bystander = random_pick(consorts_);
      return bystander == rival_.id ? -1 : bystander;
    }
    for (const int id : consorts_) {
      if (outranks(rival_, who(id)) && chance(0.2f)) return id;
    }
    return -1;
  }

  void complain_falsely() {
    const int kind = draw_false_charge();
    Record dispute{kind, instigator_.id, rival_.id, 0};
    // Witchcraft needs no third person, so its record ends with the 0 of an untrue charge and
    // passes the test below. Any other charge ends with its pretext, and a pretext of -1 drops the
    // complaint.
    if (kind != Dispute::Witchcraft) dispute.push_back(find_pretext(kind));
    if (dispute.back() != -1) dns::addapply(Petition::Dispute, dispute);
  }

  person& instigator_;
  person& rival_;
  const IdList& consorts_;
};

// A blacknum of 250 gives odds of 25 percent; below 10 the division leaves 0 and nothing ever
// starts. Goodwill begins at 0, so only a disliked consort can become the rival; the lowest wins,
// and the earlier of two equals stays.
void pick_quarrel(person& consort, const IdList& consorts) {
  if (random_unit() * 100 >= static_cast<float>(consort.blacknum / 10)) return;
  int rival = -1;
  int goodwill = 0;
  for (const int id : consorts) {
    if (id == consort.id || !dns::checklive(id) || consort.getloyalty(id) >= goodwill) continue;
    rival = id;
    goodwill = consort.getloyalty(id);
  }
  if (rival != -1) Quarrel(consort, who(rival), consorts).run();
}

// Files at most one petition per child, in the name of the first living consort whose goodwill
// towards the accused is 10 or less and who passes his roll.
void doubt_parentage(const person& child, const IdList& consorts) {
  if (is_one_of(child.mo0, -1, dns::kingid()) || !dns::checklive(child.fa) || !chance(0.05f)) return;
  for (const int id : consorts) {
    if (id == child.fa || !dns::checklive(id) || who(id).getloyalty(child.fa) > 10 || !chance(0.1f)) continue;
    dns::addapply(Petition::Dispute, {Dispute::FalseChild, id, child.fa, 1, child.id});
    return;
  }
}

}  // namespace

void turn::harem_quarrels_month() {
  // One copy serves all three passes. A death midway does not disturb the walk but may leave a
  // dead consort's id in the list, hence the checks for life further down.
  const IdList consorts = dns::getallwife();
  for (const int child : ruler().cds.keys()) {
    if (dns::checklive(child) && who(child).age() >= 8) clash_with_consort(who(child), consorts);
  }
  for (const int id : consorts) {
    if (dns::checklive(id)) pick_quarrel(who(id), consorts);  // a miscarriage may have killed him
  }
  for (const int child : ruler().cds.keys()) doubt_parentage(who(child), consorts);
}
