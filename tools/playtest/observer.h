// Watches a game that is being played, and reports how sound and how fast it was.
#pragma once

#include <array>
#include <deque>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "core/list.h"

namespace playtest {

class Observer {
 public:
  /// Writes the month logs to `chronicle_path`, unless that is empty.
  explicit Observer(const std::string& chronicle_path = "");
  /// Writes to `path`, after each month's save, the resident memory and what the heaps hold.
  void keep_memory_log(const std::string& path);
  /// Ends the memory log with what each panel holds.
  void log_panels();
  Observer(const Observer&) = delete;
  Observer& operator=(const Observer&) = delete;
  ~Observer();

  /// On the main screen: checks the invariants, and notices a new reign or a new game.
  void inspect();
  void note_stuck(const std::string& where);

  /// Asked on the main screen of each month where the player's whims stand, which are written with the date to
  /// `whims_file` in the data folder: a run that goes on with the game saved that month takes them up
  /// (`take_up_whims`), and so presses as this run did.
  std::function<std::string()> whims;
  static constexpr const char* whims_file = "playtest_whims.txt";
  /// Where the whims stood as the month's events began, after the month's save: a run that goes on with that save
  /// begins with those events, and answers them as this run did.
  static constexpr const char* events_whims_file = "playtest_events_whims.txt";
  /// The whims written to `file` for the date of the game, or "" when none were.
  static std::string whims_of_today(const char* file = whims_file);
  /// Writes `whims` to `file` with the date of the game; where that fails, the last note stays as it was.
  static void note_whims(const char* file, const std::string& whims);

  /// The months that have passed, whether or not their saves succeeded.
  int months() const { return months_; }
  /// So many saves in a row have failed, with a disk that refuses every write, that playing on shows nothing more.
  bool saves_keep_failing() const { return failures_in_a_row_ >= failures_to_give_up; }
  static constexpr int failures_to_give_up = 6;
  /// Waits for the last save to land, and prints the first case of each kind of fault, and the line of JSON. True
  /// when there was no fault.
  bool report();
  /// "history 12 13 ...", and likewise a line of the gossip and of the event codes that were seen. The history
  /// codes also take in every entry of the last game's persons, which holds what was written at its founding.
  void write_codes(const std::string& path);

 private:
  struct Faults {
    int count = 0;
    std::string first;
    void add(const std::string& fault);
  };
  struct Decade {
    int year = 0, living = 0;
    int former_selves = 0;  ///< among the living: records of persons who went on under another, `lives_on_elsewhere`
    int persons = 0, money = 0, median_age = 0, oldest = 0;
    int births = 0;  ///< persons seen living at the age of 0 for the first time
    int wars = 0, battles = 0, endings = 0;
    List<double> rules_ms, save_ms;
  };

  void saved(double milliseconds);
  void failed(const std::string& report);
  void landed(bool committed);
  /// A month has ended with its save, which took these milliseconds, or with none, when the save failed.
  void month_passed(const double* save_milliseconds);
  static void print(const Decade& decade);
  void read_records();

  struct Landing {
    std::string date;
    double milliseconds = 0;  ///< that the game's thread spent on the save
  };
  std::deque<Landing> landing_;  ///< the saves whose commits are under way
  std::ofstream chronicle_;
  std::ofstream memory_log_;
  void log_memory();
  Faults stuck_, violations_;
  Faults failed_saves_;  ///< at once, or later in the background
  int failures_in_a_row_ = 0;
  List<Decade> decades_;
  std::set<int> history_codes_, gossip_codes_, event_codes_;
  std::set<int> newborns_;  ///< persons never leave a game's store, so an id is born once in it
  int months_ = 0, reigns_ = 0;
  std::array<int, 5> endings_{};  ///< by the kind of ending
  int last_ruler_ = -1, last_date_ = -1;
};

}  // namespace playtest
