#include "state/registry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/numbers.h"
#include "person/person.h"
#include "state/codes/flag.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/key.h"
#include "state/posts.h"
#include "state/tables.h"

namespace {

const IdList nobody;

}  // namespace

bool PlaceIndex::contains(int place) const {
  const int listed = home_side(place);
  return lists_.contains(listed) || is_one_of(listed, Place::NorthFrontier, Place::SouthFrontier);
}

const IdList& PlaceIndex::operator[](int place) const {
  const IdList* present = lists_.find(home_side(place));
  return present ? *present : nobody;
}

void PlaceIndex::add(int place, int id) { lists_.ensure(home_side(place)).push_back(id); }

void PlaceIndex::Adder::add(int place, int id) {
  const int listed = home_side(place);
  const auto at = static_cast<std::size_t>(listed);
  if (at < lists_.size() && lists_[at]) return lists_[at]->push_back(id);
  const int places = index_.lists_.size();
  IdList& list = index_.lists_.ensure(listed);
  // A place new to the index may have moved every list.
  if (index_.lists_.size() != places) lists_.fill(nullptr);
  if (at < lists_.size()) lists_[at] = &list;
  list.push_back(id);
}

void PlaceIndex::clear() { lists_.clear(); }

namespace dns {

const IdSet& PostHolders::ensure(int post) {
  const IdSet* holders = nullptr;
  change([&](Sets& sets) { holders = &sets.ensure(post); });
  return *holders;
}

void PostHolders::add(int post, int id) {
  change([&](Sets& sets) { sets.ensure(post).insert(id); });
}

void PostHolders::remove(int post, int id) {
  change([&](Sets& sets) { sets.ensure(post).erase(id); });
}

void PostHolders::clear() {
  change([](Sets& sets) { sets.clear(); });
}

void PostHolders::note_ruler() {
  const IdSet* holders = sets_.find(Post::Ruler);
  ruler_ = holders && !holders->empty() ? holders->front() : -1;
}

Indexes indexes;
constinit const int& seated_ruler = indexes.jobp.ruler();

namespace {

void index_the_living() {
  liveperson.clear();
  allofficer.clear();
  posperson.clear();
  PlaceIndex::Adder places(posperson);
  IdList abroad;
  for (const int id : persons.alive_ids()) {
    const person& p = who(id);
    liveperson.push_back(p.id);
    if (p.leave() || p.job() == Post::Ruler) continue;
    if (p.has_high_grade()) allofficer.insert(p.id);
    if (home_side(p.pos) == p.pos) {
      places.add(p.pos, p.id);
    } else {
      abroad.push_back(p.id);
    }
  }
  // In a shared list the frontier's own people come first.
  for (const int id : abroad) places.add(who(id).pos, id);
}

void find_the_overbearing() { resetbahus(liveperson, bahus); }

/// The emptied sets of the last rebuild, which keep their room: every punishment rebuilds the index.
std::vector<IdSet> spare_holders;

/// The post's holders, a spare set where the post is new to the index.
IdSet& holders_of(PostHolders::Sets& sets, int post) {
  if (IdSet* holders = sets.find(post)) return *holders;
  IdSet& holders = sets.ensure(post);
  if (!spare_holders.empty()) {
    holders = std::move(spare_holders.back());
    spare_holders.pop_back();
  }
  return holders;
}

/// Whether `index` begins with the keys of `rows` in their order and has no freed slot, as a rebuild leaves it: then
/// emptying those entries in place and dropping the rest leaves what clearing it and adding the keys again would,
/// without making each entry anew. Every punishment rebuilds the indexes.
template <class Index, class Rows>
bool begins_with(const Index& index, const Rows& rows) {
  if (index.has_freed() || index.size() < rows.size()) return false;
  auto entry = index.begin();
  for (const auto& row : rows) {
    if (entry->first != row.first) return false;
    ++entry;
  }
  return true;
}

/// The ruler is not among `liveperson`, so she is carried over from the old index.
void vacate_all_posts_but_the_throne(PostHolders::Sets& sets) {
  const int ruler_id = kingid();
  const bool in_place = begins_with(sets, jobstate);
  int at = 0;
  for (auto& [post, holders] : sets) {
    holders.clear();
    if (!in_place || at++ >= jobstate.size()) spare_holders.push_back(std::move(holders));
  }
  if (in_place) {
    sets.keep_first(jobstate.size());
  } else {
    sets.clear();
    for (const auto& row : jobstate) holders_of(sets, row.first);
  }
  if (ruler_id != -1) sets[Post::Ruler].insert(ruler_id);
}

/// Empties `pjobp` down to a list for each rank that has a cost, in order.
void vacate_all_ranks() {
  static const OrderedMap<int, int> ranks = [] {
    OrderedMap<int, int> costed;
    for (int rank = 1; rank < pjobcost.size(); ++rank) costed.set(rank, pjobcost[rank]);
    return costed;
  }();
  if (begins_with(pjobp, ranks)) {
    pjobp.keep_first(ranks.size());
    for (auto& [rank, holders] : pjobp) holders.clear();
    return;
  }
  pjobp.clear();
  for (const auto& [rank, cost] : ranks) pjobp.ensure(rank);
}

void drop_pending_appointment(person& p) {
  p.tempjob = -1;  // each from an int: a mark copied from a mark counts as a record written whole
  p.tempen = -1;
}

/// The lists of `pjobp` by rank, for a walk that adds the holders of ranks: each looked up once, and again only after
/// a rank new to the index may have moved them all. The ranks are few and their holders many.
class RankLists {
 public:
  IdList& of(int rank) {
    const auto at = static_cast<std::size_t>(rank);
    if (at < lists_.size() && lists_[at]) return *lists_[at];
    const int ranks = pjobp.size();
    IdList& holders = pjobp.ensure(rank);
    if (pjobp.size() != ranks) lists_.fill(nullptr);
    if (at < lists_.size()) lists_[at] = &holders;
    return holders;
  }

