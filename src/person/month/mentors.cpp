// How the young come by a mentor, and the ruler's children by their companions.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <span>

#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/month/circle.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/request.h"
#include "state/store.h"

namespace monthly {
namespace {

using dns::checklive;

/// What a pupil looks for in a mentor.
enum class Merit { Power, Prestige, Letters, Arms };

float measure(Merit merit, const person& p) {
  if (merit == Merit::Power) return static_cast<float>(p.eff);
  if (merit == Merit::Prestige) return p.pre();
  return merit == Merit::Letters ? p.skill0() : p.skill1();
}

Merit prestige_or_own_bent(const person& pupil) {
  if (chance(0.3f)) return Merit::Prestige;
  return pupil.skills0() >= pupil.skills1() ? Merit::Letters : Merit::Arms;
}

/// Keeps the first candidate with the highest score above zero.
struct Best {
  int id = -1;
  float score = 0;

  void consider(int candidate, float candidate_score) {
    if (candidate_score > score) *this = {candidate, candidate_score};
  }
};

void request_mentor(const person& child) {
  // A daughter may inherit, and mostly wants a backer.
  const Merit merit = child.sex == Sex::Female && chance(0.8f) ? Merit::Power : prestige_or_own_bent(child);
  Best mentor;
  for (const int id : dns::allofficer) {
    const person& official = who(id);
    if (official.age() <= child.age() || official.getloyalty(child.id) < 0 || child.getloyalty(id) < 0) continue;
    mentor.consider(id, measure(merit, official));
  }
  if (mentor.id != -1) dns::addapply(Petition::Request, {Request::Mentor, child.id, mentor.id});
}

bool could_be_companion(const person& child, int id) {
  if (id == child.id || !checklive(id)) return false;
  const person& other = who(id);
  return other.pos == Place::Capital && other.age() >= 5 && std::abs(other.age() - child.age()) <= 5 && !other.isfr();
}

void request_companion(const person& child) {
  Best loved;
  for (const auto& [id, love] : child.love) {
    if (could_be_companion(child, id) && both_adult(child, id)) loved.consider(id, static_cast<float>(love));
  }
  Best liked;
  for (const auto& [id, loyalty] : child.loyalty) {
    if (!could_be_companion(child, id) || is_rulers_child(who(id)) || who(id).getloyalty(child.id) < 0) continue;
    liked.consider(id, static_cast<float>(loyalty));
  }
  const int chosen = loved.id == -1 || liked.score - 20 > loved.score ? liked.id : loved.id;
  if (chosen != -1) dns::addapply(Petition::Request, {Request::Companion, child.id, chosen});
}

/// Whether `elder` may teach `pupil`, of one already found at the pupil's place and of the age to teach: the kin near
/// the pupil, a list walked through, are asked last.
bool could_teach(const person& elder, const person& pupil, const Working& w) {
  if (elder.apps.size() > 9) return false;
  return elder.id != dns::kingid() && elder.id != pupil.mo && elder.id != pupil.fa && !w.near_family.contains(elder.id);
}

}  // namespace

void request_mentor_and_companion(person& p) {
  if (!checklive(p.ma) && p.age() <= 30 && chance(0.1f)) request_mentor(p);
  if ((!checklive(p.fr0) || !checklive(p.fr1)) && p.age() <= 20 && chance(0.1f)) request_companion(p);
}

void find_mentor(person& p, const Working& w) {
  const Merit merit = prestige_or_own_bent(p);
  Best found;
  // Every question only reads, so the cheapest go first: the place and the age by id, which leave most out without a
  // look at their records, then whether the score would beat the best so far, since only then does it matter whether
  // the elder may teach. An old pupil's circle holds hundreds of the living.
  const std::span<const int> places = dns::persons.places();
  const std::span<const int> ages = dns::persons.ages();
  const int youngest = std::max(25, p.age() + 10);
  visit_living_within(p, 1, INT_MAX, [&](int id, int) {
    const auto at = static_cast<std::size_t>(id);
    if (places[at] != p.pos || ages[at] < youngest) return false;
    const person& elder = who(id);
    if (const float score = measure(merit, elder); score > found.score && could_teach(elder, p, w)) found = {id, score};
    return false;
  });
  if (found.id == -1) return;
  for (const int parent : {p.fa.value(), p.mo.value()}) {
    if (checklive(parent) && measure(merit, who(parent)) >= found.score) return;
  }
  person& mentor = who(found.id);
  p.ma = mentor.id;
  mentor.apps.insert(p.id);
  record_for_both(History::BecamePupil, p, mentor);
  addlo_both(mentor, p, 30);
  dns::addgossip(Gossip::TookMentor, p.id, mentor.id);
}

}  // namespace monthly
