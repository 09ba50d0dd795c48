/*
 * Plays the realm's screens as a player would, by pressing buttons on the shipped cast and reading
 * the text that appears. Proposals are filed through root::addpro, opened from the list panel gov
 * and debated at the council table gov1, where talks spend vigour until the pass button lights and
 * a vote can be taken. The tests mix presses with direct changes to the shared state, to see that
 * the screens follow it. Months are played through to the end of a hall or a war, and the map is
 * read in peace, war and rebellion.
 */
#include <cstdlib>

#include "realm/costs.h"
#include "realm/council.h"
#include "realm/map_screen.h"
#include "realm/proposal_titles.h"
#include "realm/proposals.h"
#include "realm/proposals_screen.h"
#include "realm/war.h"
#include "screens/audience_screen.h"
#include "shell/main_screen.h"
#include "shell/tutorial.h"
#include "state/codes/character.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/sex.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/tables.h"
#include "state/titles.h"
#include "support/game_test.h"
#include "support/real_world.h"

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

/// The shipped cast, in each language.
class RealmScreens : public GameTest, public testing::WithParamInterface<const char*> {
 protected:
  // The language is switched before the game starts, so that its first screens are already built
  // in it.
  void begin(bool with_tutorial = false) {
    switch_language(GetParam());
    start_real_game(with_tutorial);
  }

  /// With REALM_SHOTS set to a folder, also leaves a picture there.
  void look(const std::string& name) {
    EXPECT_THAT(driver::clipped_labels(), IsEmpty()) << name;
    if (const char* folder = std::getenv("REALM_SHOTS")) driver::shot(key(folder, "/", name, GetParam(), ".png"));
  }

  // Looks the seat up afresh, so the answer changes as soon as the post changes hands. A test that
  // unseats somebody has to keep the id or a reference from before.
  static int member(int seat) { return dns::rejobp(dns::gover1[seat]); }
  // Cards are found by the id of the person seated, not by the number of the seat, so the path
  // follows whoever holds the post now.
  static Node card(int seat) { return driver::at(key("gov1/rrect/content/face", member(seat))); }
  static int file(Record content) { return root::addpro(member(0), std::move(content), 12); }
  static bool pass_is_lit() { return driver::at("gov1/bts/enterbt/edgep0").visible(); }

  static void open_from_court_menu(const char* entry) {
    driver::click("sysbt/bt0");
    driver::click(key("sysbt0/", entry));
  }

  static void debate(int id) {
    if (!is_panel_shown("gov")) open_from_court_menu("bt02");
    driver::click(key("gov/rect/content/bt", id));
    driver::click("gov/detail/bt1");
  }

  // Talks to one member after another until the pass button lights or the member's own button goes
  // dead. Vigour is set to 5, the price of one talk, before each press, so it cannot run out. An
  // overbearing objector keeps the pass button dark, so the round goes on even when three others
  // agree.
  static void win_council_over() {
    for (int seat = 0; seat < 4; ++seat) {
      while (!pass_is_lit() && card(seat)["bt0"].interactable()) {
        root::sethp(5);
        driver::click(card(seat)["bt0"]);
      }
    }
  }

  static std::string vote() {
    driver::click("gov1/bts/enterbt");
    const std::string answer = tip();
    close_tips();
    return answer;
  }

  /// The first screen that shows the text is looked at, under the name.
  using Watches = std::vector<std::pair<std::string, std::string>>;

  /// Presses on to the main screen of the next month, and gives all that was read on the way.
  std::string play_month(Watches watches = {}) {
    fill_ministries();
    give_faces();
    root::refreshmain();
    driver::click("sysbt/nextbt");
    answer(true);
    std::string read;
    // Gives the month up to 300 rounds of one second and ends when the court menu can be pressed
    // again. A round with nothing to press just waits, so slow changes of screen need no case of
    // their own. The bound keeps a month that gets stuck from hanging the test.
    for (int presses = 0; presses < 300 && !driver::can_press("sysbt/bt0"); ++presses) {
      driver::wait(1);
      const std::string screen = driver::visible_text();
      // The list is a copy, and a text that has been found is struck off it, so a later screen
      // with the same words is not looked at again.
      std::erase_if(watches, [&](const auto& watch) {
        if (screen.find(trimmed(watch.first)) == std::string::npos) return false;
        look(watch.second);
        return true;
      });
      read += screen;
      std::vector<driver::Target> targets = driver::pressable();
      // Of all that can be pressed only these few names are let through, which keeps the walk from
      // wandering into other panels. The first one left, in the driver's order, is pressed.
      std::erase_if(targets, [](const driver::Target& target) {
        return target.path != "helps" && !target.path.ends_with("enterbt") && !target.path.ends_with("/nobt") &&
               !target.path.ends_with("Image/bt");
      });
      if (!targets.empty()) driver::click(targets.front());
    }
    return read;
  }

