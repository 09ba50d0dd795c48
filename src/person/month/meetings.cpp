// The young fight with their rivals and pass the time with their friends.

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>

#include "core/numbers.h"
#include "court/parties/offences.h"
#include "person/family.h"
#include "person/loyalty.h"
#include "person/month/circle.h"
#include "person/month/eight_slots.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace monthly {
namespace {

/// `ruler_id` is `dns::kingid()`, asked once for the whole walk over the foes.
bool is_match_for(const person& other, const person& p, int ruler_id) {
  return other.pos == p.pos && other.id != ruler_id && std::abs(other.age() - p.age()) <= 5 && other.age() >= 15 &&
         other.sex == p.sex && !other.ishougong() && !other.checkpreg(true);
}

/// An official picks no fight with a family whose head is of the same grade or better.
bool dares_offend(const person& p, int other) {
  const int head = dns::getboss(other);
  return head != -1 && (who(head).jobl() == 0 || p.jobl() < who(head).jobl());
}

void fight(person& p, person& rival) {
  rival.addlo(p.id, -20);
  if (rival.skill1() > p.skill1() + 10) {
    dns::addgossip(Gossip::BeatenByRival, p.id, rival.id);
    p.addlo(rival.id, -20);
    record_for_both(History::LostFightWithRival, p, rival);
  } else {
    dns::addgossip(Gossip::BeatenByRival, rival.id, p.id);
    record_for_both(History::WonFightWithRival, p, rival);
  }
  dns::check_both_families(Accusation::Brawling, p.id, rival.id);
}

/// In percent, of one outside the near family: the near family is never met this way, which `comes_along` asks
/// only after the draw.
int wish_to_meet_outside_family(const person& p, const person& other, int loyalty, int ruler_id) {
  if (other.sex == p.sex) return loyalty / 2;
  return ruler_id == -1 ? 0 : loyalty / 4;
}

/// Whether a friend of the right age and place, held at `loyalty`, who holds `p` at 1 or more, comes along: the rest
/// of the asking and the draw, kept out of the walk, which leaves most entries at the age or the place.
[[gnu::noinline]] bool comes_along(const person& p, const person& other, int loyalty, const Working& w, int ruler_id) {
  if (other.id == ruler_id || other.ishougong()) return false;
  // A wish of nil is never met, as no draw falls below it: the near family, a list walked one by one, is looked
  // through only when the draw falls below the wish of one outside it.
  return percent_chance(wish_to_meet_outside_family(p, other, loyalty, ruler_id)) && !w.near_family.contains(other.id);
}

/// Who may pass the time with a person: of an age from 5 to 36, at home where the person is, and held at 2 or more.
struct Company {
  static constexpr int youngest = 5;
  static constexpr int eldest = 36;
  static constexpr int least_held = 2;  ///< below it the wish to meet is nil
  std::span<const int> ages;
  std::span<const int> places;
  int side;  ///< `home_side` of the person's place
  /// The place other than `side` whose `home_side` is `side`, or `side` itself: a foreign kingdom faced by a frontier.
  int facing;

