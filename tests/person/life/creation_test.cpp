/*
 * Checks what a person starts with when created from nothing, recruited for a post or given a new
 * identity. The tests call the dns creation functions and read the new record, fixing the draws
 * where chance would decide. The fixture also requires any entry written on the way to read in
 * both languages.
 */
#include "person/life/creation.h"

#include "person/life/chronicled_test.h"

class Creation : public ChronicledTest {};

TEST_F(Creation, NeverFillsAGapInTheIds) {
  for (int i = 0; i < 9; ++i) make_woman();
  // The hole lies below the highest id, 10, so the next person gets 11 and not 5.
  dns::persons.erase(5);
  EXPECT_EQ(dns::creatperson(-1, Nation::Realm, -1), 11);
}

TEST_F(Creation, DrawsAtMostThreeTraitsThatAgree) {
  // A draw of 0 lets every chance come off, so only the limit of three and the clash between
  // opposite traits hold the list back.
  const auto draws = ForcedDraws::always(0);
  const person& p = who(dns::creatperson(Sex::Female, Nation::Realm, 20));
  EXPECT_EQ(p.tags.size(), 3);
  EXPECT_TRUE(p.hastag(Tag::Robust) && p.hastag(Tag::Beautiful));
  EXPECT_FALSE(p.hastag(Tag::Frail) || p.hastag(Tag::Ugly));
  EXPECT_NEAR(p.skill0(), p.skills0() * 20 - 10, 0.02);
}

TEST_F(Creation, ReservesTheLastSurnamesForForeigners) {
  // With 100 surnames, natives would stay below 97, and the three foreign nations would take 97,
  // 98 and 99.
  const int count = dns::namel.size();
  const auto draws = uneventful();
  EXPECT_LT(who(dns::creatranperson(3)).namel, count - 3);
  EXPECT_EQ(who(dns::creatperson(-1, Nation::North, 5)).namel, count - 3);
  EXPECT_EQ(who(dns::creatperson(-1, Nation::South, 5)).namel, count - 2);
  const person& guest = who(dns::creatperson(-1, Nation::FarLand, 5));
  EXPECT_EQ(guest.namel, count - 1);
  EXPECT_EQ(guest.pjob(), Rank::FarLander);
}

TEST_F(Creation, RecruitsTheDepartedBeforeStrangers) {
  for (const int post : {Post::None, Post::Dancer, Post::Singer, Post::Musician, Post::Monk, Post::PalaceGuard}) {
    person& departed = make_man(post == Post::Monk ? 50 : 30);
    departed.setleave(true);
    // The recruit is a new record whose oid points to the departed. One departed person can return
    // only once, so the second call, and later rounds, must find nobody left and make a stranger
    // with oid -1.
    const person& returned = who(dns::creatpersonjob(post, 4));
    const person& stranger = who(dns::creatpersonjob(post, 4));
    EXPECT_EQ(returned.oid(), departed.id);
    EXPECT_EQ(stranger.oid(), -1);
    for (const person* recruit : {&returned, &stranger}) {
      EXPECT_EQ(recruit->job(), post);
      EXPECT_EQ(recruit->pos, 4);
      EXPECT_EQ(recruit->history.size(), 1);
      EXPECT_TRUE(is_adult(*recruit) && dns::liveperson.contains(recruit->id));
    }
  }
}

TEST_F(Creation, ANewIdentityKeepsPregnancyAndBirthChildren) {
  const Couple couple = make_couple();
  person& child = make_child(couple);
  // Gives the mother a birth link to hand over; the child's mo0 must then name the new identity.
  couple.wife.cds0.insert(child.id);
  couple.wife.addflag(Flag::Pregnancy2);
  const person& new_self = who(dns::leaveperson(couple.wife.id, true));
  EXPECT_TRUE(new_self.hasflag(Flag::Pregnancy2) && new_self.hasflag(Flag::ConceivedInFormerLife));
  EXPECT_EQ(new_self.par0, couple.husband.id);
  EXPECT_EQ(child.mo0, new_self.id);
  EXPECT_EQ(dns::personsface[new_self.id][0], new_self.id);
}
