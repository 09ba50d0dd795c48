// Breaking with a spouse or a betrothed, or trying to.

#include <algorithm>

#include "core/random.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/month/telling.h"
#include "person/records.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/rank.h"
#include "state/store.h"

namespace monthly {
namespace {

/// The entries for the four ways in which an attempt can end.
struct Endings {
  int parted;
  int upheld_by_head;
  int partner_too_mighty;
  int jilted;
};

constexpr Endings loveless_marriage{History::EndedLovelessMarriage, History::MarriageUpheldByHead,
                                    History::SpouseTooMightyToLeave, History::LeftDevotedSpouse};
constexpr Endings loveless_betrothal{History::EndedLovelessBetrothal, History::BetrothalUpheldByHead,
                                     History::BetrothedTooMightyToLeave, History::JiltedDevotedBetrothed};
constexpr Endings marriage_against_love{History::EndedMarriageForLove, History::MarriageUpheldAgainstLove,
                                        History::SpouseTooMightyForLove, History::LeftSpouseForLove};
constexpr Endings betrothal_against_love{History::EndedBetrothalForLove, History::BetrothalUpheldAgainstLove,
                                         History::BetrothedTooMightyForLove, History::JiltedBetrothedForLove};

// Either feeling alone is enough, and the limit itself does not count: with 50, a love of 51 binds
// even where loyalty is 0.
bool feels_more_than(const person& p, const person& other, int limit) {
  return p.getlove(other.id) > limit || p.getloyalty(other.id) > limit;
}

/// `beloved` is -1 when `p` wants to be free for nobody's sake.
void try_to_leave(person& p, person& partner, const person& own_head, int beloved) {
  // A waitm below 1 stands for a marriage, 1 or more for a betrothal.
  const bool married = p.waitm < 1;
  const bool for_love = beloved != -1;
  const Endings& endings = for_love ? (married ? marriage_against_love : betrothal_against_love)
                                    : (married ? loveless_marriage : loveless_betrothal);
  // Made before any union is broken, so the titles are taken while the two still belong together.
  const Record cast = record_of(titled(p), for_love ? titled(beloved) : Record{}, titled(partner));
  const int held = married ? Gossip::HeldToMarriage : Gossip::HeldToBetrothal;
  const person& their_head = who(dns::getboss(partner.id));

  // The first case that fits decides. A partner without strong feelings lets go whatever the
  // powers involved; only an unwilling one is defended, first by a stronger head of their own,
  // then by their own weight.
  if (!feels_more_than(partner, p, 50)) {
    record_for({p, partner}, endings.parted, cast);
    p.addpre(-5);
    break_union(p);
  } else if (their_head.bahu() && own_head.eff < their_head.eff) {
    dns::addgossip(held, p.id, partner.id);
    record_for({p, partner}, endings.upheld_by_head, cast, titled(their_head));
  } else if (p.eff < partner.eff - 100) {
    // Reached when `p` is more than 100 below: with the partner at 500, `p` is held back at 399
    // but gets away at 400.
    dns::addgossip(held, p.id, partner.id);
    record_for({p, partner}, endings.partner_too_mighty, cast);
    if (!for_love) partner.blacknum += random_below(10);
  } else {
    record_for({p, partner}, endings.jilted, cast);
    if (!for_love) p.addpre(-5);
    break_union(p);
    partner.addlo(p.id, -50);
    partner.blacknum += random_below(30);
  }
}

bool is_betrothed_far_above(const person& p, const person& partner) {
  return partner.eff - p.eff >= 500 && p.pjob() < Rank::NorthKing && p.waitm >= 1 && !is_rulers_child(p) &&
         !is_rulers_child(partner);
}

void be_slighted(person& p, person& partner) {
  // Whole-number division: 850 against 300 gives 2 and passes, 900 gives 3 and stings. The floor
  // of 1 keeps a `p` at 0 from dividing by zero.
  if (partner.eff / std::max(p.eff, 1) < 3) return;
  dns::addgossip(Gossip::OutmatchedByBetrothed, p.id);
  record_for_both(History::SlightedByBetrothed, p, partner);
  p.addlo(partner.id, -10);
  p.addlove(partner.id, -10);
}

}  // namespace

void break_with_unloved_partner(person& p, const Working& w) {
  // `p` must have a partner: par is used as an id without a test.
  person& partner = who(p.par);
  const bool loves_another = w.beloved != -1 && w.beloved != p.par;
  // Each roll is made only once its conditions hold, and a failed one falls through to the next
  // branch, so one call brings about at most one of the three. Feelings at 29 or below can end the
  // union for nobody's sake; from 30 to 49 it takes a beloved other than the partner.
  if (!feels_more_than(p, partner, 29) && chance(0.1f)) {
    try_to_leave(p, partner, who(w.head), -1);
  } else if (is_betrothed_far_above(p, partner) && chance(0.1f)) {
    be_slighted(p, partner);
  } else if (loves_another && both_adult(p, w.beloved) && !feels_more_than(p, partner, 49) && chance(0.1f)) {
    try_to_leave(p, partner, who(w.head), w.beloved);
  }
}

}  // namespace monthly