  static int facing_of(int side) {
    if (side == Place::NorthFrontier) return Place::NorthKingdom;
    return side == Place::SouthFrontier ? Place::SouthKingdom : side;
  }
  /// Told by the ages and the places by id, where the records are not read: most of an old courtier's friends are
  /// past the age, and one elsewhere never comes along.
  bool of_age_and_at_hand(int id) const {
    const auto at = static_cast<std::size_t>(id);
    return between(ages[at], youngest, eldest) && home_side(places[at]) == side;
  }
};

#ifdef VERMILION_EIGHT_SLOTS

/// Below this many living in a run, weighing the whole of it costs more than the slots it could spare.
constexpr int worth_weighing = 10;

/// Whether a run with the slots `living` living is worth weighing with `company_among_64`.
__attribute__((target("popcnt"))) bool worth_weighing_run(std::uint64_t living) {
  return std::popcount(living) >= worth_weighing;
}

/// Of the slots `living` of the 64 at `run`, a bit a slot, those that `Company` does not turn away by the value, the
/// age or the place, eight slots at a time; a key with no age or place by id is kept.
__attribute__((target("avx2,popcnt"))) std::uint64_t company_among_64(const std::pair<int, int>* run,
                                                                     std::uint64_t living, const Company& company) {
  const __m256i last_id =
      _mm256_set1_epi32(static_cast<int>(std::min(company.ages.size(), company.places.size()) - 1));
  const __m256i below_held = _mm256_set1_epi32(Company::least_held - 1);
  // Of age when the unsigned difference from the youngest is below the span's end, compared as a signed one once the
  // sign bit is added.
  const __m256i to_signed = _mm256_set1_epi32(static_cast<int>(0x80000000U - Company::youngest));
  const __m256i first_beyond =
      _mm256_set1_epi32(static_cast<int>((Company::eldest - Company::youngest + 1) ^ 0x80000000U));
  const __m256i side = _mm256_set1_epi32(company.side);
  const __m256i facing = _mm256_set1_epi32(company.facing);
  std::uint64_t kept = 0;
#pragma GCC unroll 8
  for (unsigned at = 0; at < 64; at += 8) {
    const __m256 first = _mm256_loadu_ps(reinterpret_cast<const float*>(run + at));
    const __m256 second = _mm256_loadu_ps(reinterpret_cast<const float*>(run + at + 4));
    const __m256i keys = keys_of_eight(first, second);
    const __m256i held = _mm256_cmpgt_epi32(values_of_eight(first, second), below_held);
    // Each key read as an id from 0 to the last, so that every read lies within the ids, a freed slot's key taken as
    // unsigned among those beyond: a key that is no id is kept whatever is read for it.
    const __m256i ids = _mm256_min_epu32(keys, last_id);
    const __m256i known = _mm256_cmpeq_epi32(ids, keys);
    const __m256i ages = _mm256_i32gather_epi32(company.ages.data(), ids, 4);
    const __m256i places = _mm256_i32gather_epi32(company.places.data(), ids, 4);
    const __m256i of_age = _mm256_cmpgt_epi32(first_beyond, _mm256_add_epi32(ages, to_signed));
    const __m256i at_hand = _mm256_or_si256(_mm256_cmpeq_epi32(places, side), _mm256_cmpeq_epi32(places, facing));
    const __m256i welcome = _mm256_and_si256(held, _mm256_or_si256(_mm256_andnot_si256(known, held),
                                                                   _mm256_and_si256(of_age, at_hand)));
    kept |= std::uint64_t{static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(welcome)))} << at;
  }
  return living & kept;
}

#endif

