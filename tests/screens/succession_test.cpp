/*
 * Takes a reign to its end by death, abdication or the fall of the dynasty, and on to the next
 * ruler or into the archive. Throne calls the rules of succession directly on a small world, while
 * Reign starts the real game and presses through its panels; DynastyFalls runs one such path for
 * several kinds of fall. Two shared values steer the flow: dns::events holds what is still to be
 * shown, and dns::ongame is false while a succession or a month's events are under way. Loading
 * rebuilds the world, so the tests carry ids across it, not references.
 */
#include "screens/succession.h"

#include <ostream>
#include <string>

#include "person/life/creation.h"
#include "platform/callbacks.h"
#include "save/archive.h"
#include "save/archive_screen.h"
#include "save/loading.h"
#include "screens/endings.h"
#include "screens/events_screen.h"
#include "screens/person_actions.h"
#include "shell/controller.h"
#include "shell/main_screen.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "support/game_test.h"
#include "support/real_world.h"

using testing::HasSubstr;
using testing::IsEmpty;

class Throne : public WorldTest {};

TEST_F(Throne, BothHouseholdsAreRankedAnew) {
  person& first = make_consort(Rank::FirstConsort);
  person& lesser = make_consort(Rank::Attendant);
  // Sixty years old, so that she can have a grown child and a grandchild, whose ranks must all
  // shift with hers.
  person& heir = make_child(ruler(), first, {.age = 60, .job = Post::Heir, .pjob = Rank::Heir});
  person& sister = make_child(ruler(), lesser, {.age = 30, .pjob = Rank::ImperialChild});
  person& husband = make_person({.sex = Sex::Male, .age = 60, .job = Post::RitesMinister, .pjob = Rank::HeirsSpouse});
  person& brother_in_law = make_person({.sex = Sex::Male, .pjob = Rank::ImperialChildsSpouse});
  person& child = make_child(heir, husband, {.age = 30});
  person& son_in_law = make_man();
  wed(heir, husband);
  wed(sister, brother_in_law);
  wed(child, son_in_law);
  person& grandchild = make_child(child, son_in_law);
  lesser.addflag(Flag::SpentNightWithRuler);
  // In this test the old ruler is dead before the throne passes on.
  ruler().setlive(false);

  pass_throne(heir.id);
  EXPECT_EQ(dns::kingid(), heir.id);
  // The entry keeps both the rank she had and the post she receives. The lesser consort gets a
  // different post, DowagerConsort.
  EXPECT_EQ(last_history(first, History::BecameDowager),
            (Record{History::BecameDowager, first.id, Rank::FirstConsort, Post::Dowager}));
  EXPECT_EQ(lesser.job(), Post::DowagerConsort);
  // Ranks are counted from the new ruler. Her sister, until now a ruler's child, drops to
  // Clansman, her own child rises to ImperialChild, and spouses follow their partners.
  const std::pair<const person*, int> ranks[] = {
      {&heir, Rank::None},           {&husband, Rank::FirstConsort},
      {&sister, Rank::Clansman},     {&brother_in_law, Rank::ClansmansSpouse},
      {&child, Rank::ImperialChild}, {&son_in_law, Rank::ImperialChildsSpouse},
      {&grandchild, Rank::Clansman}};
  for (const auto& [p, rank] : ranks) EXPECT_EQ(p->pjob(), rank) << p->id;
  // The husband held this post and loses it on becoming first consort, so it must be vacant.
  EXPECT_FALSE(dns::jobcontain(Post::RitesMinister));
  EXPECT_TRUE(has_history(husband, History::LeftOfficeAsFirstConsort));
  // The flag belongs to the reigning ruler's household: the new consort gains it and the old one
  // loses it.
  EXPECT_TRUE(husband.hasflag(Flag::SpentNightWithRuler));
  EXPECT_FALSE(lesser.hasflag(Flag::SpentNightWithRuler));
}

