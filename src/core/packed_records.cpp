#include "core/packed_records.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "core/error.h"

namespace {

using detail::packing::longest_varint;
using detail::packing::put_varint;
using detail::packing::zigzag;

std::uint32_t unzigzag(std::uint32_t value) { return (value >> 1) ^ (0u - (value & 1)); }

std::uint32_t get_varint(const std::uint8_t*& at) {
  std::uint32_t value = *at & 0x7f;
  for (int shift = 7; *at++ & 0x80; shift += 7) value |= static_cast<std::uint32_t>(*at & 0x7f) << shift;
  return value;
}

constinit PackedRecords::Squeezer squeezer;

/// Records of fewer bytes stay as they are: what squeezing them saves is lost to the frame around them.
constexpr std::size_t least_squeezed = 512;

/// The locks under which squeezed records are unpacked, each shared by the records whose address falls to it.
std::mutex& unpacking_lock(const void* records) {
  static std::mutex locks[64];
  return locks[(reinterpret_cast<std::uintptr_t>(records) >> 6) % std::size(locks)];
}

}  // namespace

PackedRecords::Squeezer PackedRecords::use_squeezer(Squeezer given) { return std::exchange(squeezer, given); }

void PackedRecords::squeeze() {
  if (squeezed_ || not_worth_squeezing_ || bytes_.size() < least_squeezed || !squeezer.squeeze) return;
  const std::string squeezed =
      squeezer.squeeze(std::string_view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size()));
  // Kept only where it saves at least an eighth, or unpacking it again would cost more than it saved.
  const std::size_t held = bytes_.size() + starts_.size() * sizeof(std::uint32_t);
  if (squeezed.size() > held - held / 8) {
    not_worth_squeezing_ = true;
    return;
  }
  Bytes kept;
  kept.reserve(squeezed.size());
  std::memcpy(kept.room_for(squeezed.size(), 0), squeezed.data(), squeezed.size());
  kept.grow(squeezed.size());
  bytes_ = std::move(kept);
  std::vector<std::uint32_t>().swap(starts_);
  squeezed_ = true;
}

void PackedRecords::unsqueeze() const {
  const std::lock_guard lock(unpacking_lock(this));
  if (!std::atomic_ref<bool>(squeezed_).load(std::memory_order_relaxed)) return;  // another thread came first
  const std::string unpacked =
      squeezer.unsqueeze(std::string_view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size()));
  Bytes records;
  records.reserve(unpacked.size());
  std::memcpy(records.room_for(unpacked.size(), 0), unpacked.data(), unpacked.size());
  records.grow(unpacked.size());
  // Where every `stride`th record begins is found again by passing over the lengths.
  std::vector<std::uint32_t> starts;
  starts.reserve(static_cast<std::size_t>((count_ + stride - 1) / stride));
  const std::uint8_t* at = records.data();
  for (int index = 0; index < count_; ++index) {
    if (index % stride == 0) starts.push_back(static_cast<std::uint32_t>(at - records.data()));
    const std::uint32_t length = get_varint(at);
    at += length;
  }
  if (static_cast<std::size_t>(at - records.data()) != unpacked.size()) fail("squeezed records unpacked wrongly");
  bytes_ = std::move(records);
  starts_ = std::move(starts);
  std::atomic_ref<bool>(squeezed_).store(false, std::memory_order_release);
}

void PackedRecords::append(const int* head, int head_count, const int* rest, int rest_count) {
  if (head_count != chained) [[unlikely]]
    return append_any(head, head_count, rest, rest_count);
  append_dated(head, rest, rest_count);
}

std::size_t PackedRecords::place_length(std::uint8_t* record, std::uint32_t length) {
  std::array<std::uint8_t, longest_varint> told;
  const auto length_bytes = static_cast<std::size_t>(put_varint(told.data(), length) - told.data());
  std::memmove(record + length_bytes, record + 1, length);
  std::memcpy(record, told.data(), length_bytes);
  return length_bytes;
}

void PackedRecords::append_any(const int* head, int head_count, const int* rest, int rest_count) {
  const int count = head_count + rest_count;
  std::uint8_t* const record = open_record(count);
  std::uint8_t* const payload = record + 1;
  std::uint8_t* at = payload;
  // The leading numbers, told against the record before, and then the others as they are. A head of exactly three
  // numbers, a date, never comes here.
  const int* const head_end = head + head_count;
  const int* const rest_end = rest + rest_count;
  int leading = 0;
  const auto put_leading = [&at, &leading, this](int number) {
    const auto value = static_cast<std::uint32_t>(number);
    at = put_varint(at, zigzag(value - std::exchange(last_[leading++], value)));
  };
  for (; leading < chained && head != head_end; ++head) put_leading(*head);
  for (; leading < chained && rest != rest_end; ++rest) put_leading(*rest);
  for (; head != head_end; ++head) at = put_varint(at, zigzag(static_cast<std::uint32_t>(*head)));
  for (; rest != rest_end; ++rest) at = put_varint(at, zigzag(static_cast<std::uint32_t>(*rest)));
  close_record(record, at, count);
}

void PackedRecords::decode(std::size_t offset, const Chain& chain, Record& record) const {
  const std::uint8_t* at = bytes_.data() + offset;
  const std::uint32_t length = get_varint(at);
  const std::uint8_t* const end = at + length;
  record.clear();
  for (int i = 0; at < end; ++i) {
    std::uint32_t value = unzigzag(get_varint(at));
    if (i < chained) value += chain[i];
    record.push_back(static_cast<int>(value));
  }
}

void PackedRecords::pass(std::size_t& offset, Chain& chain) const {
  const std::uint8_t* at = bytes_.data() + offset;
  const std::uint32_t length = get_varint(at);
  const std::uint8_t* const end = at + length;
  for (int i = 0; i < chained && at < end; ++i) chain[i] += unzigzag(get_varint(at));
  offset = static_cast<std::size_t>(end - bytes_.data());
}

Record PackedRecords::operator[](int index) const {
  if (static_cast<unsigned>(index) >= static_cast<unsigned>(count_)) {
    fail_index(index, static_cast<std::size_t>(count_));
  }
  unpacked();
  std::size_t offset = starts_[static_cast<std::size_t>(index / stride)];
  Chain chain{};
  for (int passed = index % stride; passed > 0; --passed) pass(offset, chain);
  Record record;
  record.reserve(16);
  decode(offset, chain, record);
  return record;
}

void PackedRecords::clear() {
  if (squeezed_) bytes_ = Bytes();
  squeezed_ = false;
  not_worth_squeezing_ = false;
  bytes_.clear();
  starts_.clear();
  count_ = 0;
  values_ = 0;
  last_ = {};
}

void PackedRecords::reserve(int records, int values) {
  // A byte and three quarters a number and one for each record's length: a little more than most histories take.
  unpacked();
  const auto more = static_cast<std::size_t>(std::max(0, values - values_)) * 7 / 4 +
                    static_cast<std::size_t>(std::max(0, records - count_)) + 32 * longest_varint;
  bytes_.reserve(bytes_.size() + more);
  starts_.reserve(static_cast<std::size_t>(records / stride + 1));
}

void PackedRecords::shrink_to_fit() {
  // Some room is left where it is, since copying every block to give it back would slow a load.
  if (squeezed_) return;
  if (bytes_.capacity() - bytes_.size() > bytes_.size() / 8 + 256) bytes_.shrink_to_fit();
  starts_.shrink_to_fit();
}

List<Record> PackedRecords::to_list() const {
  List<Record> records;
  records.reserve(count_);
  for (const Record& record : *this) records.push_back(record);
  return records;
}
