// The news of a disgrace reaches the partner and the family.

#include "core/random.h"
#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/month/telling.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/store.h"

namespace monthly {
namespace {

bool in_good_standing(int id) { return dns::checklive(id) && who(id).pjob() >= Rank::None && !who(id).isrebel(); }

/// Love keeps a partner true, unless a far mightier parent forbids it.
bool stands_by(const person& partner, const person& p) {
  if (partner.getlove(p.id) < InLove) return false;
  for (const int parent : {partner.fa.value(), partner.mo.value()}) {
    // The gap is parent minus partner: against a partner at 300, a living parent at 500 forbids
    // the match, one at 499 does not.
    if (dns::checklive(parent) && who(parent).eff - partner.eff >= 200) return false;
  }
  return true;
}

void try_partner(person& p, person& partner) {
  if (partner.job() < Post::None || partner.isrebel() || !both_adult(p, partner)) return;
  const bool stays = stands_by(partner, p);
  if (stays) {
    dns::addgossip(Gossip::StoodByDisgracedPartner, p.id, partner.id);
    partner.addpre(-10);
    p.addlo(partner.id, 40);
  }
  // Written before break_union, so the titles and the union's code are those of the pair as it
  // stood when the news came.
  record_for({p, partner}, History::PartnerHeardOfDisgrace, p.id, titled(partner), union_code(p));
  if (stays) {
    p.addlove(partner.id, 50);
  } else {
    break_union(p);
  }
}

// Puts the whole list into `told` before anyone is skipped, so that tell_family does not also
// count close kin as mere relatives. `kinship` is what `p` is to them, not what they are to `p`.
void shame_close_kin(const person& p, const IdList& kin, int kinship, float loss, IdSet& told) {
  told.insert_all(kin);
  for (const int id : kin) {
    // A parent's children may include `p`, who drops out here: the news is told only while
    // p.pjob() is below Rank::None.
    if (!in_good_standing(id)) continue;
    who(id).addpre(-loss);
    who(id).addhistory(History::CloseKinDisgraced, kinship, p.id, p.pjob(), titled(id));
  }
}

void shame_relative(const person& p, person& relative) {
  relative.addpre(-5);
  relative.addhistory(History::RelativeDisgraced, p.pjob(), titled(relative));
  if (relative.getloyalty(p.id) > 49 || !chance(0.3f)) return;
  relative.addlo0(p.id, 10);
  record_titled(History::PitiedDisgracedRelative, relative, p.id, p.pjob());
}

void tell_family(person& p, const IdSet& family) {
  IdSet told{p.id};
  if (dns::checklive(p.par)) {
    told.insert(p.par);
    try_partner(p, who(p.par));
  }

  const bool male = p.sex == Sex::Male;
  const int as_child = male ? Kinship::Son : Kinship::Daughter;
  const int as_sibling = male ? Kinship::Brother : Kinship::Sister;
  shame_close_kin(p, p.cds.keys(), male ? Kinship::Father : Kinship::Mother, 20, told);
  // Siblings come from one parent only, the father if both namel and namels match his, else the
  // mother, so that a full sibling is not shamed twice. The -1 test must stand before who(p.fa).
  const bool fathers_line = p.fa != -1 && who(p.fa).namel == p.namel && who(p.fa).namels == p.namels;
  if (p.fa != -1) shame_close_kin(p, {p.fa}, as_child, 10, told);
  if (fathers_line) shame_close_kin(p, who(p.fa).cds.keys(), as_sibling, 10, told);
  if (p.mo != -1) shame_close_kin(p, {p.mo}, as_child, 10, told);
  if (p.mo != -1 && !fathers_line) shame_close_kin(p, who(p.mo).cds.keys(), as_sibling, 10, told);

  for (const int id : family) {
    if (!told.contains(id) && in_good_standing(id)) shame_relative(p, who(id));
  }
}

}  // namespace

void spread_news_of_disgrace(person& p, const Working& w) {
  // The first call only trades one flag for the other; the family hears on a later call. If `p` is
  // back at Rank::None or above by then, the flag is cleared and nothing is told.
  if (p.hasflag(Flag::JustDisgraced)) {
    p.removeflag(Flag::JustDisgraced);
    p.addflag(Flag::DisgraceNewsDue);
    return;
  }
  p.removeflag(Flag::DisgraceNewsDue);
  if (p.pjob() < Rank::None) tell_family(p, w.family);
}

}  // namespace monthly