  // Strips the spaces at both ends. A text of spaces alone becomes an empty string, which is found
  // on any screen.
  static std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
  }

  static std::string detail_of(int position) {
    driver::click(key("map/content/bt", position));
    return driver::visible_text(driver::at("map/info"));
  }

  static void close_detail() { driver::at("map/info").click(); }

  // The places are tried in rising order, so the lists that the tests expect have to be in rising
  // order too.
  static std::vector<int> marks() {
    std::vector<int> places;
    for (const int place : {1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21}) {
      if (driver::at(key("map/content/m", place)).visible()) places.push_back(place);
    }
    return places;
  }
};

// Runs each test once for each language. The same value is part of a picture's file name, so the
// two runs do not overwrite each other's pictures.
INSTANTIATE_TEST_SUITE_P(RealmScreens, RealmScreens, testing::Values("0", "1"));

TEST_P(RealmScreens, AHallIsDebatedPassedPaidForAndFinished) {
  begin();
  const Record hall{Proposal::BuildRulersHall};
  const int id = file(hall);
  file({Proposal::RaiseTroops, 0, 5000});
  // A loyalty of 90 gives an opposition of 10 to this proposal, which two talks of 5 remove.
  for (const int seat : {1, 2, 3}) who(member(seat)).setloyalty(dns::kingid(), 90, true);
  open_from_court_menu("bt02");
  look("list");
  driver::click(key("gov/rect/content/bt", id));
  look("detail");
  driver::click("gov/detail/bt1");
  EXPECT_EQ(vote(), af("nopass"));

  // Vigour for two talks with 4 left over. The third press, on another member, is turned down with
  // a tip and takes nothing.
  root::sethp(14);
  driver::click(card(1)["bt0"]);
  EXPECT_EQ(card(1)["text3"].text(), af("gov1t0") + " 5");
  driver::click(card(1)["bt0"]);
  EXPECT_FALSE(card(1)["bt0"].interactable());
  look("debate");
  driver::click(card(2)["bt0"]);
  EXPECT_EQ(tip(), af("nohp"));
  EXPECT_EQ(root::hp(), 4);
  close_tips();

  // The talks outlast both ways of leaving.
  driver::click("gov1/bts/bt0");
  debate(id);
  driver::click("gov1/bts/backbt");
  // The debate is still pending, so the menu entry leads straight back to the council table and
  // not to the list.
  open_from_court_menu("bt02");
  EXPECT_FALSE(card(1)["bt0"].interactable());
  // Coming back to the table does not count as a new debate, so the proposer's history has a
  // single entry.
  EXPECT_EQ(count_history(who(member(0)), History::ProposalDebated), 1);

  EXPECT_FALSE(pass_is_lit());
  // Seats 0 and 1 agree by now. At 100 seat 2 becomes the third voice, and the button must light
  // from the change of loyalty alone, without a press.
  who(member(2)).setloyalty(dns::kingid(), 100);
  EXPECT_TRUE(pass_is_lit());
  // One coin short is refused. The exact price is enough and leaves the treasury at 0.
  root::setmoney(dns::getpromoney(hall) - 1);
  EXPECT_EQ(vote(), af("nomoneyforpro"));
  root::addmoney(1);
  driver::click("gov1/bts/enterbt");
  look("passed");
  EXPECT_THAT(tip(), HasSubstr(af("pal0")));
  close_tips();
  EXPECT_EQ(root::money(), 0);
  EXPECT_FALSE(dns::pros.contains(id));

  const int months = dns::ints["waitpal0"];
  ASSERT_GT(months, 1);
  // Counting starts at 1, so this plays one month fewer than the wait: 11 months for a wait of 12.
  // The hall must still be unfinished then, and the month played after the loop finishes it.
  for (int month = 1; month < months; ++month) play_month();
  EXPECT_FALSE(has_history(ruler(), History::HallFinished));
  EXPECT_THAT(play_month({{af("sevent60"), "finished"}}), HasSubstr(af("pal0")));
  EXPECT_TRUE(has_history(ruler(), History::HallFinished));
}

