/*
 * Looks up what posts and ranks are worth. A post's row is found under the key that `rejobstate`
 * folds it to, while its department and tier come from `jobc` turned round into a map, which takes
 * the post unfolded. What the tables lack gives zeros or -1.
 */
#include "state/posts.h"

#include "core/numbers.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/tables.h"

namespace dns {
namespace {

struct Seat {
  int department = -1;
  int tier = -1;
};

Seat seat_of(int post) {
  static const OrderedMap<int, Seat> seats = [] {
    OrderedMap<int, Seat> all;
    for (int department = 0; department < jobc.size(); ++department) {
      for (int tier = 0; tier < jobc[department].size(); ++tier) {
        for (const int member : jobc[department][tier]) all.set(member, {department, tier});
      }
    }
    return all;
  }();
  return seats.value_or(post, {});
}

bool is_office(int post) { return post >= Post::Heir; }

bool is_high_consort(int rank) { return between(rank, Rank::NobleConsort, Rank::WorthyConsort); }

}  // namespace

const PostRow& post_row(int post) {
  static constexpr PostRow none;
  // Post 303 folds to 203, so all provinces read the same rows.
  const PostRow* row = jobstate.find(rejobstate(post));
  return row ? *row : none;
}

const RankRow& rank_row(int rank) {
  static constexpr RankRow none;
  const RankRow* row = pjobstate.find(rank);
  return row ? *row : none;
}

int getjobt(int post) { return seat_of(post).department; }
int gettier(int post) { return seat_of(post).tier; }
int getjobl(int post) { return is_office(post) ? post_row(post).grade : 0; }
int getjobe(int post) { return is_office(post) ? post_row(post).weight : 0; }

int jobeff(int job, int pjob, int jobl) {
  // A bare grade counts only without a post; otherwise the post's row decides, even below `Heir`,
  // where `getjobe` gives 0.
  const bool bare_grade = job == Post::None && jobl >= 1;
  return (bare_grade ? joblstate[jobl] : post_row(job).weight) + rank_row(pjob).weight;
}

bool islpjob(int pjob0, int pjob1) {
  // Must come first: staying `FirstConsort` would otherwise pass as a rise below.
  if (pjob0 == pjob1) return false;
  if (pjob0 == Rank::None && pjob1 > 0) return true;
  if (pjob1 == Rank::FirstConsort) return true;
  if (pjob0 >= Rank::Attendant && is_high_consort(pjob1)) return true;
  return pjob0 == Rank::Attendant && pjob1 == Rank::LesserConsort;
}

}  // namespace dns
