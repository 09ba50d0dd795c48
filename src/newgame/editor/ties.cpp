/*
 * Works out descent from the ids of parents and mentors, and changes marriages and apprenticeships
 * directly on the persons, where -1 stands for nobody. The possible_ queries for spouses and
 * mentors start from all ids and strike out the unfit. The setters write both ends of the new tie,
 * and first take the person out of the old one.
 */
#include "newgame/editor/ties.h"

#include <algorithm>

#include "core/log.h"
#include "person/person.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

namespace {

/// A line that runs in a circle ends after as many links as there are persons.
int links_above(int id, CircleField person::*parent) {
  int links = 0;
  for (; who(id).*parent != -1 && links < dns::persons.size(); ++links) id = who(id).*parent;
  return links;
}

bool age_parent(const person& child, int parent_id, const char* side) {
  // With AdultAge at 18, a child of 10 lifts a parent of 20 to 28, while one who is already 28 is
  // left alone.
  if (!dns::checklive(parent_id) || who(parent_id).age() >= child.age() + AdultAge) return false;
  debug_log(key(child.id, dns::rename(child.id), side, parent_id));
  who(parent_id).setage(child.age() + AdultAge);
  return true;
}

}  // namespace

int addp::regen0(int id) { return std::max(links_above(id, &person::fa), links_above(id, &person::mo)); }

// Only the mentor's own descent counts, not the mentor's mentor, so mentors in a circle can't
// recurse. With 1 generation above the person and 2 above the mentor, the result is 3.
int addp::regen(int id) { return std::max(regen0(id), who(id).ma == -1 ? 0 : regen0(who(id).ma) + 1); }

IdList addp::testc() {
  IdList aged;
  for (person& p : dns::persons) {
    p.cds0 = p.cds;
    for (const auto& [parent, side] : {std::pair<int, const char*>{p.fa, "fa"}, {p.mo, "mo"}}) {
      // A parent of several children may be aged more than once, hence the check before the id is
      // listed.
      if (age_parent(p, parent, side) && !aged.contains(parent)) aged.push_back(parent);
    }
  }
  return aged;
}

IdList addp::possible_spouses(const person& p) {
  IdList ids = dns::persons.ids();
  ids.remove_if([&p](int id) { return who(id).par != -1 || !p.checkcanlove(id, false); });
  return ids;
}

IdList addp::possible_mentors(const person& p) {
  IdList ids = dns::persons.ids();
  ids.remove_if([&p](int id) { return who(id).age() <= p.age(); });
  return ids;
}

List<int> addp::possible_tags(const person& p) {
  List<int> tags;
  for (int tag = 0; tag < dns::tag_r.size(); ++tag) {
    if (!p.hastag(tag) && (tag != Tag::Pregnant || is_adult(p))) tags.push_back(tag);
  }
  return tags;
}

void addp::set_spouse(person& p, person& spouse) {
  if (!both_adult(p, spouse)) return;
  // The old spouse has to be released before p.par is overwritten, as that field is what leads to
  // them.
  if (p.par != -1) who(p.par).par = -1;
  p.par = spouse.id;
  spouse.par = p.id;
}

void addp::set_mentor(person& p, person& mentor) {
  // Erasing comes before inserting, so choosing the present mentor again leaves the apprentice
  // listed.
  if (p.ma != -1) who(p.ma).apps.erase(p.id);
  p.ma = mentor.id;
  mentor.apps.insert(p.id);
}
