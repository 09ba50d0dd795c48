// The ruler takes a consort.

#include "core/numbers.h"
#include "core/random.h"
#include "court/petitions/requests.h"
#include "person/household.h"
#include "person/kinship.h"
#include "person/life/breakup.h"
#include "person/records.h"
#include "person/royal_family.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

// Parts p from a living spouse or betrothed other than the ruler. The partner holds the loss
// against the ruler: 30 loyalty. A waitm below 1 counts as wedded, so it is read before
// untie_couple touches the pair.
void leave_partner(person& p) {
  if (!dns::checklive(p.par) || p.par == dns::kingid()) return;
  person& partner = who(p.par);
  const int parting = p.waitm < 1 ? History::Divorced : History::BetrothalBroken;
  untie_couple(p, partner);
  partner.addlo(dns::kingid(), -30);
  record_for_both(parting, partner, p);
}

void break_vows(person& p) {
  if (p.job() != Post::Monk) return;
  p.addhistory(History::LeftVowsToMarry, p.id);
  p.addpre(-40);
  ruler().addpre(-5);
}

// Companions are stored by id in fr0 and fr1, so every living person has to be searched to clear
// the slots that name p.
void leave_schoolroom(const person& p) {
  for (const int id : dns::liveperson) {
    person& pupil = who(id);
    for (int* companion : {&pupil.fr0, &pupil.fr1}) {
      if (*companion != p.id) continue;
      *companion = -1;
      pupil.oc = true;
    }
  }
}

void stir_jealousy() {
  for (const int id : dns::getallwife()) {
    person& consort = who(id);
    consort.addlo(dns::kingid(), -random_through(0, 2));
    // Consorts below InLove stop here; those in love also gain up to 4 blacknum.
    if (consort.getlove(dns::kingid()) < InLove) continue;
    consort.blacknum += random_through(0, 4);
    consort.oc = true;
  }
}

float prestige_of(int rank) {
  if (rank == Rank::FirstConsort) return 30;
  if (between(rank, Rank::NobleConsort, Rank::VirtuousConsort)) return 15;
  if (rank == Rank::LesserConsort) return 10;
  return rank == Rank::Attendant ? 5 : 0;
}

}  // namespace

void dns::takewife0(int type, int pid) {
  person& p = who(pid);
  if (!both_adult(p, ruler())) return;
  // Written before the post and rank change below, so titled(p) is taken from the former standing.
  ruler().addhistory(History::TakenAsConsort, titled(p), type);
  leave_partner(p);
  break_vows(p);
  leave_schoolroom(p);
  stir_jealousy();

  p.par = kingid();
  p.setpjob(type);
  p.setjob(Post::None);
  p.setjobl(0);
  p.waitm = 0;
  changefamipos(pid, Place::Capital, true);
  p.addpre(prestige_of(type));

  reindex_posts_and_ranks();
  // With par now set to the ruler, a pending BecomeConsort request from the same person counts as
  // overtaken and is blanked.
  root::clearapply3();
}
