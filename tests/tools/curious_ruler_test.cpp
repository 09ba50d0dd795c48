/*
 * Plays two duties of the playtest ruler in a real game: filling a great office and taking an army
 * from a commander she doubts. Each test bends the shared state of dns into a corner case, lets
 * the player act, and compares who holds the posts before and after.
 */
#include "tools/playtest/curious_ruler.h"

#include <algorithm>

#include "court/offices/candidates.h"
#include "person/person.h"
#include "screens/family_tree.h"
#include "state/codes/post.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"
#include "support/game_test.h"
#include "support/real_world.h"

namespace {

class CuriousRuler : public GameTest {
 protected:
  /// An old court: every official but the great ministers, and `spared`, is overbearing and may not be moved, and a
  /// hundred of them are starred, so that the chooser offers only those who hold a great office already.
  static void overrun_the_court(int spared) {
    dns::onstars.clear();
    for (const int id : dns::liveperson) {
      person& p = who(id);
      // Set for every living person, not only where true, so a second call wipes out the marks of
      // the first.
      p.isbahu = id != spared && p.jobl() > 0 && !dns::minister.contains(p.job());
      if (p.isbahu && dns::onstars.size() < 100) dns::onstars.insert(id);
    }
    // Holds only if the court has at least a hundred such officials; with fewer the list of stars
    // would not be full.
    ASSERT_EQ(dns::onstars.size(), 100);
  }

  static bool in_an_officials_family(int id) {
    for (const int official : dns::liveperson) {
      // A person's own tree does not count, hence the first condition: the tie must run through
      // another official.
      if (official != id && who(official).job() > Post::Heir && family_tree(who(official)).contains(id)) return true;
    }
    return false;
  }
};

TEST_F(CuriousRuler, FillsAGreatOfficeThatNoneOfferedCouldTakeWithoutLeavingAnotherEmpty) {
  start_real_game();
  const int vacant = Post::JusticeMinister;
  // Below the grades that the chooser offers of itself.
  const int lesser_official = *std::ranges::find_if(
      dns::liveperson, [](int id) { return who(id).jobl() > 5 && who(id).job() > Post::Heir && may_take_post(id); });
  // With -1 no id matches and nobody is spared, so the second round has to bring in someone
  // without a post. It starts from the world the first round left, where the spared official holds
  // the office and is removed again.
  for (const int spared : {lesser_official, -1}) {
    who(dns::rejobp(vacant)).changejob(Post::None);
    overrun_the_court(spared);
    List<int> ministers;
    for (const int post : dns::minister) ministers.push_back(dns::rejobp(post));
    // Noted before the player acts, because the newcomer has a post afterwards.
    IdSet without_post;
    for (const int id : dns::liveperson) {
      if (who(id).job() == Post::None) without_post.insert(id);
    }

    playtest::Player player(1);
    ASSERT_TRUE(playtest::fill_great_offices(player)) << "spared " << spared;
    const person& newcomer = who(dns::rejobp(vacant));
    if (spared != -1) {
      EXPECT_EQ(newcomer.id, spared);
    } else {
      EXPECT_TRUE(without_post.contains(newcomer.id));
      EXPECT_TRUE(in_an_officials_family(newcomer.id));
    }
    EXPECT_TRUE(newcomer.onstar());
    // The list was full at a hundred, so a newcomer who was not on it can be starred only if
    // another gives up a star.
    EXPECT_LE(dns::onstars.size(), 100);
    for (int seat = 0; seat < dns::minister.size(); ++seat) {
      if (dns::minister[seat] != vacant) {
        EXPECT_EQ(dns::rejobp(dns::minister[seat]), ministers[seat]) << "post " << dns::minister[seat];
      }
    }
  }
}

TEST_F(CuriousRuler, AWaryRulerTakesAnArmyFromAnUntrustedCommanderWhileSheStillCan) {
  start_real_game();
  playtest::be_wary_of_commanders(true);
  // The setting outlasts the test, so a destructor turns it off, even when a failed assertion
  // leaves the test early.
  struct Unwary {
    ~Unwary() { playtest::be_wary_of_commanders(false); }
  } unwary;
  const int king = dns::kingid();
  const int post = Post::NorthCommander;
  const int doubtful = dns::rejobp(post);
  ASSERT_NE(doubtful, -1);
  // Trusted still: he keeps it.
  who(doubtful).isbahu = false;
  who(doubtful).setloyalty(king, 60);
  playtest::Player player(1);
  ASSERT_TRUE(playtest::tend_armies(player));
  EXPECT_EQ(dns::rejobp(post), doubtful);

  // One point decides: at 60 he kept the army, at 59 he loses it to someone with at least 60.
  who(doubtful).setloyalty(king, 59);
  ASSERT_TRUE(playtest::tend_armies(player));
  const int successor = dns::rejobp(post);
  ASSERT_NE(successor, -1);
  EXPECT_NE(successor, doubtful);
  EXPECT_GE(who(successor).getloyalty(king), 60);

  // Overbearing, he is beyond her edicts, and she does not try.
  who(successor).setloyalty(king, 20);
  who(successor).isbahu = true;
  ASSERT_TRUE(playtest::tend_armies(player));
  EXPECT_EQ(dns::rejobp(post), successor);
}

}  // namespace
