#pragma once

#include <utility>

/// While it lives, its switch is on; when it goes, the switch is put back as it found it, so that such scopes nest. The
/// switches that tests throw to take the plain ways of the walks, draws and changes of loyalty are of this kind.
class SwitchedOn {
 public:
  explicit SwitchedOn(bool& on) : on_(on), outer_(std::exchange(on, true)) {}
  SwitchedOn(const SwitchedOn&) = delete;
  SwitchedOn& operator=(const SwitchedOn&) = delete;
  ~SwitchedOn() { on_ = outer_; }

 private:
  bool& on_;
  bool outer_;
};
