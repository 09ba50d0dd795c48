/*
 * Runs sections of the monthly turn over a small hand-built world and checks the petitions,
 * events, cases and histories they leave. A test makes its persons, sets their goodwill, fixes the
 * random draws and calls a section; the section then writes its records to shared state such as
 * dns::apply, dns::events and dns::cases, where the test reads them. That state carries over
 * within a test, so a second call builds on what the first one left. A ForcedDraws object has to
 * stay in scope for as long as the section runs, which is why each is held in a local.
 */
#include "court/petitions/cases.h"
#include "person/kinship.h"
#include "state/codes/accusation.h"
#include "state/codes/dispute.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/request.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/realm.h"
#include "support/world_test.h"
#include "turn/sections.h"

namespace {

// A chance comes off when the draw lies below its odds, so a draw this close to 1 makes ordinary
// chances fail, while a draw of 0 lets them succeed.
constexpr float Fails = 0.999f;

class CourtMonth : public WorldTest {};

TEST_F(CourtMonth, TheMightiestAdultSpouseHostsTheFlowerFeast) {
  const auto draws = ForcedDraws::always(Fails);
  person& host = make_person({.pjob = Rank::PrincesSpouse});
  host.eff = 10;
  make_person({.age = 17, .pjob = Rank::PrincesSpouse}).eff = 90;
  // The ruler is married to an office-holder and given far more eff than the host, so she would
  // win if rulers counted among the spouses. The girl of 17 would likewise win with her 90 if age
  // were ignored.
  wed(ruler(), make_person({.sex = Sex::Male, .job = Post::LeftChancellor}));
  ruler().eff = 900;
  turn::calendar_petitions_month();
  EXPECT_EQ(dns::apply[Petition::Party], (List<Record>{{Party::FlowerFeast, host.id}}));
  EXPECT_EQ(host.pre(), 3);
}

TEST_F(CourtMonth, APrinceAsksForAFavouriteChild) {
  person& prince = make_person({.age = 45, .pjob = Rank::Prince});
  person& child = make_child(prince, make_man(), {.age = 17});
  prince.setloyalty(child.id, 71, true);
  turn::calendar_petitions_month();
  EXPECT_TRUE(dns::apply[Petition::Request].empty());
  // Only the age changes between the two runs. The goodwill of 71 was already there at 17, so the
  // empty first result is due to age alone.
  child.setage(18);
  turn::calendar_petitions_month();
  EXPECT_EQ(dns::apply[Petition::Request], (List<Record>{{Request::NamePrincesHeir, prince.id, child.id}}));
}

TEST_F(CourtMonth, ALoneCensorFindsNobodyAndAMinisterAccusesAnEnemy) {
  // With draws of 0 the first, empty result means that there was nobody to accuse, not that luck
  // failed. The same person then files both records below.
  const auto draws = ForcedDraws::always(0);
  person& censor = make_official(Post::ChiefCensor);
  turn::calendar_petitions_month();
  EXPECT_TRUE(dns::apply[Petition::Accusation].empty());

  const int enemy = make_person({.jobl = 3, .pjob = Rank::Prince}).id;
  censor.setloyalty(enemy, -31, true);
  turn::calendar_petitions_month();
  EXPECT_EQ(dns::apply[Petition::Accusation], (List<Record>{{Accusation::Extravagance, censor.id, enemy, 0},
                                                            {Accusation::Faction, censor.id, enemy, 0}}));
}

// A minister's draws fall on her living foes alone, those she hates past enmity, in the order of her loyalties:
// neither the dead, nor one who died since her loyalties were last read, nor one at enmity's edge takes a draw, and
// one who has come back to court since does.
TEST_F(CourtMonth, AMinisterDrawsOnlyForLivingFoesInOrder) {
  root::setmonth(1);
  person& minister = make_official(Post::LeftChancellor);
  // Goodwill is set in the order of these calls, and that is the order in which the minister goes
  // through her foes. The id is returned so that a foe can be looked up again through who().
  const auto foe = [&](int goodwill) {
    person& p = make_person({.jobl = 3});
    minister.setloyalty(p.id, goodwill, true);
    return p.id;
  };
  const int dead = foe(-40);
  who(dead).setlive(false);
  // Goodwill equal to Enmity is not yet hatred, while one point lower is. The two foes made here
  // stand on either side of that limit.
  const int at_the_edge = foe(Enmity);
  const int first = foe(Enmity - 1);
  const int dies_later = foe(-40);
  const int comes_back = foe(-40);
  who(comes_back).setleave(true);
  const int last = foe(-40);
  // Enough others in her map that what was noted of it is brought up to date by the few who came and went since,
  // rather than every slot asked again.
  for (int at = 0; at < 40; ++at) minister.setloyalty(make_person({}).id, 10, true);
  {
    // This first pass makes the section read her loyalties while one foe still lives and another
    // is away, so the changes made afterwards have to be noticed. The block ends the forced draws
    // before the next set is installed.
    const auto draws = ForcedDraws::always(Fails);
    turn::calendar_petitions_month();
    EXPECT_TRUE(dns::apply[Petition::Accusation].empty());
  }
  who(dies_later).setlive(false);
  who(comes_back).setleave(false);
  // The first foe takes 0.999 and escapes, the one who died since takes nothing, and the one who
  // came back takes 0 and is accused. If the foe at the edge also took a draw, the 0 would fall to
  // the first foe instead; if the newly dead one did, it would fall to her.
  const ForcedDraws draws({Fails, 0}, Fails);
  turn::calendar_petitions_month();
  ASSERT_EQ(dns::apply[Petition::Accusation].size(), 1);
  EXPECT_EQ(dns::apply[Petition::Accusation][0][2], comes_back)
      << "at the edge " << at_the_edge << ", first " << first << ", last " << last;
}

// A censor looks for fault in those she bears no goodwill, none at all included, and the first of them in her
// loyalties' order is the one she accuses.
TEST_F(CourtMonth, ACensorAccusesTheFirstSheBearsNoGoodwill) {
  const auto draws = ForcedDraws::always(0);
  person& censor = make_official(Post::ChiefCensor);
  const int liked_a_little = make_person({.jobl = 3}).id;
  const int indifferent = make_person({.jobl = 3}).id;
  // The one with goodwill 1 comes first in the order, so a censor who took the first name without
  // looking at goodwill would accuse her. Goodwill of 0 is already low enough.
  censor.setloyalty(liked_a_little, 1, true);
  censor.setloyalty(indifferent, 0, true);
  turn::calendar_petitions_month();
  ASSERT_FALSE(dns::apply[Petition::Accusation].empty());
  EXPECT_EQ(dns::apply[Petition::Accusation][0][2], indifferent);
}

TEST_F(CourtMonth, AMinisterWhoBacksHerSisterAccusesTheHeir) {
  person& father = make_consort(Rank::FirstConsort);
  person& heir = make_child(ruler(), father, {.age = 20, .pjob = Rank::Heir});
  person& sister = make_child(ruler(), father, {.age = 19, .pjob = Rank::ImperialChild});
  person& minister = make_official(Post::LeftChancellor);
  // Devotion to the sister is the only motive set up here, as the minister is given no grudge
  // against the heir. The heir in turn comes to resent both the accuser and the sister who stands
  // to gain.
  minister.setloyalty(sister.id, 100, true);
  const auto draws = ForcedDraws::always(0);
  turn::calendar_petitions_month();
  EXPECT_EQ(dns::apply[Petition::Accusation], (List<Record>{{Accusation::Faction, minister.id, heir.id, 0}}));
  EXPECT_LE(heir.getloyalty(minister.id), -40);
  EXPECT_LE(heir.getloyalty(sister.id), -30);
}

TEST_F(CourtMonth, ACommanderComesForTheWinterFeastAndGoesBack) {
  person& commander = make_person({.job = Post::SouthCommander, .pos = Place::SouthFrontier});
  commander.setloyalty(dns::kingid(), 70, true);
  const auto run = [](int month) {
    root::setmonth(month);
    turn::calendar_petitions_month();
  };
  run(10);
  EXPECT_EQ(dns::apply[Petition::Request], (List<Record>{{Request::ComeToCourt, commander.id}}));
  // The test grants the request by setting the flag itself. The flag brings the commander to the
  // capital in month 11, and month 12 sends the commander back and clears it, so that one grant
  // serves for one feast.
  dns::flags[key("feast", Post::SouthCommander)] = true;
  run(11);
  EXPECT_EQ(commander.pos, Place::Capital);
  run(12);
  EXPECT_EQ(commander.pos, Place::SouthFrontier);
  EXPECT_FALSE(dns::flags[key("feast", Post::SouthCommander)]);
}

TEST_F(CourtMonth, AFailedInquiryLeavesTheVictimToAccuse) {
  const int victim = make_woman().id;
  const int culprit = make_woman().id;
  // The two keys differ by one letter and count down separate incidents. The first runs out a
  // month earlier and gives AssassinNotFound; the second, with its two ids, gives
  // AttackerNotFound. A third month shows that neither is reported twice.
  dns::ints["partyevent0time"] = 1;
  dns::ints["partyevents0time"] = 2;
  dns::ints["partyevents0id1"] = victim;
  dns::ints["partyevents0id2"] = culprit;
  const auto draws = ForcedDraws::always(Fails);
  for (int month = 0; month < 3; ++month) turn::party_incidents_month();
  EXPECT_EQ(dns::events, (List<Record>{{Event::AssassinNotFound}, {Event::AttackerNotFound, victim}}));
  EXPECT_EQ(dns::apply[Petition::Accusation], (List<Record>{{Accusation::AttemptOnLife, victim, culprit, 1, victim}}));
}

TEST_F(CourtMonth, CasesFallDueInOrderAndLapseWithTheirPartiesOrJudge) {
  const int a = make_woman().id;
  const int b = make_woman().id;
  person& late = make_woman();
  late.setlive(false);
  person& consort = make_consort(Rank::FirstConsort);
  // The first number of a case counts the months left, and a case at 1 or 0 is settled this month.
  // The dead woman's case at 1 lapses without an event, while her case at 2 merely drops to 1,
  // since the parties are looked at only when a case falls due.
  dns::cases[Docket::Accusations] = {{1, 7, a, b, 0}, {1, 7, late.id, b, 0}, {0, 8, a, b, 1}, {2, 7, late.id, b, 0}};
  // Nobody here is heir, so this docket is emptied at once without an event, although its case had
  // five months to run.
  dns::cases[Docket::BeforeHeir] = {{5, 7, a, b, 1}};
  dns::cases[Docket::BeforeFirstConsort] = {{1, 4, a, b, 1, a}};
  const auto draws = ForcedDraws::always(Fails);
  turn::cases_month();
  EXPECT_EQ(dns::events, (List<Record>{{Event::AccusationProved, 7, a, b, 0},
                                       {Event::AccusationDismissed, 8, a, b, 1},
                                       {Event::DisputeDismissedByConsort, 4, a, b, 1, a}}));
  EXPECT_EQ(dns::cases, (List<List<Record>>{{{1, 7, late.id, b, 0}}, {}, {}, {}}));
  EXPECT_EQ(consort.pre(), 3);
}

TEST_F(CourtMonth, TheOverbearingQuashEachOfTheirOwnCases) {
  person& tyrant = make_woman();
  tyrant.isbahu = true;
  dns::bahus.insert(tyrant.id);
  person& other = make_woman();
  const Record hers{3, 7, tyrant.id, other.id, 0};
  // The two cases against the tyrant go, even the one that lacks its last field, while the one she
  // brought herself stays. The accuser gets one history entry for each case quashed.
  dns::cases[Docket::Accusations] = {{3, 7, other.id, tyrant.id, 1}, {3, 8, other.id, tyrant.id}, hers};
  const auto draws = ForcedDraws::always(0);
  turn::pleas_month();
  EXPECT_EQ(dns::cases[Docket::Accusations], List<Record>{hers});
  EXPECT_EQ(count_history(other, History::QuashedCase), 2);
}

// Sets two consorts at odds, with the schemer disliking her rival at -10 and the rival barely
// minding at -1. Both references are bound before the constructor body runs, although they are
// declared below it, so the body may already use them.
class PalaceQuarrel : public WorldTest {
 protected:
  PalaceQuarrel() {
    schemer.blacknum = 100;
    schemer.setloyalty(rival.id, -10, true);
    rival.setloyalty(schemer.id, -1, true);
  }
  // Gives a draw from the middle of one of eleven equal slices, so that a choice among eleven
  // lands on the given index. Index 3, for instance, gives 3.5 / 11, about 0.318, and that times
  // 11 rounds down to 3 again; the half keeps rounding errors away from the borders.
  static float eleventh(int index) { return (static_cast<float>(index) + 0.5f) / 11; }

