// One month of every living person. The budget is 20 ms at 1,500 living, however many have died before them.

#include <benchmark/benchmark.h>
#if defined(__linux__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/guard.h"
#include "core/random.h"
#include "person/life/faces.h"
#include "person/person.h"
#include "platform/large_pages.h"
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

/// What the living and the dead hold toward each other: as in an aged game; the same maps however many the dead
/// (`Even`); or nothing toward the dead, who are still kin and mentors (`Forgotten`).
enum class Memory { Aged, Even, Forgotten };

/// The dead of an aged game: each was a parent, a sibling, a spouse or a mentor of the living, and the living still
/// hold loyalty toward hundreds of them, as they held it toward the living while they lived.
class Ancestors {
 public:
  explicit Ancestors(int count) {
    for (int i = 0; i < count; ++i) dead_.push_back(make_person(chance(0.5f) ? Sex::Male : Sex::Female, 60, 0).id);
  }

  /// Gives `p` a dead father and mother, married to each other, with dead children besides `p`.
  void be_parents_of(person& p) {
    if (next_ + 4 > dead_.size()) return;
    person& father = who(dead_[next_++]);
    person& mother = who(dead_[next_++]);
    father.sex = Sex::Male;
    mother.sex = Sex::Female;
    father.par = mother.id;
    mother.par = father.id;
    for (const int child : {p.id, dead_[next_++], dead_[next_++]}) {
      who(child).fa = father.id;
      who(child).mo = mother.id;
      father.cds.insert(child);
      mother.cds.insert(child);
    }
  }

  /// A mentor among the dead, with dead pupils beside `p`.
  void teach(person& p) {
    if (dead_.empty()) return;
    person& mentor = who(random_pick(dead_));
    p.ma = mentor.id;
    mentor.apps.insert(p.id);
    for (int i = 0; i < 3; ++i) mentor.apps.insert(random_pick(dead_));
  }

  /// Loyalty both ways between the living and the dead, then the deaths.
  void remember(const IdList& living, Memory memory) {
    if (dead_.empty()) return;
    if (memory != Memory::Forgotten) {
      for (const int id : living) {
        for (int i = 0; i < 300; ++i) who(id).setloyalty(random_pick(dead_), random_through(-30, 90), true);
      }
    }
    if (memory == Memory::Even) {
      remember_evenly(living);
    } else {
      for (const int id : dead_) {
        for (int i = 0; i < 20; ++i) who(id).setloyalty(random_pick(living), random_through(-30, 90), true);
      }
    }
    for (const int id : dead_) {
      who(id).setlive(false);
      who(id).deadyear = random_through(1, 9);
    }
  }

 private:
  /// Each of the dead holds twenty entries. Whatever the number of the dead, 40,000 of their entries in all are toward
  /// the living, and the rest toward other dead.
  void remember_evenly(const IdList& living) {
    constexpr int toward_living = 40'000;
    const int count = static_cast<int>(dead_.size());
    for (int at = 0; at < count; ++at) {
      person& holder = who(dead_[at]);
      const int of_living = std::min(20, toward_living / count + (at < toward_living % count ? 1 : 0));
      for (int i = 0; i < of_living; ++i) holder.setloyalty(random_pick(living), random_through(-30, 90), true);
      for (int i = of_living; i < 20; ++i) holder.setloyalty(random_pick(dead_), random_through(-30, 90), true);
    }
  }

  IdList dead_;
  int next_ = 0;
};

