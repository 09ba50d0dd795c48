#include <iterator>

#include "core/numbers.h"
#include "person/person.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/face_tables.h"
#include "state/store.h"
#include "state/titles.h"

// Title codes are stored in history entries, so their numbering is fixed. `dns::rejobints` reads them.

namespace {

constexpr int OwnRank = 10000;
constexpr int OwnDisgrace = 12000;
constexpr int OwnGrade = 20000;
constexpr int ThroughKinsPost = 30000;
constexpr int ThroughKinsGrade = 60000;
constexpr int Military = 1000;

constexpr int FirstOffice = Post::Heir;

// The last digit of a borrowed title says what the bearer is to its owner.
constexpr int AsSpouse = 0;
int as_parent(const person& p) { return p.sex == Sex::Female ? 2 : 1; }
int as_child(const person& p) { return p.sex == Sex::Female ? 4 : 3; }

/// The "fjob" title of the father of one who holds the rank; the mother's is the next. A later row takes precedence.
constexpr struct {
  int rank;
  int title;
} parents_titles[] = {
    {Rank::Dowager, 12},      {Rank::DowagerConsort, 14},     {Rank::FirstConsort, 0},
    {Rank::HeirsSpouse, 16},  {Rank::PrincesSpouse, 18},      {Rank::ImperialChildsSpouse, 20},
    {Rank::NobleConsort, 2},  {Rank::PureConsort, 4},         {Rank::VirtuousConsort, 6},
    {Rank::WorthyConsort, 8}, {Rank::PrincesHeirsSpouse, 22}, {Rank::LesserConsort, 10},
};
constexpr int LastRow = std::size(parents_titles) - 1;
constexpr int DowagersFather = 12;
constexpr int DowagerConsortsFather = 14;
constexpr int DowagerConsortsFatherInCodes = 54;

/// The title that the palace ranks of the children give, taken one child at a time: the highest row of any child
/// counts.
class TitleByChildsRank {
 public:
  explicit TitleByChildsRank(int dowager_consorts_father) : dowager_consorts_father_(dowager_consorts_father) {}

  /// A child who is a dowager by post counts as the last row.
  void take(const person& child) {
    const bool dowager = is_one_of(child.job(), Post::Dowager, Post::DowagerConsort);
    if (child.pjob() == Rank::None && !dowager) return;
    for (int row = LastRow; row > best_row_; --row) {
      if (child.pjob() == parents_titles[row].rank) {
        title_ = parents_titles[row].title;
      } else if (dowager) {
        title_ = child.job() == Post::Dowager ? DowagersFather : dowager_consorts_father_;
      } else {
        continue;
      }
      best_row_ = row;
    }
  }
  /// The title of `parent`, or -1.
  int of(const person& parent) const { return title_ != -1 && parent.sex == Sex::Female ? title_ + 1 : title_; }

