/*
 * Writes the starting state into the store: named integers for the realm, then the cast, then the
 * founder's throne and default looks. The looks stay in dns::ints as separate choices, and
 * chosen_face turns them into a face record whenever it is called.
 */
#include "newgame/new_world.h"

#include "newgame/cast.h"
#include "person/life/faces.h"
#include "realm/proposals.h"
#include "state/codes/post.h"
#include "state/codes/proposal.h"
#include "state/codes/tag.h"
#include "state/face_tables.h"
#include "state/realm.h"
#include "state/store.h"

namespace {

void set_all(std::initializer_list<std::pair<const char*, int>> values) {
  for (const auto& [name, value] : values) dns::ints[name] = value;
}

void found_realm() {
  set_all({{"year", 1}, {"month", 3}, {"dyear0", 1}, {"nowpro", -1}});
  const IdMap populations{{9, 240'000}, {1, 150'000}, {2, 130'000}, {3, 110'000}, {4, 150'000},
                          {5, 170'000}, {6, 160'000}, {7, 180'000}, {8, 110'000}};
  // Each province has its own entry, its name made from the prefix and the province's number.
  // Together they begin with 1,400,000 people.
  for (const auto& [province, people] : populations) dns::ints[key("provpopu", province)] = people;
  for (const char* army : {"army0", "army1", "kingdom0army", "kingdom1army"}) dns::ints[army] = 10'000;
  root::setmoney(500'000);
}

// Overrides the sex, age, skills and post that the cast gave this person; what isn't set here
// stays as the cast has it.
void enthrone(person& founder) {
  founder.sex = Sex::Female;
  founder.setage(26);
  founder.birthm = founder.birthd = 1;
  founder.setskill0(76);
  founder.setskill1(98);
  founder.setskills0(1.01f);
  founder.setskills1(1.3f);
  founder.setjob(Post::Ruler);
  founder.setpre(100);
  founder.setbl(100);
  founder.addtag(Tag::PhoenixBlood);
  founder.namels = founder.namefs = true;
  founder.namef = 0;
}

void offer_first_looks() {
  // "bdc" and "ec" are rows in the tables of skin and eye colours, not colours: 1 makes
  // chosen_face read dns::bodycolor[1].
  set_all({{"bd", 2}, {"bdc", 1}, {"e", 8}, {"ec", 3}, {"br", 7}, {"m", 14}, {"fh", 11}, {"bh", 0}});
  set_all({{"hhue", 0}, {"hsat", 41}, {"hval", 33}});
}

}  // namespace

void build_new_world(const Cast& cast) {
  found_realm();
  install_cast(cast);
  dns::jobp.clear();
  dns::pjobp.clear();
  dns::cliveperson();
  root::addpro(ProposerId, {Proposal::FoundExam}, pro::never_lapses);
  // Has to follow install_cast, because it alters the founder's record in the cast.
  enthrone(who(FounderId));
  offer_first_looks();
}

Record chosen_face() {
  const auto choice = [](const char* name) { return dns::ints.get(name); };
  constexpr int plain_ear = 0;
  constexpr int first_robe = 0;
  Record face = record_of(FounderId, Sex::Female, choice("bd"), plain_ear, choice("br"), choice("e"), choice("m"),
                          choice("bh"), choice("fh"), first_robe, dns::bodycolor[choice("bdc")],
                          dns::eyecolor[choice("ec")], choice("hhue"), choice("hsat"), choice("hval"), 100, 100);
  // The record built above ends before the last fields of a face, so its size is the index from
  // which the cast's own fields continue.
  face.append(dns::personsface[FounderId].from(face.size()));
  return face;
}

/// The court's calendar gives the eighth month thirty days and the ninth thirty-one; February never has a leap day.
int days_in_month(int month) {
  static const List<int> lengths{0, 31, 28, 31, 30, 31, 30, 31, 30, 31, 31, 30, 31};
  // The zero at the front lets the month serve as the index: 8 gives 30 and 9 gives 31.
  return lengths[month];
}
