/*
 * Picks one event for a palace visit, then plays it out as faces and pages of text.
 * `choose_visit_event` leaves the event in `dns::partyevent` and its persons in `dns::partype`;
 * `play_visit_event` reads both, so it has to run second. The searches for a young man and for
 * spouses go through `dns::partyp`, which must hold those present beforehand. Playing changes
 * feelings, histories and even lives, so a choice is to be played once. `deliver_at_visit` creates
 * the child as a separate step.
 */
#include "court/visits/visit_events.h"

#include <cstdlib>
#include <utility>

#include "core/log.h"
#include "core/numbers.h"
#include "court/petitions/filing.h"
#include "court/visits/presence.h"
#include "court/visits/talk_lines.h"
#include "person/life/newborn.h"
#include "person/records.h"
#include "person/royal_family.h"
#include "state/codes/character.h"
#include "state/codes/death.h"
#include "state/codes/destination.h"
#include "state/codes/dispute.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

// ---- Choosing. Each finder gives the persons of its event, or nobody.

bool is_consorts_hall(int place) {
  return between(place, Destination::FirstConsortsHall, Destination::WorthyConsortsHall);
}

List<int> events_at(int place) {
  using namespace VisitEvent;
  // Tested first because this hall also lies within `is_consorts_hall`; it has no events between
  // rivals.
  if (place == Destination::FirstConsortsHall) return {YoungMan, Spouse, Owner};
  if (is_consorts_hall(place)) return {YoungMan, Owner, Spouse, Quarrel, Humiliation};
  if (place == Destination::Garden) return {YoungMan, Spouse, Quarrel, Humiliation};
  return {};
}

IdList find_young_man() {
  const int man = first_person(dns::partyp, [](const person& p) {
    // A beautiful man is sure to pass the last test; any other has a chance of 0.3, rolled anew
    // for each.
    return p.job() != Post::PalaceGuard && !p.hastag(Tag::Ill) && !p.hastag(Tag::Maimed) && is_possible_suitor(p) &&
           (p.hastag(Tag::Beautiful) || chance(0.3f));
  });
  return man == -1 ? IdList{} : IdList{man};
}

bool is_fond_spouse(const person& p) {
  return is_rulers_partner(p) && !p.hastag(Tag::Ill) && love_for_ruler(p) >= 30 && loyalty_to_ruler(p) >= 30;
}

/// The aloof play the zither, the spirited shoot, the gentle dance and the wily sing.
bool can_follow_pastime(const person& p) {
  if (p.cha == Character::Aloof) return !p.hastag(Tag::Maimed);
  if (p.cha == Character::Spirited) return !p.hastag(Tag::Blind) && !p.hastag(Tag::Maimed);
  return !p.hastag(p.cha == Character::Gentle ? Tag::Lame : Tag::Mute);
}

IdList find_spouses() {
  const int spouse = first_person(
      dns::partyp, [](const person& p) { return is_fond_spouse(p) && chance(0.3f) && can_follow_pastime(p); });
  if (spouse == -1) return {};
  const int intruder = first_person(dns::partyp, [spouse](const person& p) {
    return p.id != spouse && is_fond_spouse(p) && !p.hastag(Tag::Mute) && chance(0.3f);
  });
  // A list of one means that nobody intrudes; `play_visit_event` then reads the second person as
  // -1.
  return intruder == -1 ? IdList{spouse} : IdList{spouse, intruder};
}

IdList find_waiting_owner(int place) {
  const int owner = owner_of_place(place);
  return dns::checklive(owner) && love_for_ruler(who(owner)) >= 30 ? IdList{owner} : IdList{};
}

IdList find_rivals() {
  const IdList consorts = dns::getallwife();
  if (consorts.size() < 3) return {};
  const int a = random_pick(consorts);
  const int b = random_pick(consorts);
  // The two draws are independent, so with three consorts a third of them pick the same one twice,
  // and nothing happens. Goodwill prevents a quarrel only if it is mutual: 50 one way and 10 the
  // other still makes rivals.
  if (a == b || (who(a).getloyalty(b) >= 30 && who(b).getloyalty(a) >= 30)) return {};
  return {a, b};
}

IdList find_unequal_rivals() {
  IdList rivals = find_rivals();
  if (rivals.empty()) return {};
  const int lead = who(rivals[0]).eff - who(rivals[1]).eff;
  if (std::abs(lead) <= 100) return {};
  // With `eff` of 250 and 400 the lead is -150, which is wide enough, and the swap puts the 400
  // first. Callers take the first as the stronger.
  if (lead < 0) std::swap(rivals[0], rivals[1]);
  return rivals;
}

