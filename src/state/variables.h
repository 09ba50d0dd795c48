// The named variables of a game:
//
//   if (dns::flags[key("onwar", kingdom)]) dns::ints["money"] -= 500;
//
// A missing key reads as 0, "" or false, and reading never creates it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/ordered.h"
#include "state/key.h"

namespace detail {
template <class T>
class Scalar {
 public:
  explicit Scalar(T value) : value_(value) {}
  operator T() const { return value_; }

 private:
  T value_;
};

/// A number never given before, for a store whose keys have changed.
std::uint64_t fresh_keys_stamp();
}  // namespace detail

/// Values by key, in the order in which the keys were first set.
template <class T>
class Variables {
  static constexpr bool is_number = std::is_same_v<T, int> || std::is_same_v<T, float>;
  using Reading = std::conditional_t<std::is_arithmetic_v<T>, detail::Scalar<T>, T>;

 public:
  /// What `store[key]` gives: a copy of the value, which writes back when assigned to on the spot.
  class Slot : public Reading {
   public:
    Slot(Variables& store, std::string_view name) : Reading(store.get(name)), store_(store), name_(name) {}
    Slot(const Slot&) = default;

    void operator=(T value) && { store_.set(name_, std::move(value)); }
    void operator=(const Slot& other) && { store_.set(name_, T(other)); }
    void operator+=(const T& amount) && requires(!std::is_same_v<T, bool>) {
      store_.set(name_, store_.get(name_) + amount);
    }
    void operator-=(T amount) && requires is_number { std::move(*this) += -amount; }
    void operator++() && requires is_number { std::move(*this) += 1; }
    void operator--() && requires is_number { std::move(*this) -= 1; }
    void operator++(int) && requires is_number { std::move(*this) += 1; }
    void operator--(int) && requires is_number { std::move(*this) -= 1; }

   private:
    Variables& store_;
    std::string_view name_;
  };

  Slot operator[](std::string_view name) { return {*this, name}; }

  /// The value with its plain type, for where a type is deduced (`std::min`, `?:`).
  T get(std::string_view name) const;
  /// `get` for a name asked for thousands of times a month, as the date is: `hint` keeps the slot where the name was
  /// found last, which is tried first. Any hint will do: a wrong one costs only the look-up.
  [[gnu::always_inline]] T get_from(std::string_view name, int& hint) const {
    const T* value = entries_.find_from_inline(name, hint);
    return value ? *value : T{};
  }
  /// Where a name was found last, or the stamp of the keys when it was missing.
  struct Hint {
    int slot = -1;
    std::uint64_t missing_at = 0;  ///< no store has this stamp
  };
  /// `get_from` for a name that is mostly missing: a miss is remembered as long as no key has been added since.
  [[gnu::always_inline]] T get_from(std::string_view name, Hint& hint) const {
    if (known_missing(hint)) return T{};
    if (const T* value = entries_.find_from_inline(name, hint.slot)) return *value;
    hint.missing_at = keys_stamp_;
    return T{};
  }
  /// True when the name of the hint was missing and no key has been added since.
  bool known_missing(const Hint& hint) const { return hint.missing_at == keys_stamp_; }
  void set(std::string_view name, T value);
  bool contains(std::string_view name) const;
  void clear();

  Variables() = default;
  Variables(const Variables&) = default;
  Variables& operator=(const Variables&) = default;
  // What is left behind holds other keys than its stamp says, so it is given a new one.
  Variables(Variables&& other) noexcept : entries_(std::move(other.entries_)), keys_stamp_(other.keys_stamp_) {
    other.keys_stamp_ = detail::fresh_keys_stamp();
  }
  Variables& operator=(Variables&& other) noexcept {
    entries_ = std::move(other.entries_);
    keys_stamp_ = other.keys_stamp_;
    other.keys_stamp_ = detail::fresh_keys_stamp();
    return *this;
  }

  int size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const Variables& other) const { return entries_ == other.entries_; }

  std::string keytojson() const;    ///< the keys, as {"re":[...]}
  std::string valuetojson() const;  ///< the values, in the same form and order
  /// Rebuilds the store from those two texts; false when they are damaged.
  bool setre(std::string_view keys, std::string_view values);

 private:
  OrderedMap<std::string, T> entries_;
  // Keys are never taken out one by one, so the same stamp means the same keys: it changes when a key is added and
  // when the store is cleared, and a copy holds the stamp of the keys it copied.
  std::uint64_t keys_stamp_ = detail::fresh_keys_stamp();
};

extern template class Variables<int>;
extern template class Variables<float>;
extern template class Variables<bool>;
extern template class Variables<std::string>;

using mydicint = Variables<int>;
using mydicfloat = Variables<float>;
using mydicbool = Variables<bool>;
using mydicstring = Variables<std::string>;

namespace dns {

extern mydicint ints;      ///< counters and amounts: "year", "money", "provpopu3", ...
extern mydicfloat floats;  ///< fractional amounts
extern mydicbool flags;    ///< switches: "onwar0", "ontutor", ...
extern mydicstring helps;  ///< texts of this game: typed names, era names, the yearly accounts
extern mydicstring sf;     ///< the player's settings, which outlive a game: "lan", "music", ...

}  // namespace dns
