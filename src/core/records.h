// Records kept end to end in one block of ints. An old game holds millions of history entries; as a `List<Record>`
// each would be a heap block of its own, several times the size of its numbers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

#include "core/growing_block.h"
#include "core/list.h"

/// A record that lives in a `Records`, read-only and checked like a `Record`. It is good until that list next changes;
/// it converts to a `Record` where one is kept or changed.
class RecordView {
 public:
  using value_type = int;
  using const_iterator = const int*;
  using iterator = const int*;

  RecordView() = default;
  RecordView(const int* values, int size) : values_(values), size_(size) {}

  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  int operator[](int index) const { return values_[checked(index)]; }
  int front() const { return (*this)[0]; }
  int back() const { return (*this)[size_ - 1]; }
  /// For the optional last elements of a record.
  int at_or(int index, int missing) const { return index >= 0 && index < size_ ? values_[index] : missing; }
  int index_of(int value) const {
    const int* found = std::find(begin(), end(), value);
    return found == end() ? -1 : static_cast<int>(found - begin());
  }
  bool contains(int value) const { return index_of(value) >= 0; }

  const int* begin() const { return values_; }
  const int* end() const { return values_ + size_; }

  Record record() const { return Record(std::vector<int>(begin(), end())); }
  operator Record() const { return record(); }  // NOLINT(google-explicit-constructor): read as the record it is

  bool operator==(const RecordView& other) const { return std::ranges::equal(*this, other); }
  bool operator==(const Record& other) const { return std::ranges::equal(*this, other); }

 private:
  int checked(int index) const {
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(size_)) fail_index(index, static_cast<std::size_t>(size_));
    return index;
  }

  const int* values_ = nullptr;
  int size_ = 0;
};

/// A list of records, appended to and read, whose numbers lie in one block. Checked like a `List<Record>`.
class Records {
 public:
  using value_type = RecordView;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = RecordView;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = RecordView;

    const_iterator() = default;
    const_iterator(const Records* records, int index) : records_(records), index_(index) {}
    RecordView operator*() const { return records_->view(index_); }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    const Records* records_ = nullptr;
    int index_ = 0;
  };
  using iterator = const_iterator;

  Records() = default;
  Records(std::initializer_list<Record> records) {
    for (const Record& record : records) push_back(record);
  }
  explicit Records(const List<Record>& records) {
    for (const Record& record : records) push_back(record);
  }

  int size() const { return static_cast<int>(ends_.size()); }
  bool empty() const { return ends_.empty(); }
  /// The numbers of all records together.
  int values() const { return static_cast<int>(values_.size()); }
  RecordView operator[](int index) const {
    if (static_cast<std::size_t>(index) >= ends_.size()) fail_index(index, ends_.size());
    return view(index);
  }
  RecordView front() const { return (*this)[0]; }
  RecordView back() const { return (*this)[size() - 1]; }

  void push_back(const Record& record) {
    append(std::span<const int>(std::to_address(record.begin()), static_cast<std::size_t>(record.size())), {});
  }
  void push_back(RecordView record) {
    if (!values_.empty() && record.begin() >= values_.data() && record.begin() < values_.data() + values_.size()) {
      return push_back(record.record());  // one of our own, which growing would move
    }
    append(std::span<const int>(record.begin(), record.end()), {});
  }
  /// One record made of `head` followed by `rest`, as a history entry is of its date and what happened. Neither may
  /// lie in this list. A head of a fixed length, as the date is, is copied without a call.
  template <std::size_t HeadLength = std::dynamic_extent>
  [[gnu::always_inline]] void push_back(std::span<const int, HeadLength> head, std::span<const int> rest) {
    append(head, rest);
  }
  void clear() {
    values_.clear();
    ends_.clear();
  }
  void reserve(int records, int values) {
    ends_.reserve(static_cast<std::size_t>(records));
    values_.reserve(static_cast<std::size_t>(values));
  }
  /// Gives back what growing set aside, as after a load.
  void shrink_to_fit() {
    values_.shrink_to_fit();
    ends_.shrink_to_fit();
  }
  List<Record> to_list() const {
    List<Record> records;
    records.reserve(size());
    for (const RecordView record : *this) records.push_back(record.record());
    return records;
  }

  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  bool operator==(const Records& other) const = default;

 private:
  RecordView view(int index) const {
    const std::uint32_t* ends = ends_.data();
    const std::uint32_t first = index == 0 ? 0 : ends[index - 1];
    return {values_.data() + first, static_cast<int>(ends[index] - first)};
  }

  /// Grows by a quarter, not double: a long list grows a little at a time, and a load makes thousands of them. Both
  /// blocks have room before anything is written, so that growing that fails leaves the list as it was.
  template <std::size_t HeadLength>
  [[gnu::always_inline]] void append(std::span<const int, HeadLength> head, std::span<const int> rest) {
    const std::size_t count = head.size() + rest.size();
    int* const values = values_.room_for(count, values_.size() / 4 + 8);
    std::uint32_t* const end = ends_.room_for(1, ends_.size() / 4 + 2);
    if (!head.empty()) std::memcpy(values, head.data(), head.size_bytes());
    copy_short(rest, values + head.size());
    values_.grow(count);
    *end = static_cast<std::uint32_t>(values_.size());
    ends_.grow(1);
  }

  /// Copies a record's numbers, nearly always a handful, without a call and nearly without a loop: two copies of one
  /// size that meet or overlap in the middle cover every count from that size to twice it.
  [[gnu::always_inline]] static void copy_short(std::span<const int> from, int* to) {
    const int* next = from.data();
    std::size_t left = from.size();
    if (left >= 8) {
      for (; left > 16; left -= 8, next += 8, to += 8) std::memcpy(to, next, 8 * sizeof(int));
      std::memcpy(to, next, 8 * sizeof(int));
      std::memcpy(to + left - 8, next + left - 8, 8 * sizeof(int));
    } else if (left >= 4) {
      std::memcpy(to, next, 4 * sizeof(int));
      std::memcpy(to + left - 4, next + left - 4, 4 * sizeof(int));
    } else if (left >= 2) {
      std::memcpy(to, next, 2 * sizeof(int));
      std::memcpy(to + left - 2, next + left - 2, 2 * sizeof(int));
    } else if (left == 1) {
      *to = *next;
    }
  }

  GrowingBlock<int> values_;
  GrowingBlock<std::uint32_t> ends_;  ///< where each record ends in `values_`
};
