/*
 * Fills in what a cast needs before play: home provinces and origins, prestige, and loyalties.
 * Each pass walks over dns::persons and can be called separately. Origins treat the fixed persons
 * by table and everyone else by whether a father is known. Loyalties are summed by Regard, which
 * follows each family or teaching tie one step or two and adds a scattered amount per person
 * reached, so someone reached in several ways gains several times.
 */
#include "newgame/cast_seeding.h"

#include "core/numbers.h"
#include "core/random.h"
#include "newgame/cast.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/store.h"

namespace {

// ---- Origins

const IdMap companions_homes{{2, Place::Jingzhou},  {287, Place::Jizhou},   {288, Place::Liangzhou},
                             {289, Place::Capital}, {290, Place::Jingzhou}, {291, Place::Qingzhou}};
const IdMap clan_founders_homes{
    {3, Place::Capital},    {4, Place::Capital},    {10, Place::Capital},  {24, Place::Capital},  {94, Place::Capital},
    {11, Place::Liangzhou}, {16, Place::Liangzhou}, {23, Place::Yangzhou}, {30, Place::Yangzhou}, {29, Place::Yuzhou}};

void trace_stranger(person& p) {
  // Draws above SouthFrontier fall back to the Capital, which makes it likelier than the other
  // provinces. A person posted in one of the two kingdoms has the draw replaced by the matching
  // frontier.
  const int draw = random_below(20);
  p.prov = draw > Place::SouthFrontier ? Place::Capital : draw;
  if (p.pos == Place::NorthKingdom) p.prov = Place::NorthFrontier;
  if (p.pos == Place::SouthKingdom) p.prov = Place::SouthFrontier;
  if (p.ma == -1) {
    p.addhistory(Record{History::CameFromProvince});
  } else {
    p.addhistory(History::StudiedUnder, p.ma);
  }
}

void trace_descendant(person& p) {
  const person& father = who(p.fa);
  // The father's province goes to a child who shares his namel or has no mother recorded;
  // otherwise the mother's counts.
  p.prov = p.namel == father.namel || p.mo == -1 ? father.prov : who(p.mo).prov;
  p.addhistory(Record{p.checkshijia0() ? History::BornToNobleClan : History::CameFromProvince});
}

// ---- Loyalties

int scatter() { return random_through(-10, 9); }

/// A full sibling is listed twice.
IdList siblings_by_each_parent(const person& of) {
  IdList siblings;
  for (const int parent : {of.fa.value(), of.mo.value()}) {
    if (parent != -1) siblings.append(who(parent).cds);
  }
  // The person stands among each parent's children too and must be taken out of both lists.
  siblings.remove_if([&of](int id) { return id == of.id; });
  return siblings;
}

/// Adds up one person's regard for those whom each tie reaches.
class Regard {
 public:
  explicit Regard(person& p) : p_(p) {}

  void for_parent(const person& parent) {
    add(parent.id, 80);
    add_parents(parent, 64);
    // A mentor shared with the parent is passed over, because for_mentor already counts him with
    // 70.
    if (parent.ma != p_.ma) add(parent.ma, 32);
    add(parent.apps, 48);
    add_siblings(parent, 24);
  }

  void for_mentor(const person& mentor) {
    add(mentor.id, 70);
    add_parents(mentor, 14);
    add(mentor.par, 56);
    if (mentor.ma != p_.ma) add(mentor.ma, 28);
    add(mentor.apps, 35);
    add(mentor.cds, 35);
    add_siblings(mentor, 3.5f);
  }

  void for_spouse(const person& spouse) {
    add(spouse.id, 80);
    add_parents(spouse, 64);
    add(spouse.ma, 32);
    add(spouse.apps, 48);
    add_siblings(spouse, 24);
  }

  void for_child(const person& child) {
    add(child.id, 80);
    // An unmarried child has no partner to find, and the in-law's family is then left out.
    if (const person* in_law = dns::persons.find(child.par)) {
      add(in_law->id, 64);
      add_parents(*in_law, 32);
      add(in_law->ma, 12.8f);
    }
    add(child.apps, 8);
    add(child.cds, 40);
    add(child.ma, 24);
  }

  void for_pupil(const person& pupil) {
    add(pupil.id, 60);
    add_parents(pupil, 36);
    add(pupil.par, 36);
    add(pupil.apps, 8);
    add(pupil.cds, 24);
  }

