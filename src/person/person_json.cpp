#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "core/decimal.h"
#include "core/json.h"
#include "person/person.h"

// Saved games and the preset cast depend on these positions: a new slot goes at the end.
// clang-format off
const std::array<person::IntSlot, 52> person::int_slots_ = {
    /*  0 */ &person::toid_,     &person::namel,    &person::namef,     &person::id,       &person::age_,
    /*  5 */ &person::birthm,    &person::birthd,   &person::sex,       &person::skill0_,  &person::skill1_,
    /* 10 */ &person::skills0_,  &person::skills1_, &person::prov,      &person::pos,      &person::pleadid,
    /* 15 */ &person::master,    &person::jobl_,    &person::job_,      &person::pjob_,    &person::bl_,
    /* 20 */ &person::pre_,      &person::cha,      &person::illtimer,  &person::fa,       &person::mo,
    /* 25 */ &person::ma,        &person::fa0,      &person::mo0,       &person::par,      &person::waitm,
    /* 30 */ &person::par0,      &person::pfami,    &person::deadyear,  &person::blacknum, &person::pastlife_,
    /* 35 */ &person::nextlife_, &person::oid_,     &person::nid_,      &person::dparn,    &person::rfa,
    /* 40 */ &person::isgen,     &person::mourning, &person::fr0,       &person::fr1,      &person::lookinto,
    /* 45 */ &person::fakeid,    &person::fakeid1,  &person::fakeid2,   &person::ben,      &person::lostmemoryid,
    /* 50 */ &person::marryyear, &person::lpos};
// clang-format on

const std::array<bool person::*, 6> person::bool_slots_ = {&person::oc,    &person::namels, &person::namefs,
                                                           &person::live_, &person::leave_, &person::spare_};

person::IntSlots person::ni() const {
  IntSlots values;
  for (std::size_t slot = 0; slot < values.size(); ++slot) values[slot] = int_slots_[slot].read(*this);
  return values;
}

person::BoolSlots person::nb() const {
  BoolSlots values;
  for (std::size_t slot = 0; slot < values.size(); ++slot) values[slot] = this->*bool_slots_[slot];
  return values;
}

void person::setni(const IntSlots& values) {
  ++standing_writes;  // the post and the rank are among them
  for (std::size_t slot = 0; slot < values.size(); ++slot) int_slots_[slot].write(*this, values[slot]);
  presence_changed();  // the rank is among them
}

void person::setnb(const BoolSlots& values) {
  for (std::size_t slot = 0; slot < values.size(); ++slot) this->*bool_slots_[slot] = values[slot];
  presence_changed();
}

namespace {

/// A stored record as the JSON reader sees it. An absent member reads as empty.
struct JsonRecord {
  json::Document stored;

  bool has(const char* name) const { return json::find_member(stored, name) != nullptr; }
  Record ints(const char* name) const {
    const json::Value* array = json::find_member(stored, name);
    return array ? json::record_of(*array) : Record{};
  }
  template <class Take>
  void each_bool(const char* name, Take take) const {
    for (const json::Value& value : json::member(stored, name).GetArray()) take(value.GetBool());
  }
};

/// A stored record in the form this program writes, {"ni":[1,-2],"nb":[true,false],"_f":[],...}, read without the
/// JSON reader: each member an array of ints, or "nb" of booleans, with no blank, escape, leading zero or name met
/// twice. `read` gives none for anything else, which the JSON reader reads or rejects.
struct PlainRecord {
  struct Member {
    std::string_view name;
    Record values;
  };
  std::vector<Member> members;

