#include "save/encoding.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "core/json.h"
#include "person/person.h"
#include "platform/large_pages.h"
#include "save/threads.h"
#include "state/key.h"
#include "state/list_json.h"
#include "state/persons.h"

namespace save {
namespace {

template <class Range>
std::string array_of(const Range& items) {
  return json::compose([&](json::Writer& out) {
    out.StartArray();
    for (const auto& item : items) json::write(out, item);
    out.EndArray();
  });
}

template <class Item>
std::string items_of(std::span<const Item> items) {
  if (items.empty()) return "";
  std::string text = array_of(items);
  text.back() = ',';
  return text.erase(0, 1);
}

json::Document parse_items(std::string_view items) {
  if (!items.empty() && items.back() != ',') fail("the last item is cut short");
  return json::parse(key("[", items.substr(0, items.empty() ? 0 : items.size() - 1), "]"));
}

std::vector<std::string> texts_in(const json::Value& array) {
  std::vector<std::string> texts;
  for (const json::Value& item : array.GetArray()) texts.push_back(json::text_of(item));
  return texts;
}

}  // namespace

std::vector<std::string> read_text_list(std::string_view text) {
  return texts_in(json::member(json::parse(text), "re"));
}

namespace {

/// Each byte of a word set to `byte`.
constexpr std::uint64_t bytes_of(unsigned char byte) { return std::uint64_t{0x0101010101010101} * byte; }

/// The high bit of each byte of `word` that is zero, and of no other.
constexpr std::uint64_t zero_bytes(std::uint64_t word) {
  return ~(((word & bytes_of(0x7f)) + bytes_of(0x7f)) | word) & bytes_of(0x80);
}

/// The sum of the eight bytes of a word.
constexpr std::size_t sum_of_bytes(std::uint64_t word) {
  constexpr std::uint64_t alternate = 0x00ff00ff00ff00ff;
  const std::uint64_t pairs = (word & alternate) + ((word >> 8) & alternate);  // four sums, none past 510
  return static_cast<std::size_t>((pairs * 0x0001000100010001) >> 48);
}

}  // namespace

// Lists of the living run to tens of megabytes, so the text is taken eight bytes at a time.
std::optional<std::size_t> plainly_quoted_length(std::string_view text) {
  std::uint64_t other_escapes = 0;
  std::size_t quotes = 0;
  std::size_t at = 0;
  const std::size_t words_end = text.size() - text.size() % 8;
  while (at < words_end) {
    std::uint64_t counts = 0;  // of quotes, one a byte, so at most 255 words at a time
    for (const std::size_t end = std::min(words_end, at + 8 * 255); at < end; at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + at, 8);
      counts += zero_bytes(word ^ bytes_of('"')) >> 7;
      // A byte below 0x20 has none of its three high bits set.
      other_escapes |= zero_bytes(word ^ bytes_of('\\')) | zero_bytes(word & bytes_of(0xe0));
    }
    quotes += sum_of_bytes(counts);
  }
  bool other_escape = other_escapes != 0;
  for (; at < text.size(); ++at) {
    other_escape |= text[at] == '\\' || static_cast<unsigned char>(text[at]) < 0x20;
    quotes += text[at] == '"';
  }
  if (other_escape) return std::nullopt;
  return text.size() + quotes + 2;
}

