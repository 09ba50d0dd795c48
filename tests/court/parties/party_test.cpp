/*
 * Checks how court parties gather guests, run and leave their mark on people, using a world kept
 * in the globals of dns. A test makes its people, then opens a party with a chosen or computed
 * guest list, or holds one whole through cparty, and reads the outcome from histories, gossip,
 * loyalties and flags. The running party lives in shared state such as partyp, partype and
 * partywiner, so it must be opened before an incident or a result is asked for. Where an outcome
 * hangs on chance, ForcedDraws hands out listed draws first and a fallback after them, so the
 * order in which the game draws matters to these tests.
 */
#include "court/parties/party.h"

#include <gmock/gmock.h>

#include "core/numbers.h"
#include "court/parties/conception.h"
#include "court/parties/gathering.h"
#include "court/parties/guests.h"
#include "court/parties/incidents.h"
#include "court/parties/offences.h"
#include "person/family.h"
#include "person/kinship.h"
#include "state/codes/accusation.h"
#include "state/codes/character.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/punishment.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "support/real_world.h"
#include "support/world_test.h"
#include "texts/history.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// Fails every chance.
constexpr float never = 0.999f;

// The helpers write to the same globals the tests read, so opening a second party within a test
// replaces the first one's guests.
class Parties : public WorldTest {
 protected:
  // Puts an exact guest list in place without going through cpartyp. The list is assigned after
  // open_party, so whatever opening does to partyp cannot alter it.
  static void seat(Record party, IdList guests) {
    open_party(std::move(party));
    dns::partyp = std::move(guests);
  }

  // Lets cpartyp choose the guests for the open party and returns a copy, which a later party
  // cannot change under the caller.
  static IdList guests_of(Record party, int pos = Place::Capital) {
    open_party(std::move(party));
    dns::cpartyp(pos);
    return dns::partyp;
  }

  // Loyalty is kept separately on each side, so both directions are set. A test that needs a
  // one-sided feeling overwrites one of them afterwards.
  static void befriend(person& a, person& b, int loyalty = 60) {
    a.setloyalty(b.id, loyalty);
    b.setloyalty(a.id, loyalty);
  }

  static void enamour(person& a, person& b, int love = 80) {
    a.setlove(b.id, love);
    b.setlove(a.id, love);
  }

  // Leaves the pair promised but still to be married: waitm goes on top of wed, and the marriage
  // is completed when the wedding's result is worked out.
  static void betroth(person& a, person& b) {
    wed(a, b);
    a.waitm = b.waitm = 1;
  }

  // Builds a record with the people its kind needs, in the order kind, host, principals. The
  // comparisons rely on the numeric order of the Party codes, so a new code placed among them may
  // fall into the wrong branch.
  static Record party_of_kind(int kind) {
    // Kinds up to WinterSacrifice have no host, which is written as -1.
    if (kind <= Party::WinterSacrifice) return {kind, -1};
    const int host = random_pick(dns::allofficer.keys());
    if (kind == Party::Sermon) return {kind, host, dns::getjob9person(host)};
    // Outside the range from Wedding to Funeral, a host alone is enough.
    if (!between(kind, Party::Wedding, Party::Funeral)) return {kind, host};
    person& principal = make_woman(kind == Party::FirstBirthday ? 1 : 25);
    // A funeral is held for someone already dead, so the principal must die before the record is
    // used.
    if (kind == Party::Funeral) principal.setlive(false);
    if (kind != Party::Wedding) return {kind, host, principal.id};
    person& groom = make_man(25);
    betroth(principal, groom);
    return {kind, host, principal.id, groom.id};
  }
};

// Chance is left free here, hence the 20 rounds for each kind: they give rarer turns of events an
// opportunity to show up.
TEST_F(Parties, EveryKindIsHeldOffScreenAndCanBeTold) {
  load_real_world();
  for (int kind = Party::YearEndFeast; kind <= Party::HuntingTrip; ++kind) {
    SCOPED_TRACE(kind);
    // Starting each kind with no records means that the check for a non-empty history below speaks
    // for this kind alone.
    clear_records();
    for (int round = 0; round < 20; ++round) {
      dns::cliveperson();
      const Record party = party_of_kind(kind);
      dns::cparty(party, Place::Capital, true);
      // With -1 as host there is nobody to credit, so the history is looked for only when the
      // party has one.
      EXPECT_TRUE(party[1] == -1 || has_history(who(party[1]), History::GaveParty));
    }
    EXPECT_FALSE(dns::allhistory.empty());
    for (const Record& entry : dns::allhistory) EXPECT_TRUE(history::re(entry)) << to_string(entry);
    for (const person& p : dns::persons) {
      EXPECT_TRUE(parties::is_unmarked(p)) << p.id;
      // Reads as an implication: whoever is not an adult must have no love, which findlove reports
      // as -1.
      EXPECT_TRUE(is_adult(p) || p.findlove() == -1) << p.id;
    }
  }
}

