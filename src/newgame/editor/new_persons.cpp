/*
 * Makes persons for the editor. creatperson0 builds a complete random adult and stores it under a
 * free id, and creatson and creatapp start from one and then overwrite the age, skills and
 * prestige to fit the parents or the mentor. The order matters throughout: sex comes before name
 * and face, age before skills, and both before prestige. The two also enter the tie on both sides,
 * so that parent and child, or mentor and pupil, name each other.
 */
#include "newgame/editor/new_persons.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "newgame/cast.h"
#include "newgame/editor/form.h"
#include "person/life/faces.h"
#include "person/life/identity.h"
#include "state/codes/nation.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

float truncated(float value) { return static_cast<float>(to_int(value)); }
float years_of(const person& p) { return static_cast<float>(p.age()); }

// Three tenths of the merit, give or take about ten: a merit of 80 gives 24 plus a draw that
// starts at -10 and stays below 10.
float prestige_for(float merit) { return truncated(static_cast<float>(random_below(-10, 10)) + 0.3f * merit); }
// A factor between 0.8 and 1.2 in whole hundredths.
float draw_growth() { return truncated(100 * random_float(0.8f, 1.2f)) / 100; }

void draw_prestige(person& p) {
  // Years and skills each get their own random share. Both are read from the person, so they must
  // be final before this call.
  const float for_years = prestige_for(years_of(p));
  p.setpre(for_years + prestige_for(p.skill0() + p.skill1()));
}

void draw_tags(person& p) {
  // Whoever already has the tag on the right can't draw the one on the left. The loop goes up by
  // tag number, so a pair is kept apart if the right-hand tag has the lower one.
  static const IdMap barred_by{{Tag::Robust, Tag::PhoenixBlood}, {Tag::Frail, Tag::Robust},
                               {Tag::Ugly, Tag::Beautiful},      {Tag::Forbidding, Tag::Affable},
                               {Tag::Dull, Tag::Clever},         {Tag::Fickle, Tag::Faithful}};
  // Stops at three tags, so those with low numbers get their chance first.
  for (int tag = 0; tag < dns::tag_r.size() && p.tags.size() < 3; ++tag) {
    if (chance(dns::tag_r[tag]) && !p.hastag(barred_by.value_or(tag, -1))) p.addtag(tag);
  }
}

int lowest_free_id() {
  // Gaps are filled again: with 1, 2 and 4 taken the next id is 3.
  int id = 1;
  while (dns::persons.contains(id)) ++id;
  return id;
}

/// All features but one come from the parent of the same sex, the colouring from the other.
void take_after_parents(const person& p) {
  // Does nothing until both parents are known and have faces, which is why creatson calls it again
  // after setting them.
  if (!dns::personsface.contains(p.fa) || !dns::personsface.contains(p.mo)) return;
  const bool like_father = p.sex == who(p.fa).sex;
  const Record& same = dns::personsface[like_father ? p.fa : p.mo];
  const Record& other = dns::personsface[like_father ? p.mo : p.fa];
  // The person's own random face must be stored already; the slots not copied below keep its
  // values.
  Record& face = dns::personsface[p.id];

  const int drawn = random_through(Face::Body, Face::Mouth);
  // A draw of the ear counts as the mouth, so the ear is always inherited and the mouth is twice
  // as likely to be the person's own.
  const int own_feature = drawn == Face::Ear ? Face::Mouth : drawn;
  for (int slot = Face::Body; slot <= Face::Mouth; ++slot) {
    if (slot != own_feature) face[slot] = same[slot];
  }
  for (int slot = Face::SkinColour; slot < Face::GreatRobeColour; ++slot) face[slot] = other[slot];
}

/// No child is older than the younger parent's years as an adult.
int draw_childs_age(const person& parent, const person& spouse) {
  // A first child is 18 to 29 years younger than the parent, a later one 2 to 9 years younger than
  // the last child in the set. A parent of 25 and a draw of 28 give -3, which becomes 1 before the
  // cap below.
  const int age = parent.cds.empty() ? parent.age() - random_below(18, 30)
                                     : who(parent.cds.keys().back()).age() - random_below(2, 10);
  return std::min(age < 0 ? 1 : age, std::min(parent.age(), spouse.age()) - AdultAge);
}

}  // namespace

