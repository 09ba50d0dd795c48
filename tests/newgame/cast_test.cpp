/*
 * Checks the cast that ships with the game and the text forms a cast is stored in. The first
 * fixture loads the real world and tests it as data: ties that must agree from both sides, staffed
 * posts, foreign courts, and conditions that the tutorial and the exam rely on. The second builds
 * a small family, writes it with write_cast and reads it back with parse_cast and install_cast,
 * then feeds parse_cast broken texts and expects errors that say what is wrong.
 */
#include "newgame/cast.h"

#include <gmock/gmock.h>

#include "core/numbers.h"
#include "newgame/cast_seeding.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/life/faces.h"
#include "realm/council.h"
#include "realm/war.h"
#include "shell/main_screen.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/departments.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/tables.h"
#include "support/real_world.h"
#include "support/world_test.h"
#include "texts/history.h"

namespace {

class ShippedCast : public WorldTest {
 protected:
  // Loading happens in the constructor, so a test starts from the shipped cast as loaded, not from
  // what an earlier test changed.
  ShippedCast() { load_real_world(); }

  template <class Test>
  static int count(Test test) {
    int found = 0;
    for (const person& p : dns::persons) found += test(p) ? 1 : 0;
    return found;
  }
};

TEST_F(ShippedCast, EveryoneHasAFaceAndALineOfOrigin) {
  EXPECT_GE(dns::persons.size(), 300);
  // Both languages are tried because a line of origin may lack its text in just one of them. The
  // count of missing texts is read after both passes, so it covers the two together.
  for (const char* language : {"0", "1"}) {
    use_language(language);
    for (int id = 1; id <= dns::persons.size(); ++id) {
      EXPECT_TRUE(is_drawable(who(id), dns::personsface[id])) << id;
      EXPECT_LE(who(id).history.front()[3], History::CameFromProvince) << id;
      EXPECT_TRUE(history::re(who(id).history.front())) << id;
    }
  }
  EXPECT_EQ(dns::missing_texts.count, 0);
}

TEST_F(ShippedCast, LinksAndMirrorsAgree) {
  for (const person& p : dns::persons) {
    SCOPED_TRACE(p.id);
    // A parent of -1 means none. Otherwise the parent must list the child in both cds and cds0,
    // have the right sex, and be older by at least AdultAge.
    for (const auto& [parent, sex] : {std::pair{p.fa.value(), Sex::Male}, {p.mo, Sex::Female}}) {
      if (parent == -1) continue;
      EXPECT_TRUE(who(parent).cds.contains(p.id) && who(parent).cds0.contains(p.id));
      EXPECT_EQ(who(parent).sex, sex);
      EXPECT_GE(who(parent).age() - p.age(), AdultAge);
    }
    // This is the other direction: a child listed by a parent must name that parent. Without it, a
    // stale entry in cds would go unnoticed.
    for (const int child : p.cds) EXPECT_TRUE(is_one_of(p.id, who(child).fa, who(child).mo));
    for (const int pupil : p.apps) EXPECT_EQ(who(pupil).ma, p.id);
    EXPECT_TRUE(p.ma == -1 || who(p.ma).apps.contains(p.id));
    // Marriage is stored on both sides, so following par twice must lead back to the same person.
    EXPECT_TRUE(p.par == -1 || (who(p.par).par == p.id && both_adult(p, p.par)));
    EXPECT_TRUE(p.jobl() == 0 || is_adult(p));
    // Loyalty and love are kept twice, by the holder and, as reloyalty and relove, by the person
    // they are aimed at. Walking all four maps catches an entry that exists on one side alone,
    // which walking the first of each pair would miss.
    for (const auto& [id, value] : p.loyalty) EXPECT_EQ(who(id).reloyalty[p.id], value);
    for (const auto& [id, value] : p.reloyalty) EXPECT_EQ(who(id).loyalty[p.id], value);
    for (const auto& [id, value] : p.love) EXPECT_TRUE(who(id).relove[p.id] == value && both_adult(p, id));
    for (const auto& [id, value] : p.relove) EXPECT_EQ(who(id).love[p.id], value);
  }
}

TEST_F(ShippedCast, HasGenerationsMentorsAndFeuds) {
  EXPECT_GE(count([](const person& p) { return p.fa != -1 && who(p.fa).fa != -1; }), 8);
  EXPECT_GE(count([](const person& p) { return p.ma != -1; }), 20);
  EXPECT_GE(count([](const person& p) { return p.geten() != -1; }), 15);
}

TEST_F(ShippedCast, TheFounderHerCompanionsAndTheClansAreInPlace) {
  const person founder = shipped_cast().persons.front();
  EXPECT_EQ(Record({founder.id, founder.job(), founder.pos}), Record({1, Post::Ruler, Place::Capital}));
  EXPECT_TRUE(dns::gover.contains(who(ProposerId).job()));
  // These four must be grown men outside the founder's family.
  for (const int id : {2, 288, 290, 291}) {
    EXPECT_TRUE(who(id).sex == Sex::Male && is_adult(id) && !in_family(FounderId, id)) << id;
  }
  // Maps a person's id to a home province. The origin entry carries the province again after its
  // code, so prov and history must both match: person 288 has province 4 in the two places.
  const IdMap companion_homes{{2, 6}, {287, 1}, {288, 4}, {289, 0}, {290, 6}, {291, 3}};
  for (const auto& [id, home] : companion_homes) {
    const Record& origin = who(id).history.front();
    EXPECT_EQ(Record({who(id).prov, origin[3], origin[4]}), Record({home, History::FollowedFounder, home})) << id;
  }
  const IdMap clan_homes{{3, 0}, {4, 0}, {10, 0}, {24, 0}, {94, 0}, {11, 4}, {16, 4}, {23, 7}, {30, 7}, {29, 5}};
  for (const auto& [id, home] : clan_homes) EXPECT_TRUE(who(id).prov == home && who(id).checkshijia0()) << id;
}

TEST_F(ShippedCast, TheGovernmentIsStaffedAndNobodyOverbears) {
  for (const int post : dns::minister) EXPECT_TRUE(dns::jobcontain(post)) << post;
  EXPECT_FALSE(dns::jobcontain(Post::Heir));
  for (const auto& [post, holders] : dns::jobp) {
    // A post with 0 seats has no limit here, so its number of holders is not compared.
    const int seats = dns::post_row(post).seats;
    EXPECT_TRUE(seats == 0 || holders.size() <= seats) << post;
  }
  EXPECT_GE(count([](const person& p) { return p.job() == Post::None && p.jobl() > 0; }), 15);
  EXPECT_TRUE(dns::bahus.empty());
}

TEST_F(ShippedCast, BothForeignCourtsAreComplete) {
  // The southern ranks lie 10 above their northern counterparts, so one body with a shift of 0 or
  // 10 checks both courts.
  for (const auto& [shift, place] : {std::pair{0, Place::NorthKingdom}, {10, Place::SouthKingdom}}) {
    const person& king = who(dns::repjobp(Rank::NorthKing + shift));
    EXPECT_EQ(king.pos, place);
    EXPECT_TRUE(king.checkforiface());
    EXPECT_EQ(king.par, dns::repjobp(Rank::NorthKingsSpouse + shift));
    EXPECT_EQ(king.cds.keys(), dns::rank_holders(Rank::NorthRoyalChild + shift));
    EXPECT_GE(king.cds.size(), 2);
    EXPECT_TRUE(dns::pjobcontain(Rank::NorthGeneral + shift));
    EXPECT_GE(dns::rank_holders(Rank::NorthNoble + shift).size(), 4);
  }
}

TEST_F(ShippedCast, NeitherKingdomOutmatchesTheArmyThatFacesIt) {
  for (const int front : {0, 1}) EXPECT_LE(dns::getkingdompow(front), dns::getarmypow(front)) << front;
}

TEST_F(ShippedCast, TheFirstYearPaysForAnExamAndAHousehold) {
  // Both totals are recomputed before they are read. Besides a positive outlay, the income must
  // exceed it by more than 100,000.
  root::refreshyearin();
  root::refreshyearout();
  EXPECT_GT(dns::ints["yearout"], 0);
  EXPECT_GT(dns::ints["yearin"] - dns::ints["yearout"], 100'000);
}

TEST_F(ShippedCast, TheTutorialHasAPostToFillAndACandidate) {
  // The post must be vacant and somebody must be able to take it: a person without a post, with a
  // high grade, whom cansetjob accepts.
  EXPECT_FALSE(dns::jobcontain(Post::RightViceChancellor));
  EXPECT_GT(count([](const person& p) {
              return p.job() == Post::None && p.has_high_grade() && p.isgen == 0 && dns::cansetjob(p.id);
            }),
            0);
}

TEST_F(ShippedCast, TwoTalksAndAFavouredSonCarryTheExam) {
  for (const int post : {Post::ChiefCounsellor, Post::GrandSecretary}) {
    // The world is loaded again for each post, because the talk and the added love of the first
    // pass would otherwise make the second succeed too early.
    load_real_world();
    const person& noble = who(dns::rejobp(post));
    ASSERT_TRUE(noble.checkshijia());
    IdList sons = noble.cds.keys();
    sons.remove_if([](int id) { return who(id).sex != Sex::Male; });
    // The noble must have exactly one son, so that front() leaves no doubt about which son is
    // meant.
    ASSERT_EQ(sons.size(), 1);
    person& son = who(sons.front());
    EXPECT_TRUE(son.checkcanlove(FounderId, true) && son.par == -1 && son.findlove() == -1);
    EXPECT_TRUE(son.pos == Place::Capital && son.jobl() == 0 && son.reseteff() < 200);
    for (const int id : std::initializer_list<int>{son.id, son.fa, son.mo})
      EXPECT_GE(who(id).getloyalty(FounderId), 50);

    // The proposal is tested at three moments: untouched it fails, after the Right Chancellor is
    // talked round it still fails, and with the son's favour added it passes. The failure in the
    // middle shows that the talk alone is not enough.
    dns::ints["nowpro"] = 0;
    EXPECT_FALSE(root::checkpro());
    for (const int opposed : {Post::RightChancellor, Post::ChiefCounsellor, Post::GrandSecretary}) {
      EXPECT_PRED3(between, dns::ints.get(key("goveropp", opposed)), 6, 10) << opposed;
    }
    dns::pros[0].talk.set(dns::rejobp(Post::RightChancellor), 2);
    EXPECT_FALSE(root::checkpro());
    // The amount added is the feel value in the table row for a lesser consort, not a number fixed
    // here, so the test follows changes to that table.
    son.addlo(FounderId, dns::rank_row(Rank::LesserConsort).feel);
    EXPECT_TRUE(root::checkpro());
  }
}

class CastForms : public WorldTest {
 protected:
  // Faces, origins and loyalties are filled in after the family exists, since they are made for
  // the persons already in the cast. Together they give all three texts something to hold.
  CastForms() {
    auto [wife, husband] = make_couple();
    make_child(wife, husband);
    for (const person& p : dns::persons) dns::personsface.set(p.id, dns::creatface(p.id, p.sex, 0));
    addp::sethis();
    addp::setlo();
  }
};

TEST_F(CastForms, SurviveARoundTrip) {
  const CastTexts written = write_cast();
  // The game is emptied before the texts are installed, so whatever is found afterwards came from
  // the texts and not from memory.
  dns::reset_game();
  install_cast(parse_cast(written));
  EXPECT_TRUE(who(4).oc && dns::saveface.contains(4));
  EXPECT_EQ(who(4).history.size(), 1);
  const CastTexts again = write_cast();
  // Writing the installed cast again must give the same characters, which covers fields that no
  // other check here names.
  EXPECT_EQ(again.fperson + again.fpersonf + again.fpersonlog, written.fperson + written.fpersonf + written.fpersonlog);
}

TEST_F(CastForms, RefuseATieToNobody) {
  // No person 9 exists in this small cast, so the mentor tie leads nowhere. The error must name
  // both ends.
  who(2).ma = 9;
  EXPECT_THAT([] { parse_cast(write_cast()); }, testing::ThrowsMessage<Error>(testing::HasSubstr("2 is tied to 9")));
}

TEST_F(CastForms, NameTheirFaults) {
  const struct {
    // A pointer to member selects which of the three texts a row spoils, so one loop serves them
    // all.
    std::string CastTexts::*form;
    const char* text;
    const char* complaint;
  } faults[] = {
      {&CastTexts::fperson, "{\"re\":[", "fperson: not a well-formed list"},
      {&CastTexts::fperson, "{\"re\":[\"{}\"]}", "fperson: 0 is no person's id"},
      {&CastTexts::fpersonf, "{\"re\":[\"{\\\"re\\\":[1,4]}\"]}", "fpersonf: [1,4] is cut short"},
      {&CastTexts::fpersonlog, "[[9,1,0,4]]", "fpersonlog: person 9 is not in the cast"},
      {&CastTexts::fpersonlog, "{}", "fpersonlog: "},
  };
  for (const auto& fault : faults) {
    // The texts are written afresh for each row, so just one of them is broken at a time and the
    // complaint must come from that one.
    CastTexts texts = write_cast();
    texts.*fault.form = fault.text;
    EXPECT_THAT([&] { parse_cast(texts); }, testing::ThrowsMessage<Error>(testing::HasSubstr(fault.complaint)));
  }
}

}  // namespace
