/*
 * Queues event records, runs them through root::showevent() and plays the player's part by
 * clicking, answering and typing into the panels that come up. The people are created before the
 * events, because the records carry their ids. Tests that run the chain finish by checking that it
 * moved on to the first of two closing events and stopped there. The last two tests need no panel:
 * they read the wording itself, under both language settings.
 */
#include "core/numbers.h"
#include "screens/endings.h"
#include "screens/event_texts.h"
#include "screens/events_screen.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/titles.h"
#include "support/game_test.h"

using testing::HasSubstr;

class MonthEvents : public GameTest {
 protected:
  /// Shows these, and keeps two more in the queue, which tell how often the chain went on.
  static void show(List<Record> events) {
    give_faces();
    dns::events = std::move(events);
    dns::events.append({{Event::CanonFinished}, {Event::InfirmaryFinished}});
    root::showevent();
  }

  // With the first closing event on screen and the second still queued, the size is 1. A chain
  // that stuck would leave 2, and one that went on twice would leave 0. The wait is needed because
  // the next event comes up after a pause.
  static void expect_went_on_once() {
    driver::wait(1);
    EXPECT_THAT(driver::visible_text(panel("enterwithbt")), HasSubstr(af("sevent80")));
    EXPECT_EQ(dns::events.size(), 1);
  }

  static void acknowledge() { driver::click("enterwithbt/Image/enterbt"); }

  static void name_child(std::string_view name) {
    driver::type("rename/Image/input0/InputField", name);
    driver::click("rename/Image/bt");
  }
};

TEST_F(MonthEvents, TroubleIsEnteredForTheRulerAndTheGovernors) {
  person& governor = make_official(Post::QingzhouGovernor);
  // The two parameters, 2 and 3, must turn up unchanged behind the history kind in the governor's
  // entry.
  show({{Event::UnrestSpread, 2, 3}});
  EXPECT_EQ(last_history(governor, History::UnrestSpread), (Record{History::UnrestSpread, 2, 3}));
  EXPECT_TRUE(has_history(ruler(), History::UnrestSpread));
  acknowledge();
  expect_went_on_once();
}

TEST_F(MonthEvents, BrokenRecordsAndFailingAnswersNeverStopTheMonth) {
  const int bearer = make_man().id;
  // Three bad records in a row: the kind 99, an id 4242 for the minister, and an id 4242 for the
  // child of a bearer who does exist. A single acknowledgement has to be enough to get past all
  // three.
  show({{99}, {Event::MinisterDied, 4242}, {Event::ImperialChildBorn, bearer, 4242}});
  driver::wait(1);
  acknowledge();
  expect_went_on_once();
  // Errors inside the chain are caught and counted instead of ending it.
  EXPECT_EQ(caught_errors().count, 2);
  reset_caught_errors();
}

TEST_F(MonthEvents, TheFirstDaughterIsNamedAndHonoured) {
  person& consort = make_consort(Rank::FirstConsort);
  person& child = make_child(ruler(), consort, {.age = 0});
  dns::helps["hnamel"] = "李";
  show({{Event::ImperialChildBorn, consort.id, child.id}});
  acknowledge();
  // A blank name is refused with a tip and the naming stays open, so a second name can be typed
  // into the same panel.
  name_child(" ");
  EXPECT_EQ(tip(), af("noentername"));
  close_tips();
  // Three characters are typed and two are kept: "阿狸猫" becomes "阿狸", and the "李" from hnamel goes
  // in front.
  name_child("阿狸猫");
  EXPECT_EQ(dns::rename(child.id), "李阿狸");
  EXPECT_EQ(child.pjob(), Rank::ImperialChild);
  EXPECT_TRUE(has_history(child, History::FirstDaughter));
  EXPECT_TRUE(has_history(ruler(), History::ImperialChildNamed));
  expect_went_on_once();
}

TEST_F(MonthEvents, ALoveGrandchildIsTakenInOrTurnedAway) {
  person& princess = make_child(ruler(), make_consort(Rank::FirstConsort), {.age = 20});
  person& bearer = make_man();
  person& accepted = make_woman(0);
  person& rejected = make_woman(0);
  // The child to be refused comes first, so the first answer below is no and the second is yes.
  // The princess, as parent, is the last parameter.
  show({{Event::GrandchildBornOutside, bearer.id, rejected.id, princess.id},
        {Event::GrandchildBornOutside, bearer.id, accepted.id, princess.id}});
  answer(false);
  // Refusal still leaves a trace: the child is tagged and her rfa points to the princess.
  EXPECT_TRUE(rejected.hastag(Tag::Unacknowledged));
  EXPECT_EQ(rejected.rfa, princess.id);
  driver::wait(1);
  answer(true);
  name_child(dns::namef4[3]);
  EXPECT_FALSE(accepted.namefs);
  EXPECT_EQ(accepted.pjob(), Rank::Clansman);
  EXPECT_TRUE(princess.cds.contains(accepted.id));
  // The entry for a first daughter goes to the ruler's own child, as in the naming test above, and
  // not to a grandchild taken in.
  EXPECT_FALSE(has_history(accepted, History::FirstDaughter));
  expect_went_on_once();
}

