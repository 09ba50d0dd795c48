/*
 * Carries out a death and works out how likely one is. person::dead marks the person, lets
 * be_mourned spread the news and then hands on whatever the dead held: a rebel army, a foreign
 * throne, posts and finally the funeral. A dying ruler leaves that path early for end_reign, which
 * leads to the succession. The steps read the rank, partner and children of the dead, so these
 * stay in place until the end, except for a betrothal, which bereave_partner unties. deathrate
 * stands apart and changes nobody.
 */
#include "state/codes/death.h"
#include "core/guard.h"
#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/party.h"
#include "court/petitions/filing.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/life/breakup.h"
#include "person/life/ceremony.h"
#include "person/life/leaving.h"
#include "person/life/mourning.h"
#include "person/life/royals.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/event.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/project.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

void record_cause(person& dead, int cause) {
  static const IdMap entries{{Death::Childbirth, History::DiedInChildbirth},
                             {Death::Illness, History::DiedOfIllness},
                             {Death::Sudden, History::DiedSuddenly},
                             {Death::OldAge, History::DiedOfOldAge},
                             {Death::Defeat, History::DiedInDefeat},
                             {Death::Labour, History::DiedInLabour},
                             {Death::PhoenixBlood, History::DiedOfPhoenixBlood}};
  // A cause that is not in the table leaves no entry for the dead.
  if (entries.contains(cause)) record_titled(entries[cause], dead);
}

/// Parents who lose a healthy child young may lay it at the spouse's door.
void blame_spouse(const person& dead) {
  // One 5% draw covers both parents, so if both are alive they blame the spouse together.
  if (dead.age() > 36 || !dead.ismarried(false) || dead.hastag(Tag::Frail) || !chance(0.05f)) return;
  const int kinship = dead.sex == Sex::Male ? Kinship::Son : Kinship::Daughter;
  for (const int parent : {dead.fa.value(), dead.mo.value()}) {
    if (!dns::checklive(parent)) continue;
    who(parent).addlo(dead.par, -50);
    record_titled(History::BlamedWidowedSpouse, parent, kinship, dead.id, dead.par);
    dns::addgossip(Gossip::BlamesWidowedSpouse, parent, dead.id, dead.par);
  }
}

void bereave_partner(person& dead) {
  if (!dns::checklive(dead.par)) return;
  person& partner = who(dead.par);
  // Tested for equality so that it is told once, at the third loss. The ruler's losses are counted
  // but not talked about.
  if (++partner.dparn == 3 && partner.id != dns::kingid()) {
    record_titled(History::ThriceBereaved, partner);
    dns::addgossip(Gossip::ThriceBereaved, partner.id);
  }
  // Only a betrothal is undone. A widowed spouse keeps the link to the dead, which
  // leave_unborn_child needs afterwards.
  if (dead.waitm > 0) untie_couple(dead, partner);
}

/// What every death brings, the ruler's included. Gives those who were told.
IdSet be_mourned(person& dead, int cause) {
  record_cause(dead, cause);
  // The news goes out before anything else touches the partner, and the set of those told later
  // spares the ruler a second notice.
  IdSet told = spread_news_of_death(dead);
  if (cause != Death::Defeat) {
    blame_spouse(dead);
    dns::addgossip(Gossip::Died, dead.id);
  }
  bereave_partner(dead);
  return told;
}

/// The succession follows whatever fails before it: nothing else would ever fill the throne.
void end_reign(person& dead, int cause) {
  guard("the ruler's death", [&] { be_mourned(dead, cause); });
  // person::dead has already lowered this flag, so it is raised for the reindexing alone and
  // lowered again before kingdead runs.
  dead.setlive(true);  // she keeps her seat in the indexes until the heir takes it
  guard("the ruler's death", [] {
    dns::reindex_posts_and_ranks();
  });
  dead.setlive(false);
  root::kingdead();
}

void inform_ruler(const person& dead, const IdSet& told) {
  if (dns::gover.contains(dead.job()) && !told.contains(dns::kingid())) {
    ruler().addhistory(History::CouncillorDied, titled(dead));
  }
  // A minister who also has a rank in the royal clan is announced once, as a minister.
  if (dns::minister.contains(dead.job())) {
    dns::addevent(Event::MinisterDied, dead.id);
  } else if (dns::hougongzongshipjob.contains(dead.pjob())) {
    dns::addevent(Event::RoyalDied, dead.id);
  }
}

/// The spouse of one who had left the court may be carrying the child of a later marriage.
void leave_unborn_child(const person& dead) {
  if (!dns::checklive(dead.par)) return;
  person& spouse = who(dead.par);
  // The link must run both ways, or the child of a later marriage would be given to the dead.
  if (spouse.par == dead.id && spouse.checkpreg(false)) spouse.par0 = dead.id;
}

