/*
 * Plays visits to places in the palace and checks what they leave in the game state. Some tests go
 * through the buttons, walking to a place and clicking its dialogue away; others call
 * choose_visit_event and then play_visit_event directly, in that order, because the choice decides
 * what is played. ForcedDraws pins chance where an outcome depends on it. The current place and
 * whether a visit is open are globals in root, so the fixture resets them after a test.
 */
#include "court/visits/visit_events.h"
#include "court/visits/visit_screen.h"
#include "court/visits/visit_talk.h"
#include "screens/audience_screen.h"
#include "screens/events_screen.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "support/game_test.h"

using testing::IsEmpty;

class Visits : public GameTest {
 protected:
  // A test may end in the middle of a visit, and a leftover onpal would make the next walk_to
  // press the wrong opening button.
  ~Visits() override {
    root::onpal = false;
    root::nowpos = Destination::None;
  }

  // The list of places opens from a different button during a visit than outside one. Before
  // choosing, it checks that the place she is already in cannot be pressed, so walking to the
  // current place fails the test.
  static void walk_to(int place) {
    driver::click(root::onpal ? "move/bts/bt0" : "sysbt/bt1");
    EXPECT_FALSE(driver::can_press(key("movelist/content/bt", root::nowpos)));
    driver::click(key("movelist/content/bt", place));
  }

  // Clicks until the panel is gone, however many pages the event has. Without a dialogue it does
  // nothing.
  static void read_dialogue() {
    while (is_panel_shown("eventwithbt")) driver::click("eventwithbt");
  }

  static void fill_inner_palace() {
    for (const int rank : {1, 2, 3, 4, 5, 6, 6, 19}) {
      person& consort = make_consort(rank);
      // Characters and might are derived from ids, so the consorts differ in the same way on each
      // run: id 5 gets character 1 and might 300.
      consort.cha = consort.id % 4;
      consort.eff = 60 * consort.id;
      consort.setlove(dns::kingid(), 80);
      consort.setloyalty(dns::kingid(), 60, true);
    }
    make_person({.sex = Sex::Male, .age = 60, .pjob = Rank::Dowager});
    give_faces();
  }

  static person& expecting_consort() {
    person& consort = make_consort(Rank::NobleConsort);
    consort.addflag(Flag::Pregnancy8);
    consort.addtag(Tag::Pregnant);
    give_faces();
    return consort;
  }
};

TEST_F(Visits, EveryPlaceIsReachedAndLeft) {
  fill_inner_palace();
  for (const char* language : {"0", "1"}) {
    switch_language(language);
    for (int place = Destination::RulersHall; place <= Destination::Garden; ++place) {
      walk_to(place);
      read_dialogue();
      EXPECT_EQ(driver::at("move/bts/posimg/Text").text(), af("pal", place));
      EXPECT_EQ(driver::at("move/rrect/content").child_count(), root::toface.size());
      EXPECT_THAT(driver::clipped_labels(), IsEmpty());
    }
    walk_to(Destination::None);
    EXPECT_FALSE(root::onpal || is_panel_shown("move"));
    EXPECT_TRUE(driver::can_press("sysbt/bt1"));
  }
}

TEST_F(Visits, SheRestsOnceAMonthAndOnlyWhenTired) {
  dns::flags["pal0"] = true;
  walk_to(Destination::RulersHall);
  // Resting adds 10 below 5 and nothing at 5, so 5 stays 5 and 4 becomes 14. The order matters:
  // the try at 5 must not use up the month's rest, or the second pass would stay at 4.
  for (const auto& [before, afterwards] : {std::pair{5, 5}, {4, 14}}) {
    root::sethp(before);
    driver::click("move/bts/bt1");
    close_tips();
    EXPECT_EQ(root::hp(), afterwards);
  }
  // The month does not advance here, so leaving and returning must not bring the rest back.
  walk_to(Destination::None);
  walk_to(Destination::RulersHall);
  EXPECT_FALSE(driver::can_press("move/bts/bt1"));
}

TEST_F(Visits, ABirthCannotBeWalkedAwayFromAndEndsInTheNaming) {
  person& consort = expecting_consort();
  consort.addflag(Flag::GiftedThisMonth);
  consort.addflag(Flag::ConceivedOutOfWedlock);
  consort.par0 = make_woman().id;
  give_faces();
  walk_to(Destination::NobleConsortsHall);
  EXPECT_FALSE(driver::can_press("move/bts/bt0"));
  read_dialogue();
  driver::click("rename/Image/bt");

  EXPECT_EQ(who(root::tempcid).mo, dns::kingid());
  EXPECT_EQ(who(root::tempcid).fa, consort.id);
  EXPECT_TRUE(has_history(consort, History::ImperialChildNamed));
  EXPECT_EQ(consort.par0, -1);
  EXPECT_FALSE(consort.hasflag(Flag::ConceivedOutOfWedlock) || consort.checkpreg(false));
}

TEST_F(Visits, TheChildOutlivesAFatalBirth) {
  person& consort = expecting_consort();
  {
    // The inner braces end the forced draws once the walk is done, before the dialogue is read.
    const ForcedDraws no_visitors_no_guards_and_death({0.9f, 0, 0, 0});
    walk_to(Destination::NobleConsortsHall);
  }
  read_dialogue();
  EXPECT_FALSE(consort.live() || root::toface.contains(consort.id));
  EXPECT_EQ(who(root::tempcid).fa, consort.id);
  EXPECT_TRUE(driver::can_press("rename/Image/bt"));
}

TEST_F(Visits, OnlyAFarStrongerConsortHumiliatesAnother) {
  person& weaker = make_consort(Rank::FirstConsort);
  person& stronger = make_consort(Rank::NobleConsort);
  make_consort(Rank::Attendant);
  // The lead must exceed 100: at exactly 100 nobody is chosen, at 101 the stronger comes first and
  // the weaker second.
  for (const int lead : {100, 101}) {
    stronger.eff = weaker.eff + lead;
    const ForcedDraws draws({0.9f, 0, 0.5f});
    choose_visit_event(Destination::Garden);
    EXPECT_EQ(dns::partype, (lead > 100 ? IdList{stronger.id, weaker.id} : IdList{}));
  }
  // Plays the choice left by the last pass, the one with a lead of 101.
  play_visit_event(Destination::Garden);
  EXPECT_TRUE(has_history(stronger, History::CaughtHumiliating) && has_history(weaker, History::SeenHumiliated));
}

TEST_F(Visits, OnlyAGrownManIsMetAndSmitten) {
  ruler().setage(20);
  for (const int age : {17, 18}) {
    person& man = make_man(age);
    dns::partyp = {man.id};
    const auto draws = ForcedDraws::always(0);
    choose_visit_event(Destination::Garden);
    play_visit_event(Destination::Garden);
    EXPECT_EQ(has_history(man, History::MetRulerOnWalkAndFell), age == 18);
  }
}

TEST_F(Visits, EveryEventHasItsPagesAndLines) {
  fill_inner_palace();
  // Months repeat after 12 rounds and places after 7, so all 84 pairs come up within 84 rounds,
  // and 400 rounds meet each pair at least four times with fresh draws.
  for (int round = 0; round < 400; ++round) {
    root::setmonth(1 + round % 12);
    dns::partyp = dns::liveperson;
    choose_visit_event(1 + round % 7);
    for (const int id : play_visit_event(1 + round % 7).faces) EXPECT_NE(root::removetalk(who(id)), "");
  }
}