  static std::optional<PlainRecord> read(std::string_view text) {
    PlainRecord record;
    const char* at = text.data();
    const char* const end = at + text.size();
    if (at == end || *at++ != '{') return std::nullopt;
    while (at != end && *at != '}') {
      if (!record.members.empty() && *at++ != ',') return std::nullopt;
      if (at == end || *at++ != '"') return std::nullopt;
      const char* const name = at;
      while (at != end && (std::isalnum(static_cast<unsigned char>(*at)) || *at == '_')) ++at;
      Member& member = record.members.emplace_back(Member{std::string_view(name, at - name), {}});
      if (record.find(member.name) != &member) return std::nullopt;
      if (end - at < 3 || *at++ != '"' || *at++ != ':' || *at++ != '[') return std::nullopt;
      const bool bools = member.name == "nb";
      while (at != end && *at != ']') {
        if (!member.values.empty() && *at++ != ',') return std::nullopt;
        if (bools) {
          const std::string_view rest(at, end - at);
          const bool yes = rest.starts_with("true");
          if (!yes && !rest.starts_with("false")) return std::nullopt;
          member.values.push_back(yes);
          at += yes ? 4 : 5;
          continue;
        }
        if (at != end && (*at == '0' || (*at == '-' && end - at > 1 && at[1] == '0'))) {
          // A zero is one digit; JSON has no leading zeros, and -0 is left to it.
          if (*at != '0' || (end - at > 1 && at[1] >= '0' && at[1] <= '9')) return std::nullopt;
        }
        int value = 0;
        const auto [past, error] = std::from_chars(at, end, value);
        if (error != std::errc() || past == end || *past == '.' || *past == 'e' || *past == 'E') return std::nullopt;
        member.values.push_back(value);
        at = past;
      }
      if (at == end) return std::nullopt;
      ++at;  // ]
    }
    if (at == end || ++at != end) return std::nullopt;
    return record;
  }

  const Member* find(std::string_view name) const {
    for (const Member& member : members) {
      if (member.name == name) return &member;
    }
    return nullptr;
  }
  bool has(const char* name) const { return find(name) != nullptr; }
  const Record& ints(const char* name) const {
    static const Record none;
    const Member* member = find(name);
    return member ? member->values : none;
  }
  template <class Take>
  void each_bool(const char* name, Take take) const {
    for (const int value : find(name)->values) take(value != 0);
  }
};

/// Without an index: only the living build theirs, as they join the persons.
template <class Stored>
IdMap read_map(const Stored& stored, const char* keys_name, const char* values_name) {
  return IdMap::unindexed(stored.ints(keys_name), stored.ints(values_name));
}

/// Where a record's text goes: after what a string holds, or into room made for exactly its length.
class IntoString {
 public:
  explicit IntoString(std::string& text) : text_(text) {}
  void append(const char* bytes, std::size_t count) { text_.append(bytes, count); }

 private:
  std::string& text_;
};

class IntoRoom {
 public:
  IntoRoom(char* room, std::size_t size) : at_(room), end_(room + size) {}
  void append(const char* bytes, std::size_t count) {
    if (count > static_cast<std::size_t>(end_ - at_)) fail("a record is longer than it was measured");
    at_ = std::copy_n(bytes, count, at_);
  }
  bool full() const { return at_ == end_; }

 private:
  char* at_;
  char* const end_;
};

/// Writes the record's JSON as the library's compact writer would, without its buffer: the living are all written
/// every month, and most of each record is numbers. With `quoted`, the text is written as a JSON string, as a list
/// of texts holds it: the names of its members hold its only quotes, and nothing else needs an escape.
template <class Target, bool quoted>
class RecordText {
 public:
  explicit RecordText(Target& target) : target_(target) {
    if (quoted) *at_++ = '"';
  }

