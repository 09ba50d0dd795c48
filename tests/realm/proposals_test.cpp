/*
 * Checks what becomes of a proposal once it is filed: priced, debated, voted on, carried out,
 * refused or dropped. The state lives in shared tables under dns, where pros holds the filed
 * proposals by id and nowpro the id under debate, or -1. The fixture builds a small court with
 * known figures, and its helpers file content and set nowpro directly; enact then calls acceptpro
 * without a vote. One parameterised test takes a table of kinds through judging, payment and
 * annals, and the tests after it take up lapse, rivals, loyalty and the council.
 */
#include "realm/proposals.h"

#include <functional>
#include <optional>

#include <gmock/gmock.h>

#include "realm/costs.h"
#include "realm/council.h"
#include "realm/enactment.h"
#include "state/codes/character.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/tables.h"
#include "texts/history.h"
#include "support/world_test.h"
#include "turn/month_rules.h"

namespace {

constexpr int treasury = 5'000'000;

// With the ministries empty, prices and months are doubled.
class Proposals : public WorldTest {
 protected:
  Proposals() {
    root::setmoney(treasury);
    dns::ints["nowpro"] = -1;
    // Not a multiple of ten, so the costs also show where a fraction is cut: a tenth of 12345 is
    // 1234, doubled 2468.
    dns::ints["provpopu3"] = 12345;
    dns::ints["army1"] = 10000;
  }

  // Returns the id the proposal was given. The time is in months and is counted down by
  // root::clearpro(true).
  int file(const Record& content, int time = 24) { return root::addpro(proposer.id, content, time); }
  void debate(const Record& content) { dns::ints["nowpro"] = file(content); }
  void enact(const Record& content) {
    debate(content);
    root::acceptpro();
  }
  static int loyalty(const person& p) { return p.getloyalty(dns::kingid()); }
  static person& seat(int post, int shown_loyalty) {
    person& member = make_official(post);
    member.setloyalty(dns::kingid(), shown_loyalty, true);
    return member;
  }

