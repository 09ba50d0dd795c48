/*
 * Works out how strongly a member of the council is against a proposal; the higher the number, the
 * stronger the objection. opposition_to picks the reckoning by the kind of proposal. Most of them
 * start from a fixed base and take off devotion to the ruler, then adjust for learning, for regard
 * toward those concerned and for the state of the treasury or the frontier. The results are not
 * held to a range and can fall below zero.
 */
#include "realm/opposition.h"

#include <algorithm>

#include "person/family.h"
#include "person/person.h"
#include "person/royal_family.h"
#include "realm/costs.h"
#include "realm/kingdoms.h"
#include "realm/proposals.h"
#include "realm/war.h"
#include "state/codes/character.h"
#include "state/codes/department.h"
#include "state/codes/trouble.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/variables.h"

namespace {

int devotion(const person& member) { return member.getloyalty(dns::kingid()); }

int learning(const person& member) { return to_int(member.skill0()); }

/// Goodwill or love, whichever is greater; 0 for nobody.
int regard(const person& member, int id) { return id == -1 ? 0 : std::max(member.getloyalty(id), member.getlove(id)); }

// A vacant post counts as no regard, since regard gives 0 for -1.
int regard_for_governor(const person& member, int province) {
  return regard(member, dns::rejobp(province_post(province)));
}

// Negative when the realm spends more in a year than it takes in.
int yearly_surplus() { return dns::ints["yearin"] - dns::ints["yearout"]; }

bool at_war(int k) { return dns::flags[key("onwar", k)]; }

/// By how much army `k` exceeds one and a half times the kingdom that it faces.
float safety_margin(int k) {
  // An army of 1,200 facing a kingdom of 1,000 gives 1,200 - 1,500 = -300, which counts as too
  // weak although it is the larger force.
  return static_cast<float>(dns::getarmypow(k)) - static_cast<float>(dns::getkingdompow(k)) * 1.5f;
}

/// The noble clans stand to lose their hold on office.
int against_exam(const person& member) {
  const auto loyalty = static_cast<float>(devotion(member));
  // The curve falls steeply at first and then flattens: loyalty 0 gives 360, 50 gives about 97 and
  // 100 gives -5. Even a noble clan is thus won over by full devotion.
  if (member.checkshijia()) return to_int(loyalty * -6.85f + loyalty * loyalty * 0.032f + 360);
  // For the others opposition is slight, falling evenly from 20 at loyalty 0 to 0 at loyalty 100.
  return to_int((100 - loyalty) / 100 * 20);
}

int against_wider_exam(const person& member, const Record& content) {
  // The surplus must cover the new yearly cost. With devotion 80 and learning 60 the result is 60
  // if it does and 160 if it does not.
  const bool unaffordable = yearly_surplus() < dns::getpromoneyyear(content);
  return 200 - devotion(member) - learning(member) + (unaffordable ? 100 : 0);
}

/// How well a candidate for heir or first consort suits the member.
float appeal(const person& member, int id) {
  // A candidate with pre 70, goodwill 40 and love 20 scores 20 + 20 + 10 = 50, or 60 as the
  // member's kin. The fixed deductions cancel out where two scores are subtracted, but count where
  // a score is measured against zero.
  const float score =
      who(id).pre() - 50 + static_cast<float>(member.getloyalty(id)) - 20 + static_cast<float>(member.getlove(id)) - 10;
  return dns::getfami3(member.id).contains(id) ? score + 10 : score;
}

int against_heir(const person& member, int candidate) {
  // A member with no favourite falls back on the first princess. If there is none either, the
  // result is 1,000.
  int favourite = member.supportp();
  if (favourite == -1) favourite = dns::firstprincess();
  if (favourite == -1) return 1000;
  if (favourite == candidate) return 0;
  // A favourite at 60 against a candidate at 40 gives 120; a candidate who scores higher than the
  // favourite brings it below 100.
  return to_int(appeal(member, favourite) - appeal(member, candidate) + 100);
}

int against_first_consort(const person& member, int candidate) {
  int favourite = -1;
  // Starting from 0 means that a consort who scores 0 or less cannot become the favourite. With no
  // favourite, a candidate at 20 gives 0 - 20 + 100 = 80.
  float best = 0;
  // Relies on these ranks being numbered in one run. On equal scores the first one found stays the
  // favourite.
  for (int rank = Rank::NobleConsort; rank <= Rank::WorthyConsort; ++rank) {
    const int consort = dns::repjobp(rank);
    if (consort == -1) continue;
    if (const float score = appeal(member, consort); score > best) {
      best = score;
      favourite = consort;
    }
  }
  return favourite == candidate ? 0 : to_int(best - appeal(member, candidate) + 100);
}

// The order matters: a war outweighs an empty purse, so a levy in wartime gives 100 even when the
// year runs at a loss. In peace a loss gives 200, whatever the strength of the army.
int doubt_about_levy(int k) {
  if (at_war(k)) return 100;
  if (yearly_surplus() < 0) return 200;
  return safety_margin(k) < 0 ? 100 : 150;
}

int against_raising_troops(const person& member, int k) {
  return doubt_about_levy(k) - devotion(member) - regard(member, king_of_kingdom(k));
}

int against_disbanding(const person& member, int k) {
  // Any one of the three is enough to make the cut look needless: a war, money to spare, or an
  // army too weak for its frontier.
  const bool needless = at_war(k) || yearly_surplus() > 0 || safety_margin(k) < 0;
  return (needless ? 100 : 50) - devotion(member) + regard(member, king_of_kingdom(k));
}

/// The learned tell a real drought from a governor's invention, and the loyal will not see the ruler cheated.
int against_drought_relief(const person& member, int province) {
  const int conviction = devotion(member) + learning(member);
  const bool real = dns::flags[key("prov", province, "t", Trouble::Drought)];
  // Conviction works in opposite directions. At 120, and with no regard for the governor, a real
  // drought gives 30 and an invented one 170.
  return (real ? 150 - conviction : 50 + conviction) - regard_for_governor(member, province);
}

int against_quelling_unrest(const person& member, int province) {
  const bool real = dns::flags[key("prov", province, "t", Trouble::Unrest)];
  // With devotion 50, learning 60 and no regard for the governor, real unrest gives 40 and
  // invented unrest 160. Devotion, unlike learning, lowers the result in both cases.
  const int insight = real ? -learning(member) : learning(member);
  return 150 - devotion(member) + insight - regard_for_governor(member, province);
}

// Added to the opposition, so a negative number means an inclination to war.
int distaste_for_war(const person& member) {
  switch (member.cha) {
    case Character::Aloof: return -30;
    case Character::Spirited: return -20;
    case Character::Wily: return 20;
    default: return 0;
  }
}

int against_war(const person& member, int k) {
  // A margin of exactly zero still counts as the greater risk.
  const int risk = safety_margin(k) > 0 ? 100 : 150;
  const bool friendly = dns::getkingdomlo(k) >= 50;
  return risk - devotion(member) + distaste_for_war(member) + (friendly ? 30 : 0);
}

int against_pretender(const person& member, int k, int hostage) {
  const int king = king_of_kingdom(k);
  // An empty throne counts as a king with no skill, which also avoids looking up a person by -1.
  const float edge = who(hostage).skill0() - (king == -1 ? 0.0f : who(king).skill0());
  const int prospects = to_int((edge * 0.7f + dns::getofficeeffforuse(Department::Envoys) * 0.7f) * 100);
  return 200 - devotion(member) - learning(member) - regard(member, hostage) - prospects;
}

int against_offer(const person& member) {
  const bool wary = is_one_of(member.cha, Character::Aloof, Character::Wily);
  return (wary ? 80 : 70) - devotion(member);
}

int against_voyage(const person& member, const Record& content) {
  // Lack of money now or a yearly loss is enough, and then devotion does not count: each member
  // gives 100.
  const bool unaffordable = dns::getpromoney(content) > root::money() || yearly_surplus() < 0;
  return unaffordable ? 100 : 100 - devotion(member);
}

}  // namespace

