/*
 * Adds persons to the store and ties them together by id, writing both ends of a link: spouse with
 * spouse, parents with child, mentor with pupil. The makers build on make_stranger(), and
 * make_child() needs a head who already has a spouse. renumber() refills the store under new ids,
 * so a person& or an id kept from before must be looked up again afterwards.
 */
#include "tools/cast/people.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "person/life/creation.h"
#include "person/life/faces.h"
#include "state/codes/department.h"
#include "state/codes/flag.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

/// A year more than adulthood, so that the gap holds whoever has a birthday first.
constexpr int generation_gap = AdultAge + 1;

// Redraws the given name alone until nobody of the same sex bears the full name, so the surname
// must be final by now and have a given name left.
void avoid_namesakes(person& p) {
  const auto has_namesake = [&p] {
    for (const person& other : dns::persons) {
      if (other.id != p.id && other.namel == p.namel && other.namef == p.namef && other.sex == p.sex) return true;
    }
    return false;
  };
  while (has_namesake()) p.namef = random_below((p.sex == Sex::Male ? dns::namef3 : dns::namef4).size());
}

int station_of(int post) {
  if (is_army_post(post)) return post < Post::SouthCommander ? Place::NorthFrontier : Place::SouthFrontier;
  // Each province has a block of 100 posts: one that lies 250 above the first gives 250 / 100 =
  // place 2.
  return is_province_post(post) ? (post - first_province_post) / 100 : Place::Capital;
}

}  // namespace

person& make_stranger(int sex, int age, int nation) {
  person& p = who(dns::creatperson(sex, nation, age));
  while (dns::shijianamel.contains(p.namel)) ++p.namel;
  avoid_namesakes(p);
  return p;
}

person& make_spouse(person& p, int nation) {
  const int age = std::max(AdultAge, p.age() + random_through(-3, 1));
  person& spouse = make_stranger(p.sex == Sex::Male ? Sex::Female : Sex::Male, age, nation);
  wed(p, spouse);
  return spouse;
}

person& make_child(person& head, int sex, int age) {
  person& child = make_stranger(sex, age);
  for (person* parent : {&head, &who(head.par)}) {
    (parent->sex == Sex::Male ? child.fa : child.mo) = parent->id;
    parent->cds.insert(child.id);
    parent->cds0.insert(child.id);
    parent->marryyear = std::max(parent->marryyear, age + 1);
  }
  // The surname changes after make_stranger() has checked the name, so the check is repeated.
  child.namel = head.namel;
  avoid_namesakes(child);

  Record& face = dns::personsface.set(child.id, dns::creatsonface(child.id));
  if (child.hastag(Tag::Beautiful)) dns::beauty(face);
  if (child.hastag(Tag::Ugly)) dns::ugly(face);
  dns::facetocha(child.id);
  return child;
}

IdList make_children(person& head, int count) {
  IdList children;
  // If the younger parent is generation_gap + 10 years old, the eldest is 8 to 10. Others follow
  // until the count is reached or the age falls below 1, so the list may be short or empty.
  int age = std::min(head.age(), who(head.par).age()) - generation_gap - random_below(3);
  for (; children.size() < count && age >= 1; age -= random_through(2, 4)) {
    children.push_back(make_child(head, EitherSex, age).id);
  }
  return children;
}

void wed(person& a, person& b) {
  a.par = b.id;
  b.par = a.id;
  // Half the younger one's adult years: at AdultAge + 10 they have been married for 5.
  a.marryyear = b.marryyear = (std::min(a.age(), b.age()) - AdultAge) / 2;
}

void apprentice(person& pupil, person& mentor) {
  pupil.ma = mentor.id;
  mentor.apps.insert(pupil.id);
}

void make_sound(person& p) {
  for (const int tag :
       {Tag::Frail, Tag::Ugly, Tag::Forbidding, Tag::Dull, Tag::Blind, Tag::Lame, Tag::Maimed, Tag::Mute}) {
    p.tags.erase(tag);
  }
  dns::beauty(dns::personsface[p.id]);
}

void give_grade(person& p, int grade, bool military) {
  p.setjobl(grade);
  p.isgen = military ? 1 : 0;
  if (p.has_high_grade()) p.addflag(Flag::MetRuler);
  // A lower grade number means more schooling: 32 to 42 at grade 1, 16 to 26 at grade 9.
  const auto schooling = static_cast<float>(random_through(34, 44) - 2 * grade);
  military ? p.addskill1(schooling) : p.addskill0(schooling);
}

void appoint(person& p, int post) {
  const IdList parents{p.fa, p.mo};  // or the siblings would take offence
  p.fa = -1;
  p.mo = -1;
  p.setjob(post);
  p.fa = parents[0];
  p.mo = parents[1];
  give_grade(p, dns::post_row(post).grade, is_army_post(post) || dns::getjobt(post) == Department::Guards);
  p.pos = station_of(post);
}

void renumber(const IdMap& wanted) {
  IdSet taken;
  for (const auto& entry : wanted) taken.insert(entry.second);
  IdMap new_id = wanted;
  // With ids 5, 7 and 8, and 8 wanted as 1, 5 becomes 2 and 7 becomes 3. The wanted values must
  // differ, or two persons would share an id.
  int next = 1;
  for (const int id : dns::persons.ids()) {
    if (new_id.contains(id)) continue;
    while (taken.contains(next)) ++next;
    new_id.set(id, next++);
  }

  std::vector<std::pair<person, Record>> moved;
  for (person p : dns::persons) {
    // The face is stored under the old id, so it is fetched before p.id changes.
    Record face = dns::personsface[p.id];
    for (int* link : {&p.id, &face[Face::Id]}) *link = new_id.value_or(*link, -1);
    for (CircleField* link : {&p.fa, &p.mo, &p.par, &p.ma}) *link = new_id.value_or(link->value(), -1);
    for (EditedSet* links : {&p.cds, &p.cds0, &p.apps}) {
      const IdSet old = *links;
      *links = IdSet();
      for (const int id : old) links->insert(new_id[id]);
    }
    moved.emplace_back(std::move(p), std::move(face));
  }
  std::ranges::sort(moved, {}, [](const auto& entry) { return entry.first.id; });

  dns::reset_game();
  for (const auto& [p, face] : moved) {
    dns::persons.add(p);
    dns::personsface.set(p.id, face);
  }
}
