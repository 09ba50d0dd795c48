/*
 * Derives the rank line, the post line and the chief followers of a person from the record and the
 * post tables. The two lines share one test for the ruler and the dowagers, so that their title is
 * not told twice. Of these methods, only align_grade_with_post changes the record.
 */
#include "screens/person_facts.h"

#include <algorithm>
#include <vector>

#include "core/numbers.h"
#include "person/person.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

bool reigns_or_is_dowager(const person& p) { return between(p.job(), Post::Ruler, Post::DowagerConsort); }

// The ruler follows nobody, and the two rebel kings are left out only when the leader is the
// ruler. Anyone else needs a rank, or a post other than the ruler's.
bool counts_as_follower(const person& follower, const person& leader) {
  if (follower.id == dns::kingid()) return false;
  if (leader.id == dns::kingid() && is_one_of(follower.pjob(), Rank::NorthKing, Rank::SouthKing)) return false;
  return follower.pjob() != Rank::None || !is_one_of(follower.job(), Post::None, Post::Ruler);
}

// With devotion 100 and standing 100, prestige 100 gives 0.8 * 1.0 * 100 = 80. Prestige 0 halves
// that to 40, which falls below the 50 that chief_followers asks for.
int influence(const person& follower, int devotion) {
  const auto standing = static_cast<float>(dns::jobeff(follower.job(), follower.pjob(), follower.jobl()));
  return to_int((static_cast<float>(devotion) / 100 * 0.8f) * ((0.5f + follower.pre() / 100 * 0.5f) * standing));
}

}  // namespace

std::string rank_line(const person& p) {
  if (reigns_or_is_dowager(p)) return af("job", p.job());
  return p.pjob() != Rank::None ? dns::repjob(p.pjob(), p.sex) : p.refjobs();
}

std::string post_line(const person& p) {
  // A dowager's post stays blank because rank_line already names it.
  if (reigns_or_is_dowager(p)) return p.job() == Post::Ruler ? af("job", p.job()) : af("pblank1");
  if (p.jobl() < 1) return p.job() < 1 ? af("pblank1") : p.rejobints();
  if (p.job() == Post::None) return p.rejoblints() + language().grade(p.jobl());
  const int grade = dns::getjobl(p.job());
  return grade != 0 ? p.rejobints() + language().grade(grade) : af("pblank1");
}

void align_grade_with_post(person& p) {
  if (p.job() == Post::None || reigns_or_is_dowager(p) || p.jobl() < 1) return;
  const int grade = dns::getjobl(p.job());
  if (grade != 0 && grade != p.jobl()) p.setjobl(grade);
}

IdList chief_followers(const person& p) {
  struct Follower {
    int id, score;
  };
  std::vector<Follower> followers;
  for (const auto& [id, devotion] : p.reloyalty) {
    if (devotion < 1 || !dns::checklive(id) || !counts_as_follower(who(id), p)) continue;
    const int score = influence(who(id), devotion);
    if (score >= 50) followers.push_back({id, score});
  }
  // The stable sort keeps followers of equal score in the order of `reloyalty`, so the cut after
  // five does not shift between redraws.
  std::ranges::stable_sort(followers, std::greater{}, &Follower::score);
  IdList chiefs;
  for (const Follower& follower : followers) {
    if (chiefs.size() < 5) chiefs.push_back(follower.id);
  }
  return chiefs;
}
