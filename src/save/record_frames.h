// The frames of the chunks of the dead, written straight from the records. A month may rewrite a thousand of the dead
// at tens of kilobytes each: made apart and then joined into the frame, their texts filled new memory twice, which
// took longer than writing them.
#pragma once

#include <span>
#include <vector>

#include "person/person.h"
#include "save/encoding.h"

namespace save {

/// The lengths of these persons' stored texts (`person::save`) as a save writes them, without their change marks;
/// measured on several threads.
std::vector<person::TextLength> stored_lengths(std::span<person* const> persons);

/// The text that `items_text` makes of those stored texts, each written into its place on several threads, from
/// the lengths that `stored_lengths` gave. Throws when a record has changed since it was measured.
FrameText stored_frame(std::span<person* const> persons, std::span<const person::TextLength> lengths);

}  // namespace save