  // Ids follow the order of declaration, on which the constants below rely. The daughter also
  // needs the consort to be made before her.
  person& proposer = make_woman();
  person& consort = make_consort(Rank::NobleConsort);
  person& daughter = make_child(ruler(), consort, {.age = 16, .pjob = Rank::ImperialChild});
  person& hostage = make_person({.sex = Sex::Male, .pjob = Rank::SouthHostage});
};

// The table of kinds is built before any fixture exists, so it cannot read the persons' ids and
// needs them as constants. The test asserts the last one, which fails if the order of making
// changes.
constexpr int consort_id = 3, daughter_id = 4, hostage_id = 5;

struct Kind {
  Record content;
  int opposition;  ///< of an Aloof member with loyalty 50 and Letters 50
  int cost, yearly;
  int history;
  const char* flag;  ///< is switched, or ""
  const char* variable;
  int value;
};

// The values start from the fixture's figures: an army of 10000 becomes 11000 after raising 1000
// and 8000 after disbanding 2000. Quelling unrest takes a fifth of the people, 2469, doubled to
// 4938. The trade, peace and pretender missions to kingdom 1 have a flag each but share one
// countdown, waitkingdom1t0.
const Kind kinds[] = {
    {{Proposal::FoundExam}, 10, 0, 20'000, History::ExamFounded, "pro0", "kejutime", 0},
    {{Proposal::NameHeir, daughter_id}, 0, 0, 0, History::HeirNamed, "", "", 0},
    {{Proposal::NameFirstConsort, consort_id}, 180, 0, 0, History::TakenAsFirstConsort, "", "", 0},
    {{Proposal::WidenExam}, 200, 0, 80'000, History::ExamWidened, "pro3", "", 0},
    {{Proposal::RaiseTroops, 1, 1000}, 100, 16'666, 0, History::TroopsRaised, "", "army1", 11000},
    {{Proposal::DisbandTroops, 1, 2000}, 0, 0, 0, History::TroopsDisbanded, "", "army1", 8000},
    {{Proposal::BuildRulersHall}, 50, 2'000'000, 0, History::HallOrdered, "pal0", "waitpal0", 24},
    {{Proposal::BuildConsortsHall, 2}, 50, 1'400'000, 0, History::HallOrdered, "pal2", "waitpal2", 14},
    {{Proposal::DroughtRelief, 3, 1}, 50, 2468, 0, History::DroughtRelieved, "prov3t0", "", 0},
    {{Proposal::DigCanals, 3, 24}, 50, 2'000'000, 20'000, History::CanalsOrdered, "prov3s0", "waitprov3s0", 24},
    {{Proposal::RepairDikes, 3, 24}, 50, 2468, 0, History::DikesOrdered, "prov3s1", "waitprov3s1", 120},
    {{Proposal::QuellUnrest, 3, 1}, 50, 4938, 0, History::UnrestQuelled, "prov3t1", "", 0},
    {{Proposal::DeclareWar, 1}, 20, 0, 0, History::WarOrdered, "onwar1", "", 0},
    {{Proposal::TradeMission, 1}, 170, 400'000, 0, History::TradeMissionSent, "kingdom1t0", "waitkingdom1t0", 10},
    {{Proposal::PeaceMission, 1}, 175, 200'000, 0, History::PeaceMissionSent, "kingdom1t1", "waitkingdom1t0", 10},
    {{Proposal::AllianceMission, 0}, 180, 200'000, 0, History::AllianceMissionSent, "kingdom0t2", "waitkingdom0t0", 10},
    {{Proposal::GoodwillMission, 0}, 140, 20'000, 0, History::GoodwillMissionSent, "kingdom0t3", "waitkingdom0t0", 10},
    {{Proposal::BackPretender, 1, hostage_id},
     0,
     600'000,
     0,
     History::PretenderSent,
     "kingdom1t4",
     "waitkingdom1t0",
     24},
    {{Proposal::MountainRite}, 50, 400'000, 0, History::MountainRiteOrdered, "pro18", "waitpro18", 12},
    {{Proposal::CompileCanon}, 50, 200'000, 0, History::CanonOrdered, "pro19", "waitpro19", 72},
    {{Proposal::FoundInfirmary}, 50, 300'000, 8000, History::InfirmaryOrdered, "pro20", "waitpro20", 12},
    {{Proposal::TradeOffer, 0}, 30, 0, 0, History::TradeAccepted, "kingdom0s0", "waitkingdom0s0", 0},
    {{Proposal::PeaceOffer, 1}, 30, 0, 0, History::PeaceAccepted, "kingdom1s1", "waitkingdom1s1", 120},
    {{Proposal::AllianceOffer, 0}, 30, 0, 0, History::AllianceAccepted, "kingdom0s2", "waitkingdom0s2", 120},
    {{Proposal::Voyage}, 50, 1'000'000, 0, History::VoyageOrdered, "pro24", "waitpro24", 119},
};

class EveryProposal : public Proposals, public testing::WithParamInterface<int> {};

TEST_P(EveryProposal, IsJudgedPaidForAndCarriedOut) {
  const Kind& kind = kinds[GetParam()];
  ASSERT_EQ(hostage.id, hostage_id);
  // Relief and quelling switch these off, so they must be raised beforehand. The flag is checked
  // for having changed, not for being true.
  for (const char* trouble : {"prov3t0", "prov3t1"}) dns::flags[trouble] = true;
  // Founding the exam sets this to 0, which would not show if it began there.
  dns::ints["kejutime"] = 7;
  const bool flag_before = dns::flags[kind.flag];
  debate(kind.content);

  person& member = seat(Post::ChiefCounsellor, 50);
  EXPECT_EQ(take_stance(member.id)->opposition, kind.opposition);
  for (const char* setting : {"0", "1"}) {
    use_language(setting);
    EXPECT_FALSE(dns::getprocontent(kind.content).empty());
    for (const int character : {Character::Wily, Character::Gentle, Character::Spirited, Character::Aloof}) {
      member.cha = character;
      // The count is written straight into the proposal, so the lines for a member who has been
      // talked to are looked up as well as the first: 46 counts, 4 characters and 2 languages make
      // 368 lookups for a kind.
      for (int talks = 0; talks <= 45; ++talks) {
        proposal_under_debate()->talk.set(member.id, talks);
        EXPECT_TRUE(dns::has_text(take_stance(member.id)->line));
      }
    }
  }
  // The seat is emptied before anything is priced, so that the costs are reckoned with no official
  // in post, as the table expects.
  member.changejob(Post::Dismissed);

  // With the draws held at one value, chance cannot move the sums and months that the table
  // expects.
  const auto highest = ForcedDraws::always(0.999f);
  EXPECT_EQ(dns::getpromoneyyear(kind.content), kind.yearly);
  const std::string decree = root::acceptpro();  // in English, the language set last
  EXPECT_FALSE(decree.empty());
  // The yearly cost is not taken here: founding the exam costs 20,000 a year and nothing on the
  // day.
  EXPECT_EQ(treasury - root::money(), kind.cost);
  EXPECT_EQ(last_history(proposer, History::ProposalPassed).from(3), kind.content);
  ASSERT_TRUE(has_history(ruler(), kind.history));
  Record entry{ruler().id, 1, 1};  // owner and date, before the code
  entry.append(last_history(ruler(), kind.history));
  const std::optional<Segments> annals = history::re(entry);
  ASSERT_TRUE(annals);
  EXPECT_THAT(plain_text(*annals), testing::HasSubstr(decree)) << "the decree is announced as the annals tell it";
  EXPECT_EQ(dns::flags.get(kind.flag) != flag_before, *kind.flag != '\0');
  EXPECT_EQ(dns::ints.get(kind.variable), kind.value);
}

// The end of the range is exclusive, so rows 0 to 24 are run. A row added to the table is not
// tested until this number grows with it.
INSTANTIATE_TEST_SUITE_P(Proposals, EveryProposal, testing::Range(0, 25));

TEST_F(Proposals, LapseAsARefusalAndGiveUpTheirId) {
  const int before = loyalty(proposer);
  dns::ints["nowpro"] = file({Proposal::MountainRite}, 2);
  file({Proposal::FoundExam}, pro::never_lapses);
  // One pass with time brings the 2 months down to 1 and the two without leave it there, so both
  // proposals are still filed. The next pass with time uses up the last month.
  for (const bool withtime : {true, false, false}) root::clearpro(withtime);
  EXPECT_EQ(dns::pros.size(), 2);

  root::clearpro(true);
  EXPECT_TRUE(has_history(proposer, History::ProposalRefused));
  EXPECT_EQ(loyalty(proposer), before - 5);
  EXPECT_EQ(dns::ints.get("nowpro"), -1);
  EXPECT_EQ(dns::pros[1].time, pro::never_lapses);
  // The id 0 that was given up is handed out again. The keys keep the order of filing, so 1 now
  // comes first.
  EXPECT_EQ(file({Proposal::Voyage}), 0);
  EXPECT_EQ(dns::pros.keys(), (Record{1, 0}));
}

TEST_F(Proposals, AreDroppedInSilenceWhenMoot) {
  // The cases share one world, and what one changes stays changed for the next. The drought case
  // leaves prov3t1 raised, which the unrest case needs until its own step lowers it. The
  // proposer's death comes last because she files all the others.
  const std::pair<Record, std::function<void()>> cases[] = {
      {{Proposal::NameHeir, daughter.id}, [&] { daughter.mo = proposer.id; }},
      {{Proposal::NameFirstConsort, consort.id}, [&] { ruler().setage(17); }},
      {{Proposal::DroughtRelief, 3, 1}, [] { dns::flags["prov3t1"] = true; }},
      {{Proposal::QuellUnrest, 3, 1}, [] { dns::flags["prov3t1"] = false; }},
      {{Proposal::DeclareWar, 0}, [] { dns::flags["kingdom0s1"] = true; }},
      {{Proposal::TradeOffer, 0}, [] { dns::flags["onwar0"] = true; }},
      {{Proposal::BackPretender, 1, hostage.id}, [&] { hostage.setlive(false); }},
      {{Proposal::Voyage}, [&] { proposer.setlive(false); }},
  };
  for (const auto& [content, overtake] : cases) {
    file(content);
    // The proposal has to survive a pass first, so that its going after overtake() can be put down
    // to that step alone.
    root::clearpro(false);
    EXPECT_EQ(dns::pros.size(), 1) << content[0];
    overtake();
    root::clearpro(false);
    EXPECT_TRUE(dns::pros.empty()) << content[0];
  }
  EXPECT_FALSE(has_history(proposer, History::ProposalRefused));
}

TEST_F(Proposals, AnEnvoyGoesHomeWithEitherAnswer) {
  const person& khan = make_person({.pjob = Rank::NorthKing});
  const person& king = make_person({.pjob = Rank::SouthKing});
  const int before = loyalty(king);
  root::refusepro(dns::pros[file({Proposal::AllianceOffer, 1})]);
  EXPECT_EQ(loyalty(king), before - 5);
  EXPECT_EQ(proposer.pjob(), Rank::SouthRoyalChild);
  EXPECT_EQ(last_event(Event::WentToKingdom), (Record{Event::WentToKingdom, 1, proposer.id}));

  // The treaty with kingdom 1 must sweep away the call for war on it, while the call for war on
  // kingdom 0 shows that the sweep goes no further.
  const int war_on_ally = file({Proposal::DeclareWar, 1});
  const int war_on_other = file({Proposal::DeclareWar, 0});
  dns::ints["kingdom1onenvoy"] = 6;
  enact({Proposal::AllianceOffer, 1});
  // The refusal above took 5 and the treaty gives 6, hence before + 1. The khan is measured
  // against the king's first figure, so the two must begin with the same loyalty.
  EXPECT_EQ(loyalty(king), before + 1);
  EXPECT_EQ(loyalty(khan), before - 10);
  EXPECT_EQ(proposer.pjob(), Rank::SouthNoble);
  EXPECT_EQ(proposer.pos, Place::SouthKingdom);
  EXPECT_EQ(dns::ints.get("kingdom1onenvoy"), 0);
  EXPECT_FALSE(dns::pros.contains(war_on_ally));
  EXPECT_TRUE(dns::pros.contains(war_on_other));
}

TEST_F(Proposals, AnHeirAndAFirstConsortAreResentedByTheirRivals) {
  // Twelve is old enough to resent an heir and eleven is not, so the two children stand on either
  // side of the limit.
  const person& rival = make_child(ruler(), consort, {.age = 12});
  const person& infant = make_child(ruler(), consort, {.age = 11});
  file({Proposal::NameHeir, rival.id});
  enact({Proposal::NameHeir, daughter.id});
  EXPECT_EQ(dns::rejobp(Post::Heir), daughter.id);
  EXPECT_EQ(dns::repjobp(Rank::Heir), daughter.id);
  EXPECT_TRUE(has_history(rival, History::ResentedHeir));
  EXPECT_FALSE(has_history(infant, History::ResentedHeir));
  // Naming an heir also clears the rival's own nomination, which was filed first and is not the
  // one enacted.
  EXPECT_TRUE(dns::pros.empty());

  person& jealous = make_consort(Rank::PureConsort);
  const person& content = make_consort(Rank::WorthyConsort);
  // A loyalty below zero toward the chosen consort is what sets this one apart; the other is left
  // as made and feels no resentment.
  jealous.setloyalty(consort.id, -1);
  enact({Proposal::NameFirstConsort, consort.id});
  EXPECT_EQ(dns::repjobp(Rank::FirstConsort), consort.id);
  EXPECT_EQ(ruler().par, consort.id);
  EXPECT_TRUE(has_history(jealous, History::ResentedFirstConsort));
  EXPECT_FALSE(has_history(content, History::ResentedFirstConsort));
}

TEST_F(Proposals, ACommanderNeverWelcomesACut) {
  const person& commander = seat(army_post(1), 50);
  enact({Proposal::DisbandTroops, 1, 3000});
  EXPECT_EQ(loyalty(commander), 42);
  // The first cut took 3000 men and 8 points of loyalty and left 7000. Taking 9000 from those
  // would go below zero, so the army is held at 1 instead.
  enact({Proposal::DisbandTroops, 1, 9000});
  EXPECT_EQ(dns::ints.get("army1"), 1);
  const int embittered = loyalty(commander);
  EXPECT_LT(embittered, 42);
  // An army without a single man is the edge case for a raise: it must still work and still please
  // the commander.
  dns::ints["army1"] = 0;
  enact({Proposal::RaiseTroops, 1, 500});
  EXPECT_GT(loyalty(commander), embittered);
}

TEST_F(Proposals, TradeIsDescribedWithTheProvinceThatGains) {
  EXPECT_NE(dns::getprocontent({Proposal::TradeMission, 0}).find(af("province", Place::Liangzhou)), std::string::npos);
}

TEST_F(Proposals, APriceIsNotRoundedDownToTenThousands) {
  use_language("0");
  // A tenth of 745,000 is 74,500, doubled 149,000, which is 14.90 in units of ten thousand. Cut to
  // whole units it would read 14.
  dns::ints["provpopu3"] = 745'000;
  EXPECT_NE(dns::getprocontent({Proposal::RepairDikes, 3, 24}).find("14.90"), std::string::npos);
}

TEST_F(Proposals, PassWithThreeVoicesUnlessTheOverbearingObject) {
  // The two at 100 agree from the start. The one at 92 has an opposition of 8, so a first talk,
  // worth 5, is not enough and the second gives the third voice. The one at 50 stays opposed
  // throughout.
  seat(Post::LeftChancellor, 100);
  seat(Post::RightChancellor, 100);
  person& stubborn = seat(dns::gover[3], 50);
  const person& wavering = seat(dns::gover[4], 92);
  debate({Proposal::MountainRite});
  EXPECT_EQ(put_to_vote().outcome, Vote::Opposed);
  EXPECT_EQ(dns::ints.get("checkprotid"), wavering.id);
  persuade(wavering.id);
  EXPECT_FALSE(council_agrees());
  persuade(wavering.id);
  EXPECT_TRUE(council_agrees());

  // An objector with isbahu set stops the proposal even against three voices, and checkprotid then
  // names this member and not the wavering one.
  stubborn.isbahu = true;
  EXPECT_FALSE(root::checkpro());
  EXPECT_EQ(dns::ints.get("checkprotid"), stubborn.id);
  stubborn.isbahu = false;

  // A lack of money leaves the proposal filed and under debate, so the same one can pass once the
  // treasury is full again.
  root::setmoney(0);
  EXPECT_EQ(put_to_vote().outcome, Vote::TooDear);
  root::setmoney(treasury);
  EXPECT_EQ(put_to_vote().outcome, Vote::Passed);
  EXPECT_TRUE(dns::pros.empty());
  EXPECT_EQ(dns::ints.get("nowpro"), -1);
}

TEST_F(Proposals, TheVigourLeftAtTheMonthsEndIsSpentOnTheCouncil) {
  seat(Post::LeftChancellor, 100);
  seat(Post::RightChancellor, 100);
  seat(dns::gover[4], 92);
  debate({Proposal::MountainRite});
  root::setmoney(treasury);
  // A talk costs 5 vigour, so 9 pays for one and leaves 4. The opposition of 8 falls to 3, and the
  // debate stays open.
  root::sethp(9);
  turn::settle_debate();
  EXPECT_EQ(root::hp(), 4);
  EXPECT_NE(dns::ints.get("nowpro"), -1);

  // One more talk removes the remaining 3. With three voices the proposal passes, and the other 15
  // points of vigour are kept.
  root::sethp(20);
  turn::settle_debate();
  EXPECT_EQ(root::hp(), 15);
  EXPECT_EQ(dns::ints.get("nowpro"), -1);
}

TEST_F(Proposals, TheStancesTakenOnAnEarlierProposalCountForNothing) {
  for (const int post : {Post::LeftChancellor, Post::RightChancellor, Post::ChiefCounsellor}) seat(post, 50);
  // Zeros left in the store would read as agreement and carry the vote, so it has to reckon the
  // stances afresh. A seat with nobody in it is stored as -1, which keeps it apart from a member
  // who agrees.
  for (const int post : dns::gover) dns::ints[key("goveropp", post)] = 0;
  debate({Proposal::MountainRite});
  EXPECT_EQ(put_to_vote().outcome, Vote::Opposed);
  EXPECT_EQ(dns::ints.get(key("goveropp", Post::LeftChancellor)), 50);
  EXPECT_EQ(dns::ints.get(key("goveropp", dns::gover[4])), -1);
}

TEST_F(Proposals, AVoteCountsNeitherTheDismissedNorADeadCandidate) {
  seat(Post::LeftChancellor, 100);
  seat(Post::RightChancellor, 100);
  person& third = seat(Post::ChiefCounsellor, 100);
  debate({Proposal::NameHeir, daughter.id});
  ASSERT_TRUE(root::checkpro());
  // The council had agreed with exactly three voices. With one of them gone, the vote must count
  // again and find two.
  third.setjob(Post::None);
  EXPECT_EQ(put_to_vote().outcome, Vote::Opposed);

  // The third voice is given back so that the candidate's death is the one thing left to stop the
  // vote.
  third.setjob(Post::ChiefCounsellor);
  daughter.setlive(false);
  EXPECT_EQ(put_to_vote().outcome, Vote::Moot);
  EXPECT_EQ(daughter.pjob(), Rank::ImperialChild);
}

}  // namespace
