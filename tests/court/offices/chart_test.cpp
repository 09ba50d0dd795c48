/*
 * Plays the court's appointment screens the way a player would, by pressing controls found by
 * their path and comparing what is shown with the state underneath. On the chart and in a person's
 * post panel, picking someone only leaves a pending mark, which the lookups of holders already
 * follow; the people move once the closing question is answered with yes. The tests therefore look
 * at both sides of that answer, and at the ways a mark can be dropped in between. The last fixture
 * uses the same chooser list for a child's mentor, companions and spouse.
 */
#include "court/offices/candidates.h"
#include "court/offices/chart_screen.h"
#include "court/offices/chooser_screen.h"
#include "court/offices/post_screen.h"
#include "court/offices/relations_screen.h"
#include "court/offices/vacancies.h"
#include "person/life/marriage.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/main_screen.h"
#include "shell/tutorial.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/titles.h"
#include "support/game_test.h"
#include "support/real_world.h"

namespace {

using driver::click;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Holds the presses shared by the fixtures below; its helpers leave the screens open, so their
// order within a test matters.
class CourtScreens : public GameTest {
 protected:
  static void open_chart() {
    click("sysbt/bt0");
    click("sysbt0/bt01");
  }
  static void pick(int page, int id) {
    // The tab is pressed only when its page is hidden, because pressing the tab of an open page
    // closes it.
    if (!driver::at(key("chooselist1/content/bg", page)).shown()) click(key("chooselist1/content/bt", page));
    click(key("chooselist1/content/bg", page, "/content/face", id, "/namebt"));
  }
  static void confirm_pick() { click("chooselist1/bts/backbt"); }
  // Leaves a pending change on the chart and stops short of the question, so the person's job
  // stays as it was.
  static void mark(int post, int id) {
    click(key("setjob/content/bt", post));
    pick(0, id);
    confirm_pick();
  }
  static void press_action(int id, const char* button) {
    root::showinfo(id);
    // The info panel has to finish opening before its buttons can be pressed.
    driver::settle();
    click(key("info/bg/content/bts/", button));
  }
  // The lookup follows pending marks, so while a change is in preview this gives the person picked
  // and not the one in office. Tests that need the real holder fetch him before marking.
  static person& holder(int post) { return who(dns::rejobp(post)); }
  static std::string question() { return driver::visible_text(panel("yesornowithrect")); }
};

class Chart : public CourtScreens {
 protected:
  // Finds what the tutorial wants pressed by geometry alone. It returns the first pressable
  // control lying wholly within the ring, or an empty node when the ring points at nothing.
  static Node ringed_control() {
    const Node ring = panel("tutor");
    // The ring takes in the marks on the control's corners, so the control lies within it.
    const auto within = [&](float x, float y) {
      return x >= ring.number("holeX") && x <= ring.number("holeX") + ring.number("holeWidth") &&
             y >= ring.number("holeY") && y <= ring.number("holeY") + ring.number("holeHeight");
    };
    for (const driver::Target& target : driver::pressable()) {
      const Node::Area area = target.node.area();
      // Two opposite corners settle it, since both shapes are upright rectangles.
      if (ring.flag("pointing") && within(area.x, area.y) && within(area.x + area.width, area.y + area.height)) {
        return target.node;
      }
    }
    return {};
  }
};

TEST_F(Chart, FillsAVacantMinistryInBothLanguages) {
  start_real_game();
  // Each language gets a ministry of its own, because the first pass has already filled the rites
  // one.
  for (const auto& [language, post] : {std::pair{"0", Post::RitesMinister}, {"1", Post::WarMinister}}) {
    switch_language(language);
    holder(post).changejob(Post::None);
    person& deputy = holder(post + 1);
    open_chart();
    // The image on the button is the sign of a vacancy.
    EXPECT_TRUE(driver::at(key("setjob/content/bt", post, "/Image")).visible());
    click(key("setjob/content/bt", post));
    pick(0, deputy.id);
    EXPECT_THAT(driver::clipped_labels(), IsEmpty());
    confirm_pick();
    // The chart shows the deputy in the new seat while his job is still the old one.
    EXPECT_THAT(driver::visible_text(driver::at(key("setjob/content/bt", post))), HasSubstr(dns::rename(deputy.id)));
    EXPECT_EQ(deputy.job(), post + 1);

    click("setjob/bts/bt1");
    // The departments are all opened for the sake of their labels, whose width changes with the
    // language.
    for (int department = 1; department <= 11; ++department) {
      click(key("alljob/departments/t", department));
      EXPECT_THAT(driver::clipped_labels(), IsEmpty());
    }
    click("alljob/bts/backbt");

    click("setjob/bts/enterbt");
    answer(false);
    // Saying no keeps the marks, so the same button can ask again; only yes clears onchangejob.
    EXPECT_TRUE(dns::onchangejob);
    click("setjob/bts/enterbt");
    EXPECT_THAT(question(), HasSubstr(dns::rename(deputy.id)));
    answer(true);
    EXPECT_EQ(deputy.job(), post);
    EXPECT_FALSE(dns::onchangejob);
  }
}

TEST_F(Chart, DropsItsPreviewHoweverItCloses) {
  start_real_game();
  // Kept as an id taken before any marking, since the lookup will name the deputy once he is
  // marked.
  const int minister = holder(Post::RitesMinister).id;
  const person& deputy = holder(Post::RitesViceMinister);
  // One way out is the chart's own button, the other a clearing of the whole screen that never
  // passes through that button.
  const std::function<void()> ways_out[] = {[] { click("setjob/bts/backbt"); }, root::clearscreen};
  for (const auto& leave : ways_out) {
    // Clearing the screen takes the main controls away too, so they are brought back before the
    // next round opens the chart.
    root::showmain();
    open_chart();
    mark(Post::RitesMinister, deputy.id);
    EXPECT_EQ(dns::rejobp(Post::RitesMinister), deputy.id);
    leave();
    EXPECT_EQ(dns::rejobp(Post::RitesMinister), minister);
    EXPECT_EQ(deputy.tempjob, Post::Unchanged);
    EXPECT_FALSE(dns::onchangejob);
  }
}

TEST_F(Chart, StopsShowingMarksThatWereDropped) {
  start_real_game();
  person& minister = holder(Post::RitesMinister);
  const int deputy = holder(Post::RitesViceMinister).id;
  const std::string seat = key("setjob/content/bt", Post::RitesMinister);
  open_chart();
  mark(Post::RitesMinister, deputy);
  // Opens the person panel over the chart, so the marks vanish while the chart is covered and it
  // must redraw when that panel closes.
  click(seat + "/content/jnamebt");
  dns::cpjobnum();  // as a divorce does
  click("info/bg/content/backbt");
  EXPECT_THAT(driver::visible_text(driver::at(seat)), HasSubstr(dns::rename(minister.id)));

  minister.tags.insert(Tag::Pregnant);
  mark(Post::RitesMinister, deputy);
  click("setjob/bts/enterbt");
  // The holder cannot be moved, so no question comes. The mark is dropped instead, and the chart
  // must show the old minister again at once.
  EXPECT_THAT(tip(), HasSubstr(af("cantsetjob")));
  EXPECT_THAT(driver::visible_text(driver::at(seat)), HasSubstr(dns::rename(minister.id)));
}

TEST_F(Chart, RemembersAPickOnlyWhileThatPersonLives) {
  start_real_game();
  dns::flags["rm"] = true;
  person& deputy = holder(Post::RitesViceMinister);
  open_chart();
  mark(Post::RitesMinister, deputy.id);
  click(key("setjob/content/bt", Post::WarMinister));
  // The list opens with the last person picked already in place, so confirming without a new pick
  // moves the deputy's mark from one ministry to the other.
  EXPECT_EQ(driver::at("chooselist1/img0").text(), dns::rename(deputy.id));
  EXPECT_THAT(driver::visible_text(), Not(HasSubstr(af("loyalty"))));
  confirm_pick();
  EXPECT_EQ(deputy.tempjob, Post::WarMinister);

  // The remembered pick is now dead, so the next confirmation has nobody to appoint and the
  // minister of works stays.
  deputy.setlive(false);
  click(key("setjob/content/bt", Post::WorksMinister));
  confirm_pick();
  EXPECT_EQ(holder(Post::WorksMinister).job(), Post::WorksMinister);
}

TEST_F(Chart, ANewGameForgetsTheQueueAndThePickOfTheLast) {
  const person& stranger = make_man();
  root::freeofficer = {stranger.id};
  // Both values outlive a game, and an id from the last world could belong to somebody else in the
  // next.
  root::temppid = stranger.id;
  start_real_game();
  EXPECT_THAT(root::freeofficer, IsEmpty());
  EXPECT_EQ(root::temppid, -1);
}

TEST_F(Chart, TheTutorialLeadsToAnAppointment) {
  start_real_game(true);
  close_tips();
  // The limit of 12 presses turns a tutorial that goes round in circles into a failed test instead
  // of an endless one.
  for (int presses = 0; presses < 12 && tutorial::shown() != Overlay::ProposalsEntry; ++presses) {
    click(ringed_control());
  }
  EXPECT_EQ(tutorial::shown(), Overlay::ProposalsEntry);
  EXPECT_TRUE(dns::jobcontain(Post::RightViceChancellor));
  EXPECT_TRUE(panel("sysbt/nextbt").interactable());
}

TEST_F(Chart, ALongPageShowsItsFirstCardsAtOnceAndStopsWhenClosed) {
  // Far more officials than the first batch of cards can hold, so the filling of the page can be
  // caught halfway.
  for (int i = 0; i < 500; ++i) make_official(Post::Academician);
  give_faces();
  open_chart();
  root::choosepforj(Post::RitesMinister);
  // Pressed on the node itself, as the click helper used at the end returns only with the page
  // filled, and the half-filled state would be missed.
  driver::at("chooselist1/content/bt2").click();
  const Node cards = driver::at("chooselist1/content/bg2/content");
  EXPECT_THAT(cards.child_count(), testing::AllOf(testing::Ge(10), testing::Le(20)));
  // A second press closes the page; settling then gives any filling still under way the time to
  // show itself, and the count must stay at 20 or below.
  driver::at("chooselist1/content/bt2").click();
  driver::settle();
  EXPECT_LE(cards.child_count(), 20);
  click("chooselist1/content/bt2");
  EXPECT_EQ(cards.child_count(), 500);
}

class PostPanel : public CourtScreens {
 protected:
  static void open_for(const person& p) { press_action(p.id, "bt7"); }
  static List<std::string> quick_moves() {
    List<std::string> names;
    for (const Node move : driver::at("infoalljob/rrect/content").children()) names.push_back(move.name());
    return names;
  }
};

TEST_F(PostPanel, DisplacesOnlyTheRealHolderOfTheLastPostPressed) {
  start_real_game();
  switch_language("1");
  const person& minister = holder(Post::RitesMinister);
  const person& director = holder(Post::ExamsDirector);
  const person& clerk = holder(Post::RitesClerk);
  open_for(clerk);
  EXPECT_THAT(driver::clipped_labels(), IsEmpty());
  // The exams post is pressed first and then given up, so its director must be let go. Pressing
  // the ministry twice must not undo the displacement of its minister.
  for (const int post : {Post::ExamsDirector, Post::RitesMinister, Post::RitesMinister}) {
    click(key("infoalljob/content/jbt", post));
  }
  EXPECT_EQ(director.tempjob, Post::Unchanged);
  // The one displaced carries the id of the person taking his seat in tempen.
  EXPECT_EQ(minister.tempen, clerk.id);
  click("infoalljob/bts/enterbt");
  answer(true);
  EXPECT_EQ(clerk.job(), Post::RitesMinister);
  EXPECT_EQ(minister.job(), Post::None);
  EXPECT_FALSE(is_panel_shown("infoalljob"));
  EXPECT_THAT(driver::visible_text(panel("info")), HasSubstr(clerk.rejobints()));
}

TEST_F(PostPanel, QuickMovesFollowThePendingPost) {
  start_real_game();
  const person& director = holder(Post::ExamsDirector);
  open_for(director);
  // The list is compared whole and in order, so a move that should not be offered fails the test
  // as much as one that is absent.
  EXPECT_THAT(quick_moves(), testing::ElementsAre("bt3", "bt7"));
  click("infoalljob/rrect/content/bt3");
  click("postinglist/content/bt4");
  // Posts of one province share their hundreds, so dividing by 100 compares the province and
  // ignores the exact post.
  EXPECT_EQ(director.tempjob / 100, province_post(4) / 100);
  click("infoalljob/rrect/content/bt2");
  // Back from the province: a post that belongs to a department has a type other than -1.
  EXPECT_NE(dns::getjobt(director.tempjob), -1);
  click("infoalljob/rrect/content/bt7");
  EXPECT_THAT(quick_moves(), testing::ElementsAre("bt4", "bt5", "bt6"));
  click("infoalljob/bts/backbt");
  // Closing with the back button drops the pending post, and the lookup names the director again.
  EXPECT_EQ(dns::rejobp(Post::ExamsDirector), director.id);

  // An officer with a civil post in view is still sent to an army.
  open_for(holder(Post::NorthCaptain));
  click("infoalljob/departments/t4");
  click(key("infoalljob/content/jbt", Post::ExamsDirector));
  click("infoalljob/rrect/content/bt3");
  EXPECT_EQ(driver::at("postinglist/content").child_count(), 2);
}

class ChildsRelations : public CourtScreens {
 protected:
  void SetUp() override {
    CourtScreens::SetUp();
    start_real_game();
  }
  static person& rulers_daughter(int age) {
    person& daughter = make_child(ruler(), make_consort(Rank::Attendant), {.age = age, .pjob = Rank::ImperialChild});
    // The infoact calls work on the person in infoid, so a test may call them without opening her
    // panel.
    root::infoid = daughter.id;
    give_faces();
    return daughter;
  }
  static person& starred(const Sketch& sketch) {
    person& p = make_person(sketch);
    // Only people on the star list appear on page 2 of the chooser, where these tests look for
    // them.
    p.setonstar(true);
    give_faces();
    return p;
  }
};

TEST_F(ChildsRelations, AMentorGainsWhatThePreviewPromised) {
  person& child = rulers_daughter(8);
  const person& mentor = holder(Post::RitesViceMinister);
  const int loyalty = mentor.getloyalty(dns::kingid());
  press_action(child.id, "bt8");
  confirm_pick();
  // Confirming with nobody picked closes the list without asking anything.
  EXPECT_FALSE(is_panel_shown("yesornowithrect"));

  press_action(child.id, "bt8");
  pick(0, mentor.id);
  confirm_pick();
  // Read while the question is still open, so that it is the value the player was shown.
  const int promised = mentor.temployalty;
  answer(true);
  EXPECT_EQ(child.ma, mentor.id);
  EXPECT_EQ(mentor.getloyalty(dns::kingid()), loyalty + promised);
}

TEST_F(ChildsRelations, CompanionsAreTwoAtMostAndKeepTheirSlots) {
  switch_language("1");
  person& child = rulers_daughter(8);
  const int first = starred({.age = 5}).id;
  const int second = starred({.age = 11}).id;
  const int third = starred({.age = 8}).id;
  // At 12 this one is four years older than the child and is left out, while the one of 11 is
  // within reach.
  starred({.age = 12});
  child.setfr(1, first);
  // The first is not offered either, as he already holds slot 1.
  EXPECT_EQ(candidates_for(Choice::Companions, 2, child.id), (IdList{second, third}));

  press_action(child.id, "bt9");
  pick(2, second);
  pick(2, third);
  // Slot 0 has gone to the second and slot 1 was taken before, so a third pick is refused with a
  // tip.
  EXPECT_THAT(tip(), HasSubstr(af("hasfr")));
  close_tips();
  // Pressing the slot empties it, and the next pick goes into the gap: the third lands in fr0
  // while fr1 is untouched.
  click("chooselist1/bt0");
  pick(2, third);
  confirm_pick();
  answer(true);
  EXPECT_EQ(child.fr0, third);
  EXPECT_EQ(child.fr1, first);
}

TEST_F(ChildsRelations, AMatchIsForAdultsAndBreaksEarlierBonds) {
  person& child = rulers_daughter(17);
  person& groom = starred({.sex = Sex::Male, .age = 20});
  starred({.sex = Sex::Male, .age = 17});
  // At 17 the action opens no list; one year more is enough, and the suitor of 17 is kept out by
  // the same limit.
  root::infoact11();
  EXPECT_FALSE(is_panel_shown("chooselist1"));
  child.setage(18);
  EXPECT_EQ(candidates_for(Choice::Spouse, 2, child.id), IdList{groom.id});

  person& husband = make_man(22);
  person& jilted = make_woman(20);
  wed(child, husband);
  // Now both sides are bound, she by marriage and he by betrothal, so one decree has two bonds to
  // break.
  dns::premarry(groom.id, jilted.id, false);
  give_faces();
  press_action(child.id, "bt11");
  pick(2, groom.id);
  EXPECT_THAT(driver::visible_text(driver::at("chooselist1/bt0")), HasSubstr(af("untitled")));
  confirm_pick();
  answer(true);
  EXPECT_EQ(child.par, groom.id);
  EXPECT_EQ(husband.par, -1);
  EXPECT_EQ(jilted.par, -1);
  // A marriage and a betrothal leave different entries, each in the history of the one left
  // behind.
  EXPECT_TRUE(has_history(husband, History::MarriageDissolvedByRuler));
  EXPECT_TRUE(has_history(jilted, History::BetrothalAnnulledByRuler));
  EXPECT_TRUE(has_history(groom, History::BetrothedByDecree));
  EXPECT_LT(jilted.getloyalty(dns::kingid()), 0);
}

}  // namespace
