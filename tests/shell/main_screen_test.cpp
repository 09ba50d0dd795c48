/*
 * Sets up a realm by writing its shared flags, numbers and persons, then reads the main screen's
 * buttons, badges, tips and notices to see whether they follow. Some parts are redrawn by an
 * explicit refresh and others have to keep up by themselves, so the tests call a refresh only
 * where one is needed. The tutorial tests at the end reach steps directly and check which tip or
 * pointer comes up and what it leaves to be pressed.
 */
#include "shell/main_screen.h"

#include <set>

#include "platform/application.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/person_card.h"
#include "shell/tutorial.h"
#include "shell/widgets.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/tables.h"
#include "state/titles.h"
#include "support/game_test.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class MainScreen : public GameTest {};

TEST_F(MainScreen, AVacancyLocksTheMonthAndEndsSkipMode) {
  EXPECT_FALSE(driver::can_press("sysbt/nextbt"));
  EXPECT_TRUE(panel("sysbt/bt0/Image").shown());
  // Skip mode is switched on by hand while posts are vacant, so showing it has to switch it off
  // again.
  root::onskip = true;
  root::showskip();
  EXPECT_FALSE(root::onskip);

  fill_ministries();
  EXPECT_FALSE(panel("sysbt/bt0/Image").shown());
  driver::click("sysbt/nextbt");
  answer(false);
  EXPECT_EQ(root::month(), 3);
}

TEST_F(MainScreen, BadgesAndAlertsFollowTheRealm) {
  fill_ministries();
  // A Party petition alone leaves the badge on sysbt/bt0 off; once a Dispute has joined it, the
  // one on sysbt0/bt03 is lit.
  dns::apply[Petition::Party].push_back({0});
  root::refreshmain();
  EXPECT_FALSE(panel("sysbt/bt0/Image").shown());
  dns::apply[Petition::Dispute].push_back({0});
  dns::flags["onwar0"] = true;
  dns::flags["onwar1"] = true;
  // Spending equal to income and an heir of 15 both sit just below their limits. One more of each,
  // further down, brings up top/alert/bt1 and sysbt0/bt05.
  dns::ints["yearout"] = dns::ints["yearin"];
  person& heir = make_child(ruler(), make_consort(Rank::FirstConsort), {.age = 15, .pjob = Rank::Heir});
  root::refreshmain();
  EXPECT_TRUE(panel("sysbt0/bt03/Image").shown());
  for (const char* path : {"top/alert/bt0", "top/alert/bt1", "top/alert/bt3", "sysbt0/bt05"}) EXPECT_FALSE(panel(path).shown()) << path;
  driver::click("top/alert/bt2");
  EXPECT_THAT(tip(), testing::ContainsRegex("北朔.*南离"));

  heir.setage(16);
  dns::ints["yearout"] += 1;
  root::refreshmain();
  EXPECT_TRUE(panel("sysbt0/bt05").shown());
  EXPECT_TRUE(panel("top/alert/bt1").shown());
}

