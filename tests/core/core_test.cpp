#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/decimal.h"
#include "core/float_bits.h"
#include "core/guard.h"
#include "core/id_map.h"
#include "core/json.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/ordered.h"
#include "core/packed_records.h"
#include "core/random.h"
#include "core/record.h"
#include "core/records.h"
#include "core/sixteen_bytes.h"
#include "core/utf8.h"

TEST(Ordered, InsertionTakesTheSlotFreedLast) {
  IdSet set{10, 20, 30, 40};
  set.erase(20);
  set.erase(40);
  set.insert_all(IdList{1, 2, 3, 10});
  EXPECT_EQ(set.keys(), (IdList{10, 2, 30, 1, 3}));
}

TEST(Ordered, AgreesWithAPlainMapUnderChurn) {
  seed_random(7);
  IdMap map;
  std::map<int, int> model;
  for (int step = 0; step < 20000; ++step) {
    const int key = random_through(-300, 300);
    if (chance(0.4f)) {
      ASSERT_EQ(map.erase(key), model.erase(key) == 1);
    } else {
      map.set(key, model[key] = step);
    }
  }
  EXPECT_EQ((std::map<int, int>(map.begin(), map.end())), model);
  for (const auto& [key, value] : model) EXPECT_EQ(map[key], value);
}

TEST(Ordered, KeepingTheFirstEntriesLeavesWhatAddingOnlyThemWould) {
  for (const bool indexed : {true, false}) {
    OrderedMap<int, IdList> kept;
    OrderedMap<int, IdList> made;
    for (int key = 30; key > 0; --key) kept.set(key, IdList{key});
    for (int key = 30; key > 20; --key) made.set(key, IdList{key});
    if (!indexed) kept.drop_index();
    kept.keep_first(10);
    for (auto* map : {&kept, &made}) {
      map->set(5, IdList{0});
      map->set(30, IdList{-1});
    }
    EXPECT_TRUE(kept.keys() == made.keys() && kept[30] == made[30] && !kept.contains(20)) << indexed;
  }
  IdSet freed{1, 2, 3};
  freed.erase(2);
  EXPECT_THROW(freed.keep_first(1), std::exception);
}

// A table that kept its first entries must go on as one cleared and given those entries again: the same order and
// look-ups, and the same slots taken by what is added and erased after. The tables come with slots freed and filled
// again, with and without buckets, and are cut anywhere from nothing to past their end.
TEST(Ordered, AKeptTableGoesOnAsOneMadeAnew) {
  seed_random(53);
  using Table = OrderedMap<int, int>;
  const auto entries = [](const Table& table) { return std::vector<std::pair<int, int>>(table.begin(), table.end()); };
  for (int round = 0; round < 300; ++round) {
    Table kept;
    for (int step = random_through(0, 60); step > 0; --step) kept.set(random_through(-40, 40), step);
    for (int step = random_through(0, 10); step > 0; --step) kept.erase(random_through(-40, 40));
    for (int key = 100; kept.has_freed(); ++key) kept.set(key, key);
    if (chance(0.3f)) kept.drop_index();
    const int count = random_through(0, kept.size() + 2);
    Table made;
    for (const auto& [key, value] : entries(kept)) {
      if (made.size() < count) made.set(key, value);
    }
    kept.keep_first(count);
    ASSERT_EQ(entries(kept), entries(made)) << "round " << round;
    for (int step = 0; step < 80; ++step) {
      const int key = random_through(-45, 45);
      if (chance(0.4f)) {
        ASSERT_EQ(kept.erase(key), made.erase(key));
      } else {
        kept.set(key, step);
        made.set(key, step);
      }
      const int probe = random_through(-45, 45);
      ASSERT_EQ(kept.value_or(probe, INT_MIN), made.value_or(probe, INT_MIN)) << "round " << round;
      ASSERT_EQ(entries(kept), entries(made)) << "round " << round << ", step " << step;
    }
  }
}

// A table without buckets must look up, erase and reuse freed slots exactly as one with them.
TEST(Ordered, DroppingTheIndexChangesNoOrderOrLookUp) {
  seed_random(11);
  IdMap indexed;
  IdMap dropped;
  for (int step = 0; step < 5000; ++step) {
    if (chance(0.05f)) dropped.drop_index();
    const int key = random_through(-60, 60);
    if (chance(0.45f)) {
      ASSERT_EQ(dropped.erase(key), indexed.erase(key));
    } else {
      dropped.set(key, step);
      indexed.set(key, step);
    }
    ASSERT_EQ(dropped.value_or(-key, -1), indexed.value_or(-key, -1));
    ASSERT_TRUE(dropped == indexed) << "at step " << step;
  }
  dropped.drop_index();
  EXPECT_FALSE(dropped.indexed());
  for (int key = -60; key <= 60; ++key) ASSERT_EQ(dropped.contains(key), indexed.contains(key));
  dropped.restore_index();
  EXPECT_TRUE(dropped.indexed());
  EXPECT_EQ(dropped.keys(), indexed.keys());
}

/// What a map of ints must enumerate: its slots in insertion order, the slot freed last taken first.
class SlotModel {
 public:
  const int* find(int key) const {
    for (const auto& slot : slots_) {
      if (slot && slot->first == key) return &slot->second;
    }
    return nullptr;
  }
  void set(int key, int value) {
    for (auto& slot : slots_) {
      if (slot && slot->first == key) {
        slot->second = value;
        return;
      }
    }
    if (free_.empty()) {
      slots_.emplace_back(std::pair{key, value});
    } else {
      slots_[free_.back()] = std::pair{key, value};
      free_.pop_back();
    }
  }
  bool erase(int key) {
    for (std::size_t at = 0; at < slots_.size(); ++at) {
      if (slots_[at] && slots_[at]->first == key) {
        slots_[at].reset();
        free_.push_back(at);
        return true;
      }
    }
    return false;
  }
  std::vector<std::pair<int, int>> entries() const {
    std::vector<std::pair<int, int>> all;
    for (const auto& slot : slots_) {
      if (slot) all.push_back(*slot);
    }
    return all;
  }

 private:
  std::vector<std::optional<std::pair<int, int>>> slots_;
  std::vector<std::size_t> free_;
};

// Every way of writing, with the index growing, dropped and rebuilt: the values read through the index and those
// walked in the slots must both be the model's, in the model's order, whether the slots are walked and copied 32 bytes
// at a time or 16.
TEST(Ordered, IdMapReadsAndEnumeratesAsItsSlotModel) {
  for (const bool narrow : {false, true}) {
    std::optional<SixteenBytesAtATime> sixteen;
    if (narrow) sixteen.emplace();
    seed_random(23);
    IdMap map;
    SlotModel model;
    int newest = 700;
    for (int step = 0; step < 10000; ++step) {
      // Runs of consecutive ids, as a game hands them out, and a few far apart or negative; and ids above every one
      // before, as the newborn's written into the maps of its circle, which must still take a slot freed before them.
      const float pick = random_float(0, 1);
      const int key = pick < 0.08f  ? ++newest
                      : pick < 0.9f ? random_through(0, newest)
                                    : random_through(-5000, 5000) * 97;
      const float what = random_float(0, 1);
      if (what < 0.30f) {
        map.set(key, step);
        model.set(key, step);
      } else if (what < 0.45f) {
        map.add_to(key, 3);
        model.set(key, (model.find(key) ? *model.find(key) : 0) + 3);
      } else if (what < 0.55f) {
        if (const int* found = map.find(key)) map.overwrite(found, -step);
        if (model.find(key)) model.set(key, -step);
      } else if (what < 0.85f) {
        ASSERT_EQ(map.erase(key), model.erase(key)) << "at step " << step;
      } else if (what < 0.86f) {
        map.drop_index();
      } else if (what < 0.865f) {
        map.restore_index();
      } else if (what < 0.87f) {
        map.reserve(random_through(0, 1200));
      } else if (what < 0.875f) {
        // As the maps of the dead are written: one without an index grows its slots and stays without one.
        map.set_seldom_read(key, step);
        model.set(key, step);
      } else if (what < 0.8775f) {
        // As the dead's own maps are kept: packed where nothing was freed, then read and written as before.
        map.drop_index();
        map.pack();
      } else if (what < 0.88f) {
        // A map copied or moved, its index with it, reads as the one it came from.
        IdMap other(map);
        switch (step % 4) {
          case 0: {
            IdMap copied;
            copied = other;
            map.clear();
            map = std::move(copied);
            break;
          }
          case 1: map = IdMap(std::move(other)); break;
          case 2:
            map.clear();
            map = other;
            break;
          default: map = std::move(other); break;
        }
      }
      const int probe = random_through(-10, newest + 10);
      ASSERT_EQ(map.value_or(probe, INT_MIN + 1), model.find(probe) ? *model.find(probe) : INT_MIN + 1)
          << "at step " << step;
      ASSERT_EQ(map.find_inlined(probe), map.find(probe)) << "at step " << step;
      ASSERT_EQ(map.find_id_inlined(probe), map.find(probe)) << "at step " << step;
      if (step % 53 == 0) {
        const auto entries = model.entries();
        ASSERT_EQ(map.size(), static_cast<int>(entries.size()));
        const std::vector<std::pair<int, int>> enumerated(map.begin(), map.end());
        ASSERT_EQ(enumerated, entries) << "at step " << step;
        std::vector<std::pair<int, int>> walked;
        map.for_each([&walked](const auto& entry) { walked.push_back(entry); });
        ASSERT_EQ(walked, entries);
        for (const auto& [present, value] : entries) ASSERT_EQ(map[present], value) << "at step " << step;
      }
    }
    EXPECT_THROW(map.set(INT_MIN, 1), Error);
    EXPECT_EQ(map.find(INT_MIN), nullptr);
    EXPECT_EQ(map.find_inlined(INT_MIN), nullptr);
  }
}

