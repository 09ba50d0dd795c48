#include "core/packed_records.h"

#include <algorithm>

#include "core/error.h"

namespace {

/// Small numbers of either sign to small unsigned ones: 0, -1, 1, -2... as 0, 1, 2, 3...
std::uint32_t zigzag(std::uint32_t value) {
  return (value << 1) ^ (0u - (value >> 31));
}
std::uint32_t unzigzag(std::uint32_t value) { return (value >> 1) ^ (0u - (value & 1)); }

/// Seven bits a byte, the lowest first; the top bit of a byte says that another follows.
void put_varint(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  while (value >= 0x80) {
    bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  bytes.push_back(static_cast<std::uint8_t>(value));
}

std::uint32_t get_varint(const std::uint8_t*& at) {
  std::uint32_t value = *at & 0x7f;
  for (int shift = 7; *at++ & 0x80; shift += 7) value |= static_cast<std::uint32_t>(*at & 0x7f) << shift;
  return value;
}

int varint_length(std::uint32_t value) {
  int length = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++length;
  }
  return length;
}

}  // namespace

void PackedRecords::append(const int* values, int count) {
  if (count_ % stride == 0) {
    starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    last_ = {};
  }
  std::array<std::uint32_t, 16> small;
  std::vector<std::uint32_t> large;
  std::uint32_t* coded = small.data();
  if (count > static_cast<int>(small.size())) {
    large.resize(static_cast<std::size_t>(count));
    coded = large.data();
  }
  int length = 0;
  for (int i = 0; i < count; ++i) {
    auto value = static_cast<std::uint32_t>(values[i]);
    if (i < chained) {
      const std::uint32_t before = last_[i];
      last_[i] = value;
      value -= before;
    }
    coded[i] = zigzag(value);
    length += varint_length(coded[i]);
  }
  const std::size_t needed = bytes_.size() + static_cast<std::size_t>(length) + 5;
  if (needed > bytes_.capacity()) bytes_.reserve(needed + bytes_.size() / 8 + 64);
  put_varint(bytes_, static_cast<std::uint32_t>(length));
  for (int i = 0; i < count; ++i) put_varint(bytes_, coded[i]);
  ++count_;
  values_ += count;
}

Record PackedRecords::decode(std::size_t offset, const Chain& chain) const {
  const std::uint8_t* at = bytes_.data() + offset;
  const std::uint32_t length = get_varint(at);
  const std::uint8_t* const end = at + length;
  std::vector<int> values;
  values.reserve(length);
  for (int i = 0; at < end; ++i) {
    std::uint32_t value = unzigzag(get_varint(at));
    if (i < chained) value += chain[i];
    values.push_back(static_cast<int>(value));
  }
  return Record(std::move(values));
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
  std::size_t offset = starts_[static_cast<std::size_t>(index / stride)];
  Chain chain{};
  for (int passed = index % stride; passed > 0; --passed) pass(offset, chain);
  return decode(offset, chain);
}

void PackedRecords::clear() {
  bytes_.clear();
  starts_.clear();
  count_ = 0;
  values_ = 0;
  last_ = {};
}

void PackedRecords::reserve(int records, int values) {
  // About a byte and a half a number, and one for each record's length.
  const auto more = static_cast<std::size_t>(std::max(0, values - values_)) * 3 / 2 +
                    static_cast<std::size_t>(std::max(0, records - count_));
  bytes_.reserve(bytes_.size() + more);
  starts_.reserve(static_cast<std::size_t>(records / stride + 1));
}

void PackedRecords::shrink_to_fit() {
  bytes_.shrink_to_fit();
  starts_.shrink_to_fit();
}

List<Record> PackedRecords::to_list() const {
  List<Record> records;
  records.reserve(count_);
  for (Record record : *this) records.push_back(std::move(record));
  return records;
}
