/*
 * Checks who inherits a foreign throne, what that changes for the heir's family, and how a child
 * is ranked under a new father. The succession tests set up people by rank, call changeforiking
 * for the throne's rank, and read the new king back through kingdom0id for the north or kingdom1id
 * for the south. The last test calls changechildpjob directly.
 */
#include "person/life/royals.h"

#include "person/life/chronicled_test.h"
#include "state/codes/place.h"

class ForeignSuccession : public ChronicledTest {};

TEST_F(ForeignSuccession, PassesOverAHostageAndRaisesTheHeirsFamily) {
  person& king = make_person({.sex = Sex::Male, .age = 60, .pjob = Rank::SouthKing});
  person& queen = make_woman(60);
  // At 35 the hostage is older than the heir of 30, so a choice by age alone would seat him.
  make_child(queen, king, {.sex = Sex::Male, .age = 35, .pjob = Rank::SouthHostage});
  person& heir = make_child(queen, king, {.sex = Sex::Male, .age = 30, .pjob = Rank::SouthRoyalChild});
  person& wife = make_official(Post::Academician);
  wed(heir, wife);
  person& child = make_child(wife, heir);
  king.setlive(false);

  dns::changeforiking(Rank::SouthKing, &king);
  EXPECT_EQ(dns::kingdom1id(), heir.id);
  EXPECT_EQ(heir.pos, Place::SouthKingdom);
  EXPECT_EQ(wife.pjob(), Rank::SouthKingsSpouse);
  EXPECT_EQ(wife.job(), Post::None);
  EXPECT_EQ(child.pjob(), Rank::SouthRoyalChild);
  EXPECT_TRUE(has_history(ruler(), History::RaisedInForeignCourt));
  expect_links_intact();
}

TEST_F(ForeignSuccession, TheMightiestCourtierLeavesTheRulerForTheThrone) {
  const person& consort = make_consort(Rank::FirstConsort);
  ruler().par = consort.id;
  make_person({.sex = Sex::Male, .pjob = Rank::NorthNoble}).eff = 10;
  person& noble = make_person({.sex = Sex::Male, .pjob = Rank::NorthNoble});
  noble.eff = 20;
  // The tie is one-sided: he names the ruler, but she names the consort. Ending it must clear his
  // par to -1 and leave hers alone.
  noble.par = dns::kingid();
  dns::changeforiking(Rank::NorthKing, nullptr);
  EXPECT_EQ(dns::kingdom0id(), noble.id);
  EXPECT_EQ(noble.par, -1);
  EXPECT_EQ(ruler().par, consort.id);
}

TEST_F(ForeignSuccession, AnUnderagePartnerIsNoKingsSpouse) {
  person& noble = make_person({.sex = Sex::Male, .pjob = Rank::NorthNoble});
  person& girl = make_woman(17);
  wed(noble, girl);
  dns::changeforiking(Rank::NorthKing, nullptr);
  EXPECT_EQ(dns::kingdom0id(), noble.id);
  EXPECT_EQ(girl.pjob(), Rank::None);
  EXPECT_FALSE(has_history(girl, History::RaisedInForeignCourt));
}

TEST_F(ForeignSuccession, AnEmptyCourtFindsNewMenWhoAreSeatedAtOnce) {
  dns::changeforiking(Rank::NorthKing, nullptr);
  dns::changepjob83(Rank::NorthGeneral);
  EXPECT_EQ(who(dns::kingdom0id()).pos, Place::NorthKingdom);
  EXPECT_TRUE(dns::pjobcontain(Rank::NorthGeneral));
}

TEST_F(ForeignSuccession, AnExchangedChildIsRankedByItsNewFather) {
  const int king = make_person({.sex = Sex::Male, .pjob = Rank::SouthKing}).id;
  // Each row holds the child's old rank, its father's id (-1 for none) and the rank expected. The
  // side comes from the old rank, not from the father: a NorthEnvoy given the southern king
  // becomes a NorthRoyalChild.
  for (const Record& row :
       {Record{Rank::Heir, king, Rank::ImperialChild}, Record{Rank::NorthEnvoy, king, Rank::NorthRoyalChild},
        Record{Rank::SouthHostage, -1, Rank::SouthNoble}, Record{Rank::NorthKing, king, Rank::NorthNoble},
        Record{Rank::Prince, king, Rank::Prince}}) {
    person& child = make_person();
    child.setpjob(row[0]);
    child.fa = row[1];
    dns::changechildpjob(child);
    EXPECT_EQ(child.pjob(), row[2]);
  }
}
