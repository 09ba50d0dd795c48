// Paying court to another's family, and the visits between two households.

#include "core/numbers.h"
#include "core/random.h"
#include "person/kinship.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/store.h"

namespace {

/// The occasion of a change of patron, numbered after the kinds of party.
constexpr int FamilyDinner = 13;

// What a caller may try. From `Tea` on they are the topics of `History::PaidCall`.
enum Approach : int { Invitation, Servant, Tea, Painting, LastTopic = 6 };

/// Father, mother, partner and children; may hold -1.
IdList close_family(const person& p) {
  IdList family{p.fa, p.mo, p.par};
  family.append(p.cds);
  return family;
}

/// `p` meets `other` through `host`, and may go over to a rescuer or swear to the patron it was placed with.
bool is_won_over(person& p, const person& other, const person& host) {
  // The ruler never changes patron. A rescued person goes over on an even chance; if that fails,
  // the second way is still tried, and it needs both other as the present patron and a planted
  // flag.
  if (p.id == dns::kingid()) return false;
  if (other.didsave.contains(p.id) && chance(0.5f)) {
    p.reben(other.id, FamilyDinner, host.rejobint(), host.id);
    return true;
  }
  if (p.ben != other.id || !(p.hasflag(Flag::PlantedAsProtector) || p.hasflag(Flag::PlantedAsSpy))) return false;
  p.refakeben(other.id, FamilyDinner, host.rejobint(), host.id);
  return true;
}

int find_go_between(const person& suitor, const person& target) {
  // reloyalty lists those who feel loyalty to the suitor. The first living one with at least 40
  // whom the target also rates at 40 or more will do, so the order of the list decides, not the
  // strength of the bond.
  for (const auto& [id, loyalty] : suitor.reloyalty) {
    if (loyalty >= 40 && dns::checklive(id) && target.getloyalty(id) >= 40) return id;
  }
  return -1;
}

bool approach_through_friend(person& suitor, person& target) {
  const int go_between = find_go_between(suitor, target);
  // Nothing has been changed at this point, so fawn can go on to the next member of the household.
  if (go_between == -1) return false;
  target.addlo(suitor.id, random_through(1, 9));
  suitor.addlo(go_between, 30);
  record_for({target, go_between, suitor}, History::IntroducedByGoBetween, titled(suitor), titled(go_between),
             titled(target));
  // Falling in love is tried only if the target did not change patron, and then at 1%.
  if (!is_won_over(target, suitor, suitor) && chance(0.01f) && target.checkfallin(suitor.id, true)) {
    record_for({target, suitor}, History::SuitorWonHeart, titled(suitor), titled(target));
    target.addlo(suitor.id, 50);
    target.addlove(suitor.id, random_through(50, 79));
  }
  // The bond is tested the other way too: the suitor may owe the target a rescue.
  is_won_over(suitor, target, suitor);
  return true;
}

/// An entertainer whom the suitor can bear to part with; null when there is none.
person* servant_to_give(const person& suitor, const person& target) {
  if (target.ishougong()) return nullptr;
  for (const int id : suitor.employee) {
    if (!dns::checklive(id)) continue;
    person& servant = who(id);
    if (!servant.isjian() || servant.sex == target.sex || !both_adult(servant, target)) continue;
    // The suitor keeps anybody held at loyalty 70 or more, or loved at InLove or above.
    if (suitor.getloyalty(id) < 70 && suitor.getlove(id) < InLove) return &servant;
  }
  return nullptr;
}

void give_servant(person& suitor, person& servant, person& target) {
  // The servant leaves the old household before getting a new master, so that no two households
  // list the same person on this side.
  suitor.employee.erase(servant.id);
  servant.setmaster(target.id);
  servant.addlo(target.id, random_through(0, 9));
  servant.addlo(suitor.id, -random_through(11, 20));
  servant.pos = target.pos;
  // The gossip codes must follow the post codes in order: a dancer adds 0, the next post 1.
  dns::addgossip(Gossip::GivenDancer + (servant.job() - Post::Dancer), target.id);
  record_for({servant, suitor, target}, History::GaveServant, titled(suitor), servant.job(), servant.id,
             titled(target));
  servant.addlove(target.id, random_through(0, 9));

  // The target's change of patron is judged on the servant, with the suitor as host. Only without
  // one can the target come to dote on the gift, which then also earns the suitor 10 to 39
  // loyalty.
  if (!is_won_over(target, servant, suitor) && target.checkfallin(servant.id, false) && chance(0.5f)) {
    record_for({target, servant}, History::DotedOnGivenServant, titled(target), servant.job(), servant.id);
    target.addlove(servant.id, random_through(10, 59));
    target.addlo(suitor.id, random_through(10, 39));
  }
  is_won_over(servant, target, suitor);
}

void approach_in_person(person& suitor, person& target) {
  target.addlo(suitor.id, random_through(1, 9));
  // Draws 0 to 6 evenly. An invitation that cannot be held turns into Tea and a missing servant
  // into Painting, so PaidCall only receives topics from 2 to 6. A 0 for a target in another place
  // is recorded as 2.
  int approach = random_through(Invitation, LastTopic);
  if (approach == Invitation) {
    if (target.pos == suitor.pos && !target.ishougong()) return suitor.famiban(target.id, true);
    approach = Tea;
  } else if (approach == Servant) {
    if (person* servant = servant_to_give(suitor, target)) return give_servant(suitor, *servant, target);
    approach = Painting;
  }
  record_for_both(History::PaidCall, suitor, target, approach);
}

bool needs_introduction(const person& suitor, const person& target) {
  // Foreign kings and nobles have to be approached through a friend however loyal they are; others
  // only while their loyalty is below 1.
  return target.getloyalty(suitor.id) < 1 || between(target.pjob(), Rank::NorthKing, Rank::SouthNoble);
}

/// What the guest and one of the host's family make of each other.
void meet_at_table(person& guest, person& relative, const person& host) {
  const auto look_at = [&](person& p, const person& other) {
    // is_won_over acts as well as tests, so it runs first, and a change of patron rules out love
    // at this table.
    if (is_won_over(p, other, host) || !p.checkfallin(other.id, true) || !chance(0.01f)) return;
    record_for({guest, relative}, History::SmittenOnFamilyVisit, titled(p), host.id, titled(other));
    p.addlo(other.id, random_through(30, 59));
    p.addlove(other.id, random_through(50, 79));
  };
  look_at(guest, relative);
  look_at(relative, guest);
}

}  // namespace

