// While there is no heir, or no first consort, the great of the court each put a favourite forward.

#include "core/random.h"
#include "person/person.h"
#include "realm/proposals.h"
#include "state/codes/rank.h"
#include "state/departments.h"
#include "state/store.h"
#include "turn/proposers.h"

namespace turn {
namespace {

/// The central government and the princes, without the ruler's own children.
IdList kingmakers() {
  IdSet great(dns::rejobtp0());
  great.insert_all(dns::rank_holders(Rank::Prince));
  IdList asked = great.keys();
  asked.remove_if([](int id) { return ruler().cds.contains(id); });
  dismiss_busy_from(asked);
  return asked;
}

void put_forward(int proposer, int kind, int favourite, float odds) {
  if (favourite != -1 && !is_pending(kind, favourite) && chance(odds)) root::addpro(proposer, {kind, favourite}, 120);
}

/// Keeps the consort with the highest score above 0, the earlier of two equals.
struct Favourite {
  int id = -1;
  int score = 0;

  void consider(int consort, float value) {
    if (value > static_cast<float>(score)) *this = {consort, to_int(value)};
  }
  bool is_presentable() const { return score >= 60 && who(id).pre() >= 10; }
  bool is_adored() const { return score >= 90; }
};

/// The consort whom somebody backs out of trust or love, or -1.
int own_choice(const person& backer, const IdList& consorts) {
  Favourite trusted;
  Favourite loved;
  for (const int consort : consorts) {
    trusted.consider(consort, static_cast<float>(backer.getloyalty(consort)));
    loved.consider(consort, static_cast<float>(backer.getlove(consort)));
  }
  if (trusted.is_presentable()) return trusted.id;
  if (loved.is_presentable()) return loved.id;
  if (trusted.is_adored()) return trusted.id;
  return loved.is_adored() ? loved.id : -1;
}

}  // namespace

void propose_heirs() {
  if (dns::pjobcontain(Rank::Heir)) return;
  for (const int id : kingmakers()) put_forward(id, Proposal::NameHeir, who(id).supportp(), 0.1f);
}

void propose_first_consorts() {
  if (dns::pjobcontain(Rank::FirstConsort)) return;
  IdList consorts;
  Favourite most_admired;
  for (int rank = Rank::NobleConsort; rank <= Rank::WorthyConsort; ++rank) {
    const int consort = dns::repjobp(rank);
    if (!both_adult(consort, dns::kingid())) continue;
    consorts.push_back(consort);
    most_admired.consider(consort, who(consort).pre());
  }
  if (consorts.empty()) return;

  for (const int id : kingmakers()) {
    if (const int choice = own_choice(who(id), consorts); choice != -1) {
      put_forward(id, Proposal::NameFirstConsort, choice, 0.1f);
    } else if (most_admired.score >= 50) {
      put_forward(id, Proposal::NameFirstConsort, most_admired.id, 0.02f);
    }
  }
}

}  // namespace turn