 private:
  int dowager_consorts_father_;
  int best_row_ = -1;
  int title_ = -1;
};

/// The title that the palace rank of a child gives, or -1.
int title_through_childs_rank(const person& p, int dowager_consorts_father) {
  TitleByChildsRank title(dowager_consorts_father);
  for (const int id : p.cds) title.take(who(id));
  return title.of(p);
}

/// Null unless the id names somebody who holds a grade.
const person* if_graded(int id) {
  const person* p = dns::persons.find(id);
  return p && p->jobl() >= 1 ? p : nullptr;
}

/// Keeps `child` where its grade is the highest yet (the lowest number), the first among equals.
void take_if_higher_graded(const person*& best, const person& child) {
  if (child.jobl() >= 1 && (!best || child.jobl() < best->jobl())) best = &child;
}

const person* highest_graded_child(const person& p) {
  const person* best = nullptr;
  for (const int id : p.cds) take_if_higher_graded(best, who(id));
  return best;
}

int borrowed_title(const person& bearer, const person& owner, int relation) {
  if (owner.job() != Post::None) return ThroughKinsPost + 10 * owner.job() + relation;
  return ThroughKinsGrade + Military * bearer.isgen + 10 * owner.jobl() + relation;
}

/// The special statuses below the offices give kin no title: their codes would fall among the "fjob" titles.
bool lends_title(const person& p) { return p.job() >= FirstOffice || (p.job() == Post::None && p.jobl() >= 1); }

/// Null unless the id names a parent with a grade whose title can be borrowed.
const person* if_titled_parent(int id) {
  const person* parent = if_graded(id);
  return parent && id != dns::kingid() && lends_title(*parent) ? parent : nullptr;
}

int title_through_kin(const person& p) {
  const person* spouse = p.waitm < 1 ? dns::persons.find(p.par) : nullptr;
  if (spouse && lends_title(*spouse)) return borrowed_title(p, *spouse, AsSpouse);

  const person* parent = if_titled_parent(p.fa);
  const person* mother = if_titled_parent(p.mo);
  if (mother && (!parent || parent->jobl() > mother->jobl())) parent = mother;
  if (parent) return borrowed_title(p, *parent, as_child(p));

  // A child's rank comes before a child's grade; both are read in one walk of the children.
  TitleByChildsRank title(DowagerConsortsFatherInCodes);
  const person* child = nullptr;
  for (const int id : p.cds) {
    const person& each = who(id);
    title.take(each);
    take_if_higher_graded(child, each);
  }
  if (const int by_rank = title.of(p); by_rank != -1) return ThroughKinsPost + by_rank;
  return child && lends_title(*child) ? borrowed_title(p, *child, as_parent(p)) : 0;
}

std::string borrowed_title_text(const person& owner, int relation) {
  return dns::through_kin(owner.rejobints(), relation);
}

}  // namespace

int person::rejobint(bool ontemp) const {
  const int post = ontemp && tempjob != Post::Unchanged ? tempjob : job_;
  if (post > 0) return post;
  if (is_one_of(job_, Post::Ruler, Post::Dowager, Post::DowagerConsort)) return job_;
  if (pjob_ > 0) return OwnRank + pjob_;
  if (pjob_ < 0) return OwnDisgrace + pjob_;
  if (post != Post::Dismissed && jobl_ >= 1) return OwnGrade + Military * isgen + jobl_;
  return title_through_kin(*this);
}

std::string person::rejobints(bool ontemp) const { return dns::rejobints(rejobint(ontemp), sex); }

std::string person::rejoblints() const { return af(isgen == 1 ? "jobg" : "jobb", jobl_); }

std::string person::refjobs() const {
  if (const person* spouse = waitm < 1 ? if_graded(par) : nullptr) return borrowed_title_text(*spouse, AsSpouse);

  const int by_rank = title_through_childs_rank(*this, DowagerConsortsFather);
  if (by_rank != -1) return af("fjob", by_rank);

  // Unlike the title code, this names the humbler of two relatives.
  const person* parent = if_graded(fa);
  const person* mother = if_graded(mo);
  if (mother && (!parent || parent->jobl() < mother->jobl())) parent = mother;
  const person* child = highest_graded_child(*this);
  if (child && (!parent || parent->jobl() < child->jobl())) return borrowed_title_text(*child, as_parent(*this));
  return parent ? borrowed_title_text(*parent, as_child(*this)) : af("pblank1");
}

bool person::isfori(bool withpos) const {
  if (is_one_of(pjob_, Rank::NorthKing, Rank::NorthGeneral, Rank::NorthKingsSpouse, Rank::SouthKing, Rank::SouthGeneral,
                Rank::SouthKingsSpouse)) {
    return true;
  }
  if (!is_one_of(pjob_, Rank::NorthRoyalChild, Rank::NorthEnvoy, Rank::NorthNoble, Rank::SouthRoyalChild,
                 Rank::SouthEnvoy, Rank::SouthNoble)) {
    return false;
  }
  if (par != -1 && par == dns::kingid()) return false;
  return !withpos || pos != Place::Capital;
}

bool person::checkforiface() const {
  if (!between(pjob_, Rank::NorthKing, Rank::SouthKing + 9)) return true;
  constexpr int FirstColourSlot = 10;
  const Record& face = dns::personsface[id];
  int slot = FirstColourSlot;
  for (const int value : pjob_ < Rank::SouthKing ? dns::foriface0 : dns::foriface1) {
    if (face[slot++] != value) return false;
  }
  return true;
}
