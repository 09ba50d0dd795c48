#include "save/reader.h"

#include <memory>

#include "core/json.h"
#include "core/log.h"
#include "core/numbers.h"
#include "person/person.h"
#include "platform/compress.h"
#include "save/changes.h"
#include "save/cipher.h"
#include "save/encoding.h"
#include "save/saving.h"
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

person read_person(std::string_view text) {
  person p = person::load(text);
  if (p.id < 1) fail("a person has no id");
  p.oc = false;
  return p;
}

}  // namespace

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
  if (playing()) forget_all_in_chunks();

  plan_store("ints", dns::ints, 0.02f);
  plan_store("floats", dns::floats, 0.04f);
  plan_store("helps", dns::helps, 0.06f);
  plan_store("flags", dns::flags, 0.08f);
  if (playing()) plan_store("sf", dns::sf, 0.1f);
  steps_.push_back({"personface_", 0.1f, [this] {
                      if (!playing() && !set_->has(face_file)) return;
                      take_in_slices(set_->read(face_file), "0personsface_", text_end, &Reader::take_faces, 0.2f);
                    }});
  steps_.push_back({"persons_", 0.3f, [this] { read_living(); }});
  plan_series(dead_series, "zdeadpersons_", "1zdeadpersons", text_end, &Reader::take_dead, 0.3f, 0.55f);
  plan_series(history_series, "plog_", "1plog_", record_end, &Reader::take_history, 0.55f, 0.95f);
  if (playing()) {
    steps_.push_back({"pros_", 0.95f, [this] { read_proposals(); }});
    steps_.push_back({"others_", 0.95f, [this] { read_business(); }});
  }
  steps_.push_back({"others_", 1, [this] { read_stars(); }});
  if (playing()) steps_.push_back({"shape_", 1, [this] { check_game(); }});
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

void Reader::plan_series(const std::string& series, const std::string& read_tag, const std::string& parse_tag,
                         std::string_view item_end, ItemReader take, float from, float to) {
  const int count = set_->chunk_count(series);
  for (int number = 0; number < count; ++number) {
    const float reached = from + (to - from) * static_cast<float>(number + 1) / static_cast<float>(count);
    steps_.push_back({key(read_tag, number, "_"), from, [=, this] {
                        take_in_slices(platform::decompress(set_->read(key(series, number))),
                                       key(parse_tag, number, "_"), item_end, take, reached);
                      }});
  }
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

void Reader::read_living() {
  for (std::string& text : read_text_list(set_->read("persons_value"))) {
    person p = read_person(text);
    if (playing()) {
      if (!dns::personsface.contains(p.id)) continue;
      dns::personstring.set(p.id, std::move(text));
    }
    living_.insert(p.id);
    dns::persons.add(std::move(p));
  }
}

void Reader::take_dead(std::string_view items) {
  for (const std::string& text : read_text_items(items)) {
    person p = read_person(text);
    // The chunks keep the old record of one who was brought back to life.
    if (living_.contains(p.id)) continue;
    // A later frame's record of the same person replaces the earlier one.
    const person& added = dns::persons.add(std::move(p));
    if (playing()) note_in_chunks(added);
  }
}

void Reader::take_history(std::string_view items) {
  for (Record& entry : read_record_items(items)) {
    if (entry.size() < shortest_history) fail("a history entry is too short");
    if (person* owner = dns::persons.find(entry[0])) owner->history.push_back(std::move(entry));
  }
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

void Reader::check_game() {
  if (!between(dns::ints["month"], 1, 12)) fail("there is no such month");
  for (const auto& entry : dns::personsface) {
    if (entry.second.size() < face_length) fail("a face is too short");
  }
  if (dns::helps.get("savefunc") != month_end_resume) root::forget_resume();
  dns::cliveperson();
  if (!dns::persons.contains(dns::kingid())) throw Failure("nokingid");
}

}  // namespace save