namespace {

/// The entries of `map` as `for_each` walks them, which reads a packed map without unpacking it.
std::vector<std::pair<int, int>> walked(const IdMap& map) {
  std::vector<std::pair<int, int>> all;
  map.for_each([&all](const auto& entry) { all.push_back(entry); });
  return all;
}

}  // namespace

// A packed map gives back every entry in its order, at the ends of the keys and values too. Its count, walk and keys
// read the packed entries, as a copy does; any other reading or a change unpacks it, and it reads the same after.
TEST(Ordered, APackedMapReadsAsTheMapItWas) {
  const List<int> keys = {7, INT_MAX, INT_MIN + 1, 3, 1, 4, 15, 92, 65, 35, 8, 9, 10, 11, 12, 200000, -1};
  const List<int> values = {0, INT_MIN, INT_MAX, -1, 1, 63, -64, 64, -65, 8191, -8192, 100, -100, 5, 6, 7, 8};
  const IdMap plain = IdMap::unindexed(keys, values);
  const std::vector<std::pair<int, int>> entries(plain.begin(), plain.end());
  using Read = std::function<void(IdMap&)>;
  const std::vector<std::pair<const char*, Read>> unpacking = {
      {"find", [](IdMap& map) { EXPECT_EQ(map.value_or(92, -7), 64); }},
      {"a missing key", [](IdMap& map) { EXPECT_EQ(map.find(2), nullptr); }},
      {"slots", [&](IdMap& map) { EXPECT_EQ(map.slots().size(), entries.size()); }},
      {"iterators",
       [&](IdMap& map) {
         const std::vector<std::pair<int, int>> enumerated(map.begin(), map.end());
         EXPECT_EQ(enumerated, entries);
       }},
      {"inlined look-ups",
       [](IdMap& map) {
         EXPECT_EQ(*map.find_inlined(92), 64);
         EXPECT_EQ(*map.find_id_inlined(INT_MIN + 1), INT_MAX);
       }},
      {"slot_of", [](IdMap& map) { EXPECT_EQ(map.slot_of(3), 3U); }},
      {"set", [](IdMap& map) { map.set(16, 1); }},
      {"set_seldom_read", [](IdMap& map) { map.set_seldom_read(16, 1); }},
      {"erase", [](IdMap& map) { EXPECT_TRUE(map.erase(INT_MAX)); }},
      {"restore_index", [](IdMap& map) { map.restore_index(); }},
      {"reserve", [](IdMap& map) { map.reserve(40); }},
      {"moved and read",
       [](IdMap& map) {
         IdMap moved(std::move(map));
         map = std::move(moved);
         EXPECT_EQ(map.value_or(1, -7), 1);
       }},
      {"copied over another and read",
       [](IdMap& map) {
         IdMap other{{5, 5}, {6, 6}};
         other = map;
         EXPECT_EQ(other.value_or(1, -7), 1);
         map = other;
       }},
  };
  for (const auto& [name, read] : unpacking) {
    IdMap map = IdMap::unindexed(keys, values);
    IdMap model = plain;
    map.pack();
    ASSERT_TRUE(map.packed()) << name;
    EXPECT_FALSE(map.indexed()) << name;
    EXPECT_EQ(map.size(), plain.size()) << name;
    EXPECT_EQ(walked(map), entries) << name;
    EXPECT_EQ(map.keys(), plain.keys()) << name;
    EXPECT_GT(map.room().packed, 0U) << name;
    EXPECT_EQ(map.room().slots, 0U) << name;
    const IdMap copy = map;
    EXPECT_TRUE(copy.packed()) << name;
    ASSERT_TRUE(map.packed()) << name;
    read(map);
    read(model);
    EXPECT_FALSE(map.packed()) << name;
    EXPECT_EQ(walked(map), walked(model)) << name;
    EXPECT_EQ(map.value_or(16, -7), model.value_or(16, -7)) << name;
    map.set(17, 2);
    model.set(17, 2);
    EXPECT_EQ(walked(map), walked(model)) << name;
    EXPECT_EQ(walked(copy), entries) << name;
  }
  // Not packed: a map with an index, one whose freed slot waits, and one that packing would not make smaller.
  IdMap indexed = plain;
  indexed.restore_index();
  IdMap freed = plain;
  freed.erase(3);
  IdMap small = IdMap::unindexed({1}, {1});
  for (IdMap* map : {&indexed, &freed, &small}) {
    map->pack();
    EXPECT_FALSE(map->packed());
  }
}

