/*
 * Applies each kind of punishment to people of different standing and checks that post, rank,
 * prestige, life and family ties change together. Most tests go through sentence, which pins the
 * draws to a harmless middle value, while the test on kin pins them to 0 to bring the worst luck.
 * The last test runs punishments through the whole real court and checks that the lists of post
 * holders still agree with the people.
 */
#include "state/codes/punishment.h"
#include "court/offices/marks.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/posts.h"
#include "state/realm.h"
#include "support/real_world.h"
#include "support/world_test.h"

namespace {

constexpr int Minister = 48;

class Punishing : public WorldTest {
 protected:
  /// Nobody dies of it.
  static void sentence(person& p, int punishment, int npcid = Actor::Ruler) {
    // The pinned draw lasts for this call only, so what a test does afterwards is not affected by
    // it.
    const auto draws = ForcedDraws::always(0.5f);
    p.punish(punishment, npcid, -1);
  }
};

TEST_F(Punishing, EachSentenceOnAMinister) {
  const int grade = dns::getjobl(Minister);
  // A larger grade is a lower one, and 0 means no post: a demotion adds 1 and a heavy one adds 3.
  // Prestige starts at 0, so the column shows the loss itself.
  const struct {
    int punishment, grade, rank, prestige;
    bool lives;
  } outcomes[] = {
      {Punishment::Fine, grade, Rank::None, -3, true},
      {Punishment::Demotion, grade + 1, Rank::None, -5, true},
      {Punishment::HeavyDemotion, grade + 3, Rank::None, -10, true},
      {Punishment::Dismissal, 0, Rank::None, -10, true},
      {Punishment::Confiscation, 0, Rank::None, -20, true},
      {Punishment::Exile, 0, Rank::Exile, -30, true},
      {Punishment::Bondage, 0, Rank::Bondservant, -50, true},
      {Punishment::Execution, 0, Rank::Exile, -50, false},
      {Punishment::Caning, grade, Rank::None, -3, true},
  };
  for (const auto& outcome : outcomes) {
    SCOPED_TRACE(outcome.punishment);
    person& p = make_official(Minister);
    sentence(p, outcome.punishment, Actor::Nobody);
    EXPECT_EQ(p.jobl(), outcome.grade);
    EXPECT_EQ(p.pjob(), outcome.rank);
    EXPECT_EQ(p.pre(), outcome.prestige);
    EXPECT_EQ(p.live(), outcome.lives);
    // The list of holders has to follow the person: a fine or caning keeps the official on it, and
    // any change of grade takes the official off.
    EXPECT_EQ(dns::post_holders(Minister).contains(p.id), outcome.grade == grade);
    EXPECT_EQ(p.getloyalty(ruler().id), 30);
  }
}

TEST_F(Punishing, ADemotionConfirmsNoOtherMarkAndNeverPromotes) {
  person& bystander = make_official(Post::Academician);
  person& consort = make_consort(Rank::LesserConsort);
  person& commoner = make_woman();
  // Leaves an unconfirmed post on somebody else. Demoting the consort must settle her own rank
  // without carrying out this pending change.
  bystander.tempjob = Minister;
  sentence(consort, Punishment::Demotion);
  EXPECT_EQ(consort.pjob(), Rank::Attendant);
  EXPECT_EQ(bystander.pjob(), Rank::None);
  EXPECT_EQ(bystander.job(), Post::Academician);
  sentence(commoner, Punishment::HeavyDemotion);
  // Without a post there is nothing to lower. Adding 3 to a grade of 0 must not hand the commoner
  // an office, so just the prestige falls.
  EXPECT_EQ(commoner.job(), Post::None);
  EXPECT_EQ(commoner.pre(), -10);
}

TEST_F(Punishing, KinShareAnExecutionAndOnlyTheYoungestAreSureToSurvive) {
  const Couple traitors = make_couple();
  person& infant = make_child(traitors, {.age = 9});
  // Draws of 0 are the unlucky end: they kill the frail woman below under a mere confiscation, yet
  // the child of nine comes through exile alive.
  const auto draws = ForcedDraws::always(0);
  traitors.wife.punish(Punishment::ExecutionKinExiled, Actor::Ruler, -1);
  EXPECT_EQ(infant.pjob(), Rank::Exile);
  EXPECT_EQ(infant.pos, 1);
  EXPECT_TRUE(infant.live());
  person& frail = make_woman();
  frail.punish(Punishment::Confiscation, Actor::Ruler, -1);
  EXPECT_FALSE(frail.live());
  EXPECT_TRUE(has_history(frail, History::DiedOfPunishment));
}

TEST_F(Punishing, TheClanFallsWithItsHead) {
  person& consort = make_consort(Rank::FirstConsort);
  person& prince = make_child(ruler(), consort, {.age = 40, .pjob = Rank::Prince});
  person& heir = make_child(prince, make_man(), {.age = 20, .pjob = Rank::PrincesHeir});
  person& in_law = make_person({.sex = Sex::Male, .pjob = Rank::PrincesHeirsSpouse});
  wed(heir, in_law);
  // Only the prince is sentenced, but the heir's rank rests on the princedom and the in-law's on
  // the heir, so all three fall one after another.
  sentence(prince, Punishment::StripPrincedom);
  EXPECT_EQ(prince.pjob(), Rank::ImperialChild);
  EXPECT_EQ(heir.pjob(), Rank::Clansman);
  EXPECT_EQ(in_law.pjob(), Rank::ClansmansSpouse);
  EXPECT_TRUE(has_history(heir, History::HeirOfLostPrincedom));

  // The steps build on each other. Expelling the in-law ends the marriage first, and expelling the
  // prince then strips the heir of the clan rank that the earlier sentence had left.
  sentence(in_law, Punishment::ExpelFromClan);
  EXPECT_EQ(heir.par, -1);
  sentence(prince, Punishment::ExpelFromClan);
  EXPECT_EQ(heir.pjob(), Rank::None);
  EXPECT_FALSE(ruler().cds.contains(prince.id));

  ruler().par = consort.id;
  sentence(consort, Punishment::DeposeFirstConsort);
  EXPECT_EQ(ruler().par, -1);
  // The tie is cut on one side only: the ruler has no partner any more, while the deposed consort
  // still belongs to the ruler in her lower rank.
  EXPECT_EQ(consort.par, ruler().id);
  EXPECT_EQ(dns::repjobp(Rank::LesserConsort), consort.id);
}

TEST_F(Punishing, AWholeCourtCanBePurged) {
  load_real_world();
  int turn = 0;
  for (const int id : dns::allofficer.keys()) {
    // Punishments that reach kin may have killed somebody further down the list, hence the check
    // for life. The remainder plus 1 runs from 1 up to ExecutionKinEnslaved and then starts again
    // at 1, and only the living use up a turn.
    if (dns::checklive(id)) who(id).punish(1 + turn++ % Punishment::ExecutionKinEnslaved, Actor::Ruler, -1);
  }
  for (const auto& [post, holders] : dns::jobp) {
    // A post is recorded twice, in the holder list and on the person, and the two must still match
    // after every kind of fall.
    for (const int id : holders) EXPECT_EQ(who(id).job(), post);
  }
}

}  // namespace
