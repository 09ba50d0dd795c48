// A censor follows the ruler's rebuke with an accusation.

#include "core/numbers.h"
#include "core/random.h"
#include "court/petitions/filing.h"
#include "person/month/groups.h"
#include "state/codes/department.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/departments.h"
#include "state/registry.h"
#include "state/tables.h"

namespace monthly {
namespace {

bool is_living_subject(int id) { return id != dns::kingid() && dns::checklive(id); }

bool holds_office(const person& p) { return p.job() > Post::Heir; }

/// The first child with a rank, or else the one with the best grade, or -1.
int foremost_child(const person& p) {
  int foremost = -1;
  for (const int id : p.cds) {
    if (!dns::checklive(id)) continue;
    const person& child = who(id);
    if (child.pjob() > Rank::None) return id;
    if (child.jobl() > 0 && (foremost == -1 || child.jobl() < who(foremost).jobl())) foremost = id;
  }
  return foremost;
}

/// Who answers for the one rebuked: the nearest of the house with something to lose, or -1.
int answerable_for(const person& p) {
  if (holds_office(p) || p.pjob() > Rank::None) return p.id;
  if (is_living_subject(p.par) && p.waitm < 1 && holds_office(who(p.par))) return p.par;
  for (const int parent : {p.mo.value(), p.fa.value()}) {
    if (is_living_subject(parent) && (holds_office(who(parent)) || who(parent).pjob() >= Rank::Heir)) return parent;
  }
  return foremost_child(p);
}

int willing_censor(const person& rebuked, int accused) {
  for (const int id : dns::rejobtp(Department::Censorate, false, false)) {
    const person& censor = who(id);
    const float zeal = static_cast<float>(censor.getloyalty(dns::kingid())) / 200;
    if (chance(zeal) && censor.getloyalty(rebuked.id) <= 0 && id != accused) return id;
  }
  return -1;
}

}  // namespace

void draw_accusation_after_rebuke(person& p, const Working& w) {
  const int accused = answerable_for(p);
  if (accused == -1) return;
  const int censor = willing_censor(p, accused);
  if (censor == -1) return;
  const int charge = dns::lls[to_int(random_float(0, static_cast<float>(dns::lls.size()) - 0.01f))];
  if (w.family.contains(censor) && dns::hls.contains(charge)) return;
  dns::addapply(Petition::Accusation, {charge, censor, accused});
}

}  // namespace monthly
