#include "save/writer.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <span>
#include <thread>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "core/log.h"
#include "core/random.h"
#include "person/person.h"
#include "platform/compress.h"
#include "platform/files.h"
#include "platform/large_pages.h"
#include "save/changes.h"
#include "save/cipher.h"
#include "save/encoding.h"
#include "save/record_frames.h"
#include "save/threads.h"
#include "save/transaction.h"
#include "state/list_json.h"
#include "state/store.h"

namespace save {
namespace {

/// Bytes by base name.
using Files = std::map<std::string, std::string>;
using PersonTexts = OrderedMap<int, std::string>;

/// The live set that the running game was last written to or read from. A save adds only to that very set.
std::optional<CommitRecord> known_live;

bool was_ever_saved() { return !dns::personstring.empty(); }
bool holds_running_game(const SaveSet& live) { return was_ever_saved() && known_live && live.record() == known_live; }

std::vector<std::string> values_of(const PersonTexts& texts) {
  std::vector<std::string> values;
  for (const auto& entry : texts) values.push_back(entry.second);
  return values;
}

/// About the length of a person's text, so that its room is made at once: a little more than the last one, or what
/// its numbers would take at their likely length.
std::size_t room_for(const person& p, std::size_t last_length) {
  if (last_length > 0) return last_length + last_length / 16 + 256;
  const int numbers = 2 * p.didsave.size() + p.flags.size() + p.tags.size() +
                      2 * (p.loyalty.size() + p.love.size() + p.reloyalty.size() + p.relove.size()) +
                      p.didwife.size() + p.cds.size() + p.cds0.size() + p.apps.size() + p.employee.size();
  return 512 + 5 * static_cast<std::size_t>(numbers);
}

/// The texts of these persons, whose change marks are not part of them. They are made on several threads, each
/// changing only the marks of its own persons, into room made beforehand on this one, so that the texts, which
/// outlive the threads, do not stay in the threads' heaps.
/// `alongside` runs on this thread meanwhile.
std::vector<std::string> stored_texts(std::span<person* const> persons,
                                      const std::vector<std::size_t>& last_lengths = {},
                                      const std::function<void()>& alongside = [] {}) {
  std::vector<std::string> texts(persons.size());
  for (std::size_t at = 0; at < persons.size(); ++at) {
    const auto id = static_cast<std::size_t>(persons[at]->id);
    texts[at].reserve(room_for(*persons[at], id < last_lengths.size() ? last_lengths[id] : 0));
  }
  for_each_index(persons.size(), 16, [&](std::size_t at) {
    person& p = *persons[at];
    const bool changed = std::exchange(p.oc, false);
    p.save(texts[at]);
    p.oc = changed;
  }, alongside);
  return texts;
}

/// What a living person's text in `dns::personstring` was made from. The plain slots are compared with those, and
/// the containers by the revision, as for the dead in the chunks; a text is made again only when one differs.
struct Formed {
  std::uint64_t edits = 0;
  person::IntSlots numbers{};
  person::BoolSlots truths{};  ///< with the change mark cleared, as written
  bool known = false;
};

Formed formed_of(const person& p) {
  Formed formed{.edits = p.edits(), .numbers = p.ni(), .truths = p.nb(), .known = true};
  formed.truths[0] = false;
  return formed;
}

/// By id, for the texts in `dns::personstring`; it changes with them, once a save is committed.
std::vector<Formed> formed_texts;

bool text_is_current(const person& p) {
  const auto index = static_cast<std::size_t>(p.id);
  if (index >= formed_texts.size() || !formed_texts[index].known) return false;
  const Formed& formed = formed_texts[index];
  if (formed.edits != p.edits() || formed.numbers != p.ni()) return false;
  person::BoolSlots truths = p.nb();
  truths[0] = false;
  return formed.truths == truths;
}

void note_formed(const std::vector<std::pair<int, Formed>>& formed) {
  // Sized at once: after a load it is filled from nothing, and growing it a step at a time would copy it over and
  // over. It has room for the births to come, which is touched only as they come.
  std::size_t needed = formed_texts.size();
  for (const auto& entry : formed) needed = std::max(needed, static_cast<std::size_t>(entry.first) + 1);
  if (needed > formed_texts.capacity()) formed_texts.reserve(needed + needed / 2);
  if (needed > formed_texts.size()) formed_texts.resize(needed);
  for (const auto& [id, made_of] : formed) formed_texts[static_cast<std::size_t>(id)] = made_of;
}

/// By id, the lengths of the texts of the living that a save took out for its commit to let go of
/// (`take_texts_of_the_living`), as a measure of the room for the next ones.
std::vector<std::size_t> lengths_let_go;

bool keeps_text(int id) {
  const person* p = dns::persons.find(id);
  return p && p->live() && text_is_current(*p);
}

/// The texts of the living as the save writes them, and what the new ones among them were made from. The texts
/// that stay as they were are moved here out of `dns::personstring`, which keeps its entries in their places.
class Living {
 public:
  Living() {
    // The entries, their order and their free places are copied without their texts. A text that is to be made
    // again is let go at once: only its length is of use, as a measure of the room for the new one.
    std::vector<std::string> held;
    let_go_ = std::exchange(lengths_let_go, {});
    const std::vector<std::size_t>& let_go = let_go_;
    for (auto& entry : dns::personstring) {
      const auto id = static_cast<std::size_t>(entry.first);
      if (id >= last_lengths.size()) last_lengths.resize(id + 1);
      last_lengths[id] = entry.second.empty() && id < let_go.size() ? let_go[id] : entry.second.size();
      kept_.push_back(keeps_text(entry.first));
      held.push_back(kept_.back() ? std::move(entry.second) : std::string());
      std::string().swap(entry.second);
    }
    texts = dns::personstring;
    std::size_t at = 0;
    for (auto& entry : texts) {
      if (kept_[at]) entry.second = std::move(held[at]);
      ++at;
    }
  }
  Living(const Living&) = delete;
  Living& operator=(const Living&) = delete;

  /// Puts the kept texts back where they came from, when the save fails. The others were let go, so they are
  /// made again by the next save whatever the record is by then; after a save that let go of them all, as the next
  /// one would have.
  void give_back() {
    lengths_let_go = std::move(let_go_);
    std::size_t at = 0;
    for (auto& entry : dns::personstring) {
      if (kept_[at]) {
        entry.second = std::move(texts[entry.first]);
      } else if (const auto index = static_cast<std::size_t>(entry.first); index < formed_texts.size()) {
        formed_texts[index].known = false;
      }
      ++at;
    }
  }

  /// When the save fails after the memory of the texts went back to the system: none is kept, and the next save makes
  /// them all, as after a save that let go of them, their lengths the measure of the new ones' room.
  void forget() {
    lengths_let_go.clear();
    for (const auto& entry : texts) {
      const auto id = static_cast<std::size_t>(entry.first);
      if (id >= lengths_let_go.size()) lengths_let_go.resize(id + 1);
      lengths_let_go[id] = entry.second.size();
    }
    for (const auto& entry : dns::personstring) {
      if (const auto index = static_cast<std::size_t>(entry.first); index < formed_texts.size()) {
        formed_texts[index].known = false;
      }
    }
  }

  /// Gives the memory of the texts back to the system on a thread of its own, which the result waits for. Nothing may
  /// read them afterwards, nor free them before it is done.
  std::shared_future<void> give_back_pages() {
    std::vector<std::span<char>> pages;
    pages.reserve(texts.size());
    for (auto& entry : texts) pages.emplace_back(entry.second.data(), entry.second.size());
    return std::async(std::launch::async, [pages = std::move(pages)] {
      for (const std::span<char> text : pages) platform::give_back_pages(text.data(), text.size());
    }).share();
  }

  PersonTexts texts;
  std::vector<std::pair<int, Formed>> formed;
  std::vector<std::size_t> last_lengths;  ///< of the texts in `dns::personstring`, by id

 private:
  std::vector<bool> kept_;  ///< by place in `dns::personstring`
  std::vector<std::size_t> let_go_;  ///< `lengths_let_go` as this save found it
};

/// In the order of the last save, newcomers taking the places of the dead. `alongside` runs on this thread while
/// others write the texts.
void make_texts_of_the_living(Living& living, const std::function<void()>& alongside) {
  std::vector<person*> changed;
  for (person& p : dns::persons) {
    if (p.live() && !(living.texts.contains(p.id) && text_is_current(p))) changed.push_back(&p);
  }
  std::vector<std::string> texts = stored_texts(changed, living.last_lengths, alongside);
  auto next = texts.begin();
  auto next_changed = changed.begin();
  for (person& p : dns::persons) {
    if (!p.live()) {
      living.texts.erase(p.id);
    } else if (next_changed != changed.end() && *next_changed == &p) {
      living.texts.set(p.id, std::move(*next++));
      living.formed.emplace_back(p.id, formed_of(p));
      ++next_changed;
    }
  }
  for (const int id : living.texts.keys()) {
    if (!dns::persons.contains(id)) living.texts.erase(id);
  }
}

std::string enciphered(const std::string& text, const std::string& tag) {
  std::string cipher = dns::EncryptDES(text, player_id());
  if (cipher.empty()) throw Failure(tag);
  return cipher;
}

template <class T>
void add_store(Files& files, const std::string& name, const Variables<T>& store) {
  files[name + "_key"] = enciphered(store.keytojson(), name + "_key");
  files[name + "_value"] = enciphered(store.valuetojson(), name == "sf" ? "save_value" : name + "_value");
}

/// The room of the list of the living, kept from one save to the next while no save holds it: made anew, it would
/// cost a save about a tenth of its time.
std::string room_of_the_living;

/// The quoted lengths of the texts of the living that a save keeps from the last one, measured on threads of their own
/// while it makes the others and waits for the last commit to land: the list of the living, tens of megabytes, is
/// made once that commit has given back its room, and only the texts made since are measured then.
class KeptLengths {
 public:
  KeptLengths() = default;
  KeptLengths(const KeptLengths&) = delete;
  KeptLengths& operator=(const KeptLengths&) = delete;
  ~KeptLengths() { settle(); }