TEST_F(Throne, AShareOfLoyaltyPassesOnUnclamped) {
  person& old = ruler();
  person& heir = make_woman();
  person& foe = make_man();
  person& friend_of_both = make_man();
  // Writes the maps directly instead of through setloyalty(). A feeling is kept twice, in loyalty
  // on the side that feels it and in reloyalty on the other, and both have to agree.
  const auto store = [](person& from, person& to, int value) {
    from.loyalty.set(to.id, value);
    to.reloyalty.set(from.id, value);
  };
  store(foe, old, -40);
  store(friend_of_both, old, 100);
  store(friend_of_both, heir, 100);
  store(heir, old, 80);
  heir.setlove(foe.id, 80);

  inherit_loyalties(heir.id, old.id);
  // A tenth is passed on: -40 towards the old ruler becomes -4 towards the heir.
  EXPECT_EQ(foe.loyalty[heir.id], -4);
  // He already stood at 100 with the heir, and the inherited share takes him above that.
  EXPECT_EQ(heir.reloyalty[friend_of_both.id], 111);
  // The heir's own feelings are wiped out, and so is the mirrored entry kept by the foe she loved.
  EXPECT_TRUE(heir.loyalty.empty() && heir.love.empty() && foe.relove.empty());
}

class Reign : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    start_real_game();
  }

  // The tie has to be made on both sides, with mo in the daughter and cds in the ruler. The rank
  // is set before the list of persons is brought up to date.
  static person& add_daughter(int age, int rank = Rank::ImperialChild) {
    person& daughter = who(dns::creatperson(Sex::Female, 0, age));
    daughter.mo = dns::kingid();
    ruler().cds.insert(daughter.id);
    daughter.setpjob(rank);
    dns::cliveperson();
    return daughter;
  }

  static person& add_consort() {
    person& consort = who(dns::creatperson(Sex::Male, 0, 30));
    wed(ruler(), consort);
    consort.setpjob(Rank::FirstConsort);
    dns::cliveperson();
    return consort;
  }

  // The month turns only after the question that follows the click is answered with yes.
  static void press_next_month() {
    driver::click("sysbt/nextbt");
    answer(true);
  }

  static void die_of_old_age() {
    // The year shows up again in the test of the new era: a name given after this death counts
    // from year 13.
    root::setyear(12);
    ruler().setage(85);
    // At the age of 85 a draw of 0 brings death. The draws stay forced until the function returns.
    const auto fatal = ForcedDraws::always(0);
    press_next_month();
    EXPECT_THAT(driver::visible_text(panel("enter")), HasSubstr(af("kingdeadt0")));
    driver::click("enter/Image/bt");
  }

  // Expects the notice of the succession to be up. While it and the naming are open the game must
  // count as halted.
  static void name_era(const std::string& name) {
    EXPECT_FALSE(dns::ongame);
    driver::click("enterwithbt/Image/enterbt");
    driver::type("redname/Image/input0/InputField", name);
    driver::click("redname/Image/bt");
  }

  /// Presses through the month's log and whatever follows, until the goal is in sight.
  static bool play_until(const std::function<bool()>& goal, bool skipping = false) {
    // At 0.3 seconds a step this gives up after about 180 seconds of game time, so a goal that is
    // never reached fails and does not hang.
    for (int step = 0; step < 600 && !goal(); ++step) {
      // The first path that can be pressed wins and gets the single click of this step. Optional
      // questions are answered with no.
      for (const char* path : {"helps", "alllog/enterbt", "enterwithbt/Image/enterbt", "yesornowithbt/Image/nobt",
                               "enter/Image/bt", "enterwithrect/Image/enterbt"}) {
        // When skipping, the month's log is left alone, because closing it by hand is what stops
        // the skipping.
        if (!driver::can_press(path) || (skipping && is_panel_shown("alllog"))) continue;
        driver::click(path);
        break;
      }
      driver::wait(0.3f);
    }
    // Asked again, since the loop may have ended by running out of steps.
    return goal();
  }

  // The second half accepts a main screen that is up in a running game while its button cannot be
  // pressed for the moment.
  static bool on_main_screen() { return driver::can_press("sysbt/nextbt") || (is_panel_shown("sysbt") && dns::ongame); }

  // Clears the scene and the variables before loading, so that whatever is found afterwards must
  // have come from the save.
  static void quit_and_load() {
    reset_scene();
    root::varinit();
    root::raise_screens();
    root::loadgame(0);
    driver::settle();
    driver::wait(2);
  }

  // Picks the first slot, checks that the ending was stored there and that a new game has begun,
  // with year 1 and a living ruler of id 1. Then it opens the stored reign to see that it can be
  // read.
  static void archive_and_begin_anew(int ending) {
    ASSERT_TRUE(driver::wait_until([] { return driver::can_press("memorylist/mask/content/bt0"); }));
    driver::click("memorylist/mask/content/bt0");
    driver::wait(2);
    EXPECT_EQ(archive::slot_key(0, "r"), std::to_string(ending));
    EXPECT_EQ(root::year(), 1);
    EXPECT_TRUE(dns::checklive(1));
    EXPECT_FALSE(is_panel_shown("memorylist"));
    EXPECT_FALSE(driver::pressable().empty());

    root::showmemory();
    driver::click("memorylist/mask/content/bt0");
    EXPECT_TRUE(driver::wait_until([] { return is_panel_shown("memory"); }));
    // Looking into the archive sets the running game aside, so it is put back before the test goes
    // on.
    dns::restore_parked_game();
  }
};