// ---- Rebels and foreign courts

bool is_rebel_of(int army, int id) { return dns::checklive(id) && who(id).pjob() == Rank::NorthRebel + army; }

int rebel_heir_in_family(person& leader, int army) {
  if (is_rebel_of(army, leader.par)) {
    record_for({leader, leader.par, ruler()}, History::PartnerLedRebels, leader.pjob(), leader.id,
               leader.waitm < 1 ? 1 : 0, leader.par);
    return leader.par;
  }
  for (const int child : leader.cds) {
    if (!is_rebel_of(army, child)) continue;
    record_for({leader, child, ruler()}, History::ChildLedRebels, leader.pjob(), leader.id, child);
    return child;
  }
  return -1;
}

int rebel_heir_by_arms(person& leader, int army) {
  int heir = -1;
  float best = 0;
  for (const int id : dns::liveperson) {
    // The strict comparison starting from 0 passes over anybody without skill, and in a tie the
    // first one found keeps the lead.
    if (!is_rebel_of(army, id) || who(id).skill1() <= best) continue;
    heir = id;
    best = who(id).skill1();
  }
  if (heir != -1) record_for({leader, heir, ruler()}, History::FollowerLedRebels, leader.pjob(), leader.id, heir);
  return heir;
}

void scatter_rebels(person& leader, int army) {
  // The army is struck off and its followers are turned into exiles; the leader's own rank is not
  // touched.
  dns::flags[key("rarmy", army)] = false;
  dns::ints[key("rarmy", army)] = 0;
  dns::addevent(Event::RebelLeaderDied, leader.id, army);
  record_for({leader, ruler()}, History::RebellionDiedWithLeader, leader.id, army);
  for (const int id : dns::liveperson) {
    if (who(id).pjob() == Rank::NorthRebel + army) who(id).setpjob(Rank::Exile);
  }
}

void pass_on_rebellion(person& leader) {
  const int army = leader.pjob() - Rank::NorthRebelLeader;
  const float fortune = random_unit();
  // One draw decides both steps. At 0.2 the family is tried and then the best fighter, at 0.45
  // only the fighter, and at 0.7 the army scatters at once.
  int heir = fortune < 0.3f ? rebel_heir_in_family(leader, army) : -1;
  if (heir == -1 && fortune < 0.6f) heir = rebel_heir_by_arms(leader, army);
  if (heir == -1) return scatter_rebels(leader, army);
  who(heir).pos = leader.pos;
  // The rank is read from the dead leader, who still holds it at this point.
  who(heir).setpjob(leader.pjob());
  dns::ints[key("rarmyleader", army)] = heir;
}

/// Hostages, rebel leaders and those of the ruler's palace or clan owe their rank to somebody else.
bool outlasts_foreign_parent(int rank) {
  return between(rank, Rank::FirstConsort, Rank::Attendant) || between(rank, Rank::Heir, Rank::PrincesHeirsSpouse) ||
         between(rank, Rank::LesserConsort, Rank::SouthRebelLeader) ||
         is_one_of(rank, Rank::NorthHostage, Rank::SouthHostage);
}

void pass_on_foreign_throne(person& king, bool seat_successor) {
  const int noble = king.pjob() == Rank::NorthKing ? Rank::NorthNoble : Rank::SouthNoble;
  if (dns::checklive(king.par)) who(king.par).setpjob(noble);
  for (const int child : king.cds) {
    // The ruler may be a child of a foreign king and must not be turned into a foreign noble.
    if (child == dns::kingid() || !dns::checklive(child) || outlasts_foreign_parent(who(child).pjob())) continue;
    who(child).setpjob(noble);
  }
  // Runs last: a child chosen for the throne before the loop above would be set back to noble by
  // it.
  if (seat_successor) dns::changeforiking(king.pjob(), &king);
}

void vacate_seats(const person& dead) {
  if (dead.job() > Post::PalaceGuard) dns::cjobnum();
  if (dead.pjob() > Rank::None && dead.pjob() < Rank::NorthKing) dns::cpjobnum();
  // Both generals are checked at every death that gets here, whoever died.
  for (const int general : {Rank::NorthGeneral, Rank::SouthGeneral}) {
    if (!dns::pjobcontain(general)) dns::changepjob83(general);
  }
}

// ---- The funeral

/// Presence first: a funeral looks for its host among all who felt for the dead, most of them long dead themselves.
bool can_host(int id) { return dns::checklive(id) && id != dns::kingid(); }

