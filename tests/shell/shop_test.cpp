/*
 * Plays the shop and its two goods, salve as item 0 and incense as item 1, through clicks,
 * questions and replies. The helpers of Shop set a balance of jade, buy and answer, and the tests
 * then call usedan, buymoney or addhp, whose effects come with a later reply. Some tests step in
 * between request and reply to see which person or game it reaches. ShopOnline sends the same
 * calls to a TestServer and counts what it heard.
 */
#include "shell/shop.h"

#include "person/life/faces.h"
#include "platform/application.h"
#include "platform/callbacks.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "shell/backend.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "support/game_test.h"
#include "support/test_server.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Names of the callbacks that ran, in order. The tests share it, so TearDown must empty it.
std::vector<std::string> followed;
const Callbacks callbacks{{"shoptest_first", [] { followed.emplace_back("first"); }},
                          {"shoptest_second", [] { followed.emplace_back("second"); }}};

class Shop : public GameTest {
 protected:
  void TearDown() override {
    http::force_reachable(std::nullopt);
    followed.clear();
    GameTest::TearDown();
  }

  static void open_shop(int starting_balance = 30) {
    platform::set_preference("starting_balance", std::to_string(starting_balance));
    root::showshop();
    driver::settle();
  }

  /// A purchase is saved behind a notice, which covers any question for a moment.
  static void answer(bool yes) {
    ASSERT_TRUE(driver::wait_until([] { return driver::can_press("yesorno/Image/yesbt"); }));
    GameTest::answer(yes);
  }

  static void buy(int item) {
    driver::click(key("shop/bt", item));
    answer(true);
  }

  // Starts from 30 jade, so an empty list gives just the balance, and leaves the shop closed so
  // that a test can tell when it opens again.
  static void stock(std::initializer_list<int> items) {
    open_shop();
    for (const int item : items) buy(item);
    driver::click("shop/enterbt");
  }

  /// Says yes to the open question without letting a frame pass, so that the reply is still on its way.
  static void agree_in_this_frame() { panel("yesorno/Image/yesbt").click(); }

  static person& make_lame_man() {
    person& p = make_man();
    p.tags.insert(Tag::Lame);
    give_faces();
    return p;
  }

  static person& make_departed() {
    person& p = make_man(70);
    give_faces();
    p.setlive(false);
    dns::cliveperson();
    return p;
  }
};

TEST_F(Shop, SellsUntilTheJadeRunsOut) {
  open_shop(7);
  // Salve and incense take 6 of the 7 jade, so the second incense meets a balance of 1 and is
  // refused. The label then counts the one incense paid for, in either language.
  buy(0);
  buy(1);
  EXPECT_EQ(root::fish(), 1);
  buy(1);
  EXPECT_EQ(tip(), af("nofish"));
  close_tips();
  for (const auto& [language, held] : {std::pair{"0", "返魂香（现有1）"}, {"1", "Soul-Calling Incense (held: 1)"}}) {
    switch_language(language);
    open_shop();
    EXPECT_EQ(panel("shop/bt1/text0").text(), held);
    EXPECT_THAT(driver::clipped_labels(), testing::IsEmpty());
  }
}

TEST_F(Shop, JadeBuysMoneyAndVigourButNotOnAStaleBalance) {
  stock({});
  root::setmoney(5);
  root::sethp(2);
  root::buymoney();
  root::addhp();
  driver::settle();
  EXPECT_EQ(root::money(), 100005);
  EXPECT_EQ(root::hp(), 12);
  EXPECT_EQ(root::fish(), 28);

  // Uses up the 28 jade left by direct requests instead of buymoney. The purchase after them must
  // be refused, with the money still at 100005 and the balance at 0.
  for (int elsewhere = 0; elsewhere < 28; ++elsewhere) root::getpostnowait("usefish.php", "", {});
  root::buymoney();
  driver::settle();
  EXPECT_EQ(tip(), af("helpuseitemverror"));
  EXPECT_EQ(root::money(), 100005);
  EXPECT_EQ(root::fish(), 0);
}

TEST_F(Shop, TheSalveGoesToWhomItWasOrderedFor) {
  person& patient = make_lame_man();
  person& other = make_lame_man();
  // Gives the ruler a defect to cure; without it the check on her after the second salve would
  // prove nothing.
  ruler().tags.insert(Tag::Mute);
  stock({0, 0});

  root::usedan(patient.id, "shoptest_first", 0);
  // This yes is still on its way when the second question opens and gets a no. The reply must cure
  // the patient it was asked for, not the one asked about last, and run only the first callback.
  agree_in_this_frame();
  root::usedan(other.id, "shoptest_second", 0);
  driver::settle();
  answer(false);
  EXPECT_FALSE(patient.isdefo());
  EXPECT_TRUE(other.isdefo());
  EXPECT_GT(patient.getloyalty(ruler().id), other.getloyalty(ruler().id));
  EXPECT_TRUE(has_history(ruler(), History::HealedByRulersSalve));
  EXPECT_THAT(followed, ElementsAre("first"));

  root::usedan(ruler().id, "", 0);
  answer(true);
  EXPECT_FALSE(ruler().isdefo());
  EXPECT_EQ(last_history(ruler(), History::RulerHealedBySalve), (Record{History::RulerHealedBySalve, ruler().id}));

  root::usedan(other.id, "", 0);
  answer(true);
  EXPECT_TRUE(is_panel_shown("shop")) << "with none left, yes leads to the shop";
  EXPECT_TRUE(other.isdefo());
}

