/*
 * Plays one month: the debate is settled and the desk cleared, then, unless the ruler dies, the
 * realm's sections, the living persons and the ruler take their turns before the calendar moves.
 * All of them therefore see the same month number, and the yearly accounts follow once the new
 * month is 1. The realm's and the ruler's turns catch their own failures, so an error there does
 * not stop the calendar.
 */
#include "core/guard.h"
#include "core/random.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/project.h"
#include "state/codes/tag.h"
#include "state/realm.h"
#include "state/screen_calls.h"
#include "state/store.h"
#include "texts/gossip.h"
#include "turn/month_rules.h"
#include "turn/sections.h"

namespace turn {
namespace {

/// A failure costs the realm the rest of its month, but not the persons theirs.
void realm_lives_month() {
  try {
    dns::cleargossip();
    provinces_month();
    foreign_kingdoms_month();
    foreign_war_month();
    rebel_fronts_month();
    palace_works_month();
    projects_month();
    officials_propose();
    calendar_petitions_month();
    party_incidents_month();
    cases_month();
    harem_quarrels_month();
    pleas_month();
    hostages_and_ministers_month();
    colleagues_month();
    army_officers_month();
  } catch (const std::exception& error) {
    note_error("world step", error.what());
    root::posterr(key("shownext2", error.what()));
  }
}

void persons_live_month() {
  // The walk goes over a copy of the ids and looks each one up again, so it holds even if `addday`
  // changes who is living.
  for (const int id : IdList(dns::liveperson)) {
    if (person* p = dns::persons.find(id)) p->addday();
  }
}

void renounce_rebel_mentor(person& empress) {
  if (!dns::checklive(empress.ma) || !who(empress.ma).isrebel()) return;
  person& mentor = who(empress.ma);
  empress.ma = -1;
  mentor.apps.erase(empress.id);
  record_for_both(History::RenouncedRebelMentor, empress, mentor);
}

/// The ruler bears no children, so a pregnancy that she brought to the throne ends.
void clear_pregnancy(person& empress) {
  if (!empress.hastag(Tag::Pregnant)) return;
  empress.removetag(Tag::Pregnant);
  // Relies on the pregnancy codes standing in one unbroken run that ends with `JustDelivered`.
  for (int flag = Flag::Pregnancy0; flag <= Flag::JustDelivered; ++flag) empress.removeflag(flag);
}

float recovery_chance(int age) {
  // From 46 the odds fall in a straight line: 0.3 at 46, 0.15 at 56 and nothing at 66, where the
  // floor of 0.001 takes over. A finished infirmary adds its 0.1 after the floor, giving 0.101.
  float odds = age < 46 ? 0.3f : 0.3f + 0.3f * static_cast<float>(age - 46) / -20.0f;
  if (odds <= 0) odds = 0.001f;
  const bool has_infirmary =
      dns::flags[key("pro", Project::Infirmary)] && dns::ints[key("waitpro", Project::Infirmary)] < 1;
  return has_infirmary ? odds + 0.1f : odds;
}

void recover(person& empress) {
  if (!empress.hastag(Tag::Ill) || !chance(recovery_chance(empress.age()))) return;
  empress.removetag(Tag::Ill);
  record_titled(History::Recovered, empress);
}

/// A living betrothed keeps his own count and brings the wedding about.
void count_down_betrothal(person& empress) {
  empress.removeflag(Flag::BetrothalCounted);
  if (empress.waitm < 1 || empress.par == -1) return;
  // The count is held at 1 while the feast is awaited, so it cannot run out first.
  if (empress.waitm == 1 && empress.hasflag(Flag::AwaitingWeddingFeast)) return;
  --empress.waitm;
  empress.addflag(Flag::BetrothalCounted);
  if (dns::checklive(empress.par)) return;

  // With the betrothed dead, she keeps the count for both: from 2 it goes to 1, and next month to
  // 0, when the betrothal lapses.
  person& betrothed = who(empress.par);
  betrothed.waitm = empress.waitm;
  betrothed.oc = true;
  if (empress.waitm > 0) return;
  record_for({empress, betrothed}, History::BetrothalLapsed, betrothed.id, empress.id);
  betrothed.par = empress.par = -1;
}

/// She is not in `dns::liveperson`, so this is all the month that she gets.
void ruler_lives_month() {
  if (!dns::checklive(dns::kingid())) return;
  person& empress = ruler();
  empress.oc = true;
  // Ageing comes before `recover`, so a birthday already lowers this month's odds.
  if (empress.birthm == root::month()) empress.setage(empress.age() + 1);
  renounce_rebel_mentor(empress);
  clear_pregnancy(empress);
  recover(empress);
  count_down_betrothal(empress);
}

void advance_calendar() {
  root::setmonth(root::month() % 12 + 1);
  if (root::month() == 1) root::setyear(root::year() + 1);
}

}  // namespace

void world_step() {
  realm_lives_month();
  persons_live_month();
  guard("ruler's month", ruler_lives_month);
  advance_calendar();
}

void begin_new_month() {
  guard("new month", [] {
    dns::cliveperson();
    root::sethp(root::getmaxhp());
  });
}

bool pass_month() {
  settle_debate();
  clear_desk();
  // On false the month has not advanced and no accounts were run.
  if (ruler_meets_death()) return false;
  world_step();
  // Income comes first, so the expenses can draw on it.
  if (root::month() == 1) {
    collect_yearly_income();
    pay_yearly_expenses();
  }
  file_month_end_requests();
  begin_new_month();
  return true;
}

}  // namespace turn
