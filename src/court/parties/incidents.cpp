/*
 * Picks guests for a party's incidents and applies what befalls them, and also settles the
 * contests. Incidents run in two steps: `creatpartyevent` casts the persons and leaves their ids
 * in `partype` with the code in `partyevent`, and `partyeventresult` later reads those ids back by
 * position and changes love, goodwill, histories and gossip. Contests skip the casting and pick
 * their winner from the guests when they are resolved. Because of that gap, scenes of love test
 * their two persons again before playing. A contest or showcase that honours somebody also leaves
 * the id in `dns::partywiner`.
 */
#include "court/parties/incidents.h"

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/conception.h"
#include "court/parties/gathering.h"
#include "court/parties/offences.h"
#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/life/marriage.h"
#include "state/codes/accusation.h"
#include "state/codes/affair.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/party.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"

namespace parties {
namespace {

/// What embarrassed a host; the history entry stores it.
enum Embarrassment { GuestsCompromised = 2, AffairUnderRoof = 3 };

// ---- Who is involved

bool is_young_adult(const person& p) { return is_adult(p) && p.age() <= 29; }

/// Somebody ill-natured who cares little for `target` and may have arranged it all, or -1.
int find_schemer(const Gathering& party, int target, int other, int oldest) {
  // The draw comes last, so only a guest who meets the other conditions gets the 1 in 20 chance of
  // being the schemer.
  const person* schemer = party.first_guest([=](const person& p) {
    return p.id != target && p.id != other && between(p.age(), 15, oldest) && p.getloyalty(target) <= 9 &&
           p.blacknum >= 30 && chance(0.05f);
  });
  return schemer ? schemer->id : -1;
}

// Gives guest, intruder and schemer in that order, the schemer being -1 when nobody fits. Only the
// guest must be free to marry at this point; `compromise` asks it of the intruder, and failing
// there leads to the unbetrothed outcome instead of cancelling the incident.
IdList cast_compromised(const Gathering& party) {
  const person* guest = party.first_guest([](const person& p) {
    return p.canmarry(true) && is_young_adult(p) && !p.checkpreg(true) && chance(0.1f) && !is_wedding_principal(p.id);
  });
  if (!guest) return {};
  const person* intruder = party.first_guest([guest](const person& p) {
    return &p != guest && is_young_adult(p) && !p.checkpreg(true) && chance(0.05f) && !is_wedding_principal(p.id);
  });
  if (!intruder) return {};
  return {guest->id, intruder->id, find_schemer(party, guest->id, intruder->id, 29)};
}

/// The last guest with a love close at hand that passes `answers`, and that love; empty when there is none.
template <class Test>
IdList last_pair_of_lovers(const Gathering& party, Test answers) {
  IdList pair;
  // The `return` statements below end the turn of one guest, not the walk. Each guest offers at
  // most the first love that passes, and a later guest's pair overwrites an earlier one.
  party.each_guest([&](const person& lover) {
    if (is_wedding_principal(lover.id) || lover.ishougong()) return;
    for (const auto& [id, love] : lover.love) {
      // The id is tested before `who(id)` reads the record. The beloved need not be a guest:
      // standing in the same `pos` as the lover is enough.
      if (love < InLove || id == dns::kingid() || !dns::checklive(id) || !both_adult(lover, id)) continue;
      const person& beloved = who(id);
      if (beloved.ishougong() || beloved.pos != lover.pos || !answers(lover, beloved)) continue;
      pair = {lover.id, id};
      return;
    }
  });
  return pair;
}

// The beloved must not be the lover's `par`. Love returned at `InLove` is enough by itself; a
// weaker one counts from 50 up, one time in ten. The schemer goes in third place, -1 when there is
// none, and `INT_MAX` lifts the upper age limit.
IdList cast_affair(const Gathering& party) {
  IdList cast = last_pair_of_lovers(party, [](const person& lover, const person& beloved) {
    if (beloved.id == lover.par || is_wedding_principal(beloved.id)) return false;
    const int love = beloved.getlove(lover.id);
    return love >= InLove || (love >= 50 && chance(0.1f));
  });
  if (!cast.empty()) cast.push_back(find_schemer(party, cast[0], cast[1], INT_MAX));
  return cast;
}

// Unlike an exposed affair, the love must be returned in full, and a `par` is accepted while
// `waitm` is at least 1. The cast has two entries and no schemer, so nothing may read a third for
// this incident.
IdList cast_lovers(const Gathering& party) {
  return last_pair_of_lovers(party, [](const person& lover, const person& beloved) {
    return (beloved.id != lover.par || lover.waitm >= 1) && beloved.getlove(lover.id) >= InLove && chance(0.1f) &&
           !is_wedding_principal(beloved.id);
  });
}

// Older guests are scored 0 instead of being skipped: at 36 the skill counts, at 37 it no longer
// does.
person* best_of_the_young(const Gathering& party, float (person::*skill)() const) {
  return party.best_guest([skill](const person& p) { return p.age() <= 36 ? (p.*skill)() : 0.0f; });
}

IdList cast_showcase(const Gathering& party) {
  const person* performer = best_of_the_young(party, &person::skill1);
  return performer ? IdList{performer->id} : IdList{};
}

// A contest code falls to the default and gets an empty cast, which `creatpartyevent` takes as
// nothing to stage.
IdList cast(const Gathering& party, int incident) {
  switch (incident) {
    case PartyIncident::Compromised: return cast_compromised(party);
    case PartyIncident::AffairExposed: return cast_affair(party);
    case PartyIncident::LoversMeet: return cast_lovers(party);
    case PartyIncident::Showcase: return cast_showcase(party);
    default: return {};
  }
}

// ---- Scandals

void embarrass_host(const Gathering& party, Embarrassment cause, int gossip) {
  // A host of -1 means that nobody is to blame, and `who` must not be asked for that id.
  if (party.host == -1) return;
  who(party.host).addpre(-2);
  who(party.host).addhistory(History::PartyMarred, party.block, cause);
  dns::addgossip(gossip, party.host);
}

// Half the time the victim finds out, which costs the schemer 50 of the victim's goodwill. On
// false nothing has changed, so the caller can hang further consequences on the result.
bool unmask_schemer(person& victim, int schemer, int history) {
  if (!chance(0.5f)) return false;
  record_for_both(history, victim, schemer);
  victim.addlo(schemer, -50);
  return true;
}

void compromise(const Gathering& party, person& guest, person& intruder, int schemer) {
  const Record scene = record_of(titled(intruder), party.block, titled(guest));
  // Asked now, not at casting, so a guest who has since become unable to marry takes the other
  // branch. There only the guest pays with `addpre(-10)`, and only the guest's feelings move.
  if (guest.canmarry(true) && intruder.canmarry(true) && guest.checkcanlove(intruder.id, false)) {
    record_for({guest, intruder}, History::CompromisedAndBetrothed, scene);
    dns::premarry(guest.id, intruder.id, true);
    dns::addgossip(Gossip::CompromisedAndBetrothed, guest.id, intruder.id);
  } else {
    record_for({guest, intruder}, History::CompromisedUnbetrothed, scene);
    dns::addgossip(Gossip::CompromisedUnbetrothed, guest.id, intruder.id);
    guest.addpre(-10);
    guest.addlo(intruder.id, 30);
    if (guest.checkfallin(intruder.id, false)) guest.addlove(intruder.id, 50);
  }
  if (schemer != -1) {
    // The accusation needs a schemer who was found out, while the gossip below spreads either way.
    if (unmask_schemer(guest, schemer, History::FoundWhoLaidTrap)) {
      dns::checkfamiapply0(Accusation::AttemptOnLife, guest.id, schemer, 0, 0);
    }
    dns::addgossip(Gossip::MishapContrived, guest.id, schemer);
  }
  embarrass_host(party, GuestsCompromised, Gossip::HostOfMishap);
}

// The two sides are judged differently. The lover's love goes up or down by 10 on an even draw;
// the beloved's depends on its present strength, gaining 10 at `InLove` or above and otherwise
// losing 30 along with 50 goodwill.
void test_love_by_scandal(person& lover, person& beloved) {
  if (chance(0.5f)) {
    lover.addlove(beloved.id, 10);
  } else {
    lover.addlove(beloved.id, -10, true);
    lover.addhistory(History::LoveCooledByScandal, lover.id);
  }
  if (beloved.getlove(lover.id) >= InLove) {
    beloved.addlove(lover.id, 10);
  } else {
    beloved.addlove(lover.id, -30, true);
    lover.addhistory(History::BlamedLoverForScandal, beloved.id, lover.id);
    beloved.addlo(lover.id, -50);
  }
}

// Does nothing for anyone but a monk. The post is held both on the person and in `dns::jobp`, so
// the two must be cleared together.
void unfrock(person& p) {
  if (p.job() != Post::Monk) return;
  p.setjob(Post::None);
  dns::jobp.remove(Post::Monk, p.id);
  p.addpre(-70);
  p.addhistory(History::LeftVowsToMarry, p.id);
  dns::addgossip(Gossip::VowsBroken, p.id);
}

/// When the two were raised as siblings, the family makes it known which of them is not of its blood.
void answer_for_siblings(person& a, person& b) {
  // A parent of -1 is unknown and never counts as shared. With mothers -1 and -1 but fathers 12
  // and 12, the two are siblings through the father; with both parents -1 on each side they are
  // not.
  if ((a.mo == -1 || a.mo != b.mo) && (a.fa == -1 || a.fa != b.fa)) return;
  if (a.hastag(Tag::Fostered) || b.hastag(Tag::Fostered)) {
    const bool brother_is_younger =
        (a.sex == Sex::Male && b.isoldthan(a.id)) || (b.sex == Sex::Male && a.isoldthan(b.id));
    const int pair = brother_is_younger ? Kinship::SisterAndYoungerBrother : Kinship::BrotherAndYoungerSister;
    // When both carry the tag, `a` is the one named and `b` keeps it.
    person& fosterling = a.hastag(Tag::Fostered) ? a : b;
    record_for({a, b}, History::DisownedAfterSiblingAffair, pair, a.getfa(), fosterling.id);
    fosterling.removetag21();
  }
  dns::addgossip(Gossip::KinInLove, a.id, b.id);
}

// A `witness` of -1 means that the affair came out by itself. Otherwise the gossip names the
// witness even when the lover fails to unmask them.
void expose_affair(const Gathering& party, person& lover, person& beloved, int witness) {
  record_for({lover, beloved}, History::AffairExposedAtParty, titled(beloved), titled(lover), party.block);
  lover.addpre(-10);
  beloved.addpre(-10);
  test_love_by_scandal(lover, beloved);
  dns::check10apply0(Accusation::Immorality, lover.id);
  dns::check10apply0(Accusation::Immorality, beloved.id);
  lover.cheat(Affair::Caught, beloved.id);
  beloved.cheat(Affair::Caught, lover.id);
  dns::addgossip(Gossip::AffairExposed, lover.id, beloved.id);
  unfrock(lover);
  unfrock(beloved);
  answer_for_siblings(lover, beloved);
  if (witness != -1) {
    unmask_schemer(lover, witness, History::FoundWhoExposedAffair);
    dns::addgossip(Gossip::AffairExposedByDesign, lover.id, beloved.id, witness);
  }
  embarrass_host(party, AffairUnderRoof, Gossip::HostOfScandal);
  // Tested again because the accusations and their effects have already been applied to both by
  // now.
  if (lover.live() && beloved.live()) dns::getpreg(lover, beloved, 1);
}

// Nobody discovers the pair, so there is no accusation and the host is not embarrassed. Love rises
// by the same 30 on both sides, but goodwill is drawn separately and may differ.
void meet_in_secret(const Gathering& party, person& guest, person& beloved) {
  record_for({guest, beloved}, History::LoversMetAtParty, titled(beloved), titled(guest), party.block);
  addlove_both(guest, beloved, 30);
  guest.addlo(beloved.id, random_through(10, 29));
  beloved.addlo(guest.id, random_through(10, 29));
  dns::getpreg(guest, beloved, 1);
  dns::addgossip(Gossip::LoversMeet, guest.id, beloved.id);
}

/// `cast` is a copy, since what follows may interrupt the party.
void play_scene_of_love(const Gathering& party, int incident, IdList cast) {
  // The cast was chosen earlier, so both must still be adult and living; if not, the incident
  // lapses without a trace.
  if (!both_adult(cast[0], cast[1]) || !dns::checklive(cast[0]) || !dns::checklive(cast[1])) return;
  person& first = who(cast[0]);
  person& second = who(cast[1]);
  if (incident == PartyIncident::Compromised) return compromise(party, first, second, cast[2]);
  if (incident == PartyIncident::AffairExposed) return expose_affair(party, first, second, cast[2]);
  meet_in_secret(party, first, second);
}

// ---- Contests

void honour(person& winner, int gossip) {
  winner.addpre(2);
  dns::partywiner = winner.id;
  dns::addgossip(gossip, winner.id);
}

void show_off(const Gathering& party, person& performer) {
  party.record(History::ShowedProwess, performer);
  honour(performer, Gossip::ShoneAtParty);
}

// What sets one contest of skill apart from another, so that `compete` can run them all. `skill`
// points to the member function that scores each guest.
struct Contest {
  float (person::*skill)() const;
  int hosts_entry;
  int winners_entry;
  int gossip;
};
constexpr Contest polo{&person::skill1, History::PoloMatchDecided, History::WonPoloMatch, Gossip::WonMartialContest};
constexpr Contest poetry{&person::skill0, History::PoetryContestDecided, History::WonPoetryContest,
                         Gossip::WonPoetryContest};

// Without a winner it gives -1 and records nothing. Otherwise the host's entry names the winner
// and the winner's entry names the host.
int compete(const Gathering& party, const Contest& contest) {
  person* winner = best_of_the_young(party, contest.skill);
  if (!winner) return -1;
  record_titled(contest.hosts_entry, party.host, titled(*winner));
  record_titled(contest.winners_entry, *winner, party.titled_host());
  honour(*winner, contest.gossip);
  return winner->id;
}

// The monk is the party's principal. If he scores best himself, his id is returned but there is no
// history, gossip or change to `partywiner`; only somebody who outdoes him is honoured.
int debate_doctrine(const Gathering& party) {
  person* winner = best_of_the_young(party, &person::skill0);
  if (!winner) return -1;
  const int monk = party.principal();
  if (winner->id == monk) return monk;
  record_for({monk, *winner, party.host}, History::OutarguedMonk, titled(*winner), monk);
  addlo_both(monk, *winner, 10);
  honour(*winner, Gossip::WonDoctrineDebate);
  return winner->id;
}

// The number drawn is both stored in the child's history and returned, so the two agree.
int choose_from_tray(int child) {
  const int choice = random_through(2, 7);
  record_titled(History::ChoseAtFirstBirthday, child, choice);
  dns::addgossip(Gossip::FirstBirthday, child);
  return choice;
}

}  // namespace
}  // namespace parties