bool person::fawn(int id0) {
  // -1 has to be refused before the next test, because close_family may hold -1 and would then
  // count nobody as family.
  if (id0 == -1 || id0 == dns::kingid()) return false;
  if (close_family(*this).contains(id0)) return true;

  const person& patron = who(id0);
  IdList household{id0};
  household.append(close_family(patron));
  // The patron is tried first, then the relatives the patron has some loyalty to. One successful
  // approach ends the round; a member who needs an introduction that nobody can give is passed
  // over.
  for (const int member : household) {
    if (is_one_of(member, id, dns::kingid()) || !dns::checklive(member)) continue;
    if (member != id0 && patron.getloyalty(member) < 1) continue;
    person& target = who(member);
    if (!needs_introduction(*this, target)) {
      approach_in_person(*this, target);
      return true;
    }
    if (approach_through_friend(*this, target)) return true;
  }
  return false;
}

void person::famiban(int id0, bool withlog) {
  person& guest = who(id0);
  guest.addlo(id, random_through(0, 7));
  addlo(id0, random_through(0, 7));
  if (withlog) record_for_both(History::JoinedHouseholds, *this, guest);
  // Only the host's relatives who are in the host's own place sit at the table, and the guest is
  // left out if related. Without withlog the meetings and loyalty gains still happen.
  for (const int relative : close_family(*this)) {
    if (relative != id0 && dns::checklive(relative) && who(relative).pos == pos)
      meet_at_table(guest, who(relative), *this);
  }
}