IdList find_persons_of(int event, int place) {
  if (event == VisitEvent::YoungMan) return find_young_man();
  if (event == VisitEvent::Spouse) return find_spouses();
  if (event == VisitEvent::Owner) return find_waiting_owner(place);
  return event == VisitEvent::Quarrel ? find_rivals() : find_unequal_rivals();
}

// ---- Playing

/// The ruler arrives, and the text "mevent" + `sequel` goes on.
Segments arrival(int place, int sequel) { return af("mevent000") + af("pal", place) + af("mevent", sequel); }

VisitScene meet_young_man(int place, person& man) {
  const int king = dns::kingid();
  // When this is true, an old bond or a rescue has already done its work. Only strangers may fall
  // in love below, and a monk never does.
  if (!meet_and_remember_ruler(man)) {
    const bool falls = man.checkfallin(king, true) && man.job() != Post::Monk;
    record_titled(falls ? History::MetRulerOnWalkAndFell : History::MetRulerOnWalk, man, king);
    if (falls) {
      man.addlove(king, random_through(70, 89), true);
      man.addlo(king, random_through(10, 29));
    }
  }
  ruler().addhistory(History::MetManOnWalk, titled(man));
  return {{man.id}, {af("mevent000") + af("pal", place) + af("mevent001"), af("mevent010")}};
}

VisitScene come_upon_spouse(int place, person& spouse, int intruder) {
  // `voiced` gives 1 to 4, so each voice has its own hundred of texts: 2 makes 200, with pages
  // from 201, 210 and 211, and 220 if the scene moves to the garden.
  const int texts = 100 * talk::voiced(1, spouse);
  VisitScene scene{dns::partype,
                   {arrival(place, texts + 1),
                    {af("mevent", texts + 10), title_and_name(spouse.id), af("mevent", texts + 11)}}};
  if (is_one_of(spouse.cha, Character::Aloof, Character::Spirited)) {
    scene.backdrop = dns::movebg[Destination::Garden];
    scene.pages.push_back(af("mevent", texts + 20));
  }
  if (intruder == -1) return scene;

  addlo_both(spouse, intruder, -5, false);
  record_titled(History::MomentInterrupted, spouse, dns::kingid(), titled(intruder));
  record_titled(History::InterruptedMoment, intruder, titled(spouse), dns::kingid());
  scene.pages.push_back({af("mevent500"), title_and_name(intruder), af("mevent501"), Name(spouse.id), af("mevent502")});
  return scene;
}

VisitScene find_owner_waiting(int place, int owner) {
  return {{owner}, {arrival(place, 601), {af("mevent610"), title_and_name(owner), af("mevent611")}}};
}

VisitScene overhear_quarrel(int place, int a, int b) {
  addlo_both(a, b, -10, false);
  record_for_both(History::ConsortsQuarrelled, a, b);
  ruler().addhistory(History::SawConsortsQuarrel, titled(a), titled(b));
  return {
      {a, b},
      {arrival(place, 701), {af("mevent710"), title_and_name(a), af("mevent711"), title_and_name(b), af("mevent712")}}};
}

void complain_of_humiliation(int stronger, int weaker) {
  // The search stops at the first who passes, so one complaint is filed at most. The weaker has
  // two rolls, 0.5 and then 0.05, together 0.525; others who dislike the stronger have 0.05.
  const int complainant = first_person(dns::getallwife(), [=](const person& p) {
    return p.id != stronger && p.getloyalty(stronger) < 0 && ((p.id == weaker && chance(0.5f)) || chance(0.05f));
  });
  if (complainant != -1) dns::addtempapply(Petition::Dispute, {Dispute::Humiliated, complainant, stronger, 1, weaker});
}

VisitScene witness_humiliation(int place, int stronger, int weaker) {
  addlo_both(stronger, weaker, -10);
  record_titled(History::CaughtHumiliating, stronger, dns::kingid(), titled(weaker));
  record_titled(History::SeenHumiliated, weaker, dns::kingid(), titled(stronger));
  ruler().addhistory(History::SawHumiliation, titled(stronger), titled(weaker));
  // Runs after `addlo_both`, so the grudge just caused counts towards a loyalty below zero.
  complain_of_humiliation(stronger, weaker);
  return {{stronger, weaker},
          {arrival(place, 801),
           {af("mevent810"), title_and_name(stronger), af("mevent811"), title_and_name(weaker), af("fullstop")},
           {af("mevent820"), Name(stronger), af("mevent821"), Name(weaker), af("mevent822")}}};
}

