// The months between a betrothal and its wedding.

#include <algorithm>

#include "core/numbers.h"
#include "person/life/marriage.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/store.h"

namespace monthly {
namespace {

bool has_wedding_request(const person& p) {
  return std::ranges::any_of(dns::apply[Petition::Party], [&p](const Record& party) {
    return party.at_or(0, -1) == Party::Wedding && is_one_of(p.id, party[2], party[3]);
  });
}

void let_betrothal_lapse(person& p, person& partner) {
  record_for({p, partner}, History::BetrothalLapsed, partner.id, p.id);
  for (person* each : {&partner, &p}) {
    each->par = -1;
    each->waitm = 0;
  }
}

void hold_wedding(person& p, person& partner) {
  if (p.hasflag(Flag::AwaitingWeddingFeast) && partner.hasflag(Flag::AwaitingWeddingFeast)) return;
  if (both_adult(p, partner)) return dns::marry(p.id, partner.id, 0, true);
  const person& minor = is_adult(p) ? partner : p;
  p.waitm += 12 * (AdultAge - minor.age());
  partner.waitm = p.waitm;
}

}  // namespace

/// Each of the two counts a month and takes the other along, so once both have begun the wait shortens by two a month.
void count_down_to_wedding(person& p) {
  // The feast may have come to nothing, or the mark may have been taken over with another identity.
  if (p.hasflag(Flag::AwaitingWeddingFeast) && !has_wedding_request(p)) p.removeflag(Flag::AwaitingWeddingFeast);
  if (p.waitm == 1 && p.hasflag(Flag::AwaitingWeddingFeast)) return;
  p.addflag(Flag::BetrothalCounted);
  --p.waitm;

  person& partner = who(p.par);
  const bool gone = !dns::checklive(partner.id);
  if (gone || partner.hasflag(Flag::BetrothalCounted)) partner.waitm = p.waitm;
  if (gone) partner.oc = true;  // the dead are saved only when marked
  if (p.waitm > 0) return;
  if (gone) {
    let_betrothal_lapse(p, partner);
  } else {
    hold_wedding(p, partner);
  }
}

}  // namespace monthly
