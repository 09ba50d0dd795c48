/*
 * Makes new people, either from nothing, as recruits for a post, or as the new identity of
 * somebody who left. creatperson is the base of all three: sex, origins, face, character, traits,
 * age and skills are drawn in that order, because later draws read earlier results. creatpersonjob
 * first looks for a departed person who fits and falls back on a stranger. leaveperson draws a
 * complete new person and then overwrites most of it with the old one's values, linking the two
 * through nid and oid.
 */
#include "person/life/creation.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "person/life/faces.h"
#include "person/life/identity.h"
#include "person/person.h"
#include "state/codes/character.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

/// The list of surnames ends with those of the two foreign courts and of the far land.
constexpr int reserved_surnames = 3;
// With 100 surnames this is 97: 97 goes to the northern court, 98 to the southern and 99 to the
// far land, while ordinary people draw from those below.
int first_reserved_surname() { return dns::namel.size() - reserved_surnames; }

int unused_id() {
  // Starts just past the count and walks up over taken ids. With ids 1, 2 and 4 it tries 4 and
  // settles on 5; the gap at 3 is not filled.
  int id = dns::persons.size() + 1;
  while (dns::persons.contains(id)) ++id;
  return id;
}

int random_sex() { return chance(0.5f) ? Sex::Female : Sex::Male; }

void draw_origins(person& p) {
  p.birthm = random_through(1, 12);
  // Stopping at 28 keeps the day valid in every month.
  p.birthd = random_through(1, 28);
  p.prov = random_through(Place::Capital, Place::Shuzhou);
  p.blacknum = random_below(50);
  if (chance(0.01f)) p.blacknum = random_below(50, 100);
  p.namel = random_below(first_reserved_surname());
  // Given names come from a list for each sex, so p.sex must be set before this runs.
  p.namef = random_below((p.sex == Sex::Male ? dns::namef3 : dns::namef4).size());
}

void draw_character(person& p) {
  p.cha = random_through(Character::Aloof, Character::Gentle);
  if (chance(0.05f)) p.cha = Character::Wily;
  dns::facetocha(p.id);
  if (p.cha == Character::Aloof && chance(0.05f)) p.tags.insert(Tag::Forbidding);
  if (p.cha == Character::Gentle && chance(0.05f)) p.tags.insert(Tag::Affable);
}

// Tests only traits already held. draw_traits goes through the tags in rising order, so a pair is
// caught when the tag named in a case comes up after its opposite.
bool contradicts_traits(const person& p, int tag) {
  switch (tag) {
    case Tag::Frail: return p.hastag(Tag::Robust);
    case Tag::Ugly: return p.hastag(Tag::Beautiful);
    case Tag::Forbidding: return p.hastag(Tag::Affable);
    case Tag::Dull: return p.hastag(Tag::Clever);
    case Tag::MartialGenius:
    case Tag::LiteraryGenius: return p.hastag(Tag::Clever) || p.hastag(Tag::Dull);
    case Tag::Fickle: return p.hastag(Tag::Faithful);
    default: return false;
  }
}

void draw_traits(person& p) {
  // Tags given by draw_character count towards the three, and low-numbered tags get the first
  // chance at the places left.
  for (int tag = 0; tag < dns::tag_r.size() && p.tags.size() < 3; ++tag) {
    if (chance(dns::tag_r[tag]) && !contradicts_traits(p, tag)) p.addtag(tag);
  }
}

float random_growth() { return static_cast<float>(to_int(random_float(0.8f, 1.2f) * 100)) / 100; }

float random_skill(float growth, int age) {
  // Experience is zero at 20 and negative below. At 35 it is 1, so growth of 1.0 gives 40 plus a
  // draw from -10 to 9, that is 30 to 49. At 5 it is -1, which cancels that growth, and the floor
  // at zero catches negative draws.
  const float experience = static_cast<float>(age - 20) / 30 * 2;
  return std::max(0.0f, static_cast<float>(random_through(-10, 9)) + (growth + experience) * 20);
}

void draw_skills(person& p) {
  p.setskills0(random_growth());
  p.setskills1(random_growth());
  // The gifts go in before the skills are worked out, so they also raise the starting level: 0.3
  // more growth adds 6 points.
  apply_gifts_to_growth(p);
  p.setskill0(random_skill(p.skills0(), p.age()));
  p.setskill1(random_skill(p.skills1(), p.age()));
}

