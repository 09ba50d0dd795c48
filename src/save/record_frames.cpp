#include "save/record_frames.h"

#include <cstddef>
#include <utility>

#include "save/threads.h"

namespace save {
namespace {

/// Calls `work(p)` with the change mark cleared, as the stored form has it, and puts the mark back. Each thread
/// changes only the marks of its own persons.
template <class Work>
void without_change_mark(person& p, Work work) {
  const bool changed = std::exchange(p.oc, false);
  work(std::as_const(p));
  p.oc = changed;
}

}  // namespace

std::vector<person::TextLength> stored_lengths(std::span<person* const> persons,
                                               const std::function<void()>& alongside) {
  std::vector<person::TextLength> lengths(persons.size());
  for_each_index(persons.size(), 16, [&](std::size_t at) {
    without_change_mark(*persons[at], [&](const person& p) { lengths[at] = p.saved_length(); });
  }, alongside);
  return lengths;
}

FrameText stored_frame(std::span<person* const> persons, std::span<const person::TextLength> lengths) {
  const std::size_t counts[] = {persons.size()};
  return std::move(stored_frames(persons, lengths, counts).front());
}

std::vector<FrameText> stored_frames(std::span<person* const> persons, std::span<const person::TextLength> lengths,
                                     std::span<const std::size_t> counts, std::span<const bool> left,
                                     const std::function<void()>& alongside) {
  if (lengths.size() != persons.size()) fail("a frame's records and their lengths differ in number");
  if (!left.empty() && left.size() != persons.size()) fail("a frame's records and those left differ in number");
  std::size_t counted = 0;
  for (const std::size_t count : counts) counted += count;
  if (counted != persons.size()) fail("the frames' records and the records given differ in number");
  // Each record's frame and its place there.
  std::vector<std::pair<std::size_t, std::size_t>> places(persons.size());
  std::vector<std::size_t> sizes;
  std::size_t at = 0;
  for (const std::size_t count : counts) {
    std::size_t size = 0;
    for (const std::size_t end = at + count; at < end; ++at) {
      places[at] = {sizes.size(), size};
      size += lengths[at].quoted() + 1;  // and its comma
    }
    sizes.push_back(size);
  }
  std::vector<FrameText> frames;
  for (const std::size_t size : sizes) frames.emplace_back(size);
  for_each_index(persons.size(), 16, [&](std::size_t at) {
    char* const place = frames[places[at].first].data() + places[at].second;
    if (!left.empty() && left[at]) return;
    place[lengths[at].quoted()] = ',';
    without_change_mark(*persons[at], [&](const person& p) { p.save_quoted(place, lengths[at]); });
  }, alongside);
  return frames;
}

}  // namespace save