// With every chance failing, whatever the host gains comes from holding the party itself and not
// from a lucky incident.
TEST_F(Parties, TheHostIsCreditedUnlessThePartyCannotBeHeld) {
  const auto draws = ForcedDraws::always(never);
  person& host = make_woman();
  person& monk = make_person({.sex = Sex::Male, .job = Post::Monk});
  // The same sermon succeeds further down in the capital, so the place alone stops this one.
  dns::cparty({Party::Sermon, host.id, monk.id}, Place::NorthKingdom, true);
  // No one bears the id 999. A missing principal stops the birthday, and a missing second partner
  // stops the wedding after it.
  dns::cparty({Party::Birthday, host.id, 999}, Place::Capital, true);
  dns::cparty({Party::Wedding, host.id, monk.id, 999}, Place::Capital, true);
  EXPECT_TRUE(host.history.empty());

  dns::cparty({Party::Sermon, host.id, monk.id}, Place::Capital, true);
  EXPECT_EQ(last_history(host, History::GaveParty),
            record_of(History::GaveParty, titled(host), Party::Sermon, titled(monk), 0, 0));
  EXPECT_EQ(host.pre(), 2);
  EXPECT_EQ(monk.pre(), 2);
}

// Every invited friend carries one trait that may keep her away, such as age, mourning, illness,
// pregnancy, rank or distance, so a name in a list shows which trait that occasion tolerates.
TEST_F(Parties, GuestListsFollowTheOccasion) {
  person& host = make_woman();
  person& near_friend = make_woman();
  person& her_friend = make_woman();
  person& elder = make_woman(60);
  person& mourner = make_woman();
  person& invalid = make_woman();
  person& expectant = make_woman();
  person& consort = make_consort(Rank::Attendant);
  person& abroad = make_person({.pos = Place::Jizhou});
  // The host has no tie to her_friend, who can therefore come only through near_friend.
  for (person* p : {&near_friend, &elder, &mourner, &invalid, &expectant, &consort, &abroad}) befriend(host, *p);
  // Even a loyalty of 100 does not bring the ruler onto any of the lists below.
  host.setloyalty(ruler().id, 100);
  befriend(near_friend, her_friend);
  mourner.mourning = 3;
  invalid.tags.insert(Tag::Ill);
  invalid.setskill0(90);
  expectant.tags.insert(Tag::Pregnant);

  // The order is part of the check: the host, then her friend, then the friend's friend.
  EXPECT_THAT(guests_of({Party::PoloMatch, host.id}), ElementsAre(host.id, near_friend.id, her_friend.id));
  // The hunt admits the consort but not the expectant mother; the poetry gathering does the
  // reverse.
  EXPECT_THAT(guests_of({Party::HuntingTrip, host.id}),
              ElementsAre(host.id, near_friend.id, her_friend.id, consort.id));
  EXPECT_THAT(guests_of({Party::PoetryGathering, host.id}),
              ElementsAre(host.id, near_friend.id, her_friend.id, expectant.id));
  // With no host to start from, guests come from the court at large, so their order is left open.
  // The elder and the mourner are welcome here, unlike at the three parties above.
  EXPECT_THAT(guests_of({Party::YearEndFeast, -1}),
              UnorderedElementsAre(host.id, near_friend.id, her_friend.id, elder.id, mourner.id, expectant.id));
  // Drawing up this list also settles partywiner, and it falls to the ill woman with 90 in
  // setskill0 although she is not among the guests. It is read before another party is opened.
  EXPECT_EQ(dns::partywiner, invalid.id);

  elder.setlive(false);
  const IdList funeral = guests_of({Party::Funeral, host.id, elder.id});
  // The test made no monk, so the one heading the list is known by his post and not by an id, and
  // the remaining guests are compared from index 1.
  EXPECT_EQ(who(funeral[0]).job(), Post::Monk);
  EXPECT_THAT(funeral.from(1), UnorderedElementsAre(host.id, near_friend.id, mourner.id, expectant.id, consort.id));
  // A funeral for someone who does not exist yields an empty list, without even the host.
  EXPECT_TRUE(guests_of({Party::Funeral, host.id, 999}).empty());
}

