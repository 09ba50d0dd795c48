// A growing array of plain values whose room beyond its end may be written before the values there are counted, so
// that a record is written where it is kept: into a vector it would be built apart and then copied, or pushed one
// value at a time, each push asking again whether there is room.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

template <class T>
  requires std::is_trivially_copyable_v<T>
class GrowingBlock {
 public:
  GrowingBlock() = default;
  GrowingBlock(const GrowingBlock& other) { *this = other; }
  GrowingBlock(GrowingBlock&& other) noexcept
      : data_(std::move(other.data_)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  GrowingBlock& operator=(const GrowingBlock& other) {
    if (this == &other) return *this;
    if (other.size_ > capacity_) reallocate(other.size_, 0);
    if (other.size_ > 0) std::memcpy(data_.get(), other.data_.get(), other.size_ * sizeof(T));
    size_ = other.size_;
    return *this;
  }
  GrowingBlock& operator=(GrowingBlock&& other) noexcept {
    if (this == &other) return *this;
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }
  ~GrowingBlock() = default;

  const T* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }

  /// Where the next values go, with room for `most` of them; when there is too little, the block grows to hold
  /// `spare` more besides. `grow` counts those written.
  T* room_for(std::size_t most, std::size_t spare) {
    if (size_ + most > capacity_) [[unlikely]]
      reallocate(size_ + most + spare, size_);
    return data_.get() + size_;
  }
  void grow(std::size_t written) { size_ += written; }

  void reserve(std::size_t count) {
    if (count > capacity_) reallocate(count, size_);
  }
  void clear() { size_ = 0; }
  void shrink_to_fit() {
    if (capacity_ > size_) reallocate(size_, size_);
  }

  bool operator==(const GrowingBlock& other) const {
    return size_ == other.size_ && (size_ == 0 || std::memcmp(data_.get(), other.data_.get(), size_ * sizeof(T)) == 0);
  }

 private:
  /// Moves the first `kept` values into a block of `count`, or frees the block when `count` is zero.
  void reallocate(std::size_t count, std::size_t kept) {
    std::unique_ptr<T[]> moved;
    if (count > 0) moved = std::make_unique_for_overwrite<T[]>(count);
    if (kept > 0) std::memcpy(moved.get(), data_.get(), kept * sizeof(T));
    data_ = std::move(moved);
    capacity_ = count;
  }

  std::unique_ptr<T[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
