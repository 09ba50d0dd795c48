/*
 * Puts the proposal that "nowpro" names to the council and, if it passes, pays for it and carries
 * it out. put_to_vote makes the checks, acceptpro takes the money and writes the history, and
 * carry_out picks the deed by the first number of the record. Quick deeds change the realm at
 * once, while long works set a flag and a timer and leave the rest to the passing months. Each
 * deed returns its own wording, which acceptpro closes into a sentence. Deeds may remove proposals
 * from the shared list while they run.
 */
#include "realm/enactment.h"

#include "core/random.h"
#include "person/records.h"
#include "realm/costs.h"
#include "realm/council.h"
#include "realm/decrees.h"
#include "realm/proposals.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/project.h"
#include "state/codes/trouble.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/screen_calls.h"
#include "state/store.h"
#include "texts/history.h"

namespace {

/// Records [code] for the ruler, and words it the same way.
std::string proclaim(int code) {
  ruler().addhistory(code);
  return af("eventt", code, 0);
}

// The province is stored with the code in the history, and the returned text names it between two
// fragments.
std::string proclaim_in(int province, int code) {
  ruler().addhistory(code, province);
  // Words it as the annals do, where the relief of a drought or of unrest has texts apart from the proposal's.
  const bool relief = code == History::DroughtRelieved || code == History::UnrestQuelled;
  return af("eventt", code, relief ? 3 : 0) + af("province", province) + af("eventt", code, relief ? 4 : 1);
}

/// Sets the flag of that name and its timer, which the months count down.
void begin_works(const std::string& name, int months) {
  // For the hall "pal3" the timer is "waitpal3". The timer is set, not added to, so starting the
  // same works again begins the full time anew.
  dns::flags[name] = true;
  dns::ints[key("wait", name)] = months;
}

std::string found_exam() {
  // The flag is set before the yearly spending is refreshed, since the examination has a yearly
  // cost.
  dns::flags["pro0"] = true;
  dns::ints["kejutime"] = 0;
  root::refreshyearout();
  return proclaim(History::ExamFounded);
}

std::string widen_exam() {
  dns::flags["pro3"] = true;
  root::refreshyearout();
  return proclaim(History::ExamWidened);
}

// The hall number names the flag and the text, while the kind decides only how long the building
// takes. The ruler's hall is 0; a consort's hall goes by her rank.
std::string order_hall(int hall, int kind) {
  ruler().addhistory(History::HallOrdered, hall);
  begin_works(key("pal", hall), months_of_work(kind));
  return af("eventt250") + af("pal", hall);
}

std::string build_rulers_hall() {
  // The gain comes with the order, not with the finished hall.
  ruler().addpre(10);
  return order_hall(0, Proposal::BuildRulersHall);
}

std::string build_consorts_hall(int rank) {
  const std::string decree = order_hall(rank, Proposal::BuildConsortsHall);
  // A hall can be ordered for a vacant rank; then nobody gains by it.
  if (const int consort = dns::repjobp(rank); consort != -1) {
    who(consort).addlo(dns::kingid(), 30);
    who(consort).addpre(20);
  }
  return decree;
}

/// The money is spent whether or not there was any trouble to end.
std::string relieve(int province, int trouble, int history, int event) {
  const std::string decree = proclaim_in(province, history);
  const std::string flag = key("prov", province, "t", trouble);
  // Without the trouble, the decree is still proclaimed and recorded, but the governor's goodwill
  // stays as it was and no event is added.
  if (!dns::flags[flag]) return decree;
  dns::flags[flag] = false;
  if (const int governor = dns::rejobp(province_post(province)); governor != -1) who(governor).addlo(dns::kingid(), 10);
  dns::addevent(event, province);
  return decree;
}

std::string dig_canals(int province) {
  begin_works(key("prov", province, "s0"), months_of_work(Proposal::DigCanals));
  root::refreshyearout();
  return proclaim_in(province, History::CanalsOrdered);
}

/// Dikes hold at once; their timer is how long they last.
std::string repair_dikes(int province) {
  // A second repair puts the timer back to 120 and does not lengthen it beyond that: with 50 left
  // it becomes 120, not 170.
  begin_works(key("prov", province, "s1"), 120);
  return proclaim_in(province, History::DikesOrdered);
}

std::string prepare_mountain_rite() {
  begin_works(key("pro", Project::MountainRite), months_of_work(Proposal::MountainRite));
  return proclaim(History::MountainRiteOrdered);
}

std::string compile_canon() {
  begin_works(key("pro", Project::Canon), months_of_work(Proposal::CompileCanon));
  ruler().addpre(5);
  return proclaim(History::CanonOrdered);
}

std::string found_infirmary() {
  begin_works(key("pro", Project::Infirmary), months_of_work(Proposal::FoundInfirmary));
  root::refreshyearout();
  return proclaim(History::InfirmaryOrdered);
}

std::string launch_voyage() {
  // The length is drawn anew for each voyage, where the other works take theirs from a fixed value
  // or from months_of_work.
  begin_works(key("pro", Project::Voyage), random_through(60, 119));
  return proclaim(History::VoyageOrdered);
}

// The meaning of content[1] and content[2] depends on the kind, so each case passes on just the
// numbers that its kind carries. Plain strings turn into segments on return.
Segments carry_out(const pro& p) {
  const Record& content = p.content;
  const int kind = content[0];
  switch (kind) {
    case Proposal::FoundExam: return found_exam();
    case Proposal::NameHeir: return name_heir(content[1]);
    case Proposal::NameFirstConsort: return name_first_consort(content[1]);
    case Proposal::WidenExam: return widen_exam();
    case Proposal::RaiseTroops: return raise_troops(content[1], content[2]);
    case Proposal::DisbandTroops: return disband_troops(content[1], content[2]);
    case Proposal::BuildRulersHall: return build_rulers_hall();
    case Proposal::BuildConsortsHall: return build_consorts_hall(content[1]);
    case Proposal::DroughtRelief:
      return relieve(content[1], Trouble::Drought, History::DroughtRelieved, Event::DroughtEnded);
    case Proposal::DigCanals: return dig_canals(content[1]);
    case Proposal::RepairDikes: return repair_dikes(content[1]);
    case Proposal::QuellUnrest: return relieve(content[1], Trouble::Unrest, History::UnrestQuelled, Event::UnrestEnded);
    case Proposal::DeclareWar: return declare_war(content[1]);
    case Proposal::TradeMission:
    case Proposal::PeaceMission:
    case Proposal::AllianceMission:
    // The subtraction turns the kind into a mission number, 0 for trade, so the four kinds must
    // stay in the order of the missions. Backing a pretender has its own case because it also
    // needs the hostage.
    case Proposal::GoodwillMission: return send_mission(kind - Proposal::TradeMission, content[1]);
    case Proposal::BackPretender: return back_pretender(content[1], content[2]);
    case Proposal::MountainRite: return prepare_mountain_rite();
    case Proposal::CompileCanon: return compile_canon();
    case Proposal::FoundInfirmary: return found_infirmary();
    case Proposal::TradeOffer:
    case Proposal::PeaceOffer:
    // The one who brought an offer is the kingdom's envoy, so p.pid is passed on to be sent home.
    case Proposal::AllianceOffer: return accept_offer(kind - Proposal::TradeOffer, content[1], p.pid);
    case Proposal::Voyage: return launch_voyage();
    default: return {};
  }
}

}  // namespace