TEST_F(Reign, DeathLeadsThroughTheChoiceAndANewEraToASaveThatLoads) {
  const int consort = add_consort().id;
  const int elder = add_daughter(20).id;
  const int younger = add_daughter(16).id;
  // The named heir is 15, too young to follow, so the player has to choose between the other two.
  add_daughter(15, Rank::Heir);
  const int month = root::month();
  die_of_old_age();

  EXPECT_EQ(panel("chooseking/list").child_count(), 2);
  EXPECT_THAT(driver::clipped_labels(), IsEmpty());
  driver::click(key("chooseking/list/content/bt", elder, "/bt0"));
  // Answering no must lead back to the list, where another daughter can still be picked.
  answer(false);
  driver::click(key("chooseking/list/content/bt", younger, "/bt0"));
  answer(true);
  EXPECT_EQ(dns::kingid(), younger);
  name_era("承平盛世");
  ASSERT_TRUE(play_until(on_main_screen));

  quit_and_load();
  ASSERT_TRUE(play_until(on_main_screen));
  EXPECT_EQ(root::month(), month + 1);
  EXPECT_EQ(dns::kingid(), younger);
  EXPECT_EQ(who(consort).job(), Post::Dowager);
  // Four characters were typed as the era's name and the first two are kept.
  EXPECT_EQ(dns::helps.get("dyear1"), "承平");
  EXPECT_EQ(dns::ints.get("dyear1"), 13);
}

TEST_F(Reign, TheSuccessorCanBeLookedAtButNotVisited) {
  const int heir = add_daughter(20, Rank::Heir).id;
  // Brings the succession on by message, without playing through a death.
  send("kingdead00");
  driver::click_link(driver::at("enterwithbt/Image/Text"), std::to_string(heir));
  ASSERT_TRUE(is_panel_shown("info"));
  EXPECT_THAT(actions_toward(who(heir)), IsEmpty());
  driver::click("info/bg/content/backbt");
  // The notice must still be there after the visit to her page.
  name_era("承平");
  EXPECT_TRUE(play_until(on_main_screen));
}

TEST_F(Reign, SkippingRunsTheMonthsUntilTheChronicleIsStopped) {
  // Counts months across years, so that a turn of the year during the run does no harm.
  const auto months = [] { return root::year() * 12 + root::month(); };
  root::showmain();
  const int start = months();
  driver::click("sysbt/skipbt");
  // Three months have to pass without a click on the log. Closing it on the next line ends the
  // skipping.
  ASSERT_TRUE(play_until([&] { return months() == start + 3 && is_panel_shown("alllog"); }, true));
  driver::click("alllog/enterbt");
  ASSERT_TRUE(play_until(on_main_screen));
  // Long enough for further months to pass if the skipping had not stopped.
  driver::wait(10);
  EXPECT_EQ(months(), start + 3);
}

