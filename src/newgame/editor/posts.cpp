/*
 * Keeps the index of who holds which post in step with the persons, and fills the court from it.
 * cjobnum rebuilds the index from the persons, and set_post changes both together; counts and free
 * seats are read from the index alone, so it has to be current. autojob ranks posts by weight and
 * candidates by power, seats a first handful in the weightiest posts and then spreads the rest in
 * rounds. The remaining functions offer posts and word them for the screens.
 */
#include "newgame/editor/posts.h"

#include <algorithm>

#include "core/log.h"
#include "core/numbers.h"
#include "newgame/cast.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

/// The noble's son whom the first month of a game makes a consort.
constexpr int future_consort_id = 81;

// Counts from the index, so a post set without set_post isn't seen until cjobnum runs.
int holders(int post) { return dns::post_holders(post).size(); }

bool is_filled_automatically(int post) { return between(post, Post::RightChancellor, Post::GoldGuardHalberdier); }

List<int> posts_by_weight() {
  List<int> posts = dns::jobstate.keys();
  // Heaviest first; the stable sort keeps posts of equal weight in the order of the table.
  std::stable_sort(posts.begin(), posts.end(),
                   [](int a, int b) { return dns::jobstate[a].weight > dns::jobstate[b].weight; });
  return posts;
}

IdList candidates_by_power() {
  IdList ids;
  for (person& p : dns::persons) {
    // Takes living adults without a post, and leaves out those whose pjob is NorthKing or beyond.
    if (!p.live() || !is_adult(p) || p.job() != Post::None || p.pjob() >= Rank::NorthKing) continue;
    // The sort below compares the stored eff, which has to be brought up to date first.
    p.reseteff();
    ids.push_back(p.id);
  }
  std::stable_sort(ids.begin(), ids.end(), [](int a, int b) { return who(a).eff > who(b).eff; });
  return ids;
}

/// Of a couple, only one serves.
bool is_available(int id) {
  // Asked anew at each search, because seating one person also rules out the spouse.
  const person& p = who(id);
  return p.job() <= Post::None && id != future_consort_id && (p.par == -1 || who(p.par).job() <= Post::None);
}

/// Half fills the weightiest posts, and stops once five persons are seated. Gives their number.
int seat_the_foremost(const List<int>& posts, const IdList& candidates) {
  int seated = 0;
  for (const int post : posts) {
    const PostRow& row = dns::jobstate[post];
    if (!is_filled_automatically(post) || row.grade > 7) continue;
    // Half the seats, rounded down, but a single seat is filled: 5 seats give 2, and 1 gives 1.
    // Present holders count towards it.
    const int target = row.seats < 2 ? row.seats : row.seats / 2;
    for (int need = target - holders(post); need > 0; --need) {
      const auto next = std::find_if(candidates.begin(), candidates.end(), is_available);
      if (next == candidates.end()) break;
      addp::set_post(who(*next), post);
      ++seated;
    }
    // Tested between posts and not between seats, so the total can pass five: with four seated, a
    // post that needs three brings it to seven.
    if (seated >= 5) break;
  }
  return seated;
}

/// Gives every post a first holder, then a second, and so on. Whoever finds a round complete goes without.
int seat_the_rest(const List<int>& posts, const IdList& candidates) {
  int seated = 0;
  int level = 0;
  for (const int id : candidates) {
    if (!is_available(id)) continue;
    const auto post = std::find_if(posts.begin(), posts.end(), [level](int post) {
      // A post takes part once the round reaches its number of holders: one with two holders waits
      // through rounds 0 and 1.
      return is_filled_automatically(post) && holders(post) == level && addp::has_free_seat(post);
    });
    if (post == posts.end()) {
      ++level;
    } else {
      addp::set_post(who(id), *post);
      ++seated;
    }
  }
  return seated;
}

}  // namespace

