/*
 * Fills the seats of king and general at two foreign courts, and re-ranks a child when its parents
 * change. A rank number tells the court, and ranks are brought to northern numbering so that one
 * set of tests serves both courts. For a throne the search goes from the old king's sons to the
 * strongest courtier and ends with a newly made noble; for a general it starts among the
 * courtiers. People are changed first, and the call that refreshes posts or ranks comes last.
 */
#include "person/life/royals.h"

#include "core/numbers.h"
#include "core/random.h"
#include "person/household.h"
#include "person/kinship.h"
#include "person/life/breakup.h"
#include "person/life/creation.h"
#include "person/records.h"
#include "realm/kingdoms.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/store.h"

namespace {

/// The kingdom whose court a foreign rank belongs to.
int kingdom_of(int rank) { return rank >= Rank::SouthKing ? 1 : 0; }

/// The rank as the northern court numbers it, for a member of the court of kingdom `k`.
int northern_rank(const person& p, int k) { return p.pjob() - (rank_in_kingdom(k, Rank::NorthKing) - Rank::NorthKing); }

bool is_living_man(int id) { return dns::checklive(id) && dns::sex(id) == Sex::Male; }

/// A rank that is not given up for a place at a new king's side.
bool keeps_rank(const person& p) {
  return between(p.pjob(), Rank::FirstConsort, Rank::Attendant) ||
         between(p.pjob(), Rank::Heir, Rank::PrincesHeirsSpouse) ||
         between(p.pjob(), Rank::LesserConsort, Rank::SouthRebelLeader) ||
         is_one_of(p.pjob(), Rank::NorthGeneral, Rank::SouthGeneral);
}

void raise_to(person& p, int rank) {
  // Written before the rank changes, so the record is made while `p` still holds the old one.
  record_titled(History::RaisedInForeignCourt, p, rank);
  p.setpjob(rank);
}

void leave_office(person& p) {
  p.setjob(Post::None);
  p.setjobl(0);
}

/// A noble nobody has heard of takes a seat for which the court has no man.
void raise_newcomer(int rank) {
  const int k = kingdom_of(rank);
  const int age = random_below(15, 40);
  person& newcomer = who(dns::creatperson(Sex::Male, k == 1 ? Nation::South : Nation::North, age));
  // The newcomer is a noble first, so that `raise_to` records a rise from that rank and not from
  // none.
  newcomer.setpjob(rank_in_kingdom(k, Rank::NorthNoble));
  newcomer.addhistory(k == 1 ? History::BornSouthernNoble : History::BornNorthernNoble);
  raise_to(newcomer, rank);
  newcomer.pos = place_of_kingdom(k);
  // The searches below walk this list, so without the entry a later vacancy would pass the
  // newcomer over.
  dns::liveperson.push_back(newcomer.id);
}

person* eldest_free_son(const person& old_king, int k) {
  for (const int id : old_king.cds) {
    // The first match in the order of `cds` wins; ages are not compared.
    if (is_living_man(id) && northern_rank(who(id), k) != Rank::NorthHostage) return &who(id);
  }
  return nullptr;
}

person* mightiest_courtier(int k) {
  person* best = nullptr;
  for (const int id : dns::liveperson) {
    if (!is_living_man(id)) continue;
    person& p = who(id);
    const int rank = northern_rank(p, k);
    if (!between(rank, Rank::NorthRoyalChild, Rank::NorthNoble) || rank == Rank::NorthHostage) continue;
    // Starting from -1 lets a man with `eff` 0 be chosen. The comparison is strict, so of 40, 70
    // and 70 the first 70 is kept.
    if (p.eff > (best ? best->eff : -1)) best = &p;
  }
  return best;
}

person* best_warrior(int k) {
  person* best = nullptr;
  for (const int id : dns::liveperson) {
    if (!is_living_man(id)) continue;
    person& p = who(id);
    // Narrower than the test for a throne: three ranks are named here, where `mightiest_courtier`
    // takes a whole range less the hostages.
    if (!is_one_of(northern_rank(p, k), Rank::NorthRoyalChild, Rank::NorthEnvoy, Rank::NorthNoble)) continue;
    if (p.skill1() > (best ? best->skill1() : -1.0f)) best = &p;
  }
  return best;
}

/// The ruler, her children and her princes do not follow a partner abroad.
void settle_partner(person& king, int k) {
  if (!dns::checklive(king.par)) return;
  person& partner = who(king.par);
  // Three outcomes: these partners are untied, others are raised to king's spouse, and one who
  // keeps a rank or is not yet adult stays tied with nothing changed.
  if (partner.id == dns::kingid() || is_rulers_child(partner) || partner.pjob() == Rank::Prince) {
    record_titled(History::LeftPartnerForThrone, king, partner.id);
    untie_couple(king, partner);
  } else if (!keeps_rank(partner) && both_adult(king, partner)) {
    raise_to(partner, rank_in_kingdom(k, Rank::NorthKingsSpouse));
    leave_office(partner);
  }
}

void enthrone(person& king, int k) {
  const int throne = rank_in_kingdom(k, Rank::NorthKing);
  // Built while the king still has the old title, and only once, so the king and the ruler get the
  // same entry.
  const Record news = record_of(History::RaisedInForeignCourt, titled(king), throne);
  king.addhistory(news);
  if (dns::kingid() != -1) ruler().addhistory(news);
  king.setpjob(throne);
  leave_office(king);
  king.pos = place_of_kingdom(k);

  settle_partner(king, k);
  for (const int id : king.cds) {
    if (id == dns::kingid() || !dns::checklive(id) || keeps_rank(who(id))) continue;
    raise_to(who(id), rank_in_kingdom(k, Rank::NorthRoyalChild));
  }
  // Comes after `settle_partner`, so a partner who does not follow is already untied when the
  // family's place is changed.
  dns::changefamipos(king.id, king.pos, true);
}

}  // namespace

