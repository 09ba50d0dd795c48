/*
 * Carries marked changes of post and rank from choice to result. A choice writes `tempjob`, and
 * `tempen` on whoever must make way; a preview weighs the marks and gathers feelings in
 * `temployalty`; applying copies the marks, clears them, makes the changes and turns the gathered
 * feelings into loyalty. The preview must therefore come before the applying, with no other
 * preview between them. Posts and ranks use the same fields, so only one kind can be pending at a
 * time.
 */
#include "court/offices/marks.h"

#include <algorithm>

#include "core/numbers.h"
#include "person/records.h"
#include "person/station.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/trouble.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

struct Change {
  int id;
  int target;  ///< a post or a rank
  int rival;   ///< who displaces this person, or -1
};

void unmark(person& p) {
  p.tempjob = -1;  // each from an int: a mark copied from a mark counts as a record written whole
  p.tempen = -1;
}

// Both previews start with this, so previewing twice does not count the same feelings twice.
void forget_preview() {
  for (const int id : dns::liveperson) who(id).temployalty = 0;
}

/// A copy, since what a change stirs up may rebuild the indexes and wipe the marks.
List<Change> marked_changes(bool (*is_marked)(const person&)) {
  List<Change> changes;
  for (const int id : dns::liveperson) {
    const person& p = who(id);
    if (is_marked(p)) changes.push_back({id, p.tempjob, p.tempen});
  }
  return changes;
}

void settle_loyalties(int toward, const List<Change>& changes, int resentment, bool canheat) {
  for (const int id : IdList(dns::liveperson)) {
    person& p = who(id);
    // Reads and resets in one step, so even the dead and the ruler, whose change is not applied,
    // carry nothing into the next round.
    const int change = std::exchange(p.temployalty, 0);
    if (change != 0 && dns::checklive(id) && id != dns::kingid()) {
      p.setloyalty(toward, p.getloyalty(toward) + change, false, canheat);
    }
  }
  for (const Change& change : changes) {
    if (change.rival != -1) who(change.id).addlo(change.rival, resentment, false, canheat);
  }
}

// ---- Posts

bool changes_post(const person& p) {
  if (p.tempjob == Post::Unchanged || p.tempjob == p.job() || !dns::checklive(p.id)) return false;
  // Dismissal also takes away the grade, so it is still a change for somebody who has a grade but
  // no post.
  return p.tempjob != Post::Dismissed || p.job() != Post::None || p.jobl() != 0;
}

/// One of those marked for a post that the marks would overfill, `first_choice` if possible; -1 when all have a seat.
int one_too_many(int post, int first_choice) {
  IdList newcomers;
  int staying = 0;
  for (const int id : dns::liveperson) {
    const person& p = who(id);
    if (changes_post(p)) {
      if (p.tempjob == post) newcomers.push_back(id);
    } else if (p.job() == post && dns::checklive(id)) {
      ++staying;
    }
  }
  const int seats = dns::post_row(post).seats;
  // A post with 0 seats has no limit. With 2 seats, one holder staying and two newcomers, 1 + 2
  // exceeds 2 and one newcomer is returned.
  if (post < Post::Heir || seats == 0 || newcomers.empty() || staying + newcomers.size() <= seats) return -1;
  return newcomers.contains(first_choice) ? first_choice : newcomers.back();
}

/// Nobody makes way for one who stays, and nobody takes the seat of one who stays.
void drop_change(person& p) {
  // Read before `unmark` wipes it: this is the person who was to take the seat, and so the first
  // to give way again.
  const int rival = p.tempen;
  unmark(p);
  for (const int id : dns::liveperson) {
    person& displaced = who(id);
    if (displaced.tempen != p.id) continue;
    displaced.tempen = -1;
    // Somebody who was only making way now stays too; somebody marked for another post keeps that
    // mark and merely loses the rival.
    if (displaced.tempjob == Post::None) drop_change(displaced);
  }
  // Staying may overfill the old post. If P was to leave a single seat that Q was marked for,
  // dropping P makes 1 + 1 for one seat, so Q is dropped as well, and so on down the chain. It
  // ends because an unmarked person no longer counts as a newcomer.
  if (const int newcomer = one_too_many(p.job(), rival); newcomer != -1) drop_change(who(newcomer));
}

// Somebody with a grade but no post is valued by the grade.
int feel_of(int post, int grade) {
  return post == Post::None && grade != 0 ? dns::joblfeel[grade] : dns::post_row(post).feel;
}

