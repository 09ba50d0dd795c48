#include "court/parties/offences.h"

#include <optional>
#include <utility>

#include "core/random.h"
#include "court/petitions/filing.h"
#include "person/family.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/department.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/punishment.h"
#include "state/codes/rank.h"
#include "state/departments.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

constexpr int great_power = 500;
/// A punishment that nobody in particular is resented for.
constexpr int no_punisher = -2;

struct Offence {
  int kind;
  int familys_kind;  ///< the charge against the head of the offender's family
  int resentment;    ///< of an offender who is taken to task
  int punishment;
};

constexpr Offence offences[] = {
    {Accusation::AttemptOnLife, Accusation::KinsAttemptOnLife, -80, Punishment::Execution},
    {Accusation::Brawling, Accusation::KinsBrawling, -10, Punishment::Caning},
    {Accusation::LaxWatch, Accusation::LaxWatch, -50, Punishment::Dismissal},
};

const Offence* find_offence(int kind) {
  for (const Offence& offence : offences) {
    if (offence.kind == kind) return &offence;
  }
  return nullptr;
}

/// The heads of families found by one grievance, kept for the next: the two sides of a brawl each ask the other's
/// family to answer, and an old house takes long to search. Each family's candidates are kept with its head, so that
/// when only loyalties have changed since, the head is chosen again among them without walking the family again.
struct KnownHeads {
  struct Known {
    dns::FamilyHeads family;
    int head;
  };
  std::optional<Known> known[2];
  bool loyalties_moved = false;  ///< since the kept heads were chosen

  int head_of(int id) {
    if (loyalties_moved) {
      for (std::optional<Known>& kept : known) {
        if (kept) kept->head = kept->family.head();
      }
      loyalties_moved = false;
    }
    for (const std::optional<Known>& kept : known) {
      if (kept && kept->family.member() == id) return kept->head;
    }
    dns::FamilyHeads family(id);
    const int head = family.head();
    for (std::optional<Known>& kept : known) {
      if (!kept) {
        kept.emplace(std::move(family), head);
        break;
      }
    }
    return head;
  }
  /// Nothing but loyalties has changed since the heads were found.
  void loyalties_changed() { loyalties_moved = true; }
  /// Anything may have changed.
  void forget() {
    for (std::optional<Known>& kept : known) kept.reset();
    loyalties_moved = false;
  }
};

person& side_of(person& p, bool alone, KnownHeads& known) {
  return alone || p.pjob() >= Rank::NorthKing ? p : who(known.head_of(p.id));
}

bool is_powerful(const person& p) { return p.eff >= great_power || p.has_high_grade() || p.ishougong(); }

/// The aggrieved, if bold enough; else a willing censor, or -1.
int find_accuser(const person& aggrieved, const person& accused) {
  if (aggrieved.getloyalty(accused.id) <= 9 && aggrieved.eff >= great_power) return aggrieved.id;
  for (const int id : dns::getdepart(Department::Censorate)) {
    if (id != accused.id && who(id).getloyalty(accused.id) <= 0 && dns::checklive(id) && chance(0.05f)) return id;
  }
  return -1;
}

/// Whether an accusation was filed.
bool accuse(int kind, const person& aggrieved, const person& accused, const person& victim) {
  const int accuser = find_accuser(aggrieved, accused);
  if (accuser == -1) return false;
  const Record accusation{kind, accuser, accused.id, 1, victim.id};
  (root::onparty ? dns::addtempapply : dns::addapply)(Petition::Accusation, accusation);
  return true;
}

/// Whether the offender was punished.
bool take_to_task(const Offence& offence, person& aggrieved, person& offender, person& victim) {
  offender.addlo(aggrieved.id, offence.resentment);
  const Record charge = record_of(offence.kind, titled(aggrieved), titled(offender), titled(victim));
  if (!chance(0.3f)) {
    record_for({victim, offender, aggrieved}, History::FamilysChargeCameToNothing, charge);
    return false;
  }
  record_for({victim, offender, aggrieved}, History::PunishedOnFamilysCharge, charge, offence.punishment);
  offender.punish(offence.punishment, no_punisher, -1);
  return true;
}

/// `dns::checkfamiapply0` with the heads of families that `known` holds. The resentment of one taken to task spreads
/// through loyalties and so may make a head an enemy, or another no longer one: the heads are chosen again among the
/// same candidates. They are forgotten when anything more is written: an accusation may be judged at once, and a
/// punishment may kill, end a marriage or take a post, any of which can change who could head a family.
void check_family_grievance(int type, int id1, int id2, int tid1, int tid2, KnownHeads& known) {
  person& victim = who(id1);
  person& offender = who(id2);
  if (victim.getloyalty(id2) > 30) return;
  person& aggrieved = side_of(victim, tid1 == 1, known);
  const person& answerable = side_of(offender, tid2 == 1, known);
  if (aggrieved.getloyalty(answerable.id) > 30 || !dns::checklive(aggrieved.id)) return;
  if (aggrieved.id == id2 || aggrieved.id == answerable.id) return;

  const Offence* offence = find_offence(type);
  if (is_powerful(answerable)) {
    if (accuse(offence && answerable.id != id2 ? offence->familys_kind : type, aggrieved, answerable, victim)) {
      known.forget();
    }
  } else if (offence) {
    if (take_to_task(*offence, aggrieved, offender, victim)) {
      known.forget();
    } else {
      known.loyalties_changed();
    }
  }
}

}  // namespace

void dns::checkfamiapply0(int type, int id1, int id2, int tid1, int tid2) {
  KnownHeads known;
  check_family_grievance(type, id1, id2, tid1, tid2, known);
}

void dns::check_both_families(int type, int id1, int id2) {
  KnownHeads known;
  check_family_grievance(type, id1, id2, 0, 0, known);
  check_family_grievance(type, id2, id1, 0, 0, known);
}