namespace {

char* put_plainly_quoted(char* out, std::string_view text) {
  *out++ = '"';
  for (std::size_t first = 0;;) {
    const std::size_t quote = text.find('"', first);
    const std::string_view run = text.substr(first, quote - first);
    out = std::copy(run.begin(), run.end(), out);
    if (quote == std::string_view::npos) break;
    *out++ = '\\';
    *out++ = '"';
    first = quote + 1;
  }
  *out++ = '"';
  return out;
}

/// The texts quoted as the JSON writer quotes them, between `head` and `tail`, with a comma between each two or, with
/// `comma_after_each`, after each, into the room that `room(length)` gives. Lists of records are tens of megabytes:
/// the texts are measured, and then quoted into their places with their commas, on several threads.
template <class Room>
void quote_into(std::span<const std::string_view> texts, std::string_view head, std::string_view tail,
                  bool comma_after_each, Room room, std::size_t threads,
                  std::span<const std::optional<std::size_t>> measured = {}) {
  const auto for_each_text = [&texts, threads](auto work) {
    constexpr std::size_t grain = 64;
    in_ranges_on(threads, texts.size(), (texts.size() + grain - 1) / grain,
                 [&work](std::size_t, std::size_t first, std::size_t end) {
                   for (std::size_t at = first; at < end; ++at) work(at);
                 });
  };
  std::vector<std::size_t> lengths(texts.size());
  std::vector<std::optional<std::string>> escaped(texts.size());
  for_each_text([&](std::size_t at) {
    if (!measured.empty() && measured[at]) {
      lengths[at] = *measured[at];
    } else if (const std::optional<std::size_t> length = plainly_quoted_length(texts[at])) {
      lengths[at] = *length;
    } else {
      escaped[at] = json::compose([&](json::Writer& writer) { json::write(writer, texts[at]); });
      lengths[at] = escaped[at]->size();
    }
  });
  std::vector<std::size_t> places(texts.size());
  std::size_t length = head.size();
  for (std::size_t at = 0; at < texts.size(); ++at) {
    length += at > 0 && !comma_after_each;
    places[at] = length;
    length += lengths[at] + comma_after_each;
  }
  char* const out = room(length + tail.size());
  std::copy(head.begin(), head.end(), out);
  std::copy(tail.begin(), tail.end(), out + length);
  for_each_text([&](std::size_t at) {
    char* place = out + places[at];
    if (comma_after_each) {
      place[lengths[at]] = ',';
    } else if (at > 0) {
      place[-1] = ',';
    }
    if (escaped[at]) {
      std::copy(escaped[at]->begin(), escaped[at]->end(), place);
    } else {
      put_plainly_quoted(place, texts[at]);
    }
  });
}

void quoted_texts(std::span<const std::string_view> texts, std::string_view head, std::string_view tail,
                  bool comma_after_each, std::string& out, std::size_t threads = save_threads,
                  std::span<const std::optional<std::size_t>> measured = {}) {
  quote_into(
      texts, head, tail, comma_after_each,
      [&out](std::size_t length) {
        if (length > out.capacity()) {
          std::string().swap(out);
          out.reserve(length + length / 16);
        }
        out.resize(length);
        return out.data();
      },
      threads, measured);
}

std::string quoted_texts(std::span<const std::string_view> texts, std::string_view head, std::string_view tail,
                         bool comma_after_each) {
  std::string out;
  quoted_texts(texts, head, tail, comma_after_each, out);
  return out;
}

}  // namespace

FrameText::FrameText(std::size_t size) : room_(new char[size]), size_(size) {
  // The frames of a save that writes thousands of the dead, and of one that writes the chunks anew, run to megabytes
  // each.
  if (size >= std::size_t{4} << 20) platform::use_large_pages(room_.get(), size);
}
FrameText::FrameText(std::shared_ptr<char[]> room, std::size_t at, std::size_t size)
    : room_(std::move(room)), at_(at), size_(size) {}

std::string text_list(std::span<const std::string_view> texts) { return quoted_texts(texts, R"({"re":[)", "]}", false); }
void text_list(std::span<const std::string_view> texts, std::string& room, std::size_t threads,
               std::span<const std::optional<std::size_t>> measured) {
  if (!measured.empty() && measured.size() != texts.size()) fail("texts and their measured lengths differ in number");
  quoted_texts(texts, R"({"re":[)", "]}", false, room, threads, measured);
}

std::string items_text(std::span<const std::string> texts) {
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  return quoted_texts(views, "", "", true);
}
std::string items_text(std::span<const Record> records) { return items_of(records); }
std::string items_text(const Records& records, int first, int count) {
  // A count below zero would write a lone comma, which no reader takes back.
  if (first < 0 || count < 0 || count > records.size() - first) fail("records out of range");
  if (count == 0) return "";
  std::string text = json::compose([&](json::Writer& out) {
    out.StartArray();
    for (int at = first; at < first + count; ++at) json::write(out, records[at]);
    out.EndArray();
  });
  text.back() = ',';
  return text.erase(0, 1);
}
std::vector<std::string> read_text_items(std::string_view items) { return texts_in(parse_items(items)); }

