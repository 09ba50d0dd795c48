// Which of the dead differ from what the chunks hold of them. Plain fields and links set no change mark, so the plain
// slots are compared with those last written, and the containers by their stamp, which every change renews.
#pragma once

class person;

namespace save {

bool differs_from_chunks(const person& dead);
void note_in_chunks(const person& dead);
/// For one who lives again: the next death must be written whatever the chunks hold.
void forget_in_chunks(int id);
void forget_all_in_chunks();

}  // namespace save
