// Leaving a family of ill repute; murders, and incidents on the road.

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/offences.h"
#include "person/life/leaving.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/death.h"
#include "state/codes/department.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"

namespace monthly {
namespace {

// History entries store these two by value.
enum Incident { Ambush, Revenge, Robbery, Vanishing, Accident };
enum Outcome { Unhurt, Wounded, Killed, Lamed, Maimed, Blinded, Missing };

bool is_notorious(int id) { return dns::checklive(id) && who(id).blacknum >= 70; }

bool is_notable(const person& p) {
  return is_one_of(p.pjob(), Rank::Prince, Rank::PrincesSpouse, Rank::PrincesHeir, Rank::PrincesHeirsSpouse) ||
         dns::minister.contains(p.job()) || p.bahu();
}

bool could_strike(int id, const person& victim) {
  return dns::checklive(id) && who(id).pos == victim.pos && who(id).age() > 14;
}

// Goes through those with a stored feeling toward `p` and stops at the first who succeeds, so
// earlier entries are likelier: three eligible enemies strike with chances 0.1, 0.09 and 0.081,
// and 0.729 of the time the answer is -1. The mirror holds stored values, without the 30 added on
// reading toward the ruler, so someone stored at -10 is the ruler's enemy though shown at 20.
int draw_enemy(const person& p) {
  for (const auto& [id, loyalty] : p.reloyalty) {
    if (loyalty < 0 && could_strike(id, p) && chance(0.1f)) return id;
  }
  return -1;
}

/// Who was last seen with the victim: the murderer, or some luckless acquaintance.
int draw_last_seen(const person& p, int enemy) {
  if (!chance(0.5f)) return enemy;
  // Anyone in reach may be drawn whatever the feeling, even the enemy; if nobody is, the enemy is
  // named after all.
  for (const auto& [id, loyalty] : p.reloyalty) {
    if (could_strike(id, p) && chance(0.05f)) return id;
  }
  return enemy;
}

// Needs a real enemy, not -1, as the result is passed to `who`. The enemy may also be the one last
// seen, and then both gossips name the same person.
void be_murdered(person& p, int enemy) {
  person& seen = who(draw_last_seen(p, enemy));
  const int circumstance = random_through(1, 3);
  if (p.hastag(Tag::Ill) && chance(0.5f)) {
    record_for_both(History::DiedAfterSickbedVisit, p, seen);
  } else if (circumstance == 2 && !seen.ishougong()) {
    // An outing with someone for whom `ishougong` holds is ruled out, and that case falls through
    // to being found dead, as circumstance 3 does.
    record_for_both(History::DiedOnOuting, p, seen);
  } else if (circumstance == 1) {
    record_for_both(History::DiedAfterGift, p, seen);
  } else {
    record_titled(History::FoundDead, p);
  }
  p.dead(Death::Other);
  dns::addgossip(Gossip::FoulPlaySuspected, p.id, enemy);
  dns::addgossip(Gossip::FoulPlaySuspected, p.id, seen.id);

  // The accusation may fall on the wrong person. As the one last seen is the enemy at least half
  // the time, the enemy is accused at least three times in four.
  const int suspect = chance(0.5f) ? enemy : seen.id;
  p.addhistory(History::DeathTracedTo, p.id, titled(suspect));
  dns::checkfamiapply0(Accusation::AttemptOnLife, p.id, suspect, 0, 0);
}

void open_inquiry(const person& victim, int attacker) {
  dns::addevent(Event::NotableAttacked, victim.id);
  // While this count is above 0, `draw_incident` lets no other notable be ambushed, which also
  // keeps the two ids below from being overwritten by a second attack.
  dns::ints["partyevents0time"] = 2;
  dns::ints["partyevents0id2"] = attacker;
  dns::ints["partyevents0id1"] = victim.id;
}

Incident draw_incident(const person& p, int enemy) {
  // The court follows up one attack on a notable at a time.
  const bool inquiry_pending = is_notable(p) && dns::ints["partyevents0time"] > 0;
  if (enemy != -1 && !inquiry_pending && chance(0.5f)) {
    dns::addgossip(Gossip::MetWithMishap, p.id);
    if (is_notable(p)) open_inquiry(p, enemy);
    return Ambush;
  }
  if (is_one_of(dns::getjobt(p.job()), Department::Justice, Department::Censorate, Department::Guards) &&
      chance(0.5f)) {
    dns::addgossip(Gossip::MetWithMishap, p.id);
    return Revenge;
  }
  // What is left splits into 0.4 robbery, 0.3 vanishing and 0.3 accident.
  if (chance(0.4f)) return Robbery;
  return chance(0.5f) ? Vanishing : Accident;
}

// Each band leaves out its upper end: 0.62 kills, while 0.65 already lames. Below 0.6 it is a
// wound, and from 0.8 up the person goes missing.
Outcome outcome_at(float risk) {
  if (risk < 0.6f) return Wounded;
  if (risk < 0.65f) return Killed;
  if (risk < 0.7f) return Lamed;
  if (risk < 0.75f) return Maimed;
  return risk < 0.8f ? Blinded : Missing;
}

void go_missing(person& p, Incident incident) {
  // Indexed by the value of `Incident`, so the entries must keep the order of that enum, and a new
  // incident needs an entry here. The first two share a mark on purpose of position: ambush and
  // revenge.
  static const List<int> marks{Flag::MissingAfterAttack, Flag::MissingAfterAttack, Flag::MissingAfterRobbery,
                               Flag::MissingWithoutTrace, Flag::MissingAfterAccident};
  p.addflag(marks[incident]);
  p.setleave(true);
  p.addflag(Flag::MissingButAlive);
}

Month meet_incident(person& p, Incident incident, float risk) {
  const bool escapes = chance(0.3f);
  // Vanishing is settled before the outcome, so neither a lucky escape nor the risk has a say in
  // it.
  if (incident == Vanishing) {
    go_missing(p, incident);
    record_titled(History::VanishedOnTheRoad, p);
    return Month::GoesOn;
  }

  const Outcome outcome = escapes ? Unhurt : outcome_at(risk);
  const bool injured = is_one_of(outcome, Wounded, Lamed, Maimed, Blinded);
  dns::addgossip(Gossip::MetWithMishap, p.id);
  // The tag outlasts this month's incident: `be_murdered` reads it to allow a death after a
  // sickbed visit.
  if (injured) p.addtag(Tag::Ill);
  if (outcome == Lamed) p.addtag(Tag::Lame);
  if (outcome == Maimed) p.addtag(Tag::Maimed);
  if (outcome == Blinded) p.addtag(Tag::Blind);
  if (outcome == Missing) go_missing(p, incident);
  record_titled(History::MetWithIncident, p, incident, outcome);

  if (outcome == Killed) {
    p.dead(Death::Other);
    return Month::Ends;
  }
  // Only an injury can end a pregnancy; those unhurt or missing stop here.
  if (!injured || !p.checkpreg(false)) return Month::GoesOn;
  record_titled(History::MiscarriedFromInjury, p);
  return p.dispreg(false) == 1 ? Month::Ends : Month::GoesOn;
}

Month walk_out_on(person& p, int wrongdoer, int kinship) {
  dns::addgossip(Gossip::GoneForGood, p.id);
  record_titled(History::LeftDisreputableFamily, p, kinship, wrongdoer);
  dns::leaveperson0(p.id, -1);
  return Month::Ends;
}

}  // namespace

// Spouse, mother and father are tried in that order, and the first notorious one is the reason
// recorded. A spouse counts only once `waitm` has run out, since until then `par` is merely the
// betrothed.
Month leave_disreputable_family(person& p) {
  if (p.waitm < 1 && is_notorious(p.par)) {
    return walk_out_on(p, p.par, p.sex == Sex::Female ? Kinship::Husband : Kinship::Wife);
  }
  if (is_notorious(p.mo)) return walk_out_on(p, p.mo, Kinship::Mother);
  if (is_notorious(p.fa)) return walk_out_on(p, p.fa, Kinship::Father);
  return Month::GoesOn;
}

Month suffer_attack(person& p, const Working& w) {
  const int enemy = draw_enemy(p);
  if (enemy != -1 && chance(0.5f)) {
    be_murdered(p, enemy);
    return Month::Ends;
  }
  // An enemy who did not murder is passed on and may still be behind an ambush. With no enemy
  // found, -1 rules the ambush out.
  return meet_incident(p, draw_incident(p, enemy), w.risk);
}

}  // namespace monthly