void mark_nation(person& p, int nation) {
  if (nation == Nation::North) p.namel = first_reserved_surname();
  if (nation == Nation::South) p.namel = first_reserved_surname() + 1;
  if (nation != Nation::FarLand) return;
  // The far land overrules a drawn Ugly, whose face creatperson has already applied, so the face
  // is made beautiful again here.
  p.tags.erase(Tag::Ugly);
  dns::beauty(dns::personsface[p.id]);
  p.setpjob(Rank::FarLander);
  p.namel = first_reserved_surname() + 2;
}

// ---- Recruits

struct AgeBand {
  int youngest;
  int oldest;
};

AgeBand recruiting_ages(int post) {
  if (post == Post::Monk) return {25, 50};
  return {AdultAge, post == Post::None ? 40 : 30};
}

bool is_entertainer_post(int post) { return between(post, Post::Dancer, Post::Musician); }

bool is_fit_for(const person& p, int post) {
  // Relies on the post codes from Dancer to Monk being consecutive, with Singer and Musician
  // between them.
  if (between(post, Post::Dancer, Post::Monk) && p.hastag(Tag::Ugly)) return false;
  switch (post) {
    case Post::Dancer: return !p.hastag(Tag::Lame);
    case Post::Singer: return !p.hastag(Tag::Mute);
    case Post::Musician: return !p.hastag(Tag::Maimed);
    case Post::Monk: return p.sex != Sex::Female;
    case Post::PalaceGuard: return p.sex != Sex::Female && !p.hastag(Tag::Maimed);
    default: return true;
  }
}

/// Somebody who once left the court and could turn up again in this post, or -1.
int find_departed(int post) {
  const AgeBand ages = recruiting_ages(post);
  for (const int id : dns::liveperson) {
    const person& p = who(id);
    // Somebody with a nid already lives on under a new identity and must not be continued twice.
    if (!p.leave() || p.nid() != -1 || p.hasflag(Flag::MissingButAlive)) continue;
    if (between(p.age(), ages.youngest, ages.oldest) && is_fit_for(p, post)) return id;
  }
  return -1;
}

person& bring_back(int departed, int post) {
  // The skills are not taken over, only the growth factors; the history entries below go to the
  // new identity.
  person& p = who(dns::leaveperson(departed, false));
  if (is_entertainer_post(post)) p.addhistory(History::TurnedEntertainer, post);
  if (post == Post::Monk) p.addhistory(Record{History::TurnedMonk});
  if (post == Post::PalaceGuard) p.addhistory(Record{History::TurnedGuard});
  if (post == Post::None) p.addhistory(History::TurnedUpAsCommoner, p.id);
  return p;
}

void make_presentable(person& p, int post) {
  dns::beauty(dns::personsface[p.id]);
  p.removetag(Tag::Ugly);
  if (!is_entertainer_post(post)) return;
  if (chance(0.25f)) p.addtag(Tag::Beautiful);
  // Removes the handicaps that is_fit_for would refuse for these posts, since a stranger is made
  // without being tested against it.
  if (post == Post::Singer) {
    p.removetag(Tag::Mute);
  } else {
    p.removetag(Tag::Lame);
    p.removetag(Tag::Maimed);
  }
}

int nation_of(int place) {
  if (place == Place::NorthKingdom) return Nation::North;
  return place == Place::SouthKingdom ? Nation::South : Nation::Realm;
}

person& recruit_stranger(int sex, int post, int place) {
  person& p = who(dns::creatperson(sex, nation_of(place), -1));
  const AgeBand ages = recruiting_ages(post);
  p.setage(random_below(ages.youngest, ages.oldest));
  if (between(post, Post::Dancer, Post::Monk)) make_presentable(p, post);
  if (post == Post::None) {
    p.addhistory(History::CameFromProvince, p.prov);
  } else {
    p.addhistory(History::Recruited, p.prov, place, post);
  }
  return p;
}

void settle_into_post(person& p, int post) {
  if (post == Post::Monk) {
    p.setpre(static_cast<float>(random_through(60, 89)));
    p.setloyalty(dns::kingid(), random_through(20, 49), false);
  } else if (post == Post::PalaceGuard) {
    p.addflag(Flag::MetRuler);
    p.addskill1(20);
    // Growth goes up along with the skill itself, so a guard gains 20 points now and 0.1 for
    // later.
    p.setskills1(p.skills1() + 0.1f);
    p.setloyalty(dns::kingid(), random_through(40, 79), true);
  } else {
    p.setloyalty(dns::kingid(), random_through(20, 49), true);
  }
}

