#include "save/reader.h"

#include <algorithm>
#include <charconv>
#include <future>
#include <memory>
#include <utility>
#include <unordered_map>

#include "core/json.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/random.h"
#include "person/person.h"
#include "platform/compress.h"
#include "save/changes.h"
#include "save/cipher.h"
#include "save/encoding.h"
#include "save/saving.h"
#include "save/threads.h"
#include "save/writer.h"
#include "state/store.h"

namespace save {
namespace {

constexpr int face_length = 46;
constexpr int shortest_history = 4;
/// About what can be parsed in a frame.
constexpr std::size_t slice_bytes = 1 << 20;
// How an item of a growing file ends. Neither can occur inside one.
constexpr std::string_view text_end = "}\",";
constexpr std::string_view record_end = "],";

/// Splits items that end in `item_end` into runs of about `slice_bytes`, each ending with an item.
std::vector<std::string_view> slices_of(std::string_view items, std::string_view item_end) {
  std::vector<std::string_view> slices;
  for (std::size_t first = 0; first < items.size();) {
    const std::size_t found = items.find(item_end, first + slice_bytes);
    const std::size_t end = found == std::string::npos ? items.size() : found + item_end.size();
    slices.push_back(items.substr(first, end - first));
    first = end;
  }
  return slices;
}

/// The bytes of `count` quoted texts, each followed by a comma, once unquoted: what a save counted of them as it
/// wrote them. `escaped` is what their escapes take.
std::uint64_t text_bytes(std::size_t length, std::size_t count, std::size_t escaped) {
  constexpr std::size_t quotes_and_comma = 3;
  return length - quotes_and_comma * count - escaped;
}

/// Whether a record in the chunks was written of one of the dead. It is only counted, so one that can't be read
/// passes for a record of the living, as it does when the game goes on to pass it over.
bool written_dead(std::string_view item) {
  constexpr std::size_t live_slot = 3;
  item.remove_suffix(1);  // the comma
  try {
    const std::vector<bool> truths = person::parse(unquoted(item)).bools;
    return truths.size() > live_slot && !truths[live_slot];
  } catch (const std::exception&) {
    return false;
  }
}

using HistorySizes = std::unordered_map<int, HistorySize>;

/// Counts the entries of plain lists of numbers, [owner,...],[owner,...], by their owner, reading only the owners
/// and the commas. Throws on any other form.
void count_entries(std::string_view items, HistorySizes& sizes) {
  const char* at = items.data();
  const char* const end = at + items.size();
  while (at != end) {
    if (*at != '[') fail("not a plain list");
    int owner = 0;
    const auto [past, error] = std::from_chars(at + 1, end, owner);
    const char* const close = error == std::errc() ? std::find(past, end, ']') : end;
    if (close == end) fail("not a plain list");
    HistorySize& size = sizes[owner];
    ++size.entries;
    size.values += 1 + static_cast<int>(std::count(past, close, ','));
    at = close + 1;
    if (at != end && *at++ != ',') fail("not a plain list");
  }
}

/// Reads the history chunks once on their own, only to count. Whatever fails is found again, and reported, when the
/// chunks are read for their entries, so this gives up quietly.
HistorySizes count_history(const SaveSet& set, int chunks) {
  HistorySizes sizes;
  try {
    for (int chunk = 0; chunk < chunks; ++chunk) {
      count_entries(platform::decompress(set.read(key(history_series, chunk))), sizes);
    }
  } catch (const std::exception&) {
    return {};
  }
  return sizes;
}

/// Reads a growing file and, with the backup's record, hands what the file has beyond the backup's to the first save
/// (`keep_loaded_lead`): the bytes have just been summed, and that save then only compares the quick sum of what it
/// reads back with theirs. Where the backup's file is not this one's beginning, the save reads and sums the file as ever.
std::string read_growing(const SaveSet& set, const std::string& base, const CommitRecord* backup) {
  if (!backup) return set.read(base);
  const auto older = backup->files.find(base);
  const bool backup_has_it = older != backup->files.end();
  const std::uint64_t head = backup_has_it ? older->second.length : 0;
  std::optional<Seal> head_seal;
  std::string bytes = set.read(base, head, head_seal);
  if (head_seal && (!backup_has_it || *head_seal == older->second)) {
    keep_loaded_lead(base, backup_has_it ? std::optional(older->second) : std::nullopt, set.record()->files.at(base),
                     std::string_view(bytes).substr(head));
  }
  return bytes;
}

/// Records parsed on the helpers, each with what parsing it threw, which is thrown only when its turn comes.
struct ParsedRecords {
  std::vector<person::Parsed> records;
  std::vector<std::exception_ptr> failures;
};

/// Parses `count` records, the text of each given by `text_of(index)`, on the threads of a save.
template <class TextOf>
std::shared_ptr<ParsedRecords> parse_records(std::size_t count, TextOf text_of) {
  auto parsed = std::make_shared<ParsedRecords>();
  parsed->records.resize(count);
  parsed->failures.resize(count);
  for_each_index(count, 16, [&](std::size_t at) {
    try {
      parsed->records[at] = person::parse(text_of(at));
    } catch (...) {
      parsed->failures[at] = std::current_exception();
    }
  });
  return parsed;
}

/// The person of a parsed record, made on the game's thread, where its containers take their stamps. They are
/// copied there too: what a helper made lies in that thread's own heap, which the game would then grow apart from
/// its own and which is not gathered into large pages.
person read_person(ParsedRecords& parsed, std::size_t at) {
  if (parsed.failures[at]) std::rethrow_exception(parsed.failures[at]);
  person::Parsed here = parsed.records[at];
  parsed.records[at] = {};
  person p = person::load(std::move(here));
  if (p.id < 1) fail("a person has no id");
  p.oc = false;
  return p;
}

}  // namespace

std::string Reader::Unpacking::take(const SaveSet& set) { return take_weighed(set).bytes; }

Reader::Unpacking::Unpacked Reader::Unpacking::take_weighed(const SaveSet& set) {
  std::future<Unpacked> next = take_later(set);
  start_ahead(set);
  return wait_for(next);
}

std::future<Reader::Unpacking::Unpacked> Reader::Unpacking::take_later(const SaveSet& set) {
  start_ahead(set);
  std::future<Unpacked> next = std::move(ahead_.front());
  ahead_.pop_front();
  return next;
}

void Reader::Unpacking::start_ahead(const SaveSet& set) {
  constexpr std::size_t depth = 2;  // each is tens of megabytes once unpacked
  for (; ahead_.size() < depth && started_ < files_.size(); ++started_) {
    ahead_.push_back(std::async(std::launch::async, [&set, backup = backup, file = files_[started_]] {
      std::string bytes = read_growing(set, file.base, backup);
      Unpacked unpacked{.bytes = file.packed ? platform::decompress(bytes) : std::move(bytes)};
      if (file.weighed) unpacked.escaped = escaped_bytes(unpacked.bytes);
      return unpacked;
    }));
  }
}

Reader::Reader(std::string suffix, std::string key_id, Purpose purpose)
    : key_id_(std::move(key_id)), purpose_(purpose) {
  steps_.push_back({"load_ints", 0, [this, suffix = std::move(suffix)] { open(suffix); }});
}

void Reader::step() {
  const Step next = std::move(steps_.front());
  steps_.pop_front();
  try {
    next.work();
  } catch (const Failure&) {
    throw;
  } catch (const std::exception& error) {
    debug_log(error.what());
    throw Failure(next.tag + error.what());
  }
  progress_ = std::max(progress_, next.progress);
}

void Reader::read_all() {
  while (!done()) step();
}

void Reader::open(const std::string& suffix) {
  if (!set_.emplace(suffix).exists()) throw Failure("");
  dns::persons.clear();
  dns::personsface.clear();
  dns::onstars.clear();
  if (playing()) {
    forget_all_in_chunks();
    forget_loaded_leads();
    forget_texts_of_the_living();
    if (suffix == live_set && set_->record()) backup_ = SaveSet(backup_set).record();
    if (backup_) unpacking_.backup = &*backup_;
  }

  plan_store("ints", dns::ints, 0.02f);
  plan_store("floats", dns::floats, 0.04f);
  plan_store("helps", dns::helps, 0.06f);
  plan_store("flags", dns::flags, 0.08f);
  if (playing()) plan_store("sf", dns::sf, 0.1f);
  steps_.push_back({"personface_", 0.1f, [this] {
                      if (!playing() && !set_->has(face_file)) return;
                      take_in_slices(read_growing(*set_, face_file, unpacking_.backup), "0personsface_", text_end,
                                     &Reader::take_faces, 0.2f);
                    }});
  steps_.push_back({"persons_", 0.2f, [this] { read_living(0.3f); }});
  unpacking_.plan("persons_value", false);
  plan_dead(0.3f, 0.55f);
  plan_history(0.55f, 0.95f);
  unpacking_.start_ahead(*set_);
  if (playing()) {
    steps_.push_back({"pros_", 0.95f, [this] { read_proposals(); }});
    steps_.push_back({"others_", 0.95f, [this] { read_business(); }});
  }
  steps_.push_back({"others_", 1, [this] { read_stars(); }});
  steps_.push_back({"shape_", 1, [this] {
                      // As the game that wrote the set walked them, the dead among the living.
                      dns::persons.arrange(set_->has(order_file) ? read_order(set_->read(order_file)) : IdList());
                      for (person& p : dns::persons) p.history.shrink_to_fit();  // what growing set aside
                      squeeze_the_dead();
                      playing() ? check_game() : index_browsed_game();
                    }});
  if (playing()) steps_.push_back({"texts_", 1, [this] { form_texts_of_the_living(loaded_lengths_); }});
}

template <class Store>
void Reader::plan_store(const std::string& name, Store& store, float progress) {
  const std::string tag = "load_" + name;
  steps_.push_back({tag, progress, [this, name, tag, &store] {
                      const std::string keys = dns::DecryptDES(set_->read(name + "_key"), key_id_);
                      const std::string values = dns::DecryptDES(set_->read(name + "_value"), key_id_);
                      if (keys.empty() || values.empty()) throw Failure(tag + "_decry");
                      if (!store.setre(keys, values)) throw Failure(tag + "_setre");
                    }});
}

/// Each chunk is parsed on a few threads at once, and its entries are then given to their owners, also on a few.
void Reader::plan_history(float from, float to) {
  const int count = set_->chunk_count(history_series);
  // Each owner's block of history is made its full size at once: grown entry by entry, it would be copied over
  // and over. The count goes on beside the dead, which are read first.
  if (count > 0) {
    history_sizes_ = std::async(std::launch::async, [&set = *set_, count] { return count_history(set, count); });
  }
  for (int number = 0; number < count; ++number) {
    unpacking_.plan(key(history_series, number), true);
    const float reached = from + (to - from) * static_cast<float>(number + 1) / static_cast<float>(count);
    const bool last = number + 1 == count;
    steps_.push_back({key("plog_", number, "_"), from, [=, this] { read_history(number, last, reached); }});
  }
}

void Reader::read_history(int chunk, bool last, float to) {
  if (history_sizes_.valid()) {
    for (const auto& [id, size] : history_sizes_.get()) {
      if (person* owner = dns::persons.find(id)) {
        owner->history.reserve(owner->history.size() + size.entries, owner->history.values() + size.values);
      }
    }
  }
  // Parsed meanwhile unless it is the first.
  const std::shared_ptr<const ParsedHistory> parsed =
      history_ahead_.valid() ? unpacking_.wait_for(history_ahead_) : parse_history(chunk, unpacking_.take(*set_));
  steps_.push_front({key("1plog_", chunk, "_"), to, [this, parsed, chunk, last] {
                       // The next chunk is parsed on helpers while this one's entries are given out.
                       if (!last) {
                         auto parse_next = [chunk, file = unpacking_.take_later(*set_)]() mutable {
                           return parse_history(chunk + 1, file.get().bytes);
                         };
                         history_ahead_ = std::async(std::launch::async, std::move(parse_next));
                       }
                       take_history(*parsed);
                     }});
}

void Reader::take_in_slices(std::string items, const std::string& tag, std::string_view item_end, ItemReader take,
                            float to) {
  const auto text = std::make_shared<const std::string>(std::move(items));
  std::vector<Step> slices;
  for (std::size_t first = 0; first < text->size();) {
    const std::size_t found = text->find(item_end, first + slice_bytes);
    const std::size_t end = found == std::string::npos ? text->size() : found + item_end.size();
    const float reached = progress_ + (to - progress_) * static_cast<float>(end) / static_cast<float>(text->size());
    slices.push_back({tag, reached, [=, this] { (this->*take)(std::string_view(*text).substr(first, end - first)); }});
    first = end;
  }
  steps_.insert(steps_.begin(), slices.begin(), slices.end());
}

void Reader::take_faces(std::string_view items) {
  for (const std::string& text : read_text_items(items)) {
    const Record face = read_face(text);
    const Record* kept = dns::personsface.find(face[0]);
    if (kept && (face.size() < kept->size() || face[1] == 0)) continue;
    dns::personsface.set(face[0], face);
  }
}

/// The records are parsed on the helpers at once; the persons are then made from them a slice at a time.
void Reader::read_living(float to) {
  std::string list = unpacking_.take(*set_);
  std::vector<std::string_view> quoted;
  std::vector<std::string> texts;
  if (std::optional<std::vector<std::string_view>> found = quoted_items(list)) {
    quoted = std::move(*found);
  } else {
    texts = read_text_list(list);  // not as this program writes it: left to the JSON reader, whole
  }
  const bool split = texts.empty();
  const std::size_t count = split ? quoted.size() : texts.size();
  auto sizes = std::make_shared<std::vector<std::size_t>>(count);
  for (std::size_t at = 0; at < count; ++at) (*sizes)[at] = split ? quoted[at].size() : texts[at].size();
  const std::shared_ptr<ParsedRecords> parsed =
      parse_records(count, [&](std::size_t at) { return split ? unquoted(quoted[at]) : std::move(texts[at]); });
  if (playing()) keep_room_of_the_living(std::move(list));

  std::vector<Step> slices;
  for (std::size_t first = 0; first < count;) {
    std::size_t end = first;
    for (std::size_t bytes = 0; end < count && bytes < slice_bytes; ++end) bytes += (*sizes)[end];
    const float reached = progress_ + (to - progress_) * static_cast<float>(end) / static_cast<float>(count);
    slices.push_back({"persons_", reached, [this, parsed, first, end, sizes] {
                        for (std::size_t at = first; at < end; ++at) {
                          take_living(read_person(*parsed, at), (*sizes)[at]);
                        }
                      }});
    first = end;
  }
  steps_.insert(steps_.begin(), slices.begin(), slices.end());
}

void Reader::take_living(person p, std::size_t length) {
  if (playing()) {
    if (!dns::personsface.contains(p.id)) return;
    dns::personstring.set(p.id, {});  // its text is made once the load is read (`form_texts_of_the_living`)
    const auto index = static_cast<std::size_t>(p.id);
    if (index >= loaded_lengths_.size()) loaded_lengths_.resize(std::max(index + 1, 2 * loaded_lengths_.size()));
    loaded_lengths_[index] = length;
  }
  living_.insert(p.id);
  dns::persons.add(std::move(p));
}

/// The chunks keep every record that was ever written of one of the dead; only the newest counts, in the place of
/// the first. So the chunks are first only scanned for ids, each of the dead taking its place at once, and then only
/// the newest records are parsed.
void Reader::plan_dead(float from, float to) {
  const int count = set_->chunk_count(dead_series);
  const float middle = from + (to - from) / 4;
  for (int number = 0; number < count; ++number) {
    unpacking_.plan(key(dead_series, number), true, playing());
    const float reached = from + (middle - from) * static_cast<float>(number + 1) / static_cast<float>(count);
    const bool last = number + 1 == count;
    steps_.push_back({key("zdeadpersons_", number, "_"), reached, [=, this] { index_dead(number, last); }});
  }
  for (int number = 0; number < count; ++number) {
    const float reached = middle + (to - middle) * static_cast<float>(number + 1) / static_cast<float>(count);
    steps_.push_back({key("1zdeadpersons", number, "_"), middle, [=, this] { read_dead(number, reached); }});
  }
}

/// Keeps the records that are the newest so far, so that the chunk is unpacked only once.
void Reader::index_dead(int chunk, bool last) {
  const auto [items, escaped] = unpacking_.take_weighed(*set_);
  try {
    const std::size_t count = index_items(chunk, items);
    if (playing()) {
      count_in_chunks(text_bytes(items.size(), count, escaped));
      note_unpacked_in_chunks(chunk, items.size());
    }
    for (OrderedMap<int, Place>* places : {&newest_, &revived_}) {
      for (auto& entry : *places) {
        Place& place = entry.second;
        if (place.chunk == chunk) place.text.assign(items, place.first, place.end - place.first);
      }
    }
    if (last) note_the_revived();
  } catch (const std::exception& error) {
    // Reported as a record of the wrong shape, as when it is parsed.
    throw Failure(key("1zdeadpersons", chunk, "_") + error.what());
  }
}

std::size_t Reader::index_items(int chunk, std::string_view items) {
  if (items.size() > UINT32_MAX) fail("a chunk is too long");
  std::size_t count = 0;
  for (std::size_t first = 0; first < items.size(); ++count) {
    const std::size_t found = items.find(text_end, first);
    if (found == std::string::npos) fail("the last item is cut short");
    const std::size_t end = found + text_end.size();
    const int id = stored_id(items.substr(first, end - first));
    if (id < 1) fail("a person has no id");
    if (playing()) note_place_in_chunks(id);
    const Place place{chunk, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end)};
    // The chunks keep the old record of one who was brought back to life.
    if (living_.contains(id)) {
      if (playing()) revived_.set(id, place);
    } else {
      if (!newest_.contains(id)) dns::persons.create(id);
      newest_.set(id, place);
    }
    first = end;
  }
  return count;
}

