// What a rescuer does with those she has saved, and what a follower does for a fallen patron.

#include "core/random.h"
#include "court/petitions/filing.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/rank.h"
#include "state/codes/request.h"
#include "state/store.h"

namespace monthly {
namespace {

// Why somebody goes over to a patron.
constexpr int OutOfGratitude = -1;
// For a change of patron that the caller has already put on record, as take_in does.
constexpr int AlreadyTold = -2;

void plant_with(const person& rescuer, person& agent, const person& host) {
  agent.ben = host.id;
  // Either ground is enough. With the host's loyalty to the rescuer at 10, a rescuer of eff 200
  // beside a host of 150 plants a protector, while one of eff 100 plants a spy.
  const bool means_well = host.getloyalty(rescuer.id) > 29 || rescuer.eff >= host.eff;
  agent.addflag(means_well ? Flag::PlantedAsProtector : Flag::PlantedAsSpy);
  record_for({agent, rescuer.id}, History::ReceivedRescuedFollower, titled(host), titled(rescuer));
}

void take_in(person& rescuer, person& agent) {
  const bool wins_trust = chance(0.5f);
  const int north = wins_trust ? History::NorthAgentWonTrust : History::NorthAgentJoinedPatron;
  const int south = wins_trust ? History::SouthAgentWonTrust : History::SouthAgentJoinedPatron;
  // An agent without NorthAgent is recorded as southern, which relies on place_rescued_person
  // having turned away those with neither flag.
  record_for_both(agent.hasflag(Flag::NorthAgent) ? north : south, agent, rescuer);
  agent.reben(rescuer.id, AlreadyTold);
}

}  // namespace

void place_rescued_person(person& p, const Working& w) {
  // The list must not be empty, which live_month checks before calling. An id that is not among
  // the persons is dropped from it, and that uses up this call.
  const int id = random_pick(p.didsave.items());
  if (!dns::persons.contains(id)) {
    p.didsave.remove(id);
    return;
  }
  person& rescued = who(id);
  if (!dns::checklive(id) || rescued.hasflag(Flag::PlantedAsSpy) || rescued.hasflag(Flag::PlantedAsProtector)) return;
  if (!rescued.hasflag(Flag::NorthAgent) && !rescued.hasflag(Flag::SouthAgent)) return;

  const bool feigns = rescued.hasflag(Flag::FeignsAsProtector) || rescued.hasflag(Flag::FeignsAsSpy);
  // Each branch draws afresh, and a failed draw falls through to the next. For somebody without a
  // patron or a feigning flag, with peers at hand and pose holding, the odds are 1/2 to be
  // planted, 1/4 to be taken in, 1/8 to join out of gratitude and 1/8 for nothing to happen.
  if (rescued.ben == -1 && !w.peers.empty() && chance(0.5f)) {
    plant_with(p, rescued, who(random_pick(w.peers)));
  } else if (p.pose(rescued) && !feigns && chance(0.5f)) {
    take_in(p, rescued);
  } else if (p.pose(rescued) && chance(0.5f)) {
    rescued.reben(p.id, OutOfGratitude);
  }
}

void settle_placement(person& p) {
  if (p.pose(who(p.ben))) p.refakeben(p.ben, OutOfGratitude);
}

void free_fallen_patron(person& p) {
  person& patron = who(p.ben);
  if (p.eff > 100) {
    const int request = patron.pjob() == Rank::Exile ? Request::RecallExile : Request::RedeemBondservant;
    dns::addapply(Petition::Request, {request, p.id, patron.id, 10 * patron.eff});
  }
  // The petition above depends on eff alone; the gossip and the patron's warmer feelings depend on
  // pose instead, so either can happen without the other.
  if (!p.pose(patron)) return;
  dns::addgossip(Gossip::StoodByPatron, p.id, patron.id);
  patron.addlo(p.id, 10);
  if (both_adult(p, patron) && patron.checkfallin(p.id, false)) patron.addlove(p.id, 30);
}

}  // namespace monthly
