// The rules of a month in an aged game, without its save: the budget is 30 ms at 1,500 living at any age.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "bench_data.h"
#include "core/guard.h"
#include "person/life/newborn.h"
#include "person/person.h"
#include "platform/files.h"
#include "platform/large_pages.h"
#include "platform/preferences.h"
#include "save/cipher.h"
#include "save/reader.h"
#include "save/repair.h"
#include "save/save_set.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/store.h"
#include "turn/month_rules.h"

namespace {

/// The processor time of this thread, as `playtest auto` counts a month's rules.
double thread_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// The time on the wall, which also counts what a month hands to other threads and waits for.
double wall_seconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// Goes on with the game in the data folder named by VERMILION_BENCH_DATA, which it only reads, a month at a time.
/// The heap is in large pages, as the game has it after its first month, unless VERMILION_BENCH_SMALL_PAGES is set.
/// Loads the game in the data folder named by VERMILION_BENCH_DATA, as a resumed game stands before its first month.
bool load_bench_folder(benchmark::State& state) {
  const char* folder = bench_data_folder(state);
  if (!folder) return false;
  open_data_folder(folder);
  dns::reset_game();
  save::Reader(save::live_set, save::player_id(), save::Reader::Purpose::Play).read_all();
  save::repair_persons();
  dns::cliveperson();
  if (std::getenv("VERMILION_BENCH_SMALL_PAGES") == nullptr) platform::use_large_pages();
  reset_caught_errors();
  return true;
}

/// Tells a `perf stat --control fifo:CTL,ACK -D -1` run, when VERMILION_BENCH_PERF_CTL and VERMILION_BENCH_PERF_ACK
/// name those two pipes, to count only while the months pass, so that the load is left out of the figures.
class PerfCounting {
 public:
  PerfCounting() {
    const char* control = std::getenv("VERMILION_BENCH_PERF_CTL");
    const char* ack = std::getenv("VERMILION_BENCH_PERF_ACK");
    if (!control || !ack) return;
    control_ = ::open(control, O_WRONLY);
    ack_ = ::open(ack, O_RDONLY);
  }
  ~PerfCounting() {
    if (control_ >= 0) ::close(control_);
    if (ack_ >= 0) ::close(ack_);
  }
  void enable() { tell("enable\n"); }
  void disable() { tell("disable\n"); }

 private:
  void tell(std::string_view command) {
    if (control_ < 0 || ack_ < 0) return;
    if (::write(control_, command.data(), command.size()) < 0) return;
    char reply[8];
    [[maybe_unused]] const auto got = ::read(ack_, reply, sizeof reply);
  }
  int control_ = -1;
  int ack_ = -1;
};

/// One month that counts. Kept a function of its own so that a profiler can tell the timed months from the load and
/// the warm-up: `tools/bench/month_profile.py` has callgrind write what it counted before each.
[[gnu::noinline]] bool counted_month() { return turn::pass_month(); }

/// What a month leaves for its log and its save, which nobody here reads or writes.
void clear_month_queues() {
  dns::allhistory.clear();
  dns::saveinfohistory.clear();
  for (List<Record>* queue : {&dns::events, &dns::gossips}) queue->clear();
}

/// VERMILION_BENCH_WARMUP months, none when it is not set, passed before any is timed: a loaded map has no index until
/// it is first written, so the first months after a load build many.
bool warm_up(benchmark::State& state) {
  const char* asked = std::getenv("VERMILION_BENCH_WARMUP");
  for (int month = 0, months = asked ? std::atoi(asked) : 0; month < months; ++month) {
    const bool lived = turn::pass_month();
    clear_month_queues();
    if (lived) continue;
    state.SkipWithError("the ruler died");
    return false;
  }
  return true;
}

void months_of_a_folder(benchmark::State& state) {
  if (!load_bench_folder(state) || !warm_up(state)) return;
  {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
      if (line.starts_with("AnonHugePages:")) state.counters["huge_mb"] = std::stoi(line.substr(14)) / 1024;
      if (line.starts_with("Rss:")) state.counters["rss_mb"] = std::stoi(line.substr(4)) / 1024;
    }
  }
  state.counters["year"] = static_cast<int>(dns::ints["year"]);
  state.counters["living"] = dns::liveperson.size();
  const char* asked = std::getenv("VERMILION_BENCH_MONTHS");
  const int months = asked ? std::atoi(asked) : 12;
  List<double> taken;
  List<double> on_the_wall;
  PerfCounting perf;
  for ([[maybe_unused]] auto round : state) {
    perf.enable();
    for (int month = 0; month < months; ++month) {
      const double start = thread_seconds();
      const double wall_start = wall_seconds();
      const bool lived = counted_month();
      taken.push_back(thread_seconds() - start);
      on_the_wall.push_back(wall_seconds() - wall_start);
      clear_month_queues();
      if (!lived) {
        state.SkipWithError("the ruler died");
        return;
      }
    }
    perf.disable();
  }
  std::sort(taken.begin(), taken.end());
  state.counters["median_ms"] = 1000 * taken[taken.size() / 2];
  std::sort(on_the_wall.begin(), on_the_wall.end());
  state.counters["wall_median_ms"] = 1000 * on_the_wall[on_the_wall.size() / 2];
  state.counters["mean_ms"] = 1000 * std::accumulate(taken.begin(), taken.end(), 0.0) / taken.size();
  if (caught_errors().count > 0) state.SkipWithError(caught_errors().first.c_str());
}