/// A game that saw one of the dead live again went on counting the record of the death among the newest, until the
/// chunks were written anew with the record of the living: so does a load.
void Reader::note_the_revived() {
  for (const auto& [id, place] : revived_) {
    if (written_dead(place.text)) {
      note_revived_in_chunks(id, text_bytes(place.text.size(), 1, escaped_bytes(place.text)));
    }
  }
  revived_.clear();
}

void Reader::read_dead(int chunk, float to) {
  std::vector<Place> places;
  for (auto& entry : newest_) {
    if (entry.second.chunk == chunk) places.push_back(std::move(entry.second));
  }
  if (places.empty()) return;
  std::ranges::sort(places, {}, &Place::first);
  // As a save counts them: the lengths of the texts, unquoted, and what their quoting added, which in the form that
  // this program writes is an escape before each quote.
  std::vector<person::TextLength> lengths(places.size());
  const std::shared_ptr<ParsedRecords> parsed = parse_records(places.size(), [&](std::size_t at) {
    std::string_view item = places[at].text;
    item.remove_suffix(1);  // the comma
    std::string text = unquoted(item);
    lengths[at] = {.bytes = text.size(), .quotes = item.size() - std::min(item.size(), text.size() + 2)};
    std::string().swap(places[at].text);
    return text;
  });

  std::vector<Step> slices;
  for (std::size_t begin = 0; begin < places.size();) {
    std::size_t stop = begin;
    for (std::size_t bytes = 0; stop < places.size() && bytes < slice_bytes; ++stop) {
      bytes += places[stop].end - places[stop].first;
    }
    const float reached = progress_ + (to - progress_) * static_cast<float>(stop) / static_cast<float>(places.size());
    std::vector<person::TextLength> written(lengths.begin() + static_cast<std::ptrdiff_t>(begin),
                                            lengths.begin() + static_cast<std::ptrdiff_t>(stop));
    std::vector<ChunkPlace> at_places;
    for (std::size_t at = begin; at < stop; ++at) at_places.push_back({.chunk = chunk, .at = places[at].first});
    slices.push_back({key("1zdeadpersons", chunk, "_"), reached,
                      [this, parsed, begin, written = std::move(written), at_places = std::move(at_places)] {
                        for (std::size_t at = 0; at < written.size(); ++at) {
                          person& added = dns::persons.add(read_person(*parsed, begin + at));
                          if (playing()) note_in_chunks(added, written[at], at_places[at]);
                        }
                      }});
    begin = stop;
  }
  steps_.insert(steps_.begin(), slices.begin(), slices.end());
}

