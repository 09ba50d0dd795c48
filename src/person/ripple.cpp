// How loyalty runs in families: a change spreads to kin, a child takes after its parent, a house speaks as one.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "core/float_bits.h"
#include "core/numbers.h"
#include "core/random.h"
#include "person/loyalty.h"
#include "person/loyalty_change.h"
#include "person/person.h"
#include "state/registry.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

bool full_siblings(const person& a, const person& b) { return a.fa == b.fa && a.mo == b.mo; }

/// `scaled`, with the one comparison that tells a product within the range of an int, where truncating it is all
/// that `to_int` does; any other, and not-a-number, goes to `scaled` itself.
[[gnu::always_inline]] inline int scaled_within_range(int amount, float factor) {
  const float product = static_cast<float>(amount) * factor;
  if (std::abs(product) < 2147483648.0f) return static_cast<int>(product);
  return scaled(amount, factor);
}

/// The posts of the council as bits, for a change toward the throne that asks of relative after relative whether it
/// sits there. Made when the first plan is followed and kept for good, since the council's posts are a fixed table.
class CouncilPosts {
 public:
  static const CouncilPosts& of_the_tables() {
    static const CouncilPosts council;
    return council;
  }
  bool holds(int post) const {
    if (!all_small_) return dns::gover.contains(post);
    return static_cast<unsigned>(post) < 64U && (bits_ >> post & 1) != 0;
  }

 private:
  CouncilPosts() {
    for (const int post : dns::gover) {
      if (post >= 0 && post < 64) {
        bits_ |= std::uint64_t{1} << post;
      } else {
        all_small_ = false;
      }
    }
  }

  std::uint64_t bits_ = 0;
  bool all_small_ = true;
};

/// What maps without an index, mostly the dead's, answered when a ripple asked them: such a look-up walks the whole
/// map, and the same dead parents are asked in ripple after ripple. An answer stands while the record is unchanged.
class UnindexedAnswers {
 public:
  bool bears_no_grudge(const person& relative, int source, int ruler) {
    Answer& answer = answers_[place_of(relative.id, source)];
    const Answer asked{relative.edits(), relative.id, source, ruler, dns::onedit, false};
    if (!answer.same_question(asked)) {
      answer = asked;
      answer.bears_no_grudge = loyalty_toward(relative, source, ruler) >= 0;
    }
    return answer.bears_no_grudge;
  }

 private:
  struct Answer {
    std::uint64_t edits = 0;
    int relative = -1;
    int source = -1;
    int ruler = -1;
    bool onedit = false;
    bool bears_no_grudge = false;

    bool same_question(const Answer& other) const {
      return edits == other.edits && relative == other.relative && source == other.source && ruler == other.ruler &&
             onedit == other.onedit;
    }
  };
  static constexpr std::size_t places = 4096;

  static std::size_t place_of(int relative, int source) {
    const std::uint32_t mixed = static_cast<std::uint32_t>(relative) * first_mixer ^ static_cast<std::uint32_t>(source);
    return (mixed * second_mixer) >> 20;
  }

  std::array<Answer, places> answers_;
};

thread_local UnindexedAnswers unindexed_answers;

}  // namespace

/// How a change from one person went through the circle: how each share was made from the change, who took which, and
/// whom the walk compared with the target. Another change from that person toward anybody else not met goes the same
/// way, as long as the circle stays as it was.
struct SameCircle::Course {
  static constexpr int met_mark_bits = 11;
  static std::uint32_t met_mark_of(int id) {
    return (static_cast<std::uint32_t>(id) * first_mixer) >> (32 - met_mark_bits);
  }

  /// How a share is made from another: as it is, at a factor, or halved past one of the dead.
  enum class Made : std::uint8_t { As, Scaled, Halved };
  /// A share made from the one made by step `from`. The first step is the change itself.
  struct Step {
    int from;
    float factor;
    Made made;
  };
  struct Taker {
    person* relative;
    int step;
  };

  int source = -1;
  bool kept = false;  ///< whether what follows describes a whole walk
  int ruler = -1;
  bool onedit = false;
  std::vector<Step> steps;
  std::vector<Taker> takers;  ///< in the order of the walk
  std::vector<int> met;       ///< in the order of the walk, with repeats
  /// A bit for a hash of each id in `met`, set once the walk is over: most changes that follow a course are toward one
  /// it did not meet, which a clear bit tells without looking through the list.
  std::array<std::uint64_t, std::size_t{1} << (met_mark_bits - 6)> met_marks{};
  std::vector<int> amounts;  ///< room for the share of each step
  /// Whether every step's factor is a number of at most one either way, noted when a change first follows the course.
  enum class Factors : std::uint8_t { Unnoted, AtMostOne, Other };
  Factors factors = Factors::Unnoted;
  /// Each step as the step it is made from and one factor, noted with `factors` when they are at most one, so that a
  /// share is one multiplication: halving is a factor of one half and taking as it is one of one, which truncate to
  /// the same int as `from / 2` and `from` do for any share a float holds exactly. The first step is the change.
  struct Rate {
    int from;
    float factor;
  };
  std::vector<Rate> rates;

  void begin() {
    kept = false;
    factors = Factors::Unnoted;
    ruler = dns::kingid();
    onedit = dns::onedit;
    steps.assign(1, {-1, 1.0f, Made::As});
    takers.clear();
    met.clear();
  }
  /// Whether a whole walk was recorded, and under the ruler and the editing that stand now.
  bool fits() const { return kept && ruler == dns::kingid() && onedit == dns::onedit; }
  bool meets(int id) const {
    const std::uint32_t mark = met_mark_of(id);
    if ((met_marks[mark >> 6] >> (mark & 63) & 1) == 0) return false;
    return std::find(met.begin(), met.end(), id) != met.end();
  }
  /// Marks what the walk met, once it is over, and keeps the course if the walk never met `target`: one that did went
  /// its own way, which no other change would follow.
  void end_walk(int target) {
    met_marks = {};
    for (const int id : met) {
      const std::uint32_t mark = met_mark_of(id);
      met_marks[mark >> 6] |= std::uint64_t{1} << (mark & 63);
    }
    kept = !meets(target);
  }

  /// The share that a step made `from` the share of an earlier one.
  static int made_from(int from, float factor, Made made) {
    switch (made) {
      case Made::Scaled: return scaled(from, factor);
      case Made::Halved: return from / 2;
      case Made::As: break;
    }
    return from;
  }
};