 private:
  std::array<IdList*, 128> lists_{};
};

}  // namespace

void cliveperson(bool setbahu) {
  bahus.clear();
  index_the_living();
  reindex_posts_and_ranks();
  if (persons.contains(kingid())) {
    ruler().reseteff();  // everyone else's power is measured against hers
    liveperson.remove(kingid());
    if (setbahu) find_the_overbearing();
  }
  debug_log(key("ruler ", kingid(), ", living ", liveperson.size()));
}

namespace {

/// Each holder of a post with the post, in the order of the living.
std::vector<std::pair<int, int>> holders_in_order;
/// How many holders each post has among `holders_in_order`, by post; zero again once the post's set is made.
std::vector<int> holders_of_post;

/// Forgets what a rebuild that failed on the way left noted.
void begin_noting() {
  for (const auto& [post, id] : holders_in_order) holders_of_post[static_cast<std::size_t>(post)] = 0;
  holders_in_order.clear();
}

/// The records by id and who is here, read once for a walk over the living that writes into their records and would
/// otherwise read both again for each of them. Nobody comes, goes or is added while it walks.
class LivingWalk {
 public:
  person& of(int id) const {
    const auto at = static_cast<std::size_t>(id);
    if (at < records_.size() && records_[at] != nullptr) [[likely]] return *records_[at];
    return who(id);  // throws: nobody has the id
  }

  /// What `checklive` says.
  bool here(int id) const {
    return here_by_bits(here_, id);
  }

