#include "screens/audience_screen.h"

#include "court/visits/visit_screen.h"
#include "screens/call_screen.h"
#include "shell/controller.h"
#include "shell/tutorial.h"
#include "state/codes/accusation.h"
#include "state/codes/flag.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "support/game_test.h"

class AudienceScreen : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    root::sethp(10);
    root::setmoney(5000);
  }
  static void call_on(const person& host) {
    give_faces();
    root::infoid = host.id;
    root::infoact0();
  }
  static void receive(const person& p) { driver::click(key("move/rrect/content/face", p.id, "/namebt")); }
  static void act(int number) { driver::click(key("infotoface/bts/bt", number)); }
  static std::string words() { return driver::at("infotoface/face/talk/Text").text(); }
};

TEST_F(AudienceScreen, ACallLeadsToANightAndBackToCourtUnderTheTutorial) {
  person& consort = make_consort(Rank::Attendant);
  dns::flags["ontutor"] = true;
  dns::flags["tutor140"] = true;
  call_on(consort);
  receive(consort);
  close_tips();
  EXPECT_FALSE(driver::can_press("infotoface/bts/bt0"));
  act(2);
  driver::wait(3);
  EXPECT_EQ(root::tofaceid, -1);
  EXPECT_TRUE(consort.hasflag(Flag::SpentNightWithRuler));
  close_tips();
  EXPECT_EQ(tutorial::shown(), Overlay::Leave);
  driver::click("move/bts/bt0");
  EXPECT_TRUE(is_panel_shown("sysbt"));
  EXPECT_EQ(tutorial::shown(), Overlay::CourtMenu);
}

TEST_F(AudienceScreen, CourtshipBeforeAConsortMakesHimSpeak) {
  for (const char* language : {"0", "1"}) {
    switch_language(language);
    person& consort = make_consort(Rank::Attendant);
    person& suitor = make_person({.sex = Sex::Male, .age = 24, .job = Post::LeftClerk});
    suitor.setlove(1, 75);
    call_on(suitor);
    root::toface = {suitor.id, consort.id};
    show_faces(root::toface, [](person&) { return "?"; });
    receive(suitor);
    act(1);
    EXPECT_EQ(driver::at(key("move/rrect/content/face", consort.id, "/talk")).text(), af("ptalk403"));
    EXPECT_THAT(driver::clipped_labels(), testing::IsEmpty());
    act(8);
    EXPECT_EQ(words(), af("ptalk2207"));
    driver::click("infotoface/closebt");
    EXPECT_EQ(root::tofaceid, -1);
  }
}

TEST_F(AudienceScreen, APleaBuysOffEveryCase) {
  switch_language("1");
  person& accused = make_woman();
  person& pleader = make_woman();
  pleader.cha = 1;
  pleader.pleadid = accused.id;
  accused.eff = 30;
  dns::cases[0].push_back({3, Accusation::Treason, -1, accused.id, 0});
  dns::cases[1].push_back({3, Accusation::Gambling, -1, accused.id, 0});
  call_on(pleader);
  receive(pleader);
  act(0);
  answer(true);
  EXPECT_EQ(root::money(), 5600);
  EXPECT_TRUE(dns::cases[0].empty() && dns::cases[1].empty());
  EXPECT_EQ(pleader.pleadid, -1);
}

TEST_F(AudienceScreen, ALessonNeedsVigourWhenItIsGranted) {
  person& child = make_child(ruler(), make_consort(Rank::FirstConsort));
  call_on(child);
  receive(child);
  act(0);
  root::sethp(0);
  answer(true);
  EXPECT_FALSE(child.hasflag(Flag::TaughtThisMonth));
  root::sethp(1);
  act(0);
  answer(true);
  EXPECT_TRUE(child.hasflag(Flag::TaughtThisMonth));
  EXPECT_EQ(root::hp(), 0);
}

TEST_F(AudienceScreen, APromotionIsAnsweredOnceConfirmed) {
  person& consort = make_consort(Rank::Attendant);
  call_on(consort);
  receive(consort);
  act(5);
  answer(true);
  EXPECT_EQ(consort.pjob(), Rank::LesserConsort);
  EXPECT_EQ(words(), af("ptalk2140"));
}

TEST_F(AudienceScreen, GiftAndRebukeAreAnswered) {
  person& p = make_woman();
  call_on(p);
  receive(p);
  act(3);
  EXPECT_EQ(words(), af("ptalk2132"));
  act(4);
  EXPECT_EQ(words(), af("ptalk2219"));
}

TEST_F(AudienceScreen, ACallFromTheChartDropsItsMarks) {
  person& host = make_woman();
  host.tempjob = Post::LeftClerk;
  dns::onchangejob = true;
  call_on(host);
  EXPECT_FALSE(dns::onchangejob);
  EXPECT_EQ(host.tempjob, -1);
}
