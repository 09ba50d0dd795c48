/*
 * Sets up a small realm in the global state of dns for each test, and fails the test if errors are
 * still counted when it ends. The constructor clears what earlier tests left, fills in the basic
 * entries and makes the ruler. The makers all build on make_person, which writes a person's
 * standing straight into the stored slots and then enters the person in the indexes by hand. The
 * last_ functions share one backward search over the records.
 */
#include "support/world_test.h"

#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/posts.h"

namespace {

/// The last record with `code` at position `code_at`, from there on.
template <class Records>
Record last_with(const Records& records, int code_at, int code) {
  // Runs from the end, so the latest of several matches wins. A record too short to reach code_at
  // reads as -1 and is passed over.
  for (int i = records.size() - 1; i >= 0; --i) {
    if (records[i].at_or(code_at, -1) == code) return Record(records[i]).from(code_at);
  }
  return {};
}

/// Goes through the stored form, because the setters of post, grade and rank stir up feelings.
void set_standing(person& p, const Sketch& sketch) {
  constexpr int age_slot = 4, grade_slot = 16, post_slot = 17, rank_slot = 18;
  person::IntSlots slots = p.ni();
  slots[age_slot] = sketch.age;
  // A jobl of 0 cannot ask for grade 0: it takes whatever grade getjobl gives for the post.
  slots[grade_slot] = sketch.jobl != 0 ? sketch.jobl : dns::getjobl(sketch.job);
  slots[post_slot] = sketch.job;
  slots[rank_slot] = sketch.pjob;
  p.setni(slots);
}

void enter_in_indexes(const person& p) {
  if (p.job() > 0) dns::jobp.add(p.job(), p.id);
  // The ruler is listed under her post alone and stays out of the four lists below.
  if (p.job() == Post::Ruler) return;
  if (p.pjob() > 0 && p.job() != Post::Dowager && p.job() != Post::DowagerConsort) {
    dns::pjobp.ensure(p.pjob()).push_back(p.id);
  }
  if (p.has_high_grade()) dns::allofficer.insert(p.id);
  dns::liveperson.push_back(p.id);
  dns::posperson.add(p.pos, p.id);
}

}  // namespace

WorldTest::WorldTest() {
  dns::restore_parked_game();
  dns::reset_game();
  dns::root0 = dns::onedit = dns::onchangejob = false;
  dns::ongame = true;
  dns::sf.clear();
  dns::init();
  dns::missing_texts = {};
  // Errors are counted from here on, after init, so whatever setting up raised before does not
  // fail the test.
  reset_caught_errors();
  seed_random(1);

  dns::ints["year"] = 1;
  dns::ints["month"] = 3;
  dns::ints["money"] = 500'000;
  dns::ints["hp"] = 10;
  dns::ints["nowpro"] = -1;
  dns::ints["dyear0"] = 1;
  dns::helps["dyear0"] = "永和";
  dns::helps["dname"] = "燕";
  make_person({.job = Post::Ruler});
  dns::cliveperson();
}

WorldTest::~WorldTest() { EXPECT_EQ(caught_errors().count, 0) << caught_errors().first; }

person& WorldTest::make_person(const Sketch& sketch) {
  // Ids may have gaps: with 1, 2 and 4 taken the first guess is 4, and the loop moves on to 5.
  int id = dns::persons.size() + 1;
  while (dns::persons.contains(id)) ++id;
  person& p = dns::persons.create(id);
  p.sex = sketch.sex;
  p.pos = sketch.pos;
  p.namel = 10 + id % 150;  // clear of the noble clans' surnames
  p.namef = id % 100;
  p.setskill0(sketch.skill);
  p.setskill1(sketch.skill);
  set_standing(p, sketch);
  dns::personsface.set(id, record_of(id, Record::filled(45, 0)));
  // Must follow set_standing, since the indexes are chosen by post, rank and grade.
  enter_in_indexes(p);
  return p;
}

person& WorldTest::make_consort(int rank) {
  person& consort = make_person({.sex = Sex::Male, .pjob = rank});
  // The tie is one-sided: the ruler's own par is left alone, unlike in wed.
  consort.par = dns::kingid();
  return consort;
}

Couple WorldTest::make_couple(int age) {
  // Braces are evaluated from left to right, so the wife is made first and has the lower id.
  const Couple couple{make_woman(age), make_man(age)};
  wed(couple.wife, couple.husband);
  return couple;
}

person& WorldTest::make_child(person& mother, person& father, const Sketch& sketch) {
  person& child = make_person(sketch);
  child.mo = mother.id;
  child.fa = father.id;
  child.namel = mother.namel;
  mother.cds.insert(child.id);
  father.cds.insert(child.id);
  return child;
}

void WorldTest::wed(person& a, person& b) {
  a.par = b.id;
  b.par = a.id;
  a.waitm = b.waitm = 0;
}

void WorldTest::use_language(const std::string& setting) {
  dns::sf["lan"] = setting;
  dns::init();
  dns::helps["dyear0"] = setting == "1" ? "Yonghe" : "永和";
  dns::helps["dname"] = setting == "1" ? "Yan" : "燕";
}

int WorldTest::count_history(const person& p, int code) {
  int count = 0;
  for (const Record& entry : p.history) count += entry[3] == code;
  return count;
}

Record WorldTest::last_history(const person& p, int code) { return last_with(p.history, 3, code); }
Record WorldTest::last_gossip(int code) { return last_with(dns::gossips, 1, code); }
Record WorldTest::last_event(int kind) { return last_with(dns::events, 0, kind); }

void WorldTest::clear_records() {
  for (person& p : dns::persons) p.history.clear();
  dns::allhistory.clear();
  dns::saveinfohistory.clear();
  dns::gossips.clear();
  dns::events.clear();
}
