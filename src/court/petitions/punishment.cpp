// What each punishment does to the offender and the offender's family.

#include "state/codes/punishment.h"
#include "core/numbers.h"
#include "core/random.h"
#include "court/offices/marks.h"
#include "court/offices/post_search.h"
#include "person/family.h"
#include "person/records.h"
#include "state/codes/death.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/screen_calls.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

// Asks exile to draw a province; any other value is taken as the place itself.
constexpr int AnyProvince = -1;

// Gives null for an id that is not among the living, so callers can test the pointer and leave out
// a check of their own.
person* living(int id) { return dns::checklive(id) ? &who(id) : nullptr; }

// Clears the ruler's side of the marriage, and does nothing when there is no ruler on record or
// the ruler's spouse is someone else.
void cease_to_be_rulers_spouse(const person& p) {
  person* king = dns::persons.find(dns::kingid());
  if (!king || king->par != p.id) return;
  king->par = -1;
  king->oc = true;
}

// The tie is stored on both persons, and each side is tested by itself because p can point at the
// ruler without being the ruler's own par.
void cut_tie_to_ruler(person& p) {
  cease_to_be_rulers_spouse(p);
  if (p.par == dns::kingid()) p.par = -1;
}

// ---- Officials

void fine(person& p) {
  // The amount depends on the offender's grade, so it is looked up in the table by jobl.
  const int amount = dns::joblmoney[p.jobl()];
  root::addmoney(amount);
  p.addpre(-3);
  record_titled(History::Fined, p, amount);
}

/// Only the ruler hears why her sentence came to nothing.
void tell_punisher(int npcid, const char* text_key) {
  if (npcid == Actor::Ruler) root::showtip(af(text_key));
}

// Grades count downwards to 9. With a heavy demotion of 3, grade 6 becomes 9 and stays in office,
// while grade 7 would reach 10 and loses the post. Persons without a grade, or who fall by rank,
// are left alone. carry_out takes its prestige whether or not the demotion goes through.
void demote_official(person& p, int grades, int npcid) {
  if (p.jobl() == 0 || falls_by_rank(p)) return;
  if (p.jobl() + grades > 9) return p.lostjob(npcid);
  // Demotion works through shared marks: old ones are cleared, the new one is set, the outcome is
  // previewed, and only then applied. Returning before the last step leaves the post as it was.
  clear_marks();
  if (!mark_demotion(p, grades)) return tell_punisher(npcid, "cantchangejob");
  if (preview_post_changes(npcid).overbearing != -1) return tell_punisher(npcid, "bahupunish");
  apply_post_changes(npcid);
}

void demote_consort(person& p) {
  clear_marks();
  if (!mark_demotion(p, 1)) return;
  preview_rank_changes();
  apply_rank_changes();
}

void cane(person& p) {
  p.addpre(-3);
  record_titled(History::Caned, p);
  dns::addgossip(Gossip::PunishedInPublic, p.id);
}

// ---- Disgrace and death

int random_province() { return to_int(random_float(1, 9.99f)); }

// Common to exile, bondage and execution. The tie to the ruler goes first, so that p.par no longer
// leads to the ruler when the callers go on to look for a spouse.
void strip_of_everything(person& p, int npcid, int place, int rank) {
  cut_tie_to_ruler(p);
  p.lostjobwithmoney(npcid);
  p.pos = place;
  p.setpjob(rank);
}

// A rank held through marriage falls with the offender; a spouse whose rank is not in marrypjob1
// keeps it.
void strip_spouse_of_married_rank(const person& p) {
  person* spouse = living(p.par);
  if (spouse && dns::marrypjob1.contains(spouse->pjob())) spouse->setpjob(Rank::None);
}

void exile(person& p, int npcid, int place) {
  strip_of_everything(p, npcid, place == AnyProvince ? random_province() : place, Rank::Exile);
  strip_spouse_of_married_rank(p);
  p.addpre(-30);
  p.blacknum += random_below(50);
  // Recorded last because p.pos must already hold the province, which may have been drawn at
  // random.
  p.addhistory(History::Exiled, p.id, p.pos);
}

void enslave(person& p, int npcid) {
  strip_of_everything(p, npcid, Place::Capital, Rank::Bondservant);
  strip_spouse_of_married_rank(p);
  p.addpre(-50);
  p.blacknum += random_below(80);
  p.addhistory(History::MadeBondservant, p.id);
}

// Rank and history are settled before dead is called. The rank is Exile for a plain execution and
// Bondservant when the kin are punished too.
void execute(person& p, int npcid, int rank) {
  strip_of_everything(p, npcid, Place::Capital, rank);
  p.addpre(-50);
  p.addhistory(History::Executed, p.id);
  p.dead(Death::Other);
}

