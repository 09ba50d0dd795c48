// The birth month: a year older, retirements, and greetings.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/random.h"
#include "court/petitions/cases.h"
#include "person/family.h"
#include "person/household.h"
#include "person/kinship.h"
#include "person/life/leaving.h"
#include "person/loyalty.h"
#include "person/month/circle.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/posts.h"
#include "state/registry.h"

namespace monthly {
namespace {

void give_up_post(person& p) {
  p.setjob(Post::None);
  p.setjobl(0);
}

/// Household servants are let go at 35.
void retire_from_service(person& p) {
  if (p.age() < 35 || !p.isjian()) return;
  p.addhistory(History::RetiredFromService, p.id, p.job());
  give_up_post(p);
}

void retire_from_guard(person& p) {
  if (p.age() < 45 || p.job() != Post::PalaceGuard) return;
  p.addhistory(History::RetiredFromGuard, p.id);
  give_up_post(p);
}

void seat_grown_heir(person& p) {
  if (p.pjob() != Rank::Heir || p.job() == Post::Heir || !is_adult(p)) return;
  p.addhistory(History::HeirTookCouncilSeat, p.id);
  p.setjob(Post::Heir);
  p.setjobl(dns::post_row(Post::Heir).grade);
  p.pos = Place::Capital;
  dns::changefamipos(p.id, Place::Capital);
}

void greet(person& p, person& sender, int code_in_person) {
  if (sender.pos == p.pos) {
    record_for({p, sender}, code_in_person, titled(sender), titled(p));
  } else {
    record_for({p, sender}, History::BirthdayGreetingFromAfar, titled(sender), sender.pos, titled(p));
  }
}

/// The family of a person as `dns::getfami3` finds it, found only when first asked about: in an old house that is a
/// walk over hundreds, and most birthdays bring no living admirer or follower to ask about. Answering a greeting
/// changes nobody's family, so the answers are those of the family found before the first greeting. The members are
/// marked by id: a great house's followers are asked about by the thousand.
class FamilyWhenAsked {
 public:
  explicit FamilyWhenAsked(int pid) : pid_(pid) {}
  bool contains(int id) {
    if (!found_) {
      dns::mark_fami3(pid_, members_);
      found_ = true;
    }
    const auto at = static_cast<std::size_t>(id);
    return id >= 0 && at < members_.size() && members_[at];
  }

 private:
  int pid_;
  bool found_ = false;
  std::vector<bool> members_;
};

/// The ids of `feelings` toward the living whose value is `least` or more, as they stand before anybody is answered:
/// an answer changes feelings toward the one who greeted. Only these few are kept, not a copy of the whole map, which
/// in an old family is mostly of the dead: who lives is asked of 64 slots at a time, and the others are never read.
/// Answering a greeting brings nobody to court and takes nobody away, so who is here is not asked again.
std::vector<int> feeling_at_least(const IdMap& feelings, int least) {
  std::vector<int> ids;
  const std::span<const std::pair<int, int>> slots = feelings.slots();
  const std::span<const std::uint64_t> here = dns::persons.here_bits();
  for (std::size_t start = 0; start < slots.size(); start += 64) {
    const std::size_t count = std::min<std::size_t>(64, slots.size() - start);
    const std::uint64_t asked = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    for (std::uint64_t left = living_among(slots.subspan(start, count), asked, here, true); left != 0;
         left &= left - 1) {
      const std::pair<int, int>& entry = slots[start + static_cast<std::size_t>(std::countr_zero(left))];
      if (entry.second >= least) ids.push_back(entry.first);
    }
  }
  return ids;
}

/// Answers those who greeted.
IdList receive_admirers(person& p, FamilyWhenAsked& family) {
  IdList greeted;
  for (const int id : feeling_at_least(p.relove, InLove)) {
    if (!both_adult(p, id) || family.contains(id)) continue;
    greeted.push_back(id);
    p.addlo(id, random_through(0, 5));
    greet(p, who(id), p.getloyalty(id) < 0 ? History::BirthdayGreetingSpurned : History::BirthdayGreetingInPerson);
    p.addlove(id, random_through(0, 9));
  }
  return greeted;
}

/// Whether somebody is accused in an open case, as `dns::checkonls` tells it. The follower of a great house is asked
/// about by the thousand, so the accused are gathered once, when first asked about: answering a greeting opens and
/// closes no case.
class AccusedWhenAsked {
 public:
  bool contains(int id) {
    if (id == dns::kingid()) return dns::checkonls(id, false) != 0;  // those gathered leave the ruler out
    if (!accused_) accused_ = dns::getallbesu();
    return accused_->contains(id);
  }

 private:
  std::optional<IdSet> accused_;
};

/// A relative living under a new name, whom the family has neither owned nor refused. The flags come first: they are
/// one bit each, and few followers have ever lived under another name.
bool is_kin_in_hiding(const person& p, FamilyWhenAsked& family) {
  return p.hasflag(Flag::ReappearedUnderNewName) && !p.hasflag(Flag::Recognised) &&
         !p.hasflag(Flag::RecognitionRefused) && family.contains(p.oid());
}

/// A follower under investigation never misses the chance to pay court. The young are passed over before the family is
/// asked about them, which is a look-up each.
void receive_followers(person& p, FamilyWhenAsked& family, const IdList& greeted) {
  AccusedWhenAsked accused;
  for (const int id : feeling_at_least(p.reloyalty, 1)) {
    person& follower = who(id);
    if (follower.age() < 6 || (!greeted.empty() && greeted.contains(id)) || family.contains(id)) continue;
    if (is_kin_in_hiding(follower, family)) continue;
    if (!chance(0.1f) && !accused.contains(id)) continue;
    p.addlo(id, random_through(0, 2));
    greet(p, follower, History::BirthdayGreetingInPerson);
  }
}

void receive_greetings(person& p) {
  if (p.relove.empty() && !p.isbahu) return;
  FamilyWhenAsked family(p.id);
  // Answering a greeting changes feelings toward the one who greeted alone, so each answer spreads as the first did.
  const SameCircle same_circle(p);
  const IdList greeted = receive_admirers(p, family);
  if (p.isbahu) receive_followers(p, family, greeted);
}

}  // namespace

Month grow_a_year_older(person& p) {
  if (p.hasflag(Flag::SkipsFirstBirthday)) {
    p.removeflag(Flag::SkipsFirstBirthday);
  } else {
    p.setage(p.age() + 1);
  }
  ++p.marryyear;

  if (p.leave()) {
    if (p.nid() != -1 || !chance(p.deathrate())) return Month::GoesOn;
    dns::fade_away(p);
    return Month::Ends;
  }
  retire_from_service(p);
  retire_from_guard(p);
  seat_grown_heir(p);
  if (p.id != dns::kingid()) receive_greetings(p);
  return Month::GoesOn;
}

}  // namespace monthly