 private:
  std::span<person* const> records_ = persons.records_by_id();
  std::span<const std::uint64_t> here_ = persons.here_bits();
};

/// Notes a holder of a post, for `fill_posts`.
inline void note_holder(int post, int id) {
  holders_in_order.emplace_back(post, id);
  const auto at = static_cast<std::size_t>(post);
  if (at >= holders_of_post.size()) [[unlikely]] holders_of_post.resize(at + 1, 0);
  ++holders_of_post[at];
}

/// A dowager keeps her rank out of the index.
bool indexes_rank(const person& p, const LivingWalk& living) {
  return p.pjob() > 0 && !is_one_of(p.job(), Post::Dowager, Post::DowagerConsort) && living.here(p.id);
}

/// Adds the noted holders to their posts in order. Each post's set is made as large as it will be before its first
/// holder comes in, rather than grown and its buckets made again at each doubling: every punishment rebuilds the
/// index. Adding them one by one to a set that grows leaves the same members in the same slots.
void fill_posts(PostHolders::Sets& sets) {
  for (const auto& [post, id] : holders_in_order) {
    IdSet& holders = holders_of(sets, post);
    if (int& count = holders_of_post[static_cast<std::size_t>(post)]; count != 0) {
      holders.reserve(holders.size() + count);
      count = 0;
    }
    holders.insert(id);
  }
  holders_in_order.clear();
}

/// What `refill_changed_posts` keeps of each post, by post: notes of an earlier check are stale.
struct PostCheck {
  std::uint32_t listed_at = 0;   ///< the check that met the post among the keys
  std::uint32_t grouped_at = 0;  ///< the check that gave the post its group among `holders_by_post`
  int next = 0;                  ///< where the post's next holder goes among `holders_by_post`
};
std::vector<PostCheck> post_checks;
std::uint32_t check_turn = 0;
/// The noted holders grouped by post, each post's in the order noted.
std::vector<int> holders_by_post;

/// Whether one post's `holders` are the `count` holders `noted`, in order, after the ruler `ruler_id` where she sits
/// on this post (else -1), with no freed slot.
bool holds_the_noted(const IdSet& holders, const int* noted, int count, int ruler_id) {
  const bool throne = ruler_id != -1;
  if (holders.has_freed()) return false;
  // The ruler, carried over first, is noted again where she is among the living: her second insertion adds nobody.
  const int again = throne && std::find(noted, noted + count, ruler_id) != noted + count ? 1 : 0;
  if (holders.size() != count - again + (throne ? 1 : 0)) return false;
  auto holder = holders.begin();
  if (throne && *holder++ != ruler_id) return false;
  for (int turn = 0; turn < count; ++turn) {
    if (throne && noted[turn] == ruler_id) continue;
    if (*holder++ != noted[turn]) return false;
  }
  return true;
}

/// Brings `sets` to what emptying them and adding the noted holders would leave (`fill_posts` after
/// `vacate_all_posts_but_the_throne`) where they list already the posts that would: those of the table and then the
/// others in the order of their first holders. Each post's holders are then to be the ones noted, in the order noted,
/// the ruler first among her own, with no freed slot; only the sets of the posts where they are not are emptied and
/// filled again, as that rebuild would fill them, and the others are left as they are. False, with nothing changed,
/// where the posts differ. A punishment seldom moves anybody from a post, and seldom more than one: every one rebuilds
/// the index.
bool refill_changed_posts(PostHolders::Sets& sets, int ruler_id) {
  if (!begins_with(sets, jobstate)) return false;
  if (++check_turn == 0) {
    std::ranges::fill(post_checks, PostCheck{});
    check_turn = 1;
  }
  const auto check_of = [](int post) -> PostCheck& {
    const auto at = static_cast<std::size_t>(post);
    if (at >= post_checks.size()) post_checks.resize(at + 1);
    return post_checks[at];
  };
  auto next_key = sets.begin();
  for (const auto& row : jobstate) {  // the same keys as the sets' first, as `begins_with` found
    check_of(row.first).listed_at = check_turn;
    ++next_key;
  }
  // Then the posts beyond the table's, in the order of their first holders; each post's holders grouped on the way.
  holders_by_post.resize(holders_in_order.size());
  int grouped = 0;
  for (const auto& [post, id] : holders_in_order) {
    PostCheck& check = check_of(post);
    if (check.grouped_at != check_turn) {
      check.grouped_at = check_turn;
      check.next = grouped;
      grouped += holders_of_post[static_cast<std::size_t>(post)];
    }
    holders_by_post[static_cast<std::size_t>(check.next++)] = id;
    if (check.listed_at == check_turn) continue;
    check.listed_at = check_turn;
    if (next_key == sets.end() || next_key->first != post) return false;
    ++next_key;
  }
  if (next_key != sets.end()) return false;
  for (auto& [post, holders] : sets) {
    const PostCheck& check = post_checks[static_cast<std::size_t>(post)];
    const int count = check.grouped_at == check_turn ? holders_of_post[static_cast<std::size_t>(post)] : 0;
    // The group of a post ends where its next holder would go.
    const int* noted = holders_by_post.data() + (count == 0 ? 0 : check.next - count);
    const bool throne = post == Post::Ruler && ruler_id != -1;
    if (holds_the_noted(holders, noted, count, throne ? ruler_id : -1)) continue;
    holders.clear();
    if (throne) holders.insert(ruler_id);
    if (count == 0) continue;
    holders.reserve(holders.size() + count);
    for (int turn = 0; turn < count; ++turn) holders.insert(noted[turn]);
  }
  return true;
}
}  // namespace

void cpjobnum() {
  vacate_all_ranks();
  RankLists ranks;
  const LivingWalk living;
  for (const int id : liveperson) {
    person& p = living.of(id);
    drop_pending_appointment(p);
    if (indexes_rank(p, living)) ranks.of(p.pjob()).push_back(id);
  }
}

namespace {

/// What the last rebuild of posts and ranks that ran to its end read and left. A punishment rebuilds them, and most
/// change nobody's post or rank: those find all of it as it was, and what they would make is what there is.
struct LastReindex {
  bool finished = false;
  std::uint64_t standing_writes = 0;
  std::uint64_t persons_era = 0;
  std::uint64_t here_changes = 0;
  std::uint64_t posts = 0;  ///< the stamp of `jobp`
  IdList living;            ///< `liveperson`
  std::vector<int> ranks;   ///< `pjobp`: each rank, the number of its holders, and its holders in order
};
LastReindex last_reindex;
/// The same of the last rebuild of the posts alone, or of the posts with the ranks: its `ranks` stay empty.
LastReindex last_posts;

void note_ranks(std::vector<int>& noted) {
  noted.clear();
  for (const auto& [rank, holders] : pjobp) {
    noted.push_back(rank);
    noted.push_back(holders.size());
    noted.insert(noted.end(), holders.begin(), holders.end());
  }
}

bool ranks_as_noted(const std::vector<int>& noted) {
  if (pjobp.has_freed()) return false;
  std::size_t at = 0;
  for (const auto& [rank, holders] : pjobp) {
    const auto count = static_cast<std::size_t>(holders.size());
    if (noted.size() - at < count + 2 || noted[at] != rank || noted[at + 1] != holders.size()) return false;
    if (!std::equal(holders.begin(), holders.end(), noted.begin() + static_cast<std::ptrdiff_t>(at + 2))) return false;
    at += count + 2;
  }
  return at == noted.size();
}

/// Whether a rebuild would hold nobody else's presence than when `last` was noted: nobody whose presence changed since
/// holds a post or a rank, which with the records unwritten each held then too. A rebuild asks of the others only
/// their marks, and a record is stored under its own id. Those who come of age or die mostly hold nothing.
bool presence_as_read(const LastReindex& last) {
  if (last.persons_era != persons.era()) return false;
  if (last.here_changes == persons.here_changes()) return true;
  if (!persons.keeps_here_changes_since(last.here_changes)) return false;
  for (const int id : persons.here_changes_since(last.here_changes)) {
    const person* p = persons.find(id);
    if (p && (p->job() > 0 || p->pjob() > 0)) return false;
  }
  return true;
}

/// Whether the living are those of `last`, in order, and after them only newcomers who hold nothing and have no mark of
/// a pending change, as a child born in the month: a rebuild would add nobody for those.
bool living_as_read(const LastReindex& last) {
  const IdList& noted = last.living;
  if (liveperson.size() < noted.size() || !std::equal(noted.begin(), noted.end(), liveperson.begin())) return false;
  for (int at = noted.size(); at < liveperson.size(); ++at) {
    const person* p = persons.find(liveperson[at]);
    if (!p || p->job() > 0 || p->pjob() > 0 || p->tempjob != -1 || p->tempen != -1) return false;
  }
  return true;
}

/// Whether a rebuild would leave everything as it is: the records are unwritten since the last rebuild that ran to its
/// end, and what else it reads, the living, who is here, the posts' sets and the ranks' lists, is as that one left it
/// or differs only where no rebuild would look. The posts and ranks of the records, their marks of pending changes
/// and the records overwritten or dropped count their writes in `standing_writes`, presence counts its own, and the
/// posts' sets take a new stamp at every change.
bool reindexed_already() {
  const LastReindex& last = last_reindex;
  return last.finished && last.standing_writes == standing_writes && last.posts == jobp.stamp() &&
         presence_as_read(last) && living_as_read(last) && ranks_as_noted(last.ranks);
}

/// Whether a rebuild of the posts alone would leave everything as it is: as `reindexed_already`, with the ranks left
/// out, which it does not rebuild. It would empty every pending mark, and each was empty when the last one ended.
bool posts_rebuilt_already() {
  const LastReindex& last = last_posts;
  return last.finished && last.standing_writes == standing_writes && last.posts == jobp.stamp() &&
         presence_as_read(last) && living_as_read(last);
}

/// Notes what a rebuild that ran to its end read and left, but for the ranks.
void note_read(LastReindex& last) {
  last.standing_writes = standing_writes;
  last.persons_era = persons.era();
  last.here_changes = persons.here_changes();
  last.posts = jobp.stamp();
  last.living = liveperson;
  last.finished = true;
}

void note_reindexed() {
  note_read(last_reindex);
  note_ranks(last_reindex.ranks);
  // The posts are rebuilt with the ranks.
  note_read(last_posts);
}

void reindex_anew() {
  jobp.change([](PostHolders::Sets& sets) {
    vacate_all_ranks();
    begin_noting();
    RankLists ranks;
    const LivingWalk living;
    for (const int id : liveperson) {
      person& p = living.of(id);
      drop_pending_appointment(p);
      if (p.job() > 0 && living.here(id)) note_holder(p.job(), id);
      if (indexes_rank(p, living)) ranks.of(p.pjob()).push_back(id);
    }
    // The sets are emptied and filled again only where that changes them: nobody's walk above reads them.
    if (refill_changed_posts(sets, kingid())) return begin_noting();
    vacate_all_posts_but_the_throne(sets);
    fill_posts(sets);
  });
}

}  // namespace

void reindex_posts_and_ranks() {
  // What is found is what a rebuild would leave, and is noted as such, so that the next compares with less.
  if (!reindexed_already()) {
    last_reindex.finished = false;
    last_posts.finished = false;
    reindex_anew();
  }
  note_reindexed();
}

void cjobnum() {
  // A vote in council rebuilds the posts first, and seldom has anybody's post changed since the last rebuild.
  if (posts_rebuilt_already()) return;
  last_posts.finished = false;
  jobp.change([](PostHolders::Sets& sets) {
    begin_noting();
    const LivingWalk living;
    try {
      for (const int id : liveperson) {
        person& p = living.of(id);
        drop_pending_appointment(p);
        if (p.job() > 0 && living.here(id)) note_holder(p.job(), id);
      }
    } catch (...) {
      // A rebuild that fails on the way leaves the posts emptied but for the throne.
      vacate_all_posts_but_the_throne(sets);
      throw;
    }
    // As in `reindex_posts_and_ranks`, only the sets that the rebuild would change are made again.
    if (refill_changed_posts(sets, kingid())) return begin_noting();
    vacate_all_posts_but_the_throne(sets);
    fill_posts(sets);
  });
  note_read(last_posts);
}

void ctempjobnum() {
  jobp.change([](PostHolders::Sets& sets) {
    vacate_all_posts_but_the_throne(sets);
    for (const int id : liveperson) {
      if (!checklive(id)) continue;
      const person& p = who(id);
      const int post = p.tempjob == Post::Unchanged ? p.job() : p.tempjob;
      if (post > 0) holders_of(sets, post).insert(id);
    }
  });
}

int sex(int id) {
  const person* p = persons.find(id);
  return p ? p->sex : Sex::Female;
}

const IdSet& post_holders(int post) {
  static const IdSet vacant;
  const IdSet* holders = jobp.find(post);
  return holders ? *holders : vacant;
}

const IdList& rank_holders(int rank) {
  const IdList* holders = pjobp.find(rank);
  return holders ? *holders : nobody;
}

bool jobcontain(int post) { return !post_holders(post).empty(); }
bool pjobcontain(int rank) { return !rank_holders(rank).empty(); }

int rejobp(int post) {
  const IdSet& holders = post_holders(post);
  return holders.empty() ? -1 : holders.front();
}

int repjobp(int rank) { return rank_holders(rank).at_or(0, -1); }

int kingdom0id() { return repjobp(Rank::NorthKing); }
int kingdom1id() { return repjobp(Rank::SouthKing); }
int army0id() { return rejobp(Post::NorthCommander); }
int army1id() { return rejobp(Post::SouthCommander); }

int jobshort(int post) {
  const int holders = jobp.ensure(post).size();
  const int seats = post_row(post).seats;
  if (holders == 0) return 4;
  if (holders < seats / 2) return 3;
  if (holders < seats) return 2;
  return seats == 0 ? 1 : 0;
}

}  // namespace dns