/// Calls `visit(other, loyalty)` for the living among the loyalties of `p` whom `company` does not turn away, in the
/// map's order, until it answers true; `visit` may draw, but changes neither the map, nor who is here, nor anyone's
/// age or place: the slots of a run with many living are weighed by them before any of it is visited, and those to
/// be visited are found a few ahead. What `comes_along` reads first, each a wait on memory otherwise, is fetched
/// ahead: a friend's record and loyalty map when he is found, and his entry toward `p` one visit before his own, by
/// when his map has come and tells where its index lies. Before a run is weighed, all but the last one found are
/// visited: a walk mostly ends within a few visits, and a run weighed for a friend beyond the one who comes along is
/// weighed for nothing, while the weighing gives the last one found the time his record takes to come.
template <class Visit>
void visit_company(const person& p, const Company& company, Visit visit) {
  const IdMap& map = p.loyalty.items();
  const std::span<const std::pair<int, int>> slots = map.slots();
  const std::span<const std::uint64_t> here = here_slots_of(p);
  // The hated, held below nothing, never come: their marks drop them before a run is weighed, so that a run is
  // weighed for those who may come and a run with few of them is asked one by one.
  const std::span<const std::uint64_t> marks = p.loyalty.marks().of(map);
  const auto hated_in = [&marks](std::size_t word) {
    return 2 * word + 1 < marks.size() ? marks[2 * word + 1] : 0;  // runs past the marks hold neither kind
  };
#ifdef VERMILION_EIGHT_SLOTS
  const bool at_once = eight_slots_at_once() && !company.ages.empty() && !company.places.empty();
#endif
  struct Found {
    person* other;
    int loyalty;
  };
  // Those found and not yet visited, the oldest at `visited`. Most runs hold none of the company, so the one visited
  // and the next found may lie runs apart.
  constexpr unsigned ahead = 4;
  std::array<Found, ahead> found;
  unsigned visited = 0;
  unsigned filled = 0;
  const auto visit_oldest = [&]() __attribute__((always_inline)) {
    const Found oldest = found[visited++ % ahead];
    if (visited != filled) found[visited % ahead].other->loyalty.items().prefetch(p.id);
    return visit(*oldest.other, oldest.loyalty);
  };
  // A key with an age and a place by id: what the weighing of a run tells of the key as `of_age_and_at_hand` would.
  const std::size_t known_ids = std::min(company.ages.size(), company.places.size());
  for (std::size_t word = 0; word < here.size(); ++word) {
    std::uint64_t living = here[word] & ~hated_in(word);
    bool weighed = false;
#ifdef VERMILION_EIGHT_SLOTS
    if (at_once && living != 0 && slots.size() - word * 64 >= 64 && worth_weighing_run(living)) {
      while (filled - visited > 1) {
        if (visit_oldest()) return;
      }
      living = company_among_64(slots.data() + word * 64, living, company);
      weighed = true;
    }
#endif
    for (; living != 0; living &= living - 1) {
      const auto [id, loyalty] = slots[word * 64 + static_cast<std::size_t>(std::countr_zero(living))];
      // Those left of a weighed run are held at 2 or more, of the age and at hand: asked again only of a key that
      // the weighing kept for want of an age or a place.
      if (!(weighed && static_cast<std::size_t>(static_cast<unsigned>(id)) < known_ids) &&
          (loyalty < Company::least_held || !company.of_age_and_at_hand(id))) {
        continue;
      }
      person& other = who(id);  // all who are here have records: finding ahead never throws
      __builtin_prefetch(&other);
      other.loyalty.items().prefetch_itself();
      found[filled++ % ahead] = {&other, loyalty};
      if (filled - visited == ahead && visit_oldest()) return;
    }
  }
  while (visited != filled) {
    if (visit_oldest()) return;
  }
}

/// A beloved at hand, or else perhaps a friend.
person* choose_company(const person& p, const Working& w) {
  IdList at_hand;
  for (const int id : w.loves) {
    if (both_adult(p, id) && p.pose(who(id)) && !who(id).ishougong()) at_hand.push_back(id);
  }
  if (!at_hand.empty()) return &who(random_pick(at_hand));

  // Below 2 the wish is nil, so most entries are settled without a look at the person. Nothing but draws happens on
  // the way, so the throne is asked about once.
  const int ruler_id = dns::kingid();
  const int side = home_side(p.pos);  // as `person::pose0` weighs it, without a call for each friend
  const Company company{dns::persons.ages(), dns::persons.places(), side, Company::facing_of(side)};
  person* met = nullptr;
  visit_company(p, company, [&](person& other, int loyalty) {
    // Many of them hold the person at nothing: told without a call.
    if (loyalty_toward_inlined(other, p.id, ruler_id) < 1 || !comes_along(p, other, loyalty, w, ruler_id)) return false;
    met = &other;
    return true;
  });
  return met;
}

void part_closer(person& p, person& other) {
  const KinshipKept kinship;
  other.addlo(p.id, random_through(0, 4));
  if (other.checkfallin(p.id, false)) other.addlove(p.id, random_through(0, 9));
  p.addlo(other.id, 5);
  if (p.checkfallin(other.id, false) && chance(0.3f)) p.addlove(other.id, random_through(0, 9));
}

