/*
 * Checks how gossip ages, which of it a person passes on, and the words it is told in. A stored
 * record begins with a number that falls by one at each ageing, followed by the code and its
 * parameters; addgossip is given the record without that number. The queue tests ask regossip for
 * the index of the gossip the teller would pass on, which is -1 when there is none. The text tests
 * call gossip::re, or render the templates themselves.
 */
#include "texts/gossip.h"

#include <set>

#include "state/codes/character.h"
#include "state/codes/gossip.h"
#include "state/codes/place.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/titles.h"
#include "support/world_test.h"
#include "texts/notation.h"

namespace {

class GossipQueue : public WorldTest {
 protected:
  // The members below are made before this body runs, so teller already refers to a person here.
  // The ruler was made earlier still, by the base class.
  GossipQueue() { teller.cha = Character::Spirited; }

  /// Whether the teller would pass this on, were it the only gossip about.
  bool tells(const Record& content) {
    // Emptying the queue first makes 0 the only index that regossip can give for this content.
    dns::gossips.clear();
    dns::addgossip(content);
    return dns::regossip(teller.id) == 0;
  }

  person& teller = make_woman();
  person& neighbour = make_man();
};

TEST_F(GossipQueue, AgeingDropsTheExpiredAndSomeNewsOfTheDead) {
  person& dead = make_man();
  dead.setlive(false);
  // In order: 2 falls to 1 and stays; 1 runs out; the illness of a dead man goes; so do an unknown
  // person, a record without a subject and a blank one; the news of the death itself stays, going
  // from 6 to 5.
  dns::gossips = {{2, Gossip::FellIll, neighbour.id}, {1, Gossip::Died, dead.id}, {6, Gossip::FellIll, dead.id},
                  {6, Gossip::FellIll, 999},          {6, Gossip::FellIll},       {},
                  {6, Gossip::Died, dead.id}};
  dns::cleargossip();
  EXPECT_EQ(dns::gossips, (decltype(dns::gossips){{1, Gossip::FellIll, neighbour.id}, {5, Gossip::Died, dead.id}}));
}

TEST_F(GossipQueue, NothingIsToldTwiceInOneAudience) {
  dns::addgossip(Gossip::FellIll, neighbour.id);
  dns::addgossip(Gossip::Recovered, neighbour.id);
  // With the draw held near its top, the last of the gossips still untold is picked: index 1
  // first, then 0 once 1 is in didgossip, then -1 when both are.
  const auto highest = ForcedDraws::always(0.999f);
  for (int expected : {1, 0, -1}) {
    EXPECT_EQ(dns::regossip(teller.id), expected);
    dns::didgossip.push_back(expected);
  }
}

TEST_F(GossipQueue, OwnFamilyAndTheRulersHouseholdAreNeverMentioned) {
  person& husband = make_man();
  wed(teller, husband);
  person& consort = make_consort(Rank::FirstConsort);
  ruler().fa = make_man(60).id;
  // Each id stands second, behind a neighbour who may be talked about, so one forbidden person is
  // enough to silence the whole record. The 999 is nobody's id.
  for (int id : std::initializer_list<int>{teller.id, husband.id, make_child(teller, husband).id, ruler().id,
                                           ruler().fa, consort.id, make_child(ruler(), consort).id, 999}) {
    // Grade changes whom a teller talks about, so the refusal has to hold for both stations.
    for (int grade : {0, 3}) {
      teller.setjobl(grade);
      EXPECT_FALSE(tells({Gossip::SavedLife, neighbour.id, id})) << id;
    }
  }
  teller.setjobl(0);
  // The same teller and code with an ordinary man in second place: the refusals above therefore
  // come from the persons and not from the code.
  EXPECT_TRUE(tells({Gossip::SavedLife, neighbour.id, make_man().id}));
  EXPECT_FALSE(tells({Gossip::SavedLife}));
}

TEST_F(GossipQueue, NewsComesFromTheTellersPlace) {
  // Without a rank the remembered place decides, and 0 counts as the capital; a frontier also
  // hears of the kingdom on its own side. For the two noble ranks the kingdom counts, though
  // nothing is remembered.
  const struct {
    int rank, remembered, subject_at;
    bool told;
  } cases[] = {
      {Rank::None, 0, Place::Capital, true},
      {Rank::None, 0, Place::Qingzhou, false},
      {Rank::None, Place::Qingzhou, Place::Qingzhou, true},
      {Rank::None, Place::Qingzhou, Place::Capital, false},
      {Rank::None, Place::SouthFrontier, Place::SouthKingdom, true},
      {Rank::None, Place::NorthFrontier, Place::NorthKingdom, true},
      {Rank::None, Place::NorthFrontier, Place::SouthKingdom, false},
      {Rank::NorthNoble, 0, Place::NorthKingdom, true},
      {Rank::SouthNoble, 0, Place::SouthKingdom, true},
      {Rank::SouthNoble, 0, Place::Capital, false},
  };
  // Both get the same grade, so that station cannot be the reason for a refusal and only the place
  // is tested.
  teller.setjobl(3);
  neighbour.setjobl(3);
  for (const auto& c : cases) {
    teller.setpjob(c.rank);
    teller.lpos = c.remembered;
    neighbour.pos = c.subject_at;
    EXPECT_EQ(tells({Gossip::FellIll, neighbour.id}), c.told) << "case " << &c - cases;
  }
}

TEST_F(GossipQueue, EachTalksOfTheirOwnStation) {
  const person& grandee = make_person({.jobl = 2});
  EXPECT_FALSE(tells({Gossip::SavedLife, neighbour.id, grandee.id}));
  // Grade 3 opens talk of the grandee of grade 2 and closes talk of the neighbour, who was made
  // without a grade of his own.
  teller.setjobl(3);
  EXPECT_TRUE(tells({Gossip::SavedLife, neighbour.id, grandee.id}));
  EXPECT_FALSE(tells({Gossip::FellIll, neighbour.id}));
}

TEST_F(GossipQueue, CharacterSexAndAgeLimitTheSubjects) {
  EXPECT_TRUE(tells({Gossip::VictorAdmired, neighbour.id}));
  EXPECT_FALSE(tells({Gossip::VictorAdmired, make_woman().id}));

  teller.cha = Character::Gentle;
  EXPECT_FALSE(tells({Gossip::BlunderedAtParty, neighbour.id}));
  // The limit lies between 15 and 16 for FellIll, while Recovered is still told at 15.
  teller.setage(16);
  EXPECT_TRUE(tells({Gossip::FellIll, neighbour.id}));
  teller.setage(15);
  EXPECT_FALSE(tells({Gossip::FellIll, neighbour.id}));
  EXPECT_TRUE(tells({Gossip::Recovered, neighbour.id}));
}

TEST_F(GossipQueue, RomanceIsToldOnlyByAdultsOfAdults) {
  // One minor among the two is enough: the neighbour is 30, the woman 17.
  EXPECT_FALSE(tells({Gossip::InLove, neighbour.id, make_woman(17).id}));
  const Record of_adults{Gossip::InLove, neighbour.id, make_woman(18).id};
  EXPECT_TRUE(tells(of_adults));
  // The record that was told a moment ago is refused once the teller herself is 17.
  teller.setage(17);
  EXPECT_FALSE(tells(of_adults));
}

class GossipTexts : public WorldTest {
 protected:
  person& teller = make_woman();
  person& a = make_person({.sex = Sex::Male, .jobl = 3});
  person& b = make_woman();
};

TEST_F(GossipTexts, EveryVariantIsASentenceOfItsOwnInBothLanguages) {
  const person& c = make_man();
  const auto& codes = gossip::templates().codes();
  EXPECT_EQ(std::ssize(codes), Gossip::BlamesNewborn + 1);
  for (const char* setting : {"0", "1"}) {
    use_language(setting);
    // A fresh set for each language, so sentences are compared only within their own language.
    std::set<std::string> sentences;
    for (const auto& [code, variants] : codes) {
      // The last variant has no condition, so some variant fits whatever the feelings are.
      EXPECT_TRUE(variants.back().tests.empty()) << code;
      for (const notation::Template& variant : variants) {
        SCOPED_TRACE(variant.source);
        // Rendering the variant directly passes over its conditions. The persons are the same each
        // time, so two sentences can differ only by their wording.
        const bool is_new = sentences.insert(plain_text(variant.render({6, code, a.id, b.id, c.id}))).second;
        // An admirer takes the news of a pregnancy the same way, wed or unwed.
        EXPECT_TRUE(is_new || code == Gossip::PregnantUnwed);
      }
    }
  }
}

TEST_F(GossipTexts, TheTellersFeelingsChooseTheVariant) {
  const auto ending = [&] {
    const Segments line = gossip::re(teller.id, {6, Gossip::Betrothed, a.id, b.id}).value();
    return line[line.size() - 1].text;
  };
  // Love is weighed before loyalty: at 69 a loyalty of -1 changes the ending to gt132, but at 70
  // the ending is gt131 although the loyalty is still -1.
  teller.love.set(b.id, 69);
  EXPECT_EQ(ending(), af("gt130"));
  teller.loyalty.set(b.id, -1);
  EXPECT_EQ(ending(), af("gt132"));
  teller.love.set(b.id, 70);
  EXPECT_EQ(ending(), af("gt131"));
}

TEST_F(GossipTexts, SomebodyWithoutATitleGoesByTheNameAlone) {
  EXPECT_EQ(gossip::re(teller.id, {6, Gossip::Recovered, b.id}), Segments(af("gt00"), Name(b.id), af("gt150")));
}

/// The persons a line names, in order.
std::vector<int> named(const Segments& line) {
  std::vector<int> ids;
  for (const Segment& segment : line) {
    if (segment.is_name) ids.push_back(segment.id);
  }
  return ids;
}

TEST_F(GossipTexts, TheChildrenOfASwapAndTheirBetrothals) {
  const person& betrothed = make_woman();
  const Segments moved = gossip::re(teller.id, {6, Gossip::BetrothalFollowsSwap, a.id, b.id, betrothed.id}).value();
  EXPECT_EQ(named(moved), (std::vector{a.id, b.id, betrothed.id, a.id, b.id}));
  // The word is that of the child who was betrothed until the swap came out.
  EXPECT_EQ(moved[6].text, af("de") + dns::weihunqi(a.id) + af("gt902"));

  // A betrothal kept by the child who fell is told as the one kept by the child who rose, in words of its own.
  const Segments rose = gossip::re(teller.id, {6, Gossip::RisenChildKeepsBetrothal, a.id, b.id}).value();
  const Segments fell = gossip::re(teller.id, {6, Gossip::FallenChildKeepsBetrothal, a.id, b.id}).value();
  // The same persons in the same order and as many segments, so only the wording may differ.
  EXPECT_EQ(named(fell), named(rose));
  EXPECT_EQ(fell.size(), rose.size());
  EXPECT_NE(fell[0].text, rose[0].text);
}

TEST_F(GossipTexts, ABadEntryIsCountedAndAnUnknownCodeIsNot) {
  EXPECT_FALSE(gossip::re(teller.id, {6, 163, a.id}));
  EXPECT_EQ(caught_errors().count, 0);

  // Four failures, each counted once: no code, a betrothal lacking its second person, an unknown
  // subject and an unknown teller. The last also has the unknown code 163, which alone counts
  // nothing, so the teller is looked up even then.
  EXPECT_FALSE(gossip::re(teller.id, {6}));
  EXPECT_FALSE(gossip::re(teller.id, {6, Gossip::Betrothed, a.id}));
  EXPECT_FALSE(gossip::re(teller.id, {6, Gossip::FellIll, 999}));
  EXPECT_FALSE(gossip::re(999, {6, 163}));
  EXPECT_EQ(caught_errors().count, 4);
  // The fixture's destructor expects no errors, so those provoked on purpose have to be cleared.
  reset_caught_errors();
}

}  // namespace