namespace {

/// Whether the changes on this thread walk the circle step by step, while a `WalkedForReal` stands.
thread_local bool walking_for_real = false;

/// The course kept for the changes of whoever the innermost standing `SameCircle` is for.
thread_local SameCircle::Course* open_course = nullptr;
/// A course for each depth of `SameCircle`s standing at once, kept from one to the next for its memory: a disgraced
/// person's humiliations are recorded every month.
thread_local std::vector<std::unique_ptr<SameCircle::Course>> kept_courses;
thread_local std::size_t courses_standing = 0;

/// What a gathering walk found, for the walk that changes loyalty to follow without walking the circle again: in the
/// order of the walk, each share made and, apart, each change of loyalty, with the question of sympathy on whose
/// answer it hangs, and apart, each question. A question hangs on one put before it, whose subject it was reached
/// through; an answer of no passes over everything hanging on it, and a share hanging on such an answer is the one it
/// was made from, as a row of siblings fades only past those who bear no grudge. A share that only one change takes is
/// made with the change, and a question whose answer only one change needs is asked with it.
/// A plan is kept for the source's later changes: it was made from the circle's links and sets, its waits for
/// weddings, who is alive and who is here, and the ruler, and from the target only where the walk turned at it, not
/// going on through it: a change that would be the target's own is planned as any other and passed over as the plan
/// is followed. So it stands for any target at which the walk did not turn, or for the same target, while none of
/// these changed for anybody whose record or presence the walk read (`circle_log`); the questions are asked anew.
struct Plan {
  enum class Kind : std::uint8_t {
    Share,  ///< the next share, made from the share of step `from`
    Give,   ///< a change of loyalty for `relative`, by a share made from the share of step `from`
    Offer,  ///< a change as by `Give` if `relative` bears the source no ill will
  };
  using Made = SameCircle::Course::Made;
  struct Event {
    person* relative;
    /// The factor of a share made `Scaled`; one half for one `Halved` and one for one made `As`, so that where no
    /// share can leave the range that a float holds exactly, every share is one multiplication, truncated as
    /// `from / 2` and `from` are (`rate_of`).
    float factor;
    int from;
    int hangs_on;  ///< the question whose answer of yes it needs, or -1
    Kind kind;
    Made made;
  };
  /// Whether `relative` bears the source no ill will, asked only if the question `hangs_on` was answered yes (-1 for
  /// none). A question is asked only once something that hangs on it could change anything: its answer holds through
  /// the whole ripple, since the changes are toward the target and the question about the source.
  struct Question {
    const person* relative;
    int hangs_on;
  };
  /// An answer not asked for yet.
  static constexpr std::uint8_t unasked = 2;
  /// What is fetched ahead for a change as the plan is followed: whose record, and in it the entry toward the target.
  /// The relative's entry in the target's mirror is left to be read when the change moves anything, as a third of
  /// them do; so is an offer's entry toward the source, when it is asked: most offers of a kept plan move nothing and
  /// ask nothing.
  struct Fetch {
    const person* relative;
  };
  /// How many changes ahead a record, and then its entries, begin to be fetched: the record must have come before its
  /// entries can be asked for.
  static constexpr std::size_t records_ahead = 8;
  static constexpr std::size_t entries_ahead = 4;
  /// The changes, in the order of the walk.
  std::vector<Event> events;
  /// The shares made apart, in the order of the walk. Each is made from the change or from shares before it, and
  /// what it hangs on asks nothing that a change alters, so all of them are made before the first change is.
  std::vector<Event> shares;
  /// A `Fetch` for each change of `events`, in their order, and `records_ahead` more after the last, copies of the
  /// last, so that the change that fetches for one so far ahead never asks whether there is one. They name only
  /// relatives of the store, which stay where they are: a plan with no change has none.
  std::vector<Fetch> fetches;
  std::vector<Question> questions;
  int steps = 1;  ///< the first step is the change itself
  /// Whom the walk compared with the target, in its order and with repeats: listed only where `lists_met`, for a
  /// course, which must know them all. Those at whom the walk would turn, were they the target, are marked by a bit of
  /// `met_marks` for a hash of each, which tells surely of one not met.
  std::vector<int> met;
  std::array<std::uint64_t, read_mark_words> met_marks{};
  bool lists_met = false;  ///< whether `met` lists them, so that a ripple that records may follow it
  std::vector<int> amounts;       ///< room for the share of each step
  std::vector<std::uint8_t> yes;  ///< room for the answer to each question
  int source = -1;
  int target = -1;
  int ruler = -1;
  std::uint64_t circle = 0;  ///< `circle_edits` when it was made, or last found to stand
  /// Whose records and presence the walk read, the source and all it compared with the target or asked of presence:
  /// two bits for two hashes of each (`read_marks_of`). It learns of nobody else but through the links of those. The
  /// word after them holds the mark that `everybody` is logged by, which every walk reads. The words after that mark
  /// again those whose links or sets it read (`linked_marks_of`): most that it only asked of presence are offered a
  /// share and passed by, and a change of their families leaves the plan standing.
  using ReadMarkWords = std::array<std::uint64_t, 2 * (read_mark_words + 1)>;
  ReadMarkWords read_marks = unread();
  bool kept = false;        ///< whether it stands for another change from `source`
  /// Whether every share and change is made at a factor of at most one either way, so that no share is larger than
  /// the change it is made from: told by `end_walk` from `widest_factor`, and so read only of a kept plan or one whose
  /// walk has just ended.
  bool factors_at_most_one = true;
  /// The greatest `magnitude_bits` of the factors of the shares and changes made since `begin`: at most those of one
  /// exactly where every factor is at most one either way, as `std::abs(factor) <= 1.0f` tells it, not-a-number never.
  /// A walk notes it with one comparison a step.
  std::uint32_t widest_factor = 0;
  [[gnu::always_inline]] void note_factor(float factor) {
    widest_factor = std::max(widest_factor, magnitude_bits(factor));
  }
  bool met_target = false;  ///< whether the walk turned at `target`, and so stands only for changes toward it

  void begin() {
    events.clear();
    shares.clear();
    fetches.clear();
    met.clear();
    questions.clear();
    steps = 1;
    kept = false;
    widest_factor = 0;
    met_target = false;
    met_marks = {};
    // As `unread` makes them, written once.
    read_marks.fill(0);
    read_marks[read_mark_words] = 1;
  }
  /// The marks of a walk that has read nobody yet.
  static ReadMarkWords unread() {
    ReadMarkWords marks{};
    marks[read_mark_words] = 1;
    return marks;
  }
  /// Sets the two marks that `read_marks_of` and `linked_marks_of` give `id`, by the same two hashes, without making
  /// their answer: a walk notes an id every few steps. The hashes must stay those of `read_marks_of`, or a change
  /// logged for an id read would miss the plan's marks and leave it standing. The ids are persons', never
  /// `everybody`, whose mark every plan holds from its start (`unread`, `begin`).
  [[gnu::always_inline]] void note_read(int id) {
    const std::uint32_t first = (static_cast<std::uint32_t>(id) * first_mixer) >> (32 - read_mark_bits);
    const std::uint32_t second = (static_cast<std::uint32_t>(id) * second_mixer) >> (32 - read_mark_bits);
    constexpr std::size_t linked = read_mark_words + 1;
    read_marks[first >> 6] |= std::uint64_t{1} << (first & 63);
    read_marks[second >> 6] |= std::uint64_t{1} << (second & 63);
    read_marks[linked + (first >> 6)] |= std::uint64_t{1} << (first & 63);
    read_marks[linked + (second >> 6)] |= std::uint64_t{1} << (second & 63);
  }
  /// `note_read` of one whose presence alone the walk asked: a change of its links or sets leaves the plan standing.
  [[gnu::always_inline]] void note_presence_read(int id) {
    const std::uint32_t first = (static_cast<std::uint32_t>(id) * first_mixer) >> (32 - read_mark_bits);
    const std::uint32_t second = (static_cast<std::uint32_t>(id) * second_mixer) >> (32 - read_mark_bits);
    read_marks[first >> 6] |= std::uint64_t{1} << (first & 63);
    read_marks[second >> 6] |= std::uint64_t{1} << (second & 63);
  }
  [[gnu::always_inline]] void note_met(int id) {
    const std::uint32_t mark = (static_cast<std::uint32_t>(id) * first_mixer) >> (32 - read_mark_bits);
    met_marks[mark >> 6] |= std::uint64_t{1} << (mark & 63);
    if (lists_met) met.push_back(id);
  }
  /// Notes one whom the walk would change: a course must know of it, while the plan only passes over its change
  /// when it is the target.
  [[gnu::always_inline]] void note_changed(int id) {
    if (lists_met) met.push_back(id);
  }
  /// Keeps a whole plan from `from` toward `toward` under `under`.
  void end_walk(int from, int toward, int under) {
    if (!fetches.empty()) {
      const Fetch last = fetches.back();
      fetches.insert(fetches.end(), records_ahead, last);
    }
    source = from;
    target = toward;
    ruler = under;
    circle = circle_edits;
    factors_at_most_one = widest_factor <= magnitude_bits_of_one;
    kept = true;
  }
  /// Whether the walk may have turned at `id`: a mark of another can stand for it too, and then the change plans anew.
  bool meets(int id) const {
    const std::uint32_t mark = (static_cast<std::uint32_t>(id) * first_mixer) >> (32 - read_mark_bits);
    return (met_marks[mark >> 6] >> (mark & 63) & 1) != 0;
  }
  /// How many changes of the circles a kept plan is checked against: as many as the log keeps when it is cut.
  static constexpr std::uint64_t checked_reach = circle_log_reach;
  /// Whether the plan stands for a change from `from` toward `target` now: none of those it read changed since. One
  /// that the log has passed by stands no more for any change, and is no longer kept: its changes stay in the log.
  bool fits(int from, int toward, int under) {
    if (!kept || source != from || ruler != under || (toward != target && (met_target || meets(toward)))) return false;
    if (circle == circle_edits) return true;
    // Most changes of the circles miss a plan's first mark, so checking a plan against some hundreds of them costs
    // less than the walk that makes it anew; after many more, it is made anew.
    if (circle < circle_log_from || circle_edits - circle > checked_reach ||
        touched_since(circle - circle_log_from)) {
      kept = false;
      return false;
    }
    circle = circle_edits;
    return true;
  }
  /// Whether a change logged from `from` on was of one whose marks the walk holds (a mark of others can stand for
  /// one). Most changes miss the first mark; the marks of `everybody` after the last hold both, and end the scan.
  bool touched_since(std::size_t from) const {
    const ReadMarks* const last = circle_log.data() + (circle_log.size() - 1);
    for (const ReadMarks* at = circle_log.data() + from;; ++at) {
      if ((read_marks[at->first_word] >> at->first_bit & 1) == 0) continue;
      if (at == last) return false;
      if ((read_marks[at->second_word] >> at->second_bit & 1) != 0) return true;
    }
  }
  int ask(const person& relative, int hangs_on) {
    questions.push_back({&relative, hangs_on});
    return static_cast<int>(questions.size()) - 1;
  }
  /// A call of its own: a walk notes a share at few of its steps, and made part of each that may note one, it would
  /// weigh on those that note none.
  [[gnu::noinline]] int share(int from, float factor, Made made, int hangs_on) {
    note_factor(factor);
    shares.emplace_back(nullptr, rate_of(factor, made), from, hangs_on, Kind::Share, made);
    return steps++;
  }
  void change(Kind kind, person& relative, int from, float factor, Made made, int hangs_on) {
    note_factor(factor);
    // Never halved: a change takes a share at a factor, or as it is at one (`Planned`).
    events.emplace_back(&relative, factor, from, hangs_on, kind, made);
    fetches.emplace_back(&relative);
  }
  /// The factor that an event keeps: a share halved is one at one half, and one taken as it is one at one, both
  /// of which a float multiplies exactly, truncating toward zero as the division does.
  static float rate_of(float factor, Made made) {
    return made == Made::Scaled ? factor : made == Made::Halved ? 0.5f : 1.0f;
  }
};

// Inlined always, as `IdMap::prefetch` is: a function that does nothing but fetch is taken for one without effects,
// and its calls are dropped.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(alignof(person) % 64 == 0 && offsetof(person, oc) < 64 && offsetof(person, loyalty) % 64 == 0,
              "a record's first line holds its mark, and its map of loyalty begins a line");
