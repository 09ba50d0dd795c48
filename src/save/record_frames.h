// The frames of the chunks of the dead, written straight from the records. A month may rewrite a thousand of the dead
// at tens of kilobytes each: made apart and then joined into the frame, their texts filled new memory twice, which
// took longer than writing them.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "person/person.h"
#include "save/encoding.h"
#include "save/threads.h"

namespace save {

/// The lengths of these persons' stored texts (`person::save`) as a save writes them, without their change marks;
/// measured on several threads. `alongside` runs on this thread meanwhile, and must not look at these persons.
std::vector<person::TextLength> stored_lengths(std::span<person* const> persons,
                                               const std::function<void()>& alongside = [] {});

/// The text that `items_text` makes of those stored texts, each written into its place on several threads, from
/// the lengths that `stored_lengths` gave. Throws when a record has changed since it was measured.
FrameText stored_frame(std::span<person* const> persons, std::span<const person::TextLength> lengths);
/// The same for consecutive runs of them, a frame for each run of `counts`, all written in one go: the threads then
/// wait for one another once rather than at the end of every frame.
/// Where `left` is true for a record, its room is there but neither its text nor its comma is written: the caller fills
/// it from elsewhere. `alongside` runs on this thread while the others begin, and must not look at these persons.
std::vector<FrameText> stored_frames(std::span<person* const> persons, std::span<const person::TextLength> lengths,
                                     std::span<const std::size_t> counts, std::span<const bool> left = {},
                                     const std::function<void()>& alongside = [] {});
/// The room of those frames, with nothing written yet: so that what is to be copied into them from elsewhere can
/// begin before the records are written (`write_stored_frames`).
std::vector<FrameText> room_of_stored_frames(std::span<const person::TextLength> lengths,
                                             std::span<const std::size_t> counts);
/// Writes those records into that room, whose frames begin at `frames`, as `stored_frames` would, on up to `threads`
/// threads.
void write_stored_frames(std::span<char* const> frames, std::span<person* const> persons,
                         std::span<const person::TextLength> lengths, std::span<const std::size_t> counts,
                         std::span<const bool> left = {}, const std::function<void()>& alongside = [] {},
                         std::size_t threads = save_threads);

}  // namespace save