TEST_F(Reign, AnAbdicationTakesTheConsortsAlong) {
  const int consort = add_consort().id;
  const int heir = add_daughter(16, Rank::Heir).id;
  root::showmain();
  driver::click("sysbt/bt0");
  driver::click("sysbt0/bt05");
  answer(true);
  // Blanks are refused with a tip. After that a second press, with nothing typed in between,
  // completes the naming.
  name_era("  ");
  close_tips();
  driver::click("redname/Image/bt");
  ASSERT_TRUE(play_until(on_main_screen));

  quit_and_load();
  EXPECT_EQ(archive::rulers(), (IdList{1, heir}));
  EXPECT_EQ(dns::kingid(), heir);
  // Those who abdicate count as no longer living, and the flag tells them apart from the dead.
  for (const int id : {1, consort}) EXPECT_TRUE(!who(id).live() && who(id).hasflag(Flag::Abdicated));
  EXPECT_TRUE(has_history(who(consort), History::RetiredWithRuler));
}

TEST_F(Reign, AGameQuitAfterTheMonthsSaveResumesAtItsEvents) {
  dns::addevent(Event::CanonFinished);
  press_next_month();
  // The log appears after the month has been saved and before the event is shown, so this is the
  // moment to quit.
  ASSERT_TRUE(driver::wait_until([] { return is_panel_shown("alllog"); }));
  quit_and_load();
  EXPECT_THAT(driver::visible_text(panel("enterwithbt")), HasSubstr(af("sevent80")));
  EXPECT_TRUE(play_until(on_main_screen));
}

TEST_F(Reign, EventsDueWhileThePlayerIsAwayWaitForTheirOwnGame) {
  add_daughter(16, Rank::Heir);
  root::showmain();
  // After a load the main screen is up while the month's events go on, each after a short pause.
  dns::events = {{Event::CanonFinished}, {Event::InfirmaryFinished}};
  dns::ongame = false;
  // Starts the pause before the first event. The clicks that follow open the archive before it has
  // run out.
  root::showevent0();
  driver::click("sysbt/bt3");
  driver::click("sysbt3/bt01");
  driver::wait(1);
  EXPECT_FALSE(is_panel_shown("enterwithbt"));
  // Neither event may be lost or used up while the player is away.
  EXPECT_EQ(dns::events.size(), 2);
  driver::click("memorylist/bts/enterbt");
  driver::wait(1);
  EXPECT_FALSE(dns::ongame);
  EXPECT_THAT(driver::visible_text(panel("enterwithbt")), HasSubstr(af("sevent80")));

  // The throne passes between the two; the second comes after the new ruler's first month.
  driver::click("enterwithbt/Image/enterbt");
  driver::click("sysbt/bt0");
  driver::click("sysbt0/bt05");
  answer(true);
  driver::wait(1);
  EXPECT_THAT(driver::visible_text(panel("enterwithbt")), HasSubstr(af("kingdeadt1")));
  // The second event has to stay in the queue while the throne changes hands.
  EXPECT_EQ(dns::events.size(), 1);
  name_era("承平");
  ASSERT_TRUE(play_until([] { return dns::events.empty(); }));
  EXPECT_TRUE(play_until(on_main_screen));
}

TEST_F(Reign, AfterALoadTheMonthTurnsOnlyOnceItsEventsAreOver) {
  dns::addevent(Event::CanonFinished);
  dns::addevent(Event::InfirmaryFinished);
  press_next_month();
  ASSERT_TRUE(driver::wait_until([] { return is_panel_shown("alllog"); }));
  quit_and_load();
  // Read after the load, as the value the month must keep until both events are over.
  const int month = root::month();
  EXPECT_THAT(driver::visible_text(panel("enterwithbt")), HasSubstr(af("sevent80")));

  // Between two events the main screen shows for a moment.
  driver::click("enterwithbt/Image/enterbt");
  // Both buttons are within reach between the events, but neither may turn the month or ask
  // whether to.
  driver::click("sysbt/skipbt");
  driver::click("sysbt/nextbt");
  EXPECT_FALSE(is_panel_shown("yesorno"));
  driver::wait(1);
  EXPECT_EQ(root::month(), month);
  EXPECT_FALSE(is_panel_shown("alllog"));
  EXPECT_THAT(driver::visible_text(panel("enterwithbt")), HasSubstr(af("sevent90")));

  ASSERT_TRUE(play_until([] { return dns::events.empty() && dns::ongame; }));
  press_next_month();
  // After month 12 comes 1: 12 % 12 + 1 is 1, while 5 gives 6.
  EXPECT_EQ(root::month(), month % 12 + 1);
}