person& addp::creatperson0(int sex) {
  person& p = dns::persons.create(lowest_free_id());
  // Comes before the name and the face, which are both drawn by sex.
  p.sex = sex;
  p.birthm = random_through(1, 12);
  p.birthd = random_through(1, 28);
  p.blacknum = random_below(50);
  // One person in a hundred draws again from the upper half, 50 to 99.
  if (chance(0.01f)) p.blacknum = random_below(50, 100);
  p.setskill0(static_cast<float>(random_below(20, 50)));
  p.setskill1(static_cast<float>(random_below(20, 50)));
  p.setskills0(draw_growth());
  p.setskills1(draw_growth());
  randomname(p);
  randomface(p);
  p.cha = random_below(4);
  draw_tags(p);
  p.setage(random_below(20, 50));
  p.setpre(prestige_for(p.skill0() + p.skill1()));
  // Loyalty to the founder starts between 30 and 69. The founder's own id can be the lowest free
  // one, and then none is stored.
  if (p.id != FounderId) store_loyalty(p, FounderId, 50 + random_below(-20, 20));
  return p;
}

person* addp::creatson(person& parent, int sex) {
  // Checked before anything is created, so a refusal leaves no stray person behind.
  if (!both_adult(parent, parent.par)) return nullptr;
  // This reference and parent are used again after the child is created, so creating a person must
  // not move the others in the store.
  person& spouse = who(parent.par);
  person& child = creatperson0(sex);
  // Drawn before the child joins its parents' sets, where it could be taken for its own elder
  // sibling. The skills below scale with it: at 10 years the first lies between 5 and 20, the
  // second between 3 and 10.
  child.setage(draw_childs_age(parent, spouse));
  child.setskill0(truncated(random_float(0.5f * years_of(child), 2 * years_of(child))));
  child.setskill1(truncated(random_float(0.3f * years_of(child), years_of(child))));
  draw_prestige(child);

  parent.cds.insert(child.id);
  spouse.cds.insert(child.id);
  child.fa = parent.sex == Sex::Male ? parent.id : spouse.id;
  child.mo = parent.sex == Sex::Male ? spouse.id : parent.id;
  // The spouse's surname passes on only if the spouse's post weighs more; a tie keeps the
  // parent's.
  child.namel = dns::post_row(spouse.job()).weight > dns::post_row(parent.job()).weight ? spouse.namel : parent.namel;
  take_after_parents(child);
  return &child;
}

person& addp::creatapp(person& mentor) {
  person& pupil = creatperson0(chance(0.2f) ? Sex::Female : Sex::Male);
  const int youngest = std::max(mentor.age() - 30, 18);
  // A mentor of 60 gets a pupil of 30 to 49. For one of 20 the lower limit is 18 and the upper is
  // raised to 19, so the range is never empty.
  pupil.setage(random_below(youngest, std::max(mentor.age() - 10, youngest + 1)));
  // The mentor's skill in proportion to age, plus 10: skill 80 at 60 years gives a pupil of 30
  // years 80 * 30 / 60 + 10 = 50. The floor of one year avoids dividing by zero.
  const float learning = truncated(mentor.skill0() * years_of(pupil) / std::max(years_of(mentor), 1.0f) + 10);
  pupil.setskill0(std::min(learning, 99.0f));
  pupil.setskill1(learning);
  draw_prestige(pupil);
  pupil.ma = mentor.id;
  mentor.apps.insert(pupil.id);
  return pupil;
}

void addp::randomface(const person& p) {
  // Stored before the parents' features are copied over it.
  dns::personsface.set(p.id, dns::creatface(p.id, p.sex, Nation::Realm));
  take_after_parents(p);
}