TEST_P(RealmScreens, AWarIsDeclaredAndFoughtToItsEnd) {
  begin();
  // Gives the army half as much power again as the kingdom has, so that the war can be won within
  // the months allowed below.
  dns::ints["army0"] = dns::powtoarmynum(0, dns::getkingdompow(0) * 3 / 2);
  debate(file({Proposal::DeclareWar, 0}));
  win_council_over();
  look("war");
  EXPECT_THAT(vote(), HasSubstr(af("kingdom0")));
  open_from_court_menu("bt04");
  EXPECT_EQ(marks(), (std::vector{2, 20}));
  driver::click("map/bts/backbt");
  root::showmain();

  // Ends as soon as the war does, and after 24 months at the latest. A war still being fought by
  // then has no victory in the ruler's history and fails the next check.
  for (int month = 0; month < 24 && dns::flags["onwar0"]; ++month) {
    play_month({{af("sevent110"), "battle"}, {af("sevent120"), "victory"}});
  }
  EXPECT_TRUE(has_history(ruler(), History::WarWon));
  open_from_court_menu("bt04");
  look("after_war");
  EXPECT_FALSE(driver::at("map/content/m20").visible());
}

TEST_P(RealmScreens, TheVoteIsTakenAsThingsStand) {
  begin();
  debate(file({Proposal::CompileCanon}));
  win_council_over();
  root::setmoney(5'000'000);
  // Kept as a reference, because member(3) no longer leads to this person once the post is given
  // up.
  person& objector = who(member(3));
  objector.setloyalty(dns::kingid(), 0, true);
  objector.isbahu = true;
  // Together with the proposer these two make three voices, which would be enough if the
  // overbearing member did not object. That refusal has a text of its own, nopass1.
  for (const int seat : {1, 2}) who(member(seat)).setloyalty(dns::kingid(), 100, true);
  EXPECT_EQ(vote(), af("nopass1"));

  // The overbearing objection goes with the objector, but so does one of the three voices, and the
  // ordinary refusal is given again.
  objector.changejob(Post::None);
  who(member(2)).changejob(Post::None);
  EXPECT_EQ(vote(), af("nopass"));
  EXPECT_EQ(driver::at("gov1/rrect/content").child_count(), 2);

  const int id = dns::ints["nowpro"];
  driver::click("gov1/bts/bt0");
  // A council of two is not called together: the press brings a tip and leaves the detail page
  // open. Its other button, bt0, then turns the proposal down and takes it off the list.
  debate(id);
  EXPECT_EQ(tip(), af("nogover"));
  close_tips();
  driver::click("gov/detail/bt0");
  EXPECT_FALSE(dns::pros.contains(id));
  EXPECT_FALSE(panel("gov/rect/content").find(key("bt", id)));
}

TEST_P(RealmScreens, MembersOfOneCharacterNeverSayTheSameWordsSideBySide) {
  begin();
  const int id = file({Proposal::BuildRulersHall});
  for (const int seat : {1, 2, 3}) who(member(seat)).cha = Character::Gentle;
  // Opposition is 15 for the first member and 5 for the two after him, so the first speaks a
  // harsher line and the others share a milder one.
  who(member(1)).setloyalty(dns::kingid(), 85, true);
  for (const int seat : {2, 3}) who(member(seat)).setloyalty(dns::kingid(), 95, true);
  const auto stances = [] {
    std::vector<int> stored;
    for (const int post : dns::gover) stored.push_back(dns::ints[key("goveropp", post)]);
    return stored;
  };
  // The stances are reckoned once without any screen. Setting nowpro back to -1 lets the debate be
  // opened from the list as a new one, and the screen must then arrive at the same figures.
  dns::ints["nowpro"] = id;
  root::checkpro();
  const std::vector<int> reckoned = stances();
  dns::ints["nowpro"] = -1;
  const auto said = [](int seat) { return card(seat)["talk"].text(); };

  debate(id);
  EXPECT_EQ(stances(), reckoned);
  EXPECT_EQ(card(1)["text3"].text(), af("gov1t0") + " 15");
  EXPECT_EQ(said(1), af("talkdisagree02"));
  EXPECT_EQ(said(2), af("talkdisagree12"));
  EXPECT_EQ(said(3), af("talkdisagree12b"));
  EXPECT_NE(said(2), said(3));

  // Talked round to the same mild line, the first member takes its first wording and those after him change theirs.
  root::sethp(5);
  // One talk brings 15 down to 10, which is mild enough for the line the other two speak. The
  // wordings then alternate from seat to seat, so the first and third may match but neighbours may
  // not.
  driver::click(card(1)["bt0"]);
  EXPECT_EQ(said(1), af("talkdisagree12"));
  EXPECT_EQ(said(2), af("talkdisagree12b"));
  EXPECT_EQ(said(3), af("talkdisagree12"));
  look("one_character");
  // Drawing a single card again must give the same words as before. If it picked the other
  // wording, the member would repeat a neighbour.
  root::refreshcouncil(member(2));
  root::refreshcouncil(member(3));
  EXPECT_EQ(said(2), af("talkdisagree12b"));
  EXPECT_EQ(said(3), af("talkdisagree12"));
  for (const int seat : {2, 3}) EXPECT_EQ(card(seat)["text3"].text(), af("gov1t0") + " 5");
}