void part_cooler(person& p, person& other) {
  other.addlo(p.id, random_through(-5, -1));
  if (other.checkfallin(p.id, false)) other.addlove(p.id, -8);
}

void call_on_patient(person& p, person& patient) {
  const KinshipKept kinship;
  if (chance(0.1f)) {
    record_for_both(History::NursedFriend, p, patient);
    patient.addlo(p.id, 10);
    if (patient.checkfallin(p.id, false)) patient.addlove(p.id, 30);
  } else {
    record_for_both(History::VisitedSickFriend, p, patient);
  }
  part_closer(p, patient);
}

struct Pastime {
  int deed;
  void (*parting)(person& p, person& other);
};

const List<Pastime> pastimes = {
    {History::FlewKitesTogether, part_closer},     {History::PlayedChessTillDusk, part_closer},
    {History::FellOutOverWager, part_cooler},      {History::StoodUpForFriend, part_closer},
    {History::WatchedStarsTogether, part_closer},  {History::KeptFriendWaiting, part_cooler},
    {History::SpoiltBorrowedBook, part_cooler},    {History::PlayedPrankOnFriend, part_cooler},
    {History::BlurtedFriendsSecret, part_cooler},  {History::BroughtFavouriteCakes, part_closer},
    {History::BroughtLostCatHome, part_closer},    {History::PlayedDuet, part_closer},
    {History::KeptFriendCompany, part_closer},     {History::WentBoatingTogether, part_closer},
    {History::GaveLuckyCharm, part_closer},        {History::SharedUmbrella, part_closer},
    {History::TookFriendToFair, part_closer},
};

/// Kites are for children, gossip needs a voice and a duet needs hands.
Pastime draw_pastime(const person& p, const person& other) {
  const Pastime drawn = random_pick(pastimes);
  if (drawn.deed == History::BlurtedFriendsSecret && p.hastag(Tag::Mute)) {
    return {History::BroughtFavouriteCakes, part_closer};
  }
  const bool outgrown = drawn.deed == History::FlewKitesTogether && (p.age() > 15 || p.isrebel());
  const bool unplayable = drawn.deed == History::PlayedDuet && (p.hastag(Tag::Maimed) || other.hastag(Tag::Maimed));
  return outgrown || unplayable ? Pastime{History::TookFriendToFair, part_closer} : drawn;
}

}  // namespace

void clash_with_rival(person& p) {
  int rival = -1;
  const int ruler_id = dns::kingid();  // no draw or look on the way changes the throne
  // Most foes are elsewhere or of another age: told so by the places and ages by id, without reading their records.
  const std::span<const int> places = dns::persons.places();
  const std::span<const int> ages = dns::persons.ages();
  visit_living_within(p, INT_MIN, -11, [&](int id, int) {
    const auto at = static_cast<std::size_t>(id);
    if (places[at] != p.pos || std::abs(ages[at] - p.age()) > 5) return false;
    if (!is_match_for(who(id), p, ruler_id) || !chance(0.1f) || !dares_offend(p, id)) return false;
    rival = id;
    return true;
  });
  if (rival != -1) fight(p, who(rival));
}

void meet_by_chance(person& p, const Working& w) {
  person* company = choose_company(p, w);
  if (!company) return;
  person& other = *company;
  if (other.hastag(Tag::Ill)) return call_on_patient(p, other);

  const Pastime pastime = draw_pastime(p, other);
  if (pastime.deed == History::TookFriendToFair) {
    record_for({p, other}, pastime.deed, titled(other), titled(p));
  } else {
    record_for_both(pastime.deed, p, other);
  }
  if (pastime.deed == History::FellOutOverWager) {
    p.addlo(other.id, -5);
    if (p.getlove(other.id) > 0) p.addlove(other.id, -10);
  }
  pastime.parting(p, other);
}

}  // namespace monthly
