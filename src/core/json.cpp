/*
 * Parses JSON text into a RapidJSON document, copies its values into the program's own records and
 * maps, and writes records and text back as JSON. The readers check no types themselves:
 * RapidJSON's assertions, redefined in the header, throw on a mismatch. The list readers and
 * writers go through the single-record ones, and each `write` emits one complete value.
 */
#include "core/json.h"

#include <rapidjson/error/en.h>

namespace json {

Document parse(std::string_view text) {
  Document document;
  // The iterative parser keeps its nesting on the heap, so deep input can't exhaust the call
  // stack. An empty view may hold a null pointer, hence the literal.
  document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(text.empty() ? "" : text.data(),
                                                                                      text.size());
  if (document.HasParseError()) {
    fail("malformed JSON at byte " + std::to_string(document.GetErrorOffset()) + ": " +
         rapidjson::GetParseError_En(document.GetParseError()));
  }
  return document;
}

// The pointer refers into `object`, so it must not outlive it. Of repeated names, the first is
// found.
const Value* find_member(const Value& object, const char* name) {
  const auto found = object.FindMember(name);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

const Value& member(const Value& object, const char* name) {
  const Value* value = find_member(object, name);
  if (!value) fail_missing_key(name);
  return *value;
}

// Passing the length keeps text after an embedded zero character.
std::string text_of(const Value& string) { return {string.GetString(), string.GetStringLength()}; }

Record record_of(const Value& array) {
  Record record;
  record.reserve(static_cast<int>(array.Size()));
  for (const Value& value : array.GetArray()) record.push_back(value.GetInt());
  return record;
}

List<Record> records_of(const Value& array) {
  List<Record> records;
  records.reserve(static_cast<int>(array.Size()));
  for (const Value& value : array.GetArray()) records.push_back(record_of(value));
  return records;
}

OrderedMap<std::string, std::string> texts_of(const Value& object) {
  OrderedMap<std::string, std::string> texts;
  // A repeated name keeps its first place but takes the last value.
  for (const auto& entry : object.GetObject()) texts.set(text_of(entry.name), text_of(entry.value));
  return texts;
}

void write(Writer& writer, std::string_view text) {
  writer.String(text.empty() ? "" : text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void write(Writer& writer, const Record& record) {
  writer.StartArray();
  for (const int value : record) writer.Int(value);
  writer.EndArray();
}

void write(Writer& writer, RecordView record) {
  writer.StartArray();
  for (const int value : record) writer.Int(value);
  writer.EndArray();
}

void write(Writer& writer, const List<Record>& records) {
  writer.StartArray();
  for (const Record& record : records) write(writer, record);
  writer.EndArray();
}

void write(Writer& writer, const Records& records) {
  writer.StartArray();
  for (const RecordView record : records) write(writer, record);
  writer.EndArray();
}

}  // namespace json