// ---- New identities

void carry_over_pregnancy(const person& old_self, person& new_self) {
  // A par0 of -1 stands for the current partner. The new identity does not take over par, so the
  // old partner is written out below, or the child's other parent would be lost.
  new_self.par0 = old_self.par0;
  // Needs the flag codes from Pregnancy0 to JustDelivered to be consecutive.
  for (int flag = Flag::Pregnancy0; flag <= Flag::JustDelivered; ++flag) {
    if (old_self.hasflag(flag)) new_self.addflag(flag);
  }
  if (!new_self.checkpreg(false)) return;
  new_self.addflag(Flag::ConceivedInFormerLife);
  if (old_self.par0 == -1) new_self.par0 = old_self.par;
}

}  // namespace

void apply_gifts_to_growth(person& p) {
  const auto shift = [&p](int tag, float letters, float arms) {
    if (!p.hastag(tag)) return;
    if (letters != 0) p.setskills0(p.skills0() + letters);
    if (arms != 0) p.setskills1(p.skills1() + arms);
  };
  shift(Tag::Clever, 0.3f, 0.3f);
  shift(Tag::Dull, -0.3f, -0.3f);
  shift(Tag::MartialGenius, 0, 0.8f);
  shift(Tag::LiteraryGenius, 0.8f, 0);
}

int dns::creatperson(int sex, int nation, int age) {
  person& p = persons.create(unused_id());
  p.sex = sex == -1 ? random_sex() : sex;
  draw_origins(p);
  personsface.set(p.id, creatface(p.id, p.sex, nation));
  draw_character(p);
  draw_traits(p);
  p.setage(age == -1 ? random_through(10, 39) : age);
  draw_skills(p);
  if (p.hastag(Tag::Beautiful)) beauty(personsface[p.id]);
  if (p.hastag(Tag::Ugly)) ugly(personsface[p.id]);
  // Comes after the drawn surname and looks, because it replaces them for foreigners.
  mark_nation(p, nation);
  savenewface(personsface[p.id]);
  return p.id;
}

int dns::creatranperson(int pos) {
  const int id = creatperson(random_sex(), Nation::Realm, -1);
  who(id).pos = pos;
  return id;
}

int dns::creatpersonjob(int job, int pos) {
  // Only dancers and people without a post may be of either sex. The choice applies to strangers;
  // a returning person keeps their own sex.
  const int sex = is_one_of(job, Post::None, Post::Dancer) ? random_sex() : Sex::Male;
  const int departed = find_departed(job);
  person& recruit = departed != -1 ? bring_back(departed, job) : recruit_stranger(sex, job, pos);
  recruit.setjob(job);
  recruit.pos = pos;
  settle_into_post(recruit, job);
  // The face may have been changed since creatperson saved it, so it is saved again.
  savenewface(personsface[recruit.id]);
  liveperson.push_back(recruit.id);
  return recruit.id;
}

int dns::leaveperson(int id, bool withskill) {
  person& old_self = who(id);
  // old_self is used after creatperson has added to the store, so references into persons must
  // survive an insertion.
  person& new_self = who(creatperson(old_self.sex, Nation::Realm, old_self.age()));
  old_self.setnid(new_self.id);
  new_self.setoid(id);

  copy_face(old_self, new_self);

  // These factors already contain the old gifts. The tags are copied below without
  // apply_gifts_to_growth, which would count them twice.
  new_self.setskills0(old_self.skills0());
  new_self.setskills1(old_self.skills1());
  if (withskill) {
    new_self.setskill0(old_self.skill0());
    new_self.setskill1(old_self.skill1());
  }
  new_self.pos = old_self.pos;
  new_self.prov = old_self.prov;
  new_self.setbl(old_self.bl());
  new_self.cha = old_self.cha;
  new_self.blacknum = old_self.blacknum;
  new_self.setpre(0);
  // Replaces the drawn tags as a whole, so none of the random ones remain.
  new_self.tags = old_self.tags;
  new_self.tags.erase(Tag::Unacknowledged);
  carry_over_pregnancy(old_self, new_self);

  new_self.cds0 = old_self.cds0;
  for (const int child_id : new_self.cds0) {
    person& child = who(child_id);
    (new_self.sex == Sex::Male ? child.fa0 : child.mo0) = new_self.id;
    child.oc = true;
  }
  return new_self.id;
}
