#include "court/parties/offences.h"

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

person& side_of(person& p, bool alone) { return alone || p.pjob() >= Rank::NorthKing ? p : who(dns::getbigboss(p.id)); }

bool is_powerful(const person& p) { return p.eff >= great_power || p.has_high_grade() || p.ishougong(); }

/// The aggrieved, if bold enough; else a willing censor, or -1.
int find_accuser(const person& aggrieved, const person& accused) {
  if (aggrieved.getloyalty(accused.id) <= 9 && aggrieved.eff >= great_power) return aggrieved.id;
  for (const int id : dns::getdepart(Department::Censorate)) {
    if (id != accused.id && who(id).getloyalty(accused.id) <= 0 && dns::checklive(id) && chance(0.05f)) return id;
  }
  return -1;
}

void accuse(int kind, const person& aggrieved, const person& accused, const person& victim) {
  const int accuser = find_accuser(aggrieved, accused);
  if (accuser == -1) return;
  const Record accusation{kind, accuser, accused.id, 1, victim.id};
  (root::onparty ? dns::addtempapply : dns::addapply)(Petition::Accusation, accusation);
}

void take_to_task(const Offence& offence, person& aggrieved, person& offender, person& victim) {
  offender.addlo(aggrieved.id, offence.resentment);
  const Record charge = record_of(offence.kind, titled(aggrieved), titled(offender), titled(victim));
  if (!chance(0.3f)) return record_for({victim, offender, aggrieved}, History::FamilysChargeCameToNothing, charge);
  record_for({victim, offender, aggrieved}, History::PunishedOnFamilysCharge, charge, offence.punishment);
  offender.punish(offence.punishment, no_punisher, -1);
}

}  // namespace

void dns::checkfamiapply0(int type, int id1, int id2, int tid1, int tid2) {
  person& victim = who(id1);
  person& offender = who(id2);
  if (victim.getloyalty(id2) > 30) return;
  person& aggrieved = side_of(victim, tid1 == 1);
  const person& answerable = side_of(offender, tid2 == 1);
  if (aggrieved.getloyalty(answerable.id) > 30 || !checklive(aggrieved.id)) return;
  if (aggrieved.id == id2 || aggrieved.id == answerable.id) return;

  const Offence* offence = find_offence(type);
  if (is_powerful(answerable)) {
    accuse(offence && answerable.id != id2 ? offence->familys_kind : type, aggrieved, answerable, victim);
  } else if (offence) {
    take_to_task(*offence, aggrieved, offender, victim);
  }
}
