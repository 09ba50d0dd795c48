#include "person/family.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "core/numbers.h"
#include "person/kinship.h"
#include "person/loyalty.h"
#include "person/person.h"
#include "state/codes/rank.h"
#include "state/registry.h"

namespace {

/// The age a member must be above to head a family.
constexpr int too_young_to_head = 15;

/// An empty set to gather distinct ids in. It keeps its memory from one query to the next, so only one query may use
/// it at a time. A query that gives a set gives a copy of it: a set grown one member at a time moves to a larger block
/// again and again on the way to the hundred members of an old family, and the copy holds the same members in the
/// same slots and order.
IdSet& scratch_set() {
  static IdSet ids;
  ids.clear();
  ids.reserve(64);
  return ids;
}

int married_partner(const person& p) { return p.waitm < 1 ? p.par : -1; }

/// `dns::checken` with the ruler asked for once by the walk that asks it of each member: a walk of a family changes
/// nobody's post.
bool at_enmity(int first_id, int second_id, int ruler) {
  const person* first = dns::persons.find(first_id);
  const person* second = dns::persons.find(second_id);
  return first && second &&
         (loyalty_toward(*first, second_id, ruler) <= Enmity || loyalty_toward(*second, first_id, ruler) <= Enmity);
}

/// Adds relatives of `pid` to a set, leaving out enemies and bringing in married partners as asked.
struct FilteredAdd {
  IdSet& members;
  int pid;
  bool eney;
  bool withpar;
  int ruler = eney ? dns::kingid() : -1;

  void operator()(int id) const {
    if (eney && at_enmity(pid, id, ruler)) return;
    members.insert(id);
    if (!withpar) return;
    if (const int partner = married_partner(who(id)); partner != -1) members.insert(partner);
  }
};

/// Adds relatives of `pid` as `FilteredAdd` does with enemies left out and married partners brought in, but only
/// those that `keeps` accepts, each where it would first have been added. Whether a member is an enemy is asked only
/// when the answer could add one of them: an old house is mostly the dead, and reading their feelings walks maps
/// without an index.
template <class Keeps>
struct KeptAdd {
  IdSet& members;
  int pid;
  Keeps keeps;
  int ruler = dns::kingid();

  void operator()(int id) const {
    const int partner = married_partner(who(id));
    const bool adds_member = keeps(id) && !members.contains(id);
    const bool adds_partner = partner != -1 && keeps(partner) && !members.contains(partner);
    if ((!adds_member && !adds_partner) || at_enmity(pid, id, ruler)) return;
    if (adds_member) members.insert(id);
    if (adds_partner) members.insert(partner);
  }
};

/// Whom one walk of a family has met. The lines of a family cross: a grandmother's children are mostly the
/// grandfather's, a parent is met again as the root of a line of its own, and an old house, mostly the dead, is walked
/// afresh for every question asked of it. Every walk gathers its members into a set or asks whether one is among them,
/// so a member met a second time adds nothing and is not visited again, and a line walked whole to some depth is not
/// walked again to that depth or less: the first meetings are the same, in the same order. The notes are kept for one
/// walk at a time; a walk begun while another is under way simply walks everything.
class Met {
 public:
  Met() {
    if (in_use) return;
    in_use = true;
    noting_ = true;
    if (++walk == 1U << 28) {
      std::ranges::fill(notes, 0U);
      walk = 1;
    }
    const std::size_t ids = dns::persons.records_by_id().size();
    if (notes.size() < ids) notes.resize(std::max(ids, 2 * notes.size()), 0);
    noted_ = ids;
  }
  ~Met() {
    if (noting_) in_use = false;
  }
  Met(const Met&) = delete;
  Met& operator=(const Met&) = delete;

  /// The walk has its answer, and goes no further.
  bool done = false;

  /// False for a walk begun while another was under way: it keeps no notes, so `first_visit` is true of everyone.
  bool noting() const { return noting_; }

