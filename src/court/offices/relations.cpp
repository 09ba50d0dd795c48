/*
 * Foretells and carries out the ruler's decisions on a child's mentor, companions and match. The
 * preview functions pass `true` to `addlo` and leave the bonds as they are, while
 * `give_companions` and `order_match` change them. Both sides share `resent_parting`, so the
 * loyalty lost in a parting is the same when shown and when applied. A match ends the old bonds
 * first, then betroths the two, and last lets those who love the ruler resent it.
 */
#include "court/offices/relations.h"

#include <utility>

#include "core/random.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/life/marriage.h"
#include "person/records.h"
#include "state/codes/history.h"
#include "state/store.h"

namespace {

void preview_toward_ruler(int id, int amount) { who(id).addlo(dns::kingid(), amount, true); }

/// The partner who is sent away resents it, and so does one who loved that partner.
void resent_parting(person& p, person& partner, bool preview) {
  partner.addlo(dns::kingid(), -50, preview);
  if (p.getlove(partner.id) >= InLove) p.addlo(dns::kingid(), -30, preview);
}

void preview_parting(person& p) {
  if (dns::checklive(p.par)) resent_parting(p, who(p.par), true);
}

void part_from_partner(person& p) {
  if (!dns::checklive(p.par)) return;
  person& partner = who(p.par);
  // A `waitm` of 0 means married and 3 means still betrothed. This and the entry are settled
  // before the bond is broken, because breaking it may alter the fields they are read from.
  const bool married = p.waitm < 1;
  const Record entry = married
                           ? record_of(History::MarriageDissolvedByRuler, dns::kingid(), titled(partner), titled(p))
                           : record_of(History::BetrothalAnnulledByRuler, titled(p), dns::kingid(), titled(partner));
  partner.addhistory(entry);
  ruler().addhistory(married ? History::RulerDissolvedMarriage : History::RulerAnnulledBetrothal, titled(partner),
                     titled(p));
  p.addhistory(entry);
  married ? p.breakmarry(true) : p.breakpremarry(true);
  resent_parting(p, partner, false);
}

void resent_being_given_away(person& p) {
  if (p.getlove(dns::kingid()) < InLove) return;
  p.blacknum += random_through(1, 49);
  record_titled(History::ResentsRulersMatch, p, dns::kingid());
}

}  // namespace

void preview_mentor(person& child, int mentor) {
  if (dns::checklive(child.ma)) {
    // The grudge spreads to the mentor's pupils, and the child will no longer be one of them.
    auto& pupils = who(child.ma).apps;
    // Remembered so that the preview leaves the set as it found it: a child who was not in it must
    // not be added.
    const bool was_pupil = pupils.erase(child.id);
    preview_toward_ruler(child.ma, -30);
    if (was_pupil) pupils.insert(child.id);
  }
  if (mentor != -1) preview_toward_ruler(mentor, 10);
}

// The amounts add up, so a companion who stays is met in both loops and comes out at -10 + 10 = 0.
void preview_companions(const person& child, int first, int second) {
  for (const int present : {child.fr0, child.fr1}) {
    if (dns::checklive(present)) preview_toward_ruler(present, -10);
  }
  for (const int chosen : {first, second}) {
    if (chosen != -1) preview_toward_ruler(chosen, 10);
  }
}

void preview_match(person& child, int chosen) {
  preview_parting(child);
  if (chosen == -1) return;
  preview_parting(who(chosen));
  who(chosen).addlo(child.id, 30, true);
}

// With 7 and 9 in the slots, choosing (9, 4) is swapped to (4, 9), and (4, 7) to (7, 4). Choosing
// (9, 7) is swapped once, to (7, 9), and the second test then leaves it alone.
void give_companions(person& child, int first, int second) {
  if (first == child.fr1) std::swap(first, second);
  if (second == child.fr0) std::swap(first, second);
  child.setfr(0, first);
  child.setfr(1, second);
}

bool marries_against_family(const person& chosen, const person& child) {
  return who(dns::getboss(chosen.id)).getloyalty(dns::kingid()) < 30 && chosen.getlove(child.id) >= InLove;
}

void order_match(person& child, int chosen) {
  if (chosen == -1) return part_from_partner(child);
  if (!both_adult(child, chosen)) return;
  person& intended = who(chosen);
  // Both must be rid of other partners before `dns::premarry` joins them.
  if (child.par != chosen) part_from_partner(child);
  part_from_partner(intended);
  ruler().addhistory(History::RulerMadeMatch, titled(child), titled(intended));
  dns::premarry(chosen, child.id, false);
  record_for_both(History::BetrothedByDecree, intended, child);
  resent_being_given_away(child);
  resent_being_given_away(intended);
}
