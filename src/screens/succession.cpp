/*
 * Moves the throne from one ruler to the next and reorders the households around it. abdicate
 * retires the old ruler but leaves her in her post, so that pass_throne can still find her through
 * kingid(). pass_throne must run before inherit_loyalties, because it reads the feelings of the
 * successor that the latter erases. The caller has to note the predecessor's id before pass_throne
 * and hand it on, as the seat has changed by then.
 */
#include "screens/succession.h"

#include "core/numbers.h"
#include "person/household.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/realm.h"
#include "state/store.h"

namespace {

constexpr int reigning_age = 16;

/// Null for the single, the widowed and the betrothed.
person* spouse_of(const person& p) {
  return dns::checklive(p.par) && p.waitm < 1 && both_adult(p, p.par) ? &who(p.par) : nullptr;
}

void retire(person& p) {
  // The flag sets one who retired apart from the dead, since both are marked not live. The person
  // screen words its note by it.
  p.addflag(Flag::Abdicated);
  p.setlive(false);
}

void give_up_office(person& p) {
  p.setjob(Post::None);
  p.setjobl(0);
}

/// Who has met the ruler, and who has shared her nights, now speaks of the new one.
void renew_acquaintances(const person& empress) {
  // The old marks are cleared from everyone first; run later, this loop would wipe out what the
  // steps below grant.
  for (const int id : dns::liveperson) {
    person& p = who(id);
    p.removeflag(Flag::MetRuler);
    p.removeflag(Flag::SpentNightWithRuler);
    if (p.has_high_grade()) p.addflag(Flag::MetRuler);
  }
  // Relies on the successor's own loyalties, which inherit_loyalties later clears.
  for (const int id : empress.loyalty.keys()) {
    if (person* known = dns::persons.find(id)) known->addflag(Flag::MetRuler);
  }
  if (person* spouse = spouse_of(empress)) spouse->addflag(Flag::SpentNightWithRuler);
  for (const int child : empress.cds0) {
    const int father = who(child).fa;
    if (dns::checklive(father) && both_adult(empress, father)) who(father).addflag(Flag::SpentNightWithRuler);
  }
}

void honour_dowagers(int predecessor) {
  for (person& p : dns::persons) {
    if (p.par != predecessor) continue;
    const int post = p.pjob() == Rank::FirstConsort ? Post::Dowager : Post::DowagerConsort;
    p.setjob(post);
    p.addhistory(History::BecameDowager, p.id, p.pjob(), post);
    p.oc = true;
  }
}

void move_children_into_clan(const person& predecessor) {
  for (const int id : predecessor.cds) {
    person& child = who(id);
    // Read before the rank is overwritten, as both the loss of office and the test of the spouse's
    // rank depend on it. A spouse holding some other rank keeps it.
    const bool was_heir = child.pjob() == Rank::Heir;
    if (!was_heir && child.pjob() != Rank::ImperialChild) continue;
    child.setpjob(Rank::Clansman);
    if (was_heir) give_up_office(child);
    person* spouse = spouse_of(child);
    if (spouse && spouse->pjob() == (was_heir ? Rank::HeirsSpouse : Rank::ImperialChildsSpouse)) {
      spouse->setpjob(Rank::ClansmansSpouse);
    }
  }
}

void crown(person& empress) {
  empress.addhistory(History::AscendedThrone, empress.id);
  empress.addpre(30);
  empress.setjob(Post::Ruler);
  empress.setpjob(Rank::None);
}

void raise_first_consort(person& spouse) {
  // The departure is recorded while the post and grade still stand; give_up_office then wipes
  // both.
  if (spouse.jobl() > 0) record_titled(History::LeftOfficeAsFirstConsort, spouse);
  give_up_office(spouse);
  spouse.setpjob(Rank::FirstConsort);
  spouse.pos = Place::Capital;
}

void raise_descendants(const person& empress) {
  for (const int id : empress.cds) {
    person& child = who(id);
    child.addhistory(History::BecameImperialChild, empress.id, id);
    child.setpjob(Rank::ImperialChild);
    if (person* spouse = spouse_of(child)) {
      spouse->setpjob(Rank::ImperialChildsSpouse);
      spouse->addhistory(History::BecameImperialInLaw, id, spouse->id);
    }
    for (const int grandchild : child.cds) {
      who(grandchild).setpjob(Rank::Clansman);
      if (person* spouse = spouse_of(who(grandchild))) spouse->setpjob(Rank::ClansmansSpouse);
    }
  }
}

// Clears one map of feelings and erases this person from the matching map of everyone named in it,
// so that the two sides agree. The arguments must be a true pair, such as `loyalty` with
// `reloyalty`.
template <class Feelings, class Mirror>
void forget_feelings(person& p, Feelings person::*feelings, Mirror person::*mirror) {
  for (const int id : (p.*feelings).keys()) {
    if (person* other = dns::persons.find(id)) {
      (other->*mirror).erase(p.id);
      other->oc = true;
    }
  }
  (p.*feelings).clear();
}

}  // namespace