// The shared friend can be reached by two paths. Closing one must not shut her out, and she must
// not be listed twice. The friend aged 50 has both paths open and still stays away.
TEST_F(Parties, AFriendOfTwoFriendsComesWithTheOneSheDoesNotDislike) {
  person& host = make_woman();
  person& first = make_woman();
  person& second = make_woman();
  person& shared = make_woman();
  person& too_old = make_woman(50);
  for (person* friend_of_host : {&first, &second}) {
    befriend(host, *friend_of_host);
    befriend(*friend_of_host, shared);
    befriend(*friend_of_host, too_old);
  }
  // Only her own feeling drops; the first friend still has 60 for her. It is thus the view of the
  // one being brought that closes the path.
  shared.setloyalty(first.id, -10);
  EXPECT_THAT(guests_of({Party::PoloMatch, host.id}), ElementsAre(host.id, first.id, second.id, shared.id));
}

// One who came and died before the guests mingle is on the list still, but is nobody's company.
TEST_F(Parties, AGrudgeIsAiredOnlyAtAGrownEnemyWhoCameAndLives) {
  struct Case {
    bool came;
    bool died;
  };
  for (const auto [came, died] : {Case{true, false}, {true, true}, {false, false}}) {
    SCOPED_TRACE(testing::Message() << "came " << came << ", died " << died);
    person& guest = make_woman();
    person& friend_ = make_woman();
    // He is hated as much as the enemy and is always present, so his age of 12 is what spares him.
    person& young_foe = make_man(12);
    person& enemy = make_man();
    young_foe.cha = enemy.cha = Character::Wily;  // either would be slighted, were he chosen
    befriend(guest, friend_);
    guest.setloyalty(young_foe.id, -50);
    guest.setloyalty(enemy.id, -50);
    IdList guests{guest.id, friend_.id, young_foe.id};
    if (came) guests.push_back(enemy.id);
    seat({Party::PoetryGathering, friend_.id}, guests);
    if (died) enemy.setlive(false);
    const ForcedDraws draws({0.25f, 0.1f}, never);  // a grudge, and the first who might be its object
    // Calling mingle for one guest keeps the other guests from using up the two listed draws.
    parties::mingle(parties::Gathering(), guest);
    EXPECT_EQ(has_history(guest, History::SlightedAtParty), came && !died);
    EXPECT_EQ(has_history(enemy, History::SlightedAtParty), came && !died);
    EXPECT_FALSE(has_history(young_foe, History::SlightedAtParty));
  }
}

TEST_F(Parties, RetainersAreRecruitedOnlyWhenNeeded) {
  person& host = make_woman();
  const int before = dns::persons.size();
  EXPECT_EQ(dns::getjob6person(host.id, 3).size(), 3);
  // Asking for three retainers adds four people, one more than the list returned.
  EXPECT_EQ(dns::persons.size(), before + 4);

  const int monk = dns::getjob9person(host.id);
  // A monk is kept while the host's loyalty to him is above 30: at 31 the same one returns, at 30
  // another takes his place.
  host.setloyalty(monk, 31);
  EXPECT_EQ(dns::getjob9person(host.id), monk);
  host.setloyalty(monk, 30);
  EXPECT_NE(dns::getjob9person(host.id), monk);
}

// A draw of 0 passes every chance, so a result of 0 from getpreg comes from a rule and not from
// bad luck.
TEST_F(Parties, TheLesserOfTwoAdultsConceives) {
  const auto draws = ForcedDraws::always(0);
  auto [wife, husband] = make_couple(25);
  EXPECT_EQ(dns::getpreg(wife, make_man(17), 1), 0);
  // The flag goes to the partner with the lower eff, whatever the sex: at 200 against 100 it is
  // the husband who carries it.
  wife.eff = 200;
  husband.eff = 100;
  EXPECT_EQ(dns::getpreg(wife, husband, 0), 1);
  EXPECT_TRUE(husband.hasflag(Flag::Pregnancy0));
  EXPECT_FALSE(husband.hasflag(Flag::ConceivedOutOfWedlock));
  // A pregnancy already under way rules out another for the couple.
  EXPECT_EQ(dns::getpreg(wife, husband, 0), 0);

  person& princess = make_child(ruler(), make_consort(Rank::FirstConsort), {.age = 20});
  person& lover = make_man(25);
  // By eff alone the princess would carry the child. As the ruler's daughter she does not, and the
  // lover gets the flag with par0 naming her.
  lover.eff = princess.eff + 100;
  EXPECT_EQ(dns::getpreg(princess, lover, 0), 1);
  EXPECT_TRUE(lover.hasflag(Flag::ConceivedOutOfWedlock));
  EXPECT_EQ(lover.par0, princess.id);
}

