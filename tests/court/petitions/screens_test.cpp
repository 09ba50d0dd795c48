/*
 * Plays the petition, people and punishment screens by pressing their buttons, then compares what
 * is shown with the state underneath. The flow runs from the petitions button through a category
 * and a single petition to an answer, and for accepted charges on to the sentencing panel months
 * later. Vigour is the price of some answers, so several tests set or note it before they start.
 * Tests that depend on wording or layout run in two languages, the others once.
 */
#include "court/petitions/cases.h"
#include "court/petitions/filing.h"
#include "court/petitions/people_screen.h"
#include "court/petitions/punishment_screen.h"
#include "platform/callbacks.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/main_screen.h"
#include "state/codes/accusation.h"
#include "state/codes/department.h"
#include "state/codes/dispute.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/report.h"
#include "state/codes/request.h"
#include "state/departments.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "support/game_test.h"
#include "support/real_world.h"

using testing::HasSubstr;
using testing::IsEmpty;

namespace {

int times_resumed = 0;
// Registers the counter under a name, because showpunish is told by name what to run once the
// sentencing is over.
const Callbacks callbacks{{"resume_after_sentence", [] { ++times_resumed; }}};

}  // namespace

class PetitionScreens : public GameTest {
 protected:
  static void open_petitions() {
    driver::click("sysbt/bt0");
    driver::click("sysbt0/bt03");
  }

  static void open_petition(int category, int position) {
    // The category button is a toggle, and pressing it while the group is open would fold it away,
    // so it is pressed only when the group is hidden.
    if (!driver::at(key("apply/content/bg", category)).shown()) driver::click(key("apply/content/bt", category));
    driver::click(key("apply/content/bg", category, "/bt", position));
  }

  /// Lets months pass and agrees to all that they bring.
  static bool play_until_sentencing() {
    return driver::wait_until(
        [] {
          // Each pass presses whichever of these prompts is open, since an open one can hold up
          // the next month. One of them is answered with its no button.
          for (const char* path :
               {"helps", "yesorno/Image/yesbt", "alllog/enterbt", "enter/Image/bt", "enterwithbt/Image/enterbt",
                "enterwithrect/Image/enterbt", "yesornowithbt/Image/nobt", "keju/bts/enterbt"}) {
            if (driver::can_press(path)) driver::click(path);
          }
          if (dns::ongame && !dns::cases[Docket::Accusations].empty()) {
            // Months of events can empty posts, and an empty ministry judges slowly and wrongly,
            // so the seats are filled again before each new month is started.
            fill_ministries();
            root::refreshmain();
            if (driver::can_press("sysbt/nextbt")) driver::click("sysbt/nextbt");
          }
          return is_panel_shown("punish");
        },
        120);
  }
};

class PetitionScreensIn : public PetitionScreens, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    PetitionScreens::SetUp();
    // The base SetUp must run first, and the real game has to be loaded before its ministries and
    // faces can be filled in. The language comes last and is the parameter of the test.
    start_real_game();
    fill_ministries();
    give_faces();
    switch_language(GetParam());
  }
};
INSTANTIATE_TEST_SUITE_P(Language, PetitionScreensIn, testing::Values("0", "1"));