  /// Begins on the texts that `texts` holds, which must stay as they are until `wait` or `settle` returns.
  void begin(const PersonTexts& texts) {
    for (const auto& [id, text] : texts) {
      if (!text.empty()) kept_.push_back({.id = id, .text = text});
    }
    measuring_ = std::async(std::launch::async, [this] {
      for_each_index(kept_.size(), 16,
                     [this](std::size_t at) { kept_[at].length = plainly_quoted_length(kept_[at].text); });
    });
  }
  /// Throws what the measuring met.
  void wait() {
    if (measuring_.valid()) measuring_.get();
  }
  /// The same where a failure is under way already.
  void settle() noexcept {
    if (measuring_.valid()) measuring_.wait();
  }

  /// Once measured, for each text of `texts` in order, the length measured, where that is still the text measured:
  /// its person's text was not made again since (`remade`, by id), and it stands where it stood, as long. A text
  /// made again is never taken for the one measured, even where its new room has the old one's place.
  std::vector<std::optional<std::size_t>> of(const PersonTexts& texts,
                                             std::span<const std::pair<int, Formed>> remade) const {
    std::unordered_map<int, const Kept*> by_id;
    by_id.reserve(kept_.size());
    for (const Kept& kept : kept_) by_id.emplace(kept.id, &kept);
    for (const auto& entry : remade) by_id.erase(entry.first);
    std::vector<std::optional<std::size_t>> lengths;
    lengths.reserve(texts.size());
    for (const auto& [id, text] : texts) {
      const auto found = by_id.find(id);
      const bool same = found != by_id.end() && found->second->text.data() == text.data() &&
                        found->second->text.size() == text.size();
      lengths.push_back(same ? found->second->length : std::nullopt);
    }
    return lengths;
  }

 private:
  struct Kept {
    int id = 0;
    std::string_view text;
    std::optional<std::size_t> length;
  };
  std::vector<Kept> kept_;
  std::future<void> measuring_;
};

/// The list of the living, which every save writes whole, in the room kept for it. `list_made` is told of it as soon as
/// it is made, and it stays where it is.
void make_list_of_the_living(Files& files, const Living& living, const KeptLengths& kept,
                             const std::function<void(std::string&)>& list_made) {
  std::vector<std::string_view> texts;
  texts.reserve(living.texts.size());
  for (const auto& entry : living.texts) texts.push_back(entry.second);
  std::vector<std::optional<std::size_t>> measured = kept.of(living.texts, living.formed);
  std::string& list = files["persons_value"] = std::move(room_of_the_living);
  // Nothing else of the save runs now but the writing of the last file that it made.
  text_list(texts, list, threads_after_the_wait(), measured);
  list_made(list);
}

/// The other files that every save writes whole, which depend on the game alone.
void make_other_whole_files(Files& files) {
  add_store(files, "ints", dns::ints);
  add_store(files, "floats", dns::floats);
  add_store(files, "flags", dns::flags);
  add_store(files, "helps", dns::helps);
  add_store(files, "sf", dns::sf);

  std::vector<std::string> proposals;
  for (const auto& entry : dns::pros) proposals.push_back(proposal_text(entry.second));
  files["pros"] = list_to_json(proposals);
  files["apply"] = array_text(dns::apply);
  files["tempapply"] = array_text(dns::tempapply);
  files["cases"] = array_text(dns::cases);
  files["gossips"] = array_text(dns::gossips);
  files["events"] = array_text(dns::events);
  files["onstars"] = array_text(dns::onstars.keys());
  files[draws_file] = std::to_string(random_state());
  // Rules walk the persons in the order in which they were added, which a load must give back. In a game begun here
  // it is by id, and then the set does without it.
  if (!dns::persons.walks_by_id()) files[order_file] = order_text(dns::persons.ids());
}

/// Frames of chunks that the commit compresses (`Transaction::append_later`), by the chunk each goes to. Their texts are
/// made from the game beforehand, since the game goes on changing while they are compressed.
struct Frame {
  Frame() = default;
  template <class Make>
    requires std::is_invocable_r_v<std::string, Make&>
  Frame(Make make, bool waits = false) : make(std::move(make)), waits(waits) {}  // NOLINT: a maker is a frame
  std::function<std::string()> make;
  bool waits = false;  ///< for copies that other threads make: begun after those that do not
};
using Frames = std::map<std::string, Frame>;

/// What the growing files gain: bytes, and after them the frames of the chunks.
struct Growth {
  Files bytes;
  Frames frames;
};

/// The number of the chunk that the next frame of a series goes to: the newest one, unless it has no room.
int next_chunk(const CommitRecord& before, const std::string& series) {
  int number = 0;
  while (before.files.contains(key(series, number + 1))) ++number;
  const auto newest = before.files.find(key(series, number));
  if (newest != before.files.end() && newest->second.length > chunk_bytes) ++number;
  return number;
}

void savelog(Growth& growth, const CommitRecord& before, const Records& entries) {
  int number = next_chunk(before, history_series);
  for (int first = 0; first < entries.size(); first += history_batch) {
    // The text is made now, since the entries are emptied once the save is staged.
    auto text = std::make_shared<const std::string>(
        items_text(entries, first, std::min<int>(history_batch, entries.size() - first)));
    growth.frames[key(history_series, number++)] = [text] { return platform::compress(*text, chunk_level); };
  }
}

/// Which records of the dead a save puts into the chunks, in their order there.
struct DeadWritten {
  struct Written {
    int id = 0;
    person::TextLength length;
    ChunkPlace place;
  };
  bool anew = false;  ///< the chunks are written from their beginning
  std::vector<Written> records;
  std::map<int, std::uint64_t> unpacked;  ///< what each chunk written to unpacks to once the save stands
};

/// Where each of these records goes when the frames of `counts` records each are appended to the chunks from
/// `number` on, one frame to a chunk; unknown for all in a chunk whose unpacked length is not known. `before` is the
/// record of the set that the chunks grow from, if any.
void place_records(DeadWritten& written, std::span<person* const> records,
                   std::span<const person::TextLength> lengths, std::span<const std::size_t> counts, int number,
                   const CommitRecord* before) {
  std::size_t at = 0;
  for (const std::size_t count : counts) {
    std::optional<std::uint64_t> start = std::uint64_t{0};
    if (before && before->files.contains(key(dead_series, number))) start = unpacked_in_chunks(number);
    std::uint64_t end = start.value_or(0);
    for (const std::size_t stop = at + count; at < stop; ++at) {
      ChunkPlace place;
      if (start && end <= UINT32_MAX) place = {.chunk = number, .at = static_cast<std::uint32_t>(end)};
      written.records.push_back({.id = records[at]->id, .length = lengths[at], .place = place});
      end += lengths[at].quoted() + 1;
    }
    if (start) written.unpacked[number] = end;
    ++number;
  }
}

/// The frame of a text of the dead. Its maker holds it alone once no copy is left to go into it, and lets it go with
/// the frame: then it is given back as it is compressed, since a save may hold several of tens of megabytes at once.
std::string compressed_dead_text(const std::shared_ptr<FrameText>& text,
                                 int workers = platform::kLargeInputWorkers) {
  if (text.use_count() == 1) return platform::compress_consuming(text->bytes(), dead_level, workers);
  return platform::compress(text->view(), dead_level, workers);
}

/// A compacting save's frames, a dozen or more of about 15 MB of text, are compressed this many at a time, each by
/// this many of the library's threads: thirteen frames take two rounds. Each of those threads holds room of its own,
/// about 5 MB for a frame of 15 MB, 8 MB on two, and the frames that wait for the same long old chunk are compressed
/// all at once: one thread each rather than two kept that commit's highest mark at year 101 about 10 MB lower. Any
/// number of threads makes the same frame. Each frame has a thread of the commit to itself, which waits for the old
/// chunks to feed it and then for its turn, so that a frame fed never waits behind one still being fed.
constexpr std::ptrdiff_t compacted_at_once = 8;
constexpr int compacted_workers = 1;
/// The records that a compacting save writes into its frames itself, tens of megabytes at year 124, are written on
/// `threads_after_the_wait`: the month waits for them once the last commit has landed, and on four they took 25 to
/// 36 ms of it, on eight 15 to 24. Each record has its place in the frame, so the frames are the same bytes on any
/// number.

/// One of the turns to compress a compacted frame, held while it lasts.
class CompressingTurn {
 public:
  using Turns = std::counting_semaphore<compacted_at_once>;
  explicit CompressingTurn(Turns& turns) : turns_(turns) { turns_.acquire(); }
  CompressingTurn(const CompressingTurn&) = delete;
  CompressingTurn& operator=(const CompressingTurn&) = delete;
  ~CompressingTurn() { turns_.release(); }

 private:
  Turns& turns_;
};

/// The records of the dead that a save puts into the chunks, measured, and how many go into each frame.
struct DeadToWrite {
  bool changed_only = true;
  std::vector<person*> dead;
  std::vector<person::TextLength> lengths;
  std::vector<std::size_t> counts;
  std::size_t longest = 0;  ///< the longest frame's text, in bytes