  void for_sibling(const person& sibling) {
    add(sibling.id, 30);
    add(sibling.par, 18);
    add(sibling.ma, 18);
    add(sibling.cds, 18);
    add(sibling.apps, 9);
  }

 private:
  // Adds to the loyalty already there instead of replacing it. A base of 80 brings 70 to 89, as
  // the scatter runs from -10 to 9; the id -1 stands for a tie that does not exist.
  void add(int id, float base) {
    if (id == -1) return;
    p_.setloyalty(id, p_.getloyalty(id) + to_int(static_cast<float>(scatter()) + base), true);
  }

  void add(const IdSet& ids, float base) {
    for (const int id : ids) add(id, base);
  }

  void add_parents(const person& of, float base) {
    add(of.fa, base);
    add(of.mo, base);
  }

  void add_siblings(const person& of, float base) {
    for (const int sibling : siblings_by_each_parent(of)) add(sibling, base);
  }

  person& p_;
};

}  // namespace

bool is_founders_companion(int id) { return companions_homes.contains(id); }

IdList missing_fixed_persons() {
  IdList ids = record_of(FounderId, companions_homes.keys(), clan_founders_homes.keys());
  ids.remove_if([](int id) { return dns::persons.contains(id); });
  return ids;
}

void addp::sethis() {
  if (person* founder = dns::persons.find(FounderId)) founder->addhistory(Record{History::FoundedDynasty});
  for (const auto& [id, home] : companions_homes) {
    // Fixed persons whom the cast lacks are passed over, so an edited cast need not contain them
    // all.
    if (!dns::persons.contains(id)) continue;
    who(id).prov = home;
    who(id).addhistory(History::FollowedFounder, home);
  }
  for (const auto& [id, home] : clan_founders_homes) {
    if (!dns::persons.contains(id)) continue;
    who(id).prov = home;
    who(id).addhistory(id == 3 ? Record{History::BornToNobleClan, home} : Record{History::BornToNobleClan});
  }
  for (person& p : dns::persons) {
    // These have received their line of origin above and must not get a second one.
    if (p.id == FounderId || is_founders_companion(p.id) || clan_founders_homes.contains(p.id)) continue;
    // The father alone decides: someone with only a mother recorded is treated as a stranger.
    p.fa == -1 ? trace_stranger(p) : trace_descendant(p);
  }
}

void addp::setpre() {
  for (person& p : dns::persons) {
    // Three tenths of the age and of the two skills, each with its own scatter. Age 40 with skills
    // 50 and 30 gives 12 + 24 = 36, so the result lies between 16 and 54.
    const int for_years = to_int(static_cast<float>(scatter()) + static_cast<float>(p.age()) * 0.3f);
    const int for_skills = to_int(static_cast<float>(scatter()) + (p.skill0() + p.skill1()) * 0.3f);
    p.setpre(static_cast<float>(for_years + for_skills));
  }
}

void addp::setlo() {
  for (person& p : dns::persons) {
    if (p.id == FounderId || is_founders_companion(p.id)) continue;
    setlo0(p);
    // Whoever has gained no regard for the founder through any tie gets a modest 20 to 39. This
    // must follow setlo0, which clears the loyalties.
    if (!dns::persons.contains(FounderId) || p.getloyalty(FounderId) != 0) continue;
    p.setloyalty(FounderId, random_through(20, 39), true);
  }
}

void addp::setlo0(person& p0) {
  // Loyalty is mirrored in the other person's reloyalty. The mirror entries are removed first,
  // while p0.loyalty still tells where they are.
  for (const auto& entry : p0.loyalty) {
    if (person* other = dns::persons.find(entry.first)) other->reloyalty.erase(p0.id);
  }
  p0.loyalty.clear();

  Regard regard(p0);
  if (p0.fa != -1) regard.for_parent(who(p0.fa));
  if (p0.mo != -1) regard.for_parent(who(p0.mo));
  if (p0.ma != -1) regard.for_mentor(who(p0.ma));
  if (p0.par != -1) regard.for_spouse(who(p0.par));
  for (const int child : p0.cds) regard.for_child(who(child));
  for (const int pupil : p0.apps) regard.for_pupil(who(pupil));
  // A full sibling comes up twice and so gains 30 twice, about 60 in all; a half-sibling gains it
  // once.
  for (const int sibling : siblings_by_each_parent(p0)) regard.for_sibling(who(sibling));
}