#pragma GCC diagnostic pop
/// Starts fetching the record of the one whom a change of a plan is for, some changes before its turn: its first line,
/// with the mark of a record changed, and the front of its map of loyalty. A record begins a line, and its map of
/// loyalty begins the next, so the map's front, with its index's whereabouts and length, is that one line.
[[gnu::always_inline]] inline void fetch_record_of(const Plan::Fetch& fetch) {
  __builtin_prefetch(fetch.relative);
  __builtin_prefetch(&fetch.relative->loyalty.items());
}
/// Starts fetching the entry that a change of a plan reads first, once its record has come: the relative's loyalty
/// toward the target, whose id comes mixed as `IdMap::mixed` mixes it.
[[gnu::always_inline]] inline void fetch_entries_of(const Plan::Fetch& fetch, std::uint32_t target) {
  fetch.relative->loyalty.items().prefetch_mixed(target);
}

/// A plan for each of many sources, by a hash of the source's id: most changes come from one who made one lately.
/// It holds the plans that stand for many targets, those whose walk did not turn at their own.
class KeptPlans {
 public:
  static constexpr int bits = 12;
  static constexpr std::size_t places = std::size_t{1} << bits;
  Plan*& of(int source) { return plans_[(static_cast<std::uint32_t>(source) * first_mixer) >> (32 - bits)]; }
  Plan*& at(std::size_t place) { return plans_[place]; }

 private:
  std::array<Plan*, places> plans_{};
};

/// The plans whose walk turned at their target, each for a change from its source toward that target alone, in one
/// of two neighbouring places by a hash of both. One turns back to the same relative, a spouse or a parent, between
/// changes toward others; kept apart, such a plan leaves the source's plan for everybody else standing. Two places
/// let two pairs whose hashes meet keep both their plans: a pair whose places both hold another's plan takes the
/// place of the one that no longer stands, or else of the one found standing longer ago, so the table holds no more
/// than its places, and a plan found standing no more is made anew.
class TurnedPlans {
 public:
  static constexpr int bits = 11;
  static constexpr std::size_t places = std::size_t{1} << bits;
  /// The place of the pair's plan, or of the plan that the pair's would take the place of.
  Plan*& of(int source, int target) {
    const std::uint32_t mixed =
        static_cast<std::uint32_t>(source) * first_mixer ^ static_cast<std::uint32_t>(target) * second_mixer;
    const std::size_t first = ((mixed * third_mixer) >> (32 - bits)) & ~std::size_t{1};
    Plan*& one = plans_[first];
    Plan*& other = plans_[first + 1];
    if (one->source == source && one->target == target) return one;
    if (other->source == source && other->target == target) return other;
    if (!one->kept) return one;
    if (!other->kept) return other;
    return one->circle <= other->circle ? one : other;
  }
  Plan*& at(std::size_t place) { return plans_[place]; }

 private:
  std::array<Plan*, places> plans_{};
};

/// Both tables of plans, whose places point into one store of plans, a plan for each place and one spare: a plan is
/// made in the spare and then trades places with the plan of the table it belongs in, by its pointer, so that the
/// plans themselves stay where they are and making one disturbs no plan of the other table.
struct PlanTables {
  KeptPlans kept;
  TurnedPlans turned;
  Plan* spare = nullptr;
  std::array<Plan, KeptPlans::places + TurnedPlans::places + 1> plans;

  PlanTables() {
    for (std::size_t place = 0; place < KeptPlans::places; ++place) kept.at(place) = &plans[place];
    for (std::size_t place = 0; place < TurnedPlans::places; ++place)
      turned.at(place) = &plans[KeptPlans::places + place];
    spare = &plans.back();
  }
  PlanTables(const PlanTables&) = delete;
  PlanTables& operator=(const PlanTables&) = delete;
};

/// The tables of plans, made at their thread's first change that plans. Were the tables themselves the thread's own
/// variables, their first contents would be copied into every thread that the process starts, most of which never
/// change a loyalty.
thread_local std::unique_ptr<PlanTables> plan_tables;
[[gnu::always_inline]] inline PlanTables& ready_plans() {
  if (!plan_tables) plan_tables = std::make_unique<PlanTables>();
  return *plan_tables;
}
thread_local long plans_made = 0;
/// Whether a change on this thread follows a plan: one made on the way walks without, leaving the plans as they are.
thread_local bool following_plan = false;

/// What a gathering walk carries instead of an amount, when it plans: the share of a step of its plan, or that share
/// at `factor`, which is noted as a step of its own only when another share is made from it.
struct Planned {
  int step;
  float factor = 1.0f;  ///< one unless `scaled`, so that a change taking the share as it is takes it at one
  bool scaled = false;
};

/// How a ripple goes through the circle: gathering what the walk will read, changing loyalty, changing it by a plan
/// and recording its course too, or gathering and planning the walk. A ripple that records never walks the circle
/// itself: where it cannot plan, the change walks unrecorded and the course is left unkept. A walk that plans is a
/// pass of its own, so that nothing of it asks on the way whether it plans.
enum class Pass { Gather, Plain, Record, Plan };

