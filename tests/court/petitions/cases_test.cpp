/*
 * Checks how cases are decided: by a ministry, by an official whose personal ties bend the
 * verdict, or by the heir or consort to whom a docket was handed. The fixture makes one accuser
 * and one accused for each test, and lawsuit wraps them in a docket entry whose last field says
 * whether the charge is true. Pinned draws decide whether a judge gets it right.
 */
#include "court/petitions/cases.h"

#include "state/codes/accusation.h"
#include "state/codes/dispute.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "support/world_test.h"

namespace {

class Verdicts : public WorldTest {
 protected:
  Record lawsuit(int kind, int truth = 1) const { return {1, kind, accuser.id, accused.id, truth}; }

  person& accuser = make_woman();
  person& accused = make_woman();
};

TEST_F(Verdicts, AnEmptyMinistryIsSlowAndWrong) {
  const auto draws = ForcedDraws::always(0.999f);
  EXPECT_EQ(dns::judgetime(Petition::Dispute, Dispute::Witchcraft), 16);
  EXPECT_EQ(dns::judge(Petition::Accusation, lawsuit(Accusation::Bribery, 1)), 0);
  // The same empty ministry errs in the other direction here. The record ends before the truth
  // flag, which counts as an untrue charge, so the wrong verdict is 1.
  EXPECT_EQ(dns::judge(Petition::Accusation, {1, Accusation::Bribery, accuser.id, accused.id}), 1);
}

TEST_F(Verdicts, AnOfficialJudgesByTies) {
  const struct {
    // Dislike of the accuser loses the case even if the accused is hated more, and an accused held
    // at 50 wins against 100. Otherwise a lead of 40 carries it: 45 against 5 gives 1, while 44
    // against 5 is one short and gives -1, a verdict for neither.
    int for_accuser, for_accused, verdict;
  } table[] = {{-1, -50, 0}, {0, -1, 1}, {100, 50, 0}, {45, 5, 1}, {44, 5, -1}};
  person& official = make_woman();
  for (const auto& row : table) {
    official.setloyalty(accuser.id, row.for_accuser, true);
    official.setloyalty(accused.id, row.for_accused, true);
    EXPECT_EQ(dns::getnpcjudge(official.id, Docket::BeforeHeir, lawsuit(Accusation::Treason)), row.verdict)
        << row.for_accuser;
  }
  // Asking for the verdict leaves the loyalty of the accused unmoved, unlike the ministry judgment
  // tested below.
  EXPECT_EQ(accused.getloyalty(official.id), 0);

  person& mother = make_woman(60);
  accuser.mo = mother.id;
  mother.cds.insert(accuser.id);
  // A lead of 1 is far below the 40 asked of a stranger, so the verdict for her own child comes
  // from kinship.
  mother.setloyalty(accuser.id, 1, true);
  EXPECT_EQ(dns::getnpcjudge(mother.id, Docket::BeforeHeir, lawsuit(Accusation::Treason)), 1);
}

TEST_F(Verdicts, AMeddlingMinisterDismissesGraveAccusations) {
  const int minister = make_official(Post::JusticeMinister).id;
  person& victim = make_man();
  const auto draws = ForcedDraws::always(0.999f);
  EXPECT_EQ(dns::judge(Petition::Accusation, record_of(lawsuit(Accusation::AttemptOnLife), victim.id)), 0);
  EXPECT_EQ(accuser.getloyalty(minister), -10);
  EXPECT_EQ(victim.getloyalty(minister), -40);
  EXPECT_EQ(accused.getloyalty(minister), 30);
}

TEST_F(Verdicts, AHandedOnCaseNeedsItsJudgesSkill) {
  person& consort = make_consort(Rank::FirstConsort);
  person& victim = make_man();
  consort.setloyalty(accused.id, -5, true);
  const Record dispute = record_of(lawsuit(Dispute::Beat), victim.id);
  // The draws are used in order: the first attempt fails on 0.999 and the second succeeds on 0
  // with the same dispute.
  const ForcedDraws draws({0.999f, 0});
  EXPECT_FALSE(dns::npcjudge(Docket::BeforeFirstConsort, dispute));
  EXPECT_TRUE(dns::npcjudge(Docket::BeforeFirstConsort, dispute));
  EXPECT_EQ(last_history(victim, History::ConsortJudgedDispute),
            record_of(History::ConsortJudgedDispute, Dispute::Beat, titled(accuser), titled(accused), titled(victim),
                      Rank::FirstConsort, consort.id, 2));
}

TEST_F(Verdicts, GravityIsReadFromTheDocketsOwnTable) {
  dns::cases[Docket::BeforeHeir] = {lawsuit(Accusation::Extravagance)};
  EXPECT_EQ(dns::checkonls(accused.id, 0), 1);
  EXPECT_EQ(dns::checkonls(accused.id, 1), 0);
  dns::cases[Docket::BeforeFirstConsort] = {lawsuit(Dispute::PushedIntoPond)};
  // Both dockets name the same accused, and the set holds that id once.
  EXPECT_EQ(dns::getallbesul(), IdSet{accused.id});
}

}  // namespace
