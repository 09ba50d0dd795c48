/*
 * Fills an accordion with person cards in five groups, from starred persons to academicians.
 * showpeople opens the accordion and starts a coroutine, which collects the ids of one group at a
 * time and adds cards in batches, yielding between frames. The list lives in the same "apply"
 * panel as the petitions, and the coroutine stops once that panel is hidden.
 */
#include "court/petitions/people_screen.h"

#include <algorithm>

#include "court/petitions/accordion_screen.h"
#include "person/person.h"
#include "shell/person_card.h"
#include "shell/widgets.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

// The values double as accordion positions; Academy is served by the default branch of members_of.
enum Group : int { Starred, InnerPalace, Clan, HighOfficials, Academy };

template <class Test>
IdList living_among(IdList ids, Test test) {
  ids.remove_if([&](int id) { return !dns::checklive(id) || !test(who(id)); });
  return ids;
}

IdList high_officials() {
  IdList officials = living_among(dns::persons.ids(), [](const person& p) { return p.has_high_grade(); });
  std::ranges::stable_sort(officials, std::greater(), [](int id) { return who(id).eff; });
  return officials;
}

IdList members_of(int group) {
  switch (group) {
    // Starred ids are not filtered for the living, which is why a card can be marked departed.
    case Starred: return dns::onstars.keys();
    case InnerPalace: return living_among(dns::liveperson, [](const person& p) { return p.ishougong(); });
    case Clan: return living_among(dns::liveperson, [](const person& p) { return dns::zongshipjob.contains(p.pjob()); });
    case HighOfficials: return high_officials();
    default: return living_among(dns::liveperson, [](const person& p) { return p.job() == Post::Academician; });
  }
}

void showpeopleface(int pid, Node group) {
  const Node card = add_person_card(group, pid, "peopleface").set("departed", !dns::checklive(pid));
  const bool shows_love = both_adult(pid, ruler()) && who(pid).checkcanlove(dns::kingid(), true);
  card["heart"].show(shows_love);
  showlove(card["text4"], pid).show(shows_love);
  const bool shows_loyalty = !dns::flags["rm"];
  card["lo"].show(shows_loyalty);
  showloyalty(card["text5"], pid).show(shows_loyalty);
}

/// Cards made in one frame: an aged court has hundreds of high officials, and they come in over a few frames.
constexpr int cards_a_frame = 30;

Task refreshpeople() {
  for (int group = 0; group < AccordionGroups; ++group) {
    co_await next_frame();
    if (!is_panel_shown("apply")) co_return;  // whatever hid the list, it is not filled behind the scenes
    const Node cards = accordion_group(group);
    int made = 0;
    for (const int id : IdSet(members_of(group))) {
      if (id == dns::kingid()) continue;
      // The 31st card resets the count to 1 and waits a frame, so each batch holds at most 30.
      if (++made > cards_a_frame) {
        made = 1;
        co_await next_frame();
        if (!is_panel_shown("apply")) co_return;
      }
      // Tested after the wait, since a person may have left the records since the ids were
      // gathered.
      if (dns::persons.contains(id)) showpeopleface(id, cards);
    }
    count_accordion_group(group);
  }
}

}  // namespace

void root::showpeople() {
  open_accordion(af("sysbt1"), "people", "peoplebg0");
  for (int group = 0; group < AccordionGroups; ++group) accordion_header(group)["helpbt"].hide();
  fill_accordion(refreshpeople());
}

void root::dispeople() { close_accordion(); }