  /// True when `id` was met before and the line below it walked whole to `generations` or more; being met is the walk
  /// of no generations below.
  [[gnu::always_inline]] bool walked_to(int id, int generations) const {
    const auto at = static_cast<std::size_t>(id);
    if (at >= noted_) return false;
    const std::uint32_t note = notes[at];
    return note >> 3 == walk && static_cast<int>(note & 7) > generations;
  }
  /// True when `id` is met for the first time; it is noted as met.
  [[gnu::always_inline]] bool first_visit(int id) {
    const auto at = static_cast<std::size_t>(id);
    if (at >= noted_) return true;
    if (notes[at] >> 3 == walk) return false;
    notes[at] = walk << 3 | 1;
    return true;
  }
  /// What a walk to `generations` below `id` finds of it: walked as deep before, so nothing more to give; met before;
  /// or met for the first time, and now noted as met. One reading of the note answers what `walked_to` and
  /// `first_visit` would, in that order.
  enum class Arrival { Walked, Met, First };
  [[gnu::always_inline]] Arrival arrive(int id, int generations) {
    const auto at = static_cast<std::size_t>(id);
    if (at >= noted_) return Arrival::First;
    std::uint32_t& note = notes[at];
    if (note >> 3 != walk) {
      note = walk << 3 | 1;
      return Arrival::First;
    }
    return static_cast<int>(note & 7) > generations ? Arrival::Walked : Arrival::Met;
  }
  /// The line below `id`, already met, has been walked whole to `generations`, deeper than before.
  [[gnu::always_inline]] void note_walked(int id, int generations) {
    const auto at = static_cast<std::size_t>(id);
    if (at < noted_ && !done) notes[at] = walk << 3 | static_cast<std::uint32_t>(generations + 1);
  }

 private:
  static inline bool in_use = false;
  static inline std::uint32_t walk = 0;  ///< which walk this is; notes of earlier walks are stale
  /// By id: the walk << 3, and one more than the depth to which the line below was walked whole.
  static inline std::vector<std::uint32_t> notes;

