/*
 * Plays audiences through the real panels: tests click controls by their path, then read labels
 * and tips and compare them with the state of the people. The usual path is call_on to open a
 * call, receive to click a visitor's face, and act to press a numbered button in the audience.
 * root::toface lists those present, and root::tofaceid is the person being spoken to, or -1 once
 * the audience is over. Several tests run in both languages, because the length of the words
 * decides whether labels fit.
 */
#include "screens/audience_screen.h"

#include "court/offices/chart_screen.h"
#include "court/parties/party_screen.h"
#include "court/visits/visit_screen.h"
#include "platform/callbacks.h"
#include "platform/preferences.h"
#include "realm/proposals.h"
#include "screens/call_screen.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/main_screen.h"
#include "shell/shop.h"
#include "shell/tutorial.h"
#include "state/codes/accusation.h"
#include "state/codes/character.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/post.h"
#include "state/codes/proposal.h"
#include "state/codes/punishment.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/titles.h"
#include "support/game_test.h"
#include "support/real_world.h"

using testing::HasSubstr;

class AudienceScreen : public GameTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so that nothing in it can overwrite the vigour and money that
    // the tests count from.
    GameTest::SetUp();
    root::sethp(10);
    root::setmoney(5000);
  }
  static void call_on(const person& host) {
    give_faces();
    // The call is made on whoever infoid names, so it must be set before infoact0 runs.
    root::infoid = host.id;
    root::infoact0();
  }
  static void receive(const person& p) { driver::click(key("move/rrect/content/face", p.id, "/namebt")); }
  static void act(int number) { driver::click(key("infotoface/bts/bt", number)); }
  static std::string words() { return driver::at("infotoface/face/talk/Text").text(); }
  static bool offers(int number) { return driver::can_press(key("infotoface/bts/bt", number)); }
  static void expect_fit(const std::string& name) { EXPECT_THAT(driver::clipped_labels(), testing::IsEmpty()) << name; }

  // Waits for the question instead of expecting it at once, then leaves time for its effect. A
  // failed ASSERT here ends only this helper; the calling test goes on.
  static void agree() {
    ASSERT_TRUE(driver::wait_until([] { return driver::can_press("yesorno/Image/yesbt"); }));
    answer(true);
    driver::wait(2);
  }

  // Clicks for as long as the panel stands, so a test need not know how many pages a dialogue has.
  static void read_dialogue() {
    while (is_panel_shown("eventwithbt")) driver::click("eventwithbt");
  }

  /// Acknowledges, declines and names whatever stands before the main screen.
  static void press_on_to_court() {
    // The way to court is clear once the first button of the main menu can be pressed. A round
    // with nothing to press just waits, and the limit of 300 keeps a stuck screen from hanging the
    // test.
    for (int presses = 0; presses < 300 && !driver::can_press("sysbt/bt0"); ++presses) {
      driver::wait(1);
      for (const driver::Target& target : driver::pressable()) {
        const std::string& path = target.path;
        if (path != "helps" && !path.ends_with("enterbt") && !path.ends_with("/nobt") && !path.ends_with("Image/bt"))
          continue;
        driver::click(target);
        // One press can change what is on the screen, so the remaining targets are dropped and the
        // list is read again in the next round.
        break;
      }
    }
  }
};

TEST_F(AudienceScreen, ACallLeadsToANightAndBackToCourtUnderTheTutorial) {
  person& consort = make_consort(Rank::Attendant);
  dns::flags["ontutor"] = true;
  dns::flags["tutor140"] = true;
  call_on(consort);
  receive(consort);
  close_tips();
  // While the tutorial points at the night, which is button 2, the other buttons are held back.
  EXPECT_FALSE(driver::can_press("infotoface/bts/bt0"));
  act(2);
  driver::wait(3);
  // The night ends the audience by itself, with no press on the close button, and the pointer then
  // moves on to Leave and to the court menu.
  EXPECT_EQ(root::tofaceid, -1);
  EXPECT_TRUE(consort.hasflag(Flag::SpentNightWithRuler));
  close_tips();
  EXPECT_EQ(tutorial::shown(), Overlay::Leave);
  driver::click("move/bts/bt0");
  EXPECT_TRUE(is_panel_shown("sysbt"));
  EXPECT_EQ(tutorial::shown(), Overlay::CourtMenu);
}

