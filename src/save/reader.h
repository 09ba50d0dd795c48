// Reads a save set into the store, a little at a time, so that a screen can draw between the steps.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "core/ordered.h"
#include "save/save_set.h"

namespace save {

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
  void plan_series(const std::string& series, const std::string& read_tag, const std::string& parse_tag,
                   std::string_view item_end, ItemReader take, float from, float to);
  void take_in_slices(std::string items, const std::string& tag, std::string_view item_end, ItemReader take, float to);

  void take_faces(std::string_view items);
  void read_living(float to);
  void take_living(std::string text);
  void plan_dead(float from, float to);
  void index_dead(int chunk);
  void index_items(int chunk, std::string_view items);
  void read_dead(int chunk, float to);
  void take_history(std::string_view items);
  void read_proposals();
  void read_business();
  void read_stars();
  void check_game();
  void index_browsed_game();

  std::string key_id_;
  Purpose purpose_;
  std::optional<SaveSet> set_;
  std::deque<Step> steps_;
  float progress_ = 0;
  IdSet living_;
  /// Where the newest record of one of the dead begins and ends, within its unpacked chunk, and its text.
  struct Place {
    int chunk;
    std::uint32_t first;
    std::uint32_t end;
    std::string text;  ///< kept once its chunk is scanned, until it is read
  };
  OrderedMap<int, Place> newest_;
};

}  // namespace save