void shame_spouse_and_children(const person& p) {
  IdList family{p.par};
  family.append(p.cds);
  for (const int id : family) {
    if (id != dns::kingid() && dns::checklive(id)) who(id).addpre(-20);
  }
}

// Spares the ruler and the ruler's children. The other living kin either suffer the full
// punishment or, where canfami3 says no, lose 20 prestige. The kin go through person::punish
// again, but with exile or bondage, which do not reach out to further kin, so this goes one level
// deep.
void punish_kin(const person& p, int punishment, int npcid) {
  const person* king = dns::persons.find(dns::kingid());
  for (const int id : dns::getfami3withpunish(p.id)) {
    if (!dns::checklive(id) || (king && (id == king->id || king->cds.contains(id)))) continue;
    if (who(id).canfami3()) {
      who(id).punish(punishment, npcid, AnyProvince);
    } else {
      who(id).addpre(-20);
    }
  }
}

/// The hardened bear it better.
void risk_dying_of_it(person& p) {
  if (p.age() < 10 || !dns::checklive(p.id)) return;
  // A blacknum of 0 gives 10 percent and 50 gives 5; from 91 upwards the division leaves 0. Exile,
  // bondage and confiscation may raise blacknum beforehand and so lower the risk.
  const int percent = (100 - p.blacknum) / 10;
  if (random_unit() * 100 >= static_cast<float>(percent)) return;
  p.addhistory(History::DiedOfPunishment, p.id);
  p.dead(Death::Other);
  dns::addgossip(Gossip::DiedInMisery, p.id);
}

// ---- The clan and the palace

bool married_into_clan(const person& p) {
  return is_one_of(p.pjob(), Rank::HeirsSpouse, Rank::PrincesSpouse, Rank::ImperialChildsSpouse,
                   Rank::PrincesHeirsSpouse, Rank::ClansmansSpouse);
}

// A waitm of 1 or more means a betrothal, which does not count here.
person* wedded_spouse(const person& p) { return p.waitm < 1 ? living(p.par) : nullptr; }

void demote_with_spouse(person& p, int old_rank, int rank, float prestige) {
  p.setpjob(rank);
  p.addpre(prestige);
  p.addhistory(History::DemotedWithSpouse, p.id, old_rank, rank);
}

// The entry goes to the prince's partner when there is one, otherwise to the heir. The heir's
// spouse steps down only from the rank that came with the heir.
void disinherit(const person& prince, person& heir) {
  heir.setpjob(Rank::Clansman);
  heir.addpre(-20);
  (prince.par != -1 ? who(prince.par) : heir).addhistory(History::HeirOfLostPrincedom, prince.id, heir.id);
  person* spouse = living(heir.par);
  if (spouse && spouse->pjob() == Rank::PrincesHeirsSpouse) {
    demote_with_spouse(*spouse, Rank::PrincesHeirsSpouse, Rank::ClansmansSpouse, -10);
  }
}

void strip_princedom(person& p) {
  p.addpre(-30);
  // A child of the ruler falls back to imperial child, anyone else to clansman, and a wedded
  // spouse moves to the matching rank.
  const bool rulers_child = p.mo == dns::kingid();
  p.setpjob(rulers_child ? Rank::ImperialChild : Rank::Clansman);
  if (person* spouse = wedded_spouse(p)) {
    const int rank = rulers_child ? Rank::ImperialChildsSpouse : Rank::ClansmansSpouse;
    demote_with_spouse(*spouse, Rank::PrincesSpouse, rank, -20);
  }
  p.addhistory(History::LostPrincedom, p.id);
  for (const int id : p.cds.keys()) {
    if (dns::checklive(id) && who(id).pjob() == Rank::PrincesHeir) disinherit(p, who(id));
  }
}

// The prestige is taken from any living spouse, but the rank only from one who holds it by
// marrying into the clan.
void expel_spouse(const person& p, float prestige) {
  person* spouse = living(p.par);
  if (!spouse) return;
  spouse->addpre(prestige);
  if (married_into_clan(*spouse)) spouse->setpjob(Rank::None);
}

// Reaches two generations, with the loss shrinking by distance: children lose 30, their spouses
// and the grandchildren 20, the grandchildren's spouses 10.
void expel_descendants(const person& p) {
  for (const int id : p.cds) {
    person& child = who(id);
    if (is_one_of(child.pjob(), Rank::PrincesHeir, Rank::Clansman)) child.setpjob(Rank::None);
    child.addpre(-30);
    expel_spouse(child, -20);
    child.addhistory(History::ExpelledWithParent, p.id, id);
    for (const int grandchild_id : child.cds) {
      person& grandchild = who(grandchild_id);
      if (grandchild.pjob() == Rank::Clansman) grandchild.setpjob(Rank::None);
      grandchild.addpre(-20);
      expel_spouse(grandchild, -10);
    }
  }
}

