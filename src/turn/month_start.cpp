// What is wound up before the world moves: the debate, the petitions, and perhaps the reign.

#include <utility>

#include "core/guard.h"
#include "core/random.h"
#include "court/parties/party.h"
#include "court/petitions/complaints.h"
#include "court/petitions/filing.h"
#include "court/petitions/requests.h"
#include "person/life/marriage.h"
#include "person/life/royals.h"
#include "person/person.h"
#include "person/royal_family.h"
#include "realm/council.h"
#include "realm/enactment.h"
#include "realm/proposals.h"
#include "state/codes/death.h"
#include "state/codes/petition.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/screen_calls.h"
#include "state/store.h"
#include "turn/month_rules.h"

namespace {

void lobby_council() {
  constexpr int talk_cost = 5;
  while (root::hp() >= talk_cost && !root::checkpro()) {
    const int member = dns::ints["checkprotid"];
    if (member == -1) return;
    root::sethp(root::hp() - talk_cost);
    persuade(member);
  }
}

void take_vote() {
  const Vote vote = put_to_vote();
  if (vote.outcome == Vote::TooDear) root::showtip(af("nomoneyforpro"));
  if (vote.outcome == Vote::Passed) root::showtip(vote.result);
}

void fill_foreign_thrones() {
  if (dns::kingdom0id() == -1) dns::changeforiking(Rank::NorthKing, nullptr);
  if (dns::kingdom1id() == -1) dns::changeforiking(Rank::SouthKing, nullptr);
}

List<Record> take_held_over(int category) { return std::exchange(dns::tempapply[category], {}); }

/// A party may end in a betrothal or a death, and so ask for another: that request waits for the next month.
void hold_requested_parties() {
  for (const Record& party : std::exchange(dns::apply[Petition::Party], {})) {
    if (!party.empty()) guard("unattended party", [&] { dns::cparty(party, 0, false); });
  }
  List<Record> waiting = take_held_over(Petition::Party);
  waiting.append(dns::apply[Petition::Party]);
  dns::apply[Petition::Party] = std::move(waiting);
}

/// Takes the list out rather than copying it: nothing that a refusal does reads the petitions of its category, and
/// one that a refusal files there gives way to those held over, as before. Each petition is handed over, not copied.
void refuse_unanswered(int category, void (*refuse)(Record)) {
  for (Record& petition : std::exchange(dns::apply[category], {})) {
    guard("unanswered petition", [&] { refuse(std::move(petition)); });
  }
  dns::apply[category] = take_held_over(category);
}

/// Death spares a ruler under 80 until she has a daughter old enough to follow her.
std::optional<int> draw_cause_of_death(const person& empress) {
  const float frailty = empress.deathrate();
  const bool mortal = !dns::lprincess().empty() || empress.age() > 79;
  const bool past_first_year = root::year() != 1;
  if (empress.hastag(Tag::Ill) && empress.age() > 46 && chance(0.05f) && past_first_year && mortal) {
    return Death::Illness;
  }
  if (empress.age() > 65 && chance(frailty) && past_first_year && mortal) return Death::OldAge;
  if (empress.age() > 46 && empress.hastag(Tag::PhoenixBlood) && chance(0.1f) && mortal) return Death::PhoenixBlood;
  return std::nullopt;
}

void drop_all_petitions() {
  for (const Record& party : dns::apply[Petition::Party]) {
    if (!party.empty()) guard("dropped party", [&] { drop_wedding_request(party); });
  }
  for (List<Record>& petitions : dns::apply) petitions.clear();
}

}  // namespace

void turn::settle_debate() {
  if (dns::ints["nowpro"] == -1) return;
  guard("debate", [] {
    root::clearpro(false);  // its subject may have died since the debate began
    if (!proposal_under_debate()) return;
    lobby_council();
    take_vote();
  });
}

void turn::clear_desk() {
  guard("foreign thrones", fill_foreign_thrones);
  guard("moot petitions", dns::clearapplys);
  hold_requested_parties();
  refuse_unanswered(Petition::Accusation, dns::refuseapply0);
  refuse_unanswered(Petition::Dispute, dns::refuseapply1);
  refuse_unanswered(Petition::Request, dns::refuseapply3);
  dns::apply[Petition::Report].clear();
}

bool turn::ruler_meets_death() {
  bool died = false;
  guard("ruler's death", [&died] {
    person& empress = ruler();
    empress.oc = true;
    const std::optional<int> cause = draw_cause_of_death(empress);
    if (!cause) return;
    empress.dead(*cause, true);
    died = true;
  });
  if (died) drop_all_petitions();
  return died;
}