TEST_F(Parties, CompromisedAdultsAreBetrothedIfTheyMay) {
  const auto draws = ForcedDraws::always(0);
  person& host = make_woman(50);
  person& woman = make_woman(20);
  person& youth = make_man(17);
  person& man = make_man(20);
  seat({Party::FlowerFeast, host.id}, {woman.id, youth.id});
  // At 17 the youth is too young to be compromised, so no pair can be formed and no incident is
  // set even though every chance passes.
  dns::creatpartyevent(PartyIncident::Compromised);
  EXPECT_EQ(dns::partyevent, PartyIncident::None);

  // Adding to the open party keeps its host, who pays for the scandal below.
  dns::partyp.push_back(man.id);
  dns::creatpartyevent(PartyIncident::Compromised);
  // The pair is closed by -1, the same shape in which the test fills partype by hand further down.
  ASSERT_THAT(dns::partype, ElementsAre(woman.id, man.id, -1));
  dns::partyeventresult(dns::partyevent);
  EXPECT_EQ(woman.par, man.id);
  EXPECT_EQ(host.pre(), -2);

  person& other = make_woman(20);
  // The man is betrothed by now, so this woman cannot be matched with him: she stays without a
  // partner and ends at -10.
  dns::partype = {other.id, man.id, -1};
  dns::partyeventresult(PartyIncident::Compromised);
  EXPECT_EQ(other.par, -1);
  EXPECT_EQ(other.pre(), -10);
}

TEST_F(Parties, TheLastAffairIsExposedAndCostsAMonkHisVows) {
  const auto draws = ForcedDraws::always(never);
  person& host = make_woman(50);
  person& first = make_woman();
  person& last = make_woman();
  person& monk = make_person({.sex = Sex::Male, .job = Post::Monk});
  enamour(first, make_man());
  // The monk is not seated. One lover among the guests is enough for the affair to come out, and
  // the absent one still pays for it.
  enamour(last, monk);
  seat({Party::PoetryGathering, host.id}, {first.id, last.id});
  dns::creatpartyevent(PartyIncident::AffairExposed);
  ASSERT_THAT(dns::partype, ElementsAre(last.id, monk.id, -1));
  dns::partyeventresult(dns::partyevent);
  EXPECT_EQ(monk.job(), Post::None);
  EXPECT_EQ(monk.pre(), -80);
  EXPECT_TRUE(has_history(last, History::LoveCooledByScandal));
  EXPECT_TRUE(has_gossip(Gossip::HostOfScandal));
}

TEST_F(Parties, AContestGoesOnceToTheFirstOfTheBestYoungGuests) {
  const auto draws = ForcedDraws::always(never);
  // With 99 she is the most skilled on the list, yet at 37 she is too old to win.
  person& host = make_person({.age = 37, .skill = 99});
  person& winner = make_person({.skill = 70});
  // The third guest ties with the winner at 70, so the earlier place on the list decides.
  seat({Party::PoloMatch, host.id}, {host.id, winner.id, make_person({.skill = 70}).id});
  EXPECT_EQ(dns::partyeventresult(PartyIncident::PoloContest), winner.id);
  // The contest has been settled by the call above. With partyeventh set, working out the party's
  // result must still leave only one win on record.
  dns::partyeventh = true;
  dns::cpartyresult();
  EXPECT_EQ(count_history(winner, History::WonPoloMatch), 1);

  seat({Party::Sermon, host.id, winner.id}, {winner.id});
  EXPECT_EQ(dns::partyeventresult(PartyIncident::DoctrineDebate), winner.id);
  // A debate returns its winner but leaves partywiner unset, unlike a prize that guests pay court
  // over.
  EXPECT_EQ(dns::partywiner, -1);
}

TEST_F(Parties, OnlyAdultsLoseTheirHeartsToAWinnerButTheYoungStillAdmire) {
  const auto draws = ForcedDraws::always(0);
  person& winner = make_man(20);
  person& woman = make_woman(20);
  person& girl = make_woman(12);
  person& boy = make_man(15);
  seat({Party::PoetryGathering, make_woman(50).id}, {winner.id, woman.id, girl.id});
  dns::partywiner = winner.id;
  parties::pay_court(parties::Gathering(), woman);
  parties::pay_court(parties::Gathering(), girl);
  EXPECT_TRUE(has_history(woman, History::FellForWinner));
  EXPECT_TRUE(has_history(girl, History::AdmiredWinner));
  EXPECT_FALSE(has_history(girl, History::FellForWinner));
  EXPECT_EQ(girl.getlove(winner.id), 0);

  // Now the winner is the child and the admirer the adult, which shows that both must be grown.
  // Neither is seated: pay_court goes by partywiner.
  dns::partywiner = boy.id;
  person& widow = make_woman(30);
  parties::pay_court(parties::Gathering(), widow);
  EXPECT_TRUE(has_history(widow, History::AdmiredWinner));
  EXPECT_EQ(widow.getlove(boy.id), 0);
}

