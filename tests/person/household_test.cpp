/*
 * Exercises what one change to a person does to the rest of the household: who shares a mentor,
 * who follows a move, who takes a new surname, who resents a birth, and who asks to host a feast.
 * A test builds its own small cast, makes the change through a person or a dns function, and reads
 * back links, places, feelings or written records. Later steps in a test often rest on the state
 * left by earlier ones, so their order matters. Where nothing should happen, an empty record or a
 * missing entry is the evidence.
 */
#include "person/household.h"

#include "person/royal_family.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "tests/support/world_test.h"

namespace {

class PersonHousehold : public WorldTest {};

// Dismissing a mentor frees the heir alone. The first companion stays the old mentor's pupil, so
// when the new mentor arrives only the heir and the second companion, who has no teacher yet,
// become pupils there.
TEST_F(PersonHousehold, CompanionsWithoutATeacherShareTheMentor) {
  person& heir = make_person({.age = 10, .pjob = Rank::Heir});
  person& first = make_woman(10);
  person& second = make_woman(10);
  person& old_mentor = make_person();
  person& new_mentor = make_person();
  heir.setma(old_mentor.id);
  heir.setfr(0, first.id);
  EXPECT_EQ(first.ma, old_mentor.id);
  heir.setma(-1);
  EXPECT_TRUE(has_history(ruler(), History::RulerDismissedMentor));
  EXPECT_LT(old_mentor.getloyalty(ruler().id), 30);
  heir.setfr(1, second.id);
  heir.setma(new_mentor.id);
  EXPECT_EQ(old_mentor.apps.keys(), IdList{first.id});
  EXPECT_EQ(new_mentor.apps.keys(), (IdList{heir.id, second.id}));

  // Naming the same companion again for the same slot is no parting; putting someone else there
  // is.
  heir.setfr(0, first.id);
  EXPECT_FALSE(has_history(first, History::CompanionParted));
  heir.setfr(0, second.id);
  EXPECT_TRUE(has_history(first, History::CompanionParted));
  // The second companion was already in slot 1 when slot 0 was given to her as well. After this
  // call she is held once, in slot 0. The same call under the spouse's rank below empties slot 0
  // too.
  heir.clearfr();
  EXPECT_EQ((IdList{heir.fr0, heir.fr1}), (IdList{second.id, -1}));
  heir.setpjob(Rank::PrincesSpouse);
  heir.clearfr();
  EXPECT_EQ(heir.fr0, -1);
}

// The husband's child by another woman follows as well, and her entry names him, not the mover, as
// the parent followed. The child with a job and the servant married to an official stay at 0.
TEST_F(PersonHousehold, AMoveTakesAlongWhoeverCanFollow) {
  auto [wife, husband] = make_couple(50);
  person& child = make_child(wife, husband);
  person& stepchild = make_child(make_woman(), husband);
  person& official = make_child(wife, husband, {.job = 48});
  person& servant = make_person();
  person& tied_servant = make_man();
  servant.setmaster(wife.id);
  tied_servant.setmaster(wife.id);
  wed(tied_servant, make_official(Post::LeftChancellor));
  wife.setlove(make_man().id, 80);

  dns::changefamipos(wife.id, 4);
  EXPECT_EQ((Record{husband.pos, child.pos, stepchild.pos, servant.pos}), (Record{4, 4, 4, 4}));
  EXPECT_EQ((Record{official.pos, tied_servant.pos}), (Record{0, 0}));
  EXPECT_EQ(last_history(stepchild, History::FollowedParent),
            (Record{History::FollowedParent, 0, stepchild.id, husband.id, 0, 4}));
  EXPECT_TRUE(has_history(wife, History::MovedAwayFromLove));

  // With the husband dead, the servant still returns with her mistress while the child stays at 4.
  // The wife's lpos keeps the place she left.
  husband.setlive(false);
  dns::changefamipos(wife.id, 0);
  EXPECT_EQ((Record{wife.lpos, servant.pos, child.pos}), (Record{4, 0, 4}));
  EXPECT_TRUE(has_history(wife, History::MovedNearLove));
}

TEST_F(PersonHousehold, ChildrenLeaveAStayingSpouseOnlyOfHigherGrade) {
  // The mover's grade is 5 and the spouse's job keeps him at 0. Against grade 3 the child goes
  // along to 4; against grade 7 it stays. Equal grades are not covered.
  for (const int grade : {3, 7}) {
    person& mover = make_person({.jobl = 5});
    person& spouse = make_person({.sex = Sex::Male, .job = 48, .jobl = grade});
    wed(mover, spouse);
    person& child = make_child(mover, spouse);
    dns::changefamipos(mover.id, 4);
    EXPECT_EQ(spouse.pos, 0);
    EXPECT_EQ(child.pos, grade == 3 ? 4 : 0);
  }
}

TEST_F(PersonHousehold, ASurnamePassesDownTheOldNameAndSurvivesACycle) {
  const Couple parents = make_couple();
  person& child = make_child(parents);
  person& grandchild = make_child(child, make_man());
  person& other = make_child(parents);
  parents.wife.namel = child.namel = grandchild.namel = 9;
  other.namel = 8;
  // Makes the wife her own descendant's child, so a walk down the family comes back to where it
  // began.
  grandchild.cds.insert(parents.wife.id);
  parents.wife.changelastname0(20, false, 3, 5);
  // The first call turns 9 into 20, and relatives already renamed no longer match the old name.
  // Here old and new are both 20, so a match on the name alone would never end the walk round the
  // cycle.
  parents.wife.changelastname0(20, false, 3, 5);
  EXPECT_EQ((Record{grandchild.namel, grandchild.prov, grandchild.pos, other.namel}), (Record{20, 3, 5, 8}));
}

TEST_F(PersonHousehold, ABenefactorIsWellDisposedAndOfAge) {
  person& guest = make_person({.pos = 3});
  make_person({.pos = 3}).setloyalty(guest.id, -1);
  make_person({.age = 11, .pos = 3});
  const IdList willing = {make_person({.pos = 3}).id, make_person({.pos = 3}).id};
  // The pick is drawn by chance, hence the repeats. If the ill-disposed person and the
  // eleven-year-old were as likely as the two willing ones, twenty draws would miss both only
  // about once in a million runs.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(willing.contains(dns::getben(guest.id)));
}

TEST_F(PersonHousehold, ABirthByAnotherStingsSpouseAndOlderChildren) {
  auto [wife, husband] = make_couple();
  person& toddler = make_child(wife, husband, {.age = 4});
  dns::newbrosublo(wife.id, make_child(wife, husband, {.age = 0}).id);
  EXPECT_TRUE(dns::allhistory.empty());
  // Two things differ from the first birth: the sibling is now five, and the newborn has another
  // father. The test does not tell which of them moves the sibling.
  toddler.setage(5);
  person& newborn = make_child(wife, make_man(), {.age = 0});
  dns::newbrosublo(wife.id, newborn.id);
  EXPECT_EQ(husband.getloyalty(newborn.id), -28);
  EXPECT_TRUE(has_history(husband, History::JealousOfStepchild));
  EXPECT_TRUE(has_history(toddler, History::JealousOfNewSibling));
}

TEST_F(PersonHousehold, ADisputeNeedsARelativeWhoTakesSides) {
  const Couple parents = make_couple(50);
  person& p = make_child(parents, {.age = 20});
  person& rival = make_child(parents, {.age = 18});
  person& eldest = make_child(parents, {.age = 25, .pos = 1});
  // Leaves nobody to take p's side: the father is dead, the mother is devoted to the rival, and
  // the eldest lives elsewhere. The dispute must then leave neither an entry nor a mark on the
  // rival.
  parents.husband.setlive(false);
  parents.wife.setloyalty(rival.id, 100);
  p.event660(rival.id);
  EXPECT_TRUE(dns::allhistory.empty());
  EXPECT_EQ(rival.blacknum, 0);

  eldest.pos = p.pos;
  p.event660(rival.id);
  EXPECT_EQ(last_history(eldest, History::RebukedInDispute),
            (Record{History::RebukedInDispute, rival.id, p.id, Kinship::ElderSister, eldest.id}));
  EXPECT_EQ(rival.blacknum, 5);
  EXPECT_LT(rival.getloyalty(p.id), 0);
}

TEST_F(PersonHousehold, ADecadeBirthdayWithoutAHostIsTalkedAbout) {
  person& elder = make_person({.age = 55, .jobl = 5});
  // The birthday must fall in the current month for the calls below to count.
  elder.birthm = dns::ints["month"];
  make_child(elder, make_man(), {.pos = 1}).eff = 500;
  elder.birthday();
  elder.setage(60);
  elder.mourning = 1;
  elder.birthday();
  EXPECT_FALSE(has_gossip(Gossip::BirthdayUnmarked));
  elder.mourning = 0;
  elder.birthday();
  EXPECT_TRUE(has_gossip(Gossip::BirthdayUnmarked));

  // The gossip from the last call would otherwise still be found below. The grandchild is then
  // added as a host, and the sixtieth birthday passes without talk.
  clear_records();
  make_child(who(elder.cds.front()), make_man(), {.age = 15}).eff = 300;
  elder.birthday();
  EXPECT_FALSE(has_gossip(Gossip::BirthdayUnmarked));
}

TEST_F(PersonHousehold, TheFirstConsortAsksToFeastAnImperialChildWhomNobodyElseCanHost) {
  person& father = make_consort(Rank::Attendant);
  // Mourning keeps the father from hosting, so the first birthday call finds nobody to ask and
  // files nothing.
  father.mourning = 1;
  person& child = make_child(ruler(), father, {.age = 1, .pjob = Rank::ImperialChild});
  child.birthm = dns::ints["month"];
  child.birthday();
  EXPECT_TRUE(dns::apply[Petition::Party].empty());

  const person& first = make_consort(Rank::FirstConsort);
  child.birthday();
  ASSERT_EQ(dns::apply[Petition::Party].size(), 1);
  const Record& request = dns::apply[Petition::Party][0];
  EXPECT_EQ((Record{request[0], request[1], request[2]}), (Record{Party::FirstBirthday, first.id, child.id}));
}

TEST_F(PersonHousehold, TheRulersDaughtersAndConsortsComeInOrder) {
  person& attendant = make_consort(Rank::Attendant);
  person& lesser = make_consort(Rank::LesserConsort);
  person& first = make_consort(Rank::FirstConsort);
  EXPECT_EQ(dns::getallwife(), (IdList{first.id, lesser.id, attendant.id}));

  // Neither a son nor a dead daughter counts, so there is still no first princess.
  make_child(ruler(), first, {.sex = Sex::Male});
  make_child(ruler(), first).setlive(false);
  EXPECT_EQ(dns::firstprincess(), -1);
  person& elder = make_child(ruler(), lesser, {.age = 16});
  person& younger = make_child(ruler(), first, {.age = 15});
  // Cutting the father's tie to the ruler does not remove his daughter from the lists. The first
  // princess is nevertheless the younger one, as the first consort's child.
  lesser.par = -1;
  EXPECT_EQ(dns::princess(), (IdList{elder.id, younger.id}));
  EXPECT_EQ(dns::lprincess(), IdList{elder.id});
  EXPECT_EQ(dns::firstprincess(), younger.id);
}

}  // namespace
