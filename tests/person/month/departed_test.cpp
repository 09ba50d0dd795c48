/*
 * Checks what a month brings to people who are away, whether missing or living on under a second
 * record. Tests build such a person, force the random draws, usually run live_far_from_court(),
 * and then read flags, links and history on everyone concerned. A lost person and the new self are
 * separate records: nid() leads from the old to the new, oid() back again, and toid() marks a new
 * self whose life was taken back into the old record. The last tests follow the old record once
 * the new self has ended.
 */
#include "person/life/creation.h"
#include "person/life/faces.h"
#include "person/month/groups.h"
#include "state/codes/death.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/nation.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "support/world_test.h"

namespace {

using namespace monthly;

class MonthDeparted : public WorldTest {
 protected:
  MonthDeparted() {
    for (int i = 0; i < 3; ++i) passers_by.push_back(make_woman().id);
  }
  static person& make_missing(int flag, const Sketch& sketch = {}) {
    person& p = make_person(sketch);
    dns::personsface.set(p.id, dns::creatface(p.id, p.sex, Nation::Realm));
    p.setleave(true);
    p.addflag(flag);
    dns::cliveperson();
    return p;
  }
  /// The person made last.
  static person& newcomer() { return who(dns::persons.ids().back()); }

  IdList passers_by;
};

TEST_F(MonthDeparted, AStrangerBringsTheMissingHome) {
  person& prince = make_missing(Flag::MissingAfterRobbery, {.pjob = Rank::Prince});
  const auto draws = ForcedDraws::always(0.6f);
  live_far_from_court(prince);
  EXPECT_FALSE(prince.leave());
  EXPECT_FALSE(prince.hasflag(Flag::MissingAfterRobbery));
  EXPECT_TRUE(has_event(Event::CameBack));
  EXPECT_EQ(last_history(prince, History::RescuedByStranger)[3], 4);
  EXPECT_EQ(who(passers_by[1]).didsave, IdList{prince.id});
}

TEST_F(MonthDeparted, ARescuerWhoIsKnownBecomesThePatron) {
  person& p = make_missing(Flag::MissingAfterAttack);
  p.setoid(make_woman().id);  // nobody is lost twice
  // Everyone else alive gets a loyalty of 10 towards the missing person, so the outcome does not
  // hang on which rescuer the draw picks.
  for (const int id : dns::liveperson) {
    if (id != p.id) who(id).setloyalty(p.id, 10);
  }
  const auto draws = ForcedDraws::always(0.7f);
  live_far_from_court(p);
  ASSERT_NE(p.ben, -1);
  EXPECT_EQ(p.getloyalty(p.ben), 50);
  EXPECT_TRUE(has_history(who(p.ben), History::RescuedAcquaintance));
}

TEST_F(MonthDeparted, OnlyLostAdultsEndInServiceOrATemple) {
  const struct {
    int age;
    int post;
    int code;
  } cases[] = {{17, Post::None, History::StartedLifeAnew},
               {18, Post::Singer, History::SoldIntoService},
               {30, Post::Monk, History::TakenIntoTemple}};
  // Draws and tag are the same in each round and only the age differs: 17 leads to a new life
  // without a post, 18 to service as a Singer, 30 to a temple as a Monk. The old record stays away
  // while the newcomer carries on.
  for (const auto& c : cases) {
    person& p = make_missing(Flag::MissingWithoutTrace, {.sex = Sex::Male, .age = c.age});
    p.addtag(Tag::Lame);
    const ForcedDraws draws({0.61f}, 0.25f);
    live_far_from_court(p);
    EXPECT_TRUE(p.leave());
    EXPECT_EQ(newcomer().oid(), p.id);
    EXPECT_TRUE(newcomer().hastag(Tag::MemoryLost));
    EXPECT_EQ(newcomer().job(), c.post);
    EXPECT_TRUE(has_history(newcomer(), c.code));
  }
}

TEST_F(MonthDeparted, TheLostAreMournedAndMayBeTakenIn) {
  person &husband = make_man(), &wife = make_missing(Flag::MissingAfterAccident);
  wed(wife, husband);
  const ForcedDraws draws({0.61f}, 0.35f);
  live_far_from_court(wife);
  EXPECT_EQ(husband.mourning, 36);
  ASSERT_NE(newcomer().master, -1);
  EXPECT_EQ(newcomer().namel, who(newcomer().master).namel);
}

TEST_F(MonthDeparted, AnImpostorMayBeTurnedAway) {
  person& p = make_missing(Flag::LostAndLivingOn);
  const ForcedDraws draws({0}, 0.95f);
  live_far_from_court(p);
  EXPECT_TRUE(has_history(newcomer(), History::ClaimantTurnedAway));
  // A rejected claim leaves the lost record open: the link to the new self exists, no impostor is
  // entered in fakeid, and the flag is still set.
  EXPECT_EQ(p.fakeid, -1);
  EXPECT_NE(p.nid(), -1);
  EXPECT_TRUE(p.hasflag(Flag::LostAndLivingOn));
}

TEST_F(MonthDeparted, AFatherWhoHeadsTheFamilyHearsOfAReturnOnce) {
  person &father = make_man(60), &p = make_missing(Flag::LostAndLivingOn);
  // Parent and child are linked from both sides. The father can then be reached as parent and as
  // head, yet may get only one entry.
  p.fa = father.id;
  father.cds.insert(p.id);
  father.eff = 100;
  const ForcedDraws draws({0}, 0.5f);
  live_far_from_court(p);
  EXPECT_EQ(count_history(father, History::ClaimantTakenIn), 1);
  EXPECT_FALSE(p.hasflag(Flag::LostAndLivingOn));
}

TEST_F(MonthDeparted, AnAcceptedImpostorTakesOverTheName) {
  person& p = make_missing(Flag::LostAndLivingOn);
  p.setnid(make_woman().id);
  const ForcedDraws draws({0, 0.95f}, 0.5f);
  live_far_from_court(p);
  EXPECT_TRUE(has_gossip(Gossip::MissingOneFound));
  // leave() turns false although the true person is not back; HeldByImpostor tells this state from
  // a real homecoming.
  EXPECT_FALSE(p.leave());
  EXPECT_TRUE(p.hasflag(Flag::HeldByImpostor));
}

TEST_F(MonthDeparted, OneWhoCameHomeAndGoesMissingAgainHasNoOtherLifeToFallBackOn) {
  person& p = make_missing(Flag::LostAndLivingOn);
  const auto go_missing_and_come_home = [&p] {
    p.setleave(true);
    p.addflag(Flag::LostAndLivingOn);
    const ForcedDraws draws({0}, 0.5f);
    live_far_from_court(p);
    // A failed ASSERT returns from the lambda only, so the test body would still carry on.
    ASSERT_FALSE(p.leave());
  };
  go_missing_and_come_home();
  const int first_new_self = newcomer().id;
  go_missing_and_come_home();
  // The second time away was lived under a name of its own, not in the record already taken back.
  EXPECT_NE(newcomer().id, first_new_self);
  EXPECT_EQ(newcomer().toid(), p.id);

  // This absence gets no live_far_from_court() call and so no fresh second self. The records
  // already taken back must not keep the person from dying, with the birth month set to the
  // current one and all draws at 0.
  p.setleave(true);
  p.addflag(Flag::LostAndLivingOn);
  p.birthm = dns::ints["month"];
  const auto draws = ForcedDraws::always(0);
  EXPECT_EQ(grow_a_year_older(p), Month::Ends);
  EXPECT_FALSE(p.live());
}

// ---- The end of a former self

TEST_F(MonthDeparted, TheLostEndQuietlyWhenTheirNewSelfDies) {
  person &husband = make_man(), &wife = make_missing(Flag::MissingAfterAccident);
  wed(wife, husband);
  {
    const ForcedDraws draws({0.61f}, 0.35f);
    live_far_from_court(wife);
  }
  person& new_self = newcomer();
  ASSERT_EQ(wife.nid(), new_self.id);
  // Counted after the loss and before the death, so that entries written when she went missing are
  // not taken for news of the death.
  const auto wifes_entries = wife.history.size(), husbands_entries = husband.history.size();

  new_self.dead(Death::Illness);
  dns::cliveperson();
  EXPECT_FALSE(wife.live());
  EXPECT_FALSE(dns::liveperson.contains(wife.id));
  // Nobody hears of it: the husband was told she was lost, and stays her husband.
  EXPECT_EQ(wife.history.size(), wifes_entries);
  // The record ends with live() false while deadyear stays 0, so a zero there does not prove that
  // someone lives.
  EXPECT_EQ(wife.deadyear, 0);
  EXPECT_EQ(husband.par, wife.id);
  EXPECT_EQ(husband.history.size(), husbands_entries);
  EXPECT_EQ(husband.mourning, 36);
  EXPECT_EQ(husband.dparn, 0);
}

TEST_F(MonthDeparted, ANewSelfWhoDiesFarAwayTakesTheFormerRecordsAlong) {
  person& first = make_missing(Flag::LostAndLivingOn);
  person& second = who(dns::leaveperson(first.id, false));
  second.setleave(true);
  person& third = who(dns::leaveperson(second.id, false));
  third.setleave(true);
  third.birthm = dns::ints["month"];
  const auto draws = ForcedDraws::always(0);
  EXPECT_EQ(grow_a_year_older(third), Month::Ends);
  EXPECT_FALSE(third.live());
  EXPECT_FALSE(second.live());
  EXPECT_FALSE(first.live());
}

/// Older games hold former records whose new self died before the two ended together.
TEST_F(MonthDeparted, AFormerRecordOutlivingItsNewSelfEndsInItsMonth) {
  const struct {
    bool new_self_lives;
    bool went_back_into_a_record;
    bool former_lives_on;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const auto& c : cases) {
    person& former = make_missing(Flag::LostAndLivingOn);
    person& new_self = who(dns::leaveperson(former.id, false));
    // setlive(false) changes the state without the dead() and cliveperson() calls of the earlier
    // test, which leaves the two records out of step.
    new_self.setlive(c.new_self_lives);
    // A new self that was taken back through settoid() is not alive either, but that is no death,
    // so the former record lives on.
    if (c.went_back_into_a_record) new_self.settoid(former.id);
    const auto draws = ForcedDraws::always(0.999f);
    live_far_from_court(former);
    EXPECT_EQ(former.live(), c.former_lives_on);
    EXPECT_TRUE(former.leave());
  }
}

}  // namespace