TEST_F(AudienceScreen, ARefusedNightDoesNotHoldTheTutorialsPointer) {
  // In love with her, but he will not stay with another looking on.
  person& cold = make_man();
  cold.setlove(dns::kingid(), 90);
  dns::flags["ontutor"] = true;
  dns::flags["tutor140"] = true;
  call_on(cold);
  // She joins the list of those present after the call has been laid out and before he is
  // received, which is enough to make him refuse.
  root::toface.push_back(make_woman().id);
  receive(cold);
  close_tips();
  ASSERT_EQ(tutorial::shown(), Overlay::Night);
  // Each refusal builds the buttons anew; the pointer lets go after the third, and the rest can be pressed again.
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(driver::can_press("infotoface/bts/bt2")) << press;
    act(2);
    close_tips();
    driver::wait(1);
  }
  EXPECT_FALSE(cold.hasflag(Flag::SpentNightWithRuler));
  EXPECT_NE(tutorial::shown(), Overlay::Night);
  EXPECT_TRUE(driver::can_press("infotoface/bts/bt0"));
  EXPECT_TRUE(driver::can_press("infotoface/closebt"));
}

TEST_F(AudienceScreen, CourtshipBeforeAConsortMakesHimSpeak) {
  for (const char* language : {"0", "1"}) {
    switch_language(language);
    person& consort = make_consort(Rank::Attendant);
    person& suitor = make_person({.sex = Sex::Male, .age = 24, .job = Post::LeftClerk});
    suitor.setlove(1, 75);
    call_on(suitor);
    root::toface = {suitor.id, consort.id};
    // The list was changed after the call was opened, so the cards are laid out again; otherwise
    // the consort would have none to speak from.
    show_faces(root::toface, [](person&) { return "?"; });
    receive(suitor);
    act(1);
    // The onlooker's remark appears on his own card, while the suitor's replies are read from the
    // audience panel through words().
    EXPECT_EQ(driver::at(key("move/rrect/content/face", consort.id, "/talk")).text(), af("ptalk403"));
    EXPECT_THAT(driver::clipped_labels(), testing::IsEmpty());
    // Button 8 offers the rank of LesserConsort, and the love of 75 set above is still in force.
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
  // The plea names the accused by id, and that link is what button 0 takes up in this audience.
  pleader.pleadid = accused.id;
  accused.eff = 30;
  dns::cases[0].push_back({3, Accusation::Treason, -1, accused.id, 0});
  dns::cases[1].push_back({3, Accusation::Gambling, -1, accused.id, 0});
  call_on(pleader);
  receive(pleader);
  act(0);
  answer(true);
  // The 5000 from SetUp grows by 600 with one yes, which closes the cases in both lists and resets
  // pleadid to -1.
  EXPECT_EQ(root::money(), 5600);
  EXPECT_TRUE(dns::cases[0].empty() && dns::cases[1].empty());
  EXPECT_EQ(pleader.pleadid, -1);
}

TEST_F(AudienceScreen, ALessonNeedsVigourWhenItIsGranted) {
  person& child = make_child(ruler(), make_consort(Rank::FirstConsort));
  call_on(child);
  receive(child);
  act(0);
  // Vigour is taken away while the question is already open, so the check has to be made when the
  // answer comes, not only when the lesson is proposed.
  root::sethp(0);
  answer(true);
  EXPECT_FALSE(child.hasflag(Flag::TaughtThisMonth));
  root::sethp(1);
  act(0);
  answer(true);
  EXPECT_TRUE(child.hasflag(Flag::TaughtThisMonth));
  // A single point is enough for the lesson, and it is spent: 1 - 1 = 0.
  EXPECT_EQ(root::hp(), 0);

  // An answer that comes after the audience is over teaches nothing.
  close_tips();
  // Without removing the mark of the earlier lesson, the last check could not tell whether the
  // late answer had taught anything.
  child.removeflag(Flag::TaughtThisMonth);
  root::sethp(1);
  act(0);
  answer(false);
  driver::click("infotoface/closebt");
  // Sends the message of a yes directly, after the audience has closed. Neither the child nor the
  // vigour may change.
  send("acceptedu");
  EXPECT_FALSE(child.hasflag(Flag::TaughtThisMonth));
  EXPECT_EQ(root::hp(), 1);
}

TEST_F(AudienceScreen, TellsTheGossipOfTheCapital) {
  for (const char* language : {"0", "1"}) {
    switch_language(language);
    person& teller = make_woman();
    teller.cha = Character::Spirited;
    // With this month's recommendation marked as already made, button 0 is left to turn to gossip.
    teller.addflag(Flag::RecommendedThisMonth);
    person &bride = make_woman(), &groom = make_man();
    // Once the list is emptied, the gossip added next has index 0, the number expected in
    // didgossip.
    dns::gossips.clear();
    dns::addgossip(Gossip::BetrothalOutlastsRebuke, bride.id, groom.id);
    call_on(teller);
    receive(teller);
    // The draws are fixed only now, after the call is laid out, so they steer the choice of topic
    // and not the set-up.
    const auto draws = ForcedDraws::always(0);
    act(0);
    EXPECT_EQ(dns::didgossip, List<int>{0});
    EXPECT_THAT(driver::visible_text(driver::at("infotoface/face/talk")), HasSubstr(dns::rename(groom.id)));
    expect_fit("gossip");
    driver::click("infotoface/closebt");
  }
}

TEST_F(AudienceScreen, NeedsNoCardsOnStageForWhatOthersSay) {
  person& suitor = make_man();
  suitor.setlove(1, 80);
  person& consort = make_consort(Rank::Attendant);
  consort.setlove(1, 80);
  root::toface = {suitor.id, consort.id};
  root::showinfotoface(suitor.id);  // from nowhere: nobody stands on a stage
  act(8);
  EXPECT_EQ(suitor.pjob(), Rank::LesserConsort);
  // The consort's love falls because he is in toface, though he has no card on which a remark
  // could be shown.
  EXPECT_LT(consort.getlove(1), 80);

  // The consort is taken out of the list, since a night is refused while another looks on.
  root::toface = {suitor.id};
  act(2);
  driver::wait(3);
  EXPECT_EQ(root::tofaceid, -1);
  // With no call to return to, the outcome is still told in a tip that names the suitor.
  EXPECT_THAT(tip(), HasSubstr(dns::rename(suitor.id)));
}

TEST_F(AudienceScreen, APromotionIsAnsweredOnceConfirmed) {
  person& consort = make_consort(Rank::Attendant);
  call_on(consort);
  receive(consort);
  // The button only raises the question. The rank, one step up from Attendant, and the spoken
  // reply both follow the confirmation.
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
  // The rebuke follows in the same audience, so its reply has to replace the thanks for the gift.
  act(4);
  EXPECT_EQ(words(), af("ptalk2219"));
}

// The notice of a change of loyalty stands clear of every control, and moves when the screen beneath it changes:
// here the audience closes under it and the call's Leave button comes back into the strip at the foot.
TEST_F(AudienceScreen, ALoyaltyNoticeLiesOverNoControl) {
  const auto expect_clear = [](const std::string& where) {
    // The position is read afresh on each call, because the notice moves when the screen below it
    // changes.
    Node::Area board = panel("lotexta")["Text"].area();
    board = {board.x - 24, board.y - 8, board.width + 48, board.height + 16};  // the plaque around the words
    for (const driver::Target& target : driver::pressable()) {
      const Node::Area area = target.node.area();
      if (area.width >= stage().width() && area.height >= stage().height()) continue;  // a screen's scrim
      // Two boxes are apart if one ends before the other begins on either axis, and touching edges
      // count as apart. Words at x 100 with width 200 give a board from 76 to 324, so a control
      // starting at 324 is clear.
      const bool apart = board.x >= area.x + area.width || area.x >= board.x + board.width ||
                         board.y >= area.y + area.height || area.y >= board.y + board.height;
      EXPECT_TRUE(apart) << where << ": the notice lies over " << target.path;
    }
  };
  for (const char* language : {"0", "1"}) {
    switch_language(language);
    person& p = make_official(Post::LeftChancellor);
    call_on(p);
    receive(p);
    act(4);
    driver::wait(0.6f);
    ASSERT_TRUE(is_panel_shown("lotexta"));
    expect_clear(key(language, " in the audience"));
    driver::click("infotoface/closebt");
    driver::wait(0.3f);
    // The Leave button must be back before the second check; without it that check would pass with
    // nothing at the foot to collide with.
    ASSERT_TRUE(driver::can_press("move/bts/bt0"));
    expect_clear(key(language, " in the call"));
    driver::click("move/bts/bt0");
    driver::wait(3);
  }
}

TEST_F(AudienceScreen, ACallFromTheChartDropsItsMarks) {
  person& host = make_woman();
  root::showsetjob();
  // A post pencilled in on the chart but not confirmed. Calling someone has to leave the chart's
  // mode and set this mark back to -1.
  host.tempjob = Post::LeftClerk;
  call_on(host);
  EXPECT_FALSE(dns::onchangejob);
  EXPECT_EQ(host.tempjob, -1);
}

TEST_F(AudienceScreen, DemotionPardonAndSalveAreAnswered) {
  // The balance is in place before the shop opens, and the shop is closed again before the first
  // audience, so its panel does not cover the buttons pressed there.
  platform::set_preference("starting_balance", "30");
  root::showshop();
  driver::settle();
  driver::click("shop/bt0");
  agree();
  driver::click("shop/enterbt");

  person& consort = make_consort(Rank::LesserConsort);
  call_on(consort);
  receive(consort);
  act(6);
  answer(true);
  EXPECT_EQ(consort.pjob(), Rank::Attendant);
  EXPECT_EQ(words(), af("ptalk2179"));

  person& bondservant = make_person({.pjob = Rank::Bondservant});
  // Assigning replaces whatever tags the person was made with, so muteness is the only one left.
  bondservant.tags = {Tag::Mute};
  call_on(bondservant);
  receive(bondservant);
  act(10);
  EXPECT_EQ(words(), af("ptalk2344"));
  // After the pardon the rank shown under the face changes at once to the word for a commoner,
  // with the audience still open.
  EXPECT_EQ(driver::at("infotoface/face/text1").text(), "平民");
  act(9);
  agree();
  EXPECT_EQ(words(), af("ptalk2349"));
  // Both acts are used up: a pardoned person cannot be pardoned again, nor a healed one healed.
  EXPECT_FALSE(offers(9) || offers(10));
}

// Taking into the inner palace and the salve may all be offered at once; the row shares the grid, as wide as it is.
TEST_F(AudienceScreen, EveryButtonOfAFullRowLiesInTheGrid) {
  person& suitor = make_man();
  suitor.tags = {Tag::Mute};
  call_on(suitor);
  receive(suitor);
  // The three buttons must really be there together, or the measurements below would say nothing
  // about a full row.
  ASSERT_TRUE(offers(7) && offers(8) && offers(9));
  const Node::Area grid = driver::at("infotoface/bts").area();
  for (const int number : {0, 7, 8, 9}) {
    const Node::Area button = driver::at(key("infotoface/bts/bt", number)).area();
    // Only the right edges are compared, the side on which a row too wide for the grid would spill
    // over.
    EXPECT_LE(button.x + button.width, grid.x + grid.width) << number;
  }
  expect_fit("salve");
}

TEST_F(AudienceScreen, WhatIsDoneOnThePersonScreenIsNotOfferedAgain) {
  person& suitor = make_man();
  call_on(suitor);
  receive(suitor);
  driver::click("infotoface/face/namebt");
  // The tip is read before it is closed, because closing it takes the words away.
  const auto press = [](int number) {
    driver::click(key("info/bg/content/bts/bt", number));
    const std::string told = tip();
    close_tips();
    return told;
  };
  press(1);
  // The same press is made twice: first it is turned down, then it succeeds once his love is 75.
  // Only the success costs vigour, 10 - 2 = 8.
  EXPECT_THAT(press(5), HasSubstr(af("infoact5t9")));
  suitor.setlove(1, 75);
  EXPECT_THAT(press(5), HasSubstr(af("infoact5t6")));
  EXPECT_EQ(std::pair(suitor.pjob(), root::hp()), std::pair(+Rank::Attendant, 8));
  driver::click("info/bg/content/backbt");
  // The audience must pick up what was done elsewhere: the gift and the taking into the palace are
  // gone, while the night is now offered to the new Attendant.
  EXPECT_FALSE(offers(3) || offers(7));
  EXPECT_TRUE(offers(2));
}

TEST_F(AudienceScreen, AnAttackEndsInASentenceAndWhereSheWasBefore) {
  start_real_game();
  for (const bool at_party : {false, true}) {
    switch_language(at_party ? "1" : "0");
    if (at_party) root::showparty({Party::YearEndFeast, -1});
    read_dialogue();
    // At the party the attacker must be one of the guests, so that the later walk through its
    // scenes can show that the dead person is gone.
    person& attacker = at_party ? who(dns::partyp[0]) : make_woman();
    give_faces();
    attacker.setloyalty(dns::kingid(), -100, true);
    root::showinfo(attacker.id);
    {
      // The draws are fixed for this one click, so that the attack surely happens; the block then
      // releases them and the party goes on with ordinary chance.
      const auto draws = ForcedDraws::always(0);
      driver::click("info/bg/content/bts/bt0");
    }
    EXPECT_FALSE(driver::can_press("move/bts/bt0"));
    // Four pages come before the attacker's own words, whose line is chosen by character: cha 2
    // gives 477 + 2 = 479. Only the opening of that line is compared.
    for (int page = 0; page < 4; ++page) driver::click("eventwithbt");
    EXPECT_THAT(driver::at("eventwithbt/Image/Text").text(), HasSubstr(af("ptalk", 477 + attacker.cha).substr(0, 6)));
    expect_fit("attack");
    read_dialogue();
    expect_fit("sentence");
    driver::click(key("punish/list/content/bt", Punishment::Execution));
    answer(true);
    close_tips();
    EXPECT_TRUE(has_history(ruler(), History::WoundedRuler));
    EXPECT_FALSE(attacker.live());
    // The sentence leads back to where she was: still at the party in the second pass, at the
    // court menu in the first.
    EXPECT_EQ(root::onparty, at_party);
    EXPECT_EQ(driver::can_press("sysbt/bt0"), !at_party);
    // Goes on through the party for at most ten steps, and in none of its scenes may the executed
    // guest stand among those present.
    for (int walk = 0; walk < 10 && root::onparty; ++walk) {
      read_dialogue();
      if (is_panel_shown("yesornowithbt")) answer(false);
      close_tips();
      EXPECT_FALSE(root::toface.contains(attacker.id));
      if (root::onparty) driver::click("move/bts/bt1");
    }
  }
}

TEST_F(AudienceScreen, OpensFromAPartyAndFromTheCouncil) {
  start_real_game();
  root::showparty({Party::YearEndFeast, -1});
  read_dialogue();
  // Runs over a separate IdList, since an audience may change who is present.
  for (const int id : IdList(root::toface)) {
    receive(who(id));
    if (offers(1)) act(1);
    expect_fit("party");
    close_tips();
    driver::click("infotoface/closebt");
  }
  driver::click("move/bts/bt0");
  answer(true);
  press_on_to_court();

  switch_language("1");
  // The party and the way back may have cost money and vigour, so both are set again before the
  // council.
  root::setmoney(5000);
  root::sethp(20);
  person &chancellor = who(dns::rejobp(Post::LeftChancellor)), &rival = who(dns::rejobp(Post::RightChancellor));
  // The returned number identifies the proposal and is needed below to find its button in the
  // list.
  const int proposal = root::addpro(chancellor.id, {Proposal::CompileCanon}, 12);
  driver::click("sysbt/bt0");
  driver::click("sysbt0/bt02");
  driver::click(key("gov/rect/content/bt", proposal));
  driver::click("gov/detail/bt1");
  const auto card = [](const person& p) { return key("gov1/rrect/content/face", p.id); };
  // The rival loves the chancellor, so courting the chancellor gives him something to say. His
  // line, 434 plus his cha, is read on his council card once the audience has closed.
  rival.setlove(chancellor.id, 80);
  driver::click(card(chancellor) + "/namebt");
  act(1);
  expect_fit("council");
  driver::click("infotoface/closebt");
  EXPECT_EQ(driver::at(card(rival) + "/talk").text(), af("ptalk", 434 + rival.cha));
  expect_fit("council_after");

  driver::click(card(rival) + "/namebt");
  act(6);
  answer(true);
  close_tips();
  driver::click("infotoface/closebt");
  expect_fit("council_demoted");
  // Losing the rank also costs him his seat: his card goes, and so does his id among those
  // present.
  EXPECT_FALSE(panel("gov1").find(key("rrect/content/face", rival.id)));
  EXPECT_FALSE(root::toface.contains(rival.id));

  driver::click(card(chancellor) + "/namebt");
  driver::click("infotoface/face/namebt");
  driver::click("info/bg/content/bts/bt0");
  // A call opened from within the council replaces the list of those present, and leaving it leads
  // to court, not back to the council.
  EXPECT_EQ(root::toface, IdList{chancellor.id});
  driver::click("move/bts/bt0");
  EXPECT_TRUE(driver::can_press("sysbt/bt0"));
}

TEST_F(AudienceScreen, CourtshipLeadsToAConsortANightAndAChild) {
  start_real_game();
  person& suitor = make_man(22);
  // At 69 the night is not yet offered. Courtship and then the rank of consort, buttons 1 and 8,
  // have to come before button 2 can be pressed.
  suitor.setlove(dns::kingid(), 69);
  root::sethp(10);
  give_faces();
  root::showinfo(suitor.id);
  driver::click("info/bg/content/bts/bt0");
  receive(suitor);
  EXPECT_FALSE(offers(2));
  act(1);
  act(8);
  ASSERT_TRUE(suitor.ishougong());
  {
    // Forced only for the night, so that a child is conceived; the months that follow run on
    // ordinary chance.
    const auto draws = ForcedDraws::always(0);
    act(2);
  }
  driver::wait(3);
  close_tips();
  driver::click("move/bts/bt0");

  // Ends one month after another until the child is listed under the suitor, and gives up after
  // twelve. The ministries are filled and the main screen is redrawn before each press.
  for (int month = 0; month < 12 && suitor.cds.empty(); ++month) {
    fill_ministries();
    root::refreshmain();
    driver::click("sysbt/nextbt");
    answer(true);
    press_on_to_court();
  }
  // Has to be an ASSERT, because the next line reads the first key and needs one to exist.
  ASSERT_EQ(suitor.cds.size(), 1);
  EXPECT_EQ(who(suitor.cds.keys()[0]).mo, dns::kingid());
  EXPECT_TRUE(has_history(suitor, History::ImperialChildNamed));
}