template <Pass>
struct ShareOf {
  using type = int;
};
template <>
struct ShareOf<Pass::Gather> {
  using type = Planned;
};
template <>
struct ShareOf<Pass::Plan> {
  using type = Planned;
};

/// One change of loyalty toward `target` on its way through the circle of `source`.
/// Whoever is reached along several paths takes a share for each. A ripple that records writes down its course, into
/// one fresh from `Course::begin`. Nothing on the way changes anybody's family, so the sets of children and pupils are
/// walked by their slots.
template <Pass This>
class Ripple {
  static constexpr bool Records = This == Pass::Record;
  static constexpr bool gathering_ = This == Pass::Gather || This == Pass::Plan;
  static constexpr bool planning_ = This == Pass::Plan;  ///< with `plan_`, which no other pass has
  using Share = typename ShareOf<This>::type;

 public:
  Ripple(const person& source, int target, bool preview, bool canheat, SameCircle::Course* course = nullptr)
      : Ripple(source, target, dns::persons.find(target), preview, canheat, dns::kingid(), course) {}

  void spread(int amount) const {
    if constexpr (Records) {
      // Only a walk that plans writes a course down; another leaves it unkept, and the next change records anew.
      if (following_plan) return unrecorded().spread(amount);
      return spread_by_plan(amount);
    } else {
      if constexpr (!gathering_) {
        if (!preview_ && !following_plan && !walking_for_real) return spread_by_plan(amount);
      }
      gather();
      walk(Share{amount});
    }
  }

 private:
  enum class Pupils { All, Friendly };

  template <Pass>
  friend class Ripple;

  Ripple(const person& source, int target, person* target_person, bool preview, bool canheat, int ruler,
         SameCircle::Course* course, Plan* plan = nullptr)
      : source_(source),
        target_(target),
        target_person_(target_person),
        preview_(preview),
        canheat_(canheat),
        ruler_(ruler),
        course_(course),
        plan_(plan) {}

  /// Walks the circle once beforehand, answering every question of sympathy with yes, and only starts fetching the
  /// entries that the walk will read and write. Each lies in a different person's map, so fetched one by one they
  /// cost a wait for memory each; fetched together they wait as one. A relative that names nobody ends it early:
  /// the walk itself is left to meet it. It is a walk of its own kind, so that it makes no shares and asks nothing.
  void gather() const {
    const Ripple<Pass::Gather> gathering(source_, target_, target_person_, preview_, canheat_, ruler_, nullptr);
    try {
      gathering.walk(Planned{0});
    } catch (...) {
    }
  }

  /// Walks the circle once, gathering as `gather` does and planning the walk too, then follows the plan: the circle's
  /// families and presence are read once, and only the questions of sympathy and the changes are left to make. Nothing
  /// that a walk decides by can change on the way: the changes are toward the target, the questions about the
  /// source, and a relative changed twice reads the first change as a walk would. A gathering walk that met a relative
  /// naming nobody leaves the walk to meet it, and fail where it fails.
  /// The source's last plan is followed again, without walking, where it stands (`Plan::fits`); by a ripple that
  /// records, only where it lists whom its walk met.
  /// A ripple that records writes its course down as it follows the plan. The planning walk notes whom it compared
  /// with the target: since it answers every question with yes, it meets all that the walk would and perhaps more,
  /// so that a course it keeps is one that the walk would have kept.
  void spread_by_plan(int amount) const {
    struct Following {
      Following() { following_plan = true; }
      ~Following() { following_plan = false; }
      Following(const Following&) = delete;
      Following& operator=(const Following&) = delete;
    };
    const Following following;
    Plan* const plan = chosen_plan();
    if (!plan) {
      if constexpr (Records) {
        return unrecorded().walk(amount);
      } else {
        return walk(amount);
      }
    }
    if constexpr (Records) course_->met = plan->met;
    // A change that a float holds exactly, made no larger at any step, leaves no share beyond what a float holds
    // exactly, nor so beyond the range of an int.
    constexpr int exact_in_float = 1 << 24;
    const bool small = plan->factors_at_most_one && amount >= -exact_in_float && amount <= exact_in_float;
    if (target_ == ruler_) {
      small ? follow_plan<true, true>(*plan, amount) : follow_plan<true, false>(*plan, amount);
    } else {
      small ? follow_plan<false, true>(*plan, amount) : follow_plan<false, false>(*plan, amount);
    }
    if constexpr (Records) course_->end_walk(target_);
  }

  /// The source's plan for everybody, or its plan for the target alone, where one stands; or else a plan made anew,
  /// which takes the place of the first if its walk did not turn at the target, and of the second if it did: a plan
  /// for everybody leaves standing the plan of another pair whose place the pair shares. A ripple that records needs a
  /// plan that lists whom its walk met. Those are made for a ripple that records and then for the source's later
  /// changes, while its plan for everybody lists them: a disgraced person's humiliations record their course month
  /// after month, through a circle that seldom changes, and most find the plan of the month before standing.
  Plan* chosen_plan() const {
    PlanTables& tables = ready_plans();
    Plan*& for_everybody = tables.kept.of(source_.id);
    const auto serves = [this](Plan& plan) {
      return (!Records || plan.lists_met) && plan.fits(source_.id, target_, ruler_);
    };
    if (serves(*for_everybody)) return for_everybody;
    Plan*& for_target = tables.turned.of(source_.id, target_);
    if (serves(*for_target)) return for_target;
    const bool lists_met = Records || (for_everybody->source == source_.id && for_everybody->lists_met);
    if (!plan_afresh(*tables.spare, lists_met)) return nullptr;
    Plan*& place = tables.spare->met_target ? for_target : for_everybody;
    std::swap(place, tables.spare);
    return place;
  }

  /// Plans this change into `plan` by a gathering walk, listing whom it met if `lists_met`; false if the walk met a
  /// relative naming nobody.
  [[gnu::noinline]] bool plan_afresh(Plan& plan, bool lists_met) const {
    ++plans_made;
    plan.begin();
    plan.lists_met = lists_met;
    const Ripple<Pass::Plan> planning(source_, target_, target_person_, preview_, canheat_, ruler_, nullptr, &plan);
    try {
      planning.walk(Planned{0});
    } catch (...) {
      return false;
    }
    plan.note_read(source_.id);
    plan.end_walk(source_.id, target_, ruler_);
    return true;
  }

  /// The same change, walked without recording its course.
  Ripple<Pass::Plain> unrecorded() const {
    return {source_, target_, target_person_, preview_, canheat_, ruler_, nullptr};
  }

