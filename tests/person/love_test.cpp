/*
 * Checks how love between two people is stored, raised, refused and given up. setlove and addlove
 * write a person's love and the beloved's relove, its mirror; getlove, findlove and islove read
 * it, while checkcanlove and checkfallin decide whether it may arise. Tests in which chance
 * matters fix the random draws first.
 */
#include "person/kinship.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/tag.h"
#include "support/world_test.h"

namespace {

class Love : public WorldTest {
 protected:
  person& her = make_woman();
  person& him = make_man();
};

TEST_F(Love, NeverReachesAnyoneUnderEighteen) {
  person& youth = make_man(17);
  person& woman = make_woman(18);
  // Both directions are tried, so the age rule must bind the 18-year-old woman's love for the
  // youth as much as his for her.
  for (const auto& [a, b] : {std::pair{&youth, &woman}, std::pair{&woman, &youth}}) {
    a->setlove(b->id, 80);
    a->addlove(b->id, 80, true);
    EXPECT_TRUE(a->love.empty() && b->relove.empty());
    EXPECT_FALSE(a->checkcanlove(b->id, true));
    EXPECT_FALSE(a->checkcanlovewithage(b->id, true, 10));
    EXPECT_FALSE(a->checkfallin(b->id, false));
    EXPECT_FALSE(a->islove(b->id));
  }
  EXPECT_FALSE(youth.canmarry(true) || youth.canmarry(false));

  // Eighteen itself is old enough: the new age alone turns the refusals.
  youth.setage(18);
  EXPECT_TRUE(youth.checkfallin(woman.id, true));
  EXPECT_TRUE(youth.canmarry(true) && youth.canmarry(false));
}

TEST_F(Love, IsClampedOnReadingAndTheRulerFeelsNone) {
  her.setlove(him.id, 120);
  EXPECT_EQ(her.getlove(him.id), 100);
  EXPECT_EQ(her.love[him.id], 100);
  // getlove has clamped her own entry from 120 to 100, but the mirror on his side keeps the raw
  // 120, so the two can differ.
  EXPECT_EQ(him.relove[her.id], 120);
  ruler().addlove(him.id, 50);
  EXPECT_TRUE(ruler().love.empty());
}

TEST_F(Love, GrowsWithLooksAndNotTowardABitterEnemy) {
  him.addtag(Tag::Beautiful);
  her.addlove(him.id, 10);
  EXPECT_EQ(her.getlove(him.id), 14);
  him.addtag(Tag::Ugly);
  her.addlove(him.id, 10);
  EXPECT_EQ(her.getlove(him.id), 20);
  // At -31 the gain of 10 is dropped while the loss of 5 still counts, which takes 20 to 15.
  her.setloyalty(him.id, -31);
  her.addlove(him.id, 10);
  her.addlove(him.id, -5);
  EXPECT_EQ(her.getlove(him.id), 15);
}

TEST_F(Love, ANewLoveIsWeighedAgainstAnOldOne) {
  struct Case {
    int old_love, tag;
    bool displaces;
    float draw;
    int old_after, new_after, entries;
  };
  // With an old love of 80 and a Robust heart, a draw of 0.94 keeps the old love and holds the
  // newcomer's 75 down to 69; 0.96 drops the old one to 69 instead. Faithful still holds at 0.96,
  // Fickle keeps both loves, and an old love of 100 yields here only when displaces is set.
  for (const Case& c : {Case{80, Tag::Robust, false, 0.94f, 80, 69, 1}, Case{80, Tag::Robust, false, 0.96f, 69, 75, 0},
                        Case{80, Tag::Faithful, false, 0.96f, 80, 69, 1}, Case{80, Tag::Fickle, false, 0, 80, 75, 0},
                        Case{100, Tag::Robust, false, 0.96f, 100, 69, 0}, Case{100, Tag::Robust, true, 0, 69, 75, 0}}) {
    person& p = make_woman();
    person& newcomer = make_man();
    p.addtag(c.tag);
    p.setlove(him.id, c.old_love);
    const auto draws = ForcedDraws::always(c.draw);
    p.addlove(newcomer.id, 75, c.displaces);
    SCOPED_TRACE(p.id);
    EXPECT_EQ(him.relove[p.id], c.old_after);
    EXPECT_EQ(newcomer.relove[p.id], c.new_after);
    EXPECT_EQ(count_history(p, History::LoveHeldForBeloved), c.entries);
  }
}

TEST_F(Love, ASpouseHoldsBackLoveForOthersOnly) {
  person& other = make_man();
  wed(her, him);
  const auto draws = ForcedDraws::always(0.84f);
  her.addlove(other.id, 75);
  EXPECT_EQ(her.findlove(), -1);
  EXPECT_EQ(last_history(her, History::LoveHeldForPartner),
            (Record{History::LoveHeldForPartner, her.id, him.rejobint(), him.id, 2, other.id}));
  her.addlove(him.id, 75);
  EXPECT_EQ(her.findlove(), him.id);
  EXPECT_FALSE(her.islove(other.id));
  // The flag alone turns the answer about the same man; her marriage and her love for her husband
  // stay as they were.
  EXPECT_FALSE(her.checkfallin(other.id, true));
  EXPECT_TRUE(her.checkfallin(other.id, false));
}

TEST_F(Love, ADevotedHeartFallsForNobodyElseAndItsLoveIsClampedOnlyWhereTheTwoMayLove) {
  // A love stored above its bounds is clamped when the heart is weighed, as reading it would, but only where the
  // kin allow the two to love at all: whichever question decides, the same is stored.
  struct Case {
    int stored;
    bool kin;
    int after;
  };
  for (const Case& c : {Case{100, false, 100}, Case{100, true, 100}, Case{120, false, 100}, Case{120, true, 120},
                        Case{99, false, 99}}) {
    person& parent = make_woman(50);
    person& p = make_child(parent, make_man(50), {.age = 25});
    person& other = c.kin ? make_child(parent, make_man(50), {.sex = Sex::Male, .age = 24}) : make_man(24);
    p.setlove(him.id, c.stored);
    SCOPED_TRACE(c.stored);
    SCOPED_TRACE(c.kin);
    EXPECT_EQ(p.checkfallin(other.id, false), c.stored < 100 && !c.kin);
    // Read straight from the map, because getlove would clamp the entry itself and hide that the
    // kin case leaves 120 as stored.
    EXPECT_EQ(p.love[him.id], c.after);
  }
}

TEST_F(Love, KinMayNotLoveUnlessKnownToBeOfOtherBlood) {
  person& sister = make_child(her, him, {.age = 20});
  person& brother = make_child(her, him, {.sex = Sex::Male, .age = 20});
  EXPECT_FALSE(sister.checkcanlove(brother.id, true));

  brother.setlove(sister.id, 90);
  // Called on the beloved, this lowers the love another holds for her: her brother's 90 falls to
  // 69, and the entry goes into her history.
  sister.checkilove();
  EXPECT_EQ(brother.getlove(sister.id), 69);
  EXPECT_EQ(last_history(sister, History::LoveOfKinRenounced),
            (Record{History::LoveOfKinRenounced, brother.id, sister.id}));

  brother.removetag21();
  brother.addtag(Tag::Fostered);
  EXPECT_TRUE(sister.checkcanlove(brother.id, true));
}

TEST_F(Love, KinshipKeptThroughAMeetingIsKeptForEachPairAndForgottenAfter) {
  person& sister = make_child(her, him, {.age = 20});
  person& brother = make_child(her, him, {.sex = Sex::Male, .age = 20});
  person& stranger = make_man(20);
  {
    const KinshipKept kinship;
    // The second round asks again while the first answers are kept; each pair must still get its
    // own, in either direction.
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_FALSE(sister.checkcanlove(brother.id, true));
      EXPECT_FALSE(brother.checkcanlove(sister.id, true));
      EXPECT_TRUE(sister.checkcanlove(stranger.id, true));
      EXPECT_TRUE(stranger.checkcanlove(sister.id, true));
    }
  }
  brother.removetag21();
  brother.addtag(Tag::Fostered);
  EXPECT_TRUE(brother.checkcanlove(sister.id, true));
  // Nor does the next meeting find the answer of the last.
  const KinshipKept next_meeting;
  EXPECT_TRUE(sister.checkcanlove(brother.id, true));
}

TEST_F(Love, AnEarlierIdentityKeepsItsKinAndARingOfThemEnds) {
  person& lost_son = make_child(her, him, {.sex = Sex::Male, .age = 10});
  person& stranger = make_man(20);
  person& unrelated = make_woman(20);
  stranger.setoid(lost_son.id);
  stranger.addflag(Flag::Recognised);
  EXPECT_FALSE(her.checkcanlove(stranger.id, false));
  EXPECT_FALSE(stranger.checkcanlove(her.id, false));

  // The two identities now point at each other, so a search that followed them without end would
  // never answer about the unrelated woman.
  lost_son.setoid(stranger.id);
  lost_son.addflag(Flag::Recognised);
  EXPECT_TRUE(stranger.checkcanlove(unrelated.id, false));
}

}  // namespace
