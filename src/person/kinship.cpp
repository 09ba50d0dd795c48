/*
 * Answers questions about one person's standing, kin, marriage and freedom to act, from recorded
 * parents, partner, children, rank and post. It changes nothing, so the answers hold only until
 * those fields change. Standing is built up from `reprich`, which `checkrich` asks first of the
 * person, then of the spouse and then of the wider family. The search for an accused relative is
 * shared, so that the kinship and the id given by two methods belong to the same person.
 */
#include "person/kinship.h"

#include <algorithm>

#include "core/numbers.h"
#include "court/petitions/cases.h"
#include "state/codes/flag.h"
#include "state/codes/kinship.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/registry.h"
#include "state/tables.h"
#include "state/variables.h"

namespace {

// Both fields stay -1 when no relative is found.
struct Relative {
  int id = -1;
  int kinship = -1;
};

// The first match wins, in the order father, mother, mentor, partner, children. The elders and the
// partner must be alive and dear to the person: with an accused father at loyalty 0 and an accused
// mother at 12, the mother is found. Children are taken without either test here.
Relative accused_relative(const person& p, bool grave_only) {
  if (p.id == dns::kingid()) return {};
  const Relative elders_and_partner[] = {{p.fa, Kinship::Father},
                                         {p.mo, Kinship::Mother},
                                         {p.ma, Kinship::Mentor},
                                         {p.par, p.sex == Sex::Male ? Kinship::Wife : Kinship::Husband}};
  for (const Relative& relative : elders_and_partner) {
    if (dns::checklive(relative.id) && p.getloyalty(relative.id) > 0 && dns::checkonls(relative.id, grave_only)) {
      return relative;
    }
  }
  for (const int child : p.cds) {
    if (dns::checkonls(child, grave_only)) return {child, Kinship::Child};
  }
  return {};
}

bool is_former_consort(const person& p) { return is_one_of(p.job(), Post::Dowager, Post::DowagerConsort); }

bool is_free_to_elope(const person& p) {
  const bool of_foreign_court = between(p.pjob(), Rank::NorthKing, Rank::SouthKing + 9);
  return !is_former_consort(p) && !p.has_high_grade() && !of_foreign_court && !is_rulers_child(p) && !p.isrebel();
}

bool has_standing(int id) { return dns::reprich(id) == 1; }

// Grandparents are reached through a parent who can be found, whatever that parent's own standing.
bool elders_have_standing(const person& p) {
  for (const int id : {p.fa.value(), p.mo.value()}) {
    const person* parent = dns::persons.find(id);
    if (parent && (has_standing(id) || has_standing(parent->fa) || has_standing(parent->mo))) return true;
  }
  return false;
}

}  // namespace

// The test for -1 matters while the throne is empty: `kingid()` is then -1 too, and everybody
// without a recorded mother would match.
bool is_rulers_child(const person& p) { return p.mo != -1 && p.mo == dns::kingid(); }

bool goes_by_birth_parents(const person& p) {
  return p.hastag(Tag::Fostered) || p.hasflag(Flag::ReappearedWithoutMemory);
}

bool dns::checken(int id1, int id2) {
  const person* first = dns::persons.find(id1);
  const person* second = dns::persons.find(id2);
  return first && second && (first->getloyalty(id2) <= Enmity || second->getloyalty(id1) <= Enmity);
}

int dns::reprich(int id) {
  const person* p = dns::persons.find(id);
  if (!p) return 0;
  // Disgrace is tested before the grade, so a person with a negative rank and a grade of 3 still
  // gets -1.
  if (p->pjob() < 0) return -1;
  return p->jobl() >= 1 || p->pjob() > 0 ? 1 : 0;
}

bool dns::checkrich(int id) {
  const person* p = dns::persons.find(id);
  if (!p) return false;
  // The nearest answer that is not 0 settles the matter. A person at 0 with a disgraced spouse
  // gets false even if a parent holds a grade; the parents are asked when both are at 0 or there
  // is no spouse.
  if (const int own = reprich(id); own != 0) return own == 1;
  const person* spouse = p->waitm < 1 ? dns::persons.find(p->par) : nullptr;
  if (spouse && reprich(spouse->id) != 0) return has_standing(spouse->id);
  if (elders_have_standing(*p) || (spouse && elders_have_standing(*spouse))) return true;
  return std::ranges::any_of(
      p->cds, [](int child) { return has_standing(child) || std::ranges::any_of(who(child).cds, has_standing); });
}

// Names what `id0` is to this person, so being older makes the other the younger one. One shared
// parent is enough for a sibling.
int person::resisterrela(int id0) const {
  const person& other = who(id0);
  const bool sibling = other.mo == mo || other.fa == fa;
  if (isoldthan(id0)) {
    if (other.sex == Sex::Male) return sibling ? Kinship::YoungerBrother : Kinship::YoungerKinsman;
    return sibling ? Kinship::YoungerSister : Kinship::YoungerKinswoman;
  }
  if (other.sex == Sex::Male) return sibling ? Kinship::ElderBrother : Kinship::ElderKinsman;
  return sibling ? Kinship::ElderSister : Kinship::ElderKinswoman;
}

