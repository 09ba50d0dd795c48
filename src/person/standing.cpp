/*
 * Changes a person's post, grade and palace rank, and sets off what follows from the change: envy
 * among siblings, a first meeting with the ruler, a move of the household. `changejob` is the full
 * route: it sets post and grade through `setjob` and `setjobl`, writes the history entry, calls
 * `take_up_station` and brings `dns::jobp` up to date. `lostjob` takes the shorter way through the
 * two setters and adds the resentment. The setters act on the difference between old and new
 * values, so their checks come before the store.
 */
#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "person/household.h"
#include "person/records.h"
#include "person/station.h"
#include "state/codes/department.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/screen_calls.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

bool too_young_for(const person& p, int post) { return between(post, Post::Dancer, Post::PalaceGuard) && !is_adult(p); }

/// A first high grade brings a person before the ruler's eyes.
void first_come_before_ruler(person& p) {
  const int king = dns::kingid();
  // Set before anything else and tested by `setjobl`, so this meeting happens once in a person's
  // life. At most one of the branches below runs, the earliest that fits.
  p.addflag(Flag::MetRuler);
  const person* past_life = dns::persons.find(p.pastlife());
  // A past love of 70 or more counts only if love is possible now; otherwise the past loyalty
  // still gets its turn.
  if (past_life && past_life->getlove(king) > 69 && p.checkcanlove(king, false)) {
    record_titled(History::PastLifeLove, p, king);
    p.addlove(king, random_through(70, 89), true);
    p.addlo0(king, 30);
  } else if (past_life && past_life->getloyalty(king) > 69) {
    record_titled(History::PastLifeLoyalty, p, king);
    p.setloyalty(king, past_life->getloyalty(king));
  } else if (ruler().didsave.contains(p.id)) {
    constexpr int ForASavedLife = -3;
    p.reben(king, ForASavedLife);
  } else if (p.checkfallin(king, true) && chance(0.05f) && (p.findlove() == -1 || p.hastag(Tag::Fickle))) {
    record_titled(History::SmittenWithRuler, p, king);
    p.addlove(king, random_through(50, 89), true);
    p.addlo(king, random_through(10, 29));
  }
}

bool envies_post(const person& sibling, int weight) {
  if (sibling.age() < 18 || sibling.isrebel() || sibling.pjob() < 0) return false;
  if (dns::getjobe(sibling.job()) >= weight) return false;
  // `blacknum` works as a percentage: at 30 about three siblings in ten pass this test, at 0 none
  // do.
  if (random_float(0, 100) >= static_cast<float>(sibling.blacknum)) return false;
  // Marriage to the ruler, or to a living spouse whose post weighs at least as much as the new
  // one, takes the envy away.
  const bool married_well =
      dns::checklive(sibling.par) && (sibling.par == dns::kingid() || dns::getjobe(who(sibling.par).job()) >= weight);
  return !married_well;
}

void stir_envy_of_siblings(const person& promoted, int post) {
  const PostRow& row = dns::post_row(post);
  // The new post is weighed against the one still held, so `setjob` has to call this before it
  // stores the post. A move to an equal or lighter post stirs nobody.
  if (row.grade <= 0 || row.weight <= dns::post_row(promoted.job()).weight) return;
  for (const int id : promoted.getbros()) {
    if (id == promoted.id || !dns::checklive(id)) continue;
    person& sibling = who(id);
    if (!envies_post(sibling, row.weight)) continue;
    sibling.addlo0(promoted.id, random_through(-15, -6));
    record_titled(History::EnviedSibling, sibling, sibling.resisterrela(promoted.id), promoted.id);
    dns::addgossip(Gossip::SiblingEnvy, promoted.id, id);
  }
}

bool of_noble_clan(int id) { return id != -1 && who(id).checkshijia0(); }

bool born_or_taught_noble(const person& p) {
  // The `ma` link is followed for two steps; the -1 test keeps `who` from being asked for nobody.
  return p.checkshijia0() || of_noble_clan(p.fa) || of_noble_clan(p.mo) || of_noble_clan(p.ma) ||
         (p.ma != -1 && of_noble_clan(who(p.ma).ma));
}

}  // namespace

void take_up_station(person& p) {
  const int post = p.job();
  int place = Place::Capital;
  if (post < first_province_post) {
    p.isgen = between(post, Post::PlumeGuardMarshal, Post::GoldGuardHalberdier) ? 1 : 0;
  } else if (is_province_post(post)) {
    p.isgen = 0;
    // Each place has a block of a hundred codes: a post 250 above the first province post gives
    // place 2.
    place = (post - first_province_post) / 100;
  } else if (post < army_post(2)) {
    p.isgen = 1;
    place = post < Post::SouthCommander ? Place::NorthFrontier : Place::SouthFrontier;
  } else {
    // Later codes leave both `isgen` and the household as they were.
    return;
  }
  dns::changefamipos(p.id, place, true);
}

