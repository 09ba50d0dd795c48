/*
 * Covers how graduates come out of the exam and into office. An exam ranks the scholars into
 * root::keju, and the graduates are then honoured and presented. Filling the vacancies moves
 * officials up and seats those waiting in root::freeofficer at the bottom. Chance is forced where
 * a result depends on it, and a long run in the real world checks that posts do not overflow. The
 * last test takes the same path through the panel, whose closing also lets the month go on.
 */
#include "court/offices/exam.h"

#include "court/offices/vacancies.h"
#include "state/codes/department.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/tables.h"
#include "support/game_test.h"
#include "support/real_world.h"

namespace {

class Vacancies : public WorldTest {};

TEST_F(Vacancies, AnIdleGradeComesFirstThenTheBestFromBelowAndTheQueueSkipsTheFallen) {
  dns::flags["pro0"] = true;
  const List<Tier>& tiers = dns::jobc[Department::StateAffairs];
  const int lowest = tiers.back().front();
  // The tier just above the lowest: the clerk rises into it, and the place he leaves goes to the
  // graduate.
  const int above = tiers[tiers.size() - 2].front();
  person& clerk = make_official(lowest, 70);
  // Holds a grade but no post, and is expected to be seated at that same grade.
  person& idle = make_person({.jobl = dns::getjobl(Post::LeftChancellor) + 1});
  person& dead = make_woman();
  person& exile = make_person({.pjob = Rank::Exile});
  person& graduate = make_woman();
  dead.setlive(false);
  // The dead and the exiled stand in front, so the graduate is reached only if they are passed
  // over.
  root::freeofficer = {dead.id, exile.id, graduate.id};
  fill_vacant_posts();
  EXPECT_EQ(clerk.job(), above);
  EXPECT_EQ(graduate.job(), lowest);
  EXPECT_EQ(dns::getjobl(idle.job()), idle.jobl());
  EXPECT_EQ(dead.job(), Post::None);
  EXPECT_EQ(exile.job(), Post::None);
  // Ministers are never seated by this filling; their posts stay open for the ruler.
  for (const int post : dns::minister1) EXPECT_FALSE(dns::jobcontain(post)) << post;
}

TEST_F(Vacancies, TheMightyAreRecommendedAndOnlyAbleCaptainsRise) {
  person& weak = make_person({.pos = 3});
  person& mighty = make_person({.pos = 3});
  // The pair sits on either side of the limit: 99 is passed over and 100 is recommended. The
  // captains below do the same with a skill of 50 and 51.
  weak.eff = 99;
  mighty.eff = 100;
  person& middling = make_official(army_post(0, 3), 50);
  person& able = make_official(army_post(1, 3), 51);
  // Must outlive the call below, since the draws are forced only while this object exists.
  const auto draws = ForcedDraws::always(0);
  fill_vacant_posts();
  EXPECT_EQ(weak.job(), Post::None);
  EXPECT_EQ(mighty.job(), dns::jobc[Department::StateAffairs].back().front());
  EXPECT_EQ(middling.job(), army_post(0, 3));
  EXPECT_EQ(able.job(), army_post(1, 2));
}

class Exam : public WorldTest {};

TEST_F(Exam, FallsInTheFirstSpringAndEveryThirdAfter) {
  root::setmonth(4);
  EXPECT_FALSE(exam_falls_due());
  dns::flags["pro0"] = true;
  // Asking is what moves the count on, so the four calls stand for four springs and must not be
  // merged or repeated.
  for (const bool due : {true, false, false, true}) EXPECT_EQ(exam_falls_due(), due);
}

TEST_F(Exam, RanksByScoreGivesThirdPlaceToTheYoungAndKeepsMinorsFromLove) {
  // Has the best skill but is past the age limit, and must be absent from the roll without being
  // marked as barred.
  const person& too_old = make_person({.age = 47, .skill = 100});
  IdList scholars;
  for (int i = 0; i < GraduateCount; ++i) {
    // The scholar who would come third is 35 and the sixth is 17; the scores fall from 90 by one a
    // place, so the order by skill is the order of creation.
    const int age = i == 2 ? 35 : i == 5 ? 17 : 25;
    scholars.push_back(make_person({.sex = Sex::Male, .age = age, .skill = static_cast<float>(90 - i)}).id);
    who(scholars.back()).eff = 0;
  }
  // Fourth by score but not fit for third place, so the choice has to go on to the next one.
  who(scholars[3]).tags.insert(Tag::Ugly);
  for (int i = 0; i < 4; ++i) make_person({.age = 60, .job = Post::Academician, .skill = 95});
  const auto draws = ForcedDraws::always(0);
  hold_exam();
  // The fifth scholar takes third place over the man of 35 and the ugly one, and the man of 35
  // gets the fifth place in exchange.
  std::swap(scholars[2], scholars[4]);
  EXPECT_EQ(root::keju, scholars);
  honour_graduates();
  present_graduates();
  EXPECT_FALSE(too_old.hasflag(Flag::BarredFromExam));
  EXPECT_EQ(who(scholars[0]).pre(), 30);
  EXPECT_EQ(who(scholars[13]).pre(), 10);
  EXPECT_TRUE(has_history(who(scholars[0]), History::GraduateSmittenWithRuler));
  // He is 17, so the presentation must not let him fall in love, even with the draws forced.
  EXPECT_TRUE(who(scholars[5]).love.empty());
  EXPECT_TRUE(has_history(who(scholars[13]), History::GraduateTookMentor));
  EXPECT_EQ(who(scholars[14]).ma, -1);
}

TEST_F(Exam, DecadesOfExamsNeverOverfillAPost) {
  load_real_world();
  dns::flags["pro0"] = true;
  for (int exam = 0; exam < 10; ++exam) {
    hold_exam();
    // A copy, because the roll is replaced by the exam of the next round.
    const IdList graduates = root::keju;
    ASSERT_EQ(IdSet(graduates).size(), GraduateCount);
    present_graduates();
    fill_vacant_posts();
    for (const int id : graduates) EXPECT_GT(who(id).job(), 0);
  }
  for (const auto& [post, holders] : dns::jobp) {
    const int seats = dns::post_row(post).seats;
    // A post with 0 seats has no limit.
    EXPECT_TRUE(seats == 0 || holders.size() <= seats) << post;
  }
}

class ExamPanel : public GameTest {};

TEST_F(ExamPanel, AppointsFromACardAndEndsTheMonthWhenClosed) {
  start_real_game();
  root::setmonth(4);
  dns::flags["pro0"] = true;
  for (const char* language : {"0", "1"}) {
    switch_language(language);
    // Makes the exam due again, so that the second language also gets its panel.
    dns::ints["kejutime"] = 0;
    dns::flags["rm"] = language[0] == '0';
    root::addday2();
    close_tips();
    // The month stands still while the roll is open.
    EXPECT_FALSE(dns::ongame);
    EXPECT_EQ(driver::at("keju/mask/content/c0/t1/seat/face0/text5").shown(), !dns::flags["rm"]);
    EXPECT_THAT(driver::clipped_labels(), testing::IsEmpty());

    const IdList graduates = root::keju;
    driver::click("keju/mask/content/c2/face29/bt0");
    // One card appoints once: its button is dead after the press.
    EXPECT_FALSE(driver::can_press("keju/mask/content/c2/face29/bt0"));
    driver::click("keju/bts/enterbt");
    EXPECT_EQ(panel("keju/mask/content/c2").child_count(), 0);  // a closed roll lets go of its cards
    EXPECT_EQ(who(graduates.back()).job(), Post::Academician);
    // The first graduate was never appointed by hand, so his post comes from the closing of the
    // panel.
    EXPECT_GT(who(graduates.front()).job(), 0);
    EXPECT_TRUE(dns::ongame);
    EXPECT_TRUE(is_panel_shown("sysbt"));
  }
}

}  // namespace