// A seated member's share of his son's change toward the throne has his stance taken anew even when his loyalty is
// held at the top already and the share moves nothing, as any change of it does: here his loyalty was raised while
// the council sat without his card being told.
TEST_P(RealmScreens, AShareTowardTheThroneThatMovesNothingStillRefreshesTheSeat) {
  begin();
  person& seated = who(member(1));
  seated.setloyalty(dns::kingid(), 0, true);
  debate(file({Proposal::BuildRulersHall}));
  const std::string objecting = card(1)["text3"].text();
  // Written to the store itself and not through setloyalty, so the card keeps its old text. The
  // same figure is also held from the ruler's side in reloyalty and has to be set to match.
  seated.loyalty.set(dns::kingid(), 100);
  ruler().reloyalty.set(seated.id, 100);
  const bool father = seated.sex == Sex::Male;
  person& other_parent = make_person({.sex = father ? Sex::Female : Sex::Male, .age = 50});
  // make_child is given the mother first and the father second, so the seated member's sex decides
  // which place he or she takes.
  person& son = father ? make_child(other_parent, seated, {.sex = Sex::Male, .age = 20})
                       : make_child(seated, other_parent, {.sex = Sex::Male, .age = 20});
  son.addlo(dns::kingid(), 40);
  EXPECT_EQ(seated.loyalty[dns::kingid()], 100);
  const std::string refreshed = card(1)["text3"].text();
  EXPECT_NE(refreshed, objecting);
  // A refresh asked for outright must change nothing. That shows the card was already up to date,
  // and not merely different from before.
  root::refreshcouncil(member(1));
  EXPECT_EQ(card(1)["text3"].text(), refreshed);
}

TEST_P(RealmScreens, ADeadConsortIsNeitherDebatedNorRaised) {
  begin();
  for (const bool leaves_first : {true, false}) {
    person& consort = make_consort(2);
    give_faces();
    const int id = file({Proposal::NameFirstConsort, consort.id});
    // On the second round the list is still open from the first, and debate() does not open a list
    // that is shown. It is drawn anew here so that the proposal just filed has its button.
    root::showgov();
    debate(id);
    if (leaves_first) driver::click("gov1/bts/backbt");
    consort.setlive(false);
    // Away from the table, the death is noticed when the player comes back through the menu. At
    // the table it is the vote that notices, and it says so in a tip. Both ways end on the list
    // with no debate pending.
    if (leaves_first) {
      open_from_court_menu("bt02");
    } else {
      EXPECT_EQ(vote(), af("promoot"));
    }
    EXPECT_TRUE(is_panel_shown("gov") && !is_panel_shown("gov1"));
    EXPECT_FALSE(dns::pros.contains(id));
    EXPECT_EQ(dns::ints["nowpro"], -1);
  }
}