  void open_array(std::string_view key) {
    if (end_ - at_ < static_cast<std::ptrdiff_t>(key.size()) + 8) flush();
    *at_++ = std::exchange(first_array_, false) ? '{' : ',';
    put_quote();
    at_ = std::copy(key.begin(), key.end(), at_);
    put_quote();
    *at_++ = ':';
    *at_++ = '[';
    first_ = true;
  }
  void close_array() {
    if (at_ == end_) flush();
    *at_++ = ']';
  }
  void number(int value) {
    if (end_ - at_ < 1 + decimal::most_bytes) flush();
    if (!std::exchange(first_, false)) *at_++ = ',';
    at_ = decimal::put(at_, value);
  }
  void truth(bool value) {
    if (end_ - at_ < 6) flush();
    if (!std::exchange(first_, false)) *at_++ = ',';
    const std::string_view word = value ? "true" : "false";
    at_ = std::copy(word.begin(), word.end(), at_);
  }
  void finish() {
    if (end_ - at_ < 2) flush();
    *at_++ = '}';
    if (quoted) *at_++ = '"';
    flush();
  }
  /// The escapes written so far, one before each quote inside a quoted text.
  std::size_t escapes() const { return escapes_; }

 private:
  void put_quote() {
    if (quoted) {
      *at_++ = '\\';
      ++escapes_;
    }
    *at_++ = '"';
  }
  void flush() {
    target_.append(buffer_, static_cast<std::size_t>(at_ - buffer_));
    at_ = buffer_;
  }

  Target& target_;
  bool first_array_ = true;
  bool first_ = true;
  char buffer_[4096];  ///< the text goes here first, and on a buffer at a time
  char* at_ = buffer_;
  char* const end_ = buffer_ + sizeof buffer_;
  std::size_t escapes_ = 0;
};

/// Counts what `RecordText` would write, without writing it.
class RecordLength {
 public:
  void open_array(std::string_view key) {
    length_.bytes += key.size() + 5;  // {"key":[ or ,"key":[
    length_.quotes += 2;
    first_ = true;
  }
  void close_array() { ++length_.bytes; }
  void number(int value) {
    length_.bytes += static_cast<std::size_t>(!std::exchange(first_, false) + decimal::length(value));
  }
  void truth(bool value) { length_.bytes += static_cast<std::size_t>(!std::exchange(first_, false)) + (value ? 4 : 5); }
  void finish() { ++length_.bytes; }
  person::TextLength length() const { return length_; }

 private:
  person::TextLength length_;
  bool first_ = true;
};

template <class Out, class Range>
void write_ids(Out& out, std::string_view name, const Range& ids) {
  out.open_array(name);
  for (const int id : ids) out.number(id);
  out.close_array();
}

template <class Out>
void write_map(Out& out, std::string_view keys, std::string_view values, const IdMap& map) {
  out.open_array(keys);
  map.for_each([&out](const auto& entry) { out.number(entry.first); });
  out.close_array();
  out.open_array(values);
  map.for_each([&out](const auto& entry) { out.number(entry.second); });
  out.close_array();
}

}  // namespace

std::string person::save() const {
  const int containers = 2 * didsave.size() + flags.size() + tags.size() +
                         2 * (loyalty.size() + love.size() + reloyalty.size() + relove.size()) + didwife.size() +
                         cds.size() + cds0.size() + apps.size() + employee.size();
  std::string text;
  text.reserve(64 + 12 * (int_slots_.size() + static_cast<std::size_t>(newer_ints_.size() + containers)));
  save(text);
  return text;
}

void person::save(std::string& text) const {
  IntoString target(text);
  RecordText<IntoString, false> out(target);
  write_stored(out);
}

person::TextLength person::saved_length() const {
  RecordLength out;
  write_stored(out);
  return out.length();
}

void person::save_quoted(char* room, const TextLength& length) const {
  IntoRoom target(room, length.quoted());
  RecordText<IntoRoom, true> out(target);
  write_stored(out);
  if (!target.full()) fail("a record is shorter than it was measured");
  // A length of the right sum can still be wrong in its parts, and the bytes alone say where chunks are cut.
  if (out.escapes() != length.quotes) fail("a record's escapes are not as measured");
}

