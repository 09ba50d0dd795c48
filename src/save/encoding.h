// The texts inside a set's files. Whatever reads one throws when it is malformed or has the wrong shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/list.h"
#include "core/records.h"
#include "save/threads.h"
#include "state/proposal.h"

namespace save {

/// {"re":["...","..."]}
std::vector<std::string> read_text_list(std::string_view text);
/// The texts of such a list, each still quoted, found without parsing them; none when it is not such a list.
std::optional<std::vector<std::string_view>> quoted_items(std::string_view list);
/// The text of a quoted JSON string, read the quick way where it holds no escape but of quotes. Throws when malformed.
std::string unquoted(std::string_view quoted);
/// What quoted texts, as this program writes them, lose of their length when unquoted, beyond their quotes: each
/// escape but the byte it stands for.
std::size_t escaped_bytes(std::string_view quoted);
/// The id of the person whose record, as an item of a chunk of the dead (quoted, with its comma), this is.
int stored_id(std::string_view item);
/// The same text as `list_to_json` gives, made faster where a text needs no escape but its quotes.
std::string text_list(std::span<const std::string_view> texts);
/// The same into `room`, whose memory is used again wherever it is large enough: a list of the living runs to tens of
/// megabytes, and new memory costs more to touch than to fill. Made on up to `threads` threads. Where `measured`
/// holds a length for a text, it is the one that `plainly_quoted_length` gave that text, which is not measured again.
void text_list(std::span<const std::string_view> texts, std::string& room, std::size_t threads = save_threads,
               std::span<const std::optional<std::size_t>> measured = {});
/// The length of the text quoted as the JSON writer quotes it when it needs no escape but of quotes; none when it
/// needs another.
std::optional<std::size_t> plainly_quoted_length(std::string_view text);

/// The text of a frame of a chunk, made in place. Unlike a string's, its room is not filled before it is written: for
/// the tens of megabytes of records of the dead that a month may rewrite, filling new memory took longer than the
/// text itself, and one thread did it while the others waited.
class FrameText {
 public:
  FrameText() = default;
  explicit FrameText(std::size_t size);
  /// `size` bytes from `at` on in room that several frames share, which goes once the last of them has gone.
  FrameText(std::shared_ptr<char[]> room, std::size_t at, std::size_t size);

  char* data() { return room_.get() + at_; }
  std::span<char> bytes() { return {data(), size_}; }
  std::string_view view() const { return {room_.get() + at_, size_}; }

 private:
  std::shared_ptr<char[]> room_;
  std::size_t at_ = 0;
  std::size_t size_ = 0;
};

// Growing files hold items without brackets, each followed by a comma.
std::string items_text(std::span<const std::string> texts);
std::string items_text(std::span<const Record> records);
/// `count` records from `first` on, as the same text.
std::string items_text(const Records& records, int first, int count);
std::vector<std::string> read_text_items(std::string_view items);
Records read_record_items(std::string_view items);

std::string face_text(const Record& face);
Record read_face(std::string_view text);

std::string proposal_text(const pro& proposal);
pro read_proposal(std::string_view text);

std::string array_text(const Record& ids);
std::string array_text(const List<Record>& records);
std::string array_text(const List<List<Record>>& lists);
/// An order of ids as runs of consecutive ones, [first,count,first,count,...]: the persons of a game are mostly
/// added in rising order, so it stays short.
std::string order_text(const IdList& ids);
/// The ids of such a text, in order. Throws on a run outside the ids of persons.
IdList read_order(std::string_view text);
/// Where the generator stands, as a decimal number. Throws on anything else.
std::uint64_t read_draws(std::string_view text);
/// Exactly `count` lists of records.
List<List<Record>> read_lists(std::string_view text, int count);
/// Records of at least `shortest` elements.
List<Record> read_queue(std::string_view text, int shortest);

}  // namespace save