void abdicate() {
  dns::cjobnum();
  if (dns::kingid() == -1) return;
  person& empress = ruler();
  retire(empress);
  for (const int id : dns::liveperson) {
    if (!dns::checklive(id) || who(id).par != empress.id) continue;
    retire(who(id));
    record_titled(History::RetiredWithRuler, id, empress.id);
  }
}

// An heir of 16 qualifies; one of 15 gives -1, the same answer as having no heir.
int heir_apparent() {
  const int heir = dns::repjobp(Rank::Heir);
  return dns::checklive(heir) && who(heir).age() >= reigning_age ? heir : -1;
}

void pass_throne(int successor) {
  person& empress = who(successor);
  // Taken before the seat changes hands below, after which kingid() no longer leads to the old
  // ruler.
  const int predecessor = dns::kingid();
  dns::jobp.change([successor](dns::PostHolders::Sets& posts) { posts.set(Post::Ruler, IdSet{successor}); });
  empress.oc = true;

  renew_acquaintances(empress);
  if (predecessor != -1) {
    honour_dowagers(predecessor);
    // Must come before crown and raise_descendants. An heir who succeeds her mother is first made
    // a Clansman and stripped of office here, then crown gives her the ruler's post and no rank.
    // Her spouse likewise passes through ClansmansSpouse before becoming first consort.
    move_children_into_clan(who(predecessor));
  }
  crown(empress);
  if (person* spouse = spouse_of(empress)) raise_first_consort(*spouse);
  dns::changefamipos(successor, Place::Capital, true);
  raise_descendants(empress);
  empress.setonstar(false);
  dns::cliveperson(true);
}

void inherit_loyalties(int successor, int predecessor) {
  person& empress = who(successor);
  forget_feelings(empress, &person::loyalty, &person::reloyalty);
  forget_feelings(empress, &person::love, &person::relove);
  if (predecessor == -1) return;

  const IdMap old_loyalties = who(predecessor).reloyalty;
  for (const auto& [id, loyalty] : old_loyalties) {
    if (id == successor || !dns::checklive(id)) continue;
    // The share is 0.15 * 0.75 of the old loyalty, so 80 becomes 9. The same total is written to
    // both records, which must agree.
    const int total = empress.reloyalty.value_or(id, 0) + to_int(loyalty * 0.15 * 0.75);
    who(id).loyalty.set(successor, total);
    who(id).oc = true;
    empress.reloyalty.set(id, total);
  }
}

// Takes the first free number: with "dyear1" and "dyear2" present, the new era is 3. The name and
// the starting year share one key, and the search looks only at `ints`, so both must be written.
// Proclaimed in year 12, the era begins in 13.
void proclaim_era(const std::string& name) {
  int era = 1;
  while (dns::ints.contains(key("dyear", era))) ++era;
  dns::helps[key("dyear", era)] = name;
  dns::ints[key("dyear", era)] = root::year() + 1;
}
