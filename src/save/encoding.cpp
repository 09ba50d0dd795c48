#include "save/encoding.h"

#include "core/json.h"
#include "state/key.h"
#include "state/list_json.h"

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

/// As the JSON writer would quote it; false, with nothing added, when a character needs more than a backslash.
bool add_quoted_plainly(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  out += '"';
  for (std::size_t first = 0;;) {
    const std::size_t quote = text.find('"', first);
    out.append(text.substr(first, quote - first));
    if (quote == std::string_view::npos) break;
    out += "\\\"";
    first = quote + 1;
  }
  out += '"';
  return true;
}

}  // namespace

std::string text_list(std::span<const std::string_view> texts) {
  std::size_t length = 16;
  for (const std::string_view text : texts) length += text.size() + text.size() / 8 + 3;
  std::string out;
  out.reserve(length);
  out += R"({"re":[)";
  for (const std::string_view text : texts) {
    if (out.back() != '[') out += ',';
    if (!add_quoted_plainly(out, text)) {
      out += json::compose([&](json::Writer& writer) { json::write(writer, text); });
    }
  }
  out += "]}";
  return out;
}

std::string items_text(std::span<const std::string> texts) { return items_of(texts); }
std::string items_text(std::span<const Record> records) { return items_of(records); }
std::vector<std::string> read_text_items(std::string_view items) { return texts_in(parse_items(items)); }
List<Record> read_record_items(std::string_view items) { return json::records_of(parse_items(items)); }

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

}  // namespace save
