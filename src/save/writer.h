// Writes the running game as the live set, and keeps the chain of backups behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "save/save_set.h"

namespace save {

/// A chunk longer than this is not appended to.
inline constexpr std::uint64_t chunk_bytes = 5'000'000;
// The most that one save puts into one chunk.
inline constexpr int history_batch = 500'000;
inline constexpr int dead_batch = 2'000;
// Levels of compression. Records of the dead are rewritten every month, many at a time, and a faster level costs them
// about a seventh more bytes for a tenth of the time; history is written once, a month's worth at a time.
inline constexpr int chunk_level = 9;
inline constexpr int dead_level = 1;

/// A failure whose text is the whole report for the back end.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Told, on the game's thread, of a save that committed in the background: with the text of the failure that kept it
/// from committing, or "" once it stands.
using Landed = std::function<void(const std::string& failure)>;

/// When it throws, the sets are as they were and all that was pending still is.
void write_live_set();
/// The same up to the commit, which goes on on a thread of its own while the game does, so that the month waits
/// for no disk; `landed` is told of it when a later access to the sets, or `settle_if_done`, finds it done
/// (`Transaction::commit_in_background`). What was pending counts as written at once: should the commit fail, the
/// next save writes everything from memory.
void write_live_set_and_go_on(const Landed& landed = {});

/// Whether the next save makes every text of the living again, after one that let go of them (a save that writes the
/// chunks of the dead anew, once its list is made): that save first gives back the heap's free room, which the texts
/// and the list then take again.
bool next_save_remakes_the_living();

/// Takes the running game's three sets away, so that no fallback can bring it back over the next one.
void retire_game();

/// While the live set is read for play: what one of its growing files has beyond the same file of the backup, as
/// the load read it and found it to match both records (`backup` is the seal of the backup's file, which is the
/// beginning of this one; none when the backup lacks the file, and `lead` is all of it). The first save after the
/// load compares the quick sum of what it reads back with theirs, as a later save does with what the one before
/// appended, instead of summing the file again. Safe on any thread.
void keep_loaded_lead(const std::string& base, const std::optional<Seal>& backup, const Seal& live,
                      std::string_view lead);
/// As a load begins: what an earlier one kept is of no use.
void forget_loaded_leads();
/// The list of the living as a load read it, in whose room the first save after the load makes its own list, as
/// later saves do in the room of the last: made anew, that room cost the first save about 20 ms at 1,500 living.
void keep_room_of_the_living(std::string list);
/// At the end of a load for play, once the living are all read: makes their texts as a save would write them now, on
/// the threads of a save, and keeps them with what each was made of, as a save keeps what it wrote. So the first save
/// after the load makes again only the texts of those whose records change meanwhile, as later saves do. The texts
/// that the load read are not kept, since another version may have written them otherwise. `loaded_lengths`, by id,
/// are those texts' lengths, a measure of the room for the new ones.
void form_texts_of_the_living(const std::vector<std::size_t>& loaded_lengths);
/// As a load begins: what the texts of an earlier game were made of is of no use.
void forget_texts_of_the_living();

/// Squeezes the histories of the dead that are not squeezed yet, a few threads at once: those read since come back,
/// and the newly dead join them. At a moment when no other thread reads them.
void squeeze_the_dead();

}  // namespace save

namespace root {

/// After set `bb` of the chain has loaded and its screens are up: makes it the live set and "_backup1.sa", and sets
/// aside those that were rejected.
void savebackup1(int bb);

}  // namespace root