// The feeling is the new value less the old: from 30 to 50 gives 20, and unrest in the province
// brings that to 0. Dismissal counts as 0 because the grade goes too, while `Post::None` is valued
// by the grade that is kept.
int feeling_about_post(const person& p) {
  const int post = p.tempjob;
  int feeling = (post == Post::Dismissed ? 0 : feel_of(post, p.jobl())) - feel_of(p.job(), p.jobl());
  const bool in_province = between(post, province_post(1), province_post(9, 99));
  // The province number comes from the post's code: 512 / 100 - 2 is 3, so the flag's key starts
  // with "prov3t".
  if (in_province && dns::flags[key("prov", post / 100 - 2, "t", Trouble::Unrest)]) feeling -= 20;
  return feeling;
}

/// The nearer a person's power comes to the ruler's, the less a post matters.
void preview_feeling(person& p, int npcid) {
  // The floor of 1 avoids dividing by zero. With 250 `eff` against the ruler's 1000, a feeling of
  // 40 shrinks to 30; from 1000 up it is 0.
  const float share_of_power = static_cast<float>(p.eff) / static_cast<float>(std::max(ruler().eff, 1));
  const int change = scaled(feeling_about_post(p), std::max(1 - share_of_power, 0.0f));
  const bool by_ruler = npcid == Actor::Ruler;
  p.addlo(by_ruler ? dns::kingid() : npcid, change, true, !by_ruler);
}

void dismiss(person& p, int npcid) {
  // Taken before the post and grade are cleared, as the entries need the title that was lost.
  const int title = p.rejobint();
  if (npcid == Actor::Nobody) {
    p.addhistory(History::LostOffice, title, p.id);
  } else if (npcid == Actor::Ruler) {
    ruler().addhistory(History::RulerDismissed, title, p.id);
    p.addhistory(History::PostChangedByRuler, p.id, title, 0);
  } else {
    p.addhistory(History::PostChangedByOfficial, titled(npcid), p.id, title, 0);
  }
  p.setjob(Post::None);
  p.setjobl(0);
}

void appoint(person& p, int post, int npcid) {
  const int old_title = p.rejobint();
  p.setjob(post);
  // Without a new post the old grade stays, which is what sets this apart from `dismiss`.
  if (post != Post::None) p.setjobl(dns::post_row(post).grade);
  const int title = p.rejobint();
  if (npcid == Actor::Nobody) {
    p.addhistory(History::PostChanged, p.id, old_title, title);
  } else if (npcid != Actor::Ruler) {
    // Both special actors are ruled out or handled apart, so `titled` gets only a person's id.
    p.addhistory(History::PostChangedByOfficial, titled(npcid), p.id, old_title, title);
  } else if (post != Post::None) {
    ruler().addhistory(History::RulerAppointed, old_title, p.id, title);
    p.addhistory(History::PostChangedByRuler, p.id, old_title, title);
  } else {
    ruler().addhistory(History::RulerRelievedOfPost, old_title, p.id);
    p.addhistory(History::PostChangedByRuler, p.id, old_title, p.jobl() == 0 ? 0 : title);
  }
}

void move_to_station(person& p) {
  const int old_place = p.pos;
  take_up_station(p);
  // An entry needs a real move, a living spouse and a loyalty of at least 1 toward that spouse.
  if (p.pos == old_place || !dns::checklive(p.par) || p.getloyalty(p.par) < 1) return;
  const person& spouse = who(p.par);
  if (spouse.canmove()) return;
  if (spouse.pos == old_place) {
    p.addhistory(History::PostedAwayFromSpouse, p.pos, spouse.id, titled(p));
  } else if (spouse.pos == p.pos) {
    p.addhistory(History::PostedToSpouse, p.pos, spouse.id, titled(p));
  }
}

// ---- Ranks

bool changes_rank(const person& p) {
  // The mark may just as well be a post, so both it and the present rank must be in
  // `dns::wifepjob`.
  return dns::wifepjob.contains(p.tempjob) && dns::wifepjob.contains(p.pjob()) && p.tempjob != p.pjob() &&
         dns::checklive(p.id) && both_adult(p, ruler());
}

IdList rivals_for(int rank) {
  if (is_one_of(rank, Rank::LesserConsort, Rank::Attendant)) return dns::rank_holders(rank);
  IdList rivals;
  if (!between(rank, Rank::NobleConsort, Rank::WorthyConsort)) return rivals;
  // Walks the codes from one rank to the other, so the ranks between these two must stay
  // consecutive.
  for (int peer = Rank::NobleConsort; peer <= Rank::WorthyConsort; ++peer) {
    if (dns::pjobcontain(peer)) rivals.push_back(dns::repjobp(peer));
  }
  return rivals;
}

}  // namespace

