/*
 * Decides which officials are free to raise a matter and draws lots among them. The pending
 * proposals in dns::pros are the shared state: they block a repeated matter and mark their
 * proposers as busy. Callers first use may_raise, which prunes the list, and then canvass, which
 * files at most one proposal.
 */
#include "turn/proposers.h"

#include <algorithm>

#include "core/random.h"
#include "person/person.h"
#include "realm/proposals.h"
#include "state/departments.h"
#include "state/store.h"

namespace turn {

// The first field of the content is the kind and the second the subject. Later fields, such as an
// amount, are not compared.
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

void dismiss_busy_from(IdList& ids) {
  // The proposers are noted first, so that each official is looked up among them rather than asked of every proposal.
  IdList busy;
  busy.reserve(dns::pros.size());
  for (const auto& [number, proposal] : dns::pros) busy.push_back(proposal.pid);
  if (busy.empty()) return;
  std::sort(busy.begin(), busy.end());
  ids.remove_if([&busy](int id) { return std::binary_search(busy.begin(), busy.end(), id); });
}

int yearly_surplus() { return dns::ints["yearin"] - dns::ints["yearout"]; }

Proposers Proposers::of_department(int department) { return Proposers(dns::rejobtp(department, true, true)); }

void Proposers::dismiss_busy() { dismiss_busy_from(ids_); }

bool Proposers::may_raise(int kind, std::optional<int> subject) {
  // The pruning lasts as long as the object does.
  dismiss_busy();
  return !is_pending(kind, subject);
}

// Does not look for busy officials itself. Those early in the list have the better odds, since the
// second is asked only if the first declines.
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
