// Growing up in a family: siblings and cousins, elders, and the old admirers of a lost parent.

#include <array>

#include "core/numbers.h"
#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/character.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace monthly {
namespace {

using dns::checklive;

// checklive comes first, so who() is asked only about the living.
bool lives_with(const person& p, int id) { return checklive(id) && who(id).pos == p.pos; }

// ---- Siblings and cousins

void squabble(person& p, person& relative) {
  const int kinship = p.resisterrela(relative.id);
  // This person's loyalty drops whatever happens; the relative's drops only if it comes to blows.
  p.addlo0(relative.id, -5, false);
  const auto record = [&](int code, auto... more) {
    record_for({p, relative}, code, titled(relative), kinship, p.id, more...);
  };
  // Outcomes 2, 3 and 4 share the default, so mockery makes up half of the cases, and the number
  // in the entry tells the three apart.
  switch (const int outcome = random_through(0, 5)) {
    case 0: return record(History::KinTookKeepsake);
    case 1: return record(History::KinShiftedBlame);
    case 5: relative.addlo0(p.id, -5, false); return record(History::KinCameToBlows);
    default: return record(History::KinMocked, outcome);
  }
}

// Each relative who fits is rolled for in turn at 1 in 10, and the first hit ends the search, so
// there is at most one quarrel. Half of those between two of the same sex are plain squabbles. In
// the rest a third relative may take this person's side, and the other's blacknum decides which of
// the two events it is.
void quarrel_with_sibling(person& p) {
  for (const int id : p.getbroswithfami(true)) {
    if (id == p.id || id == dns::kingid() || !lives_with(p, id)) continue;
    person& relative = who(id);
    if (relative.ismarried(false) || !between(relative.age(), 5, 25) || relative.getloyalty(p.id) >= 50) continue;
    if (!chance(0.1f)) continue;
    if (relative.sex == p.sex && chance(0.5f)) return squabble(p, relative);
    return percent_chance(relative.blacknum) ? p.event659(id) : p.event660(id);
  }
}

/// Somebody mightier who thinks little of the person.
struct Bully {
  person* relative = nullptr;
  bool cousins_join_in = false;  ///< one of the unkind shares neither parent
};

// The first unkind peer becomes the bully and stays so. The search goes on only to learn whether a
// peer who shares neither parent is unkind too, and stops at the first such one, who need not be
// the bully.
Bully find_bully(const person& p, const IdList& peers) {
  Bully bully;
  for (const int id : peers) {
    person& peer = who(id);
    // An unkind peer has loyalty below 30 and a greater eff, and must still pass a roll: a
    // blacknum of 60 gives 30%.
    if (peer.getloyalty(p.id) >= 30 || peer.eff <= p.eff || !percent_chance(peer.blacknum / 2)) continue;
    if (!bully.relative) bully.relative = &peer;
    bully.cousins_join_in = peer.mo != p.mo && peer.fa != p.fa;
    if (bully.cousins_join_in) break;
  }
  return bully;
}

// The victim's loyalty falls by 10 and the bully's by 5. The bitterness goes to the victim's
// blacknum, so being bullied makes p likelier to act badly later.
void be_bullied(person& p, person& bully, int deed, int bitterness) {
  dns::addgossip(Gossip::BulliedAtHome, p.id);
  record_for({p, bully}, deed, titled(p), p.resisterrela(bully.id), bully.id);
  bully.addlo(p.id, -5, false, false);
  p.addlo(bully.id, -10, false, false);
  p.blacknum += bitterness;
}

// ---- Elders

struct Elder {
  int id;
  int kinship;  ///< what the young person is to this elder
};

// The list is reused between calls, so it is emptied before anything is added. Fond means living
// in the same place with a loyalty of at least 10.
void gather_fond_elders(const person& p, List<Elder>& elders) {
  elders.clear();
  const bool male = p.sex == Sex::Male;
  const auto is_fond = [&](int id) { return lives_with(p, id) && who(id).getloyalty(p.id) >= 10; };
  // Each parent is paired with the other, so that a spouse who is the other parent is not listed
  // again as a step-parent. A step-parent is reached only through a fond parent, and only if the
  // two are married rather than betrothed.
  for (const auto& [parent, other_parent] : {std::pair<int, int>(p.fa, p.mo), std::pair<int, int>(p.mo, p.fa)}) {
    if (!is_fond(parent)) continue;
    elders.push_back({parent, male ? Kinship::Son : Kinship::Daughter});
    const int spouse = who(parent).par;
    if (spouse != other_parent && who(parent).waitm < 1 && is_fond(spouse)) {
      elders.push_back({spouse, male ? Kinship::Stepson : Kinship::Stepdaughter});
    }
  }
  for (const int id : p.getbros()) {
    if (id != p.id && is_fond(id) && who(id).isoldthan(p.id)) {
      elders.push_back({id, male ? Kinship::YoungerBrother : Kinship::YoungerSister});
    }
  }
}

void spend_time_with_elder(person& p) {
  // Read only to pick one, before anything else happens, so one list serves every young person's month.
  thread_local List<Elder> elders;
  gather_fond_elders(p, elders);
  if (elders.empty()) return;
  // A copy, so the entry and the changes below do not depend on the shared list.
  const Elder elder = random_pick(elders);
  const auto record = [&](int code, auto... more) {
    record_for({p, elder.id}, code, elder.id, elder.kinship, p.id, more...);
  };
  const auto warm_to_elder = [&](int loyalty, int love) {
    p.addlo(elder.id, loyalty);
    if (p.checkfallin(elder.id, false)) p.addlove(elder.id, love);
  };

  // An ill person is nursed half of the time; the other half falls through to the three ordinary
  // outcomes, a sixth of the total each.
  if (p.hastag(Tag::Ill) && chance(0.5f)) {
    record(History::NursedByElder);
    return warm_to_elder(10, 30);
  }
  switch (random_through(0, 2)) {
    case 0: record(History::OutingWithElder); return warm_to_elder(5, 10);
    case 1: record(History::GiftFromElder, random_through(2, 5)); return warm_to_elder(5, 10);
    default:
      // The roll uses blacknum as it was before the next line changes it. That change, from -3 to
      // 2, averages -0.5, so these talks slowly lower it; the loyalty, from -5 to 4, leans down in
      // the same way.
      record(percent_chance(p.blacknum) ? History::DefiedElder : History::LecturedByElder);
      p.blacknum += random_through(-3, 2);
      return warm_to_elder(random_through(-5, 4), 10);
  }
}

/// `other_parent` and `other_birth_parent` loved the lost one too, but need no reminder of the child.
void be_sought_out_by_admirer(person& p, const person& lost, int other_parent, int other_birth_parent) {
  for (const auto& [id, love] : lost.relove) {
    if (love < InLove || !checklive(id) || is_one_of(id, p.id, dns::kingid(), other_parent, other_birth_parent)) continue;
    person& admirer = who(id);
    // The lost one's own partner is no mere admirer and is passed over. Each of the others has a
    // chance of 1 in 10, and the first to come forward ends the search.
    if (admirer.par == lost.id || !chance(0.1f)) continue;
    record_for({p, admirer}, History::BefriendedForParentsSake, titled(admirer), titled(p), lost.id);
    admirer.addlo(p.id, random_through(5, 49));
    if (percent_chance(p.blacknum) && admirer.checkfallin(p.id, false)) admirer.addlove(p.id, 50);
    return;
  }
}

}  // namespace