  bool noting_ = false;
  std::size_t noted_ = 0;  ///< ids from here up are not noted, nor are any of a walk that keeps no notes
};

/// `who(id)`, laid out where it is read: a walk reads the record of every member it goes below.
[[gnu::always_inline]] inline const person& record_of(int id) {
  if (const person* found = dns::persons.find(id)) [[likely]] return *found;
  return who(id);  // throws: nobody has the id
}

/// Visits `id` and `Generations` generations below it, depth first, each member only where `met` first meets it. The
/// depth is part of the type, so that the walk of each generation is laid out within the one above it rather than
/// called, once for every member of an old house.
template <int Generations, EditedSet person::*Children = &person::cds, class Visit>
void walk_line(int id, const Visit& visit, Met& met) {
  if constexpr (Generations == 0) {
    // Walked to no depth is only met, so what was met before has nothing more to give.
    if (!met.done && met.first_visit(id)) visit(id);
  } else {
    if (met.done) return;
    const Met::Arrival arrival = met.arrive(id, Generations);
    if (arrival == Met::Arrival::Walked) return;
    if (arrival == Met::Arrival::First) visit(id);
    // No visit changes a family, so the children are walked by their slots.
    (record_of(id).*Children).items().for_each(
        [&](int child) { walk_line<Generations - 1, Children>(child, visit, met); });
    met.note_walked(id, Generations);
  }
}

template <class Visit>
void walk_family(int pid, bool withpar, const Visit& visit, Met& met) {
  const person* p = dns::persons.find(pid);
  if (!p) return;
  const auto walk_house = [&](int id) {
    const person& member = who(id);
    for (const int root : std::initializer_list<int>{member.fa, member.mo, id}) {
      if (root != -1) walk_line<3>(root, visit, met);
    }
  };
  if (p->fa >= 1) walk_house(p->fa);
  if (p->mo >= 1) walk_house(p->mo);
  walk_line<3>(pid, visit, met);
  if (withpar && dns::checklive(p->par)) walk_house(p->par);
}

template <class Visit>
void walk_family(int pid, bool withpar, const Visit& visit) {
  Met met;
  walk_family(pid, withpar, visit, met);
}

/// Whether `other` is `id` or in its line to `Generations` below it, as `walk_line` would meet it somewhere. Where
/// it is met does not matter, so the last generation is asked of the set of its parent's children rather than walked.
template <int Generations, EditedSet person::*Children = &person::cds>
bool line_holds(int id, int other, Met& met) {
  if (id == other) return true;
  if constexpr (Generations > 0) {
    if (met.walked_to(id, Generations)) return false;  // walked as deep before, and not found
    const EditedSet& children = record_of(id).*Children;
    bool held = false;
    if constexpr (Generations == 1) {
      held = children.contains(other);
    } else {
      held = children.items().any_of([&](int child) { return line_holds<Generations - 1, Children>(child, other, met); });
    }
    if (!held) met.note_walked(id, Generations);
    return held;
  }
  return false;
}

/// Calls `line(root)` for `p`'s own line, then each parent's, then each grandparent's, until one answers true, and
/// answers whether one did: the parents named by `parents_of(p)`, and a parent's by `elders_of`; -1 names nobody.
template <class ParentsOf, class EldersOf, class Line>
bool any_root_of(const person& p, const ParentsOf& parents_of, const EldersOf& elders_of, const Line& line) {
  const std::array<int, 2> parents = parents_of(p);
  if (line(p.id)) return true;
  for (const int parent : parents) {
    if (parent != -1 && line(parent)) return true;
  }
  for (const int parent : parents) {
    if (parent == -1) continue;
    for (const int grandparent : elders_of(who(parent))) {
      if (grandparent != -1 && line(grandparent)) return true;
    }
  }
  return false;
}

/// Calls `line(root)` for each root of the lines that `walk_family(pid, false, ...)` walks, until one answers true,
/// and answers whether one did. The lines below are each walked once: `pid` and the parents first, whose lines the
/// grandparents' hold to a generation less, so that a line met again within an elder's is not walked again. Only for
/// a question whose answer does not hang on the order in which the family is met.
template <class Line>
bool any_family_root(int pid, const Line& line) {
  const person* p = dns::persons.find(pid);
  if (!p) return false;
  return any_root_of(
      *p,
      [](const person& of) {
        return std::array<int, 2>{of.fa >= 1 ? of.fa.value() : -1, of.mo >= 1 ? of.mo.value() : -1};
      },
      [](const person& elder) { return std::array<int, 2>{elder.fa.value(), elder.mo.value()}; }, line);
}

template <class Visit>
void walk_blood_family(int pid, const Visit& visit, Met& met) {
  const person* p = dns::persons.find(pid);
  if (!p) return;
  for (const int id : {p->getfa(), p->getmo()}) {
    if (id == -1) continue;
    const person& parent = who(id);
    for (const int root : {parent.getfa(), parent.getmo(), id}) {
      if (root != -1) walk_line<3, &person::cds0>(root, visit, met);
    }
  }
  walk_line<3, &person::cds0>(pid, visit, met);
}

/// Like `walk_line`, with each person's earlier and later identity and the children of all three.
template <int Generations, class Visit>
void walk_identities(int id, const Visit& visit, Met& met) {
  // Having been met as another's identity is no walk of one's own: only a walk to some depth below is noted.
  if (met.done || (Generations > 0 && met.walked_to(id, Generations))) return;
  const person* p = dns::persons.find(id);
  if (!p) return;
  const int identities[] = {id, p->oid(), p->nid()};
  for (const int identity : identities) {
    if (met.done) return;  // the answer is in: nobody more is met
    if (identity != -1 && met.first_visit(identity)) visit(identity);
  }
  // A walk of no generations notes nothing: it is never skipped, and a deeper note stays.
  if constexpr (Generations > 0) {
    // No visit changes a family, so the children are walked by their slots.
    for (const int identity : identities) {
      if (identity == -1) continue;
      record_of(identity).cds.items().for_each(
          [&](int child) { walk_identities<Generations - 1>(child, visit, met); });
    }
    met.note_walked(id, Generations);
  }
}

template <class Visit>
void walk_known_blood_family(int pid, const Visit& visit, Met& met) {
  const person* p = dns::persons.find(pid);
  if (!p) return;
  const auto walk_root = [&](int id) { walk_identities<3>(id, visit, met); };
  const auto walk_other_identities = [&](const person& root) {
    walk_root(root.oid());
    walk_root(root.nid());
  };
  for (const int id : {p->getfa1(), p->getmo1()}) {
    if (id == -1) continue;
    const person& parent = who(id);
    walk_other_identities(parent);
    for (const int grandparent : {parent.getfa1(), parent.getmo1()}) {
      if (grandparent == -1) continue;
      walk_root(grandparent);
      walk_other_identities(who(grandparent));
    }
    walk_root(id);
  }
  walk_root(pid);
  walk_other_identities(*p);
}

/// Visits the children of the aunts and uncles on one parent's side; that parent's own children are among them.
template <class Visit>
void walk_cousins(const person& parent, const Visit& visit) {
  for (const int grandparent : {parent.fa.value(), parent.mo.value()}) {
    if (grandparent == -1) continue;
    for (const int elder : who(grandparent).cds) {
      for (const int cousin : who(elder).cds) visit(cousin);
    }
  }
}

void append_descendants(IdList& line, const person& parent, int generations, int pid, bool eney, bool live) {
  for (const int id : parent.cds) {
    const person& child = who(id);
    if ((eney && child.getloyalty(pid) < 0) || (live && !child.live())) continue;
    line.push_back(id);
    if (generations > 1) append_descendants(line, child, generations - 1, pid, eney, live);
  }
}

void erase_line(IdSet& members, int id, int generations) {
  members.erase(id);
  const person* p = dns::persons.find(id);
  if (!p || generations == 0) return;
  for (const int child : p->cds) erase_line(members, child, generations - 1);
}

bool can_share_punishment(int id) {
  if (!dns::checklive(id)) return false;
  const person& p = who(id);
  if (p.par != -1 && p.par == dns::kingid()) return false;
  return p.pjob() < Rank::NorthKing || is_one_of(p.pjob(), Rank::NorthHostage, Rank::SouthHostage);
}

}  // namespace

