#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "state/codes/flag.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/realm.h"
#include "support/world_test.h"

TEST(Variables, ReadingCreatesNothingAndWritingKeepsTheOrder) {
  mydicint store;
  EXPECT_EQ(store["year"], 0);
  EXPECT_EQ(store.keytojson(), R"({"re":[]})");

  store["b"] += 2;
  store[key("prov", -3, "t")] = store["b"];
  const auto before = store["b"];
  store["b"]--;
  EXPECT_EQ(before, 2);
  EXPECT_EQ(store.keytojson(), R"({"re":["b","prov-3t"]})");
  EXPECT_EQ(store.valuetojson(), R"({"re":[1,2]})");
}

TEST(Variables, SurviveTheirJsonForm) {
  const auto round_trip = [](const auto& store) {
    std::remove_cvref_t<decltype(store)> copy;
    EXPECT_TRUE(copy.setre(store.keytojson(), store.valuetojson()));
    EXPECT_TRUE(copy == store) << store.valuetojson();
  };
  mydicfloat floats;
  for (const float value : {0.1f, 12.0f, -1e-30f, 16777217.0f, 3.4e38f}) floats[key("f", floats.size())] = value;
  round_trip(floats);
  mydicstring texts;
  texts["名"] = "\"永和\"\n\\";
  round_trip(texts);
  mydicbool flags;
  flags["on"] = true;
  flags["off"] = false;
  round_trip(flags);
}

TEST(Variables, RefuseDamagedTexts) {
  const struct {
    const char *keys, *values;
    bool accepted;
    int size;
  } cases[] = {
      {R"({"re":["a","b"]})", R"({"re":[1,2,3]})", true, 2},
      {R"({"re":["a","b","c"]})", R"({"re":[1,2]})", false, 2},
      {R"({"re":["a","b","a"]})", R"({"re":[1,2,3]})", false, 2},
      {R"({"re":["a","b"]})", R"({"re":[1,"x"]})", false, 1},
      {R"({"re":["a")", R"({"re":[1]})", false, 1},
      {"[]", "", false, 1},
  };
  for (const auto& c : cases) {
    mydicint store;
    store["old"] = 1;
    EXPECT_EQ(store.setre(c.keys, c.values), c.accepted) << c.keys << c.values;
    EXPECT_EQ(store.size(), c.size) << c.keys << c.values;
  }
}

TEST(Variables, AMissRememberedGivesWayToTheNameWhateverBringsItIn) {
  // Each change leaves the store as large as it was or larger, with "x" among its keys.
  const std::pair<const char*, std::function<void(mydicbool&)>> changes[] = {
      {"set", [](mydicbool& store) { store["x"] = true; }},
      {"reloaded", [](mydicbool& store) { EXPECT_TRUE(store.setre(R"({"re":["x"]})", R"({"re":[true]})")); }},
      {"swapped",
       [](mydicbool& store) {
         mydicbool other;
         other["x"] = true;
         std::swap(store, other);
       }},
      {"copied",
       [](mydicbool& store) {
         mydicbool other;
         other["x"] = true;
         store = other;
       }},
  };
  for (const auto& [name, change] : changes) {
    mydicbool store;
    store["a"] = true;
    mydicbool::Hint hint;
    EXPECT_FALSE(store.get_from("x", hint)) << name;
    store["a"] = false;  // a key already there
    EXPECT_FALSE(store.get_from("x", hint)) << name;
    change(store);
    EXPECT_TRUE(store.get_from("x", hint)) << name;
    EXPECT_TRUE(store.get_from("x", hint)) << name;
  }
}

TEST(Variables, AMissInAClearedStoreGivesWayToTheGameBroughtBack) {
  // A game set aside, a new one begun and found without the name, then the first brought back: no key is added on
  // the way, so only the clearing can tell the remembered miss apart from the game that has the name.
  mydicbool store;
  store["x"] = true;
  const mydicbool kept = store;
  store.clear();
  mydicbool::Hint hint;
  EXPECT_FALSE(store.get_from("x", hint));
  store = kept;
  EXPECT_TRUE(store.get_from("x", hint));
}

class Store : public WorldTest {};