  /// Makes each share of `plan` in its order, then each change, passing over what hangs on a no. A question is asked
  /// when something first needs its answer: a share of nothing, or a change that would only mark a record marked
  /// changed already, is the same whatever the answer, and over half the shares of an old game are such. Made apart
  /// for a change toward the ruler, the only one announced and shown with what is due to the ruler: most are not.
  /// Each is made whole, with what a change of loyalty calls made part of it. `Small`: the change is within 2^24 either
  /// way and no factor is over one, so that no share leaves the range that a float holds exactly: each is one
  /// multiplication truncated at once, as `scaled` would truncate it, and a halving or a share taken as it is comes
  /// out as `from / 2` and `from` do. Past that range a float would round the share before halving it or taking it, so
  /// there each is made as a walk makes it.
  template <bool TowardRuler, bool Small>
  [[gnu::flatten]] void follow_plan(Plan& plan, int amount) const {
    plan.amounts.resize(static_cast<std::size_t>(plan.steps));
    // The answers follow a yes that stands for no question, so that what hangs on none (-1) reads it.
    plan.yes.resize(plan.questions.size() + 1);
    std::fill(plan.yes.begin() + 1, plan.yes.end(), Plan::unasked);
    plan.yes[0] = 1;
    int* const amounts = plan.amounts.data();
    std::uint8_t* const yes = plan.yes.data() + 1;
    const Plan::Question* const questions = plan.questions.data();
    const auto holds = [this, yes, questions](int hangs_on) {
      const std::uint8_t answer = yes[hangs_on];
      return answer == Plan::unasked ? answered_yes(questions, yes, hangs_on) : answer != 0;
    };
    const auto made = [amounts](const Plan::Event& event) {
      const int from = amounts[event.from];
      // Every share is at most the change and truncated at once, halved and taken as it is too (`Plan::rate_of`):
      // one multiplication, which asks nothing of the share or of how it is made.
      if constexpr (Small) return static_cast<int>(static_cast<float>(from) * event.factor);
      // Nothing at any factor is nothing, and far down a plan most shares are.
      if (from == 0) return 0;
      if (event.made == Plan::Made::Scaled) return scaled_within_range(from, event.factor);
      return event.made == Plan::Made::Halved ? from / 2 : from;
    };
    // Read once: the changes write through other references to persons, and nothing on the way enters or leaves the
    // editor.
    person& target = *target_person_;
    const int target_id = target_;
    const bool canheat = canheat_;
    // Only a change toward the ruler is announced, and then even a share of nothing refreshes the council for one of
    // its members.
    constexpr bool toward_ruler = TowardRuler;
    const bool announced = toward_ruler && !dns::onedit;
    const int due_to_ruler = announced ? loyalty_change::DueToRuler : 0;
    const int highest = loyalty_change::highest_held(toward_ruler);
    const CouncilPosts& council = CouncilPosts::of_the_tables();
    // A course takes the plan's shares as its steps, each made as it was made now, and a step of its own for each
    // share made with a change.
    if constexpr (Records) course_->steps.resize(static_cast<std::size_t>(plan.steps));
    amounts[0] = amount;
    int step = 1;
    // Each change looks up the map of another person, and a kept plan is followed without the walk that fetched them
    // ahead while it planned: met one by one, they would wait for memory one after another. So each change has the
    // record of the change some on fetched, and the entry toward the target of one nearer, whose record has come. The
    // fetches run on past the last change, over its record again.
    const Plan::Event* const first = plan.events.data();
    const Plan::Event* const last = first + plan.events.size();
    const std::uint32_t target_mixed = IdMap::mixed(target_id);
    const Plan::Fetch* fetch = plan.fetches.data();
    if (!plan.fetches.empty()) {
      for (std::size_t ahead = 0; ahead < Plan::records_ahead; ++ahead) fetch_record_of(fetch[ahead]);
      for (std::size_t ahead = 0; ahead < Plan::entries_ahead; ++ahead)
        fetch_entries_of(fetch[ahead], target_mixed);
    }
    // The shares first, since a change reads them and leaves them as they are: an answer, asked by a share or by a
    // change, is about the source, which no change is toward.
    for (const Plan::Event& event : plan.shares) {
      const int from = amounts[event.from];
      if constexpr (Records) {
        const bool made_here = holds(event.hangs_on);
        course_->steps[static_cast<std::size_t>(step)] =
            made_here ? SameCircle::Course::Step{event.from, event.factor, event.made}
                      : SameCircle::Course::Step{event.from, 1.0f, Plan::Made::As};
        amounts[step++] = made_here ? made(event) : from;
      } else {
        // Whatever the answer, a share of nothing is nothing.
        amounts[step++] = from != 0 && holds(event.hangs_on) ? made(event) : from;
      }
    }
    for (const Plan::Event* at = first; at != last; ++at) {
      const Plan::Event& event = *at;
      // A change of loyalty, in one place, so that it is made part of this loop once.
      fetch_record_of(fetch[Plan::records_ahead]);
      fetch_entries_of(fetch[Plan::entries_ahead], target_mixed);
      ++fetch;
      // The target's own change, planned as any other, does nothing, and a course must not take it. Toward the throne
      // there is none: the ruler's changes are never planned, and a plan is followed only under the ruler it was made
      // under. There the check only guards, after the test below that most changes end at (the loop compiled cheaper
      // so); toward others it comes first, where the loop was dearer the other way.
      constexpr bool target_passed_late = TowardRuler && !Records;
      if (!target_passed_late && event.relative == &target) continue;
      person& relative = *event.relative;
      const bool offered = event.kind == Plan::Kind::Offer;
      if constexpr (Records) {
        if (!holds(event.hangs_on) || (offered && !asked_afresh(relative))) continue;
        int taken = event.from;
        if (event.made != Plan::Made::As) {
          taken = static_cast<int>(course_->steps.size());
          course_->steps.push_back({event.from, event.factor, event.made});
        }
        course_->takers.push_back({event.relative, taken});
      }
      const int share = made(event);
      const int* stored = relative.loyalty.items().find_id_inlined(target_id);
      if constexpr (!Records) {
        // Most changes of an old game: a share that leaves an entry as it is, on a record marked changed already,
        // which does nothing, whatever the answers, and so asks nothing: every change that would only mark the
        // record, since a missing entry is always moved.
        if (stored && relative.oc && loyalty_change::unmoved_by(*stored + due_to_ruler, share, highest) &&
            !(announced && council.holds(relative.job())))
          continue;
      }
      if (target_passed_late && &relative == &target) continue;
      bool moved = !stored;
      int current = 0;
      if (stored) {
        // As `shown_loyalty` would show it.
        current = *stored + due_to_ruler;
        moved = !loyalty_change::unmoved_by(current, share, highest);
        moved = moved || (announced && council.holds(relative.job()));
      } else {
        current = due_to_ruler;
      }
      if constexpr (!Records) {
        // A change that would only mark a record marked changed already is the same whatever the answers, so it
        // asks nothing. It ended at the test above already; made again here, the loop compiled cheaper (0.08 million
        // instructions a month at year 199). A course must know who took a share, and so asks each.
        if (!moved && relative.oc) continue;
        if (!holds(event.hangs_on) || (offered && !asked_afresh(relative))) continue;
      }
      if (!moved) {
        relative.oc = true;
        continue;
      }
      loyalty_change::change_loyalty(relative, target, stored, current, current + share, false, canheat, toward_ruler);
    }
  }

  /// Asks question `asked` of a plan being followed, not asked yet, and those it hangs on that are not, and tells
  /// whether each was answered yes. `yes` holds the answers (`Plan::unasked` for one not asked yet), after an answer of
  /// yes for what hangs on none (-1).
  [[gnu::noinline]] bool answered_yes(const Plan::Question* questions, std::uint8_t* yes, int asked) const {
    const Plan::Question& question = questions[asked];
    const std::uint8_t outer = yes[question.hangs_on];
    const bool holds = outer == Plan::unasked ? answered_yes(questions, yes, question.hangs_on) : outer != 0;
    const bool answer = holds && asked_afresh(*question.relative);
    yes[asked] = answer ? 1 : 0;
    return answer;
  }

  /// The share of `amount` at `factor`.
  Share part(Share amount, float factor) const {
    if constexpr (planning_) {
      return {noted(amount), factor, true};
    } else if constexpr (gathering_) {
      return amount;
    } else {
      return scaled(amount, factor);
    }
  }

  /// A change passes through a dead relative at half its strength.
  [[gnu::always_inline]] Share passed_on_by(const person& relative, Share amount) const {
    if constexpr (planning_) {
      if (relative.live()) return amount;
      return {plan_->share(noted(amount), 1.0f, Plan::Made::Halved, hangs_on_)};
    } else if constexpr (gathering_) {
      return amount;
    } else if (relative.live()) {
      return amount;
    } else {
      return amount / 2;
    }
  }

  /// The step of the plan whose share `amount` is, noting it first if it is yet to be made.
  [[gnu::always_inline]] int noted(Planned amount) const {
    return amount.scaled ? plan_->share(amount.step, amount.factor, Plan::Made::Scaled, hangs_on_) : amount.step;
  }

