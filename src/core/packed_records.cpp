#include "core/packed_records.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "core/error.h"

namespace {

/// Small numbers of either sign to small unsigned ones: 0, -1, 1, -2... as 0, 1, 2, 3...
std::uint32_t zigzag(std::uint32_t value) {
  return (value << 1) ^ (0u - (value >> 31));
}
std::uint32_t unzigzag(std::uint32_t value) { return (value >> 1) ^ (0u - (value & 1)); }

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

std::uint32_t get_varint(const std::uint8_t*& at) {
  std::uint32_t value = *at & 0x7f;
  for (int shift = 7; *at++ & 0x80; shift += 7) value |= static_cast<std::uint32_t>(*at & 0x7f) << shift;
  return value;
}

/// The most bytes that one number takes.
constexpr int longest_varint = 5;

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

[[gnu::always_inline]] inline std::uint8_t* PackedRecords::open_record(int count) {
  // Packed where it is kept, a byte left before it for its length: one byte tells up to 127, which nearly every record
  // takes. A longer one is moved up to make room for its length. The room is found before anything else changes, so
  // that growing that fails leaves the list as it was.
  std::uint8_t* const record =
      bytes_.room_for(static_cast<std::size_t>(count + 1) * longest_varint, bytes_.size() / 8 + 64);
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

void PackedRecords::append(const int* head, int head_count, const int* rest, int rest_count) {
  if (head_count != chained) [[unlikely]]
    return append_any(head, head_count, rest, rest_count);
  // A history entry, its date the head, packed as `append_any` would pack it, a date the same as the one before (as
  // most are) written at once.
  const int count = chained + rest_count;
  std::uint8_t* const record = open_record(count);
  std::uint8_t* const payload = record + 1;
  std::uint8_t* at = payload;
  const Chain date = {static_cast<std::uint32_t>(head[0]), static_cast<std::uint32_t>(head[1]),
                      static_cast<std::uint32_t>(head[2])};
  const Chain told = {date[0] - last_[0], date[1] - last_[1], date[2] - last_[2]};
  last_ = date;
  if ((told[0] | told[1] | told[2]) == 0) [[likely]] {
    // The same owner in the same month as the entry before, as most are.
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