// "nowpro" must name a proposal that exists, as the lookup here does not check it.
std::string root::acceptpro() {
  const pro p = dns::pros[dns::ints["nowpro"]];  // a copy: some decrees withdraw their own proposal
  // This comes before the payment and the history, so a match with someone not yet adult costs
  // nothing and leaves no record. The empty text goes back to put_to_vote, which still removes the
  // proposal.
  if (p.content[0] == Proposal::NameFirstConsort && !both_adult(p.content[1], dns::kingid())) return "";
  // The price is worked out and paid before the decree changes the realm.
  addmoney(-dns::getpromoney(p.content));
  record_titled(History::ProposalPassed, p.pid, p.content);
  return plain_text(history::close_sentence(carry_out(p)));  // a tip of its own, so a whole sentence
}

// The proposals are cleared first, so the one under debate may vanish at this point; hence the
// test for a moot debate comes before anything reads it. Then the vote is taken, and only an
// agreed proposal is measured against the treasury. Money exactly equal to the price is enough.
Vote put_to_vote() {
  root::clearpro(false);
  if (!proposal_under_debate()) return {Vote::Moot, ""};
  if (!root::checkpro()) return {Vote::Opposed, ""};
  if (root::money() < dns::getpromoney(proposal_under_debate()->content)) return {Vote::TooDear, ""};

  Vote vote{Vote::Passed, root::acceptpro()};
  // This has to wait until acceptpro is done, because that finds the proposal through "nowpro".
  // Setting it to -1 then marks that nothing is under debate.
  dns::pros.erase(dns::ints["nowpro"]);
  dns::ints["nowpro"] = -1;
  return vote;
}