bool in_family(int pid, int other, bool withpar) {
  Met met;
  if (!withpar) return any_family_root(pid, [&](int root) { return line_holds<3>(root, other, met); });
  walk_family(
      pid, withpar,
      [&](int id) {
        met.done = met.done || id == other || (withpar && other != -1 && married_partner(who(id)) == other);
      },
      met);
  return met.done;
}

bool in_blood_family(int pid, int other) {
  const person* p = dns::persons.find(pid);
  if (!p) return false;
  // The lines of `walk_blood_family`, the deeper first, as in `any_family_root`.
  Met met;
  const auto holds = [&](int root) { return line_holds<3, &person::cds0>(root, other, met); };
  const auto blood_parents = [](const person& of) { return std::array<int, 2>{of.getfa(), of.getmo()}; };
  return any_root_of(*p, blood_parents, blood_parents, holds);
}

bool in_known_blood_family(int pid, int other) {
  const person* p = dns::persons.find(pid);
  if (!p) return false;
  // The roots of `walk_known_blood_family`, the deeper lines first, as in `any_family_root`.
  Met met;
  const auto visit = [&](int id) { met.done = met.done || id == other; };
  const auto walk_with_identities = [&](const person& root) {
    for (const int identity : {root.id, root.oid(), root.nid()}) walk_identities<3>(identity, visit, met);
  };
  const int parents[] = {p->getfa1(), p->getmo1()};
  walk_with_identities(*p);
  for (const int parent : parents) {
    if (parent != -1) walk_with_identities(who(parent));
  }
  for (const int parent : parents) {
    if (parent == -1) continue;
    const person& elder = who(parent);
    for (const int grandparent : {elder.getfa1(), elder.getmo1()}) {
      if (grandparent != -1) walk_with_identities(who(grandparent));
    }
  }
  return met.done;
}

IdList dns::getfami(int pid, bool eney, bool withpar) {
  IdSet& family = scratch_set();
  walk_family(pid, withpar, FilteredAdd{family, pid, eney, withpar});
  return family.keys();
}

IdList dns::living_family(int pid) {
  IdSet& family = scratch_set();
  walk_family(pid, true, KeptAdd{family, pid, [](int id) { return checklive(id); }});
  return family.keys();
}

IdList dns::getfami1(int pid, bool eney, bool withpar) {
  const person* p = dns::persons.find(pid);
  if (!p) return {};
  IdSet& family = scratch_set();
  const FilteredAdd add{family, pid, eney, withpar};
  Met met;
  if (p->fa != -1) walk_line<4>(p->fa, add, met);
  if (p->mo != -1) walk_line<4>(p->mo, add, met);
  if (p->fa == -1 && p->mo == -1) walk_line<4>(pid, add, met);
  family.erase(kingid());
  return family.keys();
}

IdList dns::living_household(int pid) {
  const person* p = dns::persons.find(pid);
  if (!p) return {};
  IdSet& household = scratch_set();
  const KeptAdd add{household, pid, [](int id) { return checklive(id); }};
  Met met;
  if (p->fa != -1) walk_line<4>(p->fa, add, met);
  if (p->mo != -1) walk_line<4>(p->mo, add, met);
  if (p->fa == -1 && p->mo == -1) walk_line<4>(pid, add, met);
  household.erase(kingid());
  return household.keys();
}