TEST_F(Parties, AGuestPastFortySixFallsOnlyForAnEntertainerWithinTenYearsOfHerAge) {
  const auto draws = ForcedDraws::always(0);
  person& widow = make_woman(50);
  // Her 50 years against his 30 leave a gap of 20, which is too wide. The other two, at 40, sit
  // exactly on the limit of ten.
  person& dancer = make_person({.sex = Sex::Male, .age = 30, .job = Post::Dancer});
  person& singer = make_person({.sex = Sex::Male, .age = 40, .job = Post::Singer});
  person& musician = make_person({.sex = Sex::Male, .age = 40, .job = Post::Musician});
  // The singer's age would do, so this dislike is what rules him out and leaves the musician.
  widow.setloyalty(singer.id, -10);
  seat({Party::FlowerFeast, make_man(40).id}, {widow.id, dancer.id, singer.id, musician.id});
  parties::seek_romance(parties::Gathering(), widow);
  EXPECT_EQ(count_history(widow, History::FellForEntertainer), 1);
  EXPECT_EQ(last_history(widow, History::FellForEntertainer).back(), musician.id);
  EXPECT_TRUE(has_history(musician, History::FellForEntertainer));
  EXPECT_GE(widow.getlove(musician.id), 60);
  EXPECT_EQ(widow.getlove(dancer.id), 0);
  EXPECT_EQ(widow.getlove(singer.id), 0);
}

TEST_F(Parties, LoversCourtAndGrieve) {
  const auto draws = ForcedDraws::always(never);
  person& suitor = make_man();
  person& beloved = make_woman();
  person& rival = make_man();
  suitor.cha = Character::Spirited;
  // Affection runs one way along a chain, 80 from suitor to beloved and 100 from her to the rival,
  // so the suitor's gift is refused.
  suitor.setlove(beloved.id, 80);
  beloved.setlove(rival.id, 100);
  seat({Party::YearEndFeast, -1}, {suitor.id, beloved.id});
  dns::partywiner = suitor.id;
  dns::cpartyresult();
  EXPECT_TRUE(has_history(beloved, History::GavePrizeToBeloved));
  EXPECT_TRUE(has_history(suitor, History::DeclinedLoveToken));
  EXPECT_EQ(beloved.getlove(suitor.id), 0);

  // The betrothal waits until the feast has been worked out, so the gift was refused by a woman
  // not yet promised to anyone.
  betroth(rival, beloved);
  seat({Party::Wedding, make_woman(50).id, rival.id, beloved.id}, {suitor.id, rival.id, beloved.id});
  dns::cpartyresult();
  EXPECT_TRUE(beloved.ismarried(false));
  EXPECT_EQ(last_history(suitor, History::ChallengedRivalAtWedding),
            record_of(History::ChallengedRivalAtWedding, titled(suitor), beloved.id, rival.id));
}

TEST_F(Parties, TheWeddingNightBelongsToThePairThatMarried) {
  const Couple parents = make_couple(50);
  person& bride = make_child(parents, {.age = 25});
  person& sister = make_child(parents, {.age = 24});
  person& groom = make_man(25);
  betroth(bride, groom);
  // The bride's heart is elsewhere and she stands 200 above her sister in eff; the outcome is that
  // the sister marries in her place.
  bride.setlove(make_man(25).id, 100);
  bride.blacknum = 200;
  bride.eff = sister.eff + 200;
  seat({Party::Wedding, parents.wife.id, bride.id, groom.id}, {});
  const auto draws = ForcedDraws::always(0.5f);
  dns::cpartyresult();
  // Without the exchange of brides the gossip check would prove nothing. The party record still
  // names the first bride, so the gossip must follow the groom's actual partner.
  ASSERT_EQ(groom.par, sister.id);
  EXPECT_THAT(last_gossip(Gossip::LovelessWedding), ElementsAre(Gossip::LovelessWedding, sister.id, groom.id));
}