/// Throws what parsing finds wrong as the failure of the chunk's entries ("1plog_"). What unpacking the chunk threw
/// comes before this is called, and is reported by the step that takes the chunk ("plog_").
std::shared_ptr<const Reader::ParsedHistory> Reader::parse_history(int chunk, const std::string& items) {
  const std::vector<std::string_view> slices = slices_of(items, record_end);
  const auto parsed = std::make_shared<ParsedHistory>(slices.size());
  try {
    for_each_index(slices.size(), 1, [&](std::size_t at) {
      (*parsed)[at] = read_record_items(slices[at]);
      for (const RecordView entry : (*parsed)[at]) {
        if (entry.size() < shortest_history) fail("a history entry is too short");
      }
    });
  } catch (const std::exception& error) {
    debug_log(error.what());
    throw Failure(key("1plog_", chunk, "_") + error.what());
  }
  return parsed;
}

/// Each owner's entries go to it in the order of the chunk. The owners are shared out among the threads, so that
/// each block of history grows on one thread only.
void Reader::take_history(const ParsedHistory& slices) {
  in_ranges(save_threads, save_threads, [&slices](std::size_t share, std::size_t, std::size_t) {
    for (const Records& entries : slices) {
      for (const RecordView entry : entries) {
        if (static_cast<unsigned>(entry[0]) % save_threads != share) continue;
        if (person* owner = dns::persons.find(entry[0])) owner->history.push_back(entry);
      }
    }
  });
}

