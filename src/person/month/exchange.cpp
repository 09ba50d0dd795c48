// Two children who changed places in the cradle are found out.

#include "person/month/exchange.h"
#include "core/numbers.h"
#include "core/random.h"
#include "person/household.h"
#include "person/kinship.h"
#include "person/life/marriage.h"
#include "person/life/royals.h"
#include "person/life/swapped_children.h"
#include "person/month/groups.h"
#include "person/month/telling.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace monthly {
namespace {

/// One of the two, with the living parents who raised it (else -1).
struct Side {
  // The parents are fixed here, before anything moves: later steps reach the raising parents
  // through `father` and `mother` even after the child's own fa and mo have been rewritten. The
  // dead become -1 and are left out of parents().
  explicit Side(person& p) : child(p), father(living_or_nobody(p.fa)), mother(living_or_nobody(p.mo)) {}

  List<person*> parents() const {
    List<person*> living;
    for (const int id : {father, mother}) {
      if (id != -1) living.push_back(&who(id));
    }
    return living;
  }

  person& child;
  int father;
  int mother;
  // Cleared when a foundling is kept or a child clings to its fortune. The steps that move
  // parents, rank, post and place read it, so it must be settled before them.
  bool goes_back = true;  ///< to its birth family
};

void restore_imperial_child(const Side& raised, const person& true_child, const IdList& both) {
  tell_once({raised.mother, both[0], both[1], raised.father},
            record_of(History::ImperialChildRestored, true_child.id, raised.child.id));
}

void cast_out(const Side& raised, person& true_child, person& guardian, int family) {
  person& foundling = raised.child;
  guardian.addlo(true_child.id, 60);
  record_for({guardian, true_child}, History::ParentChoseBloodChild, titled(guardian), foundling.age(), foundling.id,
             true_child.id);
  for (person* parent : raised.parents()) {
    // A blacknum of 60 gives a 30 percent chance; each parent rolls alone, and so does the
    // foundling below.
    if (!percent_chance(parent->blacknum / 2)) continue;
    parent->addlo(foundling.id, -30);
    parent->addhistory(History::ParentTurnedOnFoundling, foundling.id, parent->id);
  }
  if (!percent_chance(foundling.blacknum / 2)) return;
  foundling.addlo(guardian.id, -30);
  foundling.blacknum += 20;
  foundling.addhistory(History::FoundlingResentedFamily, foundling.id, family);
}

void decide_on_foundling(Side& raised, person& true_child, int family) {
  person& foundling = raised.child;
  // The mother decides if she lives, the father only in her stead. With neither alive, or with the
  // foundling dead, the early returns leave goes_back true.
  const int guardian_id = raised.mother != -1 ? raised.mother : raised.father;
  if (guardian_id == -1) return;
  if (guardian_id == dns::kingid()) return restore_imperial_child(raised, true_child, {true_child.id, foundling.id});
  if (!dns::checklive(foundling.id)) return;

  person& guardian = who(guardian_id);
  guardian.addlo(true_child.id, random_below(10, 40));
  // Doubled, so a blacknum of 30 is a 60 percent chance of being cast out.
  if (percent_chance(2 * guardian.blacknum)) return cast_out(raised, true_child, guardian, family);
  dns::addgossip(Gossip::RaisedAnothersChild, guardian.id);
  foundling.addtag(Tag::Fostered);
  record_for({guardian, true_child, foundling}, History::ParentKeptFosterChild, titled(guardian), foundling.age(),
             foundling.id);
  // The one outcome in which the foundling stays; the true child's own side is untouched and still
  // goes home.
  raised.goes_back = false;
}

void face_foundling(person& true_child, const person& foundling) {
  // Raised before the roll, so the shock itself feeds the resentment: 20 and a draw of 30 make a
  // 50 percent chance.
  true_child.blacknum += random_below(50);
  const bool resents = percent_chance(true_child.blacknum);
  if (resents) true_child.addlo0(foundling.id, -80);
  true_child.addhistory(resents ? History::TrueChildResentedFoundling : History::TrueChildForgaveFoundling,
                        true_child.id, foundling.id);
}

void find_foundling(person& investigator, Side& raised, person& true_child) {
  person& foundling = raised.child;
  dns::addgossip(Gossip::ImpostorExposed, true_child.id, foundling.id);
  const Record finding =
      record_of(History::InquiryFoundFoundling, titled(investigator), titled(true_child), titled(foundling));
  record_for({investigator, foundling, true_child}, finding);

  const bool imperial = is_rulers_child(foundling);
  const int family = imperial ? dns::kingid() : foundling.getfamifa();
  for (const int id : imperial ? IdList{dns::kingid(), raised.father} : IdList{raised.father, raised.mother}) {
    if (id == -1) continue;
    // The investigator may be one of these parents, and already had this entry from record_for
    // above.
    if (id != investigator.id) who(id).addhistory(finding);
    if (imperial) {
      who(id).addhistory(History::PalaceShakenByFoundling);
    } else if (id != investigator.id) {
      who(id).addhistory(History::HouseShakenByFoundling, family);
    }
  }
  decide_on_foundling(raised, true_child, family);
  face_foundling(true_child, foundling);
}

/// A child with much to lose, and few scruples, will not change places.
bool clings_to_fortune(const person& p, const person& other) {
  // The gap must exceed 100: 460 against 350 may cling, 450 may not. As it is measured one way, at
  // most one of the two can refuse.
  return p.eff - other.eff > 100 && dns::checklive(p.id) && percent_chance(p.blacknum);
}

void find_swap(const person& investigator, Side& a, Side& b) {
  dns::addgossip(Gossip::SwappedAtBirth, a.child.id, b.child.id);
  tell_once({investigator.id, a.child.id, b.child.id, a.father, a.mother, b.father, b.mother},
            record_of(History::InquiryFoundSwap, titled(investigator), titled(b.child), titled(a.child)));
  a.goes_back = !clings_to_fortune(a.child, b.child);
  b.goes_back = !clings_to_fortune(b.child, a.child);

  if (is_rulers_child(a.child) || is_rulers_child(b.child)) {
    const bool first = is_rulers_child(a.child);
    restore_imperial_child(first ? a : b, first ? b.child : a.child, {b.child.id, a.child.id});
    // A ruler's child overrides both refusals, and the return passes over the childchange0 calls.
    a.goes_back = b.goes_back = true;
    return;
  }
  dns::childchange0(a.child, b.child, a.goes_back);
  dns::childchange0(b.child, a.child, b.goes_back);
}

void change_parents(const Side& side, const Side& other, int father, int mother) {
  if (!side.goes_back) return;
  // Only the lists of living parents are touched, while fa and mo below take the ids as given,
  // even those of the dead.
  for (person* parent : side.parents()) parent->cds.erase(side.child.id);
  side.child.fa = father;
  side.child.mo = mother;
  for (person* parent : other.parents()) parent->cds.insert(side.child.id);
}

void set_unacknowledged(person& p, bool unacknowledged) {
  if (unacknowledged) {
    p.addtag(Tag::Unacknowledged);
  } else {
    p.removetag(Tag::Unacknowledged);
  }
}

/// Won by marriage, rebellion or office, and so not to be handed to the other child.
bool is_personal_rank(int rank) {
  using namespace Rank;
  return between(rank, FirstConsort, Attendant) || between(rank, ClansmansSpouse, SouthRebel) ||
         is_one_of(rank, HeirsSpouse, PrincesSpouse, ImperialChildsSpouse, PrincesHeirsSpouse, NorthKing, SouthKing) ||
         between(rank, NorthEnvoy, NorthHostage) || between(rank, SouthEnvoy, SouthHostage);
}

void change_rank(const Side& side, int own, int others) {
  // A personal rank stays with its holder and is not copied: if one child is NorthKing and the
  // other holds no personal rank, the other gets Rank::None.
  if (side.goes_back && !is_personal_rank(own)) side.child.setpjob(is_personal_rank(others) ? Rank::None : others);
}

void leave_service(const Side& side) {
  if (!side.goes_back || !between(side.child.job(), Post::Dancer, Post::PalaceGuard)) return;
  side.child.setjob(Post::None);
  side.child.setjobl(0);
}

void trade_names(person& a, person& b) {
  // Held aside because the first changelastname0 overwrites a's values before b can take them.
  const int surname = a.namel;
  const bool typed = a.namels;
  const int home = a.prov;
  const int place = a.pos;
  a.changelastname0(b.namel, b.namels, b.prov, b.pos);
  b.changelastname0(surname, typed, home, place);
}

void turn_toward_own_blood(const Side& side, const person& own) {
  // These are still the raising parents, since the side kept their ids, though change_families has
  // already moved the children.
  for (person* parent : side.parents()) {
    parent->addlo(own.id, 30);
    parent->addlo(side.child.id, -20);
  }
}

// Called last, after the other rank changes of the exchange, so that a seat emptied by them is
// seen as empty.
void fill_foreign_vacancies() {
  dns::cpjobnum();
  if (dns::kingdom0id() == -1) dns::changeforiking(Rank::NorthKing, nullptr);
  if (dns::kingdom1id() == -1) dns::changeforiking(Rank::SouthKing, nullptr);
  for (const int general : {Rank::NorthGeneral, Rank::SouthGeneral}) {
    if (!dns::pjobcontain(general)) dns::changepjob83(general);
  }
}

void change_families(const Side& a, const Side& b) {
  dns::childchange1(a.child, b.child, a.goes_back, b.goes_back);
  dns::childchange1(b.child, a.child, b.goes_back, a.goes_back);
  // Saved because the first change_parents may overwrite them with b's. Read from the child and
  // not from the side, so that dead parents pass over too.
  const int father = a.child.fa;
  const int mother = a.child.mo;
  change_parents(a, b, b.child.fa, b.child.mo);
  change_parents(b, a, father, mother);
}

void change_standing(const Side& a, const Side& b) {
  dns::changechildpjob(a.child);
  dns::changechildpjob(b.child);
  // Both tags are read before either is set, else the second child would get its own back.
  const bool a_unacknowledged = a.child.hastag(Tag::Unacknowledged);
  const bool b_unacknowledged = b.child.hastag(Tag::Unacknowledged);
  set_unacknowledged(b.child, a_unacknowledged);
  set_unacknowledged(a.child, b_unacknowledged);
  // Read after changechildpjob but before either change_rank, so that each is offered the rank the
  // other held.
  const int a_rank = a.child.pjob();
  const int b_rank = b.child.pjob();
  change_rank(a, a_rank, b_rank);
  change_rank(b, b_rank, a_rank);
}

void settle_in(const Side& a, const Side& b) {
  leave_service(a);
  leave_service(b);
  for (person* child : {&a.child, &b.child}) {
    if (child->ismarried(false)) dns::changemarrypjob(*child, who(child->par));
  }
  trade_names(a.child, b.child);
  turn_toward_own_blood(a, b.child);
  turn_toward_own_blood(b, a.child);
  a.child.reseteff();
  b.child.reseteff();
  dns::childchange2(a.child, b.child);
  dns::childchange2(b.child, a.child);
  // Both places are noted before either child moves, or b could be sent to a's new place.
  const int a_place = a.child.pos;
  const int b_place = b.child.pos;
  if (a.goes_back) dns::changefamipos(a.child.id, b_place);
  if (b.goes_back) dns::changefamipos(b.child.id, a_place);
}

}  // namespace

// The order matters: the find step settles who goes back, change_families then moves the children
// between the parents, and rank, names and places follow from that.
void uncover_exchange(person& investigator, person& child, person& other) {
  child.addflag(Flag::SwapFoundOut);
  other.addflag(Flag::SwapFoundOut);
  // Either may be dead, and the dead are saved only when marked.
  child.oc = other.oc = true;
  Side a(child);
  Side b(other);
  // The flag marks `child` as the one raised in place of `other`. In that case only its side can
  // be held back; `other` goes home whatever the family decides.
  if (child.hasflag(Flag::SwappedWithFoundling)) {
    find_foundling(investigator, a, other);
  } else {
    find_swap(investigator, a, b);
  }
  change_families(a, b);
  change_standing(a, b);
  investigator.clearfr();
  settle_in(a, b);
  fill_foreign_vacancies();
}

}  // namespace monthly