int funeral_host(const person& dead) {
  IdList kin{dead.par, dead.fa, dead.mo};
  kin.append(grandparents_of(dead));
  kin.append(dns::getchild(dead.id));
  BestHost relative;
  for (const int id : kin) {
    // Kin need some loyalty to the dead and an age of at least 5. Among them the highest eff
    // decides, not the closest tie.
    if (can_host(id) && who(id).getloyalty(dead.id) > 0 && who(id).age() > 4) relative.consider(id, who(id).eff);
  }
  if (relative.id != -1) return relative.id;
  if (is_rulers_child(dead)) return dns::repjobp(Rank::FirstConsort);

  // The floor of 49 means a friend needs a loyalty of 50 or more and, unlike kin, has to be grown
  // up. Friends are asked only when no relative qualifies.
  BestHost friend_of_the_dead{.score = 49};
  for (const auto& [id, loyalty] : dead.reloyalty) {
    if (can_host(id) && is_adult(id)) friend_of_the_dead.consider(id, loyalty);
  }
  return friend_of_the_dead.id;
}

void hold_funeral(const person& dead) {
  const int host_id = funeral_host(dead);
  if (host_id == -1) return;
  const person& host = who(host_id);
  const Record funeral{Party::Funeral, host_id, dead.id};
  // The ruler is asked to attend only if host or dead ranks high enough, the host is loyal at 30
  // or more and lives in the capital. Otherwise the funeral is held directly where the host is.
  if ((merits_rulers_presence(host) || merits_rulers_presence(dead)) && host.getloyalty(dns::kingid()) >= 30 &&
      host.pos == Place::Capital) {
    dns::addapply(Petition::Party, funeral);
  } else {
    dns::cparty(funeral, host.pos, true);
  }
  dns::check10apply0(Accusation::Extravagance, host_id);
}

// The yearly figure in the brackets falls from 0.1 in infancy to 0.05 at 12 and 0.01 at 46, since
// the negative divisors turn the years passed into a deduction. At 12 that is 0.1 - 9 / 9 * 0.05 =
// 0.05, which becomes about 0.00083 after the divisions. From 47 on it climbs: 70 gives 0.91 / 5 =
// 0.182.
float death_rate_at(int age) {
  const auto years_past = [age](int mark) { return static_cast<float>(age - mark); };
  if (age < 4) return 0.1f / 12 / 5;
  if (age <= 12) return (0.1f + years_past(3) / -9 * 0.05f) / 12 / 5;
  if (age <= 46) return (0.05f + years_past(12) / -34 * 0.04f) / 12 / 5;
  return (0.01f + years_past(46) / 24 * 0.9f) / 5;
}

}  // namespace

void person::dead(int reason, bool changejob) {
  // A second call for the same person does nothing, so losses, gossip and funerals are not counted
  // twice.
  if (!live()) return;
  // Lowered before the rest, so that checks for the living already leave this person out as host
  // or heir.
  setlive(false);
  setleave(false);
  deadyear = dns::ints["year"];
  dns::end_former_self(*this);
  if (id == dns::kingid()) return end_reign(*this, reason);

  // be_mourned runs first, as the argument, because inform_ruler needs its list of those told.
  inform_ruler(*this, be_mourned(*this, reason));
  leave_unborn_child(*this);
  if (is_one_of(pjob(), Rank::NorthRebelLeader, Rank::SouthRebelLeader)) pass_on_rebellion(*this);
  // changejob matters only here: when false, the foreign throne is not filled by this call.
  if (is_one_of(pjob(), Rank::NorthKing, Rank::SouthKing)) pass_on_foreign_throne(*this, changejob);
  vacate_seats(*this);
  // Ranks above LesserConsort get no funeral from here.
  if (pjob() <= Rank::LesserConsort) hold_funeral(*this);
}

float person::deathrate() const {
  float rate = death_rate_at(age());
  if (age() >= 46 && hastag(Tag::PhoenixBlood)) rate += 0.1f;
  // Asked of everybody at court every month: the names are made once, and looked for first where they were found last.
  static const std::string infirmary_built = key("pro", Project::Infirmary);
  static const std::string infirmary_waits = key("waitpro", Project::Infirmary);
  thread_local int built_slot = -1;
  thread_local int waits_slot = -1;
  // The relief needs a finished infirmary, with no waiting time left, and applies in the capital
  // only.
  if (pos == Place::Capital && dns::flags.get_from(infirmary_built, built_slot) &&
      dns::ints.get_from(infirmary_waits, waits_slot) < 1) {
    // The result may drop below zero: at 30 the base rate is under 0.001, so callers have to
    // accept a negative rate.
    rate -= 0.02f;
  }
  return rate;
}
