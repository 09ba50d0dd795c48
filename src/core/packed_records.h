// Records packed tight, for the histories: an old game holds millions of entries, nearly all of them written once and
// seldom read again. Each record is its length in bytes followed by its numbers as variable-length integers, so that
// an id takes two bytes and a small code or title one. The first three numbers of a history entry (owner, year, month)
// hardly change from one entry to the next, so each of them is kept as the change from the record before.
// Every `stride`th record starts afresh, and where it starts is kept: any record is found by passing over the
// lengths and first numbers of at most `stride - 1` records before it.
// The records of somebody long dead are seldom read again, so they may be squeezed further: their bytes compressed, and
// unpacked again, once, on the first read of any kind. Nothing outside sees the squeezed form.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/growing_block.h"
#include "core/list.h"
#include "core/records.h"

namespace detail::packing {

/// Small numbers of either sign to small unsigned ones: 0, -1, 1, -2... as 0, 1, 2, 3...
[[gnu::always_inline]] inline std::uint32_t zigzag(std::uint32_t value) { return (value << 1) ^ (0u - (value >> 31)); }

/// Seven bits a byte, the lowest first; the top bit of a byte says that another follows. Gives the byte after.
/// Numbers of one, two and three bytes (nearly all: codes, amounts and ids) are written without a loop.
[[gnu::always_inline]] inline std::uint8_t* put_varint(std::uint8_t* at, std::uint32_t value) {
  if (value < 0x80) [[likely]] {
    *at = static_cast<std::uint8_t>(value);
    return at + 1;
  }
  if (value < 0x4000) {
    at[0] = static_cast<std::uint8_t>(value | 0x80);
    at[1] = static_cast<std::uint8_t>(value >> 7);
    return at + 2;
  }
  if (value < 0x200000) {
    at[0] = static_cast<std::uint8_t>(value | 0x80);
    at[1] = static_cast<std::uint8_t>((value >> 7) | 0x80);
    at[2] = static_cast<std::uint8_t>(value >> 14);
    return at + 3;
  }
  while (value >= 0x80) {
    *at++ = static_cast<std::uint8_t>(value | 0x80);
    value >>= 7;
  }
  *at++ = static_cast<std::uint8_t>(value);
  return at;
}

/// The most bytes that one number takes.
inline constexpr int longest_varint = 5;

}  // namespace detail::packing

/// A list of records, appended to and read, each read out as a `Record`. Checked like a `List<Record>`.
class PackedRecords {
 public:
  /// How many records lie between two kept places.
  static constexpr int stride = 16;
  /// How many leading numbers are kept as a change from the record before.
  static constexpr int chained = 3;
  using Chain = std::array<std::uint32_t, chained>;

  using value_type = Record;

  /// How the squeezed form is made and read back, given by whoever links a compressor in; without one nothing is
  /// squeezed. Unpacking must give back exactly the bytes that were squeezed; either may throw, which leaves the
  /// records as they were.
  struct Squeezer {
    std::string (*squeeze)(std::string_view bytes) = nullptr;
    std::string (*unsqueeze)(std::string_view squeezed) = nullptr;
  };
  /// Gives the one it replaces.
  static Squeezer use_squeezer(Squeezer squeezer);

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Record;
    using difference_type = std::ptrdiff_t;
    using pointer = const Record*;
    using reference = const Record&;

    const_iterator() = default;
    const_iterator(const PackedRecords* records, int index) : records_(records), index_(index) {}
    /// Good until the iterator moves on: each record is unpacked into the same room. An iterator kept while its list
    /// is squeezed finds the list unpacked again, at the same place.
    const Record& operator*() const {
      if (!unpacked_) {
        records_->unpacked();
        records_->decode(offset_, chain_, current_);
        unpacked_ = true;
      }
      return current_;
    }
    const Record* operator->() const { return &**this; }
    const_iterator& operator++() {
      records_->unpacked();
      records_->pass(offset_, chain_);
      if (++index_ % stride == 0) chain_ = {};
      unpacked_ = false;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    const PackedRecords* records_ = nullptr;
    int index_ = 0;
    std::size_t offset_ = 0;  ///< where the record at `index_` begins
    Chain chain_{};           ///< the leading numbers before it
    mutable Record current_;
    mutable bool unpacked_ = false;
  };
  using iterator = const_iterator;

  PackedRecords() = default;
  PackedRecords(std::initializer_list<Record> records) {
    for (const Record& record : records) push_back(record);
  }
  explicit PackedRecords(const List<Record>& records) {
    for (const Record& record : records) push_back(record);
  }

  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  /// The numbers of all records together.
  int values() const { return values_; }
  /// The bytes that the records take now, squeezed or not, without what is set aside for growing.
  std::size_t bytes() const { return bytes_.size() + starts_.size() * sizeof(std::uint32_t); }

  /// Compresses the records where that saves enough to pay for unpacking them later; the next read or change of any
  /// kind unpacks them. Not while another thread reads them.
  void squeeze();
  /// Whether the records are held squeezed now.
  bool squeezed() const { return std::atomic_ref<bool>(squeezed_).load(std::memory_order_acquire); }

  Record operator[](int index) const;
  Record front() const { return (*this)[0]; }
  Record back() const { return (*this)[count_ - 1]; }