// A key above every key of a packed map is missed without a look at its entries; each writer that then adds it
// unpacks the map first, and gives it the slot and the value that the map as it was would.
TEST(Ordered, APackedMapTakesAKeyAboveItsKeysAsTheMapItWas) {
  const List<int> keys = {40, 3, 17, 9, 25, 11, 2, 30, 12, 5, 6, 7, 8, 13, 14, 15};
  const List<int> values = {1, -2, 3, -4, 5, 600, -700, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  using Write = std::function<void(IdMap&)>;
  const std::vector<std::pair<const char*, Write>> writers = {
      {"set", [](IdMap& map) { map.set(41, 1); }},
      {"set_seldom_read", [](IdMap& map) { map.set_seldom_read(41, 1); }},
      {"add_seldom_read", [](IdMap& map) { map.add_seldom_read(41, 1); }},
      {"ensure", [](IdMap& map) { map.ensure(41); }},
      {"add_to", [](IdMap& map) { map.add_to(41, 3); }},
      {"add_missing", [](IdMap& map) { map.add_missing(41, 2); }},
  };
  for (const auto& [name, write] : writers) {
    IdMap map = IdMap::unindexed(keys, values);
    IdMap model = IdMap::unindexed(keys, values);
    map.pack();
    ASSERT_TRUE(map.packed()) << name;
    EXPECT_EQ(map.find(41), nullptr) << name;
    EXPECT_TRUE(map.packed()) << name;
    write(map);
    write(model);
    EXPECT_FALSE(map.packed()) << name;
    EXPECT_EQ(map.size(), keys.size() + 1) << name;
    EXPECT_EQ(walked(map), walked(model)) << name;
    const std::vector<std::pair<int, int>> enumerated(map.begin(), map.end());
    EXPECT_EQ(enumerated, walked(model)) << name;
    EXPECT_EQ(map.value_or(3, 0), -2) << name;
  }
}

// Threads that read one packed map at once, some walking it where it lies and some unpacking it by a look-up, each see
// every entry.
TEST(Ordered, ThreadsReadingAPackedMapAtOnceSeeItWhole) {
  List<int> keys;
  List<int> values;
  for (int id = 0; id < 3000; ++id) {
    keys.push_back(id * 3 % 3001);
    values.push_back(id % 201 - 100);
  }
  const IdMap plain = IdMap::unindexed(keys, values);
  for (int round = 0; round < 30; ++round) {
    IdMap map = plain;
    map.pack();
    ASSERT_TRUE(map.packed());
    const IdMap& shared = map;
    std::latch start(4);
    std::array<long, 4> sums{};
    {
      std::vector<std::jthread> readers;
      for (int reader = 0; reader < 4; ++reader) {
        readers.emplace_back([&, reader] {
          start.arrive_and_wait();
          long sum = 0;
          if (reader % 2 == 0) {
            shared.for_each([&sum](const auto& entry) { sum += entry.first * 7L + entry.second; });
          } else {
            for (int at = 0; at < keys.size(); at += 7) sum += *shared.find(keys[at]);
          }
          sums[static_cast<std::size_t>(reader)] = sum;
        });
      }
    }
    long walked = 0;
    long found = 0;
    plain.for_each([&walked](const auto& entry) { walked += entry.first * 7L + entry.second; });
    for (int at = 0; at < keys.size(); at += 7) found += *plain.find(keys[at]);
    EXPECT_EQ(sums[0], walked);
    EXPECT_EQ(sums[2], walked);
    EXPECT_EQ(sums[1], found);
    EXPECT_EQ(sums[3], found);
    EXPECT_FALSE(map.packed());
  }
}

// The look-ups made part of their caller find what `find` finds, with an index or without, at the ends of the keys
// and in a slot freed and taken again.
TEST(Ordered, AnIdMapsInlinedLookUpFindsWhatFindFinds) {
  IdMap empty;
  IdMap indexed{{INT_MAX, 1}, {INT_MIN + 1, 2}, {0, 3}, {7, 4}, {-7, 5}};
  indexed.erase(0);
  indexed.set(9, 6);  // takes the slot of 0
  IdMap grown = indexed;
  for (int key = 100; key < 140; ++key) grown.set(key, key);  // the index is built anew, larger
  IdMap dropped = grown;
  dropped.drop_index();
  IdMap loaded = IdMap::unindexed({INT_MAX, INT_MIN + 1, 3, 1, 4, 15, 92, 65, 35}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  for (const IdMap* map : {&empty, &indexed, &grown, &dropped, &loaded}) {
    for (const int key : {INT_MIN, INT_MIN + 1, -7, 0, 7, 9, 15, 120, 139, 140, INT_MAX - 1, INT_MAX}) {
      ASSERT_EQ(map->find_inlined(key), map->find(key)) << "key " << key;
      if (key != INT_MIN) {
        ASSERT_EQ(map->find_id_inlined(key), map->find(key)) << "key " << key;
      }
    }
  }
  EXPECT_EQ(*grown.find_inlined(9), 6);
  EXPECT_EQ(*loaded.find_inlined(INT_MAX), 1);
  EXPECT_FALSE(dropped.indexed());
}

namespace {

/// The runs past the last home place of an index of `places` homes, which `reserve(reserved)` of an empty map builds.
void check_runs_past_last_home(int reserved, std::uint64_t places) {
  const auto home = [places](int key) { return (std::uint64_t{IdMap::mixed(key)} * places) >> 32; };
  std::vector<int> keys;
  for (int key = 0; keys.size() < 7; ++key) {
    if (home(key) >= places - 2) keys.push_back(key);
  }
  IdMap map;
  map.reserve(reserved);
  using Entries = std::vector<std::pair<int, int>>;
  Entries model;
  for (const int key : keys) {
    // `set` answers the value where it lies once the index has lengthened, within its room or moved.
    const int* answered = &map.set(key, key * 3);
    ASSERT_EQ(answered, map.find(key)) << "key " << key;
    model.emplace_back(key, key * 3);
  }
  for (const int erased : {keys[0], keys[3], keys[1]}) {
    ASSERT_TRUE(map.erase(erased));
    std::erase_if(model, [erased](const auto& entry) { return entry.first == erased; });
    const IdMap copied = map;
    IdMap rebuilt = map;
    rebuilt.drop_index();
    rebuilt.restore_index();
    for (const IdMap* each : {&std::as_const(map), &copied, &std::as_const(rebuilt)}) {
      ASSERT_EQ(Entries(each->begin(), each->end()), model) << "after erasing " << erased;
      for (const int key : keys) {
        const auto held =
            std::find_if(model.begin(), model.end(), [key](const auto& entry) { return entry.first == key; });
        ASSERT_EQ(each->value_or(key, -1), held == model.end() ? -1 : held->second) << "key " << key;
      }
      ASSERT_EQ(each->value_or(keys.back() + 1000, -1), -1);
    }
  }
  map.set(keys[3], 5);  // takes the slot freed last, that of keys[1]
  EXPECT_EQ(map.value_or(keys[3], -1), 5);
  EXPECT_EQ(map.slot_of(keys[3]), 1U);
  // A writer finds each entry's slot by the number noted for its place, which went with the places as they moved.
  for (const int key : keys) {
    if (const int* found = map.find(key)) map.overwrite(found, -key);
  }
  for (const auto& [key, value] : map) EXPECT_EQ(value, -key) << "key " << key;
}

}  // namespace

// Keys whose homes are the last places of the index run on past them rather than wrapping to its start: each is found,
// an erase from the front of such a run shifts the rest back into their homes' reach, and a copy and a rebuilt index
// read the same. A small index and a large one, which lengthens first into room it kept and then beyond it.
TEST(Ordered, AnIdMapsRunsPastItsLastHomePlace) {
  for (const int reserved : {8, 64}) {
    SCOPED_TRACE(reserved);
    const std::uint64_t places = reserved + reserved / 2;  // the homes that `reserve` of an empty map builds
    check_runs_past_last_home(reserved, places);
  }
}

// The index numbers each entry's slot in 16 bits, so a map whose slots have room for more than 65,536 gives it up and
// walks them: one growing past that by its writes, one built anew with that room, one whose slots grow under a large
// index, and one copied over a map whose slots kept such room, each read, overwritten, erased from and refilled
// across the change, keep every key at its slot.
TEST(Ordered, AnIdMapsSlotsKeepTheirPlacesAsTheyOutgrowSixteenBits) {
  constexpr int most = 70000;
  using Entries = std::vector<std::pair<int, int>>;
  // Where the map must hold each key: its slots in order, a freed one as INT_MIN, the last freed taken first.
  Entries slots;
  std::vector<std::size_t> freed;
  std::unordered_map<int, std::size_t> slot_of;
  const auto set = [&](IdMap& map, int key, int value) {
    map.set(key, value);
    if (const auto held = slot_of.find(key); held != slot_of.end()) {
      slots[held->second].second = value;
      return;
    }
    std::size_t slot = slots.size();
    if (freed.empty()) {
      slots.emplace_back(key, value);
    } else {
      slot = freed.back();
      freed.pop_back();
      slots[slot] = {key, value};
    }
    slot_of[key] = slot;
  };
  const auto erase = [&](IdMap& map, int key) {
    ASSERT_TRUE(map.erase(key));
    slots[slot_of.at(key)] = {INT_MIN, 0};
    freed.push_back(slot_of.at(key));
    slot_of.erase(key);
  };
  const auto check = [&](const IdMap& map) {
    Entries held;
    for (const auto& slot : slots) {
      if (slot.first != INT_MIN) held.push_back(slot);
    }
    ASSERT_EQ(Entries(map.begin(), map.end()), held);
    for (const auto& [key, slot] : slot_of) {
      if (slot % 37 != 0 && slot < 65000) continue;  // a walk of 70,000 slots for each
      ASSERT_EQ(map.slot_of(key), slot) << key;
      ASSERT_EQ(map.slot_of_found(map.find(key)), slot) << key;
      ASSERT_EQ(map.value_or(key, INT_MIN), slots[slot].second) << key;
    }
  };
  const auto write_across = [&](IdMap& map) {
    seed_random(5);
    for (int key = 0; key < most; ++key) set(map, key * 3, key);
    for (int step = 0; step < 3000; ++step) {
      const int key = 3 * random_through(0, most - 1);
      if (slot_of.count(key) == 0) {
        set(map, key, -step);
      } else if (step % 3 == 0) {
        erase(map, key);
      } else {
        map.overwrite(map.find(key), step);
        slots[slot_of.at(key)].second = step;
      }
    }
    for (int key = 0; key < 1000; ++key) set(map, -1 - key, key);  // the freed slots first, then past the end
  };
  const auto forget = [&] {
    slots.clear();
    freed.clear();
    slot_of.clear();
  };

  IdMap grown;  // by its writes, the index built anew and the slots grown apart
  write_across(grown);
  EXPECT_FALSE(grown.indexed());
  check(grown);
  check(IdMap(grown));

  forget();
  IdMap rebuilt = grown;
  rebuilt.clear();
  write_across(rebuilt);  // with room for every slot, which the index is built with
  check(rebuilt);
  rebuilt.drop_index();
  rebuilt.restore_index();
  check(rebuilt);

  forget();
  IdMap narrow;
  narrow.reserve(60000);  // an index of 90,000 places, which numbers its slots in 16 bits
  for (int key = 0; key < 60000; ++key) set(narrow, key, key);
  EXPECT_TRUE(narrow.indexed());
  const auto go_past = [&](IdMap& map) {
    for (int key = 60000; key < 67000; ++key) set(map, key, key);
    erase(map, 9);
    erase(map, 66000);
    set(map, -5, 5);
    EXPECT_FALSE(map.indexed());
    check(map);
  };
  const auto [narrow_slots, narrow_freed, narrow_slot_of] = std::tuple(slots, freed, slot_of);
  IdMap copied = narrow;  // slots with no room to spare, which grow under the index at 60,000
  go_past(copied);
  std::tie(slots, freed, slot_of) = std::tuple(narrow_slots, narrow_freed, narrow_slot_of);
  IdMap roomy = grown;
  roomy.clear();
  roomy = narrow;  // into slots that kept the room of 70,000 and more, where no insertion grows them
  go_past(roomy);
}

// A copy's writers find each entry's slot in the copy's own index: once the original has erased every key and taken
// them back in the other order, so that its places number other slots, each copy still writes, erases and tells the
// slots of its own.
TEST(Ordered, AnIdMapsCopiesWriteThroughTheirOwnIndex) {
  constexpr int count = 200;
  IdMap original;
  for (int key = 0; key < count; ++key) original.set(key, 0);
  IdMap constructed(original);
  IdMap assigned;
  for (int key = 0; key < 4 * count; ++key) assigned.set(-1 - key, key);  // an index of its own, room to spare
  assigned = original;
  IdMap copied(original);
  IdMap moved(std::move(copied));
  IdMap moved_over{{7, 7}};
  IdMap copied_again(original);
  moved_over = std::move(copied_again);
  for (int key = 0; key < count; ++key) original.erase(key);
  for (int key = 0; key < count; ++key) original.set(key, -1);  // key 0 into slot 199, and so on
  ASSERT_EQ(original.slot_of(0), std::size_t{count - 1});
  using Entries = std::vector<std::pair<int, int>>;
  for (IdMap* copy : {&constructed, &assigned, &moved, &moved_over}) {
    ASSERT_TRUE(copy->indexed());
    Entries model;
    for (int key = 0; key < count; ++key) {
      ASSERT_EQ(copy->slot_of(key), static_cast<std::size_t>(key));
      ASSERT_EQ(copy->slot_of_found(copy->find(key)), static_cast<std::size_t>(key));
      copy->overwrite(copy->find(key), key + 1000);
      if (key % 3 == 0) {
        copy->erase_found(copy->find(key));
      } else {
        model.emplace_back(key, key + 1000);
      }
    }
    EXPECT_EQ(Entries(copy->begin(), copy->end()), model);
    copy->set(5000, 1);  // into the slot freed last, that of the last key erased
    EXPECT_EQ(copy->slot_of(5000), std::size_t{198});
  }
}

// A key above every one held, as a newborn's, still takes the slot freed last, with an index or without; with none
// freed it goes at the end.
TEST(Ordered, AKeyAboveEveryOneTakesTheSlotFreedLast) {
  using Entries = std::vector<std::pair<int, int>>;
  for (const bool indexed : {true, false}) {
    IdMap map{{1, 10}, {2, 20}, {3, 30}};
    map.reserve(8);  // room in the slots and the index, so that only the freed slot sends a key the long way
    map.erase(2);
    if (!indexed) map.drop_index();
    map.set(99, 1);
    map.set(100, 2);
    EXPECT_EQ(Entries(map.begin(), map.end()), (Entries{{1, 10}, {99, 1}, {3, 30}, {100, 2}})) << indexed;
    EXPECT_EQ(map.value_or(99, -1), 1);
    EXPECT_EQ(map.value_or(100, -1), 2);
    EXPECT_EQ(map.value_or(2, -1), -1);
  }
}

// A loaded map is built without an index and must hold what setting its entries in turn would: a repeated key keeps
// its first place and takes its last value.
TEST(Ordered, AnUnindexedMapHoldsWhatSettingWouldMake) {
  const std::vector<std::pair<Record, Record>> cases{
      {{5, 3, 9}, {1, 2, 3}}, {{5, 3, 5}, {1, 2, 7}}, {{4, -2, 1 << 25}, {1, 2, 3}}, {{8, 8}, {1}}, {{}, {}}};
  for (const auto& [keys, values] : cases) {
    IdMap set;
    for (int at = 0; at < std::min(keys.size(), values.size()); ++at) set.set(keys[at], values[at]);
    IdMap loaded = IdMap::unindexed(keys, values);
    EXPECT_TRUE(loaded == set);
    EXPECT_EQ(loaded.indexed(), loaded.empty());
    for (const int key : keys) EXPECT_EQ(loaded.value_or(key, -1), set.value_or(key, -1));
    loaded.set(6, 6);
    set.set(6, 6);
    EXPECT_TRUE(loaded.indexed());
    EXPECT_TRUE(loaded == set);
  }
}

// A long map without an index, as a dead person's, grows by a sixteenth when full, and an indexed one or a short one
// by a quarter: the room that a write sets aside, as the heap's count reads it.
TEST(Ordered, AMapGrowsByWhatItsKindGains) {
  const struct {
    int keys;
    bool indexed;
    std::size_t room_after;
  } cases[] = {{2048, false, 2048 + 128}, {2048, true, 2048 + 512}, {1024, false, 1024 + 64},
               {1023, false, 1023 + 255}, {512, false, 512 + 128},  {2, false, 2 + 4}};
  for (const auto& [keys, indexed, room_after] : cases) {
    Record ids;
    for (int id = 0; id < keys; ++id) ids.push_back(id);
    IdMap map = IdMap::unindexed(ids, ids);
    if (indexed) map.restore_index();
    map.set_seldom_read(keys, 1);
    EXPECT_EQ(map.room().slots, room_after * sizeof(IdMap::value_type)) << keys << (indexed ? " indexed" : "");
    EXPECT_EQ(map.room().spare, (room_after - keys - 1) * sizeof(IdMap::value_type));
  }
  // As at a death: a map of the living gives up its index and its spare room, then grows as a loaded one of the dead.
  IdMap dying;
  for (int id = 0; id < 2048; ++id) dying.set(id, id);
  dying.drop_index();
  dying.set_seldom_read(2048, 1);
  EXPECT_EQ(dying.room().slots, (2048 + 128) * sizeof(IdMap::value_type));
  EXPECT_EQ(dying.room().index, 0u);
}

// A map seldom read is written without building an index: it must still take the slots that `set` gives, the one
// freed last first, change its layout where `set` would, and find everything once indexed again.
TEST(Ordered, ASeldomReadWriteKeepsNoIndexAndWritesAsSetWould) {
  seed_random(31);
  IdMap written = IdMap::unindexed({4, 8, 15, 16, 23, 42}, {1, 2, 3, 4, 5, 6});
  IdMap set = written;
  for (int step = 0; step < 3000; ++step) {
    const int key = random_through(0, 80);
    const std::uint64_t layouts[] = {written.layout(), set.layout()};
    if (chance(0.4f)) {
      ASSERT_EQ(written.erase(key), set.erase(key));
    } else {
      ASSERT_EQ(written.set_seldom_read(key, step), set.set(key, step));
    }
    ASSERT_EQ(written.layout() == layouts[0], set.layout() == layouts[1]) << "at step " << step;
    ASSERT_TRUE(written == set) << "at step " << step;
    ASSERT_TRUE(written.empty() || !written.indexed()) << "at step " << step;
  }
  for (int key = 0; key <= 80; ++key) ASSERT_EQ(written.value_or(key, -1), set.value_or(key, -1));
  written.restore_index();
  EXPECT_TRUE(written.indexed());
  for (int key = 0; key <= 80; ++key) ASSERT_EQ(written.value_or(key, -1), set.value_or(key, -1));
  // A map with an index keeps it and grows it as `set` does.
  for (int key = 100; key < 400; ++key) written.set_seldom_read(key, key);
  EXPECT_TRUE(written.indexed());
  for (int key = 100; key < 400; ++key) ASSERT_EQ(written[key], key);
  EXPECT_THROW(IdMap::unindexed({1}, {1}).set_seldom_read(INT_MIN, 1), Error);
}

// A walk through a map without an index goes by the keys alone, whatever the length (runs of 64, 16 and 8 slots and
// the rest): a value that equals the key asked for is no match, and nor is the freed slot to `INT_MIN`.
TEST(Ordered, AWalkFindsKeysAndNotValues) {
  for (const int count : {1, 7, 8, 9, 15, 16, 17, 23, 31, 32, 47, 63, 64, 65, 100, 127, 128, 129, 200}) {
    Record keys, values;
    for (int key = 0; key < count; ++key) {
      keys.push_back(3 * key);
      values.push_back(3 * (count - 1 - key));  // the key of another slot
    }
    IdMap map = IdMap::unindexed(keys, values);
    map.erase(0);
    for (int at = 1; at < count; ++at) ASSERT_EQ(map.value_or(keys[at], -1), values[at]) << count << " " << at;
    for (const int missing : {0, 1, 3 * count, INT_MIN}) EXPECT_FALSE(map.contains(missing)) << count;
  }
}

// A walk skips a map whose keys all lie below the one asked for, and a writer that asks the same question skips the
// look-up. Whatever way the map got its keys (loaded, written, copied, moved, emptied), a key it holds must still be
// found and never be taken for one above them all, and one erased or never held must not be found.
TEST(Ordered, AWalkSkipsOnlyMapsWhoseKeysAllLieBelow) {
  seed_random(41);
  IdMap map = IdMap::unindexed({30, 10, 20, 25, 5, 40, 35, 15, 45}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  SlotModel model;
  for (const auto& [key, value] : map) model.set(key, value);
  int newest = 45;
  for (int step = 0; step < 4000; ++step) {
    const float what = random_float(0, 1);
    if (what < 0.3f) {
      map.set_seldom_read(++newest, step);  // the next id handed out
      model.set(newest, step);
    } else if (what < 0.6f) {
      const int key = random_through(0, newest + 5);
      map.set_seldom_read(key, step);
      model.set(key, step);
    } else if (what < 0.9f) {
      const int key = random_through(newest - 20, newest);
      ASSERT_EQ(map.erase(key), model.erase(key)) << "at step " << step;
    } else if (what < 0.93f) {
      IdMap copy;
      copy = map;
      map = std::move(copy);
    } else if (what < 0.96f) {
      IdMap copy(map);
      IdMap moved(std::move(copy));
      map.clear();
      map = std::move(moved);
    } else if (what < 0.97f) {
      map.clear();
      model = SlotModel{};
      newest = random_through(0, newest);
    } else {
      List<int> keys, values;
      for (const auto& [key, value] : map) {
        keys.push_back(key);
        values.push_back(value);
      }
      map = IdMap::unindexed(keys, values);
    }
    ASSERT_TRUE(map.empty() || !map.indexed()) << "at step " << step;
    for (const int probe : {newest + 1, newest, newest - 1, random_through(0, newest)}) {
      ASSERT_EQ(map.value_or(probe, -1), model.find(probe) ? *model.find(probe) : -1) << "at step " << step;
      ASSERT_FALSE(map.above_every_key(probe) && model.find(probe)) << "at step " << step;
    }
  }
}

// What a walk noted of the first slots holds while the layout stays: only adding slots at the end, or a change of
// value, keeps it; no two maps ever share one.
TEST(Ordered, AnIdMapsLayoutChangesWithTheKeysOfItsSlots) {
  IdMap map{{1, 10}, {2, 20}, {3, 30}};
  const auto kept = [&](auto change) {
    const std::uint64_t before = map.layout();
    change();
    return map.layout() == before;
  };
  EXPECT_TRUE(kept([&] { map.set(4, 40); }));
  EXPECT_TRUE(kept([&] { map.set(2, 21); }));
  EXPECT_TRUE(kept([&] { map.add_to(3, 1); }));
  EXPECT_TRUE(kept([&] { map.drop_index(); }));
  EXPECT_TRUE(kept([&] { map.restore_index(); }));
  EXPECT_FALSE(kept([&] { map.erase(2); }));
  EXPECT_FALSE(kept([&] { map.set(5, 50); }));  // into the freed slot
  EXPECT_FALSE(kept([&] { map.clear(); }));
  map = {{1, 10}, {2, 20}};
  IdMap copy = map;
  IdMap other;
  EXPECT_NE(copy.layout(), map.layout());
  EXPECT_FALSE(kept([&] { other = std::move(map); }));
  EXPECT_TRUE(map.empty());
  EXPECT_FALSE(kept([&] { map = copy; }));
  EXPECT_NE(IdMap::unindexed({1, 2}, {3, 4}).layout(), IdMap::unindexed({1, 2}, {3, 4}).layout());
}

// Text keys are hashed a word at a time, differently by their length: a key of any length is found through a view into
// other text, whose bytes beside it differ from those beside the stored copy, and keys one byte apart are told apart.
TEST(Ordered, TextKeysOfEveryLengthAreFoundThroughAnyView) {
  List<std::string> keys;
  for (std::size_t size = 0; size <= 20; ++size) {
    const std::string plain(size, 'k');
    keys.push_back(plain);
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = plain;
      other[at] = 'q';
      keys.push_back(other);
    }
  }
  OrderedMap<std::string, int> map;
  for (int i = 0; i < keys.size(); ++i) map.set(keys[i], i);
  ASSERT_EQ(map.size(), keys.size());
  for (int i = 0; i < keys.size(); ++i) {
    const std::string around = "<<<<<<<<" + keys[i] + ">>>>>>>>";
    EXPECT_EQ(map[std::string_view(around).substr(8, keys[i].size())], i) << keys[i];
  }
}

// A set walked by its slots goes as its iterator does, through freed, reused and added slots, with or without buckets.
// A freed slot holds 0, which is also an id: it is never taken for that member, and a test stops at the first member
// that passes it.
TEST(Ordered, ASetWalkedBySlotsGoesAsItsIterator) {
  seed_random(43);
  IdSet set;
  for (int step = 0; step < 3000; ++step) {
    const int id = random_through(0, 40);
    if (chance(0.45f)) {
      set.erase(id);
    } else {
      set.insert(id);
    }
    if (chance(0.02f)) set.drop_index();
    if (chance(0.01f)) set.restore_index();
    const IdList members = set.keys();
    IdList walked;
    set.for_each([&walked](int member) { walked.push_back(member); });
    ASSERT_EQ(walked, members) << "at step " << step;
    for (const int asked : {0, id}) {
      int asked_of = 0;
      const bool found = set.any_of([&](int member) {
        ++asked_of;
        return member == asked;
      });
      ASSERT_EQ(found, set.contains(asked)) << "at step " << step;
      const auto at = std::find(members.begin(), members.end(), asked);
      ASSERT_EQ(asked_of, found ? static_cast<int>(at - members.begin()) + 1 : members.size()) << "at step " << step;
    }
  }
}

// A remembered slot is only a first guess. Whether the key has left it, another key has taken it, the table has grown,
// been cleared and filled anew, or the slot was remembered from another table, the look-up finds the same entry as a
// plain one, and remembers where. A freed slot holds the empty key, which a table may also hold.
TEST(Ordered, AHintedLookUpFindsWhatAPlainOneFindsWhateverTheHint) {
  seed_random(47);
  OrderedMap<std::string, int> table;
  std::array<int, 3> hints{-1, -1, -1};
  std::array<int, 3> inline_hints{-1, -1, -1};  // the same asked through the try made in the caller
  const auto name = [](int n) {
    return n == 0 ? std::string() : "prov" + std::to_string(n) + "t" + std::to_string(n % 3);
  };
  for (int step = 0; step < 4000; ++step) {
    const std::string changed = name(random_through(0, 30));
    const float what = random_float(0, 1);
    if (what < 0.4f) {
      table.set(changed, step);
    } else if (what < 0.8f) {
      table.erase(changed);
    } else if (what < 0.81f) {
      table.clear();
    } else if (what < 0.83f) {
      table.drop_index();
    } else if (what < 0.9f) {
      const int hint = random_through(-2, table.size() + 2);
      const auto which = static_cast<std::size_t>(random_through(0, 2));
      hints[which] = inline_hints[which] = hint;
    }
    const std::array<std::string, 3> asked{name(0), name(7), changed};
    for (std::size_t at = 0; at < asked.size(); ++at) {
      const int* plain = table.find(asked[at]);
      ASSERT_EQ(table.find_from(asked[at], hints[at]), plain) << "at step " << step;
      int unhinted = -1;
      ASSERT_EQ(table.find_from(asked[at], unhinted), plain);
      ASSERT_EQ(hints[at], unhinted) << "at step " << step;
      ASSERT_EQ(table.find_from_inline(asked[at], inline_hints[at]), plain) << "at step " << step;
      ASSERT_EQ(inline_hints[at], unhinted) << "at step " << step;
    }
  }
}

TEST(Ordered, FailedLookUpsThrowAndInsertNothing) {
  OrderedMap<std::string, int> map{{"year", 3}};
  EXPECT_THROW(map["month"], Error);
  EXPECT_EQ(map.size(), 1);
  const Record record = record_of(1, Record{2, 3});
  EXPECT_EQ(record[2], 3);
  EXPECT_THROW(record[3], Error);
  EXPECT_THROW(record[-1], Error);
  EXPECT_THROW(IdSet().front(), Error);
}

namespace {
/// A run always two long, as a title with its holder is.
struct Pair {
  static constexpr std::size_t length = 2;
  std::array<int, 3> numbers;  // one more than the pair, which is never read
  const int* begin() const { return numbers.data(); }
  const int* end() const { return numbers.data() + length; }
};
}  // namespace

// An entry of numbers and of runs of a fixed length is built as an array: the same numbers in the same order as the
// record built of the same parts, a run giving just its length.
TEST(RecordArray, HoldsTheNumbersOfTheSamePartsInTheirOrder) {
  enum Code { Kept = 426 };
  const Pair pair{{-7, 300000, 99}};
  const auto array = record_array(Kept, pair, 5, true, pair, static_cast<short>(-2));
  EXPECT_EQ(Record(std::vector<int>(array.begin(), array.end())), record_of(Kept, pair, 5, true, pair, -2));
  EXPECT_EQ(array.size(), 8U);
  static_assert(!fixed_record<int, Record> && fixed_record<int, Pair, bool>);
}

TEST(Records, HoldEachRecordWholeAndCheckEveryAccess) {
  Records records{{1, 2, 3}, {}, {4}};
  for (int i = 0; i < 40; ++i) records.push_back(records[0]);  // its own, while the block moves
  EXPECT_EQ(records.size(), 43);
  EXPECT_EQ(records.back(), (Record{1, 2, 3}));
  EXPECT_TRUE(records[1].empty());
  EXPECT_EQ(records.to_list()[2], Record{4});
  EXPECT_EQ(Records(records.to_list()), records);

  EXPECT_THROW(records[43], Error);
  EXPECT_THROW(records[-1], Error);
  EXPECT_THROW(records[1][0], Error);
  EXPECT_THROW(records[2][1], Error);
  EXPECT_EQ(records[2].at_or(1, -1), -1);
}

// Every length is copied whole behind its head, those copied in two overlapping parts and those with a loop before.
TEST(Records, AHeadedRecordOfAnyLengthIsCopiedWhole) {
  Records records;
  List<Record> written;
  const std::array<int, 3> head{7, -1, 3};
  for (int length = 0; length <= 40; ++length) {
    std::vector<int> rest(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) rest[static_cast<std::size_t>(i)] = 100 * length + i;
    records.push_back(std::span<const int, 3>(head), std::span<const int>(rest));
    std::vector<int> whole(head.begin(), head.end());
    whole.insert(whole.end(), rest.begin(), rest.end());
    written.push_back(Record(whole));
  }
  EXPECT_EQ(records.to_list(), written);
}

// A copy owns its numbers: it grows apart from its original, and one assigned into larger room takes the other's whole.
TEST(Records, ACopyGrowsApartFromItsOriginal) {
  Records original{{1, 2, 3}, {4}};
  Records copy = original;
  for (int i = 0; i < 40; ++i) copy.push_back(Record{i, i + 1});
  EXPECT_EQ(original, (Records{{1, 2, 3}, {4}}));
  EXPECT_EQ(copy.size(), 42);
  EXPECT_EQ(copy[41], (Record{39, 40}));
  EXPECT_FALSE(copy == original);

  copy = original;  // into the larger room it has
  EXPECT_EQ(copy, original);
  original.push_back(Record{5});
  EXPECT_EQ(copy.size(), 2);
  Records moved = std::move(original);
  EXPECT_EQ(moved.back(), Record{5});
  copy = moved;
  EXPECT_EQ(copy, moved);
  EXPECT_EQ(copy.values(), 5);
}

TEST(PackedRecords, GiveBackEveryRecordAsWrittenWhereverItIsRead) {
  // Owners, years and months that jump back and forth, records too short for them, the extremes of an int, and
  // records long enough to need more room, over several strides.
  const List<Record> written{{7, 1, 3, 426, 2, 7},
                             {},
                             {7},
                             {7, 2},
                             {-7, -1, 11, -426},
                             {2147483647, -2147483648, 0, 2147483647, -2147483648},
                             {-2147483648, 2147483647, 5},
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, -20, 300000},
                             Record(std::vector<int>(30, -2147483648))};  // more bytes than a length of one byte tells
  PackedRecords packed;
  List<Record> plain;
  for (int round = 0; round < 9; ++round) {
    for (Record record : written) {
      // Wrapped as unsigned, so that the extremes move on without overflowing.
      if (!record.empty()) {
        record[0] = static_cast<int>(static_cast<unsigned>(record[0]) + static_cast<unsigned>(round) * 1000U);
      }
      packed.push_back(record);
      plain.push_back(record);
    }
  }
  ASSERT_EQ(packed.size(), plain.size());
  for (int i = 0; i < plain.size(); ++i) ASSERT_EQ(packed[i], plain[i]) << "record " << i;
  EXPECT_EQ(packed.to_list(), plain);
  EXPECT_EQ(packed.back(), plain.back());
  EXPECT_EQ(PackedRecords(plain), packed);
  EXPECT_EQ(packed.values(), 9 * (6 + 0 + 1 + 2 + 4 + 5 + 3 + 21 + 30));

  PackedRecords reserved;
  reserved.reserve(plain.size(), packed.values());
  for (const RecordView record : Records(plain)) reserved.push_back(record);
  reserved.shrink_to_fit();
  EXPECT_EQ(reserved, packed);
  reserved.push_back({1});
  EXPECT_FALSE(reserved == packed);

  EXPECT_THROW(packed[plain.size()], Error);
  EXPECT_THROW(packed[-1], Error);
  EXPECT_THROW(PackedRecords().back(), Error);
  EXPECT_THROW(packed[1][0], Error);
}

// A person's history is copied with the person: the copy grows apart from its original.
TEST(PackedRecords, ACopyGrowsApartFromItsOriginal) {
  PackedRecords original;
  for (int i = 0; i < 40; ++i) original.push_back({i % 3, 101, i % 12, 426, i});
  const List<Record> written = original.to_list();

  PackedRecords copy = original;
  copy.push_back({1, 2, 3});
  EXPECT_EQ(original.to_list(), written);
  EXPECT_EQ(copy.size(), original.size() + 1);
  EXPECT_EQ(copy.back(), Record({1, 2, 3}));
  copy = original;
  EXPECT_EQ(copy, original);
  const PackedRecords& same = copy;
  copy = same;
  EXPECT_EQ(copy.to_list(), written);

  PackedRecords moved = std::move(copy);
  EXPECT_EQ(moved.to_list(), written);
  moved.push_back({5, 6});
  PackedRecords assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.back(), Record({5, 6}));
  EXPECT_EQ(assigned.size(), original.size() + 1);
}