IdList dns::getfami2(int pid, bool /*eney*/, bool /*withpar*/) {
  const person* p = dns::persons.find(pid);
  if (!p) return {};
  IdSet& family = scratch_set();
  for (const int id : std::initializer_list<int>{p->fa, p->mo, p->par, pid}) {
    if (id != -1) family.insert(id);
  }
  family.insert_all(p->cds);
  for (const int child : p->cds) family.insert_all(who(child).cds);
  return family.keys();
}

IdSet dns::getfami3(int pid) {
  const person& p = who(pid);
  IdSet& family = scratch_set();
  walk_family(pid, false, [&](int id) { family.insert(id); });
  if (checklive(married_partner(p))) {
    const person& spouse = who(p.par);
    for (const int id : std::initializer_list<int>{spouse.id, spouse.fa, spouse.mo}) {
      if (id != -1) family.insert(id);
    }
  }
  return family;
}

void dns::mark_fami3(int pid, std::vector<bool>& marks) {
  marks.assign(persons.records_by_id().size(), false);
  const auto mark = [&marks](int id) {
    if (id < 0) return;
    const auto at = static_cast<std::size_t>(id);
    if (at >= marks.size()) marks.resize(at + 1, false);
    marks[at] = true;
  };
  const person& p = who(pid);
  // Marks hang on no order, so each line is walked once, the deeper first.
  Met met;
  any_family_root(pid, [&](int root) {
    walk_line<3>(root, mark, met);
    return false;
  });
  if (checklive(married_partner(p))) {
    const person& spouse = who(p.par);
    for (const int id : std::initializer_list<int>{spouse.id, spouse.fa, spouse.mo}) mark(id);
  }
}

IdSet dns::getfami3withpunish(int pid) {
  IdSet family = getfami3(pid);
  erase_line(family, kingid(), 3);
  for (const int id : family.keys()) {
    if (!can_share_punishment(id)) family.erase(id);
  }
  return family;
}

IdSet dns::getfamiold(int pid, bool eney, bool withpar) {
  const person* p = dns::persons.find(pid);
  if (!p) return {};
  IdSet& family = scratch_set();
  const FilteredAdd add{family, pid, eney, withpar};
  const auto for_each_parent = [p](const auto& visit) {
    if (p->fa != -1) visit(who(p->fa));
    if (p->mo != -1) visit(who(p->mo));
  };
  for_each_parent([&](const person& parent) { family.insert(parent.id); });
  Met met;
  for_each_parent([&](const person& parent) {
    if (parent.fa != -1) walk_line<1>(parent.fa, add, met);
    if (parent.mo != -1) walk_line<1>(parent.mo, add, met);
  });
  for_each_parent([&](const person& parent) {
    for (const int sibling : parent.cds) add(sibling);
  });
  for_each_parent([&](const person& parent) { walk_cousins(parent, add); });
  return family;
}

bool dns::until_in_famiold(int pid, bool withpar, const std::function<bool(int)>& visit) {
  const person* p = dns::persons.find(pid);
  if (!p) return false;
  // The steps of `getfamiold`, each member visited where that set would first take it. Who was met is noted by id
  // rather than gathered into a set: the walk mostly ends early, in a house of hundreds. A walk begun from
  // within another's visit finds the notes taken and keeps its own set.
  Met notes;
  IdSet met;
  const auto first_meeting = [&](int id) { return notes.noting() ? notes.first_visit(id) : met.insert(id); };
  const auto meet = [&](int id) { return first_meeting(id) && visit(id); };
  const auto add = [&](int id) {
    if (meet(id)) return true;
    const int partner = withpar ? married_partner(who(id)) : -1;
    return partner != -1 && meet(partner);
  };
  const person* parents[2] = {p->fa != -1 ? &who(p->fa) : nullptr, p->mo != -1 ? &who(p->mo) : nullptr};
  for (const person* parent : parents) {
    if (parent && meet(parent->id)) return true;
  }
  // The children of each are walked by their slots, and the walk ends with the visit that answers true, before that
  // visit's changes are read.
  const auto any_child = [](int id, const auto& test) { return who(id).cds.items().any_of(test); };
  for (const person* parent : parents) {
    if (!parent) continue;
    for (const int grandparent : {parent->fa.value(), parent->mo.value()}) {
      if (grandparent == -1) continue;
      if (add(grandparent) || any_child(grandparent, add)) return true;
    }
  }
  for (const person* parent : parents) {
    if (parent && parent->cds.items().any_of(add)) return true;
  }
  const auto any_cousin = [&](int elder) { return any_child(elder, add); };
  for (const person* parent : parents) {
    if (!parent) continue;
    for (const int grandparent : {parent->fa.value(), parent->mo.value()}) {
      if (grandparent != -1 && any_child(grandparent, any_cousin)) return true;
    }
  }
  return false;
}

