// The month of someone who has left the court: found, lost for good, or turning up again years later.

#include "core/numbers.h"
#include "core/random.h"
#include "person/family.h"
#include "person/household.h"
#include "person/kinship.h"
#include "person/life/creation.h"
#include "person/life/leaving.h"
#include "person/month/groups.h"
#include "person/month/service.h"
#include "person/records.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace monthly {
namespace {

// Settles one month for a person who is away, with live_far_from_court choosing at most one
// course. A fresh mishap leads through settle_disappearance to be_found or be_lost, and the mishap
// flags are cleared whichever is taken. Being lost creates a second record, the stray, whose oid
// points back to the old one, while nid on the old one names its new self. Much later
// turn_up_again either joins the two in come_home or lets an impostor claim the place.
constexpr int NoMishap = -1;

/// How the person went missing, numbered 3 to 6 as the history entries word it.
int mishap_of(const person& p) {
  // The flags are consecutive codes, so the offset gives the number: the first flag yields 3, the
  // next 3 + 1 = 4. If several are set, the lowest wins.
  for (int flag = Flag::MissingAfterAttack; flag <= Flag::MissingAfterAccident; ++flag) {
    if (p.hasflag(flag)) return 3 + flag - Flag::MissingAfterAttack;
  }
  return NoMishap;
}

/// Where the rescuer was passing.
int random_spot() { return to_int(random_float(1, 6.99f)); }

int random_place() { return to_int(random_float(0, 9.99f)); }

// ---- Found

void be_rescued_by_acquaintance(person& p, person& rescuer, int mishap) {
  dns::addgossip(Gossip::SavedLife, rescuer.id, p.id);
  record_titled(History::RescuedByAcquaintance, p, mishap, titled(rescuer));
  record_titled(History::RescuedAcquaintance, rescuer, random_spot(), titled(p));
  p.ben = rescuer.id;
  // The two sides differ: the rescued draws 0 to 89 once checkfallin agrees, while the rescuer
  // must first pass a 30% chance and then gets a fixed 70.
  if (p.checkfallin(rescuer.id, false)) p.addlove(rescuer.id, random_through(0, 89));
  if (chance(0.3f) && rescuer.checkfallin(p.id, true)) rescuer.addlove(p.id, 70);
}

// Unlike a rescue by an acquaintance, this leaves ben alone, notes the rescued in didsave, and
// gives the rescuer's history only the sex of the one saved.
void be_rescued_by_stranger(person& p, person& rescuer, int mishap) {
  dns::addgossip(Gossip::RescuedByStranger, p.id);
  rescuer.didsave.push_back(p.id);
  record_titled(History::RescuedByStranger, p, mishap);
  record_titled(History::RescuedStranger, rescuer, random_spot(), p.sex);
}

void be_found(person& p, person& rescuer, int mishap) {
  p.setleave(false);
  if (is_rulers_child(p) || is_one_of(p.pjob(), Rank::Prince, Rank::PrincesHeir) || p.bahu()) {
    dns::addevent(Event::CameBack, p.id);
  }
  p.addlo(rescuer.id, 50);
  // What counts is whether the rescuer knows the missing person, not the reverse.
  if (rescuer.checkknow(p.id)) {
    be_rescued_by_acquaintance(p, rescuer, mishap);
  } else {
    be_rescued_by_stranger(p, rescuer, mishap);
  }
}

// ---- Lost

void drift_into_new_life(const person& lost, person& stray) {
  const float fate = random_unit();
  // A low draw that fails these conditions falls through to the next test. With a fate of 0.2, an
  // adult man of 35 is too old for service but can still enter the temple, and a woman of 35
  // starts anew.
  if (fate < 0.4f && is_adult(lost) && lost.age() < 30 && !lost.hastag(Tag::Ugly)) {
    stray.pos = random_place();
    const int post = draw_household_post(lost);
    stray.setjob(post);
    stray.addhistory(History::SoldIntoService, stray.id, lost.pos, post);
  } else if (fate < 0.6f && is_adult(lost) && lost.sex == Sex::Male && !lost.hastag(Tag::Pregnant)) {
    stray.pos = random_place();
    stray.setjob(Post::Monk);
    stray.addhistory(History::TakenIntoTemple, stray.id, lost.pos);
  } else {
    stray.addhistory(History::StartedLifeAnew, stray.id);
  }
}

void be_taken_in(person& stray, person& host) {
  stray.addhistory(History::TakenInAndNamed, titled(host), stray.id);
  stray.changelastname(host.id);
  dns::addgossip(Gossip::TookInStranger, host.id);
  record_titled(History::TookInNamelessStranger, host, random_spot(), stray.id);
  stray.addlo(host.id, random_through(30, 89));
  host.addlo(stray.id, random_through(30, 59));
  stray.setmaster(host.id);
  if (stray.checkfallin(host.id, false)) stray.addlove(host.id, random_through(0, 89));
  if (chance(0.3f) && host.checkfallin(stray.id, true)) host.addlove(stray.id, random_through(0, 89));
}

void be_lost(person& p, person& passer_by) {
  dns::addgossip(Gossip::GoneForGood, p.id);
  // The spouse is looked up only after checklive passes, and a waitm of 1 or more skips the
  // mourning.
  if (dns::checklive(p.par) && p.waitm < 1) {
    person& spouse = who(p.par);
    spouse.mourning = 36;
    spouse.addhistory(History::SpouseGivenUpForLost, p.id);
  }
  person& stray = who(dns::leaveperson(p.id, true));
  // This back link is what outlives_new_self compares with the old record's id.
  stray.setoid(p.id);
  stray.addtag(Tag::MemoryLost);
  stray.addflag(Flag::ReappearedWithoutMemory);
  stray.addhistory(History::WokeWithoutMemory);
  // A passer-by who knows the person never takes them in as a nameless stranger; one who doesn't
  // still leaves them to drift 30% of the time.
  if (passer_by.checkknow(p.id) || chance(0.3f)) {
    drift_into_new_life(p, stray);
  } else {
    be_taken_in(stray, passer_by);
  }
}

void settle_disappearance(person& p, int mishap) {
  const float luck = random_unit();
  person& passer_by = who(dns::getben(p.id));
  // Someone whose own oid is set is already a new self and is found whatever the draw, so no
  // further life is split off. With a luck of 0.8, only an oid of -1 leads to be_lost.
  if (luck <= 0.6f || p.oid() != -1) {
    be_found(p, passer_by, mishap);
  } else {
    be_lost(p, passer_by);
  }
  // Left in place, these flags would make mishap_of report the same mishap next month and settle
  // it again.
  for (int flag = Flag::MissingAfterAttack; flag <= Flag::MissingAfterAccident; ++flag) p.removeflag(flag);
  p.removeflag(Flag::MissingButAlive);
}

// ---- Turning up again

void welcome_claimant(const person& p, person& claimant, person& head) {
  dns::addgossip(Gossip::MissingOneFound, p.id);
  const Record entry = record_of(History::ClaimantTakenIn, titled(claimant), p.id);
  claimant.addhistory(entry);
  for (const int parent : {p.fa.value(), p.mo.value()}) {
    if (dns::checklive(parent)) who(parent).addhistory(entry);
  }
  // The head may be a parent, who has been dealt with in the loop, so this avoids a second copy.
  if (head.id != p.fa && head.id != p.mo) head.addhistory(entry);
}

void come_home(person& p, person& head) {
  person& wanderer = who(p.nid());
  wanderer.pos = head.pos;
  p.removeflag(Flag::LostAndLivingOn);
  welcome_claimant(p, wanderer, head);
  p.setreturn(wanderer.id, false);
  // The two lives are one again: should the person go missing once more, nobody carries this one on.
  p.setnid(-1);
  wanderer.setoid(-1);
}

/// The most wicked of the relatives near the head of the family who bear the head no love; null when there is none.
const person* likeliest_schemer(const person& head) {
  const person* schemer = nullptr;
  for (const int id : dns::getfami(head.id, false, true)) {
    if (!dns::checklive(id)) continue;
    const person& relative = who(id);
    if (relative.pos != head.pos || relative.getloyalty(head.id) > 29) continue;
    // Starting from 0 leaves out anyone whose blacknum is not positive, and a tie keeps the
    // earlier relative: of 40, 70 and 70, the first 70 is chosen.
    if (relative.blacknum > (schemer ? schemer->blacknum : 0)) schemer = &relative;
  }
  return schemer;
}

void be_impersonated(person& p, person& head) {
  const person* schemer = likeliest_schemer(head);
  if (schemer && percent_chance(schemer->blacknum)) p.fakeid1 = schemer->id;
  person& impostor = who(dns::creatperson(p.sex, 0, p.age()));
  p.fakeid = impostor.id;
  impostor.blacknum = random_through(70, 99);
  impostor.addhistory(History::TurnedUpAsCommoner, impostor.id);
  impostor.pos = head.pos;
  if (chance(0.7f)) {
    welcome_claimant(p, impostor, head);
    p.setfake(impostor.id);
    return;
  }
  // A rejected claim clears both ids, so a later return can draw an impostor again. After an
  // accepted one fakeid stays set, and turn_up_again then goes straight to come_home.
  p.fakeid = -1;
  p.fakeid1 = -1;
  impostor.addlo(p.id, -80);
  record_titled(History::ClaimantTurnedAway, impostor, p.id);
}

void turn_up_again(person& p) {
  // The new self may not exist yet; come_home looks up nid without checking it, so it has to be
  // filled in first.
  if (p.nid() == -1) {
    p.setnid(dns::leaveperson(p.id, false));
    who(p.nid()).addhistory(History::TurnedUpAsCommoner, p.nid());
  }
  person& head = who(dns::getboss(p.id));
  if (p.fakeid != -1 || p.pastlife() != -1 || chance(0.9f)) {
    come_home(p, head);
  } else {
    be_impersonated(p, head);
  }
}

/// The new self has died and this record was not ended with it, as in a game saved before the two ended together.
/// A new self that went back into a record (`toid`) has not died: it lives on in that record.
bool outlives_new_self(const person& p) {
  const person* new_self = dns::persons.find(p.nid());
  // The link must hold in both directions: a new self whose oid no longer names this person does
  // not end the record.
  return new_self && new_self->oid() == p.id && !new_self->live() && new_self->toid() == -1;
}

}  // namespace

void live_far_from_court(person& p) {
  if (outlives_new_self(p)) {
    dns::fade_away(p);
  } else if (const int mishap = mishap_of(p); mishap != NoMishap) {
    settle_disappearance(p, mishap);
  } else if (p.hasflag(Flag::LostAndLivingOn) && between(p.age(), 15, 35) && chance(0.002f)) {
    // At 0.002 a call, twelve monthly calls add up to a chance of about 2.4%.
    turn_up_again(p);
  }
}

}  // namespace monthly