// A record's length takes one byte up to 127 and more above it: records at each edge read back whole, and so do the
// records after them, which are found by passing over their lengths.
TEST(PackedRecords, RecordsAtTheEdgesOfALengthsBytesReadBackWhole) {
  PackedRecords packed;
  List<Record> plain;
  for (const int length : {0, 126, 127, 128, 129, 16383, 16384}) {
    // A byte each, the leading ones too, since they are the same as the record before.
    Record zeros(std::vector<int>(static_cast<std::size_t>(length), 0));
    for (const Record& record : {zeros, Record({0, 0, 0, length})}) {
      packed.push_back(record);
      plain.push_back(record);
    }
  }
  for (int i = 0; i < plain.size(); ++i) ASSERT_EQ(packed[i], plain[i]) << "record " << i;
  EXPECT_EQ(packed.to_list(), plain);
}

// A number takes a byte for every seven bits of it, small ones of either sign the fewest: at each edge of a byte, a
// number takes the bytes it should and reads back as written.
TEST(PackedRecords, NumbersAtEachEdgeOfAByteTakeTheirBytesAndReadBack) {
  struct Edge {
    int number;
    std::size_t bytes;
  };
  const Edge edges[] = {{0, 1},         {63, 1},         {-64, 1},        {64, 2},         {-65, 2},
                        {8191, 2},      {-8192, 2},      {8192, 3},       {-8193, 3},      {1048575, 3},
                        {-1048576, 3},  {1048576, 4},    {-1048577, 4},   {134217727, 4},  {-134217728, 4},
                        {134217728, 5}, {-134217729, 5}, {2147483647, 5}, {-2147483648, 5}};
  for (const Edge& edge : edges) {
    const PackedRecords without{{0, 0, 0}};
    const PackedRecords with{{0, 0, 0, edge.number}};
    EXPECT_EQ(with.bytes() - without.bytes(), edge.bytes) << edge.number;
    EXPECT_EQ(with[0], (Record{0, 0, 0, edge.number})) << edge.number;
  }
}

