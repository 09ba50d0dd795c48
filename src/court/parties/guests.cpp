#include "court/parties/guests.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/month/circle.h"
#include "state/codes/party.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/departments.h"
#include "state/store.h"

namespace {

/// From this loyalty up, somebody belongs to a person's circle.
constexpr int close_friend = 45;

IdList ids_from(const IdMap& feelings, int least) {
  // Taken without a branch: an old courtier's feelings are thousands, and which pass is as good as random.
  IdList ids;
  ids.resize(feelings.size());
  int count = 0;
  feelings.for_each([&](const auto& entry) {
    ids[count] = entry.first;
    count += entry.second >= least ? 1 : 0;
  });
  ids.resize(count);
  return ids;
}

/// Only the living can come, so only they are gathered, in the order of the loyalties: an old courtier's are
/// thousands, most of them toward the dead, whose slots are passed over without being read.
IdList circle_of(int id) {
  IdList friends;
  friends.reserve(16);  // most circles run past a dozen: grown from a block of sixteen rather than from one
  monthly::visit_living_within(who(id), close_friend, INT_MAX, [&](int friend_id, int) {
    friends.push_back(friend_id);
    return false;
  });
  return friends;
}
IdList admirers_of(int id) { return ids_from(who(id).relove, InLove); }
/// Only the living can come, so only they are gathered.
IdList family_of(int id) { return dns::living_family(id); }
/// Only the living can come, so only they are gathered: an old house is mostly the dead.
IdList household_of(int id) { return dns::living_household(id); }
IdList staff_of(int id) { return dns::getunder(id, true, true); }

/// What it takes, besides being alive, to be invited.
struct Terms {
  bool from_across_border = false;  ///< the place that faces this one over the frontier will do
  bool in_mourning = false;         ///< mourners come too
  int well_disposed_to = -1;        ///< must not dislike this person
};

/// The marks by id of the list being drawn up, kept clear between lists: a list marks a few hundred ids, and the ids
/// of an old game are thousands, most of them the dead's, which zeroing a fresh byte for each at every list would read.
std::vector<std::uint8_t>& spare_marks() {
  thread_local std::vector<std::uint8_t> marks;
  return marks;
}

class GuestList {
 public:
  explicit GuestList(int pos) : pos_(pos), marks_(std::move(spare_marks())) {
    marks_.resize(std::max(marks_.size(), dns::persons.places().size()));
  }
  /// Clears what it marked, which is all that it listed and whoever is still marked unfit, and hands the marks on.
  ~GuestList() {
    forget_unfit();
    for (const int id : ids_) {
      if (id >= 0) marks_[static_cast<std::size_t>(id)] = 0;
    }
    spare_marks() = std::move(marks_);
  }
  GuestList(const GuestList&) = delete;
  GuestList& operator=(const GuestList&) = delete;

  bool in_realm() const { return pos_ <= Place::Shuzhou; }
  const IdSet& ids() const { return ids_; }

  bool can_come(int id, Terms terms = {}) const {
    if (!dns::checklive(id)) return false;
    const person& p = who(id);
    return fits(p, terms) && is_well_disposed(p, terms);
  }

  void add(int id) {
    ids_.insert(id);
    note_listed(id);
  }
  void add_all(const IdList& ids) {
    ids_.insert_all(ids);
    for (const int id : ids) note_listed(id);
  }

  void invite(const IdList& ids, Terms terms = {}) {
    invite_if(ids, terms, [](const person&) { return true; });
  }

  /// The circle of `id`, in the order of the loyalties, each asked as the walk meets them: asking reads records and
  /// loyalties and writes only to this list, so the walk's map and who is here stay as they were.
  void invite_circle_of(int id, Terms terms = {}) {
    monthly::visit_living_within(who(id), close_friend, INT_MAX, [&](int friend_id, int) {
      invite_one_if(friend_id, terms, [](const person&) { return true; });
      return false;
    });
  }