/// VERMILION_BENCH_MONTHS months, 12 when it is not set.
BENCHMARK(months_of_a_folder)->Iterations(1)->Unit(benchmark::kMillisecond);

/// What each month begins with, in the same folder: the indexes of the living rebuilt, and everyone's power measured.
void indexes_of_a_folder(benchmark::State& state) {
  if (!load_bench_folder(state)) return;
  state.counters["living"] = dns::liveperson.size();
  for ([[maybe_unused]] auto round : state) dns::cliveperson();
}
BENCHMARK(indexes_of_a_folder)->Iterations(40)->Unit(benchmark::kMillisecond);

/// A child born to each of the first 120 living wives with a living husband, in the same folder after a year's months,
/// which have written most maps of the living since the load: a newborn's feelings come from its parents' large maps,
/// and each is written to the other person's mirror as well.
void births_of_a_folder(benchmark::State& state) {
  if (!load_bench_folder(state)) return;
  for (int month = 0; month < 12; ++month) {
    if (!turn::pass_month()) {
      state.SkipWithError("the ruler died");
      return;
    }
  }
  dns::cliveperson();
  List<std::pair<int, int>> couples;
  for (const int id : dns::liveperson) {
    const person& wife = who(id);
    if (wife.sex == Sex::Female && dns::checklive(wife.par) && couples.size() < 120) couples.push_back({wife.par, id});
  }
  state.counters["couples"] = couples.size();
  for ([[maybe_unused]] auto round : state) {
    for (const auto& [husband, wife] : couples) dns::creatson(husband, wife, Sex::Female, -1, -1);
  }
}
BENCHMARK(births_of_a_folder)->Iterations(1)->Unit(benchmark::kMillisecond);

/// What the circles of the living hold in the same folder, after VERMILION_BENCH_MONTHS months (none when it is not
/// set): the means over the living of the entries of their maps, split into those of persons at court, those alive
/// elsewhere and the dead, and of their kin, whom a change of loyalty asks. Nothing is timed: these are what a month's
/// cost grows with as a game ages at the same population.
void circles_of_a_folder(benchmark::State& state) {
  if (!load_bench_folder(state)) return;
  const char* asked = std::getenv("VERMILION_BENCH_MONTHS");
  for (int month = 0, months = asked ? std::atoi(asked) : 0; month < months; ++month) {
    if (!turn::pass_month()) {
      state.SkipWithError("the ruler died");
      return;
    }
  }
  dns::cliveperson();
  struct Tally {
    double here = 0, elsewhere = 0, dead = 0;
    void count(int id) {
      if (dns::checklive(id)) {
        ++here;
      } else if (dns::persons.alive(id)) {
        ++elsewhere;
      } else {
        ++dead;
      }
    }
    void count_keys(const IdMap& map) {
      for (const auto& [id, value] : map) count(id);
    }
  };
  Tally loyalty, mirror, love, mirrored_love, kin;
  double disgraced = 0, unindexed_kin = 0;
  for ([[maybe_unused]] auto round : state) {
    for (const int id : dns::liveperson) {
      const person& p = who(id);
      loyalty.count_keys(p.loyalty.items());
      mirror.count_keys(p.reloyalty.items());
      love.count_keys(p.love.items());
      mirrored_love.count_keys(p.relove.items());
      if (p.pjob() < Rank::None) ++disgraced;
      // The first ring of a change of loyalty: parents, mentor, partner, children, pupils and the parents' children.
      IdSet ring;
      for (const int relative : {p.fa.value(), p.mo.value(), p.ma.value(), p.par.value()}) {
        if (relative != -1) ring.insert(relative);
      }
      ring.insert_all(p.cds.items());
      ring.insert_all(p.apps.items());
      for (const int parent : {p.fa.value(), p.mo.value()}) {
        if (parent != -1) ring.insert_all(who(parent).cds.items());
      }
      ring.erase(p.id);
      for (const int relative : ring) {
        kin.count(relative);
        if (!who(relative).loyalty.items().indexed()) ++unindexed_kin;
      }
    }
  }
  const double living = std::max<double>(1, dns::liveperson.size());
  state.counters["year"] = static_cast<int>(dns::ints["year"]);
  state.counters["living"] = dns::liveperson.size();
  state.counters["persons"] = dns::persons.size();
  const auto report = [&](const std::string& name, const Tally& tally) {
    state.counters[name + "_here"] = tally.here / living;
    state.counters[name + "_away"] = tally.elsewhere / living;
    state.counters[name + "_dead"] = tally.dead / living;
  };
  report("loyalty", loyalty);
  report("mirror", mirror);
  report("love", love);
  report("relove", mirrored_love);
  report("kin", kin);
  state.counters["kin_unindexed"] = unindexed_kin / living;
  state.counters["disgraced"] = disgraced;
}
BENCHMARK(circles_of_a_folder)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