VisitScene attend_childbirth(int place, person& bearer) {
  // Ranges from 0.1 for a bearer neither frail nor ill to 0.4 for one who is both.
  const float risk = (bearer.hastag(Tag::Frail) ? 0.2f : 0.1f) * (bearer.hastag(Tag::Ill) ? 2.0f : 1.0f);
  for (int mark = Flag::Pregnancy0; mark <= Flag::Pregnancy9; ++mark) bearer.removeflag(mark);
  const int sex = chance(0.5f) ? Sex::Female : Sex::Male;
  // From here on `dns::partype` holds the bearer's id followed by the child's sex, so it must not
  // be read as a plain list of persons.
  dns::partype.push_back(sex);

  const std::string& child = af("pjob13_", sex);
  VisitScene scene{dns::partyp, {{arrival(place, 901), title_and_name(bearer.id), af("mevent902")}, af("mevent910")}};
  // The flag rules out death whatever the roll.
  if (chance(risk) && !bearer.hasflag(Flag::GiftedThisMonth)) {
    scene.faces.remove(bearer.id);
    scene.pages.push_back({af("mevent920"), Name(bearer.id), af("mevent921") + child + af("mevent922")});
    // Replaces the event, so that `dns::partyevent` tells a fatal birth from a happy one. Played
    // again, it would give no pages.
    dns::partyevent = VisitEvent::FatalChildbirth;
    bearer.dead(Death::Childbirth);
  } else {
    scene.pages.push_back({af("mevent930"), Name(bearer.id), af("mevent931") + child + af("mevent932_", sex)});
  }
  return scene;
}

}  // namespace

void choose_visit_event(int place) {
  // Both are cleared first, so a draw that finds nobody leaves no event instead of the last
  // visit's.
  dns::partype.clear();
  dns::partyevent = VisitEvent::None;
  const int owner = is_consorts_hall(place) ? owner_of_place(place) : -1;
  // A birth takes the place of the random draw. `attend_childbirth` removes this flag, so the same
  // pregnancy is not chosen again.
  if (dns::checklive(owner) && who(owner).hasflag(Flag::Pregnancy8)) {
    dns::partype = {owner};
    dns::partyevent = VisitEvent::Childbirth;
  } else if (const List<int> events = events_at(place); !events.empty()) {
    // One event is drawn; if its finder comes back empty, no other is tried.
    const int event = random_pick(events);
    debug_log(key("visit event drawn ", event));
    dns::partype = find_persons_of(event, place);
    if (!dns::partype.empty()) dns::partyevent = event;
  }
  debug_log(key("visit event ", dns::partyevent));
}

VisitScene play_visit_event(int place) {
  const int first = dns::partype.at_or(0, -1);
  const int second = dns::partype.at_or(1, -1);
  switch (dns::partyevent) {
    case VisitEvent::YoungMan:
      return meet_young_man(place, who(first));
    case VisitEvent::Spouse:
      return come_upon_spouse(place, who(first), second);
    case VisitEvent::Owner:
      return find_owner_waiting(place, first);
    case VisitEvent::Quarrel:
      return overhear_quarrel(place, first, second);
    case VisitEvent::Childbirth:
      return attend_childbirth(place, who(first));
    case VisitEvent::Humiliation:
      return witness_humiliation(place, first, second);
    default:
      return {dns::partyp, {}};
  }
}

int deliver_at_visit(person& bearer, int sex) {
  // `par0` is read and reset in one step, as `creatson` still needs the old value below.
  const int sire = std::exchange(bearer.par0, -1);
  bearer.removetag(Tag::Pregnant);
  for (const int flag : {Flag::Pregnancy8, Flag::Pregnancy9, Flag::ConceivedOutOfWedlock}) bearer.removeflag(flag);
  bearer.addflag(Flag::JustDelivered);

  const int id = dns::creatson(dns::kingid(), bearer.id, sex, sire, -1);
  // The pregnancy and `par0` are already gone by now, so calling again after a failure would not
  // have the sire any more.
  if (id == -1) return -1;
  if (!dns::liveperson.contains(id)) dns::liveperson.push_back(id);
  who(id).addflag(Flag::SkipsFirstBirthday);
  who(id).addpre(10);
  bearer.addpre(10);
  return id;
}
