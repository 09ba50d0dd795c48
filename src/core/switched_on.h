#pragma once

#include <utility>

/// While it lives, its switch is on; when it goes, the switch is put back as it found it, so that such scopes nest. It
/// holds the switch by reference, not as a template argument, because a switch may be thread-local: it must then end on
/// the thread that made it.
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

/// A switch of its own for one flag that lives as long as the program, as a test's plain way is: `using OneWay =
/// SwitchOf<flag>;`.
template <bool& Flag>
class SwitchOf : SwitchedOn {
 public:
  SwitchOf() : SwitchedOn(Flag) {}
};