template <class Out>
void person::write_stored(Out& out) const {
  out.open_array("ni");
  for (const int value : ni()) out.number(value);
  for (const int value : newer_ints_) out.number(value);
  out.close_array();
  out.open_array("nb");
  for (const bool value : nb()) out.truth(value);
  for (const bool value : newer_bools_) out.truth(value);
  out.close_array();
  write_ids(out, "didsave", didsave);
  write_ids(out, "_f", flags);
  write_ids(out, "_t", tags);
  write_map(out, "_l1k", "_l1v", loyalty);
  write_map(out, "_l2k", "_l2v", love);
  write_map(out, "_r1k", "_r1v", reloyalty);
  write_map(out, "_r2k", "_r2v", relove);
  write_ids(out, "_w", didwife);
  write_ids(out, "_s", didsave);
  write_ids(out, "c0", cds);
  write_ids(out, "c1", cds0);
  write_ids(out, "c2", apps);
  write_ids(out, "c3", employee);
  out.finish();
}

person::Parsed person::parse(std::string_view text) {
  Parsed parsed;
  const auto fill = [&parsed](const auto& stored) {
    parsed.ints = stored.ints("ni");
    if (stored.has("nb")) stored.each_bool("nb", [&](bool value) { parsed.bools.push_back(value); });
    parsed.flags = IdSet(stored.ints("_f"));
    parsed.tags = IdSet(stored.ints("_t"));
    parsed.didwife = IdSet(stored.ints("_w"));
    parsed.didsave = stored.ints(stored.has("_s") ? "_s" : "didsave");
    parsed.cds = IdSet(stored.ints("c0"));
    parsed.cds0 = IdSet(stored.ints("c1"));
    parsed.apps = IdSet(stored.ints("c2"));
    parsed.employee = IdSet(stored.ints("c3"));
    parsed.has_feelings = stored.has("_l1k");
    if (parsed.has_feelings) {
      parsed.loyalty = read_map(stored, "_l1k", "_l1v");
      // A dead person's own loyalties are read seldom, mostly through the mirrors of the living: a loaded one's are
      // kept packed (`IdMap::pack`), here on the thread that reads the record, so that their slots are let go of one
      // record at a time rather than all at once after the load.
      static const auto live_at =
          static_cast<std::size_t>(std::ranges::find(bool_slots_, &person::live_) - bool_slots_.begin());
      if (parsed.bools.size() > live_at && !parsed.bools[live_at]) parsed.loyalty.pack();
      parsed.reloyalty = read_map(stored, "_r1k", "_r1v");
      parsed.love = read_map(stored, "_l2k", "_l2v");
      parsed.relove = read_map(stored, "_r2k", "_r2v");
    }
  };
  if (const std::optional<PlainRecord> plain = PlainRecord::read(text)) {
    fill(*plain);
  } else {
    fill(JsonRecord{json::parse(text)});
  }
  return parsed;
}

person person::load(std::string_view text) { return load(parse(text)); }

// Each container is given its own once, in one order, so that a record made here takes the same stamps wherever it
// was parsed.
person person::load(Parsed parsed) {
  person p;
  std::size_t slot = 0;
  for (const int value : parsed.ints) {
    if (slot < int_slots_.size()) {
      int_slots_[slot++].write(p, value);
    } else {
      p.newer_ints_.push_back(value);
    }
  }
  slot = 0;
  for (const bool value : parsed.bools) {
    if (slot < bool_slots_.size()) {
      p.*bool_slots_[slot++] = value;
    } else {
      p.newer_bools_.push_back(value);
    }
  }
  p.flags = std::move(parsed.flags);
  p.tags = std::move(parsed.tags);
  p.didwife = std::move(parsed.didwife);
  p.didsave = std::move(parsed.didsave);
  p.cds = std::move(parsed.cds);
  p.cds0 = std::move(parsed.cds0);
  p.apps = std::move(parsed.apps);
  p.employee = std::move(parsed.employee);
  if (parsed.has_feelings) {
    p.loyalty = std::move(parsed.loyalty);
    p.reloyalty = std::move(parsed.reloyalty);
    p.love = std::move(parsed.love);
    p.relove = std::move(parsed.relove);
  }
  return p;
}