TEST_F(Shop, AReplyWaitsForAParkedGameAndSkipsAReplacedOne) {
  person& patient = make_lame_man();
  stock({0});
  root::usedan(patient.id, "shoptest_first", 0);
  agree_in_this_frame();
  // While the game is parked the reply must hold back; the cure may come only after the restore.
  dns::park_game();
  driver::wait(2);
  EXPECT_TRUE(followed.empty());
  dns::restore_parked_game();
  driver::wait(1);
  EXPECT_FALSE(patient.isdefo());

  root::buymoney();
  // The request belongs to the game just reset, so its 100000 must not be paid into the new one.
  dns::reset_game();
  driver::settle();
  EXPECT_EQ(root::money(), 0);
}

TEST_F(Shop, IncenseBringsTheDeadBackToStrangersOrToAMotherNearTerm) {
  stock({1, 1});
  for (const bool mother_near_term : {false, true}) {
    person& departed = make_departed();
    departed.tags = {Tag::Clever, Tag::Faithful, Tag::Lame};
    departed.cha = 3;
    departed.setskills0(1.5f);
    auto [wife, husband] = make_couple();
    give_faces();
    // Both rounds have a couple, but only the second makes the wife pregnant, so only then may the
    // child be hers.
    if (mother_near_term) {
      wife.par0 = husband.id;
      wife.flags.insert(Flag::Pregnancy8);
    }
    root::usedan(departed.id, "", 1);
    answer(true);

    const person& child = who(departed.nextlife());
    EXPECT_EQ(child.pastlife(), departed.id);
    EXPECT_EQ(child.mo == wife.id, mother_near_term);
    EXPECT_EQ(std::tuple(child.age(), child.sex, child.cha, child.skills0()), std::tuple(0, departed.sex, 3, 1.5f));
    // Tags in this range pass to the child as they were, present or absent. Lame lies outside it
    // and is lost, which the isdefo check shows.
    for (int tag = Tag::Robust; tag <= Tag::Fickle; ++tag) EXPECT_EQ(child.hastag(tag), departed.hastag(tag)) << tag;
    EXPECT_FALSE(child.isdefo());
    EXPECT_EQ(dns::personsface[child.id], record_of(child.id, dns::personsface[departed.id].from(1)));
    EXPECT_TRUE(has_history(child, History::Reborn));
  }
}

class ShopOnline : public Shop {
 protected:
  static void connect_to(const TestServer& server) {
    platform::set_preference("server", server.url());
    platform::set_preference("server_certificate", server.certificate());
  }

  static int count(const TestServer& server, const std::string& endpoint) {
    return static_cast<int>(std::ranges::count(server.heard(), endpoint, &TestServer::Heard::endpoint));
  }

  /// Waits for so many requests, and a moment more for their replies and for any that should not come.
  static void await_requests(const TestServer& server, std::size_t expected) {
    application::process_events_until([&] { return server.heard().size() >= expected; }, 20);
    application::process_events_until([] { return false; }, 0.3f);
    EXPECT_EQ(server.heard().size(), expected);
  }
};

TEST_F(ShopOnline, BuysFromTheRealServerAndAsksNothingWithNoNetwork) {
  const TestServer server;
  connect_to(server);
  root::showshop();
  EXPECT_TRUE(is_panel_shown("waiticon"));
  ASSERT_TRUE(application::process_events_until([] { return is_panel_shown("shop"); }, 20));
  buy(1);
  ASSERT_TRUE(application::process_events_until([] { return root::fish() == 27; }, 20));
  EXPECT_FALSE(server.heard()[0].form.contains("data"));

  http::force_reachable(false);
  root::addhp();
  EXPECT_EQ(tip(), "");
  root::usedan(ruler().id, "", 1);
  EXPECT_EQ(tip(), af("helpnonet"));
  // Two requests in all, one for opening the shop and one for the incense: the calls made with the
  // network off sent nothing.
  await_requests(server, 2);
  EXPECT_FALSE(is_panel_shown("waiticon"));
}

TEST_F(ShopOnline, EachFailedRequestIsRetriedOnceThoughItsReportsFailToo) {
  const TestServer server([](std::string_view) { return server::Answer{503, ""}; });
  connect_to(server);
  // Requests add up over the rounds, 6 and then 12, of which getv1.php has 2 and then 4, a first
  // try and its retry each time. The other four of a round are for the failing reports.
  for (const int round : {1, 2}) {
    root::showshop();
    await_requests(server, 6 * round);
    EXPECT_EQ(count(server, "getv1.php"), 2 * round);
    EXPECT_EQ(tip(), af("helpneterror"));
    driver::click("helps");
    EXPECT_EQ(tip(), "");
    EXPECT_FALSE(is_panel_shown("waiticon") || is_panel_shown("shop"));
  }
}

TEST_F(ShopOnline, AWebPageIsReportedAndNotBelieved) {
  const TestServer server([](std::string_view) { return server::Answer{200, "<html>Sign in</html>"}; });
  connect_to(server);
  root::showshop();
  // The status is 200, so only the body gives the page away. One request and one report make two,
  // which leaves no room for a retry.
  await_requests(server, 2);
  EXPECT_EQ(server.heard().back().form.at("data"), "<html>Sign in</html>");
  EXPECT_EQ(tip(), af("helpneterror"));
  EXPECT_FALSE(is_panel_shown("shop"));
}

}  // namespace