TEST_P(RealmScreens, NamesLeadToPersonsAndBack) {
  begin();
  // Follows a name to the person's page and comes back. That the same button can be pressed again
  // shows that the panel it belongs to has returned.
  const auto visit = [](const std::string& button, int id) {
    driver::click(button);
    EXPECT_THAT(driver::visible_text(panel("info")), HasSubstr(dns::rename(id))) << button;
    driver::click("info/bg/content/backbt");
    EXPECT_TRUE(driver::can_press(button));
  };
  const int id = file({Proposal::CompileCanon});
  who(member(1)).setloyalty(dns::kingid(), 0, true);
  open_from_court_menu("bt04");
  detail_of(21);
  visit("map/info/namebt", dns::kingdom1id());
  close_detail();
  driver::click("map/bts/backbt");
  // The court menu is still open once the map is left, so its entry is pressed without opening the
  // menu first.
  driver::click("sysbt0/bt02");
  driver::click(key("gov/rect/content/bt", id));
  visit("gov/detail/text0/namebt", member(0));
  driver::click("gov/detail/bt1");
  visit("gov1/detail/text0/namebt", member(0));

  // A member who loses the seat in audience leaves the table, and no vigour is spent on him.
  const int unseated = member(1);
  driver::click(card(1)["namebt"]);
  ASSERT_EQ(root::tofaceid, unseated);
  look("audience");
  const int vigour = root::hp();
  who(unseated).changejob(Post::None);
  driver::click("infotoface/closebt");
  EXPECT_EQ(root::hp(), vigour);
  EXPECT_FALSE(panel("gov1/rrect/content").find(key("face", unseated)));
  EXPECT_EQ(driver::at("gov1/rrect/content").child_count(), 3);
  driver::click("gov1/bts/backbt");
  EXPECT_THAT(root::toface, IsEmpty());
}

TEST_P(RealmScreens, ACouncilOfFiveHearsAnEnvoy) {
  begin();
  // A grown heir has a seat of his own, which brings the council from four to five.
  make_person({.age = 20, .job = Post::Heir, .pjob = Rank::Heir});
  const person& envoy = make_person({.pjob = Rank::SouthEnvoy});
  give_faces();
  dns::cjobnum();
  // While this member objects the pass button stays dark, whatever the others say, so the talks
  // below have to win him over.
  who(member(2)).isbahu = true;
  who(member(2)).setloyalty(dns::kingid(), 40, true);
  // The envoy has no seat, so the proposal is filed here under the envoy's own id; file() would
  // put it in the name of seat 0.
  debate(root::addpro(envoy.id, {Proposal::AllianceOffer, 1}, 6));
  EXPECT_EQ(driver::at("gov1/rrect/content").child_count(), 5);
  EXPECT_FALSE(has_history(envoy, History::ProposalDebated));
  look("five");
  win_council_over();
  driver::click("gov1/bts/enterbt");
  look("treaty");
  EXPECT_THAT(tip(), HasSubstr(af("kingdom1")));
  EXPECT_TRUE(dns::flags["kingdom1s2"]);
  EXPECT_EQ(envoy.pos, Place::SouthKingdom);
}

TEST_P(RealmScreens, TheSouthernRebelsPushTheArmyBack) {
  begin();
  dns::flags["rarmy1"] = true;
  dns::ints["rarmy1"] = 20'000;
  dns::ints["rarmyleader1"] = member(3);
  open_from_court_menu("bt04");
  look("south");
  EXPECT_EQ(marks(), (std::vector{7, 8}));
  // Position 11 is where the southern army stands in quiet times. With rebels in the south it
  // shows their leader, and the army's own commander is found at 31.
  EXPECT_THAT(detail_of(11), HasSubstr(dns::rename(member(3))));
  close_detail();
  EXPECT_THAT(detail_of(31), HasSubstr(dns::rename(dns::army1id())));
}

TEST_P(RealmScreens, EveryKindOfProposalFitsItsPages) {
  begin();
  // The proposals the game begins with are removed, so that the list pictured at the end holds one
  // of each kind filed here.
  dns::pros.clear();
  open_from_court_menu("bt02");
  for (int kind = 0; kind <= Proposal::Voyage; ++kind) {
    const int id = file({kind, 1, 2});
    root::showprod(id);
    EXPECT_THAT(driver::clipped_labels(), IsEmpty()) << kind;
    const Node text = driver::at("gov/detail/text2content");
    // The y axis runs downward, so the end of the text may at most touch the top edge of the
    // button.
    EXPECT_LE(text.area().y + text.height(), driver::at("gov/detail/bt0").area().y) << kind;
  }
  root::showgov();
  driver::wait(1);  // the portraits are drawn a few to a frame
  look("all_kinds");
  EXPECT_EQ(root::getpro({Proposal::AllianceOffer, 1}), root::getpro({Proposal::AllianceMission, 1}));
}

