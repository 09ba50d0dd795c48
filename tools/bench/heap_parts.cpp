// Where the heap goes in an aged game: the maps of feelings of the living and of the dead, their indexes and the room
// set aside for growing, the histories and the texts kept for the next save, printed once the game is loaded and
// VERMILION_BENCH_WARMUP months have passed. The folder is only read.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "bench_data.h"
#include "person/person.h"
#include "save/cipher.h"
#include "save/reader.h"
#include "save/repair.h"
#include "save/save_set.h"
#include "state/store.h"
#include "turn/month_rules.h"

namespace {

/// What the maps of one kind hold, summed over the persons.
struct MapsHeld {
  double entries = 0;
  IdMap::Room room{};
  int maps = 0;
  int unindexed = 0;
  int packed = 0;
  /// Of the maps with an index, by the count of their entries: below 8, 32, 128, 512, 2,048, 8,192 and above.
  std::array<int, 7> indexed_maps{};
  std::array<double, 7> indexed_entries{};
  std::array<double, 7> indexed_room{};
  int most_slots = 0;  ///< of any map, indexed or not, with the slots set aside

  void take(const IdMap& map) {
    const IdMap::Room held = map.room();
    if (map.indexed() && held.index > 0) {
      std::size_t size = 0;
      for (int bound = 8; size + 1 < indexed_maps.size() && map.size() >= bound; bound *= 4) ++size;
      ++indexed_maps[size];
      indexed_entries[size] += map.size();
      indexed_room[size] += static_cast<double>(held.index);
    }
    most_slots = std::max(most_slots, static_cast<int>(held.slots / sizeof(IdMap::value_type)));
    entries += map.size();
    room.index += held.index;
    room.slots += held.slots;
    room.spare += held.spare;
    room.freed += held.freed;
    room.packed += held.packed;
    ++maps;
    if (map.packed()) ++packed;
    if (!map.indexed()) ++unindexed;
  }
  void print(const char* name) const {
    std::printf(
        "  %-10s %5d maps, %5d without index, %9.0f entries: index %5.1f MB, slots %5.1f MB (%4.1f set aside), "
        "freed %3.1f MB, %5d packed in %5.1f MB\n",
        name, maps, unindexed, entries, room.index / 1e6, room.slots / 1e6, room.spare / 1e6, room.freed / 1e6, packed,
        room.packed / 1e6);
    if (std::all_of(indexed_maps.begin(), indexed_maps.end(), [](int count) { return count == 0; })) return;
    std::printf("    indexed, by entries (<8 <32 <128 <512 <2048 <8192 more); most slots of any map %d:\n", most_slots);
    for (std::size_t size = 0; size < indexed_maps.size(); ++size)
      std::printf("      %5d maps, %9.0f entries, index %5.1f MB\n", indexed_maps[size], indexed_entries[size],
                  indexed_room[size] / 1e6);
  }
};

void heap_of_a_folder(benchmark::State& state) {
  const char* folder = bench_data_folder(state);
  if (!folder) return;
  open_data_folder(folder);
  dns::reset_game();
  save::Reader(save::live_set, save::player_id(), save::Reader::Purpose::Play).read_all();
  save::repair_persons();
  dns::cliveperson();
  const char* asked = std::getenv("VERMILION_BENCH_WARMUP");
  for (int month = 0, months = asked ? std::atoi(asked) : 0; month < months; ++month) {
    turn::pass_month();
    // What a month leaves for its log and its save, which a saved game lets go of.
    dns::allhistory.clear();
    dns::saveinfohistory.clear();
    for (List<Record>* queue : {&dns::events, &dns::gossips}) queue->clear();
  }
  for (auto _ : state) {
  }

  std::array<std::array<MapsHeld, 4>, 2> held{};  // the living, then the dead
  std::array<double, 2> histories{};
  std::array<int, 2> persons{};
  for (const person& p : dns::persons) {
    const int dead = p.live() ? 0 : 1;
    ++persons[dead];
    held[dead][0].take(p.loyalty);
    held[dead][1].take(p.reloyalty);
    held[dead][2].take(p.love);
    held[dead][3].take(p.relove);
    histories[dead] += static_cast<double>(p.history.bytes());
  }
  const std::array names{"loyalty", "reloyalty", "love", "relove"};
  for (int dead = 0; dead < 2; ++dead) {
    std::printf("%s: %d, histories %.1f MB\n", dead ? "the dead" : "the living", persons[dead], histories[dead] / 1e6);
    for (std::size_t kind = 0; kind < 4; ++kind) held[dead][kind].print(names[kind]);
  }
  double texts = 0;
  double room = 0;
  for (const auto& [id, text] : dns::personstring) {
    texts += static_cast<double>(text.size());
    room += static_cast<double>(text.capacity());
  }
  std::printf("texts of the living kept for the next save: %d, %.1f MB (room %.1f MB)\n", dns::personstring.size(),
              texts / 1e6, room / 1e6);
  const struct mallinfo2 heap = mallinfo2();
  std::printf("heap in use %.1f MB, free %.1f MB, mapped apart %.1f MB\n", static_cast<double>(heap.uordblks) / 1e6,
              static_cast<double>(heap.fordblks) / 1e6, static_cast<double>(heap.hblkhd) / 1e6);
  std::fflush(stdout);
}

}  // namespace

BENCHMARK(heap_of_a_folder)->Iterations(1);