// The records of the dead are squeezed and unpacked again on the first read of any kind: each way of reading or
// changing a squeezed list, on a list of its own, finds the records that were written.
TEST(PackedRecords, ASqueezedListReadsBackWhateverReadsItFirst) {
  struct Kind {
    const char* name;
    List<Record> records;
    bool squeezes;  // the short ones are not worth it
  };
  List<Record> strides;
  for (int i = 0; i < 1000; ++i) strides.push_back({100 + i / 7, 60 + i / 40, i % 12 + 1, 400 + i % 30, i * 13, -i});
  const std::vector<Kind> kinds{{"empty", {}, false},
                                {"one short record", {{7, 101, 3, 426}}, false},
                                {"one long record", {Record(std::vector<int>(2000, 5))}, true},
                                {"many strides", strides, true}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const PackedRecords written(kind.records);
    const auto squeezed = [&] {
      PackedRecords copy = written;
      copy.squeeze();
      EXPECT_EQ(copy.squeezed(), kind.squeezes);
      if (kind.squeezes) {
        EXPECT_LT(copy.bytes(), written.bytes());
      }
      return copy;
    };
    EXPECT_EQ(squeezed().to_list(), kind.records);
    EXPECT_EQ(squeezed(), written);
    EXPECT_EQ(written, squeezed());
    EXPECT_EQ(squeezed().size(), kind.records.size());
    EXPECT_EQ(squeezed().values(), written.values());
    if (!kind.records.empty()) {
      const int middle = kind.records.size() / 2;
      EXPECT_EQ(squeezed()[middle], kind.records[middle]);
      EXPECT_EQ(squeezed().back(), kind.records.back());
      EXPECT_THROW(squeezed()[kind.records.size()], Error);
    }
    int seen = 0;
    const PackedRecords walked = squeezed();
    for (const Record& record : walked) EXPECT_EQ(record, kind.records[seen++]);
    EXPECT_EQ(seen, kind.records.size());

    // A screen that reads a history a page at a time keeps its place while the list is squeezed between pages.
    PackedRecords paged = written;
    seen = 0;
    auto place = paged.begin();
    for (; place != paged.end() && seen < kind.records.size() / 2; ++place) EXPECT_EQ(*place, kind.records[seen++]);
    paged.squeeze();
    for (; place != paged.end(); ++place) EXPECT_EQ(*place, kind.records[seen++]);
    EXPECT_EQ(seen, kind.records.size());

    // Appended to after squeezing, it goes on from the record before as if it had never been squeezed.
    List<Record> longer = kind.records;
    PackedRecords appended = squeezed();
    PackedRecords reserved = squeezed();
    reserved.reserve(kind.records.size() + 20, written.values() + 100);
    for (int i = 0; i < 20; ++i) {
      const Record more{101, 61, i % 12, 427, i};
      longer.push_back(more);
      appended.push_back(more);
      reserved.push_back(more);
    }
    EXPECT_EQ(appended.to_list(), longer);
    EXPECT_EQ(reserved, appended);
    EXPECT_EQ(appended, PackedRecords(longer));
    appended.squeeze();
    EXPECT_EQ(appended.to_list(), longer);

    PackedRecords cleared = squeezed();
    cleared.clear();
    EXPECT_TRUE(cleared.empty());
    EXPECT_FALSE(cleared.squeezed());
    cleared.push_back({1, 2, 3});
    EXPECT_EQ(cleared.to_list(), List<Record>({{1, 2, 3}}));
  }
}