IdList dns::getson(int pid, bool eney, bool live) {
  IdList line;
  append_descendants(line, who(pid), 3, pid, eney, live);
  return line;
}

IdList dns::getchild(int pid) {
  const IdSet& children = who(pid).cds;
  IdList line = children.keys();
  for (const int child : children) {
    const IdSet& grandchildren = who(child).cds;
    line.append(grandchildren);
    for (const int grandchild : grandchildren) line.append(who(grandchild).cds);
  }
  return line;
}

IdList dns::getbloodfami(int pid) {
  IdSet& family = scratch_set();
  Met met;
  walk_blood_family(pid, [&](int id) { family.insert(id); }, met);
  return family.keys();
}

IdList dns::getbloodfami1(int pid) {
  IdSet& family = scratch_set();
  Met met;
  walk_known_blood_family(pid, [&](int id) { family.insert(id); }, met);
  return family.keys();
}

int dns::getboss(int id) {
  const person* p = dns::persons.find(id);
  if (!p) return id;
  int grandmother = -1;
  int grandfather = -1;
  // Where both parents bear the surname, the father's living parents come before the mother's.
  for (const person* parent : {dns::persons.find(p->mo), dns::persons.find(p->fa)}) {
    if (!parent || parent->namel != p->namel) continue;
    if (checklive(parent->mo)) grandmother = parent->mo;
    if (checklive(parent->fa)) grandfather = parent->fa;
  }
  const person* head = p;
  for (const int elder : std::initializer_list<int>{p->mo, p->fa, grandmother, grandfather}) {
    // Whether the elder is an enemy, a look-up in a large map, is asked only of one who would lead.
    if (!checklive(elder) || elder == kingid() || who(elder).eff <= head->eff) continue;
    if (p->getloyalty(elder) > Enmity) head = &who(elder);
  }
  return head->id;
}

/// Follows the mightiest of the members that `KeptAdd` would gather, the first met among equals, without gathering
/// them: one who is not mightier than the head found so far never will be, whether or not met again. Whether the member
/// met is an enemy is asked only when it or its partner would be the head: in an old house, a handful of the hundreds
/// met.
template <class Keeps>
struct MightiestKept {
  int pid;
  Keeps keeps;
  int& head;
  int& greatest_power;
  int ruler = dns::kingid();

  // Laid out in the walk, which calls it for every member met: most lead nobody, and are done with in a few reads.
  [[gnu::always_inline]] void operator()(int id) const {
    const person& member = who(id);
    const int partner = married_partner(member);
    const bool member_leads = keeps(id) && member.eff > greatest_power;
    const bool partner_leads = partner != -1 && keeps(partner) && who(partner).eff > greatest_power;
    if (member_leads || partner_leads) lead_unless_enemy(id, member_leads, partner, partner_leads);
  }
  [[gnu::noinline]] void lead_unless_enemy(int id, bool member_leads, int partner, bool partner_leads) const {
    if (at_enmity(pid, id, ruler)) return;
    if (member_leads) lead(id);
    if (partner_leads) lead(partner);
  }
  void lead(int member) const {
    const int power = who(member).eff;
    if (power <= greatest_power) return;
    head = member;
    greatest_power = power;
  }
};

int dns::getbigboss(int id) {
  const int ruler_id = kingid();
  const auto could_head = [ruler_id](int member) {
    return member != ruler_id && checklive(member) && who(member).age() > too_young_to_head;
  };
  int head = id;
  int greatest_power = -1;
  walk_family(id, true, MightiestKept{id, could_head, head, greatest_power, ruler_id});
  return head;
}

namespace {

/// Notes every member and married partner who could head the family, with the member met, in the order of the walk:
/// alive and here, above 15, not the ruler, and of a power above -1, below which nobody leads. Whether one is here and
/// of age is read from the bits and ages by id, without the record: most of an old house are dead.
struct NotedCandidates {
  std::vector<dns::FamilyHeads::Candidate>& noted;
  int ruler = dns::kingid();
  std::span<const std::uint64_t> here = dns::persons.here_bits();
  std::span<const int> ages = dns::persons.ages();
  // Read once rather than for every member: nothing here adds anybody.
  std::span<person* const> records = dns::persons.records_by_id();