TEST_P(PetitionScreensIn, AnAccusationIsAcceptedJudgedMonthsLaterAndPunished) {
  // A ministry that owes the ruler nothing upholds its own minister's charge.
  for (const int id : dns::getdepart(Department::Justice)) who(id).setloyalty(dns::kingid(), -20);
  const int accuser = dns::rejobp(Post::JusticeMinister);
  person& accused = who(dns::rejobp(Post::ChiefCensor));
  dns::addapply(Petition::Accusation, {Accusation::Bribery, accuser, accused.id, 1});
  const int vigour = root::hp();
  open_petitions();
  open_petition(Petition::Accusation, 0);
  EXPECT_THAT(driver::clipped_labels(), IsEmpty());
  // The first button hands a charge over to the heir and cannot be pressed here, so the ruler has
  // to answer in person.
  EXPECT_FALSE(driver::can_press("applydetail/bt1"));
  driver::click("applydetail/bt2");
  // Accepting a charge costs one point of vigour, and the answered petition leaves the list at
  // once.
  EXPECT_EQ(root::hp(), vigour - 1);
  EXPECT_EQ(driver::at("apply/content/bg0").child_count(), 0);
  driver::click("apply/bts/backbt");
  EXPECT_FALSE(panel("sysbt0/bt03/Image").shown());

  ASSERT_TRUE(play_until_sentencing()) << driver::tree();
  EXPECT_THAT(driver::clipped_labels(), IsEmpty());
  driver::click("punish/list/content/bt1");
  // Declining the confirmation must leave the panel open with nothing carried out, or the second
  // choice could not be pressed.
  answer(false);
  driver::click("punish/list/content/bt4");
  answer(true);
  EXPECT_EQ(accused.job(), Post::None);
  EXPECT_TRUE(has_history(accused, History::SentencedOnAccusation));
  EXPECT_FALSE(is_panel_shown("punish"));
}

TEST_P(PetitionScreensIn, ThePeopleListShowsTheStarredDeadAndTheMightiestFirst) {
  person& departed = who(dns::liveperson.back());
  // The star is given before the death. It is what earns a dead person a place in the first group.
  departed.setonstar(true);
  departed.setlive(false);
  dns::cliveperson();
  driver::click("sysbt/bt2");
  EXPECT_TRUE(driver::at(key("apply/content/bg0/face", departed.id)).flag("departed"));
  driver::click("apply/content/bt3");
  EXPECT_THAT(driver::clipped_labels(), IsEmpty());
  const std::vector<Node> cards = driver::at("apply/content/bg3").children();
  // A card is named after its person, as in face123, so dropping the first four characters leaves
  // the id.
  const auto power = [](Node card) { return who(std::stoi(card.name().substr(4))).eff; };
  ASSERT_GT(cards.size(), 20u);
  // With std::greater the powers must never rise from one card to the next, while equal neighbours
  // are allowed.
  EXPECT_TRUE(std::ranges::is_sorted(cards, std::greater(), power));
  driver::click("apply/content/bt3");
  EXPECT_FALSE(cards[0].visible());
  driver::click("apply/bts/backbt");

  // Three presses follow one another with no settling between them, so the people list is left
  // while it may still be filling. The petitions screen uses the same group, and no late card may
  // turn up in it.
  panel("sysbt/bt2").click();
  panel("apply/bts/backbt").click();
  panel("sysbt0/bt03").click();
  driver::settle();
  EXPECT_FALSE(driver::at("apply/content/bg0").find(key("face", departed.id)));

  // A list hidden by whatever leads away lets go of its cards, and is not filled behind the scenes.
  root::showpeople();
  // A few frames let the list begin to fill, and the assertion below makes sure there are cards to
  // let go of.
  driver::frames(3);
  ASSERT_GT(driver::at("apply/content/bg0").child_count(), 0);
  root::clearscreen();
  driver::settle();
  EXPECT_EQ(driver::at("apply/content").child_count(), 0);
}

