/*
 * Keeps the ties of a person to mentor, companions, master and house, and moves households from
 * place to place. Lessons and service are stored on both sides, as one id on the pupil or employee
 * and a set of ids on the mentor or master, so both ends are changed together. A move writes the
 * mover's own place first, and employees, spouse and children are then drawn to it. Employees and
 * children go through the same move with households of their own, and the recursion ends because
 * nobody already at the new place is moved again.
 */
#include "person/household.h"

#include "core/numbers.h"
#include "core/random.h"
#include "person/life/creation.h"
#include "person/loyalty.h"
#include "person/records.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/rank.h"
#include "state/registry.h"

namespace {

void dismiss_mentor(person& pupil, person& mentor) {
  record_for_both(History::MentorParted, mentor, pupil);
  ruler().addhistory(History::RulerDismissedMentor, titled(mentor), pupil.id);
  mentor.addlo(dns::kingid(), -30, false, false);
  mentor.apps.erase(pupil.id);
  addlo_both(mentor, pupil, -10, false);
  pupil.ma = -1;
}

void appoint_mentor(person& pupil, person& mentor) {
  record_for_both(History::BecamePupil, pupil, mentor);
  ruler().addhistory(History::RulerChoseMentor, pupil.id, titled(mentor));
  mentor.addlo(dns::kingid(), 10);
  mentor.addlo(pupil.id, 30);
  mentor.apps.insert(pupil.id);
  pupil.addlo(mentor.id, 30);
  pupil.ma = mentor.id;
}

// Neither this nor `appoint_companion` writes the seat, which is left to `setfr`. Lessons the
// companion came to share go on after the parting, since `ma` and `apps` are not touched.
void dismiss_companion(person& p, person& companion) {
  record_for_both(History::CompanionParted, companion, p);
  ruler().addhistory(History::RulerDismissedCompanion, titled(companion), p.id);
  companion.addlo(dns::kingid(), -10, false, false);
  addlo_both(companion, p, -10, false);
}

void appoint_companion(person& p, person& companion) {
  record_for_both(History::BecameCompanion, companion, p);
  ruler().addhistory(History::RulerChoseCompanion, titled(companion), p.id);
  companion.addlo(dns::kingid(), 10);
  addlo_both(companion, p, 15);
}

/// A companion who has no teacher shares the lessons.
void share_mentor(person& companion, person& mentor) {
  // A dead mentor does not count as a teacher and is replaced. The second test keeps a companion
  // who is the mentor from becoming their own pupil.
  if (dns::checklive(companion.ma) || companion.id == mentor.id) return;
  companion.ma = mentor.id;
  companion.addlo(mentor.id, 15);
  mentor.apps.insert(companion.id);
  mentor.addlo(companion.id, 15);
  record_for_both(History::BecamePupil, companion, mentor);
}

bool is_abroad(int place) { return place >= Place::NorthKingdom; }

/// Nobody is taken from a partner who has to stay.
bool can_follow(int id, int place) {
  if (!dns::checklive(id)) return false;
  const person& p = who(id);
  const bool abroad = is_abroad(place);
  // A partner who is dead holds nobody back, and somebody already at `place` has no need to
  // follow.
  return p.pos != place && p.canmove(abroad) && (!dns::checklive(p.par) || who(p.par).canmove(abroad));
}

// Needs the mover's place already changed and the followers not yet moved, so that `loved.pos`
// still tells whom the move parts or brings together. Spouse, master and employees are passed
// over.
void think_of_loved_one(person& mover, int old_place) {
  const int id = mover.findlove();
  if (id == -1 || id == mover.par || id == mover.master || mover.employee.contains(id)) return;
  const person& loved = who(id);
  if (loved.pos == old_place) {
    mover.addhistory(History::MovedAwayFromLove, titled(loved), mover.pos, titled(mover));
  } else if (loved.pos == mover.pos) {
    mover.addhistory(History::MovedNearLove, mover.pos, titled(loved), titled(mover));
  }
}

void bring_employees(const person& employer) {
  for (const int id : employer.employee) {
    if (!can_follow(id, employer.pos)) continue;
    record_titled(History::FollowedEmployer, id, titled(employer), employer.pos);
    dns::changefamipos(id, employer.pos);
  }
}

void bring_child(const person& parent, int child) {
  if (!can_follow(child, parent.pos)) return;
  // Recorded before the move, while the child's `pos` is still the old place.
  record_titled(History::FollowedParent, child, parent.id, who(child).pos, parent.pos);
  dns::changefamipos(child, parent.pos);
}

/// False when the spouse has to stay.
bool bring_spouse(const person& mover, person& spouse, bool keeplpos) {
  if (!spouse.canmove(is_abroad(mover.pos))) return false;
  if (spouse.pos == mover.pos) return true;
  record_titled(History::FollowedSpouse, spouse, mover.id, spouse.pos, mover.pos);
  if (keeplpos) spouse.lpos = spouse.pos;
  // The place is written directly, not through `changefamipos`, so the spouse's employees stay
  // behind. Children of the spouse alone are brought here; those shared with the mover are left to
  // the caller.
  spouse.pos = mover.pos;
  for (const int child : spouse.cds) {
    if (!mover.cds.contains(child)) bring_child(spouse, child);
  }
  return true;
}

/// A spouse of higher grade is too busy to keep the children, unless at the head of a foreign court.
bool sends_children_along(const person& spouse, const person& mover) {
  // A lower number is a higher grade, and 0 is no grade. With the spouse at 3 and the mover at 5
  // the children go along; with 5 and 3, or with either at 0, they stay.
  return spouse.jobl() >= 1 && spouse.jobl() < mover.jobl() &&
         !is_one_of(spouse.pjob(), Rank::NorthKing, Rank::NorthGeneral, Rank::NorthKingsSpouse, Rank::SouthKing,
                    Rank::SouthGeneral, Rank::SouthKingsSpouse);
}

// What makes two people of one house: surname, its `typed` mark and province must all be equal.
struct House {
  int surname;
  bool typed;
  int province;