void addp::cjobnum() {
  dns::jobp.change([](dns::PostHolders::Sets& posts) {
    posts.clear();
    // Gives even a vacant post its empty set, so the index lists all posts of the table.
    for (const auto& row : dns::jobstate) posts.ensure(row.first);
    for (const person& p : dns::persons) {
      if (p.job() > Post::None) posts.ensure(p.job()).insert(p.id);
    }
  });
}

void addp::set_post(person& p, int post) {
  // Read before setjob overwrites it; it tells which set to leave.
  const int old_post = p.job();
  p.setjob(post);
  dns::jobp.change([&](dns::PostHolders::Sets& posts) {
    if (IdSet* old_holders = posts.find(old_post)) old_holders->erase(p.id);
    // The post is read back from the person, so the index follows what was really stored. Being
    // without a post isn't indexed.
    if (p.job() > Post::None) posts.ensure(p.job()).insert(p.id);
  });
}

bool addp::has_free_seat(int post) { return holders(post) < dns::post_row(post).seats; }

List<int> addp::possible_posts(const person& p) {
  List<int> posts;
  for (const auto& [post, row] : dns::jobstate) {
    if (!is_adult(p) && between(post, Post::Dancer, Post::PalaceGuard)) continue;
    // A post with no seats set has no limit and is offered regardless of its holders.
    if (post <= Post::PlumeGuardArmourer && (row.seats <= 0 || has_free_seat(post))) posts.push_back(post);
  }
  // Provinces, and the two armies below, take one holder each and are offered only while vacant.
  for (int province = Place::Jizhou; province <= Place::Shuzhou; ++province) {
    if (holders(province_post(province)) == 0) posts.push_back(province_post(province));
  }
  for (const int army : {0, 1}) {
    if (holders(army_post(army)) == 0) posts.push_back(army_post(army));
  }
  return posts;
}

addp::Filling addp::autojob() {
  // The passes below count holders through the index, so it is rebuilt first.
  cjobnum();
  const List<int> posts = posts_by_weight();
  const IdList candidates = candidates_by_power();
  const int foremost = seat_the_foremost(posts, candidates);
  Filling filling{.seated = foremost + seat_the_rest(posts, candidates), .candidates = candidates.size()};
  // Counts those who could still serve after both passes. Someone barred by a spouse's new post
  // isn't among them and so counts as handled.
  filling.passed_by = static_cast<int>(std::ranges::count_if(candidates, is_available));
  const int handled = filling.candidates - filling.passed_by;
  if (foremost < 5 || handled < filling.candidates) debug_log(key("没人了", handled, "_", filling.candidates));
  return filling;
}

std::string addp::rejob(int job) {
  // Province posts and those numbered above them are worded without the table, so they must be
  // caught before the lookup.
  if (job >= first_province_post) return dns::rejob0(job);
  return dns::jobstate.contains(job) ? dns::rejob0(job, dns::jobstate[job].grade > 0) : af("editornobody");
}

std::string addp::rejobbtt(int post) { return key(rejob(post), "  ", holders(post), "/", dns::jobstate[post].seats); }

std::string addp::cjobtitle(int department) {
  float capacity = 0;
  float skill = 0;
  float loyal = 0;
  for (const Tier& tier : dns::jobc[department]) {
    for (const int post : tier) {
      const auto weight = static_cast<float>(dns::jobstate[post].weight);
      // The most that the post could bring: every seat held by someone with 100 points, times its
      // weight.
      capacity += static_cast<float>(dns::jobstate[post].seats) * weight * 100;
      for (const int id : dns::post_holders(post)) {
        skill += who(id).skill0() * weight;
        loyal += static_cast<float>(who(id).getloyalty(FounderId)) * weight;
      }
    }
  }
  // With weight 2 and 4 seats the capacity is 800. Two holders with skill 60 and loyalty 80 bring
  // 240 and 320, shown as 30% and 40%, so vacant seats lower both figures.
  return key(af("jobt", department), "  ·  ", af("joba0"), " ", to_int(skill / capacity * 100), "%  ·  ", af("joba1"),
             " ", to_int(loyal / capacity * 100), "%");
}
