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

std::vector<person::TextLength> stored_lengths(std::span<person* const> persons) {
  std::vector<person::TextLength> lengths(persons.size());
  for_each_index(persons.size(), 16, [&](std::size_t at) {
    without_change_mark(*persons[at], [&](const person& p) { lengths[at] = p.saved_length(); });
  });
  return lengths;
}

FrameText stored_frame(std::span<person* const> persons, std::span<const person::TextLength> lengths) {
  if (lengths.size() != persons.size()) fail("a frame's records and their lengths differ in number");
  std::vector<std::size_t> places(persons.size());
  std::size_t size = 0;
  for (std::size_t at = 0; at < persons.size(); ++at) {
    places[at] = size;
    size += lengths[at].quoted() + 1;  // and its comma
  }
  FrameText frame(size);
  for_each_index(persons.size(), 16, [&](std::size_t at) {
    char* const place = frame.data() + places[at];
    without_change_mark(*persons[at], [&](const person& p) { p.save_quoted(place, lengths[at]); });
    place[lengths[at].quoted()] = ',';
  });
  return frame;
}

}  // namespace save