  bool operator==(const House&) const = default;
};

House house_of(const person& p) { return {p.namel, p.namels, p.prov}; }

/// `joined` ends the walk should anybody be recorded as their own ancestor.
void join_house(person& p, House house, int place, IdSet& joined) {
  if (!joined.insert(p.id)) return;
  // Taken before the fields are overwritten, because the children are compared with the house
  // their parent is leaving. A child who already bears another surname, or is recorded in another
  // province, keeps it together with all below.
  const House old_house = house_of(p);
  p.namel = house.surname;
  p.namels = house.typed;
  p.prov = house.province;
  if (p.canmove()) p.pos = place;
  for (const int child : p.cds) {
    if (dns::checklive(child) && house_of(who(child)) == old_house) join_house(who(child), house, place, joined);
  }
}

}  // namespace

// With -1 a living mentor is dismissed and nobody follows. A new mentor also takes on those
// companions who have no living teacher.
void person::setma(int maid) {
  if (dns::checklive(ma)) dismiss_mentor(*this, who(ma));
  if (maid == -1) return;
  person& mentor = who(maid);
  appoint_mentor(*this, mentor);
  for (const int companion : {fr0, fr1}) {
    if (dns::checklive(companion)) share_mentor(who(companion), mentor);
  }
}

// Type 0 is the first seat and any other value the second. The seat is written last, since until
// then it still names the companion to be dismissed.
void person::setfr(int type, int id0) {
  int& seat = type == 0 ? fr0 : fr1;
  if (id0 != seat && dns::checklive(seat)) dismiss_companion(*this, who(seat));
  if (id0 != -1) {
    appoint_companion(*this, who(id0));
    if (dns::checklive(ma)) share_mentor(who(id0), who(ma));
  }
  seat = id0;
}

void person::clearfr() {
  const bool entitled = is_one_of(pjob_, Rank::Heir, Rank::Prince, Rank::ImperialChild, Rank::Clansman);
  // Clears seats without records or loss of loyalty. Those of other ranks lose both companions;
  // the entitled lose one who is themselves or sits twice. With 5 in both seats, the first keeps 5
  // and the second becomes -1.
  if (!entitled || fr0 == id) fr0 = -1;
  if (!entitled || fr1 == id || fr1 == fr0) fr1 = -1;
}

// Does not take the person out of an earlier master's `employee`; `dmaster` does that and has to
// come first.
void person::setmaster(int id0) {
  if (id0 == -1) return;
  who(id0).employee.insert(id);
  master = id0;
}

void person::dmaster() {
  if (master == -1) return;
  who(master).employee.erase(id);
  master = -1;
}

void person::changelastname(int pid) {
  const person& head = who(pid);
  changelastname0(head.namel, head.namels, head.prov, head.pos);
}

void person::changelastname0(int pnamel, bool pnamels, int pprov, int ppos) {
  IdSet joined;
  join_house(*this, {pnamel, pnamels, pprov}, ppos, joined);
}

int dns::getben(int id) {
  const int place = who(id).pos;
  const int ruler = kingid();  // the walk only reads
  IdList willing;
  for (const int other : posperson[place]) {
    if (other != id && checklive(other) && loyalty_toward(who(other), id, ruler) >= 0 && who(other).age() > 11) {
      willing.push_back(other);
    }
  }
  // One willing person is not yet a choice: with a single candidate a new person is created at the
  // place, and from two on one of them is picked at random.
  return willing.size() >= 2 ? random_pick(willing) : creatranperson(place);
}

void dns::changefamipos(int pid, int pos, bool keeplpos) {
  person& mover = who(pid);
  const int old_place = mover.pos;
  if (pos == old_place) return;
  if (keeplpos) mover.lpos = old_place;
  // Set before anybody follows, because the helpers read the destination from `mover.pos`, and a
  // follower whose ties lead back to the mover then finds the move already done.
  mover.pos = pos;
  think_of_loved_one(mover, old_place);
  bring_employees(mover);

  // A `waitm` of 1 or more means the wedding is still to come. Without a living spouse the
  // children are not brought along.
  if (!checklive(mover.par) || mover.waitm >= 1) return;
  person& spouse = who(mover.par);
  // The children come if the spouse came or was already there. If the spouse has to stay, the
  // grades decide.
  if (!bring_spouse(mover, spouse, keeplpos) && !sends_children_along(spouse, mover)) return;
  for (const int child : mover.cds) bring_child(mover, child);
}

void dns::newbrosublo(int faid, int cid) {
  if (faid == -1) return;
  const person& parent = who(faid);
  const person& newborn = who(cid);
  // `faid` may be either parent, so the partner is compared with both parents of the newborn. The
  // loyalty falls even if the partner is dead, but the record needs a living one.
  if (parent.par != -1 && parent.par != newborn.fa && parent.par != newborn.mo) {
    who(parent.par).addlo(cid, -28);
    if (checklive(parent.par)) record_titled(History::JealousOfStepchild, parent.par, titled(parent), cid);
  }
  for (const int id : parent.cds) {
    // The age limit also passes over the newborn, should it already be among the children.
    if (!checklive(id) || who(id).age() < 5) continue;
    who(id).addlo0(cid, -5);
    record_titled(History::JealousOfNewSibling, id, titled(newborn));
  }
}
