// A month's save at 1,500 living, against its bare parts in the same run. `ratio` must stay at or below 2.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "bench_data.h"
#include "core/random.h"
#include "person/life/identity.h"
#include "person/person.h"
#include "platform/compress.h"
#include "platform/files.h"
#include "platform/large_pages.h"
#include "platform/preferences.h"
#include "save/changes.h"
#include "save/cipher.h"
#include "save/encoding.h"
#include "save/reader.h"
#include "save/repair.h"
#include "save/transaction.h"
#include "save/writer.h"
#include "state/codes/history.h"
#include "state/dictionary.h"
#include "state/registry.h"
#include "state/list_json.h"
#include "state/store.h"
#include "state/tables.h"
#include "tools/playtest/sample_game.h"
#include "turn/month_rules.h"

namespace {

template <class Work>
double seconds_of(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A saved game in a folder of its own, with the dead and the history of so many years.
struct AgedGame {
  explicit AgedGame(int years) {
    platform::set_data_folder(std::filesystem::temp_directory_path() / key("vermilion-bench-", ::getpid()));
    seed_random(1);
    dns::init();
    playtest::make_sample_game(dns::peoplemax, 25 * years);
    for (int month = 0; month < 4 * years; ++month) playtest::pass_sample_month();
    for (int saves = 0; saves < 3; ++saves) save::write_live_set();
  }
  ~AgedGame() { std::filesystem::remove_all(platform::data_folder()); }
};

/// Serialises the living, compresses the month's entries, and writes and syncs those bytes as one file.
void bare_parts() {
  std::vector<std::string> texts;
  for (const int id : dns::liveperson) texts.push_back(who(id).save());
  const std::string entries = save::items_text(dns::saveinfohistory, 0, dns::saveinfohistory.size());
  platform::write_file("bare", list_to_json(texts) + platform::compress(entries, save::chunk_level));
  platform::sync_file("bare");
  platform::sync_folder();
}

void save_a_month(benchmark::State& state) {
  const AgedGame game(static_cast<int>(state.range(0)));
  double bare = 0;
  double whole = 0;
  for ([[maybe_unused]] auto round : state) {
    playtest::pass_sample_month();
    bare += seconds_of(bare_parts);
    const double taken = seconds_of(save::write_live_set);
    state.SetIterationTime(taken);
    whole += taken;
  }
  state.counters["bare_ms"] = 1000 * bare / static_cast<double>(state.iterations());
  state.counters["ratio"] = whole / bare;
}

/// The one part of a save that grows with the game's age: asking each of the dead whether the record changed.
void check_the_dead(benchmark::State& state) {
  const AgedGame game(static_cast<int>(state.range(0)));
  int dead = 0;
  for (const person& p : dns::persons) dead += !p.live();
  for ([[maybe_unused]] auto round : state) {
    for (const person& p : dns::persons) {
      if (!p.live()) benchmark::DoNotOptimize(save::differs_from_chunks(p));
    }
  }
  state.counters["dead"] = dead;
  state.counters["ns_per_dead"] = benchmark::Counter(
      dead, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

/// Loads the live set a step at a time, adding each step's seconds to its kind: its tag without the chunk's number.
void load_by_steps(double& longest, std::map<std::string, double>& kinds) {
  dns::reset_game();
  save::Reader reader(save::live_set, save::player_id(), save::Reader::Purpose::Play);
  platform::map_large_blocks_apart(true);  // as the game reads
  while (!reader.done()) {
    std::string kind = reader.next_tag();  // "1plog_3_": the parse, not the read, of the fourth chunk
    const auto name = std::ranges::find_if(kind, [](char c) { return c < '0' || c > '9'; });
    kind.erase(std::remove_if(name, kind.end(), [](char c) { return (c >= '0' && c <= '9') || c == '_'; }), kind.end());
    const double seconds = seconds_of([&] { reader.step(); });
    longest = std::max(longest, seconds);
    kinds[kind] += seconds;
  }
  platform::map_large_blocks_apart(false);
}

void load_a_save(benchmark::State& state) {
  const AgedGame game(static_cast<int>(state.range(0)));
  double longest = 0;
  // Seconds by the kind of step: its tag without the chunk's number.
  std::map<std::string, double> kinds;
  for ([[maybe_unused]] auto round : state) load_by_steps(longest, kinds);
  for (const auto& [kind, seconds] : kinds) state.counters[kind + "_ms"] = 1000 * seconds;
  state.counters["longest_step_ms"] = 1000 * longest;
}

/// Loads the live set of the data folder named by VERMILION_BENCH_DATA, which it only reads: a real aged game.
void load_a_folder(benchmark::State& state) {
  const char* folder = bench_data_folder(state);
  if (!folder) return;
  open_data_folder(folder);
  double longest = 0;
  // Seconds by the kind of step: its tag without the chunk's number.
  std::map<std::string, double> kinds;
  for ([[maybe_unused]] auto round : state) load_by_steps(longest, kinds);
  for (const auto& [kind, seconds] : kinds) state.counters[kind + "_ms"] = 1000 * seconds;
  int dead = 0;
  for (const person& p : dns::persons) dead += !p.live();
  state.counters["year"] = static_cast<int>(dns::ints["year"]);
  state.counters["persons"] = dns::persons.size();
  state.counters["dead"] = dead;
  state.counters["longest_step_ms"] = 1000 * longest;
}

/// A copy of the folder named by VERMILION_BENCH_DATA, loaded and saved once (the first save after a load writes every
/// record); none when no folder is named.
std::optional<std::filesystem::path> loaded_copy(benchmark::State& state) {
  const char* folder = bench_data_folder(state);
  if (!folder) return std::nullopt;
  const std::filesystem::path copy = std::filesystem::temp_directory_path() / key("vermilion-bench-", ::getpid());
  std::filesystem::remove_all(copy);
  std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
  open_data_folder(copy);
  dns::reset_game();
  save::Reader reader(save::live_set, save::player_id(), save::Reader::Purpose::Play);
  while (!reader.done()) reader.step();
  root::savebackup1(0);
  save::write_live_set();
  return copy;
}

/// Saves months of the game in a copy of the folder named by VERMILION_BENCH_DATA. Each month changes the loyalty of
/// nine in ten of the living, as a month of play about does, and gives each living person an entry of history.
void save_a_folder(benchmark::State& state) {
  const std::optional<std::filesystem::path> loaded = loaded_copy(state);
  if (!loaded) return;
  const std::filesystem::path& copy = *loaded;
  int month = 0;
  double landed = 0;  // seconds from the start of each save until its commit stands and its files are in place
  for ([[maybe_unused]] auto round : state) {
    ++month;
    for (const int id : IdList(dns::liveperson)) {
      person& p = who(id);
      if (p.loyalty.empty() || id % 10 == month % 10) continue;
      p.loyalty.add_to(p.loyalty.begin()->first, 1);
      p.addhistory(History::NothingRecorded, month, id, id);
    }
    // As the game saves: the month waits for no disk. The commit goes on meanwhile, which a month of play outlasts
    // as a rule; it is timed apart, so that no save here waits for the one before it.
    const auto start = std::chrono::steady_clock::now();
    save::write_live_set_and_go_on();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    save::settle();
    landed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["landed_ms"] = 1000 * landed / static_cast<double>(state.iterations());
  state.counters["living"] = static_cast<double>(dns::liveperson.size());
  state.counters["year"] = static_cast<int>(dns::ints["year"]);
  std::filesystem::remove_all(copy);
}

/// The save of a month in which somebody takes on another's feelings, as one who elopes takes those of the self left
/// behind: the mirrors of everyone that the feelings name change, a thousand of the dead among them in an old game,
/// and those records are written into the chunks again whole. Each month another of the living takes on the feelings
/// of the one whose loyalties name the most. The chunks are not written anew meanwhile, which is timed apart.
void save_a_folder_as_feelings_move(benchmark::State& state) {
  const std::optional<std::filesystem::path> loaded = loaded_copy(state);
  if (!loaded) return;
  const std::filesystem::path& copy = *loaded;
  const std::uint64_t least_compacted = std::exchange(save::least_compacted, UINT64_MAX);
  int model = -1;
  for (const int id : IdList(dns::liveperson)) {
    if (model < 0 || who(id).loyalty.size() > who(model).loyalty.size()) model = id;
  }
  IdList takers;
  for (const int id : IdList(dns::liveperson)) {
    if (id != model) takers.push_back(id);
  }
  int month = 0;
  double landed = 0;
  double dead = 0;
  for ([[maybe_unused]] auto round : state) {
    adopt_feelings(who(takers[month++ % takers.size()]), who(model));
    for (const person& p : dns::persons) dead += !p.live() && save::differs_from_chunks(p);
    const auto start = std::chrono::steady_clock::now();
    save::write_live_set_and_go_on();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    save::settle();
    landed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  save::least_compacted = least_compacted;
  state.counters["landed_ms"] = 1000 * landed / static_cast<double>(state.iterations());
  state.counters["dead_written"] = dead / static_cast<double>(state.iterations());
  std::filesystem::remove_all(copy);
}

/// The first save after the game in the folder named by VERMILION_BENCH_DATA is loaded and a month of it played, as a
/// resumed game makes it at the end of its first month, and the save after that one. Each round loads a fresh copy.
/// With 0, the chunks of the dead are not written anew whatever they hold, so that the rest of the save is seen apart.
void first_save_after_a_load(benchmark::State& state) {
  const char* folder = bench_data_folder(state);
  if (!folder) return;
  const std::uint64_t least_compacted = save::least_compacted;
  if (state.range(0) == 0) save::least_compacted = UINT64_MAX;
  const std::filesystem::path copy = std::filesystem::temp_directory_path() / key("vermilion-bench-", ::getpid());
  std::vector<double> load, first, next;  // seconds, by round
  int compacted = 0;
  for ([[maybe_unused]] auto round : state) {
    std::filesystem::remove_all(copy);
    std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
    open_data_folder(copy);
    dns::reset_game();
    load.push_back(seconds_of([] {
      save::Reader reader(save::live_set, save::player_id(), save::Reader::Purpose::Play);
      platform::map_large_blocks_apart(true);  // as the game reads
      reader.read_all();
      platform::map_large_blocks_apart(false);
    }));
    save::repair_persons();
    dns::cliveperson();
    root::savebackup1(0);
    if (!turn::pass_month()) {
      state.SkipWithError("the ruler died");
      break;
    }
    dns::allhistory.clear();
    compacted += save::chunks_want_compacting();
    first.push_back(seconds_of([] { save::write_live_set_and_go_on(); }));
    state.SetIterationTime(first.back());
    save::settle();
    turn::pass_month();
    dns::allhistory.clear();
    next.push_back(seconds_of([] { save::write_live_set_and_go_on(); }));
    save::settle();
  }
  save::least_compacted = least_compacted;
  const auto median_ms = [](std::vector<double> seconds) {
    std::ranges::sort(seconds);
    return seconds.empty() ? 0 : 1000 * seconds[seconds.size() / 2];
  };
  state.counters["median_ms"] = median_ms(first);
  state.counters["load_median_ms"] = median_ms(load);
  state.counters["next_median_ms"] = median_ms(next);
  state.counters["compacted"] = compacted / static_cast<double>(state.iterations());
  state.counters["living"] = static_cast<double>(dns::liveperson.size());
  state.counters["year"] = static_cast<int>(dns::ints["year"]);
  std::filesystem::remove_all(copy);
}

/// Months of the game in a copy of the folder named by VERMILION_BENCH_DATA played and saved as the game plays and
/// saves them, VERMILION_BENCH_MONTHS of them (120 when it is not set): how often a save writes the chunks of the dead
/// anew, and what such a save and the others hold up the month (`compacting_ms`, `other_ms`, medians) and how long
/// each takes until its commit stands (`compacting_landed_ms`, `other_landed_ms`).
void months_saved_of_a_folder(benchmark::State& state) {
  const char* folder = bench_data_folder(state);
  if (!folder) return;
  const char* asked = std::getenv("VERMILION_BENCH_MONTHS");
  const int months = asked ? std::atoi(asked) : 120;
  const std::filesystem::path copy = std::filesystem::temp_directory_path() / key("vermilion-bench-", ::getpid());
  std::vector<double> compacting, other, compacting_landed, other_landed;  // seconds
  std::vector<int> compacted_at;                                           // months from the load
  // With VERMILION_BENCH_AT_ONCE each month follows the last save at once, as for a player who presses on, and what
  // the next save waits for the commit of the last is counted in place of how long that commit took to land.
  const bool at_once = std::getenv("VERMILION_BENCH_AT_ONCE") != nullptr;
  // With VERMILION_BENCH_AT_ONCE=saves the save itself waits for that commit, as the game's does, and what it held the
  // month counts the wait; either way `*_through_ms` is the wait and the save together.
  const bool save_waits = at_once && std::string_view(std::getenv("VERMILION_BENCH_AT_ONCE")) == "saves";
  std::vector<double> compacting_waited, other_waited;    // seconds
  std::vector<double> compacting_through, other_through;  // seconds
  for ([[maybe_unused]] auto round : state) {
    std::filesystem::remove_all(copy);
    std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
    open_data_folder(copy);
    dns::reset_game();
    save::Reader(save::live_set, save::player_id(), save::Reader::Purpose::Play).read_all();
    save::repair_persons();
    dns::cliveperson();
    root::savebackup1(0);
    std::optional<bool> waiting;  // for a commit, and whether it compacted
    for (int month = 1; month <= months; ++month) {
      if (!turn::pass_month()) {
        state.SkipWithError("the ruler died");
        break;
      }
      double waited = 0;
      if (waiting && !save_waits) {
        const auto start = std::chrono::steady_clock::now();
        save::settle();
        waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        (*waiting ? compacting_waited : other_waited).push_back(waited);
      }
      waiting.reset();
      dns::allhistory.clear();
      const bool compacts = save::chunks_want_compacting();
      if (compacts) compacted_at.push_back(month);
      const auto start = std::chrono::steady_clock::now();
      const auto since_start = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      };
      save::write_live_set_and_go_on();
      (compacts ? compacting : other).push_back(since_start());
      if (at_once) (compacts ? compacting_through : other_through).push_back(waited + since_start());
      if (at_once) {
        waiting = compacts;
        continue;
      }
      save::settle();
      (compacts ? compacting_landed : other_landed).push_back(since_start());
    }
    save::settle();
  }
  const auto median_ms = [](std::vector<double> seconds) {
    std::ranges::sort(seconds);
    return seconds.empty() ? 0 : 1000 * seconds[seconds.size() / 2];
  };
  state.counters["compactings"] = static_cast<double>(compacted_at.size());
  state.counters["first_at"] = compacted_at.empty() ? 0 : compacted_at.front();
  state.counters["months_apart"] = compacted_at.size() < 2
                                       ? 0
                                       : static_cast<double>(compacted_at.back() - compacted_at.front()) /
                                             static_cast<double>(compacted_at.size() - 1);
  state.counters["compacting_ms"] = median_ms(compacting);
  state.counters["compacting_landed_ms"] = median_ms(compacting_landed);
  state.counters["other_ms"] = median_ms(other);
  state.counters["other_landed_ms"] = median_ms(other_landed);
  if (at_once) {
    state.counters["compacting_waited_ms"] = median_ms(compacting_waited);
    state.counters["other_waited_ms"] = median_ms(other_waited);
    state.counters["compacting_through_ms"] = median_ms(compacting_through);
    state.counters["other_through_ms"] = median_ms(other_through);
  }
  state.counters["year"] = static_cast<int>(dns::ints["year"]);
  state.counters["living"] = static_cast<double>(dns::liveperson.size());
  std::filesystem::remove_all(copy);
}

/// A save that writes the chunks of the dead anew, in a game of 9,000 dead with loyalties toward 1,500 persons each,
/// whose chunks have taken two years of months that each rewrote a twelfth of the dead, spread over all of them: how
/// long it holds its month (`held_ms`), and how long the next save waits for its commit after a month of 20 ms
/// (`waited_ms`). One round to a run, since a compaction leaves nothing to compact.
void compacting_save(benchmark::State& state) {
  platform::set_data_folder(std::filesystem::temp_directory_path() / key("vermilion-bench-", ::getpid()));
  seed_random(1);
  dns::init();
  playtest::make_sample_game(1500, 9000);
  const int all = dns::persons.size();
  std::vector<person*> dead;
  for (person& p : dns::persons) {
    if (!p.live()) dead.push_back(&p);
  }
  for (person* p : dead) {
    const int from = random_through(1, all / 2);
    for (int i = 0; i < 1500; ++i) p->loyalty.set(from + 3 * i + random_below(3), 10 * random_through(0, 3));
  }
  save::write_live_set();
  for (int month = 0; month < 24; ++month) {
    playtest::pass_sample_month();
    for (std::size_t i = 0; i < dead.size() / 12; ++i) {
      dead[random_below(dead.size())]->loyalty.set(random_through(1, all), 1);
    }
    save::write_live_set();
  }
  double held = 0;
  double waited = 0;
  for ([[maybe_unused]] auto round : state) {
    playtest::pass_sample_month();
    const std::uint64_t least = std::exchange(save::least_compacted, 0);
    const std::uint64_t share = std::exchange(save::superseded_share, 0);
    held += seconds_of([] { save::write_live_set_and_go_on(); });
    save::least_compacted = least;
    save::superseded_share = share;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    waited += seconds_of([] { save::settle(); });
  }
  state.counters["held_ms"] = 1000 * held / static_cast<double>(state.iterations());
  state.counters["waited_ms"] = 1000 * waited / static_cast<double>(state.iterations());
  state.counters["chunks_mb"] = static_cast<double>(save::bytes_in_chunks().all) / 1e6;
  std::filesystem::remove_all(platform::data_folder());
}

BENCHMARK(save_a_month)
    ->ArgName("years")
    ->Arg(1)
    ->Arg(100)
    ->Arg(400)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(check_the_dead)->ArgName("years")->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(load_a_save)->ArgName("years")->Arg(1)->Arg(100)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(load_a_folder)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(save_a_folder)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(first_save_after_a_load)
    ->ArgName("compacting")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(compacting_save)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(months_saved_of_a_folder)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(save_a_folder_as_feelings_move)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
