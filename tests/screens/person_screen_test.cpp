/*
 * Checks the facts behind the person screen and then the screen itself. The first tests ask for
 * actions, followers and family cells directly; the others open the screen, press its buttons and
 * read what appears. root::infoid holds the person shown and is shared with the family tree, so it
 * has to be set before the tree is opened on its own. Tree cards arrive over several frames and
 * history rows in batches of fifty, so a count depends on how far the test has settled or
 * scrolled.
 */
#include "screens/person_screen.h"

#include "platform/preferences.h"
#include "screens/audience/offers.h"
#include "screens/family_screen.h"
#include "screens/family_tree.h"
#include "screens/person_actions.h"
#include "screens/person_facts.h"
#include "shell/controller.h"
#include "shell/shop.h"
#include "shell/tutorial.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/calendar.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "support/game_test.h"
#include "support/real_world.h"

namespace {

using enum PersonAction;
using testing::IsEmpty;

class PersonFacts : public WorldTest {};

TEST_F(PersonFacts, ActionsFollowStationAndAge) {
  const auto offered = [](const person& p, PersonAction action) { return actions_toward(p).contains(action); };
  dns::ongame = true;
  EXPECT_THAT(actions_toward(ruler()), IsEmpty());
  EXPECT_THAT(actions_toward(make_person({.pjob = Rank::NorthRebel})), IsEmpty());
  EXPECT_FALSE(offered(make_person({.pjob = Rank::NorthEnvoy, .pos = Place::NorthKingdom}), Gift));
  // Eighteen is the youngest age for an attendant; a man of 17 and a married man are both passed
  // over.
  EXPECT_TRUE(offered(make_man(18), TakeAsAttendant));
  EXPECT_FALSE(offered(make_man(17), TakeAsAttendant));
  EXPECT_FALSE(offered(make_couple().husband, TakeAsAttendant));
  // From the screen a promotion needs a jobl of 4.
  EXPECT_FALSE(offered(make_person({.jobl = 3}), Promote));
  EXPECT_TRUE(offered(make_person({.jobl = 4}), Promote));
  EXPECT_TRUE(audience::can_be_promoted(make_person({.jobl = 3})));  // face to face a grade less will do

  person& consort = make_consort(Rank::Attendant);
  EXPECT_TRUE(offered(consort, Promote));
  EXPECT_FALSE(offered(consort, Demote));
  person& child = make_child(ruler(), consort, {.age = 17});
  EXPECT_TRUE(offered(child, ChooseCompanion));
  EXPECT_FALSE(offered(child, ChooseSpouse));
  // Growing from 17 to 21 swaps the two choices: a companion is offered to the young, a spouse to
  // the grown.
  child.setage(21);
  EXPECT_FALSE(offered(child, ChooseCompanion));
  EXPECT_TRUE(offered(child, ChooseSpouse));

  // While this flag is set the minister is offered exactly these four actions. It is global, so it
  // is cleared again before the next check.
  dns::onchangejob = true;
  EXPECT_EQ(actions_toward(make_official(Post::RightChancellor)), (List{Call, Gift, Rebuke, Unseat}));
  dns::onchangejob = false;
  // The ruler's own age counts too: at 16 she is not offered even a man who is old enough.
  ruler().setage(16);
  EXPECT_FALSE(offered(make_man(18), TakeAsAttendant));
}

TEST_F(PersonFacts, TheFiveWeightiestFollowersAreNamed) {
  person& leader = make_woman();
  IdList followers;
  for (const int devotion : {75, 80, 85, 90, 95, 100}) {
    person& follower = make_official(Post::LeftChancellor);
    // Post and pre are the same for all six, which leaves devotion alone to decide their order.
    follower.setpre(100);
    follower.setloyalty(leader.id, devotion, true);
    // Inserting at the front turns the rising devotions into a falling list, 100 down to 75.
    // Cutting it to five below drops the follower with 75.
    followers.insert_at(0, follower.id);
  }
  // Fully devoted, but without an office, so he must not appear among the five.
  make_man().setloyalty(leader.id, 100, true);
  followers.resize(5);
  EXPECT_EQ(chief_followers(leader), followers);
}

TEST_F(PersonFacts, TheTreeGivesEachRelativeOneCell) {
  const Couple elders = make_couple(70);
  person &father = make_child(elders, {.sex = Sex::Male, .age = 50}), &aunt = make_child(elders, {.age = 48});
  person& mother = make_woman(50);
  person &elder = make_child(mother, father, {.age = 30}), &p = make_child(mother, father, {.age = 28});
  person& younger = make_child(mother, father, {.age = 20});
  // The cousin is related twice over, as the aunt's son and as the husband of p, and must still
  // get a single cell.
  person& cousin = make_child(aunt, make_man(50), {.sex = Sex::Male, .age = 28});
  wed(p, cousin);
  person& child = make_child(p, cousin);

  const auto cells = family_tree(p);
  // Two grandparents, two parents, the aunt, three siblings counting p, the cousin and the child
  // make ten. The aunt's husband has no cell.
  EXPECT_EQ(cells.size(), 10);
  // The person asked about sits at column 0, row 0. Parents are in row 1, grandparents in row 2
  // and children in row -1.
  EXPECT_EQ(cells[p.id], (famicell{.up = true, .down = true, .spouse_line = true}));
  EXPECT_EQ(cells[cousin.id], (famicell{.column = 1, .down = true, .left_bar = 1}));
  EXPECT_EQ(cells[child.id], (famicell{.row = -1, .up = true}));
  EXPECT_EQ(cells[elder.id].column, -1);
  // The husband takes column 1, right beside p, so the younger sibling moves on to column 2.
  EXPECT_EQ(cells[younger.id].column, 2);
  EXPECT_EQ(cells[aunt.id], (famicell{.column = 3, .row = 1, .up = true}));
  EXPECT_EQ(cells[elders.husband.id], (famicell{.column = 2, .row = 2, .down = true, .right_bar = 1, .left_bar = 1}));
}

class PersonScreen : public GameTest {
 protected:
  static Node at(const std::string& path) { return driver::at("info/bg/content/" + path); }
  static void press(const std::string& path) { driver::click(at(path)); }
  static void open(const person& p) {
    give_faces();
    root::showinfo(p.id);
  }
  // Counts the rows built so far, which may be fewer than the page has entries.
  static int rows() { return driver::at("infolog/rect/content").child_count(); }
};

// A large tree comes in over a few frames: in the end each of its cells holds one card, and a tree closed or opened
// for somebody else meanwhile gets none of the cards still to come.
TEST_F(PersonScreen, ALargeFamilyTreeOpensAtOnceAndFillsWhole) {
  person& consort = make_consort(Rank::FirstConsort);
  // Enough children that the tree cannot be filled in the frame in which it opens.
  for (int child = 0; child < 45; ++child) make_child(ruler(), consort);
  give_faces();
  const auto cards = [] { return driver::at("infofami/view/content").child_count(); };
  // The number of cells worked out for the tree is the number of cards it must end up with.
  const int whole = family_tree(ruler()).size();
  root::infoid = ruler().id;
  root::showinfofami();
  // Read before any frame has passed, so some cards must still be missing.
  EXPECT_LT(cards(), whole);
  driver::settle();
  EXPECT_EQ(cards(), whole);

  root::showinfofami();
  driver::click("infofami/bts/enterbt");
  // Gives cards still on their way the time to arrive, which they must not do once the tree is
  // closed.
  driver::wait(1);
  EXPECT_EQ(cards(), 0);
  root::showinfofami();
  hide_panel("infofami");  // as a screen that leads elsewhere does
  EXPECT_EQ(cards(), 0);

  root::showinfofami();
  root::infoid = consort.id;
  // Opened for the consort while the ruler's tree is still filling. The final count must be that
  // of the consort's tree, with no cards left over from the first.
  root::showinfofami();
  driver::settle();
  EXPECT_EQ(cards(), family_tree(consort).size());
  EXPECT_TRUE(driver::at(key("infofami/view/content/bt", consort.id)).flag("chosen"));
}

// A closed tree holds no portraits, not even while its cards are still being taken down, and one shown again has
// every portrait anew.
TEST_F(PersonScreen, AClosedFamilyTreeLetsItsPortraitsGoAtOnce) {
  person& consort = make_consort(Rank::FirstConsort);
  for (int child = 0; child < 45; ++child) make_child(ruler(), consort);
  give_faces();
  // Gives the number of pictures the tree holds and their size in megabytes. If the panel is not
  // in the census the result is -1, so a missing panel cannot pass for an empty one.
  const auto tree_pictures = [] {
    for (const driver::PanelCensus& panel : driver::census()) {
      if (panel.name == "infofami") return std::pair(panel.pictures, panel.picture_mb);
    }
    return std::pair(-1, -1.0);
  };
  const int whole = family_tree(ruler()).size();
  root::infoid = ruler().id;
  root::showinfofami();
  driver::settle();
  ASSERT_EQ(tree_pictures().first, whole);
  const double published_mb = driver::published_pictures().second;
  const double tree_mb = tree_pictures().second;
  // Makes sure the tree weighs enough for the tolerance of 0.01 below to mean something.
  ASSERT_GT(tree_mb, 1.0);

  driver::click("infofami/bts/enterbt");
  // There is deliberately no wait after the click: the pictures must be gone at once, even if
  // cards are not.
  EXPECT_EQ(tree_pictures(), std::pair(0, 0.0));
  // The total falls by the tree's own share, so the pictures are really released and not just
  // dropped from the panel's count.
  EXPECT_NEAR(driver::published_pictures().second, published_mb - tree_mb, 0.01);

  root::showinfofami();
  driver::settle();
  EXPECT_EQ(tree_pictures().first, whole);
  EXPECT_NEAR(tree_pictures().second, tree_mb, 0.01);
}

TEST_F(PersonScreen, LeadsFromNameToKinAndTree) {
  person& consort = make_consort(Rank::FirstConsort);
  person& child = make_child(ruler(), consort);
  give_faces();
  driver::click("top/face/namebt");
  // The ruler's own page has neither the feelings nor the star that another person's page shows.
  EXPECT_FALSE(at("lo").shown());
  EXPECT_FALSE(at("text0/starbt").shown());
  press(key("group0/tags/content/tagbt", child.id));
  press("text0/starbt");
  EXPECT_TRUE(child.onstar());
  press("famibt");
  driver::click(key("infofami/view/content/bt", consort.id, "/namebt"));
  EXPECT_EQ(root::infoid, consort.id);

  // An id nobody has leaves the present page as it is.
  root::showinfo(9999);
  EXPECT_EQ(root::infoid, consort.id);
  // From here on, asking for the consort leads to the child, since settoid() redirects to the id
  // it is given.
  consort.settoid(child.id);
  root::showinfo(consort.id);
  EXPECT_EQ(root::infoid, child.id);
  // Closing resets infoid to -1, which stands for nobody.
  press("backbt");
  EXPECT_EQ(root::infoid, -1);
  EXPECT_FALSE(is_panel_shown("info"));
}

TEST_F(PersonScreen, TheRulersOwnTellsOfHerReignWhereAnothersTellsOfFeelings) {
  person& consort = make_consort(Rank::FirstConsort);
  make_child(ruler(), consort);
  give_faces();
  driver::click("top/face/namebt");
  EXPECT_TRUE(at("reign").visible());
  EXPECT_EQ(at("realm/consorts").text(), "1");
  EXPECT_EQ(at("realm/children").text(), "1");
  // No heir has been named, so the line shows the text for a blank.
  EXPECT_EQ(at("realm/heir").text(), af("pblank1"));
  EXPECT_THAT(driver::clipped_labels(), IsEmpty());
  root::showinfo(consort.id);
  EXPECT_FALSE(at("reign").visible() || at("realm").visible());
}

TEST_F(PersonScreen, EachFavourIsOfferedOnce) {
  person& exile = make_person({.pjob = Rank::Exile});
  // One short of the 1000 that a gift costs.
  root::setmoney(999);
  open(exile);
  press("bts/bt1");
  EXPECT_EQ(tip(), af("nomoney"));
  close_tips();
  // Exactly the price of the gift, so the other two favours have to be free for the balance to end
  // at 0.
  root::setmoney(1000);
  for (const char* button : {"bt1", "bt2", "bt12"}) {
    driver::click(at("bts")[button]);
    close_tips();
    // A favour once used loses its button altogether, where other tests find a button merely
    // hidden.
    EXPECT_FALSE(at("bts").find(button)) << button;
  }
  EXPECT_EQ(root::money(), 0);
  EXPECT_EQ(exile.pjob(), Rank::None);
}

TEST_F(PersonScreen, BothItemsAreUsedFromIt) {
  // The question does not come up at once, so the answer has to wait until the yes button can be
  // pressed.
  const auto agree = [] {
    ASSERT_TRUE(driver::wait_until([] { return driver::can_press("yesorno/Image/yesbt"); }));
    answer(true);
    driver::wait(2);
  };
  person &lame = make_man(), &departed = make_man(70);
  make_couple();
  lame.tags.insert(Tag::Lame);
  give_faces();
  departed.setlive(false);
  dns::cliveperson();
  // Set before the shop opens, to pay for both items bought below.
  platform::set_preference("starting_balance", "30");
  root::showshop();
  driver::settle();
  for (const char* item : {"shop/bt0", "shop/bt1"}) {
    driver::click(item);
    agree();
  }
  driver::click("shop/enterbt");

  open(lame);
  press("bts/bt13");
  agree();
  EXPECT_THAT(tip(), testing::HasSubstr(af("infoact12t")));
  close_tips();
  // The item is used up on him, so its button is gone.
  EXPECT_FALSE(at("bts").find("bt13"));

  open(departed);
  press("reinbt");
  agree();
  close_tips();
  EXPECT_FALSE(at("reinbt").shown());
  // One page on and one page back must return to the departed, who therefore still has a place in
  // the paging.
  press("nextbt");
  press("pastbt");
  EXPECT_EQ(root::infoid, departed.id);
}

TEST_F(PersonScreen, HistoryWrapsAroundAndComesInBatches) {
  person& p = make_woman();
  open(p);
  press("historybt");
  EXPECT_EQ(rows(), 0);
  driver::click("infolog/backbt");

  // Year 1 gets one entry, year 2 none and year 3 gets 120. The history opens on the latest year.
  p.history.push_back(record_of(p.id, 1, 3, History::ReceivedGift, titled(p), 1));
  for (int i = 0; i < 120; ++i) p.history.push_back(record_of(p.id, 3, 3, History::WasRebuked, titled(p), 1));
  press("historybt");
  // A turn of the wheel to the end adds up to fifty rows: 50, 100, then the remaining 20. The
  // second 120 shows that scrolling on adds nothing and repeats nothing.
  for (const int expected : {50, 100, 120, 120}) {
    EXPECT_EQ(rows(), expected);
    driver::wheel(driver::at("infolog/rect"), 100);
  }
  // Forward from year 3, the last, wraps around to year 1 with its single entry. The next step
  // reaches the empty year 2.
  driver::click("infolog/nextbt");
  EXPECT_EQ(rows(), 1);
  driver::click("infolog/nextbt");
  EXPECT_THAT(driver::visible_text(driver::at("infolog/rect")), testing::HasSubstr(af("noevent")));
}

TEST_F(PersonScreen, TheRulersPagesAreMonthsAndMayShowLoyalty) {
  person& p = make_woman();
  ruler().history = {record_of(1, 1, 12, History::GaveGift, titled(p)),
                     record_of(1, 2, 1, History::GaveGift, titled(p)),
                     record_of(1, 2, 1, History::LoyaltyRose, titled(p), 5)};
  open(ruler());
  press("historybt");
  // The latest month holds two entries, but the one about loyalty is hidden until its button is
  // pressed.
  EXPECT_EQ(rows(), 1);
  driver::click("infolog/lobt");
  EXPECT_EQ(rows(), 2);
  driver::click("infolog/prebt");
  EXPECT_THAT(driver::at("infolog/pagetext").text(), testing::HasSubstr("十二月"));
  // Back from the first month wraps around to the last, and loyalty is still being shown there.
  driver::click("infolog/prebt");
  EXPECT_EQ(rows(), 2);
  driver::click("infolog/lobt");
}

TEST_F(PersonScreen, AFormerRulerHasYearPagesLikeAnyoneElse) {
  person& former = make_woman(70);
  former.setlive(false);
  former.setjob(Post::Ruler);  // a ruler keeps her post when she goes
  dns::cliveperson();
  // Giving her the ruler's post must not have made her the reigning ruler; the rest of the test
  // depends on that.
  ASSERT_EQ(dns::kingid(), 1);
  former.history = {record_of(former.id, 2, 5, History::GaveGift, titled(former)),
                    record_of(former.id, 2, 7, History::LoyaltyRose, titled(former), 5)};
  open(former);
  press("historybt");
  EXPECT_FALSE(driver::at("infolog/lobt").shown());
  EXPECT_EQ(driver::at("infolog/pagetext").text(), dns::getyear(2));
  // Both entries share a page although their months differ, and the one about loyalty stays hidden
  // with no button to show it.
  EXPECT_EQ(rows(), 1);
}

TEST_F(PersonScreen, ThousandsOfEntriesComeFiftyAtATime) {
  person& p = make_woman();
  // A long life: a crowded first year, then one entry a year for four centuries.
  for (int i = 0; i < 6000; ++i) p.history.push_back(record_of(p.id, 2, 1 + i % 12, History::WasRebuked, titled(p), 1));
  for (int year = 3; year < 400; ++year) p.history.push_back(record_of(p.id, year, 6, History::ReceivedGift, titled(p), 1));
  // The same history gives two kinds of page: by year for p, whose year 2 holds all 6000 entries,
  // and by month for the ruler, with 500 entries in each month of that year.
  ruler().history = p.history;
  for (const person* shown : {&p, &ruler()}) {
    open(*shown);
    press("historybt");
    EXPECT_EQ(rows(), 1);
    // Wraps from the last page to the crowded first one. Whether it holds 6000 entries or 500,
    // just fifty are built at first.
    driver::click("infolog/nextbt");
    EXPECT_EQ(rows(), 50);
    driver::wheel(driver::at("infolog/rect"), 100);
    EXPECT_EQ(rows(), 100);
    // The first step back wraps to the last page and the second goes to the one before it, which
    // also has a single entry.
    driver::click("infolog/prebt");
    driver::click("infolog/prebt");
    EXPECT_EQ(rows(), 1);
    driver::click("infolog/backbt");
  }
}

TEST_F(PersonScreen, TheTutorialLeadsToAnEligibleSon) {
  const Couple parents = make_couple(50);
  // Too young, and there to show that the tutorial does not settle for just any son.
  make_child(parents, {.sex = Sex::Male, .age = 15});
  person& son = make_child(parents, {.sex = Sex::Male, .age = 20});
  dns::flags["ontutor"] = true;
  open(parents.wife);
  close_tips();
  // During the tutorial, buttons that lie off its path cannot be pressed.
  EXPECT_FALSE(driver::can_press("info/bg/content/historybt"));
  press(key("group0/tags/content/tagbt", son.id));
  close_tips();
  EXPECT_EQ(tutorial::shown(), Overlay::TakeConsort);
  EXPECT_TRUE(driver::can_press("info/bg/content/bts/bt5"));
  EXPECT_FALSE(driver::can_press("info/bg/content/bts/bt6"));
}

TEST_F(PersonScreen, FitsTheCastInBothLanguages) {
  start_real_game();
  for (const char* language : {"0", "1"}) {
    switch_language(language);
    // Looks at one person in nine, which keeps the run short and still reaches across the whole
    // cast.
    for (int i = 0; i < dns::persons.size(); i += 9) {
      root::showinfo(dns::persons.ids()[i]);
      // Stops at the first label that does not fit and names the person on whose page it is.
      ASSERT_THAT(driver::clipped_labels(), IsEmpty()) << root::infoid;
    }
  }
}

}  // namespace
