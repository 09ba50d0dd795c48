#include "tools/playtest/curious_ruler.h"

#include <algorithm>

#include "core/numbers.h"
#include "court/offices/candidates.h"
#include "person/person.h"
#include "person/royal_family.h"
#include "realm/costs.h"
#include "screens/family_tree.h"
#include "shell/controller.h"
#include "state/codes/department.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/store.h"
#include "state/tables.h"

namespace playtest {
namespace {

/// The groups of the people list.
enum Group : int { InnerPalace = 1, Clan, HighOfficials, GroupCount = 5 };

/// Whose cards a list shows.
IdList faces_in(Node list) {
  IdList ids;
  for (const Node card : list.children()) {
    if (card.name().starts_with("face")) ids.push_back(std::stoi(card.name().substr(4)));
  }
  return ids;
}

bool open_court_screen(Player& player, const char* entry) {
  return player.press("sysbt/bt0") && player.press(key("sysbt0/", entry));
}

/// Answers dialogs until a control can be pressed again.
void get_back_to(Player& player, const std::string& path) {
  player.carry_on(0, [&path] { return driver::can_press(path); });
}

void confirm(Player& player) { player.press("yesornowithrect/Image/yesbt") || player.press("yesorno/Image/yesbt"); }

bool wary_of_commanders = false;

/// Below this loyalty, shown on the map beside each army, a wary ruler neither gives nor leaves an army to anyone:
/// a commander mightier than she who falls below 50 is beyond her edicts, and may rise with his troops.
constexpr int trusted_loyalty = 60;

bool commands_an_army(int post) { return post == Post::NorthCommander || post == Post::SouthCommander; }

float fitness(int id, int post) {
  const person& p = who(id);
  if (dns::minister1.contains(p.job()) || p.bahu()) return -1000;
  const bool commands = commands_an_army(post);
  if (commands && wary_of_commanders && p.getloyalty(dns::kingid()) < trusted_loyalty) return -1000;
  return (commands ? p.skill1() : p.skill0()) + static_cast<float>(p.getloyalty(dns::kingid())) / 2;
}

bool holds_great_office(int id) { return dns::minister.contains(who(id).job()); }

/// Offers somebody for the post: the fittest of the first page that has anyone fit, or once the ruler has given up
/// choosing, anyone on a page whose own great office would not be left empty. False when nobody was offered.
bool fill_post(Player& player, int post, bool choosy) {
  if (!open_court_screen(player, "bt01") || !player.press(key("setjob/content/bt", post))) return false;
  const int first_page = choosy ? 0 : player.choose(4);
  bool offered = false;
  for (int turned = 0; turned < 4; ++turned) {
    const int page = (first_page + turned) % 4;
    if (!player.press(key("chooselist1/content/bt", page))) continue;
    IdList ids = faces_in(driver::at(key("chooselist1/content/bg", page, "/content")));
    if (!choosy) ids.remove_if(holds_great_office);
    if (ids.empty()) continue;
    const int id = choosy ? *std::ranges::max_element(ids, {}, [post](int id) { return fitness(id, post); })
                          : player.choose_from(ids);
    if (choosy && fitness(id, post) < -500) continue;
    offered = player.press(key("chooselist1/content/bg", page, "/content/face", id, "/namebt"));
    break;
  }
  // Confirmed with nobody picked, the chooser would mark the one it was last confirmed with, and move him again.
  if (!offered) {
    player.press("chooselist1/closebt");
    return false;
  }
  if (player.press("chooselist1/bts/backbt") && player.press("setjob/bts/enterbt")) confirm(player);
  return true;
}

/// Somebody the ruler might star, and the holder in the list of all posts through whom she finds him: the holder
/// himself, or one whose family he belongs to.
struct Prospect {
  int id = -1;
  int through = -1, department = 0, post = 0;
};

/// Everyone the list of all posts shows, with where it shows them.
List<Prospect> officials_in_post_list() {
  List<Prospect> shown;
  for (int department = Department::StateAffairs; department <= Department::Guards; ++department) {
    for (const Tier& tier : dns::jobc[department]) {
      for (const int post : tier) {
        for (const int id : dns::post_holders(post)) shown.push_back({id, id, department, post});
      }
    }
  }
  return shown;
}

bool could_be_brought_forward(int id, int vacant) {
  return !who(id).onstar() && may_take_post(id) && fitness(id, vacant) > -500;
}

/// The fittest of those whom the chooser does not offer yet and who could take the vacant post: a holder of a lesser
/// post, or else somebody without one from an official's family.
Prospect best_prospect(int vacant) {
  const List<Prospect> officials = officials_in_post_list();
  const auto fittest = [vacant](const List<Prospect>& found) {
    const auto fitness_of = [vacant](const Prospect& prospect) { return fitness(prospect.id, vacant); };
    return found.empty() ? Prospect{} : *std::ranges::max_element(found, {}, fitness_of);
  };
  List<Prospect> lesser;
  for (const Prospect& official : officials) {
    if (could_be_brought_forward(official.id, vacant)) lesser.push_back(official);
  }
  if (!lesser.empty()) return fittest(lesser);
  List<Prospect> kin;
  IdSet seen;
  for (const Prospect& official : officials) {
    for (const auto& [id, cell] : family_tree(who(official.id))) {
      if (who(id).job() != Post::None || !could_be_brought_forward(id, vacant) || !seen.insert(id)) continue;
      kin.push_back({id, official.id, official.department, official.post});
    }
  }
  return fittest(kin);
}

/// The star that helps least in filling a seat: first of those gone, then of those who may not take a post, then
/// of those who already hold a great office.
int least_useful_star(int vacant) {
  const IdList starred = dns::onstars.keys();
  const std::function<bool(int)> no_help[] = {
      [](int id) { return !dns::checklive(id); },
      [](int id) { return !may_take_post(id); },
      [vacant](int id) { return fitness(id, vacant) < -500; },
  };
  for (const auto& useless : no_help) {
    for (const int id : starred) {
      if (id != dns::kingid() && dns::persons.contains(id) && useless(id)) return id;
    }
  }
  return -1;
}

/// Whether a control can be pressed once whatever came up on the way, a screen still opening or a first word of
/// advice, has been seen to.
bool ready(Player& player, const std::string& path) {
  if (!driver::wait_until([&path] { return driver::can_press(path); }, 2)) get_back_to(player, path);
  return driver::can_press(path);
}

bool press_on_the_way(Player& player, const std::string& path) { return ready(player, path) && player.press(path); }

bool press_star(Player& player) { return press_on_the_way(player, "info/bg/content/text0/starbt"); }

/// Takes the star off somebody, through the starred group of the people list.
bool unstar(Player& player, int id) {
  constexpr int starred = 0;
  if (!player.press("sysbt/bt2")) return false;
  if (!ready(player, "apply/bts/backbt")) return false;
  const bool open = driver::at(key("apply/content/bg", starred)).shown();
  if (!open && !press_on_the_way(player, key("apply/content/bt", starred))) return false;
  return press_on_the_way(player, key("apply/content/bg", starred, "/face", id, "/namebt")) && press_star(player) &&
         !who(id).onstar();
}

/// Stars the prospect: through the list of all posts, and the family of the holder shown there when it is not he.
bool star(Player& player, const Prospect& prospect) {
  if (!open_court_screen(player, "bt01") || !press_on_the_way(player, "setjob/bts/bt1")) return false;
  press_on_the_way(player, key("alljob/departments/t", prospect.department));
  if (!press_on_the_way(player, key("alljob/content/jbt", prospect.post, "/content/jnamebt", prospect.through))) {
    return false;
  }
  const std::string in_family = key("infofami/view/content/bt", prospect.id, "/namebt");
  if (prospect.through != prospect.id &&
      (!press_on_the_way(player, "info/bg/content/famibt") || !press_on_the_way(player, in_family))) {
    return false;
  }
  return press_star(player) && who(prospect.id).onstar();
}

/// When the chooser offers only those who hold a great office already, the ruler looks for somebody else and stars
/// him, so that the chooser offers him among her favourites. Told that as many are starred as may be, she takes the
/// star off one who is no help and tries again.
bool bring_forward_a_newcomer(Player& player, int vacant) {
  const Prospect prospect = best_prospect(vacant);
  if (prospect.id == -1) return false;
  if (star(player, prospect)) return true;
  if (!player.return_to_main() || who(prospect.id).onstar()) return false;
  const int useless = least_useful_star(vacant);
  if (useless == -1 || !unstar(player, useless) || !player.return_to_main()) return false;
  return star(player, prospect);
}

int vacant_ministry() {
  const auto post = std::ranges::find_if_not(dns::minister, dns::jobcontain);
  return post == dns::minister.end() ? -1 : *post;
}

void answer_petitions(Player& player) {
  if (!open_court_screen(player, "bt03")) return;
  for (int answers = player.choose(5); answers >= 0 && driver::can_press("apply/bts/backbt"); --answers) {
    const int category = player.choose(dns::apply.size());
    if (dns::apply[category].empty()) continue;
    if (!driver::at(key("apply/content/bg", category)).shown()) player.press(key("apply/content/bt", category));
    if (!player.press(key("apply/content/bg", category, "/bt", player.choose(dns::apply[category].size())))) continue;
    player.press(key("applydetail/bt", player.choose(3))) || player.press("applydetail/bt1") ||
        player.press("applydetail/bt0");
    player.carry_on(is_panel_shown("move") ? 14 : 0, [] { return driver::can_press("apply/bts/backbt"); });
  }
}

bool can_afford(const Record& proposal) {
  return dns::getpromoney(proposal) <= root::money() / 2 &&
         dns::getpromoneyyear(proposal) <= std::max(0, dns::ints["yearin"] - dns::ints["yearout"]);
}

void hold_council(Player& player) {
  if (dns::pros.empty() || !open_court_screen(player, "bt02")) return;
  if (is_panel_shown("gov") && !dns::pros.empty()) {
    const int id = player.choose_from(dns::pros.keys());
    const bool worth_it = can_afford(dns::pros[id].content) && player.fancies(0.8);
    if (!player.press(key("gov/rect/content/bt", id))) return;
    player.press(worth_it ? "gov/detail/bt1" : "gov/detail/bt0");
  }
  if (!driver::can_press("gov1/bts/enterbt")) return;
  for (int talks = player.choose(4); talks > 0; --talks) {
    const IdList members = faces_in(driver::at("gov1/rrect/content"));
    if (!members.empty()) player.press(key("gov1/rrect/content/face", player.choose_from(members), "/bt0"));
    get_back_to(player, "gov1/bts/backbt");
  }
  if (!player.press("gov1/bts/enterbt")) return;
  get_back_to(player, "gov1/bts/backbt");
  if (player.fancies(0.5)) player.press("gov1/bts/bt0");
}

/// Opens the person screen of somebody in a group of the people list.
bool look_up(Player& player, int group, const std::function<bool(const person&)>& wanted) {
  if (!player.press("sysbt/bt2")) return false;
  if (!driver::at(key("apply/content/bg", group)).shown()) player.press(key("apply/content/bt", group));
  IdList ids = faces_in(driver::at(key("apply/content/bg", group)));
  ids.remove_if([&](int id) { return !wanted(who(id)); });
  return !ids.empty() && player.press(key("apply/content/bg", group, "/face", player.choose_from(ids), "/namebt"));
}

bool is_eligible(const person& p) {
  return p.sex != ruler().sex && p.canmarry() && p.pos == 0 && p.checkcanlove(dns::kingid(), true);
}

/// Suitors are met where the player meets them: at the palace and among the officials.
void seek_consort(Player& player) {
  if (!look_up(player, HighOfficials + player.choose(2), is_eligible)) return;
  if (player.press("info/bg/content/bts/bt6")) confirm(player);
}

void spend_a_night(Player& player) {
  const auto is_consort = [](const person& p) { return dns::wifepjob.contains(p.pjob()); };
  if (!look_up(player, InnerPalace, is_consort)) return;
  const IdList consorts = dns::getallwife();
  if (!player.press("info/bg/content/bts/bt0")) return;
  get_back_to(player, "move/bts/bt0");
  for (const int id : consorts) {
    if (player.press(key("move/rrect/content/face", id, "/namebt"))) player.press("infotoface/bts/bt2");
  }
}

/// Raises an able official a grade, or now and then lowers an idle one.
void promote_or_demote(Player& player) {
  const bool raise = player.fancies(0.8);
  const auto deserving = [raise](const person& p) {
    return !p.bahu() && between(p.jobl(), 3, 5) && (raise ? p.skill0() >= 70 : p.skill0() < 40);
  };
  const char* button = raise ? "info/bg/content/bts/bt3" : "info/bg/content/bts/bt4";
  if (look_up(player, HighOfficials, deserving) && player.press(button)) confirm(player);
}

/// Calls on somebody and speaks with him: talk, which may end in a question, then favour or reproof.
void hold_audience(Player& player) {
  if (!look_up(player, InnerPalace + player.choose(3), [](const person& p) { return p.pos == 0; })) return;
  const int host = root::infoid;
  if (!player.press("info/bg/content/bts/bt0")) return;
  get_back_to(player, "move/bts/bt0");
  if (!player.press(key("move/rrect/content/face", host, "/namebt"))) return;
  for (int talks = 1 + player.choose(3); talks > 0; --talks) {
    if (!player.press("infotoface/bts/bt0")) return;
    if (player.fancies(0.7)) confirm(player);
    player.press("yesorno/Image/nobt");
  }
  for (const char* favour : {"bt3", "bt4", "bt10", "bt9", "bt5", "bt6"}) {
    if (player.fancies(0.3) && player.press(key("infotoface/bts/", favour))) get_back_to(player, "infotoface/closebt");
  }
  player.press("infotoface/closebt");
}

/// Reads somebody's history and looks over the family.
void read_a_life(Player& player) {
  if (!look_up(player, player.choose(GroupCount), [](const person&) { return true; })) return;
  if (player.press("info/bg/content/historybt")) {
    for (int pages = player.choose(4); pages > 0; --pages) player.press(player.fancies(0.5) ? "infolog/prebt" : "infolog/nextbt");
    player.press("infolog/backbt");
  }
  if (!player.press("info/bg/content/famibt")) return;
  List<std::string> cards;
  for (const Node card : driver::at("infofami/view/content").children()) cards.push_back(card.name());
  if (cards.size() > 1) player.press(key("infofami/view/content/", player.choose_from(cards), "/namebt"));
}

bool agree_when_asked(Player& player) {
  return driver::wait_until([] { return driver::can_press("yesorno/Image/yesbt"); }) &&
         player.press("yesorno/Image/yesbt");
}

/// Spends the salve on a disfigured courtier, buying one first when there is none.
void heal_the_disfigured(Player& player) {
  if (!look_up(player, player.choose(GroupCount), [](const person& p) { return p.isdefo() && p.pos == 0; })) return;
  for (int tries = 0; tries < 2; ++tries) {
    if (!player.press("info/bg/content/bts/bt13") || !agree_when_asked(player)) return;
    if (!driver::wait_until([] { return is_panel_shown("shop"); }, 2)) return;
    if (player.press("shop/bt0")) agree_when_asked(player);
    driver::wait(2);
    player.press("shop/enterbt");
  }
}

void walk_palace(Player& player) {
  if (player.press("sysbt/bt1")) player.carry_on(2, [] { return is_panel_shown("move"); });
}

void browse_people(Player& player) {
  look_up(player, player.choose(GroupCount), [](const person&) { return true; });
}

void study_map(Player& player) { open_court_screen(player, "bt04"); }

void reshuffle_posts(Player& player) { open_court_screen(player, "bt01"); }

void abdicate(Player& player) {
  if (open_court_screen(player, "bt05")) confirm(player);
}

struct Errand {
  double probability;
  void (*begin)(Player&);
  int curiosity;  ///< presses spent looking around afterwards
};

List<Errand> errands_of_the_month() {
  const bool wants_heirs = is_adult(ruler()) && dns::princess().size() < 3;
  return {{0.7, answer_petitions, 0},
          {0.5, hold_council, 0},
          {is_adult(ruler()) && dns::getallwife().size() < 4 ? 0.3 : 0, seek_consort, 0},
          {wants_heirs ? 0.7 : 0.1, spend_a_night, 1},
          {0.1, promote_or_demote, 0},
          {0.25, hold_audience, 2},
          {0.1, read_a_life, 4},
          {0.2, heal_the_disfigured, 0},
          {0.25, walk_palace, 8},
          {0.25, browse_people, 8},
          {0.02, study_map, 5},
          {0.02, reshuffle_posts, 8},
          {ruler().age() > 60 ? 0.005 : 0, abdicate, 0}};
}

/// The tutorial holds the month back until its steps are done, and leaves little else to press.
bool follow_tutorial(Player& player) {
  for (int presses = 0; dns::flags["ontutor"] && !driver::can_press("sysbt/nextbt"); ++presses) {
    if (presses == 200) return false;
    const std::vector<driver::Target> targets = driver::pressable();
    if (targets.empty()) {
      driver::wait(0.25f);
    } else {
      player.press(targets[player.choose(static_cast<int>(targets.size()))]);
    }
  }
  return true;
}

}  // namespace

void be_wary_of_commanders(bool wary) { wary_of_commanders = wary; }

/// Gives an army whose commander's loyalty has sunk below trust, while he can still be moved, to the fittest of
/// those she trusts, starring one first when the chooser offers none. Nobody trusted to be found, he keeps it.
bool tend_armies(Player& player) {
  for (const int post : {Post::NorthCommander, Post::SouthCommander}) {
    const int holder = dns::rejobp(post);
    if (holder == -1 || who(holder).bahu() || who(holder).getloyalty(dns::kingid()) >= trusted_loyalty) continue;
    // The chooser offers the trusted only when one of them is among its pages.
    const bool offered = fill_post(player, post, true);
    if (!player.return_to_main()) return false;
    if (offered) continue;
    const bool starred = bring_forward_a_newcomer(player, post);
    if (!player.return_to_main()) return false;
    if (starred && (fill_post(player, post, true), !player.return_to_main())) return false;
  }
  return true;
}

bool fill_great_offices(Player& player) {
  for (int tries = 0; vacant_ministry() != -1; ++tries) {
    if (tries == 200) return false;
    const int vacant = vacant_ministry();
    const bool choosy = tries < 30;
    const bool offered = fill_post(player, vacant, choosy);
    if (!player.return_to_main()) return false;
    if (offered || !choosy) continue;
    bring_forward_a_newcomer(player, vacant);
    if (!player.return_to_main()) return false;
  }
  return true;
}

bool reign_one_month(Player& player) {
  for (const Errand& errand : errands_of_the_month()) {
    if (!player.fancies(errand.probability)) continue;
    errand.begin(player);
    if (!player.return_to_main(errand.curiosity)) return false;
  }
  if (wary_of_commanders && !tend_armies(player)) return false;
  if (!fill_great_offices(player) || !follow_tutorial(player) || !player.press("sysbt/nextbt")) return false;
  confirm(player);
  return player.return_to_main(player.fancies(0.1) ? 10 : 0);
}

}  // namespace playtest