  /// `amount` made where it stands: a share that outlives the question it was made under, as a fading row's, must be
  /// noted under it.
  Share settled(Share amount) const {
    if constexpr (planning_) return {noted(amount)};
    return amount;
  }

  /// Whether `id` is the target, noting that the walk asked when it plans.
  [[gnu::always_inline]] bool is_target(int id) const {
    if constexpr (planning_) {
      plan_->note_read(id);
      plan_->note_met(id);
      plan_->met_target |= id == target_;
    }
    return id == target_;
  }

  void walk(Share amount) const {
    // Asked once for both the parents and the siblings: asking again would only mark the same two read and met.
    const bool through_father = leads_on(source_.fa);
    const bool through_mother = leads_on(source_.mo);
    if (through_father) through_parent(who(source_.fa), amount, Pupils::All);
    if (through_mother) through_parent(who(source_.mo), amount, Pupils::Friendly);
    if (leads_on(source_.ma)) through_mentor(who(source_.ma), amount);
    if (leads_on(source_.par)) through_partner(who(source_.par), amount);
    source_.cds.items().for_each([&](int child) {
      if (!leads_on(child)) return;
      person& relative = who(child);
      if (passes_on(relative, Parents::Skipped)) if_sympathises(relative, [&] { through_child(relative, amount); });
    });
    source_.apps.items().for_each([&](int pupil) {
      if (!leads_on(pupil)) return;
      person& relative = who(pupil);
      if (passes_on(relative, Parents::Reached)) if_sympathises(relative, [&] { through_pupil(relative, amount); });
    });
    through_siblings(amount, through_father, through_mother);
  }

  [[gnu::always_inline]] bool leads_on(int relative) const { return relative != -1 && !is_target(relative); }

  /// Whether `relative` bears the source no ill will. A ripple changes feelings toward the target only, never toward
  /// the source, so each answer holds until the ripple ends; a relative reached along several paths is asked once.
  bool sympathises(const person& relative) const {
    std::size_t at = place_of(relative.id);
    for (; (taken_ >> at) & 1; at = (at + 1) % places) {
      if (sympathy_[at].id == relative.id) return sympathy_[at].bears_no_grudge;
    }
    const bool bears_no_grudge = asked_afresh(relative);
    if (asked_ < remembered) {
      sympathy_[at] = {relative.id, bears_no_grudge};
      taken_ |= std::uint64_t{1} << at;
      ++asked_;
    }
    return bears_no_grudge;
  }
  /// `sympathises`, asking again whoever was asked before: a plan asks most relatives once, and what a map without an
  /// index answered is remembered apart.
  [[gnu::always_inline]] bool asked_afresh(const person& relative) const {
    const IdMap& loyalty = relative.loyalty.items();
    if (!loyalty.indexed()) return unindexed_answers.bears_no_grudge(relative, source_.id, ruler_);
    if (relative.id == ruler_ || relative.id == source_.id) return true;  // the ruler's loyalty and one's own read 0
    const int* stored = loyalty.find_id_inlined(source_.id);
    return (stored ? *stored : 0) + added_on_reading_ >= 0;
  }

  /// Goes on with `then` if `relative` bears the source no ill will. A gathering walk goes on in any case, and when
  /// it plans, whatever `then` plans hangs on the question.
  template <class Then>
  void if_sympathises(const person& relative, Then then) const {
    if constexpr (planning_) {
      relative.loyalty.items().prefetch(source_.id);
      const int outer = hangs_on_;
      hangs_on_ = plan_->ask(relative, outer);
      then();
      hangs_on_ = outer;
    } else if constexpr (gathering_) {
      relative.loyalty.items().prefetch(source_.id);
      then();
    } else if (sympathises(relative)) {
      then();
    }
  }

  /// Throws as `who` does when `id` names nobody, without reading the record: most relatives passed over are dead.
  static int known(int id) {
    (void)who(id);
    return id;
  }
  /// Only a preview reaches those who are dead or away: nobody else's loyalty changes for them. For one whose links
  /// or sets the walk goes on to read.
  bool reaches(int id) const {
    if constexpr (planning_) plan_->note_read(id);
    return preview_ || dns::checklive(id);
  }
  /// `reaches`, for one whose links, sets and wait the walk never reads: it is offered a share at most, or tells
  /// whether a share could pass on through another.
  bool reaches_only(int id) const {
    if constexpr (planning_) plan_->note_presence_read(id);
    return preview_ || dns::checklive(id);
  }

  enum class Parents { Skipped, Reached };

  /// Whether a change through `relative` could reach anybody: `relative` itself, or its mentor, partner, pupils,
  /// children and, when asked, parents. Whoever it cannot reach need not be asked for sympathy, which for the dead
  /// means walking a map without an index. Asked only of one that the walk has just compared with the target, which
  /// marked it read as `reaches` would: a new caller must do the same.
  bool passes_on(const person& relative, Parents parents) const {
    if (preview_ || dns::checklive(relative.id)) return true;
    const auto reached = [this](int id) { return id != -1 && reaches_only(id); };
    if (reached(relative.ma) || (relative.par != -1 && reached(known(relative.par)))) return true;
    if (parents == Parents::Reached && (reached(relative.fa) || reached(relative.mo))) return true;
    return relative.apps.items().any_of(reached) || relative.cds.items().any_of(reached);
  }

  void give(person& relative, Share share) const {
    if constexpr (gathering_) {
      plan_change(Plan::Kind::Give, relative, share);
    } else if (preview_) {
      relative.temployalty += share;
    } else if (!is_target(relative.id) && relative.id != ruler_ && dns::checklive(relative.id)) {
      shift_loyalty(relative, target_, share, canheat_, ruler_);
    }
  }

  /// The walk that plans plans a change of loyalty for `relative` by `share`, and starts fetching the target's entry
  /// for it; the walk that only gathers starts fetching both entries that the change will read and write, outside a
  /// preview. `here`: the walk has found `relative` alive and here already. Every way here passes `relative`
  /// through `is_target`, `reaches` or `reaches_only` first, which mark it read: a new caller must do the same, and
  /// mark by one of the first two whoever it reads the links, sets or wait of.
  [[gnu::always_inline]] void plan_change(Plan::Kind kind, person& relative, Share share, bool here = false) const {
    if constexpr (planning_) {  // never for a preview, and only toward somebody
      // The target is left out only as the plan is followed, so that the plan stands for other targets too.
      plan_->note_changed(relative.id);
      if (relative.id == ruler_ || (!here && !dns::checklive(relative.id))) return;
      plan_->change(kind, relative, share.step, share.factor, share.scaled ? Plan::Made::Scaled : Plan::Made::As,
                    hangs_on_);
      // The plan is followed next, which fetches each change's entry toward the target itself, a few changes ahead.
      target_person_->reloyalty.items().prefetch(relative.id);
    } else if constexpr (gathering_) {
      if (preview_ || !target_person_) return;
      relative.loyalty.items().prefetch(target_);
      target_person_->reloyalty.items().prefetch(relative.id);
    }
  }

  /// Gives `relative` its share of `amount` at `factor` if it bears the source no ill will.
  void offer_to(person& relative, float factor, Share amount) const {
    if constexpr (planning_) {
      relative.loyalty.items().prefetch(source_.id);
      // Whoever is offered a share was reached, and only the living here are reached when it plans.
      return plan_change(Plan::Kind::Offer, relative, part(amount, factor), true);
    }
    if_sympathises(relative, [&] { give(relative, part(amount, factor)); });
  }

  /// Gives a share to one who bears the source no ill will.
  void offer(int id, float factor, Share amount) const {
    if (id == -1 || !reaches_only(id)) return;
    offer_to(who(id), factor, amount);
  }

  void offer(const IdSet& ids, float factor, Share amount) const {
    ids.for_each([&](int id) { offer(id, factor, amount); });
  }

  void offer_parents(const person& p, float factor, Share amount) const {
    offer(p.fa, factor, amount);
    offer(p.mo, factor, amount);
  }