/// Families of three generations, half of them at the capital, with forty acquaintances a head. The eldest have dead
/// parents and siblings, and a third of the living a dead mentor.
void make_realm(int living, int dead, Memory memory) {
  dns::reset_game();
  dns::init();
  seed_random(1);
  reset_caught_errors();
  dns::ints["year"] = 10;
  make_person(Sex::Female, 30, 0).setjob(Post::Ruler);
  Ancestors ancestors(dead);

  const int first = dns::persons.size() + 1;
  int post = Post::LeftChancellor;
  while (dns::persons.size() < first + living) {
    person& matriarch = make_house(56, chance(0.5f) ? 0 : random_through(1, 9), 2);
    matriarch.setjob(post);
    matriarch.setjobl(dns::getjobl(post++));
    ancestors.be_parents_of(matriarch);
    ancestors.be_parents_of(who(matriarch.par));
  }
  IdList descendants;
  for (int id = first; id <= dns::persons.size(); ++id) descendants.push_back(id);
  ancestors.remember(descendants, memory);
  dns::cliveperson();
  for (const int id : dns::liveperson) {
    if (chance(0.33f)) ancestors.teach(who(id));
    for (int i = 0; i < 40; ++i) {
      const int other = random_pick(dns::posperson[who(id).pos]);
      if (other != id) who(id).setloyalty(other, random_through(-30, 90), true);
    }
  }
  dns::cliveperson();
}

/// How much of the memory is in large pages, and how much there is.
void count_memory(benchmark::State& state) {
  std::ifstream rollup("/proc/self/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    if (line.starts_with("AnonHugePages:")) state.counters["huge_mb"] = std::stoi(line.substr(14)) / 1024;
    if (line.starts_with("Rss:")) state.counters["rss_mb"] = std::stoi(line.substr(4)) / 1024;
  }
}

/// The heap is in large pages, as the game has it after its first month, unless VERMILION_BENCH_SMALL_PAGES is set.
/// The pages are gathered beside the first months, for longer the larger the heap, so that a realm with more dead
/// would be timed longer on small pages. The cases that compare counts of the dead wait until the gathering is
/// done (a second call returns only then), and so do the first two when VERMILION_BENCH_GATHERED is set.
void run_months(benchmark::State& state, Memory memory) {
#if defined(__linux__)
  // Gathering takes only what the heap grew by since it last gathered. Were the heap to give back its end when the
  // realm before is dropped, the part that grows again below that mark would stay in small pages.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  make_realm(dns::peoplemax, static_cast<int>(state.range(0)), memory);
  if (std::getenv("VERMILION_BENCH_SMALL_PAGES") == nullptr) {
    platform::use_large_pages();
    if (memory != Memory::Aged || std::getenv("VERMILION_BENCH_GATHERED") != nullptr) platform::use_large_pages();
  }
  int months = 0;
  for (auto _ : state) {
    dns::ints["month"] = months++ % 12 + 1;
    for (const int id : IdList(dns::liveperson)) who(id).addday();

    state.PauseTiming();
    dns::allhistory.clear();
    dns::saveinfohistory.clear();
    for (List<Record>* queue : {&dns::events, &dns::gossips}) queue->clear();
    dns::cliveperson();
    state.ResumeTiming();
  }
  state.counters["living"] = dns::liveperson.size();
  count_memory(state);
  if (caught_errors().count > 0) state.SkipWithError(caught_errors().first.c_str());
}

void person_months(benchmark::State& state) { run_months(state, Memory::Aged); }

/// The living hold and are held in as many entries at each count of the dead: what grows is the count alone.
void person_months_even(benchmark::State& state) { run_months(state, Memory::Even); }

/// The dead are kin and mentors of the living, but nobody holds loyalty toward them.
void person_months_forgotten(benchmark::State& state) { run_months(state, Memory::Forgotten); }

BENCHMARK(person_months)->ArgName("dead")->Arg(0)->Arg(20'000)->Iterations(24)->Unit(benchmark::kMillisecond);
BENCHMARK(person_months_even)
    ->ArgName("dead")
    ->Arg(2'000)
    ->Arg(5'000)
    ->Arg(20'000)
    ->Arg(40'000)
    ->Iterations(24)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(person_months_forgotten)->ArgName("dead")->Arg(20'000)->Iterations(24)->Unit(benchmark::kMillisecond);

}  // namespace
