// What the chunks of the dead hold: which of the dead differ from their newest record there, the order in which the
// records first appear (which is the order of the dead after a load), and how much of the chunks is superseded. Plain
// fields and links set no change mark, so the plain slots are compared with those last written, and the containers by
// their stamp, which every change renews.
#pragma once

#include <cstddef>
#include <cstdint>

#include <optional>

#include "core/list.h"
#include "person/person.h"

namespace save {

bool differs_from_chunks(const person& dead);
/// Where a record's quoted text begins in the unpacked bytes of a chunk of the dead.
struct ChunkPlace {
  int chunk = -1;  ///< none where it is not known
  std::uint32_t at = 0;
  bool known() const { return chunk >= 0; }
};
/// Its newest record in the chunks is this one, as long as `length` says, and at `place`.
void note_in_chunks(const person& dead, const person::TextLength& length, ChunkPlace place = {});
/// How long the newest record of one of the dead was as the chunks took it, where the record has not changed since;
/// none where it has, or where nothing is known of it.
std::optional<person::TextLength> length_in_chunks(const person& dead);
/// Where that newest record lies, on the same terms; unknown where nothing is known of its place.
ChunkPlace place_in_chunks(const person& dead);
/// Both of those at once, for a walk over thousands of the dead: none where the record has changed.
struct NewestInChunks {
  person::TextLength length;
  ChunkPlace place;
};
std::optional<NewestInChunks> newest_in_chunks(const person& dead);
/// How many bytes a chunk of the dead unpacks to, which is where a frame appended to it begins; none where that is
/// not known.
std::optional<std::uint64_t> unpacked_in_chunks(int chunk);
void note_unpacked_in_chunks(int chunk, std::uint64_t bytes);
/// While loading: one who lives again, whose newest record in the chunks, `bytes` long, was written of the dead.
void note_revived_in_chunks(int id, std::size_t bytes);
/// While loading: a record of this id comes first here in the chunks.
void note_place_in_chunks(int id);
/// Bytes of records that the chunks gained, whether or not they are newest.
void count_in_chunks(std::size_t bytes);
/// For one who lives again: the next death must be written whatever the chunks hold. The old record keeps its place.
void forget_in_chunks(int id);
void forget_all_in_chunks();

/// The ids of the chunks' records, in the order of their first appearance.
IdList ids_in_chunks();
/// The bytes of the records in the chunks, unquoted, as a save wrote them: of all, and of each one's newest.
struct ChunkBytes {
  std::uint64_t all = 0;
  std::uint64_t newest = 0;
  bool operator==(const ChunkBytes&) const = default;
};
ChunkBytes bytes_in_chunks();
/// A compacting is worth a save's pause only past this many bytes of records in the chunks.
inline std::uint64_t least_compacted = 20'000'000;
/// A compacting save writes anew, rather than copies, the records that did not change in an old chunk that it would
/// unpack past this many bytes for less than half of them.
inline std::uint64_t least_unpacked = std::uint64_t{1} << 20;
/// A compacting save begins to unpack an old chunk as soon as it has laid out its frames, rather than once it has
/// written the records that changed, when it would unpack it past this many bytes: one that a month rewriting thousands
/// of the dead made may be a single frame of about 60 MB, which took a tenth of a second on one thread, against about a
/// fifth of that for the chunks of 15 MB that a compaction writes. The others wait, so that their copies land as the
/// save lets go of what it no longer needs. A save that gives back the list of the living as it writes it begins them
/// all together, once the records that changed are written.
inline std::uint64_t long_unpacked = 30'000'000;
/// Compacting when the chunks hold this many times the bytes of the newest records.
inline std::uint64_t superseded_share = 3;
/// When superseded records have come to outweigh the newest ones, the chunks are written anew.
bool chunks_want_compacting();

}  // namespace save
