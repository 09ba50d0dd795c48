#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "core/error.h"

/// A growable array, indexed by int, whose every access is checked.
template <class T>
class List {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  List() = default;
  List(std::initializer_list<T> items) : items_(items) {}
  explicit List(std::vector<T> items) : items_(std::move(items)) {}

  static List filled(int count, const T& value) { return List(std::vector<T>(count, value)); }

  int size() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }

  T& operator[](int index) { return items_[checked(index)]; }
  const T& operator[](int index) const { return items_[checked(index)]; }
  T& front() { return (*this)[0]; }
  const T& front() const { return (*this)[0]; }
  T& back() { return (*this)[size() - 1]; }
  const T& back() const { return (*this)[size() - 1]; }
  /// For the optional last elements of a record.
  T at_or(int index, T missing) const { return index >= 0 && index < size() ? items_[index] : missing; }

  /// The first position of `value`, or -1.
  int index_of(const T& value) const {
    for (int i = 0; i < size(); ++i) {
      if (items_[i] == value) return i;
    }
    return -1;
  }
  bool contains(const T& value) const { return index_of(value) >= 0; }

  /// A copy of the elements from `first` on.
  List from(int first) const {
    if (first == size()) return {};
    return List(std::vector<T>(begin() + checked(first), end()));
  }

  void push_back(T value) { items_.push_back(std::move(value)); }
  template <class Range = List>
  void append(const Range& more) {
    for (const auto& item : more) items_.push_back(item);
  }
  void insert_at(int index, T value) {
    items_.insert(index == size() ? end() : begin() + checked(index), std::move(value));
  }
  void remove_at(int index) { items_.erase(begin() + checked(index)); }
  /// Removes the first element equal to `value`; false when there is none.
  bool remove(const T& value) {
    const int index = index_of(value);
    if (index >= 0) remove_at(index);
    return index >= 0;
  }
  template <class Test>
  void remove_if(Test test) {
    std::erase_if(items_, test);
  }
  void clear() { items_.clear(); }
  void reserve(int count) { items_.reserve(count); }
  void resize(int count) { items_.resize(count); }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  bool operator==(const List& other) const { return items_ == other.items_; }

 private:
  int checked(int index) const {
    if (static_cast<std::size_t>(index) >= items_.size()) fail_index(index, items_.size());
    return index;
  }

  std::vector<T> items_;
};

/// A row of ints whose positions have fixed meanings: a history entry, a petition, an event, a face.
using Record = List<int>;

/// Person ids in a given order.
using IdList = List<int>;

extern template class List<int>;