  bool has_large_frame() const { return longest >= platform::kLargeInput; }
};

/// Every record of the dead, or only those that changed since the chunks took them.
DeadToWrite dead_to_write(bool changed_only) {
  DeadToWrite measured{.changed_only = changed_only};
  for (person& p : dns::persons) {
    if (!p.live() && (!changed_only || differs_from_chunks(p))) measured.dead.push_back(&p);
  }
  measured.lengths = stored_lengths(measured.dead);
  for (std::size_t first = 0; first < measured.dead.size(); first += dead_batch) {
    measured.counts.push_back(std::min<std::size_t>(dead_batch, measured.dead.size() - first));
  }
  for (std::size_t first = 0; const std::size_t count : measured.counts) {
    std::size_t bytes = 0;
    for (std::size_t at = first; at < first + count; ++at) bytes += measured.lengths[at].quoted() + 1;
    measured.longest = std::max(measured.longest, bytes);
    first += count;
  }
  return measured;
}

/// What a save needs of the texts later is in `written`; the texts themselves go with their frames.
void savedeadperson(Growth& growth, const CommitRecord& before, const DeadToWrite& measured, DeadWritten& written) {
  const bool changed_only = measured.changed_only;
  const std::vector<person*>& dead = measured.dead;
  const std::vector<person::TextLength>& lengths = measured.lengths;
  const std::vector<std::size_t>& counts = measured.counts;
  written.anew = !changed_only;
  int number = next_chunk(before, dead_series);
  place_records(written, dead, lengths, counts, number, &before);
  // A frame large enough to be compressed by several threads, tens of megabytes in the month after somebody takes on
  // another's feelings, takes its pages from the system beside the heap, whose free room would stay resident and
  // unused through the commit that compresses it.
  if (measured.has_large_frame()) platform::give_back_free_room();
  // No more large frames at once than the commit would compress at once; a save that writes every record has dozens.
  std::size_t begun = changed_only ? save_threads : 0;
  for (std::size_t first = 0; const std::size_t count : counts) {
    auto text = std::make_shared<FrameText>(
        stored_frame(std::span(dead).subspan(first, count), std::span(lengths).subspan(first, count)));
    if (begun > 0 && text->view().size() >= platform::kLargeInput) {
      --begun;
      // Compressed from now on, beside the rest of the save: the commit, which the next save waits for, took the
      // frame of a month that rewrote thousands of the dead a tenth of a second after the save had ended.
      auto frame = std::make_shared<std::future<std::string>>(
          std::async(std::launch::async, [text = std::move(text)] { return compressed_dead_text(text); }));
      growth.frames[key(dead_series, number++)] = [frame] { return frame->get(); };
    } else {
      growth.frames[key(dead_series, number++)] = [text] { return compressed_dead_text(text); };
    }
    first += count;
  }
}

bool in_dead_series(const std::string& base) {
  return base.starts_with(dead_series) && base.size() > dead_series.size() &&
         std::all_of(base.begin() + static_cast<std::ptrdiff_t>(dead_series.size()), base.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

/// An old chunk of the dead that no longer matches the record of the live set.
struct OldChunkChanged : Error {
  using Error::Error;
};

/// The texts of records that have not changed since the chunks took them, copied out of the live set's chunks into
/// the frames that write the chunks anew. The game's thread writes only the records that changed; these are copied
/// by threads of their own, and by the commit's threads as it stands: at year 213 writing them all kept the month
/// waiting about a fifth of a second. An old chunk that unpacks long is begun as soon as the frames are laid out, the
/// others once the changed records are written (all of them then, in a save that gives back the list of the living
/// meanwhile). Each new frame is compressed as soon as the
/// old chunks that it takes from are copied, while the others are still being unpacked. The old chunks stay in place
/// until the commit; what is taken from each is checked by the sums of its frames, or by the live set's record where a
/// frame carries none.
class OldTexts {
 public:
  struct Copy {
    int id = 0;
    std::uint32_t from = 0;  ///< in the old chunk, unpacked
    std::size_t bytes = 0;   ///< the quoted text and its comma
    char* to = nullptr;
    std::size_t frame = 0;  ///< the new frame that `to` lies in
  };
  struct Chunk {
    std::string base;
    std::string path;
    Seal seal;
    std::vector<Copy> copies;
    std::vector<std::size_t> feeds;  ///< the new frames that its copies go to, rising
  };

  OldTexts(std::vector<Chunk> chunks, std::vector<std::shared_ptr<FrameText>> frames)
      : frames_(std::move(frames)), waiting_(frames_.size(), 0) {
    for (Chunk& chunk : chunks) {
      // In the order of the old chunk, where each frame's copies are found by their places.
      std::ranges::sort(chunk.copies, {}, &Copy::from);
      for (const Copy& copy : chunk.copies) chunk.feeds.push_back(copy.frame);
      std::ranges::sort(chunk.feeds);
      chunk.feeds.erase(std::unique(chunk.feeds.begin(), chunk.feeds.end()), chunk.feeds.end());
      for (const std::size_t frame : chunk.feeds) ++waiting_[frame];
    }
    // A frame that no chunk feeds is its maker's alone from the start.
    for (std::size_t frame = 0; frame < frames_.size(); ++frame) {
      if (waiting_[frame] == 0) frames_[frame].reset();
    }
    // The longest first, so that the frames that wait for them are not left to the end: a chunk that a month
    // rewriting thousands of the dead made is three times as long as the compaction's own, and feeds several frames.
    std::ranges::stable_sort(chunks, std::ranges::greater{}, [](const Chunk& chunk) { return chunk.seal.length; });
    for (Chunk& chunk : chunks) {
      chunks_.push_back(std::make_unique<Opened>());
      std::uint64_t needed = 0;  // the end of the last copy
      for (const Copy& copy : chunk.copies) needed = std::max<std::uint64_t>(needed, copy.from + copy.bytes);
      chunks_.back()->long_to_unpack = needed > long_unpacked;
      chunks_.back()->chunk = std::move(chunk);
      queue_.push_back({.chunk = chunks_.back().get()});
    }
    if (chunks_.empty()) frames_.clear();
  }
  OldTexts(const OldTexts&) = delete;
  OldTexts& operator=(const OldTexts&) = delete;
  /// Once nothing can wait for a copy any more: a thread begun by `start` takes no further work.
  ~OldTexts() {
    {
      const std::lock_guard lock(mutex_);
      closing_ = true;
      queue_.clear();
    }
    for (std::thread& thread : early_) thread.join();
  }

  /// Begins to unpack the old chunks at once, on threads of their own, while the rest of the save is made: the
  /// commit's threads, which otherwise begin them, then find them copied or under way. What they meet is thrown by
  /// `fill`, as the commit stands.
  void start() {
    std::size_t running = 0;
    {
      const std::lock_guard lock(mutex_);
      started_ = true;
      running = early_.size() - ended_early_;
    }
    for (std::size_t thread = running; thread + 1 < save_threads; ++thread) {
      early_.emplace_back([this] { fill(std::nullopt); });
    }
  }

  /// Begins sooner, as the frames are laid out, on the old chunks that take long to unpack, on a thread of its own
  /// for each, up to the threads of `start`: the frames that those feed are the last to be compressed. The others
  /// wait for `start`, so that their copies land once the save has let go of what it no longer needs, as it stands.
  void start_long() {
    std::size_t chunks = 0;
    for (const auto& opened : chunks_) chunks += opened->long_to_unpack;
    for (std::size_t thread = 0; thread < chunks && thread + 1 < save_threads; ++thread) {
      early_.emplace_back([this] { fill(std::nullopt, true); });
    }
  }

  /// Whether `frame` takes copies from any old chunk.
  bool waits(std::size_t frame) {
    const std::lock_guard lock(mutex_);
    return waiting_[frame] > 0;
  }

  /// Returns once every copy into `frame` is made, or with none, once no work is left to begin. Meanwhile this
  /// thread unpacks old chunks, a frame of one at a time, and waits only where none is left for it. Throws, on every
  /// thread that waits for a frame, what any of them met.
  /// With `long_only`, until `start`, only the chunks that take long to unpack are taken.
  void fill(std::optional<std::size_t> frame, bool long_only = false) {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (failed_ && !frame) return;
      if (failed_) std::rethrow_exception(failed_);
      if (frame && waiting_[*frame] == 0) return;
      // The queue goes longest file first, which need not be the longest to unpack.
      auto next = queue_.begin();
      if (long_only && !started_) {
        next = std::ranges::find_if(queue_, [](const Work& work) { return work.chunk->long_to_unpack; });
        if (next == queue_.end()) {
          ++ended_early_;
          return;
        }
      }
      // A compacting save's commit has more threads waiting for frames than there were to unpack for it; those past
      // them wait, since each old chunk is read whole and held until its pieces are unpacked.
      if (queue_.empty() || (frame && running_ >= most_unpacking)) {
        if (!frame) return;
        copied_.wait(lock);
        continue;
      }
      const Work work = *next;
      queue_.erase(next);
      ++running_;
      lock.unlock();
      std::exception_ptr failure;
      try {
        run(work);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      if (failure && !failed_) failed_ = failure;
      if (failed_) queue_.clear();
      // The frames go with their makers once no copy is left to go into them.
      if (--running_ == 0 && queue_.empty()) frames_.clear();
      copied_.notify_all();
    }
  }

 private:
  /// An old chunk as it is read: its bytes, and the frames of it that hold what is copied.
  struct Piece {
    std::size_t at = 0;  ///< in the bytes
    std::size_t length = 0;
    std::uint64_t from = 0;                ///< where it begins unpacked
    std::optional<std::uint64_t> content;  ///< what it unpacks to; none for the rest of the chunk read as one
  };
  struct Opened {
    Chunk chunk;
    bool long_to_unpack = false;
    std::string bytes;
    std::vector<Piece> pieces;
    std::size_t left = 0;    ///< pieces not yet unpacked
    std::uint64_t ends = 0;  ///< where the last piece unpacked ends
  };
  /// A chunk to read, or one piece of it to unpack.
  struct Work {
    Opened* chunk = nullptr;
    std::optional<std::size_t> piece;
  };

  /// Whether `item` is the record of `id`, quoted and with its comma.
  static bool is_record_of(std::string_view item, int id) {
    try {
      return item.starts_with('"') && item.ends_with("}\",") && stored_id(item) == id;
    } catch (const std::exception&) {
      return false;
    }
  }

  void run(const Work& work) {
    Opened& opened = *work.chunk;
    if (!work.piece) {
      open(opened);
      {
        // The other pieces go first, so that the threads that come next help with this chunk.
        const std::lock_guard lock(mutex_);
        if (closing_) return;
        for (std::size_t piece = opened.pieces.size(); piece-- > 1;) queue_.push_front({&opened, piece});
      }
      unpack(opened, 0);
    } else {
      unpack(opened, *work.piece);
    }
    std::uint64_t ends = 0;
    {
      const std::lock_guard lock(mutex_);
      if (--opened.left > 0) return;
      ends = opened.ends;
    }
    // Every piece is in: what each copy took is checked, and the new frames that it fed wait for it no more.
    for (const Copy& copy : opened.chunk.copies) {
      if (copy.from + copy.bytes > ends || !is_record_of(std::string_view(copy.to, copy.bytes), copy.id)) {
        throw OldChunkChanged(key(opened.chunk.base, " holds no record of ", copy.id, " where one was written"));
      }
    }
    const std::lock_guard lock(mutex_);
    // A frame that waits for no chunk any more is its maker's alone, to be let go once it is compressed rather than
    // when the last chunk is copied.
    for (const std::size_t fed : opened.chunk.feeds) {
      if (--waiting_[fed] == 0) frames_[fed].reset();
    }
    opened = {};
  }

  /// The old chunk is read whole, and cut into its frames up to the one that holds the last copy, so that several
  /// threads may unpack them at once: at year 200 one of the longest chunks took about 35 ms on one thread. The sum
  /// that each frame carries, checked as it is unpacked, vouches for its bytes, and the length that each says it holds,
  /// checked too, for where those of the frames after it begin. A chunk with a frame that carries none is summed whole
  /// against the live set's record first, and one whose frames do not all say what they hold is unpacked as one piece
  /// on one thread.
  static void open(Opened& opened) {
    const Chunk& chunk = opened.chunk;
    opened.bytes = platform::read_file(chunk.path);
    std::string& bytes = opened.bytes;
    // Bytes past the recorded end are no part of the file.
    if (bytes.size() > chunk.seal.length) bytes.resize(chunk.seal.length);
    if ((bytes.size() != chunk.seal.length || !platform::every_frame_summed(bytes)) &&
        Seal::of(chunk.base, bytes) != chunk.seal) {
      throw OldChunkChanged(chunk.base + " changed before it was read");
    }
    std::uint64_t needed = 0;  // the end of the last copy
    for (const Copy& copy : chunk.copies) needed = std::max<std::uint64_t>(needed, copy.from + copy.bytes);
    std::uint64_t from = 0;
    for (const platform::FrameSpan& span : platform::frame_spans(bytes)) {
      if (from >= needed && !opened.pieces.empty()) break;
      if (!span.content) {
        opened.pieces.clear();
        break;
      }
      opened.pieces.push_back({.at = span.at, .length = span.length, .from = from, .content = span.content});
      from += *span.content;
    }
    if (opened.pieces.empty()) opened.pieces.push_back({.at = 0, .length = bytes.size()});
    opened.left = opened.pieces.size();
  }

  /// Unpacks one piece a part at a time, each copy taking what it needs of each part as it passes, so that no chunk
  /// is held unpacked: at year 213 four of them took about a hundred megabytes. A piece that is the rest of the chunk
  /// stops at the end of the frame that holds the last copy.
  void unpack(Opened& opened, std::size_t index) {
    const Piece& piece = opened.pieces[index];
    const std::vector<Copy>& copies = opened.chunk.copies;
    // The first copy that reaches into the piece.
    auto next = std::ranges::upper_bound(copies, piece.from, {}, &Copy::from);
    if (next != copies.begin() && std::prev(next)->from + std::prev(next)->bytes > piece.from) --next;
    std::uint64_t at = piece.from;  // where the part begins in the unpacked chunk
    // The chunk is read whole, but each piece is only ever read by the thread that unpacks it, and not again: its
    // room goes back behind the unpacking, since one of the longest chunks is held for tens of milliseconds.
    try {
      platform::decompress_in_pieces_consuming(
          std::span(opened.bytes).subspan(piece.at, piece.length), [&](std::string_view part) {
            const std::uint64_t end = at + part.size();
            for (auto copy = next; copy != copies.end() && copy->from < end; ++copy) {
              const std::uint64_t from = std::max<std::uint64_t>(copy->from, at);
              const std::uint64_t to = std::min<std::uint64_t>(copy->from + copy->bytes, end);
              if (from < to) std::memcpy(copy->to + (from - copy->from), part.data() + (from - at), to - from);
              if (to == copy->from + copy->bytes && copy == next) ++next;
            }
            at = end;
            // A frame is unpacked to its end all the same, which checks its length.
            return piece.content || next != copies.end();
          });
    } catch (const std::runtime_error& error) {
      throw OldChunkChanged(key(opened.chunk.base, " changed before it was read: ", error.what()));
    }
    if (piece.content && at - piece.from != *piece.content) {
      throw OldChunkChanged(key(opened.chunk.base, " holds a frame that is not as long as it says"));
    }
    const std::lock_guard lock(mutex_);
    opened.ends = std::max(opened.ends, at);
  }

  /// Each old chunk is read whole and held until its pieces are unpacked: no more are unpacked at once than by the
  /// early threads and a commit that makes four files at a time.
  static constexpr std::size_t most_unpacking = 2 * save_threads - 1;

  std::mutex mutex_;
  std::condition_variable copied_;
  std::vector<std::unique_ptr<Opened>> chunks_;
  std::deque<Work> queue_;                          ///< what is left to begin, in turn
  std::vector<std::shared_ptr<FrameText>> frames_;  ///< that the copies go to
  std::vector<std::size_t> waiting_;                ///< by new frame, the old chunks that it waits for
  std::size_t running_ = 0;
  std::exception_ptr failed_;
  bool closing_ = false;            ///< nothing more is begun
  bool started_ = false;            ///< `start` has been called
  std::size_t ended_early_ = 0;     ///< threads of `start_long` that found nothing long left before `start`
  std::vector<std::thread> early_;  ///< begun by `start_long` and `start`
};

/// The records that the chunks of the dead written anew hold, in their order there: one of each, where its first
/// record stood, so that a load finds the dead in the same order as before. One who lives again keeps the place with
/// the living record, which a load passes over as it passes over the old one.
std::vector<person*> records_of_the_compacted() {
  std::vector<person*> records;
  IdSet placed;
  for (const int id : ids_in_chunks()) {
    if (person* p = dns::persons.find(id); p && placed.insert(id)) records.push_back(p);
  }
  for (person& p : dns::persons) {
    if (!p.live() && placed.insert(p.id)) records.push_back(&p);
  }
  return records;
}

/// The living whose records the chunks written anew hold: measured before the texts of the living are made, and
/// written into the frames after, since the threads that make those texts change the same persons' change marks
/// meanwhile. So the chunks can be written anew while the texts of the living are made.
class LivingInChunks {
 public:
  /// In the order of `records_of_the_compacted`, in which the ids of the chunks come once each.
  LivingInChunks() {
    for (const int id : ids_in_chunks()) {
      if (person* p = dns::persons.find(id); p && p->live()) persons_.push_back(p);
    }
    lengths_ = stored_lengths(persons_);
  }

  std::optional<person::TextLength> length(const person* p) const {
    const auto found = std::ranges::find(persons_, p);
    if (found == persons_.end()) return std::nullopt;
    return lengths_[static_cast<std::size_t>(found - persons_.begin())];
  }
  void place(const person* p, char* at) { places_.emplace_back(p, at); }

  /// Once the texts of the living are made.
  void write() {
    for (const auto& [p, at] : places_) {
      const person::TextLength length = *this->length(p);
      person& writable = who(p->id);
      const bool changed = std::exchange(writable.oc, false);
      writable.save_quoted(at, length);
      writable.oc = changed;
      at[length.quoted()] = ',';
    }
    places_.clear();
  }

 private:
  std::vector<person*> persons_;
  std::vector<person::TextLength> lengths_;
  std::vector<std::pair<const person*, char*>> places_;
};

/// Calls `place(at, frame, to)` for each record, in order, with the frame that it goes to and where it lies there,
/// when the frames hold `counts` records each of these `lengths`.
template <class Place>
void for_each_place(std::span<const std::size_t> counts, std::span<const person::TextLength> lengths, Place place) {
  for (std::size_t at = 0, frame = 0; frame < counts.size(); ++frame) {
    std::size_t to = 0;
    for (const std::size_t end = at + counts[frame]; at < end; ++at) {
      place(at, frame, to);
      to += lengths[at].quoted() + 1;
    }
  }
}

/// The chunks of the dead written anew with one record of each, as it is now (`records_of_the_compacted`). The records
/// run to hundreds of megabytes in an old game: they are measured first and then written straight into their frames,
/// so that only the frames' texts, which come and go whole, wait for the commit; those that have not changed since the
/// chunks of `live` took them are copied from there while the rest of the save is made and as the commit stands
/// (`OldTexts`). With `living`, the records of the living are left to it, and no living person is looked at here.
/// Made in steps, so that the records are measured while other threads make the texts of the living and the last
/// commit lands, the live set chosen to copy from once it has, and the frames, which take their pages as they are
/// written, laid out and written once the list of the living and their texts have been let go of.
class CompactedDead {
 public:
  /// Measures the records, which the live set has no part in.
  explicit CompactedDead(LivingInChunks* living)
      : living_(living), records_(records_of_the_compacted()), lengths_(records_.size()), olds_(records_.size()),
        copied_(new bool[records_.size()]), left_(copied_.get(), records_.size()) {
    measure(false);
  }

  /// Chooses the records to be copied from the old chunks of `live`, which outlives this.
  void copy_from(const SaveSet& live) {
    live_ = &live;
    choose_copies();
  }

  /// Lays out the frames and writes into them the records that are not copied from the old chunks, whose copying
  /// begins. With `list_going_back`, the list of the living is being written and given back meanwhile, and the old
  /// chunks that take long to unpack are begun only once these records are written, with the others: at year 101 the
  /// list (37 MB) was mostly still held while they were written, and a long chunk read whole beside both (11 MB) made
  /// the save's highest mark. They took 9 ms to write; the list goes back a few megabytes at a time as it is written.
  Frames frames(DeadWritten& written, bool list_going_back = false) {
    written.anew = true;
    long_early_ = !list_going_back;
    try {
      lay_out();
    } catch (const Error&) {
      // Nothing is copied into frames that are let go: the threads that copy end first.
      old_texts_.reset();
      measure(true);
      choose_copies();
      lay_out();
    }
    place_records(written, records_, lengths_, counts_, 0, nullptr);
    if (living_) {
      for_each_place(counts_, lengths_, [&](std::size_t at, std::size_t frame, std::size_t to) {
        if (records_[at]->live()) living_->place(records_[at], texts_[frame]->data() + to);
      });
    }

    old_texts_->start();
    Frames made;
    auto turns = std::make_shared<CompressingTurn::Turns>(compacted_at_once);
    for (std::size_t frame = 0; frame < texts_.size(); ++frame) {
      made[key(dead_series, static_cast<int>(frame))] = Frame(
          [text = texts_[frame], old_texts = old_texts_, frame, turns] {
            old_texts->fill(frame);
            const CompressingTurn turn(*turns);
            return compressed_dead_text(text, compacted_workers);
          },
          fed_[frame]);
    }
    return made;
  }

 private:
  static constexpr std::size_t chunk_text = 3 * chunk_bytes;  // about a chunk's worth once compressed

  std::vector<std::size_t> counts_of() const {
    std::vector<std::size_t> counts;
    for (std::size_t first = 0; first < records_.size(); first += counts.back()) {
      std::size_t count = 0;
      for (std::size_t bytes = 0; first + count < records_.size() && bytes < chunk_text && count < dead_batch;
           ++count) {
        bytes += lengths_[first + count].bytes;
      }
      counts.push_back(count);
    }
    return counts;
  }

  /// Whether the live set holds that old chunk, asked once of each.
  bool held_by_live(int chunk) {
    const auto index = static_cast<std::size_t>(chunk);
    if (index >= in_live_.size()) in_live_.resize(index + 1);
    if (!in_live_[index]) in_live_[index] = live_->record()->files.contains(key(dead_series, chunk));
    return *in_live_[index];
  }

  // Only the records that changed since the chunks took them are measured: the others are as long as they were
  // then, and those whose place in the chunks is known are copied from there rather than written. One that another
  // version wrote is copied as it was written, which a load reads as it read it. One whose place is not known is
  // written where its length left room for it; written here it may be longer or shorter, and then that fails, and
  // every record is measured and written again, none copied. Either way the frames are cut where the lengths cut
  // them. Which are copied is chosen after (`choose_copies`).
  void measure(bool all) {
    std::vector<person*> measured;
    std::vector<std::size_t> measured_at;  // in `records_`
    for (std::size_t at = 0; at < records_.size(); ++at) {
      person* const p = records_[at];
      std::optional<person::TextLength> known;
      olds_[at] = {};
      if (p->live()) {
        known = living_ ? living_->length(p) : std::nullopt;
      } else if (!all) {
        if (const std::optional<NewestInChunks> newest = newest_in_chunks(*p)) {
          known = newest->length;
          olds_[at] = newest->place;
        }
      }
      if (known) {
        lengths_[at] = *known;
      } else {
        measured.push_back(p);
        measured_at.push_back(at);
      }
    }
    const std::vector<person::TextLength> new_lengths = stored_lengths(measured);
    for (std::size_t at = 0; at < measured_at.size(); ++at) lengths_[measured_at[at]] = new_lengths[at];
  }

  /// The records left to be copied from the live set's old chunks, or to `living_`, rather than written here: those
  /// whose place is known in an old chunk that the live set holds.
  void choose_copies() {
    for (std::size_t at = 0; at < records_.size(); ++at) {
      left_[at] = (living_ && records_[at]->live()) || (olds_[at].known() && held_by_live(olds_[at].chunk));
    }
    // An old chunk is unpacked from its beginning to the last record taken from it. Most of some is records
    // superseded since: at year 213, chunks that a month rewriting thousands of the dead made, of which a few
    // hundred kilobytes were still the newest in 30 to 50 megabytes. Those few are written here instead, which
    // costs the game's thread less than unpacking them costs the commit.
    // By chunk number: the bytes copied, and where they end.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> taken(in_live_.size());
    for (std::size_t at = 0; at < records_.size(); ++at) {
      if (!left_[at] || records_[at]->live()) continue;
      auto& [bytes, end] = taken[static_cast<std::size_t>(olds_[at].chunk)];
      bytes += lengths_[at].quoted() + 1;
      end = std::max<std::uint64_t>(end, olds_[at].at + lengths_[at].quoted() + 1);
    }
    for (std::size_t at = 0; at < records_.size(); ++at) {
      if (!left_[at] || records_[at]->live()) continue;
      const auto [bytes, end] = taken[static_cast<std::size_t>(olds_[at].chunk)];
      if (end > least_unpacked && bytes < end / 2) left_[at] = false;
    }
  }

  // The copies from the old chunks that take long to unpack begin as soon as the frames are laid out, before the
  // records that are not copied are written into them: such a chunk can hold a single frame that takes a tenth of a
  // second to unpack, and the frames that it feeds are the last to be compressed.
  void lay_out() {
    counts_ = counts_of();
    texts_.clear();
    for (FrameText& frame : room_of_stored_frames(lengths_, counts_)) {
      texts_.push_back(std::make_shared<FrameText>(std::move(frame)));
    }
    std::map<int, OldTexts::Chunk> sources;
    for_each_place(counts_, lengths_, [&](std::size_t at, std::size_t frame, std::size_t to) {
      if (!left_[at] || (living_ && records_[at]->live())) return;
      const std::string base = key(dead_series, olds_[at].chunk);
      OldTexts::Chunk& source = sources[olds_[at].chunk];
      if (source.base.empty()) {
        source.base = base;
        source.path = live_->path(base);
        source.seal = live_->record()->files.at(base);
      }
      source.copies.push_back({.id = records_[at]->id,
                               .from = olds_[at].at,
                               .bytes = lengths_[at].quoted() + 1,
                               .to = texts_[frame]->data() + to,
                               .frame = frame});
    });
    std::vector<OldTexts::Chunk> chunks;
    for (auto& entry : sources) chunks.push_back(std::move(entry.second));
    old_texts_ = std::make_shared<OldTexts>(std::move(chunks), texts_);
    // Asked before the copying begins, which may by then have fed a frame, so that which files go last does not hang
    // on how far it got.
    fed_.clear();
    for (std::size_t frame = 0; frame < texts_.size(); ++frame) fed_.push_back(old_texts_->waits(frame));
    if (long_early_) old_texts_->start_long();
    std::vector<char*> starts;
    for (const auto& text : texts_) starts.push_back(text->data());
    write_stored_frames(starts, records_, lengths_, counts_, left_, [] {}, threads_after_the_wait());
  }

  const SaveSet* live_ = nullptr;
  LivingInChunks* living_;
  const std::vector<person*> records_;
  std::vector<person::TextLength> lengths_;
  std::vector<ChunkPlace> olds_;
  std::unique_ptr<bool[]> copied_;
  std::span<bool> left_;
  std::vector<std::optional<bool>> in_live_;  ///< by chunk number
  std::vector<std::size_t> counts_;
  std::vector<std::shared_ptr<FrameText>> texts_;
  std::shared_ptr<OldTexts> old_texts_;
  std::vector<bool> fed_;  ///< by frame, whether it waits for copies
  bool long_early_ = true;  ///< the chunks that take long to unpack are begun as the frames are laid out
};

Frames compacted_dead(DeadWritten& written, const SaveSet& live) {
  CompactedDead compacted(nullptr);
  compacted.copy_from(live);
  return compacted.frames(written);
}

/// What the growing files have gained since the last save; the chunks of the dead only when they are not compacted.
/// With `measured`, the records of the dead that changed as `dead_to_write` measured them beforehand.
Growth additions_to(const CommitRecord& before, bool compacting, DeadWritten& written,
                    const DeadToWrite* measured = nullptr) {
  Growth growth{.bytes = {{face_file, items_text(values_of(dns::saveface))}}};
  savelog(growth, before, dns::saveinfohistory);
  if (!compacting) savedeadperson(growth, before, measured ? *measured : dead_to_write(true), written);
  return growth;
}

/// The growing files from their beginning, out of memory.
Growth growing_files_anew(DeadWritten& written) {
  std::vector<std::string> faces;
  for (const auto& entry : dns::personsface) faces.push_back(face_text(entry.second));
  Growth growth{.bytes = {{face_file, items_text(faces)}}};

  Records entries;
  Record owned;
  for (const person& p : dns::persons) {
    for (const Record& entry : p.history) {
      owned = entry;
      owned[0] = p.id;
      entries.push_back(owned);
    }
  }
  savelog(growth, {}, entries);
  savedeadperson(growth, {}, dead_to_write(false), written);
  return growth;
}

/// What a growing file of the live set has beyond the same file of the backup, as the save that wrote it appended it.
/// The next save reads those bytes back to give them to the backup's file, and must know that they are whole: they
/// are compared with the quick sums of what was appended rather than summed again as the file's seal is, which in the
/// month after a thousand of the dead were written took longer than reading their megabytes. Only the sums are kept:
/// after such a month the bytes appended are a frame of 10 to 15 MB, which would stay resident through the month and
/// beside the copy that the next save reads back, at its highest mark.
struct Lead {
  std::optional<Seal> backup;  ///< of the file in the backup; none when the backup lacks it and this is the whole file
  Seal live;                   ///< of the file in the live set
  /// For a whole file that took the place of another of its name, as the chunks of the dead written anew do: that
  /// other file, which the backup then holds and which is no beginning of this one.
  std::optional<Seal> replaced;
  /// What the save appended, in order: the length of each piece and its `platform::checksum`.
  struct Piece {
    std::uint64_t length = 0;
    std::uint64_t sum = 0;
  };
  std::vector<Piece> pieces;

  static Piece piece_of(std::string_view bytes) { return {.length = bytes.size(), .sum = platform::checksum(bytes)}; }
  std::uint64_t length() const { return live.length - (backup ? backup->length : 0); }
  bool matches(std::string_view bytes) const {
    if (bytes.size() != length()) return false;
    for (const Piece& piece : pieces) {
      if (piece.length > bytes.size() || piece_of(bytes.substr(0, piece.length)).sum != piece.sum) return false;
      bytes.remove_prefix(piece.length);
    }
    return bytes.empty();
  }
};

/// By base name, from the last save that landed. Each is used only while both seals still match.
std::map<std::string, Lead> kept_leads;
/// By base name, from the load of the live set, for the first save after it (`keep_loaded_lead`). The files are read
/// on several threads.
std::mutex loaded_leads_mutex;
std::map<std::string, Lead> loaded_leads;

/// Sums, as the commit makes them, the bytes appended to each growing file of the new live set, and once the save has
/// landed keeps the sums of what the next save's backup will lack: all past the end of the file in the set that the
/// save turns into the backup.
class LeadKeeper {
 public:
  /// A file of the new live set whose bytes so far end at `start`; `backup` is its seal in the outgoing live set. A
  /// new file may take the place of one of its name there that it does not carry on, `replaced`.
  void begin(const std::string& base, std::uint64_t start, std::optional<Seal> backup,
             std::optional<Seal> replaced = std::nullopt) {
    files_[base] = {.start = start, .backup = backup, .replaced = replaced};
  }
  /// `make`, summing what it makes for the file's lead on the commit's thread: only the part past the end of the
  /// backup's file, and only its length and quick sum are kept, not the bytes, which after the chunks of the dead are
  /// written anew run to tens of megabytes and would stay until the next save. The pieces of a file are made in the
  /// order of their appending, one after the other. Unchanged for a file not begun here.
  std::function<Transaction::Bytes()> keeping(const std::string& base, std::function<Transaction::Bytes()> make) {
    const auto file = files_.find(base);
    if (file == files_.end()) return make;
    const std::uint64_t from = file->second.backup ? file->second.backup->length : 0;
    std::shared_ptr<const Made> before;
    if (!file->second.pieces.empty()) before = file->second.pieces.back();
    const std::uint64_t start = file->second.start;
    auto piece = std::make_shared<Made>();
    file->second.pieces.push_back(piece);
    return [piece, before = std::move(before), start, from, make = std::move(make)] {
      Transaction::Bytes bytes = make();
      const std::uint64_t at = before ? before->end : start;
      const std::string_view beyond =
          std::string_view(*bytes).substr(std::min<std::uint64_t>(bytes->size(), from - std::min(from, at)));
      piece->beyond = Lead::piece_of(beyond);
      piece->end = at + bytes->size();
      return bytes;
    };
  }
  /// Once the commit stands, with its record of the live set.
  std::map<std::string, Lead> leads(const CommitRecord& live) const {
    std::map<std::string, Lead> kept;
    for (const auto& [base, file] : files_) {
      const auto sealed = live.files.find(base);
      const std::uint64_t from = file.backup ? file.backup->length : 0;
      if (sealed == live.files.end() || from < file.start) continue;
      // A piece is made once the commit is under way; one that never was leaves the file to be read next time.
      if (std::ranges::any_of(file.pieces, [](const auto& piece) { return !piece->beyond; })) continue;
      const std::uint64_t length = file.pieces.empty() ? file.start : file.pieces.back()->end;
      if (length != sealed->second.length) continue;
      // Only what the backup will lack is checked by the next save: a piece wholly within the backup's length is
      // passed over, and the one that straddles it was summed from there.
      std::vector<Lead::Piece> pieces;
      for (const auto& made : file.pieces) {
        if (made->beyond->length > 0) pieces.push_back(*made->beyond);
      }
      kept.emplace(base, Lead{.backup = file.backup,
                              .live = sealed->second,
                              .replaced = file.backup ? std::nullopt : file.replaced,
                              .pieces = std::move(pieces)});
    }
    return kept;
  }

 private:
  /// A piece appended, once the commit has made it: where it ends in the file, and the length and sum of its part
  /// past the backup's file.
  struct Made {
    std::optional<Lead::Piece> beyond;
    std::uint64_t end = 0;
  };
  struct File {
    std::uint64_t start = 0;
    std::optional<Seal> backup;
    std::optional<Seal> replaced;
    std::vector<std::shared_ptr<Made>> pieces;  ///< in the order of their appending
  };
  std::map<std::string, File> files_;
};

/// Stages the frames after whatever their files hold by now; a chunk that is new begins empty. With `keeper`, a new
/// chunk is one that the backup will lack, or whose namesake there, in `outgoing`, it replaces.
void stage_frames(Transaction& change, Frames& frames, LeadKeeper* keeper = nullptr,
                  const CommitRecord* outgoing = nullptr) {
  for (auto& [base, frame] : frames) {
    if (!change.record(live_set).files.contains(base)) {
      change.write(base, live_set, "");
      if (keeper) {
        std::optional<Seal> replaced;
        if (outgoing) {
          if (const auto old = outgoing->files.find(base); old != outgoing->files.end()) replaced = old->second;
        }
        keeper->begin(base, 0, std::nullopt, replaced);
      }
    }
    std::function<Transaction::Bytes()> shared = [make = std::move(frame.make)] {
      return std::make_shared<const std::string>(make());
    };
    change.append_later(base, live_set, keeper ? keeper->keeping(base, std::move(shared)) : std::move(shared),
                        frame.waits);
  }
}

/// What the live file has that the backup's lacks; nothing when the backup's is not its beginning.
std::optional<std::string> lead_over_backup(const SaveSet& live, const CommitRecord& backup, const std::string& base) {
  const Seal& newer = live.record()->files.at(base);
  const auto older = backup.files.find(base);
  if (older == backup.files.end() || older->second.length > newer.length) return std::nullopt;
  std::string lead = platform::read_file(live.path(base), older->second.length);
  lead.resize(newer.length - older->second.length);
  return older->second.extended(lead) == newer ? std::optional(lead) : std::nullopt;
}

/// The growing files of the live set as the next one takes them up: what each has beyond the backup's, or the whole
/// file where the backup's is not its beginning. None is read that compacting replaces. Absent when a file to be
/// copied is damaged.
struct Grown {
  Files leads;
  std::map<std::string, std::shared_ptr<std::string>> copies;
};

/// Reads what the backup's file lacks, or the whole file where the backup lacks it, as `lead` says; false, with
/// nothing taken, when the bytes on disk are not those, and the file is to be read and summed as any other.
bool take_kept_lead(const SaveSet& live, const CommitRecord& spare, const std::string& base, const Lead& lead,
                    Grown& grown) {
  const auto older = spare.files.find(base);
  const bool backup_has_it = older != spare.files.end();
  // A whole file serves as well where the backup holds the one that it replaced: that one is copied over anyway.
  const bool backup_as_known = lead.backup ? backup_has_it && older->second == *lead.backup
                                           : !backup_has_it || (lead.replaced && older->second == *lead.replaced);
  if (!backup_as_known) return false;
  auto bytes = std::make_shared<std::string>();
  try {
    *bytes = platform::read_file(live.path(base), lead.backup ? lead.backup->length : 0);
  } catch (const std::runtime_error&) {
    return false;
  }
  // Bytes past the recorded end are no part of the file.
  if (bytes->size() > lead.length()) bytes->resize(lead.length());
  if (!lead.matches(*bytes)) return false;
  if (lead.backup) {
    grown.leads[base] = std::move(*bytes);
  } else {
    grown.copies[base] = std::move(bytes);
  }
  return true;
}

std::optional<Grown> growing_files_of(const SaveSet& live, const CommitRecord& spare, bool compacting) {
  Grown grown;
  // Taken, since the save that follows keeps new ones.
  std::map<std::string, Lead> kept = std::exchange(kept_leads, {});
  for (const auto& [base, seal] : live.record()->files) {
    if (!only_grows(base) || (compacting && in_dead_series(base))) continue;
    if (const auto found = kept.find(base); found != kept.end()) {
      // Each goes once it has served: after the chunks of the dead were written anew they are those chunks whole,
      // tens of megabytes, which would otherwise be held beside all that is read here.
      const Lead lead = std::move(found->second);
      kept.erase(found);
      if (lead.live == seal && take_kept_lead(live, spare, base, lead, grown)) continue;
    }
    if (std::optional<std::string> lead = lead_over_backup(live, spare, base)) {
      grown.leads[base] = std::move(*lead);
      continue;
    }
    try {
      grown.copies[base] = std::make_shared<std::string>(live.read(base));
    } catch (const Error&) {
      return std::nullopt;
    }
  }
  return grown;
}

/// The live set and the backup as a save finds them. Whether their files are whole is read on threads of their own
/// while the records of the living are written, since it reads the files that a save writes whole; so are the
/// growing files of a live set that the save is to build on.
struct Sets {
  Sets() : live(live_set), backup(backup_set), compacting(chunks_want_compacting()) {
    live_is_whole = std::async(std::launch::async, [this] { return live.looks_whole(); }).share();
    backup_is_whole = std::async(std::launch::async, [this] { return backup.looks_whole(); }).share();
    if (holds_running_game(live)) {
      // With a future of its own, since a shared one may be waited for on one thread at a time.
      grown = std::async(std::launch::async, [this, backup_whole = backup_is_whole] {
        return growing_files_of(live, backup_whole.get() ? *backup.record() : CommitRecord(), compacting);
      });
    }
  }
  Sets(const Sets&) = delete;
  Sets& operator=(const Sets&) = delete;

  /// A fresh save waits for the checks before it sets aside the files they read. Its commit may start the thread
  /// that moves the files into place, which a check still running would join through `settle` as it opens a file.
  void wait_for_checks() const {
    live_is_whole.wait();
    backup_is_whole.wait();
    if (grown.valid()) grown.wait();
  }

  /// The record of the backup whose files the next live set takes over; none when the backup is damaged.
  CommitRecord spare() const { return backup_is_whole.get() ? *backup.record() : CommitRecord(); }

  const SaveSet live;
  const SaveSet backup;
  const bool compacting;  ///< this save writes the chunks of the dead anew
  std::shared_future<bool> live_is_whole;
  std::shared_future<bool> backup_is_whole;
  /// For a save that is to build on the live set, what the growing files gain, made early. It can be thrown away,
  /// since a fresh save makes all that again.
  std::optional<Growth> additions;
  DeadWritten additions_written;
  /// For a save that is to build on the live set and write the chunks of the dead anew, their frames, made early
  /// beside the files that every save writes whole. Thrown away, like the additions, by a fresh save.
  std::optional<Frames> compacted;
  DeadWritten compacted_written;
  /// Last, so that it is waited for before the futures that it waits for go.
  std::future<std::optional<Grown>> grown;
};

/// The live set becomes the backup, and the files of the outgoing backup are brought up to date as the new live set.
/// So the two never share a file, and neither is ever copied. False, with nothing staged, when the live set is damaged.
bool stage_next_save(Transaction& change, Sets& sets, const Files& files, DeadWritten& written, LeadKeeper& keeper) {
  if (!sets.live_is_whole.get()) return false;
  const SaveSet& live = sets.live;
  const SaveSet& backup = sets.backup;
  const bool compacting = sets.compacting;
  Frames compacted;
  if (sets.compacted) {
    compacted = std::move(*sets.compacted);
    written = std::move(sets.compacted_written);
  } else if (compacting) {
    compacted = compacted_dead(written, live);
  }
  const bool backup_serves = sets.backup_is_whole.get();
  const CommitRecord spare = sets.spare();
  std::optional<Grown> grown =
      sets.grown.valid() ? sets.grown.get() : growing_files_of(live, spare, compacting);
  if (!grown) return false;

  Files copies;
  std::vector<std::string> carried;
  for (const auto& [base, seal] : live.record()->files) {
    // An order that is no longer written is by id now, and would be wrong if it stayed.
    if (only_grows(base) || files.contains(base) || base == order_file) continue;
    // What an older version wrote is neither read nor written here, but it stays with its set.
    const auto old = spare.files.find(base);
    if (old != spare.files.end() && old->second == seal) {
      carried.push_back(base);
      continue;
    }
    try {
      copies[base] = live.read(base);
    } catch (const Error&) {
      return false;
    }
  }
  Growth gained;
  if (sets.additions) {
    gained = std::move(*sets.additions);
    written = std::move(sets.additions_written);
  } else {
    gained = additions_to(*live.record(), compacting, written);
  }
  Files& leads = grown->leads;
  Files later;  // what goes after a copy that is made as the change stands
  for (const auto& [base, more] : gained.bytes) {
    if (leads.contains(base)) {
      leads[base] += more;
    } else if (grown->copies.contains(base)) {
      later[base] = more;
    } else {
      copies[base] += more;
    }
  }
  gained.frames.merge(compacted);
  // Every file then has a thread of its own: the compacted frames wait for the old chunks and then for their turns to
  // be compressed, which bound the threads that unpack and compress, and the other files only append bytes made
  // already or compress a month's entries.
  if (compacting) change.make_later_files_at_once(std::numeric_limits<std::size_t>::max());

  backup_serves ? change.remove(backup) : change.set_aside(backup);
  change.move(live, backup_set);
  for (auto& [base, more] : leads) {
    change.take_over(backup, base, live_set);
    keeper.begin(base, change.record(live_set).files.at(base).length, live.record()->files.at(base));
    // What the backup's file lacks runs to megabytes in the month after many of the dead were written: it is appended
    // and summed as the commit stands, before the frames that follow it.
    if (!more.empty()) {
      change.append_later(base, live_set,
                          keeper.keeping(base, [more = std::make_shared<const std::string>(std::move(more))] {
                            return more;
                          }));
    }
  }
  for (const auto& [base, bytes] : copies) change.write(base, live_set, bytes);
  // The copies of growing files run to megabytes: they are summed and written as the change stands.
  for (auto& [base, bytes] : grown->copies) {
    change.write(base, live_set, "");
    keeper.begin(base, 0, live.record()->files.at(base));
    // Made once, as the commit stands: the bytes are handed over rather than copied.
    change.append_later(base, live_set,
                        keeper.keeping(base, [bytes = Transaction::Bytes(std::move(bytes))] { return bytes; }));
    if (const auto more = later.find(base); more != later.end() && !more->second.empty()) {
      change.append_later(base, live_set,
                          keeper.keeping(base, [more = std::make_shared<const std::string>(std::move(more->second))] {
                            return more;
                          }));
    }
  }
  stage_frames(change, gained.frames, &keeper, &*live.record());
  for (const auto& [base, bytes] : files) {
    const auto old = spare.files.find(base);
    // Lengths first: the sum of a file begun early may not be ready.
    if (old != spare.files.end() && old->second.length == bytes.size() &&
        old->second == change.seal_of(base, live_set, bytes)) {
      change.take_over(backup, base, live_set);
    } else {
      change.write(base, live_set, bytes);
    }
  }
  for (const std::string& base : carried) change.take_over(backup, base, live_set);
  return true;
}

/// For a game's first save, and when the live set is not as this game left it.
void stage_fresh_save(Transaction& change, const SaveSet& live, const Files& files, DeadWritten& written) {
  change.set_aside(live);
  if (!was_ever_saved()) {
    change.set_aside(SaveSet(backup_set));
    change.set_aside(SaveSet(loaded_set));
  }
  for (const auto& [base, bytes] : files) change.write(base, live_set, bytes);
  written = {};
  Growth growth = growing_files_anew(written);
  for (const auto& [base, bytes] : growth.bytes) change.write(base, live_set, bytes);
  stage_frames(change, growth.frames);
}

void clear_pending(Living& living, const DeadWritten& written) {
  if (written.anew) forget_all_in_chunks();
  for (const auto& [chunk, bytes] : written.unpacked) note_unpacked_in_chunks(chunk, bytes);
  for (const auto& [id, length, place] : written.records) {
    count_in_chunks(length.bytes);
    person& p = who(id);
    if (p.live()) {
      note_place_in_chunks(id);
    } else {
      note_in_chunks(p, length, place);
      p.oc = false;
    }
  }
  for (const auto& entry : living.texts) {
    who(entry.first).oc = false;
    forget_in_chunks(entry.first);
  }
  note_formed(living.formed);
  dns::personstring = std::move(living.texts);
  dns::saveface.clear();
  dns::saveinfohistory.clear();
}

/// The texts of the living are kept for the next save, which makes again only those of the records that changed
/// meanwhile: of 1,500 living, about a hundred. Through the commit of a save that writes the chunks of the dead anew,
/// they are tens of megabytes beside its frames and their compressions: that save takes them out as it ends, for its
/// commit to let go of, and the next one makes them all.
std::shared_ptr<std::vector<std::string>> take_texts_of_the_living(const std::shared_future<void>& given_back) {
  // Each is tens of kilobytes, amid the heap, which would keep their pages when they are freed, while the commit's
  // compressions take theirs from the system: `given_back` gives their pages back, and they are freed only once it
  // is done with them. Nothing reads them any more.
  const auto let_go = [given_back](std::vector<std::string>* held) {
    if (given_back.valid()) given_back.wait();
    delete held;
  };
  auto texts = std::shared_ptr<std::vector<std::string>>(new std::vector<std::string>, let_go);
  texts->reserve(dns::personstring.size());
  lengths_let_go.clear();
  for (auto& entry : dns::personstring) {
    const auto id = static_cast<std::size_t>(entry.first);
    if (id >= lengths_let_go.size()) lengths_let_go.resize(id + 1);
    lengths_let_go[id] = entry.second.size();
    texts->push_back(std::exchange(entry.second, {}));
  }
  for (Formed& formed : formed_texts) formed.known = false;
  return texts;
}

/// With `landed`, the commit is left to a thread of its own while the game goes on, and `landed` is told of it
/// (`Transaction::commit_in_background`). All that was pending is cleared at once, since the game changes it
/// meanwhile; a commit that fails leaves the next save to write everything from memory.
void write_live_set(const Landed& landed) {
  // After a save that let go of the texts of the living, this one makes them all again and fills the list's room anew.
  const bool remakes_the_living = !lengths_let_go.empty();
  Living living;
  KeptLengths kept_lengths;  // of texts in `living`: declared after it, so that its measuring ends first
  auto files = std::make_shared<Files>();  // outlives the transaction, which may still be writing from it
  std::unique_ptr<Transaction> change;
  DeadWritten written;
  auto keeper = std::make_shared<LeadKeeper>();  // filled as the commit stands, perhaps on its own thread
  bool compacting = false;
  // A save that writes the chunks of the dead anew hands the texts of the living to its commit to let go of, and the
  // next one makes them all: their pages go back on a thread of their own once the list holds them, while this one
  // stages the rest of the save. Declared after `living`, so that the texts outlast that thread however the save ends.
  std::shared_future<void> texts_given_back;
  // The records of the dead that changed, measured beside the texts of the living and written once the list of the
  // living is made, when they fill a frame of megabytes.
  std::optional<DeadToWrite> large_dead;
  const auto put_back_texts = [&] {
    if (!texts_given_back.valid()) return living.give_back();
    texts_given_back.wait();
    living.forget();
  };
  try {
    // Beginning the transaction waits for the last save's commit to land, which may still be syncing its files when
    // months follow at once. The texts of the living depend on the game alone, so they are made meanwhile; so are the
    // records measured that the chunks of the dead hold, when they are to be written anew, the living among them
    // before their texts are made. Nothing read before the wait changes as that commit lands: neither the texts kept
    // from the last save, nor what they were made from, nor whether the chunks want writing anew, nor what they hold.
    // What the landing does change (the live set last written, the leads kept, the room of the list) is read only
    // after it; should that commit have failed, this save is written fresh, the chunks of the dead with it.
    const bool may_compact = chunks_want_compacting();
    std::optional<Sets> sets;
    // The list's room that a save writing the chunks of the dead anew gave back is filled again by the save after it,
    // beside the texts of the living that it makes all again: the heap's free room would stay resident beside them.
    if (remakes_the_living) platform::give_back_free_room();
    std::optional<LivingInChunks> living_in_chunks;
    if (may_compact) living_in_chunks.emplace();
    std::optional<CompactedDead> compacted;
    const auto alongside_the_texts = [&] {
      // The lengths of the records that the chunks of the dead written anew hold, much of the work of the save that
      // does it, depend on the game alone, and so do the files written whole but for the list, whose room the landing
      // gives back: in that save they are made while other threads write the living and the last commit lands. The
      // files that the last save made whole are let go as it lands, and the heap's free room is given back after it.
      // What the growing files gain is made after the wait, which the live set's record tells. The frames of the
      // chunks written anew are laid out and written once the list of the living is made, and so is a frame of the
      // dead that changed of megabytes, tens of them in the months after somebody takes on another's feelings: at
      // year 101, written and compressed beside the texts of the living and the list, it raised the save by 50 MB.
      if (may_compact) {
        make_other_whole_files(*files);
        compacted.emplace(&*living_in_chunks);
      }
      change = std::make_unique<Transaction>();
      sets.emplace();
      compacting = may_compact && holds_running_game(sets->live) && sets->compacting;
      if (compacting) {
        // The frames of the chunks written anew, tens of megabytes, take their pages from the system beside the
        // heap, whose free room would stay resident and unused through the commit that compresses them.
        platform::give_back_free_room();
        compacted->copy_from(sets->live);
      } else if (may_compact) {
        compacted.reset();
        living_in_chunks.reset();
      } else if (holds_running_game(sets->live)) {
        DeadToWrite measured = dead_to_write(true);
        if (measured.has_large_frame()) {
          large_dead = std::move(measured);
        } else {
          sets->additions = additions_to(*sets->live.record(), false, sets->additions_written, &measured);
        }
      }
    };
    make_texts_of_the_living(living, [&] {
      // The texts kept from the last save stay as they are until the helpers are done with the others.
      kept_lengths.begin(living.texts);
      try {
        alongside_the_texts();
      } catch (...) {
        kept_lengths.settle();
        throw;
      }
      kept_lengths.wait();
    });
    make_list_of_the_living(*files, living, kept_lengths, [&](std::string& list) {
      // The list of the living is most of what a save writes. Its room is kept for the next save, but through the
      // commit of a save that writes the chunks of the dead anew, which holds their frames and their compressions,
      // and beside a frame of megabytes of the dead that changed, its tens of megabytes are given back once written,
      // and taken again as the next save fills it.
      if (!landed) return;
      if (compacting) {
        change->write_soon_and_give_back("persons_value", live_set, list);
        texts_given_back = living.give_back_pages();
      } else if (large_dead) {
        change->write_soon_and_give_back("persons_value", live_set, list);
      } else {
        change->write_soon("persons_value", live_set, list);
      }
    });
    // Made after the landing let go of the last save's, whose room they take.
    if (!may_compact) make_other_whole_files(*files);
    if (large_dead) {
      sets->additions = additions_to(*sets->live.record(), false, sets->additions_written, &*large_dead);
      large_dead.reset();
    }
    if (compacted) {
      // The list of the living and their texts, tens of megabytes each, are made and handed on to be given back before
      // the frames of the dead take their pages, rather than held beside them.
      sets->compacted = compacted->frames(sets->compacted_written, static_cast<bool>(landed));
      compacted.reset();
      living_in_chunks->write();
    }
    if (!holds_running_game(sets->live) || !stage_next_save(*change, *sets, *files, written, *keeper)) {
      sets->wait_for_checks();
      // A fresh save writes every record of the dead again: the frames made for building on the live set, tens of
      // megabytes, are let go first rather than held beside those.
      sets->compacted.reset();
      keeper = std::make_shared<LeadKeeper>();
      stage_fresh_save(*change, sets->live, *files, written);
    }
    if (!landed) change->commit();
  } catch (const OldChunkChanged&) {
    // The live set is damaged: the next save finds it so, as a save in the background that failed would.
    put_back_texts();
    known_live.reset();
    throw;
  } catch (...) {
    put_back_texts();
    throw;
  }
  clear_pending(living, written);
  if (landed && compacting) change->let_go_as_it_stands(take_texts_of_the_living(texts_given_back));
  if (!landed) {
    known_live = change->record(live_set);
    kept_leads = keeper->leads(*known_live);
    room_of_the_living = std::move(files->at("persons_value"));
    return;
  }
  Transaction::commit_in_background(std::move(change), [files, keeper, landed](Transaction& done,
                                                                               const std::string& failure) {
    room_of_the_living = std::move(files->at("persons_value"));
    if (failure.empty()) {
      known_live = done.record(live_set);
      kept_leads = keeper->leads(*known_live);
    } else {
      known_live.reset();
      kept_leads.clear();
    }
    landed(failure);
  });
}

}  // namespace

void write_live_set() { write_live_set(Landed()); }
bool next_save_remakes_the_living() { return !lengths_let_go.empty(); }
void write_live_set_and_go_on(const Landed& landed) { write_live_set(landed ? landed : [](const std::string&) {}); }

void keep_loaded_lead(const std::string& base, const std::optional<Seal>& backup, const Seal& live, std::string_view lead) {
  Lead kept{.backup = backup, .live = live, .pieces = {Lead::piece_of(lead)}};
  const std::lock_guard lock(loaded_leads_mutex);
  loaded_leads[base] = std::move(kept);
}

void squeeze_the_dead() {
  std::vector<person*> dead;
  for (person& p : dns::persons) {
    if (!p.live() && !p.history.squeezed()) dead.push_back(&p);
  }
  // Squeezing only saves room: where it fails, as when memory runs short, the histories it had not reached stay as they
  // are, and the load or the save that asked for it stands.
  try {
    for_each_index(dead.size(), 64, [&dead](std::size_t at) { dead[at]->history.squeeze(); });
  } catch (const std::exception& error) {
    debug_log(key("histories of the dead left unsqueezed: ", error.what()));
  }
}

void keep_room_of_the_living(std::string list) { room_of_the_living = std::move(list); }

void form_texts_of_the_living(const std::vector<std::size_t>& loaded_lengths) {
  std::vector<person*> living;
  std::vector<std::string*> places;  // in `dns::personstring`, which keeps its order
  living.reserve(dns::personstring.size());
  places.reserve(dns::personstring.size());
  for (auto& entry : dns::personstring) {
    if (person* p = dns::persons.find(entry.first)) {
      living.push_back(p);
      places.push_back(&entry.second);
    }
  }
  std::vector<std::string> texts = stored_texts(living, loaded_lengths);
  std::vector<std::pair<int, Formed>> formed;
  formed.reserve(living.size());
  for (std::size_t at = 0; at < living.size(); ++at) {
    *places[at] = std::move(texts[at]);
    formed.emplace_back(living[at]->id, formed_of(*living[at]));
  }
  note_formed(formed);
}

void forget_texts_of_the_living() {
  formed_texts.clear();
  lengths_let_go.clear();
}

void forget_loaded_leads() {
  const std::lock_guard lock(loaded_leads_mutex);
  loaded_leads.clear();
}

void retire_game() {
  settle();
  const bool was_played = holds_running_game(SaveSet(live_set));
  known_live.reset();
  kept_leads.clear();
  forget_loaded_leads();
  dns::personstring.clear();
  // Both were as large as the retired game's living: the next game's saves make their own.
  std::vector<Formed>().swap(formed_texts);
  std::vector<std::size_t>().swap(lengths_let_go);
  std::string().swap(room_of_the_living);

  Transaction change;
  for (const std::string& suffix : chain) {
    // Matching its record doesn't show that a set can be read: it may be another player's, or a newer version's.
    was_played ? change.retire(SaveSet(suffix)) : change.set_aside(SaveSet(suffix));
  }
  change.commit();
}

}  // namespace save

void root::savebackup1(int bb) {
  using namespace save;
  settle();
  known_live.reset();
  kept_leads.clear();
  if (bb == 0) known_live = SaveSet(live_set).record();
  {
    // The first save builds on the set that loaded, whose growing files the load has just read and summed: what they
    // have beyond the backup's serves it as what a save appended serves the next.
    const std::lock_guard lock(loaded_leads_mutex);
    if (bb == 0) kept_leads = std::move(loaded_leads);
    loaded_leads.clear();
  }

  Transaction change;
  const SaveSet loaded(chain.at(bb));
  for (int rejected = 0; rejected < bb; ++rejected) change.set_aside(SaveSet(chain.at(rejected)));
  if (bb == 0 && !loaded.record()) change.set_aside(loaded);
  // Whether the backup and the outgoing loaded set are whole is read while the loaded set is copied: each is a full
  // read of a set, and none of the three touches a file of another.
  std::optional<SaveSet> backup;
  std::future<bool> backup_is_whole;
  if (bb == 0) {
    // Saves build on the backup's files and only measure them, so this is where hidden damage is found.
    backup.emplace(backup_set);
    backup_is_whole = std::async(std::launch::async, [&backup] { return backup->is_whole(); });
  }
  std::optional<SaveSet> outgoing;
  std::future<bool> outgoing_is_whole;
  if (loaded.suffix() != loaded_set) {
    outgoing.emplace(loaded_set);
    outgoing_is_whole = std::async(std::launch::async, [&outgoing] { return outgoing->is_whole(); });
  }
  if (!known_live) change.copy(loaded, live_set);
  if (outgoing) change.copy(loaded, loaded_set);
  if (backup && !backup_is_whole.get()) change.set_aside(*backup);
  // As `retire` does: a set that can't be read is kept.
  if (outgoing) outgoing_is_whole.get() ? change.remove(*outgoing) : change.set_aside(*outgoing);
  change.commit();
  if (!known_live) known_live = change.record(live_set);
}
