#pragma once

#include <utility>

/// While it lives, `Switch` is on; when it goes, the switch is put back as it found it, so that such scopes nest. The
/// switches that tests throw to take the plain ways of the walks and draws are of this kind.
template <bool& Switch>
class SwitchedOn {
 public:
  SwitchedOn() : outer_(std::exchange(Switch, true)) {}
  SwitchedOn(const SwitchedOn&) = delete;
  SwitchedOn& operator=(const SwitchedOn&) = delete;
  ~SwitchedOn() { Switch = outer_; }

 private:
  bool outer_;
};