  void offer_partner(const person& p, float if_married, float if_betrothed, Share amount) const {
    if (p.par == -1) return;
    // Found first, as `known` would find it, and its record read only if it is reached.
    person& partner = who(p.par);
    if (!reaches(p.par)) return;
    offer_to(partner, partner.waitm < 1 ? if_married : if_betrothed, amount);
  }

  /// Visits the id of each child of the parents of `p` once, `p` included.
  template <class Visit>
  void for_each_sibling(const person& p, Visit visit) const {
    // Named apart so that the father is asked first: the arguments of a call are evaluated in no set order.
    const bool through_father = leads_on(p.fa);
    for_each_sibling(p, through_father, leads_on(p.mo), visit);
  }
  /// The same, where the walk has asked already whether it leads on to each parent.
  template <class Visit>
  void for_each_sibling(const person& p, bool through_father, bool through_mother, Visit visit) const {
    const IdSet* paternal = through_father ? &who(p.fa).cds.items() : nullptr;
    // Children are mostly born to both parents, and so enter both sets in the same order: the mother's child that is
    // the father's next, in his order, was visited with his. Any other is looked for among all of his.
    std::array<int, 16> fathers;
    std::size_t fathers_noted = 0;
    if (paternal) {
      paternal->for_each([&](int id) {
        if (fathers_noted < fathers.size()) fathers[fathers_noted++] = id;
        visit(id);
      });
    }
    if (!through_mother) return;
    std::size_t fathers_next = 0;
    who(p.mo).cds.items().for_each([&](int id) {
      if (fathers_next < fathers_noted && fathers[fathers_next] == id) {
        ++fathers_next;
        return;
      }
      if (!paternal || !paternal->contains_among_slots(id)) visit(id);
    });
  }

  void offer_siblings(const person& p, Share amount) const {
    for_each_sibling(p, [&](int id) {
      person& sibling = who(id);
      if (!reaches(id)) return;
      offer_to(sibling, full_siblings(sibling, p) ? 0.3f : 0.15f, amount);
    });
  }

  void through_parent(const person& parent, Share amount, Pupils pupils) const {
    const Share onward = passed_on_by(parent, amount);
    offer(parent.id, 0.7f, amount);
    offer_parents(parent, 0.49f, onward);
    offer(parent.ma, 0.25f, onward);
    parent.apps.items().for_each([&](int pupil) {
      if (!reaches_only(pupil)) return;
      person& relative = who(pupil);
      if (pupils == Pupils::All) {
        give(relative, part(onward, 0.3f));
      } else {
        offer_to(relative, 0.3f, onward);
      }
    });
    offer_siblings(parent, onward);
  }

  void through_mentor(const person& mentor, Share amount) const {
    const Share onward = passed_on_by(mentor, amount);
    offer(mentor.id, 0.5f, amount);
    offer_parents(mentor, 0.25f, onward);
    offer(mentor.ma, 0.2f, onward);
    offer(mentor.apps, 0.3f, onward);
    offer(mentor.par, 0.3f, onward);
    offer(mentor.cds, 0.2f, onward);
  }

  void through_partner(const person& partner, Share amount) const {
    Share onward = passed_on_by(partner, amount);
    if (source_.waitm >= 1) onward = settled(part(onward, 0.8f));
    offer(partner.id, 0.8f, onward);
    offer_parents(partner, 0.49f, onward);
    offer(partner.ma, 0.25f, onward);
    offer(partner.apps, 0.2f, onward);
    offer_siblings(partner, onward);
  }

  void through_child(person& child, Share amount) const {
    const Share onward = passed_on_by(child, amount);
    give(child, part(amount, 0.7f));
    offer(child.ma, 0.2f, onward);
    offer(child.apps, 0.25f, onward);
    offer(child.cds, 0.25f, onward);
    offer_partner(child, 0.6f, 0.4f, onward);
  }

  void through_pupil(person& pupil, Share amount) const {
    const Share onward = passed_on_by(pupil, amount);
    give(pupil, part(amount, 0.6f));
    offer_parents(pupil, 0.2f, onward);
    offer(pupil.apps, 0.2f, onward);
    offer(pupil.cds, 0.2f, onward);
    offer_partner(pupil, 0.25f, 0.2f, onward);
  }

  /// Each sibling takes a share of what the one before took, so the change fades along the row.
  void through_siblings(Share amount, bool through_father, bool through_mother) const {
    const auto fade = [&](const person& sibling) {
      amount = settled(part(amount, full_siblings(sibling, source_) ? 0.4f : 0.2f));
    };
    // A sibling through whom nothing passes still makes the share fade if it sympathises. It is asked only when a
    // later sibling needs the share, or when too many are waiting: asking early gives the same answers.
    std::array<const person*, 16> waiting;
    std::size_t waiting_count = 0;
    const auto ask_those_waiting = [&] {
      for (std::size_t at = 0; at < waiting_count; ++at) {
        if_sympathises(*waiting[at], [&] { fade(*waiting[at]); });
      }
      waiting_count = 0;
    };
    for_each_sibling(source_, through_father, through_mother, [&](int id) {
      person& sibling = who(id);
      if (is_target(sibling.id)) return;
      if (!passes_on(sibling, Parents::Skipped)) {
        if (waiting_count == waiting.size()) ask_those_waiting();
        waiting[waiting_count++] = &sibling;
        return;
      }
      ask_those_waiting();
      if_sympathises(sibling, [&] {
        fade(sibling);
        give(sibling, amount);
        const Share onward = passed_on_by(sibling, amount);
        offer(sibling.ma, 0.1f, onward);
        offer_partner(sibling, 0.1f, 0.08f, onward);
        offer(sibling.apps, 0.1f, onward);
        offer(sibling.cds, 0.1f, onward);
      });
    });
  }

  struct Sympathy {
    int id;
    bool bears_no_grudge;
  };
  /// The answers lie in a table of `places` by the relative's id, a place taken next to another that is, and a bit of
  /// `taken_` for each place that holds one. More than a circle usually holds are remembered, and those beyond are
  /// asked each time.
  static constexpr std::size_t places = 64;
  static constexpr int remembered = 48;
  static std::size_t place_of(int id) { return (static_cast<std::uint32_t>(id) * first_mixer) >> 26; }

  const person& source_;
  int target_;
  person* target_person_;
  bool preview_;
  bool canheat_;
  int ruler_;
  mutable std::array<Sympathy, places> sympathy_;
  mutable std::uint64_t taken_ = 0;
  mutable int asked_ = 0;
  int added_on_reading_ = added_on_reading(source_.id, ruler_);  ///< to each stored loyalty toward the source
  SameCircle::Course* course_;
  Plan* plan_;                 ///< for a walk that plans, and only for one
  mutable int hangs_on_ = -1;  ///< the question that what it plans now hangs on
};

/// Gives each relative on `takers` its share of `amounts` toward `target`, in their order. Made apart for a course
/// toward the ruler, the only one shown with what is due to the ruler, announced, and never passed over at a bound:
/// almost no course is.
template <bool TowardRuler>
void give_shares(std::span<const SameCircle::Course::Taker> takers, const int* amounts, person& target, bool canheat) {
  const int target_id = target.id;
  const std::uint32_t target_mixed = IdMap::mixed(target_id);
  // A share of nothing changes no mirror unless the relative holds no entry yet, which is seldom: only the takers of
  // a share have the mirror's entry fetched. Far down a course many take nothing.
  for (const auto& [relative, step] : takers) {
    relative->loyalty.items().prefetch_mixed(target_mixed);
    if (amounts[step] != 0) target.reloyalty.items().prefetch(relative->id);
  }
  for (const auto& [relative, step] : takers) {
    const int share = amounts[step];
    const int* stored = relative->loyalty.items().find_id_inlined(target_id);
    if (!TowardRuler && loyalty_change::unmoved_by(stored, share, loyalty_change::highest_held(false))) {
      relative->oc = true;
      continue;
    }
    const int current = loyalty_change::shown_loyalty(stored, TowardRuler);
    loyalty_change::change_loyalty(*relative, target, stored, current, current + share, false, canheat, TowardRuler);
  }
}

