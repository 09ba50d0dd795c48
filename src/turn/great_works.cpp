// Halls under construction, the great projects and the voyages of the treasure fleet.

#include <algorithm>

#include "core/random.h"
#include "person/life/creation.h"
#include "person/person.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/project.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "turn/countdown.h"
#include "turn/sections.h"

namespace turn {
namespace {

/// Works on something that was ordered; true in the month in which it is done.
bool is_finished_now(const std::string& work) { return dns::flags[work] && runs_out("wait" + work); }

void proclaim(int event, int history, const Record& details = {}) {
  dns::addevent(event, details);
  ruler().addhistory(history, details);
}

struct Discovery {
  int explored;  ///< how much of the ocean must be charted, in percent
  int event;
  int history;
  float prestige;
};

/// In the order of their flags, "ocex0" to "ocex4".
const List<Discovery> discoveries{
    {20, Event::VoyageFoundIsles, History::VoyageFoundIsles, 30},
    {40, Event::VoyageFoundElixir, History::VoyageFoundElixir, 0},
    {60, Event::VoyageFoundArmour, History::VoyageFoundArmour, 0},
    {80, Event::VoyageFoundGrain, History::VoyageFoundGrain, 0},
    {100, Event::VoyageReachedFarLand, History::VoyageReachedFarLand, 30},
};

void drink_elixir() {
  for (const int ailment : {Tag::Ill, Tag::Frail, Tag::Blind, Tag::Lame, Tag::Maimed, Tag::Mute}) {
    ruler().removetag(ailment);
  }
}

/// One discovery at most for each voyage.
bool make_discovery(int explored) {
  for (int i = 0; i < discoveries.size(); ++i) {
    const Discovery& found = discoveries[i];
    if (explored < found.explored || dns::flags[key("ocex", i)]) continue;
    dns::flags[key("ocex", i)] = true;
    proclaim(found.event, found.history);
    if (found.prestige > 0) ruler().addpre(found.prestige);
    if (found.event == Event::VoyageFoundElixir) drink_elixir();
    return true;
  }
  return false;
}

void bring_strangers() {
  IdList strangers;
  for (int count = random_through(1, 3); count > 0; --count) {
    const int sex = chance(0.5f) ? Sex::Female : Sex::Male;
    strangers.push_back(dns::creatperson(sex, Nation::FarLand, -1));
  }
  proclaim(Event::VoyageBroughtStrangers, History::VoyageBroughtStrangers, strangers);
}

void end_voyage() {
  dns::flags[key("pro", Project::Voyage)] = false;
  const int explored = std::min(dns::ints["ocex"] + random_below(8, 12), 100);
  dns::ints["ocex"] = explored;
  if (make_discovery(explored)) return;
  if (explored == 100) return bring_strangers();
  proclaim(Event::VoyageFoundNothing, History::VoyageFoundNothing);
}

}  // namespace

void palace_works_month() {
  for (int hall = 0; hall <= Rank::WorthyConsort; ++hall) {
    if (is_finished_now(key("pal", hall))) proclaim(Event::HallFinished, History::HallFinished, {hall});
  }
  dns::flags["mpal0"] = false;  // the ruler may rest in her own hall again
}

void projects_month() {
  if (is_finished_now(key("pro", Project::MountainRite))) {
    ruler().addpre(30);
    proclaim(Event::MountainRiteFinished, History::MountainRiteFinished);
  }
  if (is_finished_now(key("pro", Project::Canon))) {
    ruler().addpre(5);
    proclaim(Event::CanonFinished, History::CanonFinished);
    dns::flags[key("pro", Project::Canon)] = false;
  }
  if (is_finished_now(key("pro", Project::Infirmary))) proclaim(Event::InfirmaryFinished, History::InfirmaryFinished);
  if (is_finished_now(key("pro", Project::Voyage))) end_voyage();
}

}  // namespace turn
