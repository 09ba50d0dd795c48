/*
 * Turns persons into the frames of their stored texts in two passes: one measures each text, the
 * other writes it. The measured lengths settle where every text begins before any is written, so
 * threads can fill one frame side by side without locks. The records, their lengths and the runs
 * in `counts` must therefore stay in the same order, and no record may change between the passes.
 */
#include "save/record_frames.h"

#include <algorithm>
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
  // Each call writes only its own element of a vector that already has its full size, so the
  // threads need no lock.
  for_each_index(persons.size(), 16, [&](std::size_t at) {
    without_change_mark(*persons[at], [&](const person& p) { lengths[at] = p.saved_length(); });
  }, alongside);
  return lengths;
}

FrameText stored_frame(std::span<person* const> persons, std::span<const person::TextLength> lengths) {
  // A single run over all the persons gives exactly one frame, so `front()` holds even when there
  // are none.
  const std::size_t counts[] = {persons.size()};
  return std::move(stored_frames(persons, lengths, counts).front());
}

std::vector<FrameText> stored_frames(std::span<person* const> persons, std::span<const person::TextLength> lengths,
                                     std::span<const std::size_t> counts, std::span<const bool> left,
                                     const std::function<void()>& alongside) {
  std::vector<FrameText> frames = room_of_stored_frames(lengths, counts);
  std::vector<char*> starts;
  // Taken once the vector is complete, since its growth could move the frames.
  for (FrameText& frame : frames) starts.push_back(frame.data());
  write_stored_frames(starts, persons, lengths, counts, left, alongside);
  return frames;
}

std::vector<FrameText> room_of_stored_frames(std::span<const person::TextLength> lengths,
                                             std::span<const std::size_t> counts) {
  std::vector<FrameText> frames;
  std::size_t at = 0;
  for (const std::size_t count : counts) {
    std::size_t size = 0;
    // `at` runs on from one run to the next. Quoted lengths 5, 7 and 3 with counts 2 and 1 give
    // frames of 14 and 4 bytes.
    for (const std::size_t end = std::min(at + count, lengths.size()); at < end; ++at) {
      size += lengths[at].quoted() + 1;  // and its comma
    }
    frames.emplace_back(size);
  }
  return frames;
}

void write_stored_frames(std::span<char* const> frames, std::span<person* const> persons,
                         std::span<const person::TextLength> lengths, std::span<const std::size_t> counts,
                         std::span<const bool> left, const std::function<void()>& alongside, std::size_t threads) {
  if (lengths.size() != persons.size()) fail("a frame's records and their lengths differ in number");
  if (!left.empty() && left.size() != persons.size()) fail("a frame's records and those left differ in number");
  if (frames.size() != counts.size()) fail("the frames and their counts of records differ in number");
  std::size_t counted = 0;
  for (const std::size_t count : counts) counted += count;
  // With the totals equal, the loop below gives every record a place and never indexes past the
  // end.
  if (counted != persons.size()) fail("the frames' records and the records given differ in number");
  // Each record's place in its frame.
  std::vector<char*> places(persons.size());
  std::size_t at = 0;
  for (std::size_t frame = 0; frame < counts.size(); ++frame) {
    std::size_t size = 0;
    for (const std::size_t end = at + counts[frame]; at < end; ++at) {
      // Quoted lengths 5 and 7 put the texts at 0 and 6, and their commas at 5 and 13.
      places[at] = frames[frame] + size;
      size += lengths[at].quoted() + 1;  // and its comma
    }
  }
  constexpr std::size_t grain = 16;
  // Rounded up, so that 33 records make 3 grains.
  in_ranges_on(threads, persons.size(), (persons.size() + grain - 1) / grain,
               [&](std::size_t, std::size_t first, std::size_t end) {
                 for (std::size_t at = first; at < end; ++at) {
                   char* const place = places[at];
                   if (!left.empty() && left[at]) continue;
                   place[lengths[at].quoted()] = ',';
                   // Cleared here as it was for measuring, so that the text fits its length.
                   without_change_mark(*persons[at], [&](const person& p) { p.save_quoted(place, lengths[at]); });
                 }
               },
               alongside);
}

}  // namespace save