// A list is read through const members, which any number of threads may call at once, so two of them may be the
// first to read the same squeezed list: both see every record, and the list is unpacked once.
TEST(PackedRecords, TwoThreadsReadingASqueezedListAtOnceBothSeeItWhole) {
  PackedRecords written;
  for (int i = 0; i < 3000; ++i) written.push_back({200 + i / 9, 80 + i / 50, i % 12 + 1, 410 + i % 17, i, 7 * i});
  const List<Record> plain = written.to_list();
  for (int round = 0; round < 40; ++round) {
    PackedRecords squeezed = written;
    squeezed.squeeze();
    ASSERT_TRUE(squeezed.squeezed());
    const PackedRecords& shared = squeezed;
    std::latch start(2);
    List<Record> walked;
    Record picked;
    {
      std::jthread walker([&] {
        start.arrive_and_wait();
        walked = shared.to_list();
      });
      std::jthread picker([&] {
        start.arrive_and_wait();
        picked = shared[round * 70];
      });
    }
    EXPECT_EQ(walked, plain);
    EXPECT_EQ(picked, plain[round * 70]);
    EXPECT_FALSE(squeezed.squeezed());
    EXPECT_EQ(squeezed.bytes(), written.bytes());
  }
}

// A history entry is written as its date and then what happened: the record made of the two pieces is the one made of
// the whole, at every place of the cut, in lists that have grown over several strides.
TEST(PackedRecords, ARecordWrittenInTwoPiecesIsTheWholeRecord) {
  const List<Record> written{{7, 101, 3, 426, 2, 7},
                             {9, 101, 4},
                             {-7, -1, 11, -426},
                             {2147483647, -2147483648, 0, 5},
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, -20, 300000},
                             Record(std::vector<int>(30, -2147483648))};  // more bytes than a length of one byte tells
  PackedRecords whole;
  PackedRecords pieces;
  Records plain_whole;
  Records plain_pieces;
  for (int round = 0; round < 5; ++round) {
    for (const Record& record : written) {
      const std::span<const int> numbers(std::to_address(record.begin()), static_cast<std::size_t>(record.size()));
      for (std::size_t cut = 0; cut <= numbers.size(); ++cut) {
        whole.push_back(record);
        plain_whole.push_back(record);
        pieces.push_back(numbers.first(cut), numbers.subspan(cut));
        plain_pieces.push_back(numbers.first(cut), numbers.subspan(cut));
      }
    }
  }
  EXPECT_EQ(pieces, whole);
  EXPECT_EQ(pieces.to_list(), whole.to_list());
  EXPECT_EQ(pieces.values(), whole.values());
  EXPECT_EQ(plain_pieces, plain_whole);
}