TEST_F(MonthEvents, AFoundGrandchildReadsTheSameLineAsItsParent) {
  person& princess = make_child(ruler(), make_consort(Rank::FirstConsort), {.age = 28});
  person& found = make_woman(8);
  show({{Event::GrandchildFound, found.id, princess.id}});
  answer(true);
  EXPECT_TRUE(has_history(found, History::FoundGrandchildAccepted));
  EXPECT_TRUE(has_history(princess, History::FoundGrandchildAccepted));
  expect_went_on_once();
}

TEST_F(MonthEvents, HelpingTheWeakerKingdomNeverAddsToItsEnemy) {
  person& asker = make_person({.pjob = Rank::NorthKing});
  make_person({.pjob = Rank::SouthKing});
  make_person({.pjob = Rank::NorthGeneral});
  make_person({.pjob = Rank::SouthGeneral});
  // The asking kingdom, number 0, is the weaker by 10'000 to 90'000.
  dns::ints["kingdom0army"] = 10'000;
  dns::ints["kingdom1army"] = 90'000;
  const int loyalty = asker.getloyalty(dns::kingid());
  show({{Event::KingAsksForHelp, 0}});
  answer(true);
  EXPECT_EQ(asker.getloyalty(dns::kingid()), loyalty + 30);
  // An upper bound is enough here: the enemy's losses may vary, but its army must not grow.
  EXPECT_LE(dns::ints["kingdom1army"], 90'000);
  EXPECT_EQ(last_history(asker, History::AlliedVictory), (Record{History::AlliedVictory, 0, 1, 0, 0}));
  expect_went_on_once();
}

TEST_F(MonthEvents, ACommonerIsNamedWithoutATitle) {
  person& commoner = make_man();
  // With this much love for the ruler he has a part in the story of her fall, which then has pages
  // to read; without a lover it has none.
  commoner.setlove(dns::kingid(), 90);
  for (const char* setting : {"0", "1"}) {
    switch_language(setting);
    const std::string name = dns::rename(commoner.id);
    EXPECT_THAT(plain_text(event_text({Event::ImperialChildBornOutside, commoner.id, 1})), testing::StartsWith(name));
    const Story story = settle_rulers_fate(Ending::Bankrupt, -1);
    // Stops the test before story[2] is read from a story that is too short.
    ASSERT_GT(story.size(), 2);
    EXPECT_THAT(plain_text(story[2]), testing::Not(HasSubstr(af("job0") + name)));
  }
}

TEST_F(MonthEvents, EveryKindIsWordedInBothLanguages) {
  const int a = make_official(Post::RitesMinister).id;
  const int b = make_consort(Rank::NobleConsort).id;
  const int c = make_person({.pjob = Rank::SouthKing}).id;
  // Most parameters may be any of 1 (a kingdom, a province, the ruler); these need more.
  const OrderedMap<int, Record> parameters{{Event::WarWonWithHostage, {1, a, 500'000, 20'000, c}},
                                           {Event::VoyageBroughtStrangers, {a, b, c}},
                                           {Event::AccusationDismissed, {16, a, b, 0, c}},
                                           {Event::DisputeDismissedByConsort, {4, a, b, 0, c}},
                                           {Event::GrandchildBornOutside, {b, c, a}}};
  for (const char* setting : {"0", "1"}) {
    switch_language(setting);
    // The bound is the last kind covered, so a kind numbered after TradeMissionResult is tested
    // only once the bound moves with it.
    for (int kind = 0; kind <= Event::TradeMissionResult; ++kind) {
      if (between(kind, Event::AccusationProved, Event::DisputeProvedByConsort)) continue;
      // A kind missing from the table gets five ones, while WarWonWithHostage, for example, gets
      // its own five values.
      const Record event = record_of(kind, parameters.value_or(kind, {1, 1, 1, 1, 1}));
      // The inner check rejects an empty text and the outer one a throw. Neither ends the loop, so
      // one run names all the failing kinds.
      EXPECT_NO_THROW(EXPECT_NE(plain_text(event_text(event)), "")) << kind;
    }
  }
}
