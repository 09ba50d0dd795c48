/*
 * Draws up a ranked list of thirty graduates and plays out what follows for them. The countdown
 * decides when an exam is due; holding it gathers those who pass, fills gaps with newly created
 * scholars and leaves the order in `root::keju`. Honouring and presenting read that list by index,
 * so both must come after the exam is held, and presenting empties it. Indexes 0 to 2, 3 to 12 and
 * 13 to 29 form the three classes.
 */
#include "court/offices/exam.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "court/offices/vacancies.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/life/creation.h"
#include "person/records.h"
#include "state/codes/department.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/departments.h"
#include "state/realm.h"
#include "state/store.h"

using root::keju;

namespace {

// ---- The exam

/// The spouse of an official stays at home, but for a few who are married to a better scholar of low grade.
float chance_of_passing(const person& p) {
  const person* spouse = spouse_in_office(p);
  if (!spouse) return 0.4f;
  return spouse->skill0() > p.skill0() && spouse->jobl() >= 6 ? 0.01f : 0;
}

bool passes(const person& p) {
  if (!may_enter_service(p) || !between(p.age(), 16, 46)) return false;
  if (p.hastag(Tag::Pregnant) || p.hasflag(Flag::BarredFromExam)) return false;
  // Only whole tens of `eff` count: 95 gives 9 points, so a `skill0` of 41 just reaches the 50
  // needed.
  const int connections = p.eff / 10;
  return chance(chance_of_passing(p)) && p.skill0() + static_cast<float>(connections) >= 50;
}

// Does nothing when the list already holds `up_to` people. With `schooling` at 10, a random 40
// becomes a `skill0` of 50.
void recruit_scholars(IdList& scholars, int up_to, int schooling) {
  while (scholars.size() < up_to) {
    person& scholar = who(dns::creatpersonjob(Post::None, Place::Capital));
    scholar.setskill0(static_cast<float>(schooling + random_through(40, 69)));
    scholars.push_back(scholar.id);
  }
}

// Candidates without positive merit go before the cut, so fewer than 30 may come back. The stable
// sort keeps equals in the order they came.
IdList ranked(IdList candidates) {
  const float cooperation = dns::getofficecoforuse(Department::Rites);
  const auto score = [cooperation](int id) { return merit(who(id), who(id).skill0(), cooperation); };
  candidates.remove_if([&](int id) { return score(id) <= 0; });
  std::ranges::stable_sort(candidates, std::greater{}, score);
  candidates.resize(std::min(candidates.size(), GraduateCount));
  return candidates;
}

/// By custom the third place goes to somebody young and comely.
void choose_third_place() {
  // Needs three graduates or more. The search begins at the third place, so a fitting third stays;
  // otherwise the first match behind trades places with the third, say index 7 with index 2, and
  // the rest keep theirs.
  const auto third = keju.begin() + 2;
  const auto comely =
      std::find_if(third, keju.end(), [](int id) { return who(id).age() <= 34 && !who(id).hastag(Tag::Ugly); });
  if (comely != keju.end()) std::iter_swap(third, comely);
}

// ---- Afterwards

void meet_ruler(person& p) {
  // The branches below are tried in order and at most one applies, so a past love hides a past
  // loyalty.
  const int king = dns::kingid();
  const bool adults = both_adult(p, ruler());
  const person* past_life = dns::persons.find(p.pastlife());
  if (adults && past_life && past_life->getlove(king) >= InLove && p.checkcanlove(king, false)) {
    record_titled(History::PastLifeLove, p, king);
    p.addlove(king, random_through(70, 89), true);
    p.addlo0(king, 30);
  } else if (past_life && past_life->getloyalty(king) >= 70) {
    record_titled(History::PastLifeLoyalty, p, king);
    p.setloyalty(king, past_life->getloyalty(king));
  } else if (ruler().didsave.contains(p.id)) {
    constexpr int ForASavedLife = -3;
    p.reben(king, ForASavedLife);
  } else if (adults && chance(0.1f) && p.checkfallin(king, true)) {
    p.addlo(king, random_through(20, 49));
    p.addhistory(History::GraduateSmittenWithRuler, p.id, king);
    p.addlove(king, random_through(40, 79), true);
  }
  // Set even when no branch applied, so `present_graduates` does not arrange a second meeting.
  p.addflag(Flag::MetRuler);
}

void watch_parade(person& onlooker) {
  for (int place = 0; place < FirstClassEnd; ++place) {
    const person& graduate = who(keju[place]);
    if (!chance(0.01f) || graduate.age() > 36 || !both_adult(onlooker, graduate)) continue;
    if (!onlooker.checkfallin(graduate.id, true)) continue;
    onlooker.addlo(graduate.id, random_through(5, 19));
    record_titled(History::SmittenWithGraduate, onlooker, place == 0 ? 1 : 2, graduate.id);
    onlooker.addlove(graduate.id, random_through(60, 89));
    return;
  }
}

bool may_take_pupils(const person& p) {
  return dns::checklive(p.id) && (p.jobl() > 3 || p.eff >= 1000) && p.pos == Place::Capital && p.apps.size() <= 10 &&
         p.age() >= 30;
}

// Greater `skill0` than the mentor's lowers 0.9 to 0.6, or 0.4 to 0.1 for a `Forbidding` graduate.
float chance_of_accepting(const person& graduate, const person& mentor) {
  if (graduate.getloyalty(mentor.id) < 0) return 0;
  const float willingness = graduate.hastag(Tag::Forbidding) ? 0.4f : 0.9f;
  return graduate.skill0() > mentor.skill0() ? willingness - 0.3f : willingness;
}

void offer_mentor(person& graduate, const IdList& mentors) {
  if (dns::checklive(graduate.ma) || graduate.checkshijia()) return;
  person& mentor = who(random_pick(mentors));
  // Only one mentor is drawn: if that one is family, or the 80% draw fails, no other is tried.
  if (dns::getfami(graduate.id, true, true).contains(mentor.id) || !chance(0.8f)) return;
  const bool accepts = chance(chance_of_accepting(graduate, mentor));
  if (accepts) {
    // Both ends of the bond are written together; `may_take_pupils` counts `apps`.
    graduate.ma = mentor.id;
    mentor.apps.insert(graduate.id);
    graduate.addlo(mentor.id, 60);
    mentor.addlo(graduate.id, 40);
  } else {
    addlo_both(graduate, mentor, -30);
  }
  const int entry = accepts ? History::GraduateTookMentor : History::GraduateRefusedMentor;
  record_for({graduate, mentor}, entry, titled(mentor), graduate.id);
  dns::addgossip(accepts ? Gossip::TookMentor : Gossip::RefusedMentor, graduate.id, mentor.id);
}

void find_mentors() {
  constexpr int sought_after = 14;
  IdList mentors = dns::liveperson;
  mentors.remove_if([](int id) { return !may_take_pupils(who(id)); });
  if (mentors.size() < 4) return;
  for (int place = 0; place < sought_after; ++place) offer_mentor(who(keju[place]), mentors);
}

}  // namespace

