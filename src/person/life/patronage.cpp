// Going over to a patron, in earnest or in pretence.

#include "core/random.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/store.h"

namespace {

// The occasions that are not gatherings.
constexpr int AtTheOffice = -4;
// Values of `occasion[0]`. Zero and above stand for the gatherings.
constexpr int BeforeTheRuler = -3;
constexpr int AlreadyTold = -2;
constexpr int InPrivate = -1;

/// The entries of one kind of agent, by where the oath is sworn.
struct Oaths {
  int at_the_office;
  int in_private;
  int at_a_gathering;
};

constexpr Oaths northern_spy{History::NorthAgentWonTrustAtOffice, History::NorthAgentWonTrust,
                             History::NorthAgentWonTrustAtGathering};
constexpr Oaths northern_protector{History::NorthAgentJoinedAtOffice, History::NorthAgentJoinedPatron,
                                   History::NorthAgentJoinedAtGathering};
constexpr Oaths southern_spy{History::SouthAgentWonTrustAtOffice, History::SouthAgentWonTrust,
                             History::SouthAgentWonTrustAtGathering};
constexpr Oaths southern_protector{History::SouthAgentJoinedAtOffice, History::SouthAgentJoinedPatron,
                                   History::SouthAgentJoinedAtGathering};

/// `occasion` is the kind of occasion and the two values that go with it.
void tell_of_going_over(person& p, person& patron, const Record& occasion, bool was_feigning) {
  const int kind = occasion[0];
  // A change made in private or at a gathering is gossiped about each time; one at the office,
  // before the ruler or already told only if it ends a pretence. Kind -3 without a pretence stays
  // quiet, while -1 and 0 do not.
  if (was_feigning || kind >= InPrivate || kind < AtTheOffice) dns::addgossip(Gossip::ChangedPatron, p.id);
  // Picks the entry by whether a pretence is ending. Whatever follows the two codes goes behind
  // the person's titled name, so each branch passes just the fields its own entry needs.
  const auto tell = [&](int if_feigning, int otherwise, const auto&... fields) {
    record_for({patron, p}, was_feigning ? if_feigning : otherwise, titled(p), fields...);
  };
  if (kind == AtTheOffice) {
    tell(History::TurnedInEarnestAtOffice, History::WentOverAtOffice, titled(patron));
  } else if (kind == BeforeTheRuler) {
    tell(History::TurnedToRulerInEarnest, History::WentOverToRuler, patron.id);
  } else if (kind == InPrivate) {
    tell(History::TurnedInEarnest, History::WentOverToPatron, occasion, titled(patron));
  } else if (kind != AlreadyTold) {
    tell(History::TurnedInEarnestAtGathering, History::WentOverAtGathering, occasion, titled(patron));
  }
}

// Must run while the feigning flags are still set, as they choose the outcome. FeignsAsProtector
// is tested first and costs 50 loyalty. Otherwise the person counts as a spy: the break goes into
// both histories, loyalty falls by 100, and love by 50 if there was any above zero.
void drop_pretence(person& p, person& old_patron) {
  if (p.hasflag(Flag::FeignsAsProtector)) {
    dns::addgossip(Gossip::FalseDefectorTurned, p.id);
    record_for({p, old_patron}, History::GaveUpPretence, p.id);
    p.addlo(old_patron.id, -50);
    return;
  }
  dns::addgossip(Gossip::FalseDefectorBetrayed, p.id);
  p.addhistory(History::BrokeWithSpymaster, old_patron.id, p.id);
  old_patron.addhistory(History::BrokeWithSpymaster, p.id, old_patron.id);
  p.addlo(old_patron.id, -100);
  if (p.getlove(old_patron.id) > 0) p.addlove(old_patron.id, -50);
}

/// With the fourth change of patron a person stops thinking of the place that was left.
void count_change_of_patron(person& p) {
  const auto marks = {Flag::ChangedPatronOnce, Flag::ChangedPatronTwice, Flag::ChangedPatronThrice};
  for (const int mark : marks) {
    // The marks fill up in order, one for each call, and only while `lpos` is not 0. Once all
    // three are set the next call falls through the loop, clears `lpos` and takes the marks away,
    // so the count starts again.
    if (p.hasflag(mark)) continue;
    if (p.lpos != 0) p.addflag(mark);
    return;
  }
  p.lpos = 0;
  for (const int mark : marks) p.removeflag(mark);
}

void swear_falsely(person& agent, person& patron, const Record& occasion) {
  // Whoever lacks PlantedAsSpy is taken for a protector, and whoever lacks NorthAgent for a
  // southerner, so refakeben has to let in agents only.
  const bool spy = agent.hasflag(Flag::PlantedAsSpy);
  const Oaths& oaths = agent.hasflag(Flag::NorthAgent) ? (spy ? northern_spy : northern_protector)
                                                       : (spy ? southern_spy : southern_protector);
  dns::addgossip(Gossip::ChangedPatron, agent.id);
  // The planted flag gives way to the matching feigning flag, by which reben later knows that a
  // pretence is ending.
  agent.removeflag(spy ? Flag::PlantedAsSpy : Flag::PlantedAsProtector);
  agent.addflag(spy ? Flag::FeignsAsSpy : Flag::FeignsAsProtector);
  if (occasion[0] == AtTheOffice) {
    record_for_both(oaths.at_the_office, agent, patron);
  } else if (occasion[0] == InPrivate) {
    record_for_both(oaths.in_private, agent, patron);
  } else {
    record_for({agent, patron}, oaths.at_a_gathering, titled(agent), occasion, titled(patron));
  }
}

void grow_devoted(person& p, int patron) {
  p.addlo(patron, 70);
  if (p.checkfallin(patron, false)) p.addlove(patron, random_through(50, 89));
}

}  // namespace

void person::reben(int id0, int c0, int c1, int c2) {
  person& patron = who(id0);
  const Record occasion{c0, c1, c2};
  // Read before `ben` and the flags are overwritten below. A feigning flag without a patron to
  // deceive does not count.
  const bool was_feigning = ben != -1 && (hasflag(Flag::FeignsAsProtector) || hasflag(Flag::FeignsAsSpy));
  tell_of_going_over(*this, patron, occasion, was_feigning);
  // If the former patron is dead, no entry is written for them and the pretence ends without loss
  // of loyalty or love.
  if (was_feigning && dns::checklive(ben)) {
    who(ben).addhistory(History::TurnedInEarnestAtGathering, titled(*this), occasion, titled(patron));
    drop_pretence(*this, who(ben));
  }

  ben = id0;
  // Relies on the codes from FeignsAsProtector to PlantedAsSpy being consecutive. It has to come
  // after drop_pretence, which still reads them.
  for (int flag = Flag::FeignsAsProtector; flag <= Flag::PlantedAsSpy; ++flag) removeflag(flag);
  count_change_of_patron(*this);
  patron.didsave.remove(id);
  grow_devoted(*this, id0);
}

void person::refakeben(int id0, int c0, int c1, int c2) {
  // Somebody who is no agent swears nothing and merely grows devoted. `ben` is not assigned here,
  // unlike in reben.
  if (hasflag(Flag::NorthAgent) || hasflag(Flag::SouthAgent)) swear_falsely(*this, who(id0), {c0, c1, c2});
  grow_devoted(*this, id0);
}