  person& schemer = make_consort(Rank::NobleConsort);
  person& rival = make_consort(Rank::Attendant);
};

TEST_F(PalaceQuarrel, ADeedMayBringATrueComplaint) {
  const ForcedDraws draws({0.09f, eleventh(Dispute::Beat)}, 0);
  turn::harem_quarrels_month();
  EXPECT_TRUE(rival.hastag(Tag::Ill));
  EXPECT_TRUE(has_history(rival, History::HadRivalCaned));
  // The record names the complainant, then the accused. The fourth field is 1 because the beating
  // took place, whereas an invented charge carries 0.
  EXPECT_EQ(dns::apply[Petition::Dispute], (List<Record>{{Dispute::Beat, rival.id, schemer.id, 1, rival.id}}));
}

TEST_F(PalaceQuarrel, MildDislikeInventsNoGraveCharge) {
  // The second draw points at Framed, yet the schemer files the slighter Slandered, since goodwill
  // of -10 is not hatred enough for a grave invention.
  const ForcedDraws draws({0, eleventh(Dispute::Framed), Fails}, 0);
  turn::harem_quarrels_month();
  EXPECT_EQ(dns::apply[Petition::Dispute], (List<Record>{{Dispute::Slandered, schemer.id, rival.id, 0, schemer.id}}));
}

TEST_F(PalaceQuarrel, ADrugMayEndAPregnancy) {
  rival.addflag(Flag::Pregnancy2);
  // Draws after the first two fail, so the loss of the pregnancy cannot depend on further luck.
  const ForcedDraws draws({0, eleventh(Dispute::Poisoned)}, Fails);
  turn::harem_quarrels_month();
  EXPECT_TRUE(has_history(rival, History::MiscarriedFromIncense));
  EXPECT_FALSE(rival.checkpreg(false));
}

TEST_F(PalaceQuarrel, AChildClashesWithAConsortAndAChangelingIsDenounced) {
  schemer.blacknum = 0;
  person& child = make_child(ruler(), rival, {.age = 8});
  // The child was made as the rival's, and mo0 now names another woman. That makes the FalseChild
  // charge a true one, hence the 1 in its record.
  child.mo0 = make_woman().id;
  child.setloyalty(schemer.id, -1, true);
  const auto draws = ForcedDraws::always(0);
  turn::harem_quarrels_month();
  EXPECT_EQ(count_history(schemer, History::ClashedWithConsort), 1);
  EXPECT_EQ(dns::apply[Petition::Dispute], (List<Record>{{Dispute::FalseChild, schemer.id, rival.id, 1, child.id}}));
}

TEST_F(CourtMonth, ATrustedColleagueTakesTheBlow) {
  person& shielded = make_official(Post::CensorateRegistrar);
  person& protector = make_official(Post::CensorateClerk);
  // It is the victim's trust in the protector that counts here; nothing is set the other way
  // round. The illness then falls on the protector.
  shielded.setloyalty(protector.id, 70, true);
  const auto draws = ForcedDraws::always(0);
  turn::colleagues_month();
  EXPECT_TRUE(protector.hastag(Tag::Ill));
  EXPECT_FALSE(shielded.hastag(Tag::Ill));
  EXPECT_EQ(last_gossip(Gossip::HurtShielding), (Record{Gossip::HurtShielding, protector.id, shielded.id}));
}

TEST_F(CourtMonth, AHostageCallsOnTheKindestMinister) {
  person& hostage = make_person({.sex = Sex::Male, .pjob = Rank::NorthHostage});
  person& chancellor = make_official(Post::LeftChancellor);
  person& kind = make_official(Post::JusticeMinister);
  kind.setloyalty(hostage.id, 20, true);
  const auto draws = ForcedDraws::always(0);
  turn::hostages_and_ministers_month();
  // The visit goes to the minister who already likes the hostage and raises that goodwill by one,
  // from 20 to 21. The chancellor, passed over, takes it out on the colleague.
  EXPECT_EQ(kind.getloyalty(hostage.id), 21);
  EXPECT_EQ(chancellor.getloyalty(kind.id), -5);
}

TEST_F(CourtMonth, ColleaguesFallInLoveOnlyAsAdults) {
  const int post = province_post(1, 19);
  person& woman = make_person({.age = 20, .job = post});
  person& man = make_person({.sex = Sex::Male, .age = 17, .job = post});
  // All chances come off in both runs, so age alone decides. At 17 the man gains a friend but no
  // admirer, and at 18 the same draws bring love of at least 50.
  const auto draws = ForcedDraws::always(0);
  turn::colleagues_month();
  EXPECT_TRUE(has_history(man, History::ColleaguesBecameFriends));
  EXPECT_FALSE(has_history(man, History::LovedByColleague));
  EXPECT_FALSE(has_gossip(Gossip::InLove));
  man.setage(18);
  turn::colleagues_month();
  EXPECT_GE(woman.getlove(man.id), 50);
}

TEST_F(CourtMonth, OfficersAreNoticedAndThenSpar) {
  person& commander = make_official(Post::NorthCommander, 40);
  person& deputy = make_official(army_post(0, 3), 61);
  const auto draws = ForcedDraws::always(0);
  turn::army_officers_month();
  EXPECT_TRUE(has_history(deputy, History::NoticedOfficer));
  deputy.setloyalty(commander.id, 49, true);
  commander.blacknum = 1;
  turn::army_officers_month();
  // The entry lies in the commander's history but names the deputy first.
  EXPECT_EQ(last_history(commander, History::OfficersSparred),
            record_of(History::OfficersSparred, titled(deputy), titled(commander), 1, 1));
  EXPECT_EQ(deputy.pre(), 6);
}

}  // namespace
