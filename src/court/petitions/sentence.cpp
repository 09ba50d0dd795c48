/*
 * Works out which punishments fit a proven offence and carries out the one chosen. The first field
 * of the record, turned into a docket number, gives the category and helps to decide the gravity.
 * `awaits_sentence` is the test to make first, because the other functions index the record and
 * look up the offender unchecked. `pass_sentence` then settles kinship, feelings and histories
 * before the punishment itself falls.
 */
#include "court/petitions/sentence.h"

#include "core/numbers.h"
#include "court/offices/marks.h"
#include "court/petitions/cases.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/dispute.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/punishment.h"
#include "state/codes/rank.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

constexpr int AnyProvince = -1;

int docket_of(const Record& offence) { return offence[0] - Event::AccusationProved; }

bool is_grave_offence(const Record& offence) { return is_grave(docket_of(offence), offence[Case::Kind]); }

person* accuser_of(const Record& offence) { return dns::persons.find(offence[Case::Accuser]); }

person* victim_of(const Record& offence) { return dns::persons.find(offence.at_or(Case::Victim, -1)); }

// Where the ruler is the parent, both ends of the tie are cut, the child's `mo` and the ruler's
// `cds`, so that neither still points at the other. The expulsion follows in either case.
void disown(person& child) {
  if (child.mo == dns::kingid()) {
    child.mo = -1;
    ruler().cds.erase(child.id);
    ruler().oc = true;
  }
  child.punish(Punishment::ExpelFromClan, Actor::Ruler, AnyProvince);
}

/// Those who sought the ruler's favour while the offender's case was open.
void embitter_hopeful_kin(const person& offender) {
  // Only the living whose `pfami` still names this offender are hurt. It is reset to -1, so a
  // later sentence on the same offender does not hurt them twice.
  for (const int id : offender.reloyalty.keys()) {
    if (!dns::checklive(id) || who(id).pfami != offender.id) continue;
    person& relative = who(id);
    relative.pfami = -1;
    relative.addlo(dns::kingid(), -80);
    record_titled(History::PleadedInVain, relative, dns::kingid(), offender.id);
  }
}

void record_sentence(const Record& offence, int punishment) {
  const auto titled_or_nobody = [](const person* p) { return p ? titled(*p) : Record{0, 0}; };
  const bool is_accusation = category_of_offence(offence) == Petition::Accusation;
  const Record entry =
      record_of(is_accusation ? History::SentencedOnAccusation : History::SentencedOnDispute, offence[Case::Kind],
                titled_or_nobody(accuser_of(offence)), titled(offence[Case::Accused]),
                titled_or_nobody(victim_of(offence)), docket_of(offence) < Docket::BeforeHeir ? 1 : 2, punishment);
  // The set holds each id once, so an accuser who is also the victim gets a single entry. An id of
  // -1 finds nobody and is passed over.
  for (const int id :
       IdSet{offence[Case::Accuser], offence[Case::Accused], dns::kingid(), offence.at_or(Case::Victim, -1)}) {
    if (person* p = dns::persons.find(id)) p->addhistory(entry);
  }
}

/// A censor accuses out of duty, and takes no sentence to heart.
void satisfy_wronged(const Record& offence, int punishment) {
  person* accuser = accuser_of(offence);
  if (!accuser) return;
  const int satisfaction = dns::punishlo0[punishment];
  if (!between(accuser->job(), Post::ChiefCensor, Post::TouringCensor)) accuser->addlo(dns::kingid(), satisfaction);
  person* victim = victim_of(offence);
  if (victim && victim != accuser && is_true_charge(offence)) victim->addlo(dns::kingid(), satisfaction);
}

}  // namespace

bool awaits_sentence(const Record& offence) {
  // Must come first, since the tests below index the record. A record too short to hold a victim
  // may still pass.
  if (offence.size() <= Case::Accused) return false;
  if (!between(offence[0], Event::AccusationProved, Event::DisputeProvedByConsort)) return false;
  if (offence.size() > Case::Victim && !victim_of(offence)) return false;
  const person* offender = dns::persons.find(offence[Case::Accused]);
  return offender && offender->live();
}

// Relies on the events alternating between the categories: dockets 0 and 2 give 0, dockets 1 and 3
// give 1, and the remainder serves as the `Petition::` code.
int category_of_offence(const Record& offence) { return docket_of(offence) % 2; }

List<int> fitting_punishments(const Record& offence) {
  using namespace Punishment;
  const person& p = who(offence[Case::Accused]);
  const int rank = p.pjob();
  const int grade = p.jobl();

  List<int> kinds{Pardon, Fine};
  if (grade > 0 || rank == Rank::LesserConsort || between(rank, Rank::NobleConsort, Rank::WorthyConsort)) {
    kinds.push_back(Demotion);
  }
  if (between(grade, 1, 7)) kinds.push_back(HeavyDemotion);
  if (grade > 0) kinds.push_back(Dismissal);
  if (rank == Rank::Prince) kinds.push_back(StripPrincedom);
  if (rank == Rank::HeirsSpouse || between(rank, Rank::PrincesSpouse, Rank::ClansmansSpouse)) {
    kinds.push_back(ExpelFromClan);
  }
  // Lesser offences stop here, so deposition, confiscation, exile, bondage and death are offered
  // for grave ones only.
  if (!is_grave_offence(offence)) return kinds;

  if (rank == Rank::FirstConsort) kinds.push_back(DeposeFirstConsort);
  if (rank == Rank::Heir) kinds.push_back(DeposeHeir);
  if (!p.ishougong() && !dns::zongshipjob.contains(rank)) kinds.append({Confiscation, Exile, Bondage});
  kinds.push_back(Execution);
  // The ruler's own child has the ruler among the kin, so the sentences that reach the kin are
  // left out.
  if (p.mo != dns::kingid()) kinds.append({ExecutionKinExiled, ExecutionKinEnslaved});
  return kinds;
}

int false_child_of(const Record& offence) {
  const int kind = offence[Case::Kind];
  const bool is_dispute = category_of_offence(offence) == Petition::Dispute;
  const bool false_child = is_dispute ? kind == Dispute::FalseChild : kind == Accusation::FalseBloodline;
  return false_child ? offence.at_or(Case::Victim, -1) : -1;
}

void pass_sentence(const Record& offence, int punishment) {
  person& offender = who(offence[Case::Accused]);
  const bool pardoned = punishment == Punishment::Pardon;
  if (const int child = false_child_of(offence); child != -1 && !pardoned) disown(who(child));
  // Depends on the order of the `Punishment::` codes: everything from `Confiscation` upward
  // embitters the kin.
  if (punishment >= Punishment::Confiscation) embitter_hopeful_kin(offender);
  record_sentence(offence, punishment);
  if (pardoned) offender.addlo(dns::kingid(), is_grave_offence(offence) ? 30 : 6);
  satisfy_wronged(offence, punishment);
  // Comes last, so that the history entry and the kin's hopes are taken from the offender as they
  // stood before it.
  if (!pardoned) offender.punish(punishment, Actor::Ruler, AnyProvince);
}
