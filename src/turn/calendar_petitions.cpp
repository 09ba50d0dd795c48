// The petitions that the seasons bring, and those that grudges do.

#include <climits>

#include "core/numbers.h"
#include "core/random.h"
#include "court/petitions/filing.h"
#include "person/household.h"
#include "person/kinship.h"
#include "person/month/circle.h"
#include "person/royal_family.h"
#include "realm/kingdoms.h"
#include "state/codes/accusation.h"
#include "state/codes/department.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/request.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/store.h"
#include "state/tables.h"
#include "turn/sections.h"

namespace {

bool can_host_matchmaking(int id) {
  return dns::checklive(id) && id != dns::kingid() && is_adult(id) && who(id).pos == Place::Capital &&
         who(id).mourning < 1;
}

void plan_flower_feast() {
  IdList candidates;
  for (const int post : dns::gover) {
    const int member = dns::rejobp(post);
    if (member != -1 && who(member).waitm < 1) candidates.push_back(who(member).par);
  }
  candidates.append(dns::rank_holders(Rank::PrincesSpouse));

  person* host = nullptr;
  for (const int id : candidates) {
    // The host is the candidate with the highest eff. It has to be above 0, and on a tie the
    // earlier candidate stays.
    if (can_host_matchmaking(id) && who(id).eff > (host ? host->eff : 0)) host = &who(id);
  }
  if (!host) return;
  host->addpre(3);
  dns::addapply(Petition::Party, {Party::FlowerFeast, host->id});
  dns::check10apply0(Accusation::Extravagance, host->id);
}

void plan_feast_of_season() {
  switch (root::month()) {
    case 3: return plan_flower_feast();
    // The -1 stands where a host's id would be, as this feast has no host of its own.
    case 6: return dns::addapply(Petition::Party, {Party::SummerHunt, -1});
    case 11: return dns::addapply(Petition::Party, {Party::WinterSacrifice, -1});
    case 12: return dns::addapply(Petition::Party, {Party::YearEndFeast, -1});
    default: return;
  }
}

void ask_to_name_heir(const person& prince) {
  int favourite = -1;
  int fondness = 0;
  for (const int child : prince.cds) {
    if (!dns::checklive(child)) continue;
    // One living child who already holds the rank ends the matter, even if a favourite was found
    // before her.
    if (who(child).pjob() == Rank::PrincesHeir) return;
    // Fondness starts at 0, so a child must be liked to be chosen at all, and the first of equals
    // wins. It also means that favourite is a real id whenever fondness is above 0.
    if (prince.getloyalty(child) <= fondness) continue;
    favourite = child;
    fondness = prince.getloyalty(child);
  }
  // With 90 any age will do; with 80 the child must be grown; 70 is never enough.
  if (fondness >= 90 || (fondness > 70 && is_adult(favourite))) {
    dns::addapply(Petition::Request, {Request::NamePrincesHeir, prince.id, favourite});
  }
}

void accuse_falsely(const person& accuser, int accused, const List<int>& kinds) {
  // The order is kind, accuser, accused, as the petition texts read it.
  dns::addapply(Petition::Accusation, {random_pick(kinds), accuser.id, accused, 0});
}

/// `ruler` is the ruler's id, asked once for a walk of thousands of loyalties.
bool is_graded_subject(int id, int ruler) { return id != ruler && dns::checklive(id) && who(id).jobl() >= 1; }

/// Those whom a censor or a minister might accuse are here, and an old courtier's loyalties are mostly the dead's: only
/// the slots of those here are read, in the map's order, so each draw falls as over every entry.
int censors_target(const person& censor) {
  const int ruler = dns::kingid();
  int target = -1;
  monthly::visit_living_within(censor, INT_MIN, 0, [&](int id, int /*goodwill*/) {
    // The draw stands before the last test, so somebody whom ishougong rules out still uses one
    // up. Moving it would change which later draws fall to whom.
    if (id == censor.id || !is_graded_subject(id, ruler) || !chance(0.05f) || who(id).ishougong()) return false;
    target = id;
    return true;
  });
  // Only when nobody she dislikes or is indifferent to was chosen does the censor try one
  // stranger. If that one does not qualify, there is no second try.
  if (target != -1) return target;
  const int stranger = dns::liveperson.at_or(random_below(dns::liveperson.size() - 1), -1);
  return is_graded_subject(stranger, ruler) && censor.getloyalty(stranger) < 1 && !who(stranger).ishougong() ? stranger
                                                                                                             : -1;
}

void look_for_fault(const person& censor) {
  // The draw comes before the check of the post, so registrars and clerks use one up too, though
  // they never accuse.
  if (!chance(0.1f) || is_one_of(censor.job(), Post::CensorateRegistrar, Post::CensorateClerk)) return;
  if (const int target = censors_target(censor); target != -1) accuse_falsely(censor, target, dns::lls);
}

/// A minister who backs another daughter may strike at the one who stands to inherit.
bool attack_heir(const person& minister) {
  const int backed = minister.supportp();
  // If nobody holds the rank of heir, firstprincess supplies the one to strike at.
  const int heir = dns::pjobcontain(Rank::Heir) ? dns::repjobp(Rank::Heir) : dns::firstprincess();
  if (heir == -1 || backed == -1 || heir == backed) return false;
  // The minister must have goodwill below 50 for the heir, and the backed daughter below 30. The
  // 5% draw is made only after the first of these holds.
  if (minister.getloyalty(heir) >= 50 || !chance(0.05f) || who(backed).getloyalty(heir) >= 30) return false;
  accuse_falsely(minister, heir, dns::pls);
  who(heir).addlo(minister.id, -40);
  // The heir blames the backed daughter as well, though a little less than the minister.
  who(heir).addlo(backed, -30);
  return true;
}

int ministers_target(const person& minister) {
  const int ruler = dns::kingid();
  int target = -1;
  // Only goodwill below Enmity is looked at, which is stricter than for censors, and the target
  // must also be of high grade.
  monthly::visit_living_within(minister, INT_MIN, Enmity - 1, [&](int id, int /*goodwill*/) {
    if (!is_graded_subject(id, ruler) || who(id).ishougong() || !who(id).has_high_grade() || !chance(0.1f)) {
      return false;
    }
    target = id;
    return true;
  });
  return target;
}

void attack_enemy(const person& minister) {
  person* enemy = dns::persons.find(ministers_target(minister));
  // A minister without a target has -1 from the search and stops here.
  if (!enemy) return;
  const bool royal = is_one_of(enemy->pjob(), Rank::Heir, Rank::Prince, Rank::ImperialChild);
  // Royal targets are charged from the same list of kinds as an heir.
  accuse_falsely(minister, enemy->id, royal ? dns::pls : dns::lls);
  enemy->addlo(minister.id, -40);
}

/// An accusation by the overbearing may kill, so each accuser is checked when her turn comes.
void bring_accusations() {
  for (const int censor : dns::getdepart(Department::Censorate)) {
    if (censor != dns::kingid() && dns::checklive(censor)) look_for_fault(who(censor));
  }
  // The holders are noted before the first accusation, so a death on the way cannot disturb the
  // walk over the posts. A vacant post may leave -1 in the list, which is why checklive comes
  // before who.
  IdList ministers;
  for (const int post : dns::minister) ministers.push_back(dns::rejobp(post));
  for (const int minister : ministers) {
    // A minister makes at most one accusation a month; attack_enemy has its turn only if the heir
    // was left alone.
    if (dns::checklive(minister) && !attack_heir(who(minister))) attack_enemy(who(minister));
  }
}

// Army posts are numbered in hundreds: 203 above the first gives army 2.
int army_of(int post) { return (post - first_army_post) / 100; }

void ask_to_come_to_court(int post, const person& holder) {
  if (!dns::checklive(holder.id) || holder.pos == Place::Capital) return;
  // A set rarmy flag keeps that army's holders from asking.
  if (is_army_post(post) && dns::flags[key("rarmy", army_of(post))]) return;
  if (holder.getloyalty(dns::kingid()) >= 70 || holder.getlove(dns::kingid()) >= 50) {
    dns::addapply(Petition::Request, {Request::ComeToCourt, holder.id});
  }
}

/// Governors and commanders ask in the tenth month, travel in the eleventh and go back in the twelfth.
void move_feast_guests() {
  for (const int post : dns::localminister) {
    const int holder = dns::rejobp(post);
    if (holder == -1) continue;
    if (root::month() == 10) ask_to_come_to_court(post, who(holder));
    // The flag belongs to the post, not the person, so whoever holds the post in that month makes
    // the journey.
    if (!dns::flags[key("feast", post)]) continue;
    if (root::month() == 11) dns::changefamipos(holder, Place::Capital);
    if (root::month() == 12) {
      // Cleared on the way home, so that the next year's journey needs a new grant.
      dns::flags[key("feast", post)] = false;
      dns::changefamipos(holder,
                         is_army_post(post) ? station_of_army(army_of(post)) : (post - first_province_post) / 100);
    }
  }
}

}  // namespace

void turn::calendar_petitions_month() {
  plan_feast_of_season();
  for (const int prince : IdList(dns::rank_holders(Rank::Prince))) {
    if (dns::checklive(prince)) ask_to_name_heir(who(prince));
  }
  bring_accusations();
  move_feast_guests();
}