TEST_P(RealmScreens, TheTutorialLeadsThroughTheFirstDebate) {
  begin(true);
  close_tips();
  dns::flags["tutor1"] = true;
  debate(dns::pros.keys().front());
  close_tips();
  look("tutorial");
  // The way out of the debate is shut while the tutorial leads. After two talks with the first
  // member, the name on the next card can be pressed and the one on the first cannot.
  EXPECT_FALSE(driver::can_press("gov1/bts/backbt"));
  driver::click(card(1)["bt0"]);
  driver::click(card(1)["bt0"]);
  driver::wait(1);
  close_tips();
  EXPECT_TRUE(driver::can_press(card(2)["namebt"].path()));
  EXPECT_FALSE(driver::can_press(card(1)["namebt"].path()));

  // In place of the audience and the call, which win this member over and end on the main screen.
  who(member(2)).addlo0(dns::kingid(), 15);
  driver::at("gov1/bts/backbt").click();
  // The overlay is taken away by hand, so that the court menu can take the presses that follow.
  tutorial::show(Overlay::None);
  open_from_court_menu("bt02");
  EXPECT_EQ(tip(), af("tutor27"));
  close_tips();
  EXPECT_EQ(tutorial::shown(), Overlay::Pass);
  vote();
  // This is the flag that founding the exam switches, so the vote has really carried the proposal
  // out.
  EXPECT_TRUE(dns::flags["pro0"]);
  EXPECT_TRUE(dns::flags["tutor29"]);
}

TEST_P(RealmScreens, TheMapShowsEachKindOfPlace) {
  begin();
  open_from_court_menu("bt04");
  look("peace");
  EXPECT_THAT(marks(), IsEmpty());
  EXPECT_FALSE(driver::can_press("map/content/bt30"));
  driver::click("map/bts/backbt");

  const int rebel = member(3);
  for (const char* flag : {"prov5t1", "onwar0", "onwar1", "rarmy0"}) dns::flags[flag] = true;
  dns::ints["rarmy0"] = 20'000;
  dns::ints["rarmyleader0"] = rebel;
  dns::ints["ocex"] = 37;
  // Done before the table of places is built, so that position 6 is expected to show a vacant
  // post.
  who(dns::rejobp(province_post(6))).changejob(Post::None);
  driver::click("sysbt0/bt04");
  look("troubles");
  EXPECT_EQ(marks(), (std::vector{2, 3, 5, 8, 20, 21}));
  // The width that an ocex of 37, set above, comes to.
  EXPECT_EQ(driver::at("map/content/Image0/bar").width(), 94);

  // Loyalty is shown for officials who serve the ruler, and left out for a vacant post, a rebel
  // leader and a foreign king. The rebels are in the north this time, so they hold position 10 and
  // army 0 is found at 30, while army 1 is still at 11.
  const struct {
    int position;
    std::string head;
    bool shows_loyalty;
  } places[] = {{1, dns::rename(dns::rejobp(province_post(1))), true},
                {6, af("peoblank"), false},
                {10, dns::rename(rebel), false},
                {30, dns::rename(dns::army0id()), true},
                {11, dns::rename(dns::army1id()), true},
                {21, dns::rename(dns::kingdom1id()), false}};
  for (const auto& [position, head, shows_loyalty] : places) {
    const std::string text = detail_of(position);
    look(key("place", position, "_"));
    EXPECT_THAT(text, HasSubstr(head));
    EXPECT_EQ(text.find(af("loyalty")) != std::string::npos, shows_loyalty) << position;
    close_detail();
  }

  // A command or a throne left empty still has its figures.
  who(dns::army1id()).changejob(Post::None);
  who(dns::kingdom0id()).setpjob(Rank::None);
  // Called after the king's rank is taken away and before the map is drawn, so that the throne is
  // found vacant.
  dns::cpjobnum();
  root::showmap();
  EXPECT_THAT(detail_of(11), AllOf(HasSubstr(af("peoblank")), HasSubstr(af("mapbt6")), HasSubstr(af("mapbt3"))));
  close_detail();
  EXPECT_THAT(detail_of(20), AllOf(HasSubstr(af("pblank0")), HasSubstr(af("mapbt4"))));
  look("vacant_throne");
  close_detail();

  dns::flags["rm"] = true;
  root::showmap();
  detail_of(11);
  EXPECT_THAT(driver::visible_text(panel("map")), Not(HasSubstr(af("loyalty"))));
}

}  // namespace