/// Gives each relative on the course its share of `amount` toward `target`, in the order of the walk that found them.
void follow(SameCircle::Course& course, person& target, int amount, bool canheat) {
  using Course = SameCircle::Course;
  std::vector<int>& amounts = course.amounts;
  const std::size_t step_count = course.steps.size();
  amounts.resize(step_count);
  amounts[0] = amount;
  if (course.factors == Course::Factors::Unnoted) {
    const bool at_most_one = std::all_of(course.steps.begin(), course.steps.end(),
                                         [](const Course::Step& step) { return std::abs(step.factor) <= 1.0f; });
    course.factors = at_most_one ? Course::Factors::AtMostOne : Course::Factors::Other;
    course.rates.clear();
    if (at_most_one) {
      for (const Course::Step& step : course.steps) {
        const float factor = step.made == Course::Made::Scaled ? step.factor
                             : step.made == Course::Made::Halved ? 0.5f
                                                                 : 1.0f;
        course.rates.push_back({step.from, factor});
      }
    }
  }
  constexpr int exact_in_float = 1 << 24;
  int* const shares = amounts.data();
  if (course.factors == Course::Factors::AtMostOne && amount >= -exact_in_float && amount <= exact_in_float) {
    // No share is then larger than the change, so none can leave the range of an int: each is truncated at once, as
    // `scaled` would truncate it.
    const Course::Rate* const rates = course.rates.data();
    for (std::size_t at = 1; at < step_count; ++at) {
      shares[at] = static_cast<int>(static_cast<float>(shares[rates[at].from]) * rates[at].factor);
    }
  } else {
    for (std::size_t at = 1; at < step_count; ++at) {
      const Course::Step& step = course.steps[at];
      shares[at] = Course::made_from(shares[step.from], step.factor, step.made);
    }
  }
  if (target.id == course.ruler) return give_shares<true>(course.takers, shares, target, canheat);
  give_shares<false>(course.takers, shares, target, canheat);
}

/// Halfway from the present feeling, if there is one, to the parent's.
int halfway_to(int parents, const IdMap& present, int other) {
  const int own = present.value_or(other, 0);
  return own + (parents - own) / 2;
}

void inherit_rulers_following(const person& child, const person& sovereign) {
  for (const auto& [subject, stored] : sovereign.reloyalty) {
    if (!dns::checklive(subject)) continue;
    const int share = to_int(stored * 0.15 * 0.25);
    who(subject).setloyalty(child.id, child.reloyalty.value_or(subject, 0) + share, true, true);
  }
}

void inherit_circle(person& child, const person& parent) {
  for (const auto& [other, stored] : parent.loyalty) {
    if (dns::checklive(other)) child.setloyalty(other, halfway_to(stored, child.loyalty, other), true, true);
  }
  for (const auto& [other, stored] : parent.reloyalty) {
    if (dns::checklive(other)) who(other).setloyalty(child.id, halfway_to(stored, child.reloyalty, other), true, true);
  }
}

/// The mean loyalty toward `pid` of the living parents of `p`, when there are any.
std::optional<int> parents_loyalty(const person& p, int pid) {
  int sum = 0;
  int living = 0;
  for (const int parent : {p.fa.value(), p.mo.value()}) {
    if (!dns::checklive(parent)) continue;
    sum += who(parent).getloyalty(pid);
    ++living;
  }
  if (living == 0) return std::nullopt;
  return sum / living;
}

}  // namespace

long walks_planned() { return plans_made; }

WalkedForReal::WalkedForReal() : SwitchedOn(walking_for_real) {}

SameCircle::SameCircle(const person& source) : outer_(open_course) {
  if (courses_standing == kept_courses.size()) kept_courses.push_back(std::make_unique<Course>());
  course_ = kept_courses[courses_standing++].get();
  course_->source = source.id;
  course_->kept = false;
  open_course = course_;
}

SameCircle::~SameCircle() {
  --courses_standing;
  open_course = outer_;
}

namespace {

/// The body of `person::addlo`, the entry toward `id0` read by `look_up` when a change is stored.
template <class LookUp>
[[gnu::always_inline]] inline void add_loyalty(person& p, int id0, int add, bool istemp, bool canheat, LookUp look_up) {
  person* target = dns::persons.find(id0);
  if (!target || id0 == p.id) return;
  const int amount = tempered_by_manner(*target, add);
  if (istemp) {
    p.temployalty += amount;
  } else if (const int ruler_id = dns::kingid(); p.id != ruler_id && dns::checklive(p.id)) {
    // `setloyalty(id0, getloyalty(id0) + amount)` with the entry looked up once; the ruler and those away keep theirs.
    const bool toward_ruler = id0 == ruler_id;
    const int* stored = look_up();
    const int current = loyalty_change::shown_loyalty(stored, toward_ruler);
    const int value = current + amount;
    loyalty_change::change_loyalty(p, *target, stored, current, value == 0 ? 1 : value, false, canheat, toward_ruler);
  }
  SameCircle::Course* course =
      open_course && open_course->source == p.id && !istemp && !walking_for_real ? open_course : nullptr;
  if (!course) return Ripple<Pass::Plain>(p, id0, istemp, canheat).spread(amount);
  if (course->fits() && !course->meets(id0)) return follow(*course, *target, amount, canheat);
  if (course->fits()) return Ripple<Pass::Plain>(p, id0, istemp, canheat).spread(amount);
  course->begin();
  Ripple<Pass::Record>(p, id0, istemp, canheat, course).spread(amount);
}

}  // namespace

void person::addlo(int id0, int add, bool istemp, bool canheat) {
  add_loyalty(*this, id0, add, istemp, canheat, [&] { return loyalty.find(id0); });
}

void person::addlo_found(int id0, int add, const int* stored, bool canheat) {
  add_loyalty(*this, id0, add, false, canheat, [stored] { return stored; });
}

void person::addfamilo(int id0, int add) {
  const person* child = dns::persons.find(id0);
  if (!child) return;
  const int amount = tempered_by_manner(*child, add);
  const int share = scaled(amount, 0.6f);
  const auto change_toward = [this](int relative, int change) {
    if (dns::checklive(relative)) setloyalty(relative, getloyalty(relative) + change, false, true);
  };
  for (const int parent_id : {child->fa.value(), child->mo.value()}) {
    if (parent_id == -1) continue;
    change_toward(parent_id, amount);
    const person& parent = who(parent_id);
    if (parent.namel != child->namel) continue;
    change_toward(parent.fa, share);
    change_toward(parent.mo, share);
    for (const int sibling : parent.cds) {
      if (sibling != id0) change_toward(sibling, share);
    }
  }
}

void person::setfalo(int faid) {
  person& parent = who(faid);
  parent.cds.insert(id);
  (parent.sex == Sex::Male ? fa : mo) = faid;
  if (faid == dns::kingid()) {
    inherit_rulers_following(*this, parent);
  } else {
    inherit_circle(*this, parent);
  }
  setloyalty(faid, random_through(80, 99), true, true);
  parent.setloyalty(id, random_through(80, 99), true, true);
}

int person::getfalo(int pid) const {
  if (const auto parents = parents_loyalty(*this, pid)) return *parents;
  // An orphan looks to the house whose surname it bears.
  for (const int parent_id : {fa, mo}) {
    if (parent_id == -1 || who(parent_id).namel != namel) continue;
    const person& parent = who(parent_id);
    if (const auto grandparents = parents_loyalty(parent, pid)) return *grandparents;
    for (const int sibling : parent.cds) {
      if (sibling != id && dns::checklive(sibling) && who(sibling).isoldthan(id)) return who(sibling).getloyalty(pid);
    }
    break;
  }
  return NoFamilyLoyalty;
}
