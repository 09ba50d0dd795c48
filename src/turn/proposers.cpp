#include "turn/proposers.h"

#include "core/random.h"
#include "person/person.h"
#include "realm/proposals.h"
#include "state/departments.h"
#include "state/store.h"

namespace turn {

bool is_pending(int kind, std::optional<int> subject) {
  for (const auto& [id, proposal] : dns::pros) {
    if (proposal.content[0] == kind && (!subject || proposal.content[1] == *subject)) return true;
  }
  return false;
}

bool has_proposal_pending(int id) {
  for (const auto& [number, proposal] : dns::pros) {
    if (proposal.pid == id) return true;
  }
  return false;
}

int yearly_surplus() { return dns::ints["yearin"] - dns::ints["yearout"]; }

Proposers Proposers::of_department(int department) { return Proposers(dns::rejobtp(department, true, true)); }

void Proposers::dismiss_busy() { ids_.remove_if(has_proposal_pending); }

bool Proposers::may_raise(int kind, std::optional<int> subject) {
  dismiss_busy();
  return !is_pending(kind, subject);
}

bool Proposers::canvass(const Record& content, int months, const std::function<float(const person&)>& odds) const {
  for (const int id : ids_) {
    const float willingness = odds(who(id));
    if (willingness <= 0 || !chance(willingness)) continue;
    root::addpro(id, content, months);
    return true;
  }
  return false;
}

bool Proposers::canvass_loyal(const Record& content, int months, int patron, int least, float odds) const {
  return canvass(content, months, [&](const person& p) { return p.getloyalty(patron) >= least ? odds : 0; });
}

}  // namespace turn
