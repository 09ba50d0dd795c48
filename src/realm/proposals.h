// The pending proposals: filing, lapse and refusal.
#pragma once

#include <functional>

#include "core/numbers.h"
#include "core/record.h"
#include "state/codes/proposal.h"
#include "state/proposal.h"

namespace root {

/// Files a proposal; its id.
int addpro(int pid, Record content, int time);
/// Drops moot proposals, the one under debate included; `withtime` also ages the rest.
void clearpro(bool withtime);
/// Refuses a proposal and removes it.
void refusepro(pro p);

}  // namespace root

/// The proposal that "nowpro" names; null when there is none. Filing or sweeping may move it.
pro* proposal_under_debate();

constexpr bool is_mission(int kind) { return between(kind, Proposal::TradeMission, Proposal::BackPretender); }
/// A treaty offered by a kingdom's envoy.
constexpr bool is_offer(int kind) { return between(kind, Proposal::TradeOffer, Proposal::AllianceOffer); }

/// Ends an envoy's stay at court. His king's goodwill changes by `goodwill`, and he goes home with the given rank.
void send_envoy_home(int envoy, int kingdom, int goodwill, int rank);

/// Removes, without a word to their proposers, the proposals whose content passes the test.
void withdraw_proposals(const std::function<bool(const Record& content)>& test);