  /// Everyone toward whom `feelings` hold anything, in their order.
  void invite_everyone_in(const IdMap& feelings, Terms terms) {
    feelings.for_each([&](const auto& entry) {
      if (!is_listed(entry.first) && can_come(entry.first, terms)) add(entry.first);
    });
  }

  /// The terms and the tests read the record only, so one who is on the list already need not be asked again.
  template <class Test>
  void invite_if(const IdList& ids, Terms terms, Test test) {
    for (const int id : ids) invite_one_if(id, terms, test);
  }
  /// Whether the guest dislikes somebody, a look-up in a long map, is asked last.
  template <class Test>
  void invite_one_if(int id, Terms terms, Test test) {
    if (is_listed(id) || !dns::checklive(id)) return;
    const person& p = who(id);
    if (fits(p, terms) && test(p) && is_well_disposed(p, terms)) add(id);
  }
  /// The same for a run of calls whose terms and test differ only in whom the guest must not dislike: one who fails
  /// the rest is marked unfit and passed over when met again, as friends' circles overlap, until `forget_unfit`. Laid
  /// out in the walk of the circles, where most are passed over by one read of the marks: listed or unfit.
  template <class Test>
  [[gnu::always_inline]] void invite_unless_unfit(int id, Terms terms, Test test) {
    const auto at = static_cast<std::size_t>(id);
    if (id >= 0 && at < marks_.size() && marks_[at] != 0) return;
    ask_unless_unfit(id, terms, test);
  }
  /// Ends a run of `invite_unless_unfit`: whoever was unfit for it is asked again by the next.
  void forget_unfit() {
    for (const int id : unfit_) marks_[static_cast<std::size_t>(id)] &= static_cast<std::uint8_t>(~Unfit);
    unfit_.clear();
  }

 private:
  /// A mark of `marks_`: in `ids_`, or unfit for the run of `invite_unless_unfit` under way.
  enum Mark : std::uint8_t { Listed = 1, Unfit = 2 };

  template <class Test>
  [[gnu::noinline]] void ask_unless_unfit(int id, Terms terms, Test test) {
    if (id < 0 && ids_.contains(id)) return;
    if (const person* p = dns::checklive(id) ? &who(id) : nullptr; p && fits(*p, terms) && test(*p)) {
      if (is_well_disposed(*p, terms)) add(id);
      return;
    }
    if (id < 0) return;
    const auto at = static_cast<std::size_t>(id);
    if (at >= marks_.size()) marks_.resize(at + 1);
    marks_[at] |= Unfit;
    unfit_.push_back(id);
  }

  /// Asked of every friend of every friend, most of whom are on the list already: read by id, not looked up.
  bool is_listed(int id) const {
    if (id < 0) return ids_.contains(id);
    const auto at = static_cast<std::size_t>(id);
    return at < marks_.size() && (marks_[at] & Listed) != 0;
  }
  void note_listed(int id) {
    if (id < 0) return;
    const auto at = static_cast<std::size_t>(id);
    if (at >= marks_.size()) marks_.resize(at + 1);
    marks_[at] |= Listed;
  }

  /// All that it takes to come but the goodwill.
  bool fits(const person& p, Terms terms) const {
    return (terms.from_across_border ? p.pose0(pos_) : p.pos == pos_) && (terms.in_mourning || p.mourning < 1);
  }
  static bool is_well_disposed(const person& p, Terms terms) {
    return terms.well_disposed_to == -1 || p.getloyalty(terms.well_disposed_to) >= 0;
  }

