// Somebody at the controls: presses what a player could press, and finds the way back to the main screen.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "core/list.h"
#include "platform/driver.h"

namespace playtest {

class Player {
 public:
  /// The player's whims have a generator of their own, so that they take no draws from the game's.
  explicit Player(std::uint64_t seed) : whims_(seed) {}

  int choose(int count) { return static_cast<int>(whims_() % count); }
  /// Where the whims stand, as a text that `take_up_whims` reads: a run that goes on with a saved game goes on with
  /// the whims of the run that saved it, and so presses as that run would have.
  std::string whims() const;
  void take_up_whims(const std::string& text);
  bool fancies(double probability) { return choose(1'000'000) < probability * 1'000'000; }
  template <class T>
  T choose_from(const List<T>& items) {
    return items[choose(items.size())];
  }

  /// False, and nothing happens, when it can't be pressed now.
  bool press(std::string_view path);
  /// Presses a button or link, types into a field or moves a slider.
  void press(const driver::Target& target);
  /// Two quick clicks on a button, with no frame between them.
  void double_press(const driver::Target& target);
  void press_back_key();

  /// Answers whatever is asked and wanders for about `curiosity` presses, until `done` holds or the main screen is
  /// reached. False when no press led on.
  bool carry_on(int curiosity, const std::function<bool()>& done);
  bool return_to_main(int curiosity = 0);
  static bool on_main_screen();

  int presses() const { return presses_; }
  /// The last few, for a report.
  std::string recent_presses() const;

  /// Told when the month's events begin to come, before the first of them is answered.
  std::function<void()> on_events_begun;
  /// Told the path before each press, for timing it.
  std::function<void(const std::string&)> before_press;
  std::function<void()> after_press;

 private:
  void pressed(const std::string& path);

  std::mt19937_64 whims_;
  int presses_ = 0;
  bool events_under_way_ = false;  ///< as last seen
  List<std::string> recent_;
};

/// Hides every panel shown but those of the main screen, the season's backdrop among them, and shows the main screen
/// anew. What was open is not answered: the way back to the main screen is then short.
void clear_to_main_screen();

}  // namespace playtest