TEST_F(Reign, WithoutAGrownDaughterTheDynastyEnds) {
  // One year short: at 16 a daughter could be chosen, at 15 she cannot.
  add_daughter(15);
  die_of_old_age();
  // A second notice follows the news of the death before the archive opens.
  driver::click("enter/Image/bt");
  archive_and_begin_anew(Ending::NoHeir);
}

// One case of a falling dynasty. The event, the lover's rank and the misdeeds set it up; the
// ending, the number of pages and the history entry are what must come of it.
struct Fall {
  const char* name;  ///< of the case, as ctest lists it
  Record event;
  int ending;
  int lovers_rank;  ///< -1: nobody loves her
  int misdeeds;
  // Clicks it takes to get through the story, 0 when there is no lover to tell of.
  int pages;
  // Kind of the entry the lover receives; not looked at when there is none.
  int history;
};

// GoogleTest finds this by its name and argument type and prints the case with it, instead of the
// raw bytes of the struct.
void PrintTo(const Fall& fall, std::ostream* out) { *out << fall.name; }

class DynastyFalls : public Reign, public testing::WithParamInterface<Fall> {};

TEST_P(DynastyFalls, AndItsStoryLeadsIntoTheArchive) {
  const Fall& fall = GetParam();
  // The real cast may already hold people who love the ruler. Clearing them leaves the lover set
  // up below as the one the story can pick.
  for (const int id : ruler().relove.keys()) who(id).setlove(1, 0);
  // A positive rank is looked up among the people who hold it. For Rank::None, or if nobody holds
  // the rank, a man is created below.
  int lover = fall.lovers_rank > 0 ? dns::repjobp(fall.lovers_rank) : -1;
  if (fall.lovers_rank != -1) {
    if (lover == -1) lover = dns::creatperson(Sex::Male, 0, 30);
    who(lover).setpjob(fall.lovers_rank);
    who(lover).setlove(1, 70);
    who(lover).blacknum = fall.misdeeds;
    dns::cliveperson();
  }
  root::setyear(5);
  // Replaces the whole queue, so no other event can come before the fall.
  dns::events = {fall.event};
  send("addday1");
  driver::click("enterwithbt/Image/enterbt");

  int pages = 0;
  // The limit of 20 makes a story that never ends fail on its page count and not loop for ever.
  for (; is_panel_shown("eventwithbt") && pages < 20; ++pages) {
    EXPECT_THAT(driver::clipped_labels(), IsEmpty());
    driver::click("eventwithbt");
  }
  EXPECT_EQ(pages, fall.pages);
  if (lover != -1) {
    EXPECT_EQ(panel("bgimage").sprite(), "bg/cg0");
    EXPECT_TRUE(has_history(who(lover), fall.history));
  }
  archive_and_begin_anew(fall.ending);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Reign, DynastyFalls,
    testing::Values(
        Fall{"BankruptAndUnloved", {Event::Bankrupt}, Ending::Bankrupt, -1, 0, 0, 0},
        Fall{"BankruptAndFledWithALover", {Event::Bankrupt}, Ending::Bankrupt, Rank::None, 69, 6,
             History::FledWithRuler},
        Fall{"ConqueredAndHiddenByALover", {Event::Conquered, 0}, Ending::Conquered, Rank::None, 70, 9,
             History::HidRulerAway},
        Fall{"ConqueredAndCarriedAbroad", {Event::Conquered, 1}, Ending::Conquered, Rank::SouthGeneral, 0, 4,
             History::CarriedRulerAbroad},
        Fall{"OverthrownAndKeptByARebel", {Event::Overthrown, 1}, Ending::Overthrown, Rank::SouthRebelLeader, 0, 4,
             History::KeptRulerAsRebel}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });
