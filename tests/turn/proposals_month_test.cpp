/*
 * Checks which proposals officials, governors, envoys and strategists put before the ruler. A test
 * sets up the realm, runs one stage with every chance coming off, and compares the pending
 * proposals in dns::pros with the list it expects. Since luck is taken out, what is absent from
 * the list was held back by a rule, such as loyalty, money, age or a matter already pending.
 * Proposals stay pending between calls, so a later result includes the earlier ones.
 */
#include "realm/proposals.h"
#include "state/codes/character.h"
#include "state/codes/rank.h"
#include "state/posts.h"
#include "state/realm.h"
#include "support/world_test.h"
#include "turn/proposers.h"
#include "turn/sections.h"

namespace {

class OfficialsPropose : public WorldTest {
 protected:
  OfficialsPropose() {
    // All four armies start equal, so neither a strong nor a weak one gives cause for a proposal
    // until a test changes the figures.
    for (const char* troops : {"army0", "army1", "kingdom0army", "kingdom1army"}) dns::ints[troops] = 10'000;
  }

  /// An official of the central government; up to four can be made.
  person& make_minister(int loyalty) {
    // Seats are handed out from the back of the list, 12 first and 37 last. A fifth call would ask
    // an empty list for its last element, which is undefined.
    person& minister = make_official(seats_.back());
    seats_.remove_at(seats_.size() - 1);
    minister.cha = Character::Wily;
    minister.setloyalty(dns::kingid(), loyalty);
    return minister;
  }
  /// Every chance comes off; all that is then pending.
  static List<Record> eagerly(void (*stage)()) {
    const auto draws = ForcedDraws::always(0);
    stage();
    // Proposals from earlier calls are gathered as well, so an unchanged result after a second
    // call means that nothing new was filed.
    List<Record> pending;
    for (const auto& [id, proposal] : dns::pros) pending.push_back(proposal.content);
    return pending;
  }