int person::checkfamionls(bool h) const { return accused_relative(*this, h).kinship; }

int person::checkfamionlsid(bool h) const { return accused_relative(*this, h).id; }

bool person::isoldthan(int id0) const {
  const person& other = who(id0);
  if (age() != other.age()) return age() > other.age();
  // For equal age and birth month each counts as older than the other, so this is no strict order
  // to sort by.
  if (birthm == other.birthm) return true;
  // Between their two birthdays, the one still waiting reached this age almost a year before the other.
  const bool between_birthdays =
      between(dns::ints["month"], std::min(birthm, other.birthm), std::max(birthm, other.birthm));
  // With birth months 3 and 9 and equal ages, in month 6 the one born in 9 is older, having
  // reached that age last year. In month 11 both have had their birthday, and the one born in 3 is
  // older.
  return between_birthdays ? birthm > other.birthm : birthm < other.birthm;
}

// `withpre` lets a betrothal count as well, where `waitm` is still 1 or more. A dead partner
// counts in neither case.
bool person::ismarried(bool withpre) const {
  return !is_former_consort(*this) && (withpre || waitm < 1) && dns::checklive(par);
}

bool person::canmarry(bool /*withage*/) const {
  return is_adult(*this) && !ishougong() && job() != Post::Monk && !dns::checklive0(par);
}

// It is the love of `id0` for this person that is weighed, not the reverse: 70 is enough and 69 is
// not.
bool person::checkcanelop(int id0) const {
  const person& lover = who(id0);
  return both_adult(*this, lover) && is_free_to_elope(*this) && is_free_to_elope(lover) && lover.getlove(id) >= InLove;
}

bool person::isgson() const { return (fa != -1 && is_rulers_child(who(fa))) || (mo != -1 && is_rulers_child(who(mo))); }

bool person::isggson() const { return (fa != -1 && who(fa).isgson()) || (mo != -1 && who(mo).isgson()); }

bool person::isfr() const {
  // Without a ruler there are no children of hers to ask, so this has to come before `ruler()`.
  if (dns::kingid() == -1) return false;
  const auto keeps_as_companion = [this](int royal) { return is_one_of(id, who(royal).fr0, who(royal).fr1); };
  return std::ranges::any_of(ruler().cds, keeps_as_companion) ||
         std::ranges::any_of(dns::rank_holders(Rank::Prince), keeps_as_companion);
}

bool person::canfami3() const {
  if (id == dns::kingid() || is_former_consort(*this)) return false;
  if (between(pjob(), Rank::FirstConsort, Rank::PrincesHeirsSpouse) ||
      is_one_of(pjob(), Rank::LesserConsort, Rank::NorthRebelLeader, Rank::SouthRebelLeader) ||
      between(pjob(), Rank::NorthKing, Rank::NorthHostage) || between(pjob(), Rank::SouthKing, Rank::SouthHostage)) {
    return false;
  }
  // One parent, partner or child for whom `bahu()` holds is enough to make the answer false. The
  // test for -1 keeps `who` from being asked about nobody.
  const auto shields = [](int relative) { return relative != -1 && who(relative).bahu(); };
  return !shields(fa) && !shields(mo) && !shields(par) && std::ranges::none_of(cds, shields);
}

bool person::isrebel() const { return between(pjob(), Rank::NorthRebelLeader, Rank::SouthRebel); }

bool person::isjian() const { return is_one_of(job(), Post::Dancer, Post::Singer, Post::Musician); }

bool person::ishougong() const { return is_former_consort(*this) || dns::in_hougong(pjob()); }

// Compares sides, not places, so two different places on one side match.
bool person::pose0(int tpos) const { return home_side(tpos) == home_side(pos); }

bool person::pose(const person& p0) const { return pose0(p0.pos); }

// The post is tested first, and one that binds its holder outweighs any rank. After that some
// ranks may go anywhere, while others may move as long as the goal is not abroad. Households
// follow by this rule.
bool person::canmove(bool tofori) const {
  if (job() != Post::None && job() != Post::Monk && !isjian()) return false;
  if (is_one_of(pjob(), Rank::None, Rank::Clansman, Rank::ClansmansSpouse, Rank::NorthRoyalChild, Rank::NorthNoble,
                Rank::SouthRoyalChild, Rank::SouthNoble, Rank::FarLander)) {
    return true;
  }
  return !tofori && (between(pjob(), Rank::HeirsSpouse, Rank::PrincesHeirsSpouse) ||
                     is_one_of(pjob(), Rank::NorthRebel, Rank::SouthRebel, Rank::NorthHostage, Rank::SouthHostage));
}

// Somebody bound by a post can still rebel, if of no high grade and outside `ishougong`.
bool person::canrebel() const { return canmove(false) || (!ishougong() && !has_high_grade()); }
