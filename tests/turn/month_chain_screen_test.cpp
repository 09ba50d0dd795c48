/*
 * Plays the end of a month through the real screens, from the next-month button past the accounts
 * and the chronicle to the first event. Buttons are pressed by their panel paths, and tests wait
 * between presses because the chronicle writes itself out over time.
 */
#include "turn/month_chain_screen.h"

#include "shell/controller.h"
#include "shell/main_screen.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "support/game_test.h"

using testing::HasSubstr;

class MonthChain : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    make_person({.pjob = Rank::NorthKing, .pos = 20});
    make_person({.pjob = Rank::SouthKing, .pos = 30});
    fill_ministries();
    root::showmain();
  }

  static void press_next_month() {
    driver::click("sysbt/nextbt");
    answer(true);
  }

  // The chronicle opens only after a while, so this polls for its button and gives false if it
  // never becomes usable.
  static bool log_opens() {
    return driver::wait_until([] { return driver::can_press("alllog/enterbt"); });
  }

  /// Gives the chronicle so many lines.
  static void write_news(int count) {
    // The star gets the line of even an ordinary person into the chronicle. There is one line per
    // living person, so the world must hold at least as many people as the lines asked for.
    dns::allhistory.clear();
    for (const int id : dns::liveperson) {
      if (count-- == 0) break;
      who(id).setonstar(true);
      who(id).addhistory(History::Recovered, titled(id));
    }
  }
};

TEST_F(MonthChain, DecemberLeadsThroughAccountsAndChronicleToTheEvents) {
  // Failed chances keep other happenings out of the month, so the event added below is the one
  // shown.
  const auto quiet = ForcedDraws::always(0.999f);
  root::setmonth(12);
  root::setmoney(1000);
  root::sethp(1);
  dns::ints["yearin"] = 500;
  dns::ints["yearout"] = 200;
  dns::addevent(Event::CanonFinished);
  press_next_month();
  EXPECT_EQ(root::year(), 2);
  // The first press books the income, 1000 + 500 = 1500, and the second the expenses, 1500 - 200 =
  // 1300.
  driver::click("enterwithrect/Image/enterbt");
  EXPECT_EQ(root::money(), 1500);
  driver::click("enterwithrect/Image/enterbt");
  EXPECT_EQ(root::money(), 1300);

  ASSERT_TRUE(log_opens());
  while (is_panel_shown("alllog")) driver::click("alllog/enterbt");
  EXPECT_EQ(root::hp(), root::getmaxhp());
  EXPECT_THAT(driver::visible_text(panel("enterwithbt")), HasSubstr(af("sevent80")));
  EXPECT_FALSE(dns::ongame);
}

TEST_F(MonthChain, TheChronicleWritesItselfOutUnderOneDate) {
  write_news(6);
  root::showalllog0();
  driver::wait(0.3f);
  const Node page = panel("alllog/rect");
  EXPECT_EQ(page.child_count(), 3);
  // A press while lines are still coming writes out the rest: one date and six lines make seven
  // children. Only the next press closes the page and empties the history.
  driver::click("alllog/enterbt");
  driver::wait(0.3f);
  EXPECT_EQ(page.child_count(), 7);
  EXPECT_THAT(page.children()[1]["text1"].text(), testing::Not(HasSubstr(page.children()[0].text())));
  driver::click("alllog/enterbt");
  EXPECT_FALSE(is_panel_shown("alllog"));
  EXPECT_TRUE(dns::allhistory.empty());
}

TEST_F(MonthChain, TheChronicleKeepsToItsLastLineUntilTheReaderScrollsBack) {
  write_news(40);
  root::showalllog0();
  const Node page = panel("alllog/rect");
  driver::wait(3);
  ASSERT_FLOAT_EQ(page.scrolled(), 1);
  driver::wheel(page, -3);
  // A position of 1 is the bottom. As the page grows under a fixed offset the fraction falls: 300
  // of 400 is 0.75, but 300 of 600 is 0.5.
  const float reading = page.scrolled();
  EXPECT_LT(reading, 1);
  driver::wait(2);
  EXPECT_LT(page.scrolled(), reading);  // the page grew beneath the reader, who stayed put
  driver::wheel(page, 100);
  driver::wait(1);
  EXPECT_FLOAT_EQ(page.scrolled(), 1);
}

TEST_F(MonthChain, SkippingClosesTheChronicleUnlessThePlayerStopsIt) {
  for (const bool stop : {true, false}) {
    write_news(2);
    dns::events = {{Event::CanonFinished}};
    root::onskip = true;
    root::showalllog0();
    driver::wait(0.8f);
    // During skipping a press does not close the page, even with both lines written; it only ends
    // the skipping, and the page then stays open.
    if (stop) driver::click("alllog/enterbt");
    driver::wait(1);
    EXPECT_EQ(root::onskip, !stop);
    EXPECT_EQ(is_panel_shown("alllog"), stop);
  }
}
