/*
 * Keeps the store of pending proposals, from filing until they are refused, lapse or lose their
 * point. Refusal and lapse both go through refusepro, which costs goodwill or loyalty; a moot
 * proposal is dropped with no such cost. An envoy's offer ends differently from a subject's
 * proposal, since the envoy also has to be sent home. The id in "nowpro" marks the proposal under
 * debate and is looked up afresh on each use.
 */
#include "realm/proposals.h"

#include <utility>

#include "core/log.h"
#include "person/records.h"
#include "realm/kingdoms.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/treaty.h"
#include "state/codes/trouble.h"
#include "state/store.h"

namespace {

bool at_war(int k) { return dns::flags[key("onwar", k)]; }

bool has_unrest(int province) { return dns::flags[key("prov", province, "t", Trouble::Unrest)]; }

bool may_declare_war(int k) {
  const bool bound =
      dns::flags[key("kingdom", k, "s", Treaty::Peace)] || dns::flags[key("kingdom", k, "s", Treaty::Alliance)];
  const bool pays_tribute = dns::ints[key("kingdom", k, "time")] > 0;
  return !dns::flags[key("rarmy", k)] && !bound && !at_war(k) && !pays_tribute;
}

bool is_rulers_daughter(int id) { return dns::checklive(id) && who(id).mo == dns::kingid(); }

bool is_rulers_consort(int id) {
  return dns::checklive(id) && who(id).par == dns::kingid() && both_adult(id, dns::kingid());
}

// What content[1] holds depends on the kind: a person, a province or a kingdom. BackPretender lies
// within the range of is_mission but has its own case, because the pretender in content[2] must
// also be alive.
bool is_moot(const pro& p) {
  if (!dns::checklive(p.pid)) return true;
  const int kind = p.content[0];
  switch (kind) {
    case Proposal::NameHeir: return !is_rulers_daughter(p.content[1]);
    case Proposal::NameFirstConsort: return !is_rulers_consort(p.content[1]);
    case Proposal::DroughtRelief: return has_unrest(p.content[1]);  // too late: the hungry have risen
    case Proposal::QuellUnrest: return !has_unrest(p.content[1]);
    case Proposal::DeclareWar: return !may_declare_war(p.content[1]);
    case Proposal::BackPretender: return at_war(p.content[1]) || !dns::checklive(p.content[2]);
    default: return (is_mission(kind) || is_offer(kind)) && at_war(p.content[1]);
  }
}

/// Takes a month off the proposal's time; true when none is left.
bool runs_out(pro& p) { return p.time < pro::never_lapses && --p.time <= 0; }

}  // namespace

int root::addpro(int pid, Record content, int time) {
  pro p;
  while (dns::pros.contains(p.id)) ++p.id;
  p.pid = pid;
  p.content = std::move(content);
  p.time = time;
  dns::pros.set(p.id, p);
  record_titled(History::Proposed, pid, p.content);
  return p.id;
}

void root::clearpro(bool withtime) {
  // Rebuilt and not thinned, so that new proposals are listed after the old ones.
  OrderedMap<int, pro> kept;
  for (const int id : dns::pros.keys()) {
    pro& p = dns::pros[id];
    // Lapse is tested before mootness, so a proposal with one month left drops to 0 here and
    // counts as refused even if it has also become moot.
    if (withtime && runs_out(p)) {
      refusepro(p);
    } else if (!is_moot(p)) {
      kept.set(id, p);
    }
  }
  dns::pros = std::move(kept);
  // addpro gives out freed ids again, so a stale "nowpro" could make some later proposal appear to
  // be under debate.
  if (!proposal_under_debate()) dns::ints["nowpro"] = -1;
}

// Takes a copy because the stored entry is erased first, while its fields are still needed
// afterwards.
void root::refusepro(pro p) {
  debug_log("refusepro");
  dns::pros.erase(p.id);
  if (is_offer(p.content[0])) {
    const int k = p.content[1];
    send_envoy_home(p.pid, k, -5, rank_in_kingdom(k, Rank::NorthRoyalChild));
    return;
  }
  person& proposer = who(p.pid);
  proposer.addhistory(History::ProposalRefused, proposer.id);
  proposer.addlo(dns::kingid(), -5, false, false);
}

pro* proposal_under_debate() { return dns::pros.find(dns::ints["nowpro"]); }

void send_envoy_home(int envoy, int kingdom, int goodwill, int rank) {
  // A kingdom may be without a king; then nobody's goodwill changes, but the envoy still goes
  // home.
  if (const int king = king_of_kingdom(kingdom); king != -1) {
    who(king).addhistory(History::EnvoyCameHome);
    who(king).addlo(dns::kingid(), goodwill);
  }
  person& p = who(envoy);
  p.pos = place_of_kingdom(kingdom);
  p.setpjob(rank);
  p.addhistory(History::EnvoyWentHome, envoy);
  dns::ints[key("kingdom", kingdom, "onenvoy")] = 0;
  dns::addevent(Event::WentToKingdom, kingdom, envoy);
}

void withdraw_proposals(const std::function<bool(const Record& content)>& test) {
  for (const int id : dns::pros.keys()) {
    if (test(dns::pros[id].content)) dns::pros.erase(id);
  }
}