  int pos_;
  IdSet ids_;
  /// By id, a byte of `Mark`s for each id of 0 or above: whether it is in `ids_` (the rest are asked of it), and
  /// whether it was found unfit in the run of `invite_unless_unfit` under way. A byte rather than a bit, so that the
  /// walk of friends' circles passes over the listed and the unfit by one read.
  std::vector<std::uint8_t> marks_;
  std::vector<int> unfit_;  ///< the ids marked unfit, to forget
};

// ---- The palace's feasts

int best_young_scholar(const IdSet& guests) {
  int winner = -1;
  float best = 0;
  for (const int id : guests) {
    if (who(id).age() > 36 || who(id).skill0() <= best) continue;
    winner = id;
    best = who(id).skill0();
  }
  return winner;
}

void invite_to_year_end(GuestList& guests) {
  guests.invite_if(dns::liveperson, {.in_mourning = true}, [](const person& p) {
    return p.pjob() == Rank::None || (p.pjob() >= Rank::Heir && p.pjob() != Rank::LesserConsort);
  });
  dns::partywiner = best_young_scholar(guests.ids());
}

bool rank_joins_hunt(int rank) {
  return between(rank, Rank::Heir, Rank::PrincesHeirsSpouse) || rank >= Rank::NorthKing;
}
bool rank_joins_sacrifice(int rank) { return rank > Rank::None; }

void invite_great_houses(GuestList& guests, bool (*rank_joins)(int), int youngest) {
  for (const int id : dns::liveperson) {
    if (!guests.can_come(id)) continue;
    const person& p = who(id);
    if (!p.has_high_grade() && !rank_joins(p.pjob())) continue;
    guests.add(id);
    if (p.waitm < 1) guests.invite({p.par});
    guests.invite_if(household_of(id), {}, [youngest](const person& kin) { return kin.age() >= youngest; });
  }
}

// ---- Gatherings

bool is_eligible(const person& p) { return p.canmarry(true) && p.age() <= 36; }

bool brings_family_to_match(const person& p) {
  return p.has_high_grade() || between(p.pjob(), Rank::FirstConsort, Rank::WorthyConsort) ||
         is_one_of(p.pjob(), Rank::Dowager, Rank::HeirsSpouse, Rank::PrincesSpouse, Rank::ImperialChildsSpouse,
                   Rank::PrincesHeirsSpouse);
}

void invite_the_eligible(GuestList& guests) {
  for (const int id : dns::liveperson) {
    if (!guests.can_come(id)) continue;
    const person& p = who(id);
    if (brings_family_to_match(p)) {
      if (is_eligible(p)) guests.add(id);
      guests.invite_if(household_of(id), {.in_mourning = true}, is_eligible);
    } else if ((p.job() == Post::Academician || p.pjob() == Rank::Clansman) && is_eligible(p)) {
      guests.add(id);
    }
  }
}

bool can_ride(const person& p) { return between(p.age(), 12, 36); }
bool can_compose(const person& p) { return between(p.age(), 12, 46) && p.skill0() >= 40; }
bool can_listen(const person&) { return true; }

void invite_friends_and_theirs(GuestList& guests, int host, bool (*suits)(const person&)) {
  guests.add(host);
  for (const int id : circle_of(host)) {
    if (!dns::checklive(id)) continue;
    guests.invite_unless_unfit(id, {.well_disposed_to = host}, suits);
    if (who(id).getloyalty(host) < close_friend) continue;
    // Asked as the walk meets them, as `invite_circle_of` does: nothing here changes a loyalty or who is here.
    monthly::visit_living_within(who(id), close_friend, INT_MAX, [&](int friend_of_friend, int) {
      guests.invite_unless_unfit(friend_of_friend, {.well_disposed_to = id}, suits);
      return false;
    });
  }
  guests.forget_unfit();
}

// ---- Family occasions

void invite_to_wedding(GuestList& guests, const Record& party) {
  const int matchmaker = party[1];
  guests.add(matchmaker);
  guests.invite_circle_of(matchmaker, {.from_across_border = true});
  guests.invite(staff_of(matchmaker));
  for (const int id : {party[2], party[3]}) {
    guests.add(id);
    guests.invite(family_of(id));
    guests.invite_circle_of(id, {.from_across_border = true, .well_disposed_to = id});
    guests.invite(admirers_of(id), {.from_across_border = true});
    for (const int superior : std::initializer_list<int>{id, who(id).fa, who(id).mo}) guests.invite(staff_of(superior));
  }
}

void invite_to_birthday(GuestList& guests, int elder) {
  guests.add(elder);
  guests.invite(family_of(elder));
  guests.invite_circle_of(elder, {.from_across_border = true, .well_disposed_to = elder});
  guests.invite(staff_of(elder));
  for (const int child : who(elder).cds) {
    if (!guests.can_come(child)) continue;
    guests.invite(staff_of(child));
    guests.invite_everyone_in(who(child).loyalty, {.well_disposed_to = child});
  }
}

void invite_connections(GuestList& guests, int id, Terms childrens_staff = {}) {
  guests.add(id);
  guests.invite(family_of(id));
  guests.invite_circle_of(id, {.well_disposed_to = id});
  guests.invite(staff_of(id));
  for (const int child : who(id).cds) {
    if (guests.can_come(child)) guests.invite(staff_of(child), childrens_staff);
    guests.invite_circle_of(child);
  }
}

void invite_to_funeral(GuestList& guests, int host, int dead) {
  constexpr Terms here{.in_mourning = true};
  constexpr Terms near{.from_across_border = true, .in_mourning = true};
  for (const int id : {dead, host}) {
    guests.add(id);
    guests.invite(family_of(id), here);
    guests.invite_circle_of(id, near);
    if (id == dead) guests.invite(admirers_of(id), near);
    guests.invite(staff_of(id), here);
    for (const int child : who(id).cds) {
      if (guests.can_come(child, here)) guests.invite(staff_of(child), here);
      guests.invite_circle_of(child, near);
    }
  }
}

void send_invitations(GuestList& guests, const Record& party) {
  const int host = party[1];
  const auto hire_entertainers = [&] { guests.add_all(dns::getjob6person(host, 3)); };
  switch (party[0]) {
    case Party::YearEndFeast: return invite_to_year_end(guests);
    case Party::SummerHunt: return invite_great_houses(guests, rank_joins_hunt, 12);
    case Party::WinterSacrifice: return invite_great_houses(guests, rank_joins_sacrifice, 0);
    case Party::FlowerFeast: return invite_the_eligible(guests);
    case Party::PoloMatch:
    case Party::HuntingTrip: return invite_friends_and_theirs(guests, host, can_ride);
    case Party::Sermon: guests.add(party[2]); return invite_friends_and_theirs(guests, host, can_listen);
    case Party::PoetryGathering: return invite_friends_and_theirs(guests, host, can_compose);
    case Party::Wedding: return invite_to_wedding(guests, party);
    case Party::Birthday:
      if (guests.in_realm()) hire_entertainers();
      return invite_to_birthday(guests, party[2]);
    case Party::VictoryFeast:
      hire_entertainers();
      invite_connections(guests, party[2]);
      return invite_connections(guests, host);
    case Party::FirstBirthday:
      if (guests.in_realm()) hire_entertainers();
      return invite_connections(guests, host, {.in_mourning = true});
    case Party::Funeral:
      if (guests.in_realm()) guests.add(dns::getjob9person(host));
      return invite_to_funeral(guests, host, party[2]);
    default: return;
  }
}

bool stays_away(int id, int kind) {
  if (id == dns::kingid() || !dns::checklive(id)) return true;
  const person& p = who(id);
  const bool on_horseback = is_one_of(kind, Party::SummerHunt, Party::PoloMatch, Party::HuntingTrip);
  const bool closed_to_palace =
      kind == Party::YearEndFeast || between(kind, Party::FlowerFeast, Party::PoetryGathering);
  return p.hastag(Tag::Ill) || (on_horseback && p.hastag(Tag::Pregnant)) || (closed_to_palace && p.ishougong());
}

}  // namespace

bool names_known_persons(const Record& party) {
  if (party.size() < 2) return false;
  const bool needs_no_host = party[0] <= Party::WinterSacrifice && party[1] == -1;
  return std::ranges::all_of(party.from(needs_no_host ? 2 : 1), [](int id) { return dns::persons.contains(id); });
}

bool dns::cpartyp(int pos) {
  partyp.clear();
  if (!names_known_persons(partycontent)) return false;
  const Record party = partycontent;
  GuestList guests(pos);
  send_invitations(guests, party);
  partyp = guests.ids().keys();
  partyp.remove_if([&party](int id) { return stays_away(id, party[0]); });
  return true;
}