namespace {

/// Items as this program writes them, "[1,-2,3],[],": false, with `records` as it was, for anything else.
bool read_plain_records(std::string_view items, Records& records) {
  Records read;
  read.reserve(static_cast<int>(items.size() / 16), static_cast<int>(items.size() / 4));  // more than enough
  Record record;
  const char* at = items.data();
  const char* const end = at + items.size();
  while (at != end) {
    if (*at++ != '[' || at == end) return false;
    record.clear();
    if (*at == ']') {
      ++at;
    } else {
      for (;;) {
        if (*at == '0' && at + 1 != end && at[1] >= '0' && at[1] <= '9') return false;  // JSON has no leading zero
        int value = 0;
        const auto [past, error] = std::from_chars(at, end, value);
        if (error != std::errc() || past == end) return false;
        record.push_back(value);
        at = past + 1;
        if (*past == ']') break;
        if (*past != ',' || at == end) return false;
      }
    }
    if (at == end || *at++ != ',') return false;
    read.push_back(record);
  }
  records = std::move(read);
  return true;
}

}  // namespace

Records read_record_items(std::string_view items) {
  Records records;
  if (read_plain_records(items, records)) return records;
  return Records(json::records_of(parse_items(items)));
}

std::optional<std::vector<std::string_view>> quoted_items(std::string_view list) {
  constexpr std::string_view head = R"({"re":[)";
  constexpr std::string_view tail = "]}";
  if (!list.starts_with(head) || !list.ends_with(tail) || list.size() < head.size() + tail.size()) return std::nullopt;
  std::string_view rest = list.substr(head.size(), list.size() - head.size() - tail.size());
  std::vector<std::string_view> quoted;
  while (!rest.empty()) {
    if (rest.front() != '"') return std::nullopt;
    std::size_t close = 1;
    for (;; ++close) {
      // By hand: find_first_of looks each character up in the set with a call of its own.
      while (close < rest.size() && rest[close] != '"' && rest[close] != '\\') ++close;
      if (close >= rest.size()) return std::nullopt;
      if (rest[close] == '"') break;
      ++close;  // the escaped character
    }
    quoted.push_back(rest.substr(0, close + 1));
    rest.remove_prefix(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ',' || rest.size() == 1) return std::nullopt;
      rest.remove_prefix(1);
    }
  }
  return quoted;
}

std::string unquoted(std::string_view quoted) {
  const std::string_view inside = quoted.substr(1, quoted.size() - 2);
  std::string text;
  text.reserve(inside.size());
  for (std::size_t first = 0;;) {
    const std::size_t escape = inside.find('\\', first);
    text.append(inside.substr(first, escape - first));
    if (escape == std::string_view::npos) break;
    if (escape + 1 >= inside.size() || inside[escape + 1] != '"') return json::text_of(json::parse(quoted));
    text += '"';
    first = escape + 2;
  }
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) return json::text_of(json::parse(quoted));
  }
  return text;
}

std::size_t escaped_bytes(std::string_view quoted) {
  // The JSON writer writes most control characters as \u00XX, six bytes for one; its other escapes (a quote, a
  // backslash, and \n, \t and the like) are two bytes for one.
  constexpr std::size_t code_escape = 5;
  std::size_t escaped = 0;
  for (std::size_t at = quoted.find('\\'); at != std::string_view::npos; at = quoted.find('\\', at + 2)) {
    const bool code = at + 1 < quoted.size() && quoted[at + 1] == 'u';
    escaped += code ? code_escape : 1;
  }
  return escaped;
}

std::string face_text(const Record& face) { return list_to_json(std::vector<int>(face.begin(), face.end())); }
Record read_face(std::string_view text) { return json::record_of(json::member(json::parse(text), "re")); }