  void push_back(const Record& record) {
    unpacked();
    append(std::to_address(record.begin()), record.size(), nullptr, 0);
  }
  void push_back(RecordView record) {
    unpacked();
    append(record.begin(), record.size(), nullptr, 0);
  }
  /// One record made of `head` followed by `rest`, as a history entry is of its date and what happened.
  /// A history entry, whose head is its date, is packed where it is written: a month writes thousands.
  [[gnu::always_inline]] void push_back(std::span<const int> head, std::span<const int> rest) {
    unpacked();
    if (head.size() == chained) [[likely]]
      return append_dated(head.data(), rest.data(), static_cast<int>(rest.size()));
    append(head.data(), static_cast<int>(head.size()), rest.data(), static_cast<int>(rest.size()));
  }
  void clear();
  /// Room for this many more records of this many numbers in all, as a load knows them beforehand.
  void reserve(int records, int values);
  /// Gives back what growing set aside, as after a load.
  void shrink_to_fit();
  List<Record> to_list() const;

  const_iterator begin() const {
    unpacked();
    return {this, 0};
  }
  const_iterator end() const { return {this, count_}; }

  bool operator==(const PackedRecords& other) const {
    unpacked();
    other.unpacked();
    return count_ == other.count_ && bytes_ == other.bytes_;
  }

 private:
  /// Bytes that grow at the end, where a record is packed in place.
  using Bytes = GrowingBlock<std::uint8_t>;

  /// Unpacks squeezed records before they are read. Two threads may read at once: the first to come unpacks, under a
  /// lock, and the other waits for it; once unpacked, reading takes no lock.
  void unpacked() const {
    if (squeezed()) [[unlikely]]
      unsqueeze();
  }
  void unsqueeze() const;
  void append(const int* head, int head_count, const int* rest, int rest_count);
  /// `append` for a record whose head is a date of `chained` numbers, packed as `append_any` would pack it.
  void append_dated(const int* date, const int* rest, int rest_count);
  /// `append` for a record whose head is not a date of `chained` numbers, which are seldom written.
  [[gnu::noinline]] void append_any(const int* head, int head_count, const int* rest, int rest_count);
  /// Moves a record of `length` bytes up to make room for its length, written before it; gives the bytes that took.
  [[gnu::noinline]] static std::size_t place_length(std::uint8_t* record, std::uint32_t length);
  /// Finds room for a record of `count` numbers at the end, and begins a stride there if one is due.
  std::uint8_t* open_record(int count);
  /// Writes the length of the record packed at `record` and ending at `end`, of `count` numbers, and keeps it.
  void close_record(std::uint8_t* record, const std::uint8_t* end, int count);
  void decode(std::size_t offset, const Chain& chain, Record& record) const;
  /// Moves `offset` past the record there, and `chain` on to its leading numbers.
  void pass(std::size_t& offset, Chain& chain) const;

  // Changed by a read only as the records are unpacked, under the lock.
  mutable Bytes bytes_;                        ///< the records, or while squeezed what they were squeezed to
  mutable std::vector<std::uint32_t> starts_;  ///< where records 0, `stride`, 2 `stride`... begin; empty while squeezed
  int count_ = 0;
  int values_ = 0;
  Chain last_{};                      ///< the leading numbers of the last record, as the next one is told against them
  mutable bool squeezed_ = false;     ///< read and written through `std::atomic_ref`
  bool not_worth_squeezing_ = false;  ///< as squeezing found the records, which have not changed since
};

[[gnu::always_inline]] inline std::uint8_t* PackedRecords::open_record(int count) {
  // Packed where it is kept, a byte left before it for its length: one byte tells up to 127, which nearly every record
  // takes. A longer one is moved up to make room for its length. The room is found before anything else changes, so
  // that growing that fails leaves the list as it was. A living person's history of some thousands of bytes gains a few
  // entries a month, and each growth copies it whole: grown by a quarter it is copied half as often as by an eighth.
  std::uint8_t* const record = bytes_.room_for(static_cast<std::size_t>(count + 1) * detail::packing::longest_varint,
                                               bytes_.size() / 4 + 64);
  if (count_ % stride == 0) {
    starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    last_ = {};
  }
  return record;
}

[[gnu::always_inline]] inline void PackedRecords::close_record(std::uint8_t* record, const std::uint8_t* end,
                                                                int count) {
  const auto length = static_cast<std::uint32_t>(end - (record + 1));
  if (length < 0x80) [[likely]] {
    *record = static_cast<std::uint8_t>(length);
    bytes_.grow(1 + length);
  } else {
    bytes_.grow(place_length(record, length) + length);
  }
  not_worth_squeezing_ = false;
  ++count_;
  values_ += count;
}

[[gnu::always_inline]] inline void PackedRecords::append_dated(const int* date, const int* rest, int rest_count) {
  using detail::packing::put_varint;
  using detail::packing::zigzag;
  // A date the same as the one before, as most are, is written at once.
  const int count = chained + rest_count;
  std::uint8_t* const record = open_record(count);
  std::uint8_t* at = record + 1;
  const Chain dated = {static_cast<std::uint32_t>(date[0]), static_cast<std::uint32_t>(date[1]),
                       static_cast<std::uint32_t>(date[2])};
  const Chain told = {dated[0] - last_[0], dated[1] - last_[1], dated[2] - last_[2]};
  last_ = dated;
  if ((told[0] | told[1] | told[2]) == 0) [[likely]] {
    // The same owner in the same month as the entry before.
    at[0] = 0;
    at[1] = 0;
    at[2] = 0;
    at += chained;
  } else {
    for (const std::uint32_t change : told) at = put_varint(at, zigzag(change));
  }
  for (const int* const rest_end = rest + rest_count; rest != rest_end; ++rest) {
    at = put_varint(at, zigzag(static_cast<std::uint32_t>(*rest)));
  }
  close_record(record, at, count);
}
