// Partners who live at different places grow cold, or one follows the other.

#include "core/random.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/history.h"
#include "state/store.h"

namespace monthly {
namespace {

bool has_leave_to_visit(const person& p) { return dns::flags[key("feast", p.job())]; }

}  // namespace

// The partner is looked up before any test, so p must have one. The pair is spared if either can
// move or both are 40 or older; at 45 and 38 they can still drift.
void drift_apart(person& p) {
  person& spouse = who(p.par);
  if (p.canmove() || spouse.canmove() || (p.age() >= 40 && spouse.age() >= 40) || !chance(0.1f)) return;
  if (has_leave_to_visit(spouse) || has_leave_to_visit(p)) return;
  spouse.addlove(p.id, random_below(-30, -10));
  p.addlove(spouse.id, random_below(-30, -10));
  spouse.addlo(p.id, random_below(-30, -10));
  p.addlo(spouse.id, random_below(-30, -10));
  record_for_both(History::CoupleDriftedApart, p, spouse);
}

// A spouse p feels loyal to comes first and is followed without a draw; if they already share a
// place, no beloved elsewhere is considered. Otherwise p follows the beloved one time in twenty.
Month follow_partner(person& p) {
  if (!is_adult(p)) return Month::GoesOn;
  if (p.ismarried(false) && is_adult(p.par) && p.getloyalty(p.par) > 0) {
    if (who(p.par).pos == p.pos) return Month::GoesOn;
    p.pos = who(p.par).pos;
    record_titled(History::MovedToSpouse, p, p.pos, p.par);
    return Month::Ends;
  }
  const int beloved = p.findlove();
  // The adult test stands ahead of the look-up because findlove gives -1 when there is nobody.
  if (!is_adult(beloved) || who(beloved).pos == p.pos || !chance(0.05f)) return Month::GoesOn;
  p.pos = who(beloved).pos;
  record_titled(History::MovedToBeloved, p, titled(beloved), p.pos);
  return Month::Ends;
}

}  // namespace monthly