// As in the decrees, content[1] and content[2] mean different things for each kind, so a new kind
// needs a case that reads them its own way. Without one it falls to the default and meets no
// opposition.
int opposition_to(const Record& content, const person& member) {
  const int kind = content[0];
  switch (kind) {
    case Proposal::FoundExam: return against_exam(member);
    case Proposal::NameHeir: return against_heir(member, content[1]);
    case Proposal::NameFirstConsort: return against_first_consort(member, content[1]);
    case Proposal::WidenExam: return against_wider_exam(member, content);
    case Proposal::RaiseTroops: return against_raising_troops(member, content[1]);
    case Proposal::DisbandTroops: return against_disbanding(member, content[1]);
    case Proposal::BuildRulersHall:
    case Proposal::MountainRite:
    case Proposal::CompileCanon:
    case Proposal::FoundInfirmary: return 100 - devotion(member);
    // The consort who holds the rank is looked up at the time of asking; for a vacant rank nothing
    // is taken off.
    case Proposal::BuildConsortsHall: return 100 - devotion(member) - regard(member, dns::repjobp(content[1]));
    case Proposal::DroughtRelief: return against_drought_relief(member, content[1]);
    case Proposal::DigCanals:
    case Proposal::RepairDikes: return 100 - devotion(member) - regard_for_governor(member, content[1]);
    case Proposal::QuellUnrest: return against_quelling_unrest(member, content[1]);
    case Proposal::DeclareWar: return against_war(member, content[1]);
    case Proposal::TradeMission:
    case Proposal::PeaceMission:
    case Proposal::AllianceMission:
    case Proposal::GoodwillMission:
      // The kind is turned into a mission number, 0 for trade, so these kinds must keep the order
      // of the missions.
      return 200 - devotion(member) - root::getkingdomsc(content[1], kind - Proposal::TradeMission);
    case Proposal::BackPretender: return against_pretender(member, content[1], content[2]);
    case Proposal::TradeOffer:
    case Proposal::PeaceOffer:
    case Proposal::AllianceOffer: return against_offer(member);
    case Proposal::Voyage: return against_voyage(member, content);
    default: return 0;
  }
}