// Cards far from the view are left undrawn, yet each still offers its name to a press, and draws when it comes near.
TEST_P(PetitionScreensIn, ALongGroupDrawsTheCardsNearItsViewAndOffersEveryName) {
  for (const int id : dns::liveperson) {
    // Stars are handed out until 60 people have one, which makes the group much longer than its
    // view. The ruler is passed over.
    if (id != dns::kingid() && dns::onstars.size() < 60) who(id).setonstar(true);
  }
  driver::click("sysbt/bt2");
  driver::click("apply/content/bt0");
  const std::vector<Node> cards = driver::at("apply/content/bg0").children();
  ASSERT_GE(cards.size(), 50u);
  const Node first = cards.front();
  const Node last = cards.back();
  EXPECT_TRUE(first["Image"].visible());
  EXPECT_FALSE(last["Image"].visible());
  EXPECT_FALSE(last["text1"].visible());
  EXPECT_TRUE(driver::can_press(last.path() + "/namebt"));

  // Pressing a name far down the list also brings its card into view. After the return the drawn
  // cards have changed places: the last is drawn and the first is not.
  driver::click(last.path() + "/namebt");
  EXPECT_EQ(key("face", root::infoid), last.name());
  driver::click("info/bg/content/backbt");
  EXPECT_TRUE(last["Image"].visible());
  EXPECT_TRUE(last["text1"].visible());
  EXPECT_FALSE(first["Image"].visible());
  EXPECT_THAT(driver::clipped_labels(), IsEmpty());
}

TEST_F(PetitionScreens, AnswersNeedVigourAndAGrantSweepsRivalSuitsAway) {
  const person& chosen = make_man();
  const person& suitor = make_woman();
  // The host is -1, no person at all, so the name in the petition must not open anything.
  dns::apply[Petition::Party] = {{Party::YearEndFeast, -1}};
  dns::apply[Petition::Request] = {{Request::Marry, make_woman().id, chosen.id},
                                   {Request::Marry, suitor.id, chosen.id}};
  dns::apply[Petition::Report] = {{Report::Soup, make_man().id}};
  // Two points are too few for the feast but enough for the soup, which needs one.
  root::sethp(2);
  open_petitions();
  open_petition(Petition::Party, 0);
  EXPECT_FALSE(driver::can_press("applydetail/text0/namebt"));
  driver::click("applydetail/bt2");
  EXPECT_EQ(tip(), af("nohp"));
  close_tips();
  driver::click("applydetail/closebt");

  driver::click("apply/content/bt3");
  open_petition(Petition::Request, 1);
  driver::click("applydetail/bt1");
  EXPECT_EQ(chosen.par, suitor.id);
  // Both suits asked for the same man. Granting the second makes the first pointless, so the group
  // ends up empty although one answer was given.
  EXPECT_EQ(driver::at("apply/content/bg3").child_count(), 0);

  open_petition(Petition::Report, 0);
  driver::click("applydetail/bt2");
  // Of the two points only the visit to the bringer of the soup took one. The feast that failed
  // and the granted match cost nothing.
  EXPECT_EQ(root::hp(), 1);
  EXPECT_TRUE(has_history(ruler(), History::VisitedAfterGreeting));
}

TEST_F(PetitionScreens, NamesOpenThePersonAndComplaintsAreHandedOver) {
  make_person({.pjob = Rank::Heir});
  person& consort = make_consort(Rank::FirstConsort);
  const person& accuser = make_woman();
  const person& accused = make_man();
  give_faces();
  const Record dispute{Dispute::Witchcraft, accuser.id, accused.id, 1};
  dns::apply[Petition::Accusation] = {{Accusation::Bribery, accuser.id, accused.id, 1}};
  // The dispute is filed twice, so that one copy can be handed over while there is a judge and the
  // other after the judge is gone.
  dns::apply[Petition::Dispute] = {dispute, dispute};
  const int vigour = root::hp();
  open_petitions();
  open_petition(Petition::Accusation, 0);
  driver::click("applydetail/text0/namebt");
  EXPECT_EQ(root::infoid, accuser.id);
  driver::click("info/bg/content/backbt");
  // A name inside the text is a link that carries the id of the person, unlike the name button
  // above the text.
  driver::click_link(driver::at("applydetail/text1content"), key(accused.id));
  EXPECT_EQ(root::infoid, accused.id);
  driver::click("info/bg/content/backbt");
  driver::click("applydetail/bt1");
  open_petition(Petition::Dispute, 0);
  driver::click("applydetail/bt1");
  EXPECT_EQ(dns::cases[Docket::BeforeHeir].size(), 1);
  EXPECT_EQ(dns::cases[Docket::BeforeFirstConsort].size(), 1);
  // Handing a case to another judge is free: neither the charge nor the dispute took any vigour.
  EXPECT_EQ(root::hp(), vigour);

  // The judge loses his rank while the petition lies open.
  open_petition(Petition::Dispute, 1);
  consort.setpjob(Rank::Attendant);
  dns::cpjobnum();
  driver::click("applydetail/bt1");
  // The first dispute left its slot in place when it was answered, so the second is still at index
  // 1. It must stay there unchanged, because a case without a judge may not vanish.
  EXPECT_EQ(dns::apply[Petition::Dispute][1], dispute);
  EXPECT_FALSE(driver::can_press("applydetail/bt1"));
}