void Reader::read_proposals() {
  if (!set_->has("pros")) return;
  for (const std::string& text : read_text_list(set_->read("pros"))) {
    const pro proposal = read_proposal(text);
    dns::pros.set(proposal.id, proposal);
  }
}

void Reader::read_business() {
  if (set_->has("apply")) dns::apply = read_lists(set_->read("apply"), 5);
  if (set_->has("tempapply")) dns::tempapply = read_lists(set_->read("tempapply"), 5);
  if (set_->has("cases")) dns::cases = read_lists(set_->read("cases"), 4);
  if (set_->has("gossips")) dns::gossips = read_queue(set_->read("gossips"), 2);
  if (set_->has("events")) dns::events = read_queue(set_->read("events"), 1);
}

void Reader::read_stars() {
  if (!set_->has("onstars")) return;
  const std::string stars = set_->read("onstars");
  if (playing()) debug_log(stars);
  dns::onstars = IdSet(json::record_of(json::parse(stars)));
}

/// The indexes of the parked game mean other persons here, and a browsed game's screens ask them for its ruler and
/// her heir, so it gets its own, as a load builds them.
void Reader::index_browsed_game() {
  dns::jobp.clear();  // or the ruler of the game last browsed would be carried over
  dns::cliveperson();
}

void Reader::check_game() {
  if (!between(dns::ints["month"], 1, 12)) fail("there is no such month");
  for (const auto& entry : dns::personsface) {
    if (entry.second.size() < face_length) fail("a face is too short");
  }
  if (dns::helps.get("savefunc") != month_end_resume) root::forget_resume();
  dns::cliveperson();
  if (!dns::persons.contains(dns::kingid())) throw Failure("nokingid");
  // An older set leaves the generator where it was.
  if (set_->has(draws_file)) seed_random(read_draws(set_->read(draws_file)));
}

}  // namespace save