TEST(Random, RangesKeepTheirEnds) {
  const ForcedDraws draws({0.f, 0.9999f, 0.9999f, 0.9999f});
  EXPECT_EQ(random_below(3, 7), 3);
  EXPECT_EQ(random_below(3, 7), 6);
  EXPECT_EQ(random_through(3, 7), 7);
  EXPECT_EQ(random_below(5, 5), 5);
}

TEST(Random, ASeedGivesTheSameDrawsEverywhere) {
  seed_random(0);
  EXPECT_EQ(random_below(1 << 16), 0xE220);
  EXPECT_EQ(random_below(1 << 16), 0x6E78);
}

// A draw of the unit range is the upper 24 bits of the step's whole 32, which it makes without the last mixing, and
// leaves the generator where the whole step would; a forced draw is taken as it is.
TEST(Random, AUnitDrawIsTheUpperBitsOfAWholeStep) {
  for (const std::uint64_t seed : {0ULL, 1ULL, 0x123456789ABCDEFULL, ~0ULL}) {
    seed_random(seed);
    std::vector<std::uint32_t> whole(10'000);
    for (std::uint32_t& bits : whole) bits = random_detail::next_bits();
    const std::uint64_t after = random_state();
    seed_random(seed);
    for (const std::uint32_t bits : whole) ASSERT_EQ(random_unit(), static_cast<float>(bits >> 8) * 0x1p-24F) << seed;
    EXPECT_EQ(random_state(), after) << seed;
  }
  const ForcedDraws draws({0.25f, 0.75f});
  EXPECT_EQ(random_unit(), 0.25f);
  EXPECT_EQ(random_unit(), 0.75f);
}

// Runs of chances taken at once stop where one call after another would, and leave the generator where those calls
// would, whether the draws are made several at a time or one by one: runs shorter and longer than those drawn
// together, certain and impossible chances, chances of no number, the least of chances and the greatest short of
// certain, and chances that fall exactly on a draw or just above it.
TEST(Random, ARunOfChancesDrawsWhatOneChanceAfterAnotherWould) {
  constexpr float none = std::numeric_limits<float>::quiet_NaN();
  constexpr float least = std::numeric_limits<float>::denorm_min();
  constexpr float endless = std::numeric_limits<float>::infinity();
  const float short_of_certain = std::nextafter(1.f, 0.f);
  for (const bool one_by_one : {false, true}) {
    std::optional<OneDrawAtATime> one_at_a_time;
    if (one_by_one) one_at_a_time.emplace();
    for (const std::uint64_t seed : {0ULL, 1ULL, 0x123456789ABCDEFULL, ~0ULL}) {
      seed_random(seed);
      std::array<float, 12> ahead{};
      for (float& draw : ahead) draw = random_unit();
      const float on_a_draw = *std::min_element(ahead.begin(), ahead.end());  // the first draw to pass just above it
      const float above = std::nextafter(on_a_draw, 1.f);
      const float below = std::nextafter(on_a_draw, 0.f);
      const float probabilities[] = {0.f,  -0.5f, 1.f,   2.f,    endless,          none,      least, 0.03f,
                                     0.1f, 0.5f,  1e-7f, 1e-30f, short_of_certain, on_a_draw, above, below};
      for (const float probability : probabilities) {
        for (const int most : {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 300}) {
          seed_random(seed);
          int expected = 0;
          while (expected < most && !chance(probability)) ++expected;
          const std::uint64_t after = random_state();
          seed_random(seed);
          EXPECT_EQ(failed_chances(most, probability), expected)
              << one_by_one << " " << seed << " " << probability << " " << most;
          EXPECT_EQ(random_state(), after) << one_by_one << " " << seed << " " << probability << " " << most;
        }
      }
    }
  }
  // Each of the first draws of many seeds weighed exactly at its own value and just above it, so that a draw made
  // several at a time is found out by any bit of it that differs.
  for (std::uint64_t run = 0; run < 2'000; ++run) {
    const std::uint64_t seed = run * 0xD1B54A32D192ED03ULL;
    seed_random(seed);
    std::array<std::uint32_t, 8> ahead{};
    for (std::uint32_t& draw : ahead) draw = random_detail::next_upper_bits();
    for (const std::uint32_t draw : ahead) {
      for (const std::uint32_t passing : {draw, draw + 1}) {
        const auto first_passing = std::ranges::find_if(ahead, [&](std::uint32_t other) { return other < passing; });
        seed_random(seed);
        ASSERT_EQ(failed_chances(8, static_cast<float>(passing) * 0x1p-24F), first_passing - ahead.begin())
            << seed << " " << passing;
      }
    }
  }
  const ForcedDraws draws({0.5f, 0.5f, 0.01f, 0.5f});
  EXPECT_EQ(failed_chances(10, 0.1f), 2);
  EXPECT_TRUE(chance(0.6f));
}

// Every length of number, each side of each power of ten, and the ends of the range.
TEST(Numbers, DecimalTextIsWhatTheLibraryWrites) {
  std::vector<int> values = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1};
  for (int value = -20'000; value <= 20'000; ++value) values.push_back(value);
  for (long long power = 10; power <= INT_MAX; power *= 10) {
    for (const long long near : {power - 1, power, power + 1}) {
      values.push_back(static_cast<int>(near));
      values.push_back(static_cast<int>(-near));
    }
  }
  for (const int value : values) {
    char expected[16];
    const std::string_view library(expected, std::to_chars(expected, expected + sizeof expected, value).ptr);
    char written[decimal::most_bytes];
    const std::string_view ours(written, decimal::put(written, value));
    ASSERT_EQ(ours, library) << value;
    ASSERT_EQ(decimal::length(value), static_cast<int>(library.size())) << value;
  }
}