TEST_F(Parties, ABrideKilledAtHerWeddingHasNoWeddingNight) {
  person& bride = make_woman(25);
  person& groom = make_man(25);
  betroth(bride, groom);
  // The enemy is not on the guest list; a loyalty of -60 is enough to bring about the bride's
  // death from outside.
  make_woman().setloyalty(bride.id, -60);
  seat({Party::Wedding, make_woman(50).id, bride.id, groom.id}, {bride.id});
  const auto draws = ForcedDraws::always(0);
  dns::cpartyresult();
  ASSERT_FALSE(bride.live());
  // A wedding night could end in any of these, so none may be told once the bride is dead.
  for (const int code : {Gossip::HappyWedding, Gossip::OneSidedWedding, Gossip::LovelessWedding,
                         Gossip::ColdWeddingNight, Gossip::FruitlessWeddingNight}) {
    EXPECT_FALSE(has_gossip(code)) << code;
  }
  EXPECT_FALSE(groom.hasflag(Flag::Pregnancy0));
}

// The victim's mother holds a funeral while the birthday is still running. Both use the same
// globals, so the outer party has to be put back afterwards.
TEST_F(Parties, AMurderAndItsFuneralLeaveTheRunningPartyIntact) {
  const Couple parents = make_couple(50);
  person& victim = make_child(parents, {.age = 25});
  person& host = make_woman(50);
  person& enemy = make_woman();
  parents.wife.setloyalty(victim.id, 60);
  parents.wife.eff = 100;
  enemy.setloyalty(victim.id, -60);
  const Record party{Party::Birthday, host.id, host.id};
  seat(party, {victim.id, parents.wife.id});
  // Together with the flag on the mother, this gives the funeral something to overwrite; with
  // empty values a lost state would go unnoticed.
  dns::partype = {host.id};
  parents.wife.addflag(Flag::PartyIncident);
  {
    // The three zeros let the murder through, and the failing fallback then keeps further
    // misfortunes from adding to the outcome.
    const ForcedDraws draws({0, 0, 0}, never);
    parties::risk_misfortunes(parties::Gathering());
  }
  ASSERT_FALSE(victim.live());
  // Proves that the inner party was really held, without which the comparisons below would pass
  // trivially.
  ASSERT_TRUE(has_history(parents.wife, History::GaveParty));
  EXPECT_EQ(dns::partycontent, party);
  // The victim stays on the list after her death, since the list is restored as it was.
  EXPECT_THAT(dns::partyp, ElementsAre(victim.id, parents.wife.id));
  EXPECT_THAT(dns::partype, ElementsAre(host.id));
  EXPECT_TRUE(parents.wife.hasflag(Flag::PartyIncident));
  EXPECT_EQ(host.pre(), -10);
  EXPECT_THAT(last_gossip(Gossip::FoulPlaySuspected), ElementsAre(Gossip::FoulPlaySuspected, victim.id, enemy.id));
}

// The fourth draw picks how the ambush ends, and 5 and 6 are the fatal ends: 0.81 gives 6 and a
// dead prince, while 0.83 gives 2 and a living one. At age 9 a draw of 0.9 gives 0 instead of 5.
TEST_F(Parties, AnAmbushAtTheHuntOpensOneInquiry) {
  struct Case {
    float draw;
    int age, end;
  };
  for (const auto [draw, age, end] : {Case{0.1f, 20, 0},
                                      {0.6f, 20, 1},
                                      {0.81f, 20, 6},
                                      {0.83f, 20, 2},
                                      {0.85f, 20, 3},
                                      {0.87f, 20, 4},
                                      {0.9f, 20, 5},
                                      {0.9f, 9, 0}}) {
    person& prince = make_person({.age = age, .pjob = Rank::Prince});
    person& enemy = make_woman();
    enemy.setloyalty(prince.id, -10);
    seat({Party::SummerHunt, -1}, {prince.id});
    // Clears the inquiry left by the previous row, which would otherwise hold back this row's
    // ambush.
    dns::ints["partyevents0time"] = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
      // Made anew for each attempt, so the second gets the same favourable draws and only the open
      // inquiry can prevent another ambush.
      const ForcedDraws draws({0, 0, 0, draw}, never);
      parties::risk_ambush(parties::Gathering());
    }
    ASSERT_EQ(count_history(prince, History::AmbushedAtHunt), 1);
    EXPECT_EQ(last_history(prince, History::AmbushedAtHunt).back(), end);
    EXPECT_EQ(dns::checklive(prince.id), end < 5);
    EXPECT_EQ(dns::ints.get("partyevents0id2"), enemy.id);
  }
}