void dns::creatpartyevent(int incident) {
  const IdList involved = parties::cast(parties::Gathering(), incident);
  // An empty cast leaves `partype` and `partyevent` as they were.
  if (involved.empty()) return;
  // The scenes read the cast from index 0, so `partype` must be empty before this call for the
  // right persons to be found.
  partype.append(involved);
  partyevent = incident;
}

int dns::partyeventresult(int incident) {
  using namespace parties;
  const Gathering party;
  switch (incident) {
    case PartyIncident::Compromised:
    case PartyIncident::AffairExposed:
    case PartyIncident::LoversMeet: play_scene_of_love(party, incident, partype); return 0;
    // Relies on `creatpartyevent` having put the performer first in `partype`.
    case PartyIncident::Showcase: show_off(party, who(partype[0])); return 0;
    case PartyIncident::PoloContest: return compete(party, polo);
    case PartyIncident::PoetryContest: return compete(party, poetry);
    case PartyIncident::DoctrineDebate: return debate_doctrine(party);
    case PartyIncident::FirstBirthdayChoice: return choose_from_tray(party.principal());
    default: return 0;
  }
}

int contest_of_party(int kind) {
  switch (kind) {
    case Party::PoloMatch: return PartyIncident::PoloContest;
    case Party::Sermon: return PartyIncident::DoctrineDebate;
    case Party::PoetryGathering: return PartyIncident::PoetryContest;
    case Party::FirstBirthday: return PartyIncident::FirstBirthdayChoice;
    default: return PartyIncident::None;
  }
}

bool is_wedding_principal(int id) {
  const Record& party = dns::partycontent;
  // An empty record yields -1 as its kind, and the test of the kind comes first, so places 2 and 3
  // are read only for a wedding.
  return party.at_or(0, -1) == Party::Wedding && is_one_of(id, party[2], party[3]);
}