TEST_F(MainScreen, TheAccountsAreItemised) {
  make_person({.sex = Sex::Male, .pjob = Rank::FirstConsort, .skill = 50});
  // This tribute has an amount but no years left, so its 777 must not be listed, while the 888
  // with two years to run is.
  dns::ints["rkingdom0m"] = 777;
  dns::ints["rkingdom1m"] = 888;
  dns::ints["rkingdom1time"] = 2;
  dns::ints["kingdom0m"] = 999;
  dns::ints["kingdom0time"] = 1;
  root::showtop();
  // Taken after a first count, so the flag's effect is measured alone: it adds 500,000 to the same
  // income.
  const int income = dns::ints["yearin"];
  dns::flags["ocex4"] = true;
  root::showtop();
  EXPECT_EQ(dns::ints.get("yearin"), income + 500'000);

  driver::click("top/Image/text1bt");
  EXPECT_THAT(tip(), HasSubstr("南离岁贡 888（尚余2年）"));
  EXPECT_THAT(tip(), Not(HasSubstr("777")));
  close_tips();
  // Multiplied before it is divided, because 7 / 4 by itself is 1 in whole numbers. The total
  // below is 200,000 in salaries and 999 in tribute, with this on top.
  const int palace = dns::pjobcost[Rank::FirstConsort] * 7 / 4;
  EXPECT_EQ(dns::helps.get("yearout"), key("百官俸禄 200000\n后宫用度 ", palace, "\n宗室供养 0\n两镇军饷 0\n输往北朔岁贡 999\n"));
  EXPECT_EQ(dns::ints.get("yearout"), 200'999 + palace);
}

TEST_F(MainScreen, TheHelpButtonGoesRoundAllItsTips) {
  std::set<std::string> seen;
  // One press more than there are tips: the 47th has to come round to one already seen, so the set
  // stays at 46.
  for (int press = 0; press < 47; ++press) {
    driver::click("top/helpbt");
    seen.insert(tip());
    close_tips();
  }
  EXPECT_EQ(seen.size(), 46);
}

TEST_F(MainScreen, NoticesComeInTurnAndWaitForTheGame) {
  person& official = make_official(Post::LeftChancellor);
  dns::ongame = false;
  root::addchangelo({17, 0, official.id, 7});
  root::addchangelo({41, 1, 6});
  // Set after two notices have been queued, so only the third is kept out and the queue holds 2.
  // Those two stay put while the game is not running, then come up one after the other, about half
  // a second apart.
  dns::flags["rm"] = true;
  root::addchangelo({42, 0, 1});
  driver::wait(2.2f);
  EXPECT_EQ(root::lotexts.size(), 2);
  dns::ongame = true;
  driver::wait(0.5f);
  // Notice 17 takes its wording from eventt170, with the post and name in front and the last
  // number behind; 41 uses eventt410 in the same way after the kingdom's name.
  EXPECT_EQ(panel("lotexta").text(), "左丞相" + dns::rename(official.id) + af("eventt170") + "7");
  driver::wait(0.5f);
  EXPECT_EQ(panel("lotexta").text(), "南离" + af("eventt410") + "6");
}

TEST_F(MainScreen, CardsAndLabelsStayInStep) {
  person& official = make_official(Post::LeftChancellor);
  // The card and the label are made before the changes and never rebuilt, so they have to update
  // themselves by the time the screen settles. A loyalty set to 130 is shown as 100.
  const Node card = add_person_card(panel("sysbt"), official.id);
  const Node loyalty = showloyalty(panel("top/face/text2"), official.id);
  official.setjob(Post::RightChancellor);
  official.setloyalty(dns::kingid(), 130);
  driver::settle();
  EXPECT_EQ(card["text1"].text(), official.rejobints());
  EXPECT_EQ(loyalty.text(), "100");
}

TEST_F(MainScreen, SettingsTakeEffectAtOnce) {
  driver::click("sysbt/bt3");
  driver::click("sysbt3/bt02");
  for (const char* button : {"bg0/text0/bt1", "bg12/text12/bt0", "bg6/text6/bt0", "bg3/text3/bt0"}) {
    driver::click(key("config/content/", button));
    EXPECT_TRUE(panel(key("config/content/", button)).flag("selected"));
  }
  EXPECT_EQ(dns::sf.get("music"), "1");
  EXPECT_EQ(dns::sf.get("filterlog"), "1");
  // The flag that kept the third notice out of the queue above; the setting has to reach the
  // running game as well as the saved preferences.
  EXPECT_TRUE(dns::flags.get("rm"));
  EXPECT_TRUE(application::is_full_screen());

  driver::click("config/content/bg8/text8/bt");
  driver::click("lanchoose/bt1");
  // The top bar was already on screen when the language changed, and has to be rewritten without
  // being reopened.
  EXPECT_EQ(panel("top/Image/text3").text(), "Treasury 500,000 taels");
  EXPECT_THAT(driver::clipped_labels(), IsEmpty());
  for (const char* link : {"bg9/text11/textbt", "bg2/text2/text0", "bg2/text2/text1", "bg2/text2/text2"}) {
    driver::click(key("config/content/", link));
    driver::click("enterwithrect/Image/enterbt");
  }
  driver::click("config/content/bg1/quitbt");
  answer(true);
  EXPECT_TRUE(application::quit_requested());
}

TEST_F(MainScreen, TheFirstRunInsistsOnALanguage) {
  root::clearscreen();
  root::start();
  EXPECT_EQ(platform::preference("uuid0"), platform::device_id());
  // A press beside the buttons must not close the chooser; only picking a language does.
  EXPECT_FALSE(driver::can_press("lanchoose"));
  EXPECT_TRUE(driver::can_press("lanchoose/bt1"));

  // The first reign hears of changed loyalties as every later one does.
  dns::ongame = true;
  root::addchangelo({41, 1, 6});
  driver::wait(0.5f);
  EXPECT_EQ(panel("lotexta").text(), "南离" + af("eventt410") + "6");
}

class Tutorial : public GameTest {};

TEST_F(Tutorial, StepsRunOnceInTheirOrderAndOnlyWhenItIsOn) {
  // The result says whether the step ran. It is false while the tutorial is off, for a step whose
  // turn has not come, and for one that has already run.
  EXPECT_FALSE(tutorial::reach(tutorial::step::CourtMenuOpened));
  dns::flags["ontutor"] = true;
  EXPECT_FALSE(tutorial::reach(tutorial::step::VacanciesFilled));
  EXPECT_TRUE(tutorial::reach(tutorial::step::CouncilSits));
  EXPECT_FALSE(tutorial::reach(tutorial::step::CouncilSits));
  close_tips();
  EXPECT_EQ(tutorial::shown(), Overlay::Persuade);

  tutorial::reach(tutorial::step::Persuaded);
  tutorial::reach(tutorial::step::PersuadedAgain);
  // Between the step and its tip nothing may be pressed, so the player cannot get ahead of it.
  EXPECT_THAT(driver::pressable(), IsEmpty());
  driver::wait(0.6f);
  EXPECT_EQ(tip(), af("tutor14"));
  driver::click("helps");
  EXPECT_EQ(tip(), "");

  tutorial::reach(tutorial::step::DecreeAnnounced);
  // This tip is opened after the step was reached and is read first. The step's own tip follows
  // when it closes, and the pointer only after that.
  root::showtip(std::string("准"));
  driver::click("helps");
  EXPECT_EQ(tip(), af("tutor29"));
  driver::click("helps");
  EXPECT_EQ(tutorial::shown(), Overlay::Confirm);
}

TEST_F(Tutorial, AnOverlayLeavesOnePressButNeverTraps) {
  dns::flags["ontutor"] = true;
  tutorial::begin();
  close_tips();
  EXPECT_EQ(driver::pressable().size(), 1);
  driver::click("sysbt/bt0");
  EXPECT_EQ(driver::pressable().size(), 1);
  EXPECT_TRUE(driver::can_press("sysbt0/bt01"));

  // A question that comes up under a pointer must still take its answer, or the player would be
  // stuck.
  root::showask("?", {});
  answer(false);

  root::showmain();
  // The pointer is aimed at a button that does not move the tutorial on. Other buttons stay
  // blocked before each of the three presses, and after the third the overlay gives way.
  tutorial::aim(Overlay::Call, panel("top/helpbt"));
  tutorial::show(Overlay::Call);
  for (int press = 0; press < 3; ++press) {
    EXPECT_FALSE(driver::can_press("sysbt/bt3"));
    driver::click("top/helpbt");
    close_tips();
  }
  EXPECT_TRUE(driver::can_press("sysbt/bt3"));
}

}  // namespace
