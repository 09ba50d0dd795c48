// What passes between mentors and pupils, and between those who study together.

#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/store.h"

namespace monthly {
namespace {

using dns::checklive;

// Equal skills count as letters.
bool teaches_letters(const person& mentor) { return mentor.skill0() >= mentor.skill1(); }

// The best pupil found so far in one age group. As skill starts at 0 and must be beaten, a pupil
// with a skill of 0 is never chosen and the pointer stays null.
struct Favourite {
  person* pupil = nullptr;
  float skill = 0;
};

void hand_down_learning(person& mentor, person& pupil) {
  addlo_both(mentor, pupil, 50);
  pupil.addskill0(5);
  dns::addgossip(Gossip::FavouritePupil, pupil.id, mentor.id);
  const int deed = teaches_letters(mentor) ? History::HandedDownWritings : History::HandedDownArtOfWar;
  record_for({mentor, pupil}, deed, titled(mentor), pupil.id);
}

// The everyday counterpart of hand_down_learning, worth 5 loyalty each way rather than 50. One
// time in 10 the mentor calls on the family; otherwise the entry follows what the mentor teaches.
void encourage(person& mentor, person& pupil) {
  addlo_both(mentor, pupil, 5);
  if (chance(0.1f)) {
    record_for({mentor, pupil}, History::CalledOnPupilsFamily, titled(mentor), pupil.id);
    mentor.famiban(pupil.id, false);
  } else if (teaches_letters(mentor)) {
    record_for({mentor, pupil}, History::EssayPraisedByMentor, pupil.id, mentor.id);
  } else {
    record_for({mentor, pupil}, History::CoachedInArchery, titled(mentor), pupil.id);
  }
}

/// A day spent on one of `deeds` makes friends of the two, and of adults perhaps more.
void grow_close(person& p, person& mate, int kinship, const List<int>& deeds) {
  // Each side draws its own amount, so the two loyalties grow unequally. Love is likewise rolled
  // for each side apart and may end up one-sided.
  p.addlo(mate.id, random_below(5, 20));
  mate.addlo(p.id, random_below(5, 20));
  const int deed = random_pick(deeds);
  record_for({p, mate}, deed, titled(p), kinship, mate.id);
  if (p.checkfallin(mate.id, false) && chance(0.3f)) p.addlove(mate.id, random_below(20, 50));
  if (mate.checkfallin(p.id, false) && chance(0.3f)) mate.addlove(p.id, random_below(20, 50));
}

/// What `fellow` is to `p`.
int school_kinship(const person& fellow, const person& p) {
  // Somebody who is not older than p counts as younger, equals included.
  const bool male = fellow.sex == Sex::Male;
  if (fellow.isoldthan(p.id)) return male ? Kinship::ElderFellowPupilMale : Kinship::ElderFellowPupilFemale;
  return male ? Kinship::YoungerFellowPupilMale : Kinship::YoungerFellowPupilFemale;
}

}  // namespace

// Pupils to whom p has at least 1 loyalty are split at the age of 20, and the most skilled of each
// group is kept. The young must be in the same place as the mentor, while the grown may be
// anywhere.
void favour_pupil(person& p) {
  Favourite young;
  Favourite grown;
  for (const int id : p.apps) {
    if (!checklive(id) || p.getloyalty(id) < 1) continue;
    person& pupil = who(id);
    if (pupil.age() <= 20 && pupil.pos != p.pos) continue;
    const float skill = teaches_letters(p) ? pupil.skill0() : pupil.skill1();
    Favourite& best = pupil.age() <= 20 ? young : grown;
    if (skill > best.skill) best = {&pupil, skill};
  }
  // A grown skill above the young one is above 0, so grown.pupil cannot be null here. With 70
  // against 60 the grown pupil is favoured 1 time in 10; in the other 9 the young one is
  // encouraged instead.
  if (grown.skill > young.skill && chance(0.1f)) return hand_down_learning(p, *grown.pupil);
  if (young.pupil) encourage(p, *young.pupil);
}

// The mentor is looked up without a check, so call this only for a person who has one.
void honour_mentor(person& p) {
  person& mentor = who(p.ma);
  addlo_both(mentor, p, 10);
  const int gift = teaches_letters(mentor) ? History::GaveMentorRareBook : History::GaveMentorFineBow;
  record_for({p, mentor}, gift, titled(p), mentor.id);
}

void bond_with_companion(person& p) {
  // The first companion gives way when dead or elsewhere, or on a coin toss if the second is
  // alive. checklive(p.fr0) stands first so that the place is read only for a living person. The
  // choice is tested again below, and if that companion is elsewhere the month passes without a
  // meeting.
  const bool second = !checklive(p.fr0) || (chance(0.5f) && checklive(p.fr1)) || who(p.fr0).pos != p.pos;
  const int companion = second ? p.fr1 : p.fr0;
  if (!checklive(companion) || who(companion).pos != p.pos) return;
  grow_close(p, who(companion), Kinship::Companion,
             {History::RodeWithCompanion, History::StudiedLateTogether, History::PlayedTruantTogether,
              History::SchoolmateTookBlame});
}

void study_with_fellow_pupil(person& p) {
  const person& mentor = who(p.ma);
  // Read only to pick one, before anything else happens, so one list serves every pupil's month.
  thread_local IdList fellows;
  // The list outlives the call and still holds the fellows of the pupil before.
  fellows.clear();
  for (const int id : mentor.apps) {
    if (id != p.id && checklive(id) && who(id).pos == p.pos) fellows.push_back(id);
  }
  if (fellows.empty()) return;
  person& fellow = who(random_pick(fellows));
  const int kinship = school_kinship(fellow, p);
  // A fellow writes the essay only under a mentor of letters and only if at least as skilled as p.
  // Then p alone gains loyalty, and the return skips the shared day below.
  if (percent_chance(p.blacknum / 2) && teaches_letters(mentor) && fellow.skill0() >= p.skill0()) {
    p.addlo(fellow.id, random_below(1, 10));
    return record_for({p, fellow}, History::SchoolmateWroteEssay, kinship, fellow.id, p.id);
  }
  grow_close(p, fellow, kinship,
             {History::StudiedLateTogether, History::PlayedTruantTogether, History::SchoolmateTookBlame,
              History::DebatedWithSchoolmate, History::AiredMentorsBooks});
}

}  // namespace monthly