 private:
  List<int> seats_{37, 24, 13, 12};
};

TEST_F(OfficialsPropose, EachOneMatterThatTheTreasuryCanBear) {
  for (int i = 0; i < 3; ++i) make_minister(100);
  make_minister(40);
  dns::flags["pro0"] = true;
  root::setmoney(0);
  EXPECT_TRUE(eagerly(turn::officials_propose).empty());

  root::setmoney(9'000'000);
  const List<Record> filed{{Proposal::BuildRulersHall}, {Proposal::MountainRite}, {Proposal::Voyage}};
  EXPECT_EQ(eagerly(turn::officials_propose), filed);
  // Each of the three loyal ministers already has a matter pending and raises no other, and the
  // one at loyalty 40 stays silent both times.
  EXPECT_EQ(eagerly(turn::officials_propose), filed);
  // A proposal is filed with 120 to run, and the second call has taken one off.
  EXPECT_EQ(dns::pros[0].time, 119);
}

TEST_F(OfficialsPropose, GovernorsAskForReliefInTroubleAndDikesInQuietTimes) {
  root::setmoney(9'000'000);
  dns::ints["yearin"] = 500'000;
  for (const int province : {1, 2, 3}) {
    // The third governor is hostile. No flag reports a drought in that province, yet relief is
    // asked for all the same.
    make_official(province_post(province)).setloyalty(dns::kingid(), province == 3 ? -50 : 80);
    dns::ints[key("provpopu", province)] = 300'000;
  }
  dns::flags["prov1t0"] = true;
  dns::flags["prov1t1"] = true;
  dns::flags["prov3s1"] = true;
  dns::ints["waitprov3s1"] = 50;
  EXPECT_EQ(eagerly(turn::governors_propose), (List<Record>{{Proposal::DroughtRelief, 1, 100'000},
                                                            {Proposal::QuellUnrest, 1, 300'000},
                                                            {Proposal::RepairDikes, 2, 24},
                                                            {Proposal::DroughtRelief, 3, 100'000}}));
}

TEST_F(OfficialsPropose, AFriendlyKingSendsOneGrownSonWithAnOffer) {
  person& khan = make_person({.sex = Sex::Male, .pjob = Rank::NorthKing});
  khan.setloyalty(dns::kingid(), 90);
  make_person({.sex = Sex::Male, .age = 17, .pjob = Rank::NorthRoyalChild});
  person& son = make_person({.sex = Sex::Male, .age = 18, .pjob = Rank::NorthRoyalChild, .pos = 20});
  dns::flags["kingdom0s0"] = true;
  // War alone keeps the offer back; king, son and goodwill are the same in both calls.
  dns::flags["onwar0"] = true;
  EXPECT_TRUE(eagerly(turn::diplomats_propose).empty());

  dns::flags["onwar0"] = false;
  EXPECT_EQ(eagerly(turn::diplomats_propose), (List<Record>{{Proposal::PeaceOffer, 0}}));
  EXPECT_EQ(dns::pros[0].pid, son.id);
  EXPECT_EQ(son.pjob(), Rank::NorthEnvoy);
  // Being sent as envoy moves the son from position 20 to 0 and changes his rank, while the
  // younger one of 17 is passed over.
  EXPECT_EQ(son.pos, 0);
  EXPECT_EQ(who(root::getenvoy(1)).pjob(), Rank::SouthEnvoy);
}

TEST_F(OfficialsPropose, OnlyThoseWithNothingPendingAreCanvassedInTheirOrder) {
  IdList officials;
  for (int i = 0; i < 6; ++i) officials.push_back(make_man().id);
  // Filed out of the officials' order, so that the busy are not found by position.
  for (const int at : {4, 1, 5}) root::addpro(officials[at], {Proposal::Voyage}, 120);
  turn::Proposers proposers{officials};
  // One pending Voyage bars the matter for everybody, not only for those who filed it. Those at
  // places 1, 4 and 5 drop out, and the others keep their order.
  EXPECT_FALSE(proposers.may_raise(Proposal::Voyage));
  EXPECT_EQ(proposers.ids(), (IdList{officials[0], officials[2], officials[3]}));
  EXPECT_TRUE(proposers.may_raise(Proposal::MountainRite));
}

TEST_F(OfficialsPropose, AStrongArmyIsCutOrUsedAndAWeakOneReinforced) {
  for (int i = 0; i < 3; ++i) make_minister(50);
  // The northern army now stands at three times the strength of the kingdom facing it, and the
  // southern one is merely equal to its own. Three ministers thus find three different matters.
  dns::ints["army0"] = 30'000;
  dns::ints["yearin"] = 100'000;
  EXPECT_EQ(
      eagerly(turn::strategists_propose),
      (List<Record>{{Proposal::DisbandTroops, 0, 100}, {Proposal::DeclareWar, 0}, {Proposal::RaiseTroops, 1, 100}}));
}

TEST_F(OfficialsPropose, EachFavouriteIsPutForwardOnce) {
  person& trusted = make_consort(Rank::NobleConsort);
  person& admired = make_consort(Rank::PureConsort);
  admired.setpre(50);
  make_minister(50).setloyalty(trusted.id, 90);
  // Two ministers favour the same consort strongly enough, but her name is filed once. The other
  // consort is put forward for her standing, as no minister was given special goodwill towards
  // her.
  make_minister(50).setloyalty(trusted.id, 95);
  make_minister(50).setloyalty(trusted.id, 89);
  EXPECT_EQ(eagerly(turn::propose_first_consorts),
            (List<Record>{{Proposal::NameFirstConsort, trusted.id}, {Proposal::NameFirstConsort, admired.id}}));

  person& daughter = make_child(ruler(), trusted, {.age = 12, .pjob = Rank::ImperialChild});
  make_minister(50).setloyalty(daughter.id, 100);
  // The proposals for the consorts are still pending, so only the last entry is the new one.
  EXPECT_EQ(eagerly(turn::propose_heirs).back(), (Record{Proposal::NameHeir, daughter.id}));
}

TEST_F(OfficialsPropose, NoConsortUnderAgeIsPutForward) {
  person& young = make_consort(Rank::WorthyConsort);
  young.setage(17);
  young.setpre(60);
  // Loyalty and standing are as favourable at 17 as at 18, which leaves age as the only bar.
  make_minister(50).setloyalty(young.id, 100);
  EXPECT_TRUE(eagerly(turn::propose_first_consorts).empty());
  young.setage(18);
  EXPECT_EQ(eagerly(turn::propose_first_consorts), (List<Record>{{Proposal::NameFirstConsort, young.id}}));
}

}  // namespace
