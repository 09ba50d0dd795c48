// Reads a save set into the store, a little at a time, so that a screen can draw between the steps.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ordered.h"
#include "core/records.h"
#include "save/save_set.h"

class person;

namespace save {

/// How much history one person has in a set's chunks.
struct HistorySize {
  int entries = 0;
  int values = 0;
};

class Reader {
 public:
  enum class Purpose {
    Play,    ///< everything, into an empty store
    Browse,  ///< variables, persons, faces, history and stars, and the indexes, while the running game is parked
  };

  Reader(std::string suffix, std::string key_id, Purpose purpose);
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  bool done() const { return steps_.empty(); }
  /// The tag of the next step, which names the file it reads: "persons_", "1plog_3_", ...
  const std::string& next_tag() const { return steps_.front().tag; }
  /// From 0 to 1.
  float progress() const { return progress_; }
  /// Throws a `Failure` with the tag to report, which is empty when there is no such set.
  void step();
  void read_all();
  /// Work for the game's thread while it waits for a file to be unpacked, a little at each call, which answers
  /// whether any is left. It must leave the game as it finds it.
  void while_waiting(std::function<bool()> work) { unpacking_.meanwhile = std::move(work); }

 private:
  struct Step {
    std::string tag;  ///< heads the report of its failure
    float progress;   ///< once it is done
    std::function<void()> work;
  };
  using ItemReader = void (Reader::*)(std::string_view items);

  bool playing() const { return purpose_ == Purpose::Play; }
  void open(const std::string& suffix);
  template <class Store>
  void plan_store(const std::string& name, Store& store, float progress);
  void plan_history(float from, float to);
  using ParsedHistory = std::vector<Records>;
  void read_history(int chunk, bool last, float to);
  static std::shared_ptr<const ParsedHistory> parse_history(int chunk, const std::string& items);
  void take_in_slices(std::string items, const std::string& tag, std::string_view item_end, ItemReader take, float to);

  void take_faces(std::string_view items);
  void read_living(float to);
  void take_living(person p, std::size_t length);
  void plan_dead(float from, float to);
  /// Finds the newest record of each of the dead in a chunk, and weighs its records; after the `last`, also those of
  /// the living who were once dead.
  void index_dead(int chunk, bool last);
  /// Answers how many items there are.
  std::size_t index_items(int chunk, std::string_view items);
  void note_the_revived();
  void read_dead(int chunk, float to);
  static void take_history(const ParsedHistory& slices);
  void read_proposals();
  void read_business();
  void read_stars();
  void check_game();
  void index_browsed_game();

  std::string key_id_;
  Purpose purpose_;
  std::optional<SaveSet> set_;
  std::optional<CommitRecord> backup_;  ///< see `Unpacking::backup`
  /// The long files, read and unpacked on threads of their own a little ahead of the steps that take them.
  class Unpacking {
   public:
    /// A file to be `weighed` is also read for what its quoted texts' escapes take (`escaped_bytes`).
    void plan(std::string base, bool packed, bool weighed = false) {
      files_.push_back({std::move(base), packed, weighed});
    }
    struct Unpacked {
      std::string bytes;
      std::size_t escaped = 0;
    };
    /// The next file in the order planned, read and unpacked as planned.
    std::string take(const SaveSet& set);
    Unpacked take_weighed(const SaveSet& set);
    /// The same, to be waited for later.
    std::future<Unpacked> take_later(const SaveSet& set);
    void start_ahead(const SaveSet& set);
    /// The record of the backup, while the live set is read for play: what its growing files have beyond the
    /// backup's is handed to the first save (`keep_loaded_lead`).
    const CommitRecord* backup = nullptr;
    std::function<bool()> meanwhile;  ///< see `while_waiting`
    /// Waits for `ahead`, doing what there is to do meanwhile.
    template <class Value>
    Value wait_for(std::future<Value>& ahead) {
      while (meanwhile && ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready && meanwhile()) {
      }
      return ahead.get();
    }

   private:
    struct File {
      std::string base;
      bool packed;
      bool weighed;
    };
    std::vector<File> files_;
    std::size_t started_ = 0;
    std::deque<std::future<Unpacked>> ahead_;  ///< waited for when the reader goes, before the set it reads
  } unpacking_;
  /// By owner: how many history entries and numbers the chunks hold.
  std::future<std::unordered_map<int, HistorySize>> history_sizes_;
  /// The next chunk of history, parsed while the one before is taken. Waited for when the reader goes, before the
  /// files it unpacks.
  std::future<std::shared_ptr<const ParsedHistory>> history_ahead_;
  std::deque<Step> steps_;
  float progress_ = 0;
  IdSet living_;
  /// By id, while a game is read for play: how long each of the living's texts was in the list.
  std::vector<std::size_t> loaded_lengths_;
  /// Where the newest record of one of the dead begins and ends, within its unpacked chunk, and its text.
  struct Place {
    int chunk;
    std::uint32_t first;
    std::uint32_t end;
    std::string text;  ///< kept once its chunk is scanned, until it is read
  };
  OrderedMap<int, Place> newest_;
  /// The same of the living, while a game is read for play.
  OrderedMap<int, Place> revived_;
};

}  // namespace save
