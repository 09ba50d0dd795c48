/*
 * Drives changes of post and rank through their two steps: a wish is left in a person's tempjob, a
 * preview reckons its effect on loyalty, and applying it moves people and writes history. The
 * first tests set tempjob directly and look at displacement, blocked changes and chains of
 * changes. Later ones let the promotion and outer post searches choose the mark, and carry the
 * same steps over to consorts. The last fixture goes through the question on screen, where the
 * answer decides whether the mark is applied or dropped.
 */
#include "court/offices/appointments.h"

#include "court/offices/post_search.h"
#include "court/offices/promotion.h"
#include "shell/controller.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/tables.h"
#include "support/game_test.h"

using testing::HasSubstr;

namespace {

constexpr int Minister = Post::RitesMinister;

class PostChanges : public WorldTest {
 protected:
  // Applying comes second because the preview is what works out the changes; npcid is whoever
  // orders them, the ruler unless stated.
  static void confirm(int npcid = Actor::Ruler) {
    preview_post_changes(npcid);
    apply_post_changes(npcid);
  }
};

TEST_F(PostChanges, ANewcomerDisplacesTheHolderWhoKeepsHisGradeAndAGrudge) {
  person& holder = make_official(Minister);
  person& newcomer = make_woman();
  ruler().eff = 1000;
  holder.eff = 0;
  newcomer.eff = 500;
  newcomer.addflag(Flag::MetRuler);
  const PostRow& row = dns::post_row(Minister);
  root::settempjob(newcomer.id, Minister);
  // Only the newcomer was marked, yet two changes are counted: her appointment and the holder's
  // removal.
  EXPECT_EQ(preview_post_changes(Actor::Ruler).changes, 2);
  EXPECT_EQ(newcomer.temployalty, row.feel / 2);
  // The holder loses the post's feel but is credited with joblfeel for the grade he keeps, so the
  // preview shows the difference of the two.
  EXPECT_EQ(holder.temployalty, dns::joblfeel[row.grade] - row.feel);
  // The preview fills in temployalty but moves nobody.
  EXPECT_EQ(newcomer.job(), Post::None);

  apply_post_changes(Actor::Ruler);
  EXPECT_EQ(dns::post_holders(Minister), IdSet{newcomer.id});
  // She starts at 30, so what is added is exactly the gain the preview gave in temployalty.
  EXPECT_EQ(newcomer.getloyalty(ruler().id), 30 + row.feel / 2);
  // Losing the post to a newcomer leaves the grade in place, unlike a dismissal, which brings jobl
  // down to 0.
  EXPECT_EQ(holder.jobl(), row.grade);
  EXPECT_EQ(holder.getloyalty(newcomer.id), -10);
  EXPECT_TRUE(has_history(ruler(), History::RulerAppointed));
  EXPECT_TRUE(has_history(ruler(), History::RulerRelievedOfPost));
}

TEST_F(PostChanges, AChangeThatCannotBeMadeOrChangesNothingLeavesNoTrace) {
  person& holder = make_official(Minister);
  person& expectant = make_official(Post::Academician);
  person& stayer = make_official(Post::Academician);
  // The tag blocks a move in either direction: here it stops an appointment, and further down it
  // stops a holder from being displaced.
  expectant.tags.insert(Tag::Pregnant);
  root::settempjob(expectant.id, Minister);
  // A mark equal to the present post is no change, so it must leave no entry in the history.
  stayer.tempjob = stayer.job();
  confirm();
  EXPECT_EQ(holder.job(), Minister);
  EXPECT_EQ(expectant.getloyalty(ruler().id), 30);
  EXPECT_TRUE(dns::allhistory.empty());

  root::settempjob(stayer.id, Minister);
  holder.tags.insert(Tag::Pregnant);
  confirm();
  // The holder cannot leave, so the one marked for his seat is not let in beside him.
  EXPECT_EQ(dns::post_holders(Minister), IdSet{holder.id});
}

TEST_F(PostChanges, AHolderMakesWayOnlyForTheLastChoiceOfANewcomer) {
  person& minister = make_official(Minister);
  make_official(Post::WarMinister);
  person& newcomer = make_official(Post::Academician);
  root::settempjob(newcomer.id, Minister);
  // Reckons with the first choice before the second replaces it, so the minister has already been
  // considered for displacement and must be released again.
  dns::ctempjobnum();
  root::settempjob(newcomer.id, Post::WarMinister);
  confirm();
  EXPECT_EQ(dns::post_holders(Minister), IdSet{minister.id});
  // A grudge is written only when a displacement is carried out; one that was merely pending
  // leaves loyalty at 0.
  EXPECT_EQ(minister.getloyalty(newcomer.id), 0);
  EXPECT_EQ(dns::post_holders(Post::WarMinister), IdSet{newcomer.id});
}

TEST_F(PostChanges, ADroppedChangeTakesTheChainBehindItAlong) {
  person& holder = make_official(Minister);
  person& deputy = make_official(Post::WarMinister);
  person& successor = make_official(Post::Academician);
  holder.tags.insert(Tag::Pregnant);
  root::settempjob(deputy.id, Minister);
  dns::ctempjobnum();
  // The successor needs the deputy's seat, the deputy needs the holder's, and the holder cannot
  // move. The refusal therefore has to travel back through both marks, or the war ministry would
  // end up with two holders.
  root::settempjob(successor.id, Post::WarMinister);
  confirm();
  EXPECT_EQ(dns::post_holders(Minister), IdSet{holder.id});
  EXPECT_EQ(dns::post_holders(Post::WarMinister), IdSet{deputy.id});
}

TEST_F(PostChanges, APostingPartsACoupleAndADismissalNamesItsAuthor) {
  person& wife = make_official(Post::Academician);
  person& husband = make_person({.sex = Sex::Male, .job = Minister});
  wed(wife, husband);
  wife.setloyalty(husband.id, 20);
  // An army post takes her to the frontier and sets isgen, while her husband's ministry keeps him
  // where he is.
  wife.tempjob = army_post(1, 3);
  confirm();
  EXPECT_EQ(wife.pos, Place::SouthFrontier);
  EXPECT_EQ(wife.isgen, 1);
  EXPECT_TRUE(has_history(wife, History::PostedAwayFromSpouse));

  wife.tempjob = Post::Dismissed;
  confirm(husband.id);
  EXPECT_EQ(wife.jobl(), 0);
  // The third element of the entry is the id passed to confirm, here the husband instead of the
  // ruler.
  EXPECT_EQ(last_history(wife, History::PostChangedByOfficial)[2], husband.id);
  EXPECT_TRUE(has_history(wife, History::PostedToSpouse));
}

TEST_F(PostChanges, TheSearchesKeepToTheirDepartmentsAndGrades) {
  // A left chancellor has no higher post to be marked for, so the search reports failure.
  EXPECT_FALSE(mark_promotion(make_official(Post::LeftChancellor)));
  for (const int department : {4, 11}) {
    // Tiers run from the highest to the lowest, so the back one is where a junior starts.
    const int post = dns::jobc[department].back().front();
    person& junior = make_official(post);
    ASSERT_TRUE(mark_promotion(junior));
    // A smaller number is a higher grade, so a promotion takes one off.
    EXPECT_EQ(dns::getjobl(junior.tempjob), junior.jobl() - 1);
    // A junior of department 11 is promoted within it, and one from department 4 is never sent
    // there.
    EXPECT_EQ(dns::getjobt(junior.tempjob) == 11, department == 11);
  }
  person& p = make_official(Post::Academician);
  // Only the last argument differs between this call and the next: 3 finds nothing, while 4 finds
  // a post of grade 5 numbered in the five hundreds.
  EXPECT_FALSE(mark_outer_post(p, 3, 3));
  ASSERT_TRUE(mark_outer_post(p, 3, 4));
  EXPECT_EQ(p.tempjob / 100, 5);
  EXPECT_EQ(dns::getjobl(p.tempjob), 5);
  p.isgen = 1;
  ASSERT_TRUE(mark_outer_post(p, 1, 3));
  // With isgen set, the search settles on army_post(1, 1) although 3 was passed as its last
  // argument.
  EXPECT_EQ(p.tempjob, army_post(1, 1));
}

TEST_F(PostChanges, AConsortsRiseGallsHisNewPeers) {
  person& noble = make_consort(Rank::NobleConsort);
  person& favourite = make_consort(Rank::LesserConsort);
  ruler().eff = 1000;
  favourite.eff = 999;
  // Read before the preview, as the expected loss of 10 is measured from here.
  const int before = noble.getloyalty(ruler().id);
  ASSERT_TRUE(mark_promotion(favourite));
  preview_rank_changes();
  EXPECT_EQ(favourite.temployalty, 15);
  apply_rank_changes();
  EXPECT_EQ(dns::repjobp(Rank::PureConsort), favourite.id);
  EXPECT_EQ(noble.getloyalty(ruler().id), before - 10);
  // The peer's loss of loyalty is a side effect and adds no second entry to the ruler's history.
  EXPECT_EQ(count_history(ruler(), History::RulerChangedRank), 1);
}

TEST_F(PostChanges, NoRankOfTheInnerPalaceChangesForAMinor) {
  person& girl = make_consort(Rank::Attendant);
  girl.setage(17);
  EXPECT_FALSE(mark_promotion(girl));
  // The search has just refused her, so the mark is set by hand to show that the preview and the
  // apply step hold to the age rule on their own.
  girl.tempjob = Rank::LesserConsort;
  preview_rank_changes();
  apply_rank_changes();
  EXPECT_EQ(girl.pjob(), Rank::Attendant);
  EXPECT_EQ(count_history(ruler(), History::RulerChangedRank), 0);
}

class PromotionQuestion : public GameTest {};

TEST_F(PromotionQuestion, NoForgetsTheChangeYesMakesItAndTheOverbearingRefuse) {
  person& scholar = make_official(Post::Academician);
  ruler().eff = 1000;
  give_faces();
  root::infoid = scholar.id;
  root::infoact3();
  // The question shows the gain in loyalty before anything is decided, so the preview has run by
  // the time it opens.
  EXPECT_THAT(driver::visible_text(panel("yesornowithrect")), HasSubstr(af("loyalty") + " +"));
  answer(false);
  // A refusal has to clear the mark, or the next preview would pick it up again.
  EXPECT_EQ(scholar.tempjob, Post::Unchanged);

  root::infoact3();
  answer(true);
  EXPECT_EQ(scholar.jobl(), 6);
  EXPECT_THAT(tip(), HasSubstr(af("infoact3t")));
  close_tips();

  // With isbahu set the demotion ends in a tip and leaves no mark behind.
  scholar.isbahu = true;
  root::downjob(scholar.id, true, 1);
  EXPECT_THAT(tip(), HasSubstr(af("bahu0")));
  EXPECT_EQ(scholar.tempjob, Post::Unchanged);
}

}  // namespace
