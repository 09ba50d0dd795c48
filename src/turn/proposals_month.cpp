// The month's proposals in their order, and those that concern halls, the exam and the great projects.

#include "person/person.h"
#include "realm/costs.h"
#include "realm/proposals.h"
#include "state/codes/department.h"
#include "state/codes/rank.h"
#include "state/departments.h"
#include "state/realm.h"
#include "state/store.h"
#include "turn/proposers.h"
#include "turn/sections.h"

namespace turn {
namespace {

// These flags also chain the proposals: widening the exam waits for its founding, and the canon
// waits for the widening.
bool is_adopted(int kind) { return dns::flags[key("pro", kind)]; }
// The treasury must exceed the price; holding exactly the price is not enough.
bool can_afford(const Record& content) { return root::money() > dns::getpromoney(content); }
bool can_keep_up(int kind) { return dns::getpromoneyyear({kind}) < yearly_surplus(); }

// may_raise is asked again for each hall, so an official who has just filed for the ruler's hall
// is not asked about a consort's.
void propose_halls() {
  Proposers builders = Proposers::of_department(Department::Works);
  const Record rulers_hall{Proposal::BuildRulersHall};
  if (!dns::flags["pal0"] && builders.may_raise(Proposal::BuildRulersHall) && can_afford(rulers_hall)) {
    builders.canvass_loyal(rulers_hall, 120, dns::kingid(), 65, 0.02f);
  }
  for (int rank = Rank::FirstConsort; rank <= Rank::WorthyConsort; ++rank) {
    // Skipping ranks that nobody holds also ensures that repjobp below has a consort to name.
    if (dns::flags[key("pal", rank)] || !dns::pjobcontain(rank)) continue;
    const Record hall{Proposal::BuildConsortsHall, rank};
    if (builders.may_raise(Proposal::BuildConsortsHall, rank) && can_afford(hall)) {
      // Here the loyalty that counts is toward the consort herself, and 50 is enough, against 65
      // toward the ruler for the ruler's hall.
      builders.canvass_loyal(hall, 120, dns::repjobp(rank), 50, 0.02f);
    }
  }
}

// Only one of the two matters is open in a given month. Widening has to fit the yearly surplus, a
// test that founding does not face.
void propose_exams() {
  Proposers scholars = Proposers::of_department(Department::Rites);
  if (!is_adopted(Proposal::FoundExam)) {
    if (!scholars.may_raise(Proposal::FoundExam)) return;
    // The noble clans have nothing to gain from it.
    scholars.canvass({Proposal::FoundExam}, pro::never_lapses,
                     [](const person& p) { return p.getloyalty(dns::kingid()) >= 60 && !p.checkshijia() ? 0.03f : 0; });
  } else if (!is_adopted(Proposal::WidenExam) && can_keep_up(Proposal::WidenExam) &&
             scholars.may_raise(Proposal::WidenExam)) {
    scholars.canvass_loyal({Proposal::WidenExam}, pro::never_lapses, dns::kingid(), 60, 0.03f);
  }
}

void propose_projects() {
  Proposers ministers(dns::rejobtp0());
  // A project once adopted is not proposed again. The ministers are shared, so one who files for
  // the first project is dropped before the next is canvassed.
  const auto propose = [&ministers](int kind, int months) {
    if (is_adopted(kind) || !ministers.may_raise(kind) || !can_afford({kind})) return;
    ministers.canvass_loyal({kind}, months, dns::kingid(), 60, 0.03f);
  };
  propose(Proposal::MountainRite, 120);
  if (is_adopted(Proposal::WidenExam)) propose(Proposal::CompileCanon, 120);
  if (can_keep_up(Proposal::FoundInfirmary)) propose(Proposal::FoundInfirmary, pro::never_lapses);
  propose(Proposal::Voyage, 120);
}

}  // namespace

// The order sets who is still free to be asked: whoever files in an earlier step is dropped from
// later canvasses. Naming heirs before first consorts means that a courtier who has just backed an
// heir does not also back a consort this month.
void officials_propose() {
  root::clearpro(true);
  governors_propose();
  diplomats_propose();
  propose_halls();
  strategists_propose();
  propose_exams();
  propose_projects();
  propose_heirs();
  propose_first_consorts();
}

}  // namespace turn