TEST(Numbers, ConversionTruncatesAndSaturates) {
  EXPECT_EQ(to_int(-1.9f), -1);
  EXPECT_EQ(to_int(1e20f), INT_MAX);
  EXPECT_EQ(to_int(-INFINITY), INT_MIN);
  EXPECT_EQ(to_int(NAN), 0);
}

// The greatest magnitude bits of some floats tell whether each is at most one either way, as its magnitude does:
// over both zeros, subnormals, one and the floats beside it, infinities and not-a-numbers of either sign and payload.
TEST(Numbers, WidestMagnitudeBitsTellWhetherAllAreAtMostOne) {
  struct Case {
    std::uint32_t bits;
    bool at_most_one;
  };
  constexpr std::array<Case, 18> cases{{
      {0x00000000U, true},  {0x80000000U, true},  {0x00000001U, true},  {0x80000001U, true},
      {0x00800000U, true},  {0x3e99999aU, true},  {0xbf7fffffU, true},  {0x3f800000U, true},
      {0xbf800000U, true},  {0x3f800001U, false}, {0xbf800001U, false}, {0x7f7fffffU, false},
      {0x7f800000U, false}, {0xff800000U, false}, {0x7fc00000U, false}, {0xffc00001U, false},
      {0x7f800001U, false}, {0xffffffffU, false},
  }};
  for (const Case& one : cases) {
    const float value = std::bit_cast<float>(one.bits);
    EXPECT_EQ(std::abs(value) <= 1.0f, one.at_most_one) << std::hex << one.bits;
    for (const Case& other : cases) {
      const std::uint32_t widest =
          std::max(magnitude_bits(value), magnitude_bits(std::bit_cast<float>(other.bits)));
      EXPECT_EQ(widest <= magnitude_bits_of_one, one.at_most_one && other.at_most_one)
          << std::hex << one.bits << " with " << other.bits;
    }
  }
}

TEST(Utf8, CutsOnWholeCharactersAndSurvivesBadBytes) {
  EXPECT_EQ(utf8::prefix("朱𠮷a", 2), "朱𠮷");
  EXPECT_EQ(utf8::decode("a\xE6\x9C"), U"a\uFFFD");
  EXPECT_EQ(split("a,,b,", ','), (List<std::string>{"a", "", "b", ""}));
}

TEST(Json, BadTextAndWrongTypesThrow) {
  EXPECT_EQ(json::records_of(json::parse("[[1,2],[]]")), (List<Record>{{1, 2}, {}}));
  for (const std::string& bad :
       {std::string(), std::string("[1,"), std::string("[\"a\"]"), std::string("{}"), std::string(200000, '[')}) {
    EXPECT_THROW(json::record_of(json::parse(bad)), Error);
  }
}

TEST(Guard, CountsWhatItCatches) {
  reset_caught_errors();
  EXPECT_TRUE(guard("quiet", [] {}));
  EXPECT_FALSE(guard("month", [] { fail("no ruler"); }));
  EXPECT_EQ(caught_errors().count, 1);
  EXPECT_EQ(caught_errors().first, "month: no ruler");
  reset_caught_errors();
}

TEST(Log, KeepsToItsBoundAndTheNewestLines) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vermilion-log-test";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "log.txt").string();
  open_log(path);
  const std::string line(500, 'x');
  for (int number = 0; number < 5000; ++number) debug_log(line + std::to_string(number));
  open_log("");
  EXPECT_LE(std::filesystem::file_size(path), (1 << 20) + 600);
  EXPECT_LE(std::filesystem::file_size(path + ".old"), (1 << 20) + 600);
  std::ifstream log(path);
  std::string last;
  for (std::string read; std::getline(log, read);) last = read;
  EXPECT_EQ(last, line + "4999");
  std::filesystem::remove_all(folder);
}