void clear_marks(int except) {
  for (const int id : dns::liveperson) {
    if (id != except) unmark(who(id));
  }
}

void displace_last_holder(int post, int newcomer) {
  int last = -1;
  for (const int id : dns::post_holders(post)) {
    if (id != newcomer) last = id;
  }
  if (last == -1) return;
  // Marked `Post::None` rather than `Post::Dismissed`, so the displaced person keeps the grade.
  who(last).tempjob = Post::None;
  who(last).tempen = newcomer;
}

// Choosing a post the person already holds changes nothing, not even an earlier mark. Marks of
// other people stay, so several choices can wait together.
void root::settempjob(int id, int job) {
  const IdSet& holders = dns::jobp.ensure(job);
  if (holders.contains(id)) return;
  // A person has one mark: whoever was to make way for an earlier choice keeps the seat.
  for (const int other : dns::liveperson) {
    person& displaced = who(other);
    if (displaced.tempen != id) continue;
    displaced.tempen = -1;
    if (displaced.tempjob == Post::None) displaced.tempjob = Post::Unchanged;
  }
  who(id).tempjob = job;
  const int seats = dns::post_row(job).seats;
  if (seats != 0 && holders.size() >= seats) displace_last_holder(job, id);
}

PostPreview preview_post_changes(int npcid) {
  forget_preview();
  PostPreview preview;
  const List<Change> changes = marked_changes(changes_post);
  for (const Change& change : changes) {
    // Checked for everyone before any mark is dropped, so this early return leaves the marks as
    // they were.
    if (who(change.id).bahu()) return {.overbearing = change.id};
  }
  for (const Change& change : changes) {
    if (dns::cansetjob(change.id)) continue;
    drop_change(who(change.id));
    ++preview.dropped;
  }
  // The marks are read again, because dropping one change may have dropped others with it. Those
  // others are missing from `changes` but are not added to `dropped`.
  for (const Change& change : marked_changes(changes_post)) {
    if (npcid != Actor::Nobody) preview_feeling(who(change.id), npcid);
    ++preview.changes;
  }
  return preview;
}

void apply_post_changes(int npcid) {
  const List<Change> changes = marked_changes(changes_post);
  // From here on the copy alone says what to do, so wiping the marks early loses nothing.
  clear_marks();
  for (const Change& change : changes) {
    person& p = who(change.id);
    if (change.target == Post::Dismissed) {
      dismiss(p, npcid);
    } else {
      appoint(p, change.target, npcid);
    }
    move_to_station(p);
  }
  // For `Actor::Nobody` the preview gathers no feelings, so -2 is not used as a person here; those
  // displaced still resent their rivals.
  settle_loyalties(npcid == Actor::Ruler ? dns::kingid() : npcid, changes, -10, false);
  dns::cjobnum();
}

void preview_rank_changes() {
  forget_preview();
  const int king = dns::kingid();
  for (const Change& change : marked_changes(changes_rank)) {
    person& p = who(change.id);
    // In whole numbers: a consort feels all of it until he is as mighty as the ruler, and then nothing.
    const int times_her_power = p.eff / (ruler().eff == 0 ? 1 : ruler().eff);
    // With 900 `eff` against 1000 the division gives 0 and the factor is 1; with 1000 it gives 1
    // and the factor is 0; beyond that the floor keeps the sign from turning.
    const int factor = std::max(1 - times_her_power, 0);
    const int gain = factor * (dns::rank_row(change.target).feel - dns::rank_row(p.pjob()).feel);
    // Going from a feel of 40 to 60 at factor 1 gains 20 and costs each rival's loyalty 10; a loss
    // leaves the rivals unmoved.
    if (gain >= 0) {
      for (const int rival : rivals_for(change.target)) who(rival).addlo(king, -10, true);
    }
    p.addlo(king, gain, true);
  }
}

void apply_rank_changes() {
  const List<Change> changes = marked_changes(changes_rank);
  clear_marks();
  for (const Change& change : changes) {
    person& p = who(change.id);
    // Taken before `setpjob`, since both entries name the old title beside the new one.
    const int old_title = p.rejobint();
    p.setpjob(change.target);
    p.addhistory(History::PostChanged, p.id, old_title, p.rejobint());
    ruler().addhistory(History::RulerChangedRank, old_title, p.id, p.rejobint());
  }
  settle_loyalties(dns::kingid(), changes, -20, true);
  dns::cpjobnum();
}
