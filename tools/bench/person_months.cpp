// One month of every living person. The budget is 20 ms at 1,500 living, however many have died before them.

#include <benchmark/benchmark.h>

#include "core/guard.h"
#include "core/random.h"
#include "person/life/faces.h"
#include "person/person.h"
#include "state/codes/nation.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

person& make_person(int sex, int age, int place) {
  person& p = dns::persons.create(dns::persons.size() + 1);
  p.sex = sex;
  p.setage(age);
  p.pos = place;
  p.birthm = random_through(1, 12);
  p.cha = random_below(3);
  p.namel = random_below(10, 150);
  p.namef = random_below(100);
  p.blacknum = random_below(40);
  p.setskill0(random_float(10, 90));
  p.setskill1(random_float(10, 90));
  dns::personsface.set(p.id, dns::creatface(p.id, sex, Nation::Realm));
  return p;
}

/// A couple and some generations below it; answers the wife.
person& make_house(int age, int place, int generations) {
  person& wife = make_person(Sex::Female, age, place);
  person& husband = make_person(Sex::Male, age, place);
  wife.par = husband.id;
  husband.par = wife.id;
  for (int i = 0; i < 3; ++i) {
    const int childs_age = age - random_through(19, 26);
    const int sex = chance(0.5f) ? Sex::Male : Sex::Female;
    person& child =
        generations > 1 ? make_house(childs_age, place, generations - 1) : make_person(sex, childs_age, place);
    child.mo = wife.id;
    child.fa = husband.id;
    child.namel = wife.namel;
    wife.cds.insert(child.id);
    husband.cds.insert(child.id);
  }
  return wife;
}

/// Families of three generations, half of them at the capital, with forty acquaintances a head.
void make_realm(int living, int dead) {
  dns::reset_game();
  dns::init();
  seed_random(1);
  reset_caught_errors();
  dns::ints["year"] = 10;
  make_person(Sex::Female, 30, 0).setjob(Post::Ruler);
  for (int i = 0; i < dead; ++i) make_person(Sex::Male, 60, 0).setlive(false);

  const int first = dns::persons.size() + 1;
  int post = Post::LeftChancellor;
  while (dns::persons.size() < first + living) {
    person& matriarch = make_house(56, chance(0.5f) ? 0 : random_through(1, 9), 2);
    matriarch.setjob(post);
    matriarch.setjobl(dns::getjobl(post++));
  }
  dns::cliveperson();
  for (const int id : dns::liveperson) {
    for (int i = 0; i < 40; ++i) {
      const int other = random_pick(dns::posperson[who(id).pos]);
      if (other != id) who(id).setloyalty(other, random_through(-30, 90), true);
    }
  }
  dns::cliveperson();
}

void person_months(benchmark::State& state) {
  make_realm(dns::peoplemax, static_cast<int>(state.range(0)));
  int months = 0;
  for (auto _ : state) {
    dns::ints["month"] = months++ % 12 + 1;
    for (const int id : IdList(dns::liveperson)) who(id).addday();

    state.PauseTiming();
    for (List<Record>* queue : {&dns::allhistory, &dns::saveinfohistory, &dns::events, &dns::gossips}) queue->clear();
    dns::cliveperson();
    state.ResumeTiming();
  }
  state.counters["living"] = dns::liveperson.size();
  if (caught_errors().count > 0) state.SkipWithError(caught_errors().first.c_str());
}

BENCHMARK(person_months)->ArgName("dead")->Arg(0)->Arg(20'000)->Iterations(24)->Unit(benchmark::kMillisecond);

}  // namespace
