// The naming of an heir and of a first consort.

#include "core/random.h"
#include "person/records.h"
#include "person/royal_family.h"
#include "realm/decrees.h"
#include "realm/proposals.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

/// One who likes the chosen well enough takes it badly only out of spite.
bool resents(const person& rival, int chosen, int goodwill_needed) {
  // The draw against blacknum is made only when goodwill suffices, because || stops at the first
  // true side. Goodwill exactly equal to the need counts as enough.
  return rival.getloyalty(chosen) < goodwill_needed || random_unit() * 100 < static_cast<float>(rival.blacknum);
}

// Reads the rank back from the person, so it must follow setpjob; called earlier, it would put the
// old rank in the history.
void record_new_rank(person& p) { p.addhistory(History::RaisedToRank, p.id, p.pjob()); }

// Call it once the new posts and ranks are set, since the index is rebuilt from them.
void update_household() {
  dns::reindex_posts_and_ranks();
  root::refreshyearout();
}

// A daughter must be alive, at least 12 and not the heir herself. With a need of 30, goodwill of
// 29 is resentment for certain, while 30 leaves it to the draw.
void stir_sisters(person& heir) {
  for (const int id : ruler().cds.keys()) {
    if (id == heir.id || !dns::checklive(id)) continue;
    person& sister = who(id);
    if (sister.age() < 12 || sister.sex != Sex::Female || !resents(sister, heir.id, 30)) continue;
    sister.addlo0(heir.id, -30);
    record_for({heir, ruler(), sister}, History::ResentedHeir, id, heir.id);
    dns::addgossip(Gossip::ResentsHeir, id, heir.id);
  }
}

// The need is 0 here, so a consort with neutral goodwill resents the choice only by the draw;
// below zero she does so for certain.
void stir_consorts(person& chosen) {
  for (const int id : dns::getallwife()) {
    if (id == chosen.id || !dns::checklive(id)) continue;
    person& rival = who(id);
    if (!resents(rival, chosen.id, 0)) continue;
    rival.addlo(chosen.id, -30);
    record_for({rival, chosen, ruler()}, History::ResentedFirstConsort, rival.pjob(), id, chosen.id);
  }
}

}  // namespace

Segments name_heir(int id) {
  person& heir = who(id);
  ruler().addhistory(History::HeirNamed, id);
  heir.setpjob(Rank::Heir);
  if (heir.age() > 15) heir.setjob(Post::Heir);
  heir.addlo(dns::kingid(), 30);
  record_new_rank(heir);
  heir.addpre(20);
  // The spouse may be absent, and is raised only while the heir's waitm is below 1.
  if (person* spouse = dns::persons.find(heir.par); spouse && heir.waitm < 1) {
    spouse->setpjob(Rank::HeirsSpouse);
    record_new_rank(*spouse);
  }
  stir_sisters(heir);
  update_household();
  // Every proposal to name an heir goes, whoever it names, including the one being carried out.
  // The caller must therefore not hold a reference into the list.
  withdraw_proposals([](const Record& content) { return content[0] == Proposal::NameHeir; });
  return {af("eventt202"), Name(id), af("eventt203")};
}

Segments name_first_consort(int id) {
  person& chosen = who(id);
  ruler().addhistory(History::TakenAsFirstConsort, id);
  chosen.setpjob(Rank::FirstConsort);
  record_new_rank(chosen);
  chosen.addlo(dns::kingid(), 30);
  chosen.addpre(20);
  ruler().par = id;
  chosen.setjob(Post::None);
  chosen.setjobl(0);
  update_household();
  stir_consorts(chosen);
  withdraw_proposals([](const Record& content) { return content[0] == Proposal::NameFirstConsort; });
  return {af("eventt218"), Name(id), af("eventt219")};
}
