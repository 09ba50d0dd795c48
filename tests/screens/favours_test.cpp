/*
 * Calls the ruler's gifts, rebukes, pardons and elevations directly and compares loyalty, money,
 * betrothals and titles before and after. Chance is taken out with ForcedDraws, which holds for as
 * long as its object lives, so its scope decides which calls it covers. Loyalty is read from the
 * one who feels it, with the id of the one it is felt for; the ruler's id is 1.
 */
#include "screens/favours.h"

#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/realm.h"
#include "support/world_test.h"

namespace {

class Favours : public WorldTest {
 protected:
  Favours() { ruler().eff = 100; }

  // A betrothal is a marriage with waitm set on both sides. wed() alone makes a finished marriage,
  // a difference the elevation test relies on.
  static person& betroth(person& p) {
    person& partner = make_person({.sex = p.sex == Sex::Male ? Sex::Female : Sex::Male, .age = 20});
    wed(p, partner);
    p.waitm = partner.waitm = 6;
    return partner;
  }
};

TEST_F(Favours, AGiftMeansMostToTheWeak) {
  // The gain follows the gap between the two eff values: 0 against 100 gives 5, while equal values
  // give 1, whether both are 100 or both 0. A birthday lifts the 5 to 11, but an exile gets just 2
  // even then.
  const struct {
    int eff, rulers_eff, rank;
    bool birthday;
    int gain;
  } cases[] = {{0, 100, 0, false, 5},
               {0, 100, 0, true, 11},
               {100, 100, 0, false, 1},
               {0, 100, Rank::Exile, true, 2},
               {0, 0, 0, false, 1}};
  for (const auto& c : cases) {
    person& p = make_person({.pjob = c.rank});
    p.eff = c.eff;
    ruler().eff = c.rulers_eff;
    p.birthm = c.birthday ? root::month() : root::month() + 1;
    const int loyalty = p.getloyalty(1), money = root::money();
    root::gift(p.id);
    EXPECT_EQ(p.getloyalty(1) - loyalty, c.gain);
    // The price stays at 1000 however little the gift achieves.
    EXPECT_EQ(money - root::money(), 1000);
  }
}

TEST_F(Favours, ARebukeBreaksOnesOwnBetrothalUnlessItIsRoyal) {
  const auto draws = ForcedDraws::always(0.9f);
  person &p = make_man(), &favoured = make_man();
  betroth(p);
  // Makes the partner a child of the ruler, which is what turns this betrothal into a royal one.
  betroth(favoured).mo = 1;
  root::rebuke(favoured.id);
  EXPECT_FLOAT_EQ(favoured.pre(), -9);
  // A par of -1 means there is no partner.
  EXPECT_NE(favoured.par, -1);
  root::rebuke(p.id);
  EXPECT_EQ(p.par, -1);
  EXPECT_TRUE(has_history(p, History::RebukeEndsBetrothal));
}

TEST_F(Favours, ARebukeReachesOnlyTheFirstBetrothedChildAndLoveMayOutlastIt) {
  const Couple parents = make_couple(50);
  person &first = make_child(parents, {.age = 20}), &second = make_child(parents, {.age = 20});
  person& partner = betroth(first);
  betroth(second);
  first.setlove(partner.id, 80);
  {
    // At 0.4 the betrothal of the loving child holds and becomes gossip; at 0.95, further down,
    // the same rebuke breaks it. The braces end this set of draws before the next one begins.
    const ForcedDraws draws({}, 0.4f);
    root::rebuke(parents.wife.id);
  }
  EXPECT_EQ(first.par, partner.id);
  EXPECT_EQ(last_gossip(Gossip::BetrothalOutlastsRebuke),
            (Record{Gossip::BetrothalOutlastsRebuke, first.id, partner.id}));

  const ForcedDraws draws({}, 0.95f);
  root::rebuke(parents.wife.id);
  EXPECT_TRUE(has_history(partner, History::RebukeEndsChildsBetrothal));
  EXPECT_EQ(first.par, -1);
  EXPECT_EQ(first.blacknum, 9);
  // Two rebukes of the mother have left the second child's betrothal untouched.
  EXPECT_NE(second.par, -1);
}

TEST_F(Favours, RebukingTheOverbearingRousesTheLoyalInstead) {
  person &mighty = make_official(Post::LeftChancellor), &loyal = make_man(), &lukewarm = make_man();
  betroth(mighty);
  // The two men stand on either side of the limit: loyalty of 100 turns him against the
  // overbearing minister, 99 does not.
  loyal.setloyalty(1, 100, true);
  lukewarm.setloyalty(1, 99, true);
  mighty.isbahu = true;
  const auto draws = ForcedDraws::always(0.9f);
  root::rebuke(mighty.id);
  EXPECT_EQ(loyal.getloyalty(mighty.id), -7);
  EXPECT_EQ(lukewarm.getloyalty(mighty.id), 0);
  // The same draw of 0.9 breaks a betrothal in the earlier test, but here the rebuke has no such
  // effect.
  EXPECT_NE(mighty.par, -1);
}

TEST_F(Favours, APardonIsRecordedUnderTheOldTitle) {
  for (const auto& [rank, gain] : {std::pair{Rank::Exile, 30}, {Rank::Bondservant, 40}}) {
    person& p = make_person({.pjob = rank});
    // Built before the pardon, because titled() reads the rank held at that moment and the pardon
    // takes it away.
    const Record entry = record_of(History::Pardoned, titled(p), 1);
    const int loyalty = p.getloyalty(1);
    root::amnesty(p.id);
    EXPECT_EQ(p.pjob(), Rank::None);
    EXPECT_EQ(p.getloyalty(1) - loyalty, gain);
    EXPECT_EQ(last_history(ruler(), History::Pardoned), entry);
  }
}

TEST_F(Favours, ElevationRaisesASpouseEvenADeadOneButNotABetrothed) {
  person &married = make_person({.pjob = Rank::ImperialChild}), &promised = make_person({.pjob = Rank::ImperialChild});
  person &spouse = make_man(), &betrothed = betroth(promised);
  wed(married, spouse);
  spouse.setlive(false);  // the widowed still honour the dead
  EXPECT_TRUE(elevate_to_prince(married));
  EXPECT_TRUE(elevate_to_prince(promised));
  EXPECT_EQ(spouse.pjob(), Rank::PrincesSpouse);
  EXPECT_EQ(betrothed.pjob(), Rank::None);
  // She is a prince by now, so a second elevation is refused.
  EXPECT_FALSE(elevate_to_prince(married));
}

}  // namespace