// Asking changes the countdown, so a second call in the fourth month would take off another year.
// From 3 it falls to 2, 1 and 0 over three exam seasons, is due at 0 and restarts at 3.
bool exam_falls_due() {
  if (root::month() != 4 || !dns::flags["pro0"]) return false;
  dns::ints["kejutime"] -= 1;
  if (dns::ints["kejutime"] >= 1) return false;
  dns::ints["kejutime"] = 3;
  return true;
}

void hold_exam() {
  IdList candidates;
  for (const int id : dns::liveperson) {
    if (passes(who(id))) candidates.push_back(id);
  }
  // An effect of 1.0 adds nothing, 1.5 adds 10 and 0.5 takes off 10.
  const int schooling = to_int(20 * dns::getofficeeffforuse(Department::Rites) - 20) + (dns::flags["pro3"] ? 10 : 0);
  // Recruits one more than there are places: 12 candidates get 19 recruits, 31 in all for 30
  // places.
  if (candidates.size() < GraduateCount) recruit_scholars(candidates, GraduateCount + 1, schooling);
  for (const int id : candidates) {
    who(id).pos = Place::Capital;
    who(id).oc = true;
  }
  keju = ranked(candidates);
  // Fills the places `ranked` left open. These scholars stand last, unsorted, and must be in
  // before the third place is chosen.
  recruit_scholars(keju, GraduateCount, schooling);
  choose_third_place();
  root::freeofficer.append(keju);
}

void honour_graduates() {
  for (int place = 0; place < keju.size(); ++place) {
    person& graduate = who(keju[place]);
    if (place < FirstClassEnd) {
      graduate.addpre(place == 0 ? 30 : 20);
      record_titled(History::TopGraduate, graduate, place + 1);
    } else {
      graduate.addpre(place < SecondClassEnd ? 15 : 10);
      record_titled(History::Graduated, graduate, place < SecondClassEnd ? 1 : 2);
    }
  }
}

void present_graduates() {
  for (const int id : keju) {
    // `passes` turns away anyone with this flag, which keeps graduates out of later exams.
    who(id).addflag(Flag::BarredFromExam);
    if (!who(id).hasflag(Flag::MetRuler)) meet_ruler(who(id));
  }
  // Runs over a copy and asks again who is alive, so changes to `dns::liveperson` on the way do
  // not upset the loop.
  for (const int id : IdList(dns::liveperson)) {
    person& p = who(id);
    if (dns::checklive(id) && p.job() != Post::Monk && p.pos == Place::Capital) watch_parade(p);
  }
  find_mentors();
  // Comes last, since the parade and the search for mentors still read the list.
  keju.clear();
}