TEST_F(Store, PersonsStayPutAndUnknownIdsThrow) {
  const person* first = &ruler();
  for (int i = 0; i < 200; ++i) make_person();
  EXPECT_EQ(&dns::persons.create(1), first);
  EXPECT_EQ(dns::persons.size(), 201);
  for (const int id : {-1, 0, 202}) EXPECT_THROW(who(id), Error);
  EXPECT_THROW(dns::persons.create(2'000'000'000), Error);
}

TEST_F(Store, TheAliveAreGatheredInTheOrderOfTheWalkAfterEveryChange) {
  // Each gathering but the first starts from the one before: each change that could leave it wrong comes between two.
  for (int i = 0; i < 40; ++i) make_person();
  for (int id = 2; id <= 30; ++id) who(id).setlive(false);
  const auto alive_of_the_walk = [] {
    std::vector<int> alive;
    for (const int id : dns::persons.ids()) {
      if (dns::persons.alive(id)) alive.push_back(id);
    }
    return alive;
  };
  const auto gathered = [] {
    const std::span<const int> alive = dns::persons.alive_ids();
    return std::vector<int>(alive.begin(), alive.end());
  };
  const ChangeStep steps[] = {
      {"none", [] {}},
      {"deaths",
       [] {
         who(1).setlive(false);
         who(35).setlive(false);
       }},
      {"newcomers, one of them dead",
       [] {
         make_person();
         make_person().setlive(false);
       }},
      {"one of the dead lives again", [] { who(7).setlive(true); }},
      {"the walk rearranged", [] { dns::persons.arrange(std::vector<int>{38, 7, 31}); }},
      {"a record let go of, and one added: the walk as long as before",
       [] {
         dns::persons.erase(38);
         make_person();
       }},
      // Other persons under the same store, fewer than those walked before, and then these back again.
      {"a game parked, another browsed",
       [] {
         dns::park_game();
         for (const int id : {2, 9, 1}) dns::persons.create(id);
       }},
      {"the parked game back", [] { dns::restore_parked_game(); }},
  };
  for (const ChangeStep& step : steps) {
    step.make();
    EXPECT_EQ(gathered(), alive_of_the_walk()) << step.change;
  }
  EXPECT_EQ(gathered().front(), 7);
}

TEST_F(Store, ResetKeepsOnlyTheSettings) {
  dns::sf["music"] = "1";
  ruler().addhistory(9);
  dns::saveinfohistory1 = dns::saveinfohistory;
  dns::apply[4].push_back({1});
  dns::addgossip(13, 5, 9);
  EXPECT_EQ(dns::gossips.back(), (Record{6, 13, 5, 9}));

  dns::reset_game();
  EXPECT_EQ(dns::sf.get("music"), "1");
  EXPECT_EQ(root::year(), 0);
  EXPECT_EQ(dns::kingid(), -1);
  EXPECT_TRUE(dns::allhistory.empty() && dns::saveinfohistory1.empty() && dns::gossips.empty() &&
              dns::apply[4].empty());
}

TEST_F(Store, AParkedGameComesBackUntouched) {
  const person* before = &ruler();
  const IdList living{make_person().id};
  ASSERT_EQ(dns::liveperson, living);
  dns::park_game();
  EXPECT_TRUE(dns::persons.empty());
  EXPECT_TRUE(dns::liveperson.empty() && dns::jobp.empty() && dns::bahus.empty());
  EXPECT_EQ(dns::kingid(), -1);  // the ruler's id is parked with the index that keeps it
  EXPECT_THROW(dns::park_game(), Error);
  dns::persons.create(1);
  root::setyear(300);

  dns::restore_parked_game();
  EXPECT_EQ(&ruler(), before);
  EXPECT_EQ(dns::liveperson, living);
  EXPECT_EQ(root::year(), 1);
}

TEST_F(Store, ActionPointsTruncateAfterEachTag) {
  const std::pair<IdSet, int> cases[] = {
      {{}, 10},
      {{Tag::PhoenixBlood, Tag::Robust}, 16},
      {{Tag::Frail}, 7},
      {{Tag::Blind, Tag::Lame, Tag::Maimed}, 4},
      {{Tag::Frail, Tag::Blind, Tag::Lame, Tag::Maimed, Tag::Ill}, 1},
  };
  for (const auto& [tags, points] : cases) {
    ruler().tags = tags;
    EXPECT_EQ(root::getmaxhp(), points);
  }
}

class Registry : public WorldTest {};

TEST_F(Registry, TheRulerIsWhoeverFirstHoldsHerPostAfterEachChangeOfIt) {
  person& founder = ruler();
  person& successor = make_person();
  founder.changejob(Post::None);
  EXPECT_EQ(dns::kingid(), -1);
  successor.changejob(Post::Ruler);
  EXPECT_EQ(dns::kingid(), successor.id);
  founder.changejob(Post::Ruler);  // a second holder comes after her
  EXPECT_EQ(dns::kingid(), successor.id);
  successor.changejob(Post::None);
  EXPECT_EQ(dns::kingid(), founder.id);

  dns::jobp.clear();
  EXPECT_EQ(dns::kingid(), -1);
  dns::cliveperson();  // found again among the living
  EXPECT_EQ(dns::kingid(), founder.id);
  const auto vacate_then_fail = [](dns::PostHolders::Sets& posts) {
    posts[Post::Ruler].clear();
    fail("midway");
  };
  EXPECT_THROW(dns::jobp.change(vacate_then_fail), Error);
  EXPECT_EQ(dns::kingid(), -1);  // what was done before the failure stands
}

TEST_F(Registry, IndexesThoseWhoArePresent) {
  const person& abroad = make_person({.pos = Place::NorthKingdom});
  const person& frontier = make_person({.pos = Place::NorthFrontier});
  const person& dowager = make_person({.job = Post::Dowager, .pjob = Rank::FirstConsort});
  person& gone = make_official(Post::LeftChancellor);
  gone.setleave(true);
  person& impostor = make_official(Post::RightChancellor);
  impostor.addflag(Flag::JustTookAnothersPlace);
  make_person().setlive(false);
  dns::jobp.clear();
  dns::cliveperson();

  EXPECT_EQ(dns::kingid(), 1);
  EXPECT_EQ(dns::liveperson, (IdList{abroad.id, frontier.id, dowager.id, gone.id, impostor.id}));
  EXPECT_EQ(dns::posperson[Place::NorthKingdom], (IdList{frontier.id, abroad.id}));
  EXPECT_EQ(dns::posperson[Place::Capital], (IdList{dowager.id, impostor.id}));
  EXPECT_EQ(dns::rejobp(Post::Dowager), dowager.id);
  EXPECT_FALSE(dns::pjobcontain(Rank::FirstConsort));
  EXPECT_FALSE(dns::jobcontain(Post::LeftChancellor) || dns::jobcontain(Post::RightChancellor));
  EXPECT_TRUE(dns::checklive0(impostor.id));
  EXPECT_FALSE(dns::checklive0(gone.id));
  gone.addflag(Flag::MissingButAlive);
  EXPECT_TRUE(dns::checklive0(gone.id));
}

/// What the record itself says, against which the index of presence is checked.
void expect_presence_as_recorded() {
  int exiles_here = 0;
  for (const person& p : dns::persons) {
    const bool here = p.live() && !p.leave() && !p.hasflag(Flag::JustTookAnothersPlace);
    const bool somewhere = p.live() && (!p.leave() || p.hasflag(Flag::MissingButAlive));
    EXPECT_EQ(dns::checklive(p.id), here) << "person " << p.id;
    EXPECT_EQ(dns::checklive0(p.id), somewhere) << "person " << p.id;
    EXPECT_EQ(dns::persons.alive(p.id), p.live()) << "person " << p.id;
    EXPECT_EQ(dns::persons.dead(p.id), !p.live()) << "person " << p.id;
    EXPECT_EQ(dns::persons.exiled(p.id), p.pjob() == Rank::Exile) << "person " << p.id;
    exiles_here += here && p.pjob() == Rank::Exile ? 1 : 0;
  }
  EXPECT_EQ(dns::persons.exiles_here(), exiles_here);
}

TEST_F(Registry, PresenceFollowsEveryWriterOfLivenessLeavingRankAndTheFlagsOfPresence) {
  person& a = make_man();
  person& b = make_woman();
  person& model = make_woman();
  const int model_id = model.id;  // read after the record is gone
  const struct {
    const char* name;
    std::function<void()> step;
    bool revives = false;  // one of the dead lives again or goes with the record
  } steps[] = {
      {"dies", [&] { a.setlive(false); }},
      {"comes back", [&] { a.setlive(true); }, true},
      {"is exiled once back", [&] { a.setpjob(Rank::Exile); }},
      {"leaves", [&] { b.setleave(true); }},
      {"is missing but alive", [&] { b.addflag(Flag::MissingButAlive); }},
      {"is found", [&] { b.removeflag(Flag::MissingButAlive); }},
      {"returns", [&] { b.setleave(false); }},
      {"is exiled", [&] { b.setpjob(Rank::Exile); }},
      {"is pardoned", [&] { b.setpjob(Rank::None); }},
      {"is exiled in the stored numbers",
       [&] {
         person exiled = a;
         exiled.setpjob(Rank::Exile);
         a.setni(exiled.ni());
       }},
      {"takes another's place", [&] { a.addflag(Flag::JustTookAnothersPlace); }},
      {"takes over flags", [&] { a.setflags(model.flags); }},
      {"a dead exile is copied on",
       [&] {
         model.setpjob(Rank::Exile);
         model.setlive(false);
         model.copyto(b, false);
       }},
      {"a copy dies pardoned, not the stored one",
       [&] {
         person copy = a;
         copy.setpjob(Rank::None);
         copy.setlive(false);
       }},
      {"reloaded in place, pardoned",
       [&] {
         person loaded = a;
         loaded.setleave(true);
         loaded.setpjob(Rank::None);
         dns::persons.add(loaded);
       }},
      {"exiled through the stored form",
       [&] {
         constexpr int rank_slot = 18;
         person::IntSlots slots = a.ni();
         slots[rank_slot] = Rank::Exile;
         a.setni(slots);
       }},
      {"pardoned", [&] { b.setpjob(Rank::None); }},
      {"a month begins", [&] { a.addday(); }},
      {"erased", [&] { dns::persons.erase(model.id); }, true},
  };
  const auto here_of_every_id = [] {
    int last = 0;
    for (const int id : dns::persons.ids()) last = std::max(last, id);
    std::vector<bool> here;
    for (int id = 0; id <= last + 1; ++id) here.push_back(dns::checklive(id));
    return here;
  };
  for (const auto& [name, step, revives] : steps) {
    SCOPED_TRACE(name);
    const std::uint64_t revivals = Persons::revivals();
    const std::uint64_t changes = dns::persons.here_changes();
    const std::vector<bool> was_here = here_of_every_id();
    step();
    expect_presence_as_recorded();
    EXPECT_EQ(Persons::revivals() > revivals, revives);
    const std::span<const int> changed = dns::persons.here_changes_since(changes);
    for (int id = 0; id < static_cast<int>(was_here.size()); ++id) {
      if (was_here[id] == dns::checklive(id)) continue;
      EXPECT_NE(std::ranges::find(changed, id), changed.end()) << "person " << id;
    }
  }
  EXPECT_FALSE(dns::checklive(model_id));
  EXPECT_FALSE(dns::checklive(-1));
  EXPECT_FALSE(dns::checklive(Persons::max_id));
}

TEST_F(Registry, ThePlaceAndTheAgeByIdFollowEveryWriteOfAStoredRecord) {
  person& a = make_man();
  person& b = make_woman();
  const struct {
    const char* name;
    std::function<void()> step;
  } steps[] = {
      {"moves", [&] { a.pos = Place::Yangzhou; }},
      {"follows another", [&] { b.pos = a.pos; }},
      {"has a birthday", [&] { a.setage(a.age() + 1); }},
      {"a copy moves and ages, not the stored one",
       [&] {
         person copy = a;
         copy.pos = Place::Shuzhou;
         copy.setage(90);
       }},
      {"reloaded in place elsewhere and older",
       [&] {
         person loaded = a;
         loaded.pos = Place::NorthKingdom;
         loaded.setage(a.age() + 7);
         dns::persons.add(loaded);
       }},
      {"moved and aged through the stored form",
       [&] {
         constexpr int age_slot = 4;
         constexpr int place_slot = 13;
         person::IntSlots slots = b.ni();
         slots[age_slot] = 61;
         slots[place_slot] = Place::Jingzhou;
         b.setni(slots);
       }},
      {"copied onto another", [&] { b.copyto(a, false); }},
      {"comes into the world abroad", [&] { make_person({.pos = Place::SouthKingdom}); }},
      {"a month begins", [&] { a.addday(); }},
      {"dies where it is", [&] { b.setlive(false); }},
  };
  std::vector<int> were_at(dns::persons.places().begin(), dns::persons.places().end());
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    const std::uint64_t place_changes = dns::persons.place_changes();
    step();
    const std::span<const int> moved = dns::persons.place_changes_since(place_changes);
    were_at.resize(dns::persons.places().size());
    for (const person& p : dns::persons) {
      EXPECT_EQ(dns::persons.places()[p.id], p.pos) << "person " << p.id;
      EXPECT_EQ(std::ranges::find(moved, p.id) != moved.end(), were_at[p.id] != p.pos) << "person " << p.id;
      were_at[p.id] = p.pos;
      EXPECT_EQ(dns::persons.ages()[p.id], p.age()) << "person " << p.id;
    }
  }
}

TEST_F(Registry, APreviewShowsPendingAppointmentsUntilTheNextRebuild) {
  person& moved = make_official(Post::LeftClerk);
  person& dismissed = make_official(Post::LeftClerk);
  const person& staying = make_official(Post::LeftClerk);
  moved.tempjob = Post::ViceCounsellor;
  dismissed.tempjob = Post::None;
  dns::ctempjobnum();
  EXPECT_EQ(dns::post_holders(Post::LeftClerk).keys(), IdList{staying.id});
  EXPECT_EQ(dns::rejobp(Post::ViceCounsellor), moved.id);
  EXPECT_EQ(dns::jobshort(Post::LeftClerk), 3);

  dns::cjobnum();
  EXPECT_EQ(dns::kingid(), 1);
  EXPECT_EQ(moved.tempjob, Post::Unchanged);
  EXPECT_EQ(dns::jobshort(Post::LeftClerk), 2);
  EXPECT_EQ(dns::jobshort(Post::ViceCounsellor), 4);
}

/// The posts as the index holds them, each with its holders in order.
List<IdList> posts_held() {
  List<IdList> held;
  for (const auto& [post, holders] : dns::jobp) {
    held.push_back({post});
    held.back().append(holders.keys());
  }
  return held;
}

/// The posts and ranks as the indexes hold them, each with its holders in order.
List<IdList> posts_and_ranks() {
  List<IdList> held = posts_held();
  for (const auto& [rank, holders] : dns::pjobp) {
    held.push_back({-rank});
    held.back().append(holders);
  }
  return held;
}

/// Ids in the order of a post's set after one holder leaves it and somebody else comes in.
IdList after_one_leaves(int post, int leaving, int coming) {
  IdSet holders = dns::post_holders(post);
  holders.erase(leaving);
  holders.insert(coming);
  return holders.keys();
}

/// A post's holders as a set grown from empty takes them: the ruler carried over, then the living in order. Nobody
/// holds the post "none".
IdSet grown_from_empty(int post) {
  IdSet grown;
  if (post == Post::Ruler && dns::kingid() != -1) grown.insert(dns::kingid());
  for (const int id : dns::liveperson) {
    if (post > 0 && dns::checklive(id) && who(id).job() == post) grown.insert(id);
  }
  return grown;
}

// One walk rebuilds both indexes, each post's set made to its size before it fills; through changes of post, rank,
// presence and pending appointments, it must leave what the two rebuilds one after the other do, and each post's set
// what one grown from empty holds, down to where a newcomer lands in a set that somebody left.
TEST_F(Registry, OneWalkRebuildsBothIndexesAsTwoRebuildsDo) {
  const int posts[] = {Post::None, Post::LeftClerk, Post::Academician, Post::YouzhouGovernor, Post::QingzhouGovernor};
  const int ranks[] = {Rank::None, Rank::NorthNoble, Rank::SouthNoble, Rank::Attendant};
  std::vector<person*> court;
  for (int n = 0; n < 90; ++n) court.push_back(&make_official(posts[1 + n % 4]));
  std::mt19937 draw(11);
  const auto pick = [&draw](auto& among) { return among[draw() % std::size(among)]; };
  for (int round = 0; round < 40; ++round) {
    for (int n = 0; n < 6; ++n) {
      person& p = *pick(court);
      switch (draw() % 5) {
        case 0: p.changejob(pick(posts)); break;
        case 1: p.setjob(pick(posts)); break;
        case 2: p.setpjob(pick(ranks)); break;
        case 3: p.setleave(!p.leave()); break;
        default: p.tempjob = pick(posts); break;
      }
    }
    const bool fused_first = round % 2 == 0;
    const auto rebuild = [](bool fused) {
      if (fused) {
        dns::reindex_posts_and_ranks();
      } else {
        dns::cjobnum();
        dns::cpjobnum();
      }
    };
    rebuild(fused_first);
    int holding = 0;
    for (const auto& [post, holders] : dns::jobp) {
      ASSERT_EQ(holders.keys(), grown_from_empty(post).keys()) << round << " post " << post;
      holding += holders.size();
    }
    const auto holds_a_post = [](const int id) { return dns::checklive(id) && who(id).job() > 0; };
    ASSERT_EQ(holding, 1 + std::ranges::count_if(dns::liveperson, holds_a_post)) << round;
    // After the posts of the table, those it does not list, in the order of their first holders.
    IdList unlisted;
    for (const int id : dns::liveperson) {
      const int post = who(id).job();
      if (holds_a_post(id) && !dns::jobstate.contains(post) && !unlisted.contains(post)) unlisted.push_back(post);
    }
    IdList after_the_table;
    for (const auto& [post, holders] : dns::jobp) {
      if (!dns::jobstate.contains(post)) after_the_table.push_back(post);
    }
    ASSERT_EQ(after_the_table, unlisted) << round;
    const List<IdList> first = posts_and_ranks();
    const int leaving = dns::rejobp(Post::LeftClerk);
    const int coming = court[round]->id;
    const IdList first_after = after_one_leaves(Post::LeftClerk, leaving, coming);
    rebuild(!fused_first);
    ASSERT_EQ(posts_and_ranks(), first) << round;
    ASSERT_EQ(after_one_leaves(Post::LeftClerk, leaving, coming), first_after) << round;
    for (const person* p : court) ASSERT_EQ(p->tempjob, -1);
  }
}

// A rebuild that finds the indexes as the last one left them empties them in place; it must leave what a rebuild from
// an index in any other state does, down to the order of the posts that no table lists.
TEST_F(Registry, ARebuildInPlaceLeavesWhatARebuildAnewDoes) {
  person& clerk = make_official(Post::LeftClerk);
  person& governor = make_official(Post::YouzhouGovernor);
  make_official(Post::JizhouGovernor);
  make_person({.pjob = Rank::NorthNoble});
  person& consort = make_person({.pjob = Rank::Attendant});
  dns::cjobnum();
  dns::cpjobnum();

  governor.setjob(Post::QingzhouGovernor);  // a post new to the index, at its end
  clerk.setjob(Post::None);
  consort.setpjob(Rank::SouthNoble);
  make_person({.pjob = Rank::NorthKing});
  clerk.tempjob = Post::Academician;
  ASSERT_FALSE(dns::jobp.sets().has_freed() || dns::pjobp.has_freed());
  dns::cjobnum();
  dns::cpjobnum();
  const List<IdList> in_place = posts_and_ranks();
  EXPECT_EQ(clerk.tempjob, -1);

  // A freed slot leads each rebuild the long way.
  constexpr int unlisted = 1999;
  dns::jobp.change([](dns::PostHolders::Sets& posts) {
    posts.ensure(unlisted);
    posts.erase(unlisted);
  });
  dns::pjobp.ensure(unlisted);
  dns::pjobp.erase(unlisted);
  ASSERT_TRUE(dns::jobp.sets().has_freed() && dns::pjobp.has_freed());
  dns::cjobnum();
  dns::cpjobnum();
  EXPECT_EQ(posts_and_ranks(), in_place);
  EXPECT_FALSE(dns::jobp.sets().has_freed() || dns::pjobp.has_freed());
  EXPECT_EQ(dns::rejobp(Post::QingzhouGovernor), governor.id);
  EXPECT_EQ(dns::kingid(), 1);
}

// A rebuild that finds each set holding what it would put there leaves the sets be, but still drops the pending
// appointments; a set with the same holders and a freed slot, or with its holders out of the order of the living, is
// made again, a post listed with nobody is dropped, and posts beyond the table's come in the order of their first
// holders even when each holds the right ones.
TEST_F(Registry, ARebuildLeavesAsTheyAreOnlySetsItWouldMakeTheSame) {
  person& first = make_official(Post::LeftClerk);
  person& second = make_official(Post::LeftClerk);
  person& third = make_official(Post::LeftClerk);
  person& scholar = make_official(Post::Academician);
  dns::reindex_posts_and_ranks();
  const List<IdList> rebuilt = posts_and_ranks();
  const IdList clerks = {first.id, second.id, third.id};

  first.tempjob = Post::Academician;
  dns::reindex_posts_and_ranks();
  EXPECT_EQ(first.tempjob, -1);
  EXPECT_EQ(posts_and_ranks(), rebuilt);

  dns::jobp.add(Post::LeftClerk, scholar.id);
  dns::jobp.remove(Post::LeftClerk, scholar.id);
  ASSERT_TRUE(dns::post_holders(Post::LeftClerk).has_freed());
  dns::reindex_posts_and_ranks();
  EXPECT_FALSE(dns::post_holders(Post::LeftClerk).has_freed());
  EXPECT_EQ(posts_and_ranks(), rebuilt);

  dns::jobp.change([&](dns::PostHolders::Sets& posts) {
    IdSet& holders = posts[Post::LeftClerk];
    holders.erase(second.id);
    holders.erase(first.id);
    holders.insert(second.id);
    holders.insert(first.id);
  });
  ASSERT_EQ(dns::post_holders(Post::LeftClerk).keys(), (IdList{second.id, first.id, third.id}));
  dns::reindex_posts_and_ranks();
  EXPECT_EQ(dns::post_holders(Post::LeftClerk).keys(), clerks);
  EXPECT_EQ(posts_and_ranks(), rebuilt);

  dns::jobp.ensure(Post::QingzhouGovernor);  // beyond the table's posts, after all the others
  ASSERT_FALSE(dns::jobp.sets().has_freed());
  dns::reindex_posts_and_ranks();
  EXPECT_FALSE(dns::jobp.contains(Post::QingzhouGovernor));
  EXPECT_EQ(posts_and_ranks(), rebuilt);

  person& earlier = make_official(Post::YouzhouGovernor);
  person& later = make_official(Post::QingzhouGovernor);
  dns::reindex_posts_and_ranks();
  earlier.setjob(Post::QingzhouGovernor);
  later.setjob(Post::YouzhouGovernor);
  dns::jobp.change([&](dns::PostHolders::Sets& posts) {
    posts[Post::YouzhouGovernor].erase(earlier.id);
    posts[Post::YouzhouGovernor].insert(later.id);
    posts[Post::QingzhouGovernor].erase(later.id);
    posts[Post::QingzhouGovernor].insert(earlier.id);
  });
  ASSERT_FALSE(dns::post_holders(Post::YouzhouGovernor).has_freed() ||
               dns::post_holders(Post::QingzhouGovernor).has_freed());
  dns::reindex_posts_and_ranks();
  const List<int> posts = dns::jobp.sets().keys();
  EXPECT_EQ(posts[posts.size() - 2], Post::QingzhouGovernor);
  EXPECT_EQ(posts.back(), Post::YouzhouGovernor);
}

// A rebuild that finds nothing changed since the last one has nothing to do; after any change of what it reads, one at
// a time, it must leave what the two rebuilds that walk the living do, pending marks dropped.
class RebuildAfterAnyChange : public Registry {
 protected:
  /// `rebuild` once before each change and once after, then compared with a rebuild that walks the living: the posts,
  /// and the ranks as well where `of_ranks`.
  void check(const std::function<void()>& rebuild, bool of_ranks);
};

TEST_F(RebuildAfterAnyChange, OfPostsAndRanksLeavesWhatAFullRebuildDoes) {
  check(dns::reindex_posts_and_ranks, true);
}

// With no rebuild of the ranks after it, which would drop the pending marks that it failed to drop.
TEST_F(RebuildAfterAnyChange, OfPostsAloneLeavesWhatAFullRebuildDoes) { check(dns::cjobnum, false); }

void RebuildAfterAnyChange::check(const std::function<void()>& rebuild, bool of_ranks) {
  person& clerk = make_official(Post::LeftClerk);
  person& scholar = make_official(Post::Academician);
  person& noble = make_person({.pjob = Rank::NorthNoble});
  person& idle = make_person();
  person& bystander = make_person();
  person& reader = make_official(Post::Academician);
  person& ranked = make_person({.pjob = Rank::SouthNoble});
  // Recorded before any rebuild, and among the living only later.
  const auto waiting = [](int id, int post, int mark) -> person& {
    person& p = dns::persons.create(id);
    p.setage(30);
    p.setjob(post);
    p.tempjob = mark;
    return p;
  };
  const person& appointed = waiting(500, Post::Academician, -1);
  const person& marked = waiting(501, Post::None, Post::LeftClerk);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"a post", [&] { idle.setjob(Post::LeftClerk); }},
      {"a rank", [&] { scholar.setpjob(Rank::SouthNoble); }},
      {"a pending post", [&] { clerk.tempjob = Post::Academician; }},
      {"a displacing rival", [&] { scholar.tempen = clerk.id; }},
      {"the order of the living", [&] {  // two clerks by now
         std::swap(dns::liveperson[dns::liveperson.index_of(clerk.id)], dns::liveperson[dns::liveperson.index_of(idle.id)]);
       }},
      {"a post's set", [&] { dns::jobp.add(Post::Academician, idle.id); }},
      {"a rank's list", [&] { dns::pjobp.ensure(Rank::NorthNoble).push_back(idle.id); }},
      {"a record written whole", [&] {
         const int own_id = idle.id;
         idle.setni(scholar.ni());
         idle.id = own_id;
       }},
      {"a record replaced", [&] {
         person copy = scholar;
         copy.id = noble.id;
         dns::persons.add(std::move(copy));
       }},
      {"a record assigned over another's", [&] {
         person copy = clerk;  // another post and no rank
         copy.id = idle.id;
         idle = copy;
       }},
      {"the presence of one who holds a post", [&] { reader.setleave(true); }},
      {"the presence of one who holds a rank", [&] { ranked.setleave(true); }},
      {"the presence of one who holds nothing", [&] { bystander.setleave(true); }},
      {"a newcomer who holds nothing", [] { make_person(); }},
      {"a newcomer who holds a post", [&] { dns::liveperson.push_back(appointed.id); }},
      {"a newcomer marked for a post", [&] { dns::liveperson.push_back(marked.id); }},
  };
  for (const auto& [what, change] : changes) {
    rebuild();
    change();
    rebuild();
    const auto held = of_ranks ? posts_and_ranks : posts_held;
    const List<IdList> reindexed = held();
    const bool freed = dns::jobp.sets().has_freed() || (of_ranks && dns::pjobp.has_freed()) ||
                       std::ranges::any_of(dns::jobp, [](const auto& entry) { return entry.second.has_freed(); });
    for (const int id : dns::liveperson) {
      EXPECT_EQ(who(id).tempjob, -1) << what;
      EXPECT_EQ(who(id).tempen, -1) << what;
    }
    dns::jobp.change([](dns::PostHolders::Sets&) {});  // a new stamp, so that the posts are made anew
    dns::cjobnum();
    dns::cpjobnum();
    EXPECT_EQ(reindexed, held()) << what;
    EXPECT_FALSE(freed) << what;
  }
}

// At the start of a month the ruler is among the living as well as carried over: the rebuild that finds the sets as it
// would make them must still put a second holder of her post after her, and drop him once he leaves it.
TEST_F(Registry, TheRulerAmongTheLivingIsCountedOnceOnHerThrone) {
  person& claimant = make_official(Post::LeftClerk);
  const int ruler_id = dns::kingid();
  dns::cliveperson();
  claimant.setjob(Post::Ruler);
  for (int month = 0; month < 2; ++month) {
    dns::cliveperson();
    EXPECT_EQ(dns::post_holders(Post::Ruler).keys(), (IdList{ruler_id, claimant.id})) << month;
    EXPECT_FALSE(dns::post_holders(Post::LeftClerk).contains(claimant.id)) << month;
  }
  claimant.setjob(Post::None);
  dns::cliveperson();
  EXPECT_EQ(dns::post_holders(Post::Ruler).keys(), IdList{ruler_id});
  EXPECT_EQ(dns::kingid(), ruler_id);
}