// The first draw lets a mishap happen and the second selects it. The table depends on the kind of
// party: 0.45 is a push down a slope on a hunting trip but a disappearance at polo.
TEST_F(Parties, OneDrawChoosesARidersMishap) {
  struct Case {
    int kind;
    float draw;
    int history;
  };
  for (const auto [kind, draw, code] : {Case{Party::HuntingTrip, 0.1f, History::HurtShieldingGuest},
                                        {Party::HuntingTrip, 0.3f, History::KnockedDownByHorse},
                                        {Party::HuntingTrip, 0.45f, History::PushedDownSlope},
                                        {Party::HuntingTrip, 0.55f, History::RescuedFromRiver},
                                        {Party::HuntingTrip, 0.65f, History::FellAtHunt},
                                        {Party::HuntingTrip, 0.75f, History::FellIntoBog},
                                        {Party::HuntingTrip, 0.85f, History::WentMissingAtParty},
                                        {Party::PoloMatch, 0.45f, History::WentMissingAtParty}}) {
    person& rider = make_woman();
    person& companion = make_woman();
    person& enemy = make_woman();
    befriend(rider, companion);
    enemy.setloyalty(rider.id, -10);
    seat({kind, rider.id}, {rider.id, companion.id, enemy.id});
    const ForcedDraws draws({0, draw, 0, 0}, never);
    parties::risk_misfortunes(parties::Gathering());
    EXPECT_TRUE(has_history(rider, code)) << code;
  }
}

TEST_F(Parties, AChildMayBeLostButNotTheRulers) {
  const auto draws = ForcedDraws::always(0);
  const Couple parents = make_couple();
  person& child = make_child(parents);
  person& princess = make_child(ruler(), make_consort(Rank::FirstConsort));
  // Both children face the same passing draws, so descent from the ruler is all that saves the
  // princess. The lost child's mother falls ill without having been a guest.
  seat({Party::YearEndFeast, -1}, {child.id, princess.id});
  parties::risk_misfortunes(parties::Gathering());
  EXPECT_TRUE(child.leave());
  EXPECT_TRUE(parents.wife.hastag(Tag::Ill));
  EXPECT_FALSE(princess.leave());
}

TEST_F(Parties, TheMightyAreAccusedAndTheWeakTakenToTask) {
  const auto draws = ForcedDraws::always(never);
  person& victim = make_woman();
  person& offender = make_woman();
  // A loyalty of 31 towards the offender is enough to drop the matter; at 0 it is pursued.
  victim.setloyalty(offender.id, 31);
  dns::checkfamiapply0(Accusation::Brawling, victim.id, offender.id, 0, 0);
  EXPECT_TRUE(offender.history.empty());

  victim.setloyalty(offender.id, 0);
  dns::checkfamiapply0(Accusation::Brawling, victim.id, offender.id, 0, 0);
  EXPECT_EQ(count_history(victim, History::FamilysChargeCameToNothing), 1);
  // A charge that fails has its price: the offender now resents the one who brought it.
  EXPECT_EQ(offender.getloyalty(victim.id), -10);

  const Couple parents = make_couple(50);
  person& spoilt = make_child(parents, {.age = 20});
  // With 600 on both sides the matter becomes a petition instead of being settled in the family.
  // It names the mother, who answers for her daughter, so the kind changes from Brawling to
  // KinsBrawling.
  victim.eff = parents.wife.eff = 600;
  dns::checkfamiapply0(Accusation::Brawling, victim.id, spoilt.id, 0, 0);
  EXPECT_THAT(dns::apply[Petition::Accusation],
              ElementsAre(Record{Accusation::KinsBrawling, victim.id, parents.wife.id, 1, victim.id}));
}

TEST_F(Parties, EachBrawlerAsksTheOthersFamilyToAnswer) {
  const auto draws = ForcedDraws::always(never);
  for (const bool first_holds_back : {false, true}) {
    SCOPED_TRACE(first_holds_back);
    // Petitions outlast a pass of the loop, and the exact match below would trip over those of the
    // previous one.
    dns::apply[Petition::Accusation].clear();
    person& victim = make_woman();
    const Couple parents = make_couple(50);
    person& spoilt = make_child(parents, {.age = 20});
    victim.eff = parents.wife.eff = 600;
    // Holds back only the victim's side. The mother's counter-charge must go ahead regardless, and
    // it stays plain Brawling because the victim answers for herself.
    if (first_holds_back) victim.setloyalty(parents.wife.id, 31);
    dns::check_both_families(Accusation::Brawling, victim.id, spoilt.id);
    const Record second{Accusation::Brawling, parents.wife.id, victim.id, 1, spoilt.id};
    if (first_holds_back) {
      EXPECT_THAT(dns::apply[Petition::Accusation], ElementsAre(second));
    } else {
      EXPECT_THAT(dns::apply[Petition::Accusation],
                  ElementsAre(Record{Accusation::KinsBrawling, victim.id, parents.wife.id, 1, victim.id}, second));
    }
  }
}