// The offender's own rank must stay in place until the end, because the history entry and the
// marriage test both read it.
void expel_from_clan(person& p) {
  cut_tie_to_ruler(p);
  // The test for -1 keeps a person without a recorded mo from matching a ruler id that is itself
  // -1.
  if (p.mo != -1 && p.mo == dns::kingid()) {
    ruler().cds.erase(p.id);
    ruler().oc = true;
    p.mo = -1;
  }
  p.addhistory(History::ExpelledFromClan, p.pjob(), p.id);
  expel_spouse(p, -20);
  person* spouse = living(p.par);
  // Covers an offender who married in. It relies on a clan member's rank code lying one below that
  // of the matching spouse, and ends the marriage when the pair fits.
  if (spouse && married_into_clan(p) && spouse->pjob() == p.pjob() - 1) {
    record_for({p, *spouse}, History::MarriageEndedByExpulsion, p.pjob(), p.id, spouse->pjob(), spouse->id);
    p.breakmarry(true);
  }
  expel_descendants(p);
  p.setpjob(Rank::None);
  p.addpre(-40);
}

void depose(person& p, int old_rank, int rank, float prestige) {
  p.setpjob(rank);
  p.addpre(prestige);
  record_for({p, ruler()}, History::Deposed, old_rank, p.id, rank);
}

// Clears the ruler's side alone: the deposed keeps par pointing at the ruler and goes on as a
// consort of lower rank.
void depose_first_consort(person& p, int rank, float prestige) {
  cease_to_be_rulers_spouse(p);
  depose(p, Rank::FirstConsort, rank, prestige);
}

// A betrothed has no rank to lose yet, so only a wedded spouse holding the heir's spouse rank is
// moved down.
void depose_heir(person& p) {
  p.setjob(Post::None);
  p.setjobl(0);
  depose(p, Rank::Heir, Rank::ImperialChild, -50);
  person* spouse = wedded_spouse(p);
  if (!spouse || spouse->pjob() != Rank::HeirsSpouse) return;
  spouse->setpjob(Rank::ImperialChildsSpouse);
  spouse->addhistory(History::DemotedWithDeposedHeir, p.id, spouse->id, Rank::HeirsSpouse, Rank::ImperialChildsSpouse);
}

// Pardon has no case and falls to the default, so its effect is limited to the loyalty change made
// in punish.
void carry_out(person& p, int punishment, int npcid, int place) {
  switch (punishment) {
    case Punishment::Fine: return fine(p);
    case Punishment::Demotion: falls_by_rank(p) ? demote_consort(p) : demote_official(p, 1, npcid); return p.addpre(-5);
    case Punishment::HeavyDemotion: demote_official(p, 3, npcid); return p.addpre(-10);
    case Punishment::Dismissal: p.lostjob(npcid); return p.addpre(-10);
    case Punishment::Confiscation:
      p.lostjobwithmoney(npcid);
      p.blacknum += random_below(20);
      return p.addpre(-20);
    case Punishment::Exile: return exile(p, npcid, place);
    case Punishment::Bondage: return enslave(p, npcid);
    case Punishment::Execution: execute(p, npcid, Rank::Exile); return shame_spouse_and_children(p);
    case Punishment::ExecutionKinExiled:
      execute(p, npcid, Rank::Bondservant);
      return punish_kin(p, Punishment::Exile, npcid);
    case Punishment::ExecutionKinEnslaved:
      execute(p, npcid, Rank::Bondservant);
      return punish_kin(p, Punishment::Bondage, npcid);
    case Punishment::StripPrincedom: return strip_princedom(p);
    case Punishment::ExpelFromClan: return expel_from_clan(p);
    case Punishment::DeposeFirstConsort: return depose_first_consort(p, Rank::LesserConsort, -30);
    case Punishment::DeposeToAttendant: return depose_first_consort(p, Rank::Attendant, -50);
    case Punishment::DeposeHeir: return depose_heir(p);
    case Punishment::Caning: return cane(p);
    default: return;
  }
}

}  // namespace

// num indexes punishlo, so it must be a valid punishment code whenever someone is named as
// punisher. The loyalty change comes first, while the offender is still untouched by the sentence.
void person::punish(int num, int npcid, int temppos) {
  if (npcid != Actor::Nobody) addlo(npcid == Actor::Ruler ? dns::kingid() : npcid, dns::punishlo[num]);
  carry_out(*this, num, npcid, temppos);
  // Relies on the order of the punishment codes. Someone already executed is within the range too,
  // but is turned away by the living check.
  if (between(num, Punishment::Confiscation, Punishment::DeposeHeir)) risk_dying_of_it(*this);
  dns::reindex_posts_and_ranks();
}