std::string proposal_text(const pro& proposal) {
  Record talks;
  for (const auto& talk : proposal.talk) talks.push_back(talk.second);
  return json::compose([&](json::Writer& out) {
    out.StartObject();
    out.Key("id");
    out.Int(proposal.id);
    out.Key("pid");
    out.Int(proposal.pid);
    out.Key("addf");
    out.Bool(proposal.addf);
    out.Key("content");
    json::write(out, proposal.content);
    out.Key("time");
    out.Int(proposal.time);
    out.Key("_talk_key");
    json::write(out, proposal.talk.keys());
    out.Key("_talk_value");
    json::write(out, talks);
    out.EndObject();
  });
}

pro read_proposal(std::string_view text) {
  const json::Document stored = json::parse(text);
  pro proposal{.id = json::member(stored, "id").GetInt(),
               .pid = json::member(stored, "pid").GetInt(),
               .addf = json::member(stored, "addf").GetBool(),
               .content = json::record_of(json::member(stored, "content")),
               .time = json::member(stored, "time").GetInt()};
  if (proposal.content.empty()) fail("a proposal asks for nothing");
  if (const json::Value* keys = json::find_member(stored, "_talk_key")) {
    const Record members = json::record_of(*keys);
    const Record talks = json::record_of(json::member(stored, "_talk_value"));
    for (int i = 0; i < members.size(); ++i) proposal.talk.set(members[i], talks[i]);
  }
  return proposal;
}

std::string array_text(const Record& ids) {
  return json::compose([&](json::Writer& out) { json::write(out, ids); });
}
std::string array_text(const List<Record>& records) { return array_of(records); }
std::string array_text(const List<List<Record>>& lists) { return array_of(lists); }

std::string order_text(const IdList& ids) {
  Record runs;
  for (int at = 0; at < ids.size();) {
    int count = 1;
    while (at + count < ids.size() && ids[at + count] == ids[at] + count) ++count;
    runs.push_back(ids[at]);
    runs.push_back(count);
    at += count;
  }
  return array_text(runs);
}

IdList read_order(std::string_view text) {
  const Record runs = json::record_of(json::parse(text));
  if (runs.size() % 2 != 0) fail("an order ends in half a run");
  IdList ids;
  for (int at = 0; at < runs.size(); at += 2) {
    const int first = runs[at];
    const int count = runs[at + 1];
    if (first < 0 || count < 1 || count > Persons::max_id + 1 - first || ids.size() + count > Persons::max_id + 1) {
      fail(key("a run of ", count, " ids from ", first, " names nobody"));
    }
    for (int id = first; id < first + count; ++id) ids.push_back(id);
  }
  return ids;
}

std::uint64_t read_draws(std::string_view text) {
  std::uint64_t state = 0;
  const auto [past, error] = std::from_chars(text.data(), text.data() + text.size(), state);
  if (text.empty() || error != std::errc() || past != text.data() + text.size()) fail("the draws are not a number");
  return state;
}

List<List<Record>> read_lists(std::string_view text, int count) {
  const json::Document stored = json::parse(text);
  List<List<Record>> lists;
  for (const json::Value& list : stored.GetArray()) lists.push_back(json::records_of(list));
  if (lists.size() != count) fail(key(lists.size(), " lists instead of ", count));
  return lists;
}

List<Record> read_queue(std::string_view text, int shortest) {
  List<Record> queue = json::records_of(json::parse(text));
  for (const Record& entry : queue) {
    if (entry.size() < shortest) fail("an entry is too short");
  }
  return queue;
}

/// The id of the person whose record, as an item of a chunk, this is: "{\"ni\":[toid,namel,namef,id,...
/// Only its first numbers are read, or the whole item where it does not begin so.
int stored_id(std::string_view item) {
  constexpr std::string_view head = R"("{\"ni\":[)";
  constexpr int id_slot = 3;
  if (item.starts_with(head)) {
    const char* at = item.data() + head.size();
    const char* const end = item.data() + item.size();
    int value = 0;
    for (int slot = 0; slot <= id_slot; ++slot) {
      const auto [past, error] = std::from_chars(at, end, value);
      if (error != std::errc() || past == end || (*past != ',' && (slot < id_slot || *past != ']'))) break;
      if (slot == id_slot) return value;
      at = past + 1;
    }
  }
  const std::vector<std::string> texts = read_text_items(item);
  if (texts.size() != 1) fail("an item is not one record");
  return person::load(texts.front()).id;
}

}  // namespace save
