// The frames of the chunks of the dead, written straight from the records. A month may rewrite a thousand of the dead
// at tens of kilobytes each: made apart and then joined into the frame, their texts filled new memory twice, which
// took longer than writing them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "person/person.h"
#include "save/encoding.h"

namespace save {

/// Room for the texts of frames, made ahead of them: its pages are touched on a thread of its own, so that the threads
/// that then write records into it do not each stop while the system makes them. For the chunks of the dead written
/// anew, tens of megabytes, making the pages took about as long as writing the records.
class FrameRoom {
 public:
  explicit FrameRoom(std::size_t size);
  FrameRoom(const FrameRoom&) = delete;
  FrameRoom& operator=(const FrameRoom&) = delete;

  /// Frames of these sizes, in order: those that fit share the room, and the rest have room of their own. Waits until
  /// the room is ready. Asked again once the frames of the last ask are gone, it gives the same room anew.
  std::vector<FrameText> frames(std::span<const std::size_t> sizes);

 private:
  std::shared_ptr<char[]> room_;
  std::size_t size_ = 0;
  std::jthread toucher_;  ///< last, so that it has ended before the room may go
};

/// The lengths of these persons' stored texts (`person::save`) as a save writes them, without their change marks;
/// measured on several threads. `alongside` runs on this thread meanwhile, and must not look at these persons.
std::vector<person::TextLength> stored_lengths(std::span<person* const> persons,
                                               const std::function<void()>& alongside = [] {});

/// The text that `items_text` makes of those stored texts, each written into its place on several threads, from
/// the lengths that `stored_lengths` gave. Throws when a record has changed since it was measured.
FrameText stored_frame(std::span<person* const> persons, std::span<const person::TextLength> lengths);
/// The same for consecutive runs of them, a frame for each run of `counts`, all written in one go: the threads then
/// wait for one another once rather than at the end of every frame.
/// With `room`, the frames take their room from there. `alongside` runs on this thread while the others begin, and
/// must not look at these persons.
std::vector<FrameText> stored_frames(std::span<person* const> persons, std::span<const person::TextLength> lengths,
                                     std::span<const std::size_t> counts, FrameRoom* room = nullptr,
                                     const std::function<void()>& alongside = [] {});

}  // namespace save