  [[gnu::always_inline]] const person& record_of(int id) const {
    const auto at = static_cast<std::size_t>(id);
    if (at < records.size() && records[at] != nullptr) [[likely]] return *records[at];
    return who(id);  // throws: nobody has the id
  }
  [[gnu::always_inline]] bool could_head(int id) const {
    const auto at = static_cast<std::size_t>(id);
    return here_by_bits(here, id) && id != ruler && ages[at] > too_young_to_head;
  }
  // Laid out in the walk, which calls it for every member met.
  [[gnu::always_inline]] void operator()(int id) const {
    const person& member = record_of(id);
    const int partner = married_partner(member);
    if (could_head(id) && member.eff > -1) noted.push_back({member.eff, id, id});
    if (partner != -1 && could_head(partner)) {
      if (const int power = record_of(partner).eff; power > -1) noted.push_back({power, id, partner});
    }
  }
};

}  // namespace

dns::FamilyHeads::FamilyHeads(int id) : member_(id) {
  candidates_.reserve(64);  // an old house has a few dozen: one block rather than one grown from one
  walk_family(id, true, NotedCandidates{candidates_});
}

int dns::FamilyHeads::head() const {
  // `MightiestKept` takes, of those who are no enemy, the first met of the mightiest. Enmity is asked of the mightiest
  // first, the first met among equals, then of the next after it in that order: mostly once, where following the
  // walk's order asks it of each who is mightier than all before.
  const int ruler_id = kingid();
  const auto count = static_cast<int>(candidates_.size());
  int passed_power = std::numeric_limits<int>::max();  // the last one asked was an enemy
  int passed_at = -1;
  while (true) {
    int next = -1;
    for (int at = 0; at < count; ++at) {
      const int power = candidates_[static_cast<std::size_t>(at)].power;
      const bool after_passed = power < passed_power || (power == passed_power && at > passed_at);
      if (after_passed && (next == -1 || power > candidates_[static_cast<std::size_t>(next)].power)) next = at;
    }
    if (next == -1) return member_;
    const Candidate& candidate = candidates_[static_cast<std::size_t>(next)];
    if (!at_enmity(member_, candidate.met, ruler_id)) return candidate.candidate;
    passed_power = candidate.power;
    passed_at = next;
  }
}

IdSet person::getbros() const {
  IdSet& siblings = scratch_set();
  if (fa != -1) siblings.insert_all(who(fa).cds);
  if (mo != -1) siblings.insert_all(who(mo).cds);
  siblings.erase(dns::kingid());
  return siblings;
}

IdSet person::getbroswithfami(bool withpos) const {
  IdSet& young = scratch_set();
  const auto add = [&](int other) {
    if (!dns::checklive(other)) return;
    const person& relative = who(other);
    if ((!withpos || relative.pos == pos) && !relative.ismarried(false)) young.insert(other);
  };
  // Whom `add` takes depends on nothing it has taken, so the children of one already walked add nobody and are not
  // walked again: a grandmother's children are mostly the grandfather's, and each parent is among them.
  std::array<int, 32> walked;
  std::size_t walked_count = 0;
  const auto walk_children_once = [&](int parent) {
    const auto end = walked.begin() + static_cast<std::ptrdiff_t>(walked_count);
    if (std::find(walked.begin(), end, parent) != end) return;
    if (walked_count < walked.size()) walked[walked_count++] = parent;
    who(parent).cds.items().for_each(add);
  };
  for (const int parent : {fa, mo}) {
    if (parent == -1) continue;
    walk_children_once(parent);
    const person& parents_record = who(parent);
    for (const int grandparent : {parents_record.fa.value(), parents_record.mo.value()}) {
      if (grandparent == -1) continue;
      for (const int elder : who(grandparent).cds) walk_children_once(elder);
    }
  }
  young.erase(dns::kingid());
  return young;
}

IdList person::getsfami() const {
  IdList circle;
  gather_near_family(circle);
  return circle;
}

