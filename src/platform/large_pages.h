// Where the system allows it, the heap in pages of two megabytes.
#pragma once

#include <cstddef>

namespace platform {

/// Asks the system to back the heap with large pages, and to gather what the heap holds so far into them. An aged
/// game's records lie spread over hundreds of megabytes, and its rules read them all over; with small pages most of
/// those reads first miss the processor's cache of addresses. Changes no value in memory, so it may be called at any
/// time; it costs little when nothing has grown since the last call. Does nothing where the system cannot.
void use_large_pages();

/// Asks the system to back the block with large pages where they fit whole, before it is first written: filling a block
/// of tens of megabytes in pages of four kilobytes spent about twice as long taking the pages as writing them. Does
/// nothing where the system cannot.
void use_large_pages(void* block, std::size_t size);

/// Gives the whole pages of the block back to the system; the block stays, and reads as zeros where they went until it
/// is written again. For room that is kept to be written anew later but whose bytes are of no further use now. Does
/// nothing where the system cannot.
void give_back_pages(void* block, std::size_t size);

/// With `apart`, blocks of a megabyte or more get pages of their own, which go back to the system when the block is
/// freed; otherwise only blocks of 4 megabytes or more do, and the heap keeps up to 8 free at its end, as from the
/// program's start. A load unpacks files of tens of megabytes on several threads, and each thread's heap would keep
/// the room of the largest that it ever held; a save makes fewer and smaller blocks, and makes them often enough that
/// smaller ones are best reused.
void map_large_blocks_apart(bool apart);

/// Gives back to the system the pages of the main heap's free room that lie in its stretches of 128 kilobytes and
/// more: the heap keeps what it frees resident, and a save that then takes tens of megabytes from the system beside it
/// raises the process's highest mark by all that room. Only the main heap is looked at, where the game's thread
/// allocates; on a thread that allocates elsewhere, or where the system or the allocator cannot, it does nothing. The
/// pages of a stretch given back are taken again, small ones, when the heap next uses it: a large page that held free
/// room is split. Returns the bytes given back.
std::size_t give_back_free_room();

}  // namespace platform