void dns::changeforiking(int pjob, person* oldking) {
  const int k = kingdom_of(pjob);
  person* successor = oldking ? eldest_free_son(*oldking, k) : nullptr;
  if (!successor) successor = mightiest_courtier(k);
  if (successor) {
    enthrone(*successor, k);
  } else {
    raise_newcomer(pjob);
  }
  reindex_posts_and_ranks();
}

// Unlike a new king, the general keeps any post, and neither partner nor children are given new
// ranks.
void dns::changepjob83(int pjob) {
  const int k = kingdom_of(pjob);
  if (person* general = best_warrior(k)) {
    raise_to(*general, pjob);
    general->pos = place_of_kingdom(k);
    changefamipos(general->id, general->pos, true);
  } else {
    raise_newcomer(pjob);
  }
  cpjobnum();
}

bool dns::changechildpjob(person& p0) {
  if (p0.pjob() == Rank::Heir) {
    leave_office(p0);
    p0.setpjob(Rank::ImperialChild);
    return false;
  }
  const int k = kingdom_of(p0.pjob());
  const int rank = northern_rank(p0, k);
  if (!is_one_of(rank, Rank::NorthKing, Rank::NorthGeneral, Rank::NorthEnvoy, Rank::NorthHostage)) return false;
  if (is_one_of(rank, Rank::NorthEnvoy, Rank::NorthHostage)) p0.pos = place_of_kingdom(k);
  // A former king becomes a noble even if his father reigns. The test for -1 keeps a fatherless
  // child from matching a kingdom id that is also -1. An envoy whose father is one of the two
  // kings becomes a royal child, in the court of the envoy's old rank.
  const bool royal = rank != Rank::NorthKing && p0.fa != -1 && is_one_of(p0.fa, kingdom0id(), kingdom1id());
  p0.setpjob(rank_in_kingdom(k, royal ? Rank::NorthRoyalChild : Rank::NorthNoble));
  return true;
}