void person::gather_near_family(IdList& circle) const {
  circle.clear();
  circle.reserve(10 + cds.size() + apps.size());
  circle.push_back(id);
  for (const int parent_id : {fa, mo}) {
    if (parent_id == -1) continue;
    const person& parent = who(parent_id);
    for (const int elder : std::initializer_list<int>{parent_id, parent.fa, parent.mo, parent.ma})
      circle.push_back(elder);
  }
  circle.push_back(ma);
  // In the order of the sets' slots, as their iterators walk them, by the walk that skips their freed slots faster.
  const auto add = [&circle](int member) { circle.push_back(member); };
  cds.items().for_each(add);
  apps.items().for_each(add);
  // The ruler's first place taken out, as `IdList::remove` would, by a search that reads the ids four at a time.
  const auto ruler = std::find(circle.begin(), circle.end(), dns::kingid());
  if (ruler != circle.end()) circle.remove_at(static_cast<int>(ruler - circle.begin()));
}

IdList person::getsisterswithage() const {
  IdList peers;
  gather_peers_of_age(peers);
  return peers;
}

void person::gather_peers_of_age(IdList& peers) const {
  peers.clear();
  const int ruler = dns::kingid();
  // The place and the age first, from the places and ages by id, without reading the record: most cousins of an old
  // family are elsewhere or of another age.
  const std::span<const int> places = dns::persons.places();
  const std::span<const int> ages = dns::persons.ages();
  // Read once rather than for every cousin: nothing here writes a record or changes who is here.
  const std::span<person* const> records = dns::persons.records_by_id();
  const std::span<const std::uint64_t> here = dns::persons.here_bits();
  const auto record_of = [records](int id) -> const person& {
    const auto at = static_cast<std::size_t>(id);
    if (at < records.size() && records[at] != nullptr) [[likely]] return *records[at];
    return who(id);  // throws: nobody has the id
  };
  const int place = pos;
  const int own_sex = sex;
  const int youngest = age() - 5;
  const int eldest = age() + 5;
  const auto add = [&](int other) {
    const auto at = static_cast<std::size_t>(other);
    // Alive and here, as `dns::checklive` says.
    if (!here_by_bits(here, other) || other == ruler) return;
    if (places[at] != place || !between(ages[at], youngest, eldest)) return;
    const person& relative = record_of(other);
    if (relative.sex != own_sex || relative.ismarried(true) || peers.contains(other)) return;
    if (peers.empty()) peers.reserve(8);  // a handful, in one block rather than grown from one
    peers.push_back(other);
  };
  // Whom `add` takes depends on nobody's place in `peers`, so children met a second time change nothing, and are not
  // met again: a grandmother's children are mostly the grandfather's, and a parent's children are among the cousins.
  for (const int parent : {fa, mo}) {
    if (parent == -1) continue;
    const person& parents_record = record_of(parent);
    const IdSet* met = nullptr;
    bool siblings_met = false;
    // The first grandparent's first children, in order: the other's that come in the same order were met with them.
    std::array<int, 16> first_elders;
    std::size_t first_noted = 0;
    for (const int grandparent : {parents_record.fa.value(), parents_record.mo.value()}) {
      if (grandparent == -1) continue;
      const IdSet& elders = record_of(grandparent).cds;
      std::size_t first_next = 0;
      elders.for_each([&](int elder) {
        if (!met) {
          if (first_noted < first_elders.size()) first_elders[first_noted++] = elder;
        } else if (first_next < first_noted && first_elders[first_next] == elder) {
          ++first_next;
          return;
        } else if (met->contains(elder)) {
          return;
        }
        record_of(elder).cds.items().for_each(add);
      });
      siblings_met = siblings_met || elders.contains(parent);
      met = &elders;
    }
    if (!siblings_met) parents_record.cds.items().for_each(add);
  }
}

int person::getfa() const { return fa0 != -1 ? fa0 : fa; }

int person::getmo() const { return mo0 != -1 ? mo0 : mo; }

int person::getfa1() const { return goes_by_birth_parents(*this) ? getfa() : fa; }

int person::getmo1() const { return goes_by_birth_parents(*this) ? getmo() : mo; }

int person::getfamifa() const {
  if (fa == -1) return mo;
  if (mo == -1 || mo == dns::kingid()) return fa;
  const person& father = who(fa);
  const person& mother = who(mo);
  if (namel == father.namel && namels == father.namels) return fa;
  if (namel == mother.namel && namels == mother.namels) return mo;
  return mother.eff >= father.eff ? mo : fa;
}

int person::livecdsnum() const {
  int living = 0;
  for (const int child : cds) {
    if (dns::checklive(child)) ++living;
  }
  return living;
}
