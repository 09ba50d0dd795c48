/*
 * Works out what proposals cost, once and by the year, and how long their works take. Proposals
 * with a fixed price and pace come from one table; the others are priced case by case from troops,
 * population or a constant. Most prices pass through `markup`, which depends on the ministry in
 * charge, so the same proposal can cost more or less at another time.
 */
#include "realm/costs.h"

#include "core/numbers.h"
#include "state/codes/department.h"
#include "state/codes/proposal.h"
#include "state/departments.h"
#include "state/realm.h"
#include "state/tables.h"
#include "state/variables.h"

namespace {

/// What a ministry carries out at a set price and pace.
struct Undertaking {
  int kind;
  int department;
  // The base price, before the ministry's markup; `months` is likewise stretched by its
  // efficiency.
  int cost;
  int months;
};

constexpr Undertaking undertakings[] = {
    {Proposal::BuildRulersHall, Department::Works, dns::pro6cost, dns::pro6time},
    {Proposal::BuildConsortsHall, Department::Works, dns::pro7cost, dns::pro7time},
    {Proposal::DigCanals, Department::Works, dns::pro9cost, dns::pro9time},
    {Proposal::TradeMission, Department::Envoys, dns::pro13cost, dns::pro13time},
    {Proposal::PeaceMission, Department::Envoys, dns::pro14cost, dns::pro14time},
    {Proposal::AllianceMission, Department::Envoys, dns::pro15cost, dns::pro15time},
    {Proposal::GoodwillMission, Department::Envoys, dns::pro16cost, dns::pro16time},
    {Proposal::BackPretender, Department::Envoys, dns::pro17cost, dns::pro17time},
    {Proposal::MountainRite, Department::Envoys, dns::pro18cost, dns::pro18time},
    {Proposal::CompileCanon, Department::Envoys, dns::pro19cost, dns::pro19time},
    {Proposal::FoundInfirmary, Department::Works, dns::pro20cost, dns::pro20time},
};

const Undertaking* find_undertaking(int kind) {
  for (const Undertaking& work : undertakings) {
    if (work.kind == kind) return &work;
  }
  return nullptr;
}

/// A disloyal ministry charges up to double.
float markup(int department) { return 2 - dns::getofficecoforuse(department); }

int price(int department, int base) { return scaled(base, markup(department)); }

int population(int province) { return dns::ints[key("provpopu", province)]; }

// Counts the current month: month 1 gives 12/12, month 7 gives 6/12 and month 12 gives 1/12.
float rest_of_year() { return static_cast<float>(13 - root::month()) / 12; }

}  // namespace

int dns::getarmycostadd(int add) { return to_int(markup(Department::War) * (scost * static_cast<float>(add))); }

// The table is tried first, so a kind listed there never reaches the switch. `content[1]` is the
// province and `content[2]` the number of troops.
int dns::getpromoney(const Record& content) {
  if (const Undertaking* work = find_undertaking(content[0])) return price(work->department, work->cost);
  switch (content[0]) {
    // The War markup is already in the yearly pay, so here it is only cut to the months left: half
    // of it in month 7.
    case Proposal::RaiseTroops: return scaled(getarmycostadd(content[2]), rest_of_year());
    case Proposal::DroughtRelief:
    // With 5000 people the base is 500, and a coefficient of 0.5 makes the markup 1.5 and the
    // price 750.
    case Proposal::RepairDikes: return price(Department::Revenue, population(content[1]) / 10);
    case Proposal::QuellUnrest: return price(Department::Revenue, population(content[1]) / 5);
    case Proposal::Voyage: return pro24cost;
    default: return 0;
  }
}

// Upkeep, apart from the single price above. Canals and the infirmary have both; the infirmary is
// built by Works but kept up by Rites.
int dns::getpromoneyyear(const Record& content) {
  switch (content[0]) {
    case Proposal::FoundExam: return price(Department::Rites, pro0cost);
    case Proposal::WidenExam: return price(Department::Rites, pro3cost);
    case Proposal::DigCanals: return price(Department::Works, pro9cost1);
    case Proposal::FoundInfirmary: return price(Department::Rites, pro20cost1);
    default: return 0;
  }
}

int months_of_work(int kind) {
  const Undertaking* work = find_undertaking(kind);
  // An efficiency of 1 keeps the listed months and 0.5 makes 12 months into 18.
  return work ? scaled(work->months, 2 - dns::getofficeeffforuse(work->department)) : 0;
}