TEST_F(Parties, TheSecondBrawlerAsksOfTheHeadThatResentmentLeavesTheFirst) {
  // The sisters brawl. The younger's quarrel with their mother leaves their father to answer for her; the mother
  // answers for the elder and takes the younger to task, and the younger's resentment spreads to the elder, who
  // falls out with her mother too. The father is then the head of both sides, and takes nobody to task.
  const auto draws = ForcedDraws::always(never);
  person& mother = make_woman(50);
  person& father = make_man(50);
  person& elder = make_child(mother, father, {.age = 22});
  person& younger = make_child(mother, father, {.age = 20});
  mother.eff = 100;
  father.eff = 50;
  // Flattens all ties within the family to 0, so that only the two loyalties set next decide who
  // heads whom.
  for (person* p : {&elder, &younger, &mother, &father}) {
    for (person* other : {&elder, &younger, &mother, &father}) {
      if (p != other) p->setloyalty(other->id, 0);
    }
  }
  younger.setloyalty(mother.id, Enmity);
  // One point above the limit: the mother still heads the elder, but the slightest further
  // resentment tips her over to the father.
  elder.setloyalty(mother.id, Enmity + 1);
  ASSERT_EQ(dns::getbigboss(elder.id), mother.id);
  ASSERT_EQ(dns::getbigboss(younger.id), father.id);
  dns::check_both_families(Accusation::Brawling, elder.id, younger.id);
  EXPECT_EQ(dns::getbigboss(elder.id), father.id);
  EXPECT_EQ(count_history(mother, History::FamilysChargeCameToNothing), 1);
  // Shows that the heads are looked up again after the first charge. With the mother still counted
  // as the elder's head, the father would have had someone to take to task.
  EXPECT_EQ(count_history(father, History::FamilysChargeCameToNothing), 0);
}

TEST_F(Parties, AFamilyWhoseHeadWasPutToDeathAnswersThroughTheNext) {
  const auto draws = ForcedDraws::always(0);
  person& victim = make_woman();
  const Couple parents = make_couple(50);
  person& killer = make_child(parents, {.age = 20});
  victim.eff = parents.wife.eff = parents.husband.eff = 0;
  // At 100 against her parents' 0 the killer heads her own family. Once she is executed the father
  // is next, and it is he who brings the charge that costs the victim her life.
  killer.eff = 100;
  dns::check_both_families(Accusation::AttemptOnLife, victim.id, killer.id);
  EXPECT_FALSE(killer.live());
  EXPECT_FALSE(victim.live());
  EXPECT_EQ(count_history(parents.husband, History::PunishedOnFamilysCharge), 1);
}

TEST_F(Parties, AFamilyCaneABrawlerAndPutsAnAssassinToDeath) {
  const auto draws = ForcedDraws::always(0);
  for (const auto& [kind, punishment] : {std::pair{Accusation::Brawling, Punishment::Caning},
                                        std::pair{Accusation::AttemptOnLife, Punishment::Execution}}) {
    person& victim = make_woman();
    person& offender = make_woman();
    // The setting is the same for both kinds, so the offence alone decides between caning and
    // death.
    dns::checkfamiapply0(kind, victim.id, offender.id, 0, 0);
    EXPECT_EQ(last_history(victim, History::PunishedOnFamilysCharge).back(), punishment);
    EXPECT_EQ(offender.live(), punishment != Punishment::Execution);
  }
}

TEST_F(Parties, TheLostAreRecognisedAndAcceptedOrRefuse) {
  for (const bool refuses : {false, true}) {
    const Couple parents = make_couple(50);
    person& lost = make_child(parents, {.age = 25});
    person& stranger = make_woman(25);
    parents.wife.setloyalty(lost.id, 70);
    lost.setleave(true);
    // The old id links the stranger to the lost daughter, whose own record stays marked as gone.
    stranger.setoid(lost.id);
    // This flag is the only difference between the two passes, so it alone decides whether she
    // accepts her family or refuses it.
    stranger.addflag(refuses ? Flag::ReappearedWithoutMemory : Flag::ReappearedUnderNewName);
    stranger.setloyalty(parents.husband.id, -30);
    seat({Party::FlowerFeast, parents.wife.id}, {stranger.id, parents.wife.id});
    const auto draws = ForcedDraws::always(never);
    dns::cpartyresult();
    EXPECT_TRUE(stranger.hasflag(refuses ? Flag::RecognitionRefused : Flag::Recognised));
    EXPECT_EQ(count_history(parents.wife, refuses ? History::RefusedFormerFamily : History::AcceptedUnderNewName), 1);
    // The mother's 70 for the lost daughter passes to the stranger even when she is refused.
    EXPECT_EQ(parents.wife.getloyalty(stranger.id), 70);
  }
}

}  // namespace