void grow_up_among_kin(person& p) {
  if (chance(0.1f)) quarrel_with_sibling(p);
  if (chance(0.1f)) spend_time_with_elder(p);
}

// A parent of -1 is unknown rather than dead, so that is ruled out before asking who is alive.
// Both parents may be dead, and then an admirer of each can appear in the same month. A second
// parent whose post is Ruler is left out.
void meet_dead_parents_admirer(person& p) {
  if (p.fa != -1 && !checklive(p.fa)) be_sought_out_by_admirer(p, who(p.fa), p.mo, p.mo0);
  if (p.mo != -1 && !checklive(p.mo) && who(p.mo).job() != Post::Ruler) {
    be_sought_out_by_admirer(p, who(p.mo), p.fa, p.fa0);
  }
}

// The parents at home are packed to the front of the array, so the draw is even between two and
// certain with one. With neither at home nothing happens.
void quarrel_with_parent(person& p) {
  std::array<int, 2> at_home{};
  int count = 0;
  for (const int parent : {p.fa.value(), p.mo.value()}) {
    if (lives_with(p, parent)) at_home[count++] = parent;
  }
  if (count == 0) return;
  const int parent = at_home[random_below(count)];
  record_for({p, parent}, History::QuarrelledWithParent, titled(p), parent);
  addlo0_both(parent, p, -5, false);
}

// The three taunts are rolled separately and can all fall in one month, adding 7 + 3 + 5 = 15 to
// blacknum. The one about disfigurement needs a bully without any, and the one about orphans needs
// both parents gone and an unkind peer who shares neither of them.
void live_among_peers(person& p, const Working& w) {
  const Bully found = find_bully(p, w.peers);
  if (!found.relative) return;
  person& bully = *found.relative;
  if (p.isdefo() && chance(0.1f) && !bully.isdefo()) be_bullied(p, bully, History::MockedForDisfigurement, 7);
  if (p.cha == Character::Wily && chance(0.1f)) be_bullied(p, bully, History::ShunnedAsSly, 3);
  if (found.cousins_join_in && !checklive(p.fa) && !checklive(p.mo) && chance(0.1f)) {
    be_bullied(p, bully, History::BulliedAsOrphan, 5);
  }
}

}  // namespace monthly