TEST_F(PetitionScreens, AVisitAndAFeastLeadBackToTheMainScreen) {
  const auto uneventful = ForcedDraws::always(0.999f);
  const person& admirer = make_man();
  give_faces();
  dns::apply[Petition::Request] = {{Request::Visit, admirer.id}};
  dns::apply[Petition::Party] = {{Party::PoetryGathering, admirer.id}};
  // The visit and the gathering together use up exactly these three points, as the check for 0
  // below shows.
  root::sethp(3);
  open_petitions();
  open_petition(Petition::Request, 0);
  driver::click("applydetail/bt1");
  EXPECT_FALSE(is_panel_shown("apply"));
  EXPECT_TRUE(driver::can_press(key("move/rrect/content/face", admirer.id, "/namebt"))) << driver::tree();
  driver::click("move/bts/bt0");
  ASSERT_TRUE(driver::can_press("sysbt/bt0")) << driver::tree();

  open_petitions();
  open_petition(Petition::Party, 0);
  driver::click("applydetail/bt2");
  EXPECT_TRUE(root::onparty);
  EXPECT_EQ(root::hp(), 0);
  driver::click("move/bts/bt0");
  // Leaving a party asks for confirmation, which leaving a visit does not, and only then is the
  // party flag lowered.
  answer(true);
  EXPECT_FALSE(root::onparty);
  EXPECT_TRUE(is_panel_shown("sysbt"));
}

TEST_F(PetitionScreens, SentencingAlwaysLeadsOn) {
  // The counter is global and keeps its value between tests, so it starts again from 0 here.
  times_resumed = 0;
  auto [offender, husband] = make_couple();
  person& dead = make_man();
  dead.setlive(false);
  dns::ongame = true;
  // A dead offender cannot be sentenced. The callback has to run at once, or the game would wait
  // for a choice that never comes.
  root::showpunish({Event::AccusationProved, Accusation::Treason, -1, dead.id, 1}, "resume_after_sentence");
  EXPECT_EQ(times_resumed, 1);
  EXPECT_TRUE(dns::ongame);

  const Record without_truth_flag{Event::AccusationProvedByHeir, Accusation::Treason, make_man().id, offender.id};
  root::showpunish(without_truth_flag, "resume_after_sentence");
  // The overbearing mark is moved from person to person. On the offender it blocks a plain
  // sentence, and on her husband it blocks one that also strikes kin. Each refusal leaves the
  // panel open for the next choice.
  offender.isbahu = true;
  driver::click("punish/list/content/bt1");
  EXPECT_THAT(tip(), HasSubstr(af("bahupunish0")));
  close_tips();
  offender.isbahu = false;
  husband.isbahu = true;
  driver::click("punish/list/content/bt9");
  EXPECT_THAT(tip(), HasSubstr(af("bahupunish2")));
  close_tips();
  husband.isbahu = false;
  driver::click("punish/list/content/bt9");
  answer(true);
  // The same choice goes through once nobody is overbearing. The husband is exiled for his wife's
  // offence, and the callback runs a second time.
  EXPECT_EQ(husband.pjob(), Rank::Exile);
  EXPECT_EQ(times_resumed, 2);
  EXPECT_TRUE(dns::ongame);
}
