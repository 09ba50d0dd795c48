/*
 * Carries out the ruler's gifts, rebukes, pardons and elevations by changing the persons' loyalty,
 * prestige and rank and writing their histories. Gifts and rebukes are scaled by
 * weight_of_gesture, which compares the person's `eff` with the ruler's. A rebuke can spread
 * further, to the ruler's loyalists or to a betrothal in the family.
 */
#include "screens/favours.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "person/kinship.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/realm.h"
#include "state/store.h"

namespace {

/// From 1, for someone as mighty as the ruler, up to `most` for a nobody.
float weight_of_gesture(const person& p, float most) {
  if (ruler().eff == 0) return 1;
  const float share = static_cast<float>(std::max(1, p.eff)) / static_cast<float>(ruler().eff);
  // With `most` at 6, 50 against the ruler's 200 gives 0.75 * 6 = 4.5. Someone mightier than the
  // ruler would come out negative, and is raised to 1.
  return std::clamp((1 - share) * most, 1.0f, most);
}

void loyalists_turn_against(const person& p) {
  // A copy, so that changes to the ruler's own map during the loop can't upset it.
  const IdMap followers = ruler().reloyalty;
  for (const auto& [id, devotion] : followers) {
    if (devotion >= 70 && dns::checklive(id)) who(id).addlo(p.id, -random_below(8));
  }
}

bool is_betrothed(const person& p) { return p.waitm >= 1 && dns::checklive(p.par) && both_adult(p, p.par); }

/// Nobody dares to call off a match with the ruler's own child.
bool match_can_be_broken(const person& p) {
  // is_betrothed comes first, as it checks the partner before who(p.par) is used.
  return is_betrothed(p) && !is_rulers_child(p) && !is_rulers_child(who(p.par));
}

void resent_parting(person& lover, const person& beloved, const person& rebuked, int grudge) {
  if (lover.getlove(beloved.id) < 50) return;
  lover.addlo(dns::kingid(), -10);
  lover.addlo(rebuked.id, -grudge);
  lover.blacknum += random_below(10);
}

void shake_childs_betrothal(person& rebuked, person& child) {
  // Fetched before the match is broken, because the partner is still needed afterwards.
  person& partner = who(child.par);
  // Only the child's love counts, and even then the match holds just half the time.
  const bool holds = child.getlove(partner.id) >= InLove && chance(0.5f);
  record_for({rebuked, child, partner}, holds ? History::BetrothalOutlastsRebuke : History::RebukeEndsChildsBetrothal,
             dns::kingid(), titled(rebuked), child.id, titled(partner));
  if (holds) {
    partner.addlove(child.id, 30);
    dns::addgossip(Gossip::BetrothalOutlastsRebuke, child.id, partner.id);
    return;
  }
  child.breakpremarry(true);
  resent_parting(child, partner, rebuked, 10);
  resent_parting(partner, child, rebuked, 20);
}

void shake_a_betrothal(person& rebuked) {
  if (is_betrothed(rebuked)) {
    // A betrothal of their own that can't be broken ends the matter; the children's are not tried.
    if (!match_can_be_broken(rebuked)) return;
    rebuked.addhistory(History::RebukeEndsBetrothal, dns::kingid(), titled(rebuked), titled(rebuked.par));
    rebuked.breakpremarry(true);
    return;
  }
  for (const int id : rebuked.cds.keys()) {
    // Stops at the first child with a breakable match, even if that match then holds.
    if (dns::checklive(id) && match_can_be_broken(who(id))) return shake_childs_betrothal(rebuked, who(id));
  }
}

void raise_to_rank(person& p, int rank) {
  p.setpjob(rank);
  p.addhistory(History::Ennobled, p.id, rank);
}

}  // namespace

void root::gift(int pid) {
  person& p = who(pid);
  addmoney(-GiftCost);
  p.addflag(Flag::GiftedThisMonth);
  float gain = p.pjob() >= 0 ? weight_of_gesture(p, 6) : 1;
  // Doubled after the scaling, so a birthday gift can bring up to 12.
  if (month() == p.birthm) gain *= 2;
  p.addpre(1);
  p.addhistory(History::ReceivedGift, titled(p), dns::kingid());
  ruler().addhistory(History::GaveGift, titled(p));
  p.addlo(dns::kingid(), to_int(gain));
}

void root::rebuke(int pid) {
  person& p = who(pid);
  p.addflag(Flag::RebukedThisMonth);
  const float shame = weight_of_gesture(p, 10);
  p.addlo(dns::kingid(), -5);
  p.addpre(static_cast<float>(-to_int(shame)));
  p.addhistory(History::WasRebuked, titled(p), dns::kingid());
  ruler().addhistory(History::GaveRebuke, titled(p));
  if (p.bahu()) return loyalists_turn_against(p);
  // A shame of 7.5 means a 75% chance, and the least is 10%. Leaving out the ruler's children here
  // also spares the betrothals of their own children.
  if (!is_rulers_child(p) && chance(shame / 10)) shake_a_betrothal(p);
}

void root::amnesty(int id) {
  person& p = who(id);
  record_for({p, ruler()}, History::Pardoned, titled(p), dns::kingid());
  // The old rank decides the gratitude, so it must be read before setpjob clears it.
  if (p.pjob() == Rank::Bondservant) p.addlo(dns::kingid(), 40);
  if (p.pjob() == Rank::Exile) p.addlo(dns::kingid(), 30);
  p.addpre(10);
  p.setpjob(Rank::None);
  p.setjob(Post::None);
  p.setjobl(0);
}

bool elevate_to_prince(person& p) {
  if (p.pjob() != Rank::ImperialChild) return false;
  raise_to_rank(p, Rank::Prince);
  ruler().addhistory(History::MadeAPrince, p.id);
  // A partner with waitm of 1 or more is only betrothed, and gets no rank.
  if (p.par != -1 && p.waitm < 1) {
    raise_to_rank(who(p.par), Rank::PrincesSpouse);
    who(p.par).addpre(10);
  }
  p.addlo(dns::kingid(), 10);
  p.addpre(10);
  return true;
}