void person::setjobl(int grade) {
  // Needs the old grade, so it comes before the store: only a fall from a real grade to 0 bars the
  // person.
  if (grade == 0 && jobl_ > 0) addflag(Flag::BarredFromExam);
  store(jobl_, grade);
  if (has_high_grade() && !hasflag(Flag::MetRuler) && !dns::onedit && dns::kingid() != -1) {
    first_come_before_ruler(*this);
  }
}

void person::setjob(int post) {
  // The refusal is silent, so a caller with more to do must make the same test first, as
  // `changejob` does.
  if (too_young_for(*this, post)) return;
  // The cast editor sets posts as an author, not as a ruler: nobody hears of them.
  if (post != Post::Ruler && post != job_ && !dns::onedit) stir_envy_of_siblings(*this, post);
  standing_writes += post != job_ ? 1 : 0;
  store(job_, post);
  root::refreshfacejob(id);
}

void person::setpjob(int rank) {
  if (dns::wifepjob.contains(rank) && !is_adult(*this)) return;
  // Passing from one negative rank to another counts as a new disgrace; setting the same rank
  // again doesn't.
  if (rank < 0 && rank != pjob_) addflag(Flag::JustDisgraced);
  standing_writes += rank != pjob_ ? 1 : 0;
  store(pjob_, rank);
  presence_changed();
  root::refreshfacejob(id);
}

void person::changejob(int j) {
  // Without this, `setjob` would refuse the post while the grade, history and household changed
  // all the same.
  if (too_young_for(*this, j)) return;
  const int old_post = job_;
  if (j != Post::Unchanged) {
    // `rejobint` reads the current post and grade, so the old title must be taken before either
    // changes.
    const int old_title = rejobint();
    if (j == Post::None) {
      setjob(Post::None);
      // Giving up a post this way keeps the grade, which can still supply a title; dismissal below
      // clears both.
      addhistory(History::PostChanged, id, old_title, jobl_ >= 1 ? rejobint() : 0);
    } else if (j == Post::Dismissed) {
      addhistory(History::PostChanged, id, old_title, 0);
      setjob(Post::None);
      setjobl(0);
    } else {
      setjob(j);
      setjobl(dns::getjobl(j));
      addhistory(History::PostChanged, id, old_title, rejobint());
    }
    take_up_station(*this);
  }
  dns::jobp.change([&](dns::PostHolders::Sets& posts) {
    // Erasing comes before inserting, so somebody whose post is unchanged ends up back in the same
    // set. Codes of 0 and below aren't indexed.
    if (IdSet* holders = old_post > 0 ? posts.find(old_post) : nullptr) holders->erase(id);
    if (job_ > 0) posts.ensure(job_).insert(id);
  });
}

void person::lostjob(int npcid) {
  constexpr int TheRuler = -1;
  constexpr int Nobody = -2;
  const bool bare_grade = job_ == Post::None && between(jobl_, 1, 9);
  // Read before the setters clear post and grade. Somebody with a grade from 1 to 9 but no post
  // resents the loss by grade.
  const int feel = bare_grade ? dns::joblfeel[jobl_] : dns::post_row(job_).feel;
  setjob(Post::None);
  setjobl(0);
  if (npcid != Nobody) addlo(npcid == TheRuler ? dns::kingid() : npcid, -feel);
}

void person::lostjobwithmoney(int npcid) {
  // An `eff` of 5 gives a wealth of 500, and 0 gives the floor of 10. The sum seized is never
  // below 10 either.
  const int wealth = std::max(100 * eff, 10);
  const int seized = std::max(scaled(wealth, dns::getofficecoforuse(Department::Justice)), 10);
  root::addmoney(seized);
  record_titled(History::WealthConfiscated, *this, seized);
  // Comes last, so that the confiscation is recorded while the person still has the post.
  lostjob(npcid);
}

bool person::checkshijia0() const {
  for (int clan = 0; clan < dns::shijianamel.size(); ++clan) {
    // The two tables run in parallel: name and province must match at the same index.
    if (namel == dns::shijianamel[clan] && prov == dns::shijiaprov[clan]) return true;
  }
  return false;
}

bool person::checkshijia() const {
  return born_or_taught_noble(*this) || (par != -1 && born_or_taught_noble(who(par)));
}
