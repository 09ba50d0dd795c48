#pragma once

#include <string>
#include <string_view>

#include "core/error.h"
#include "core/ordered.h"
#include "core/records.h"

// A value of the wrong type throws instead of aborting. Include RapidJSON only through this header.
#define RAPIDJSON_ASSERT(condition) ((condition) ? void() : fail("unexpected JSON value"))
#define RAPIDJSON_HAS_CXX11_NOEXCEPT 0
#define RAPIDJSON_HAS_STDSTRING 1
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace json {

using Value = rapidjson::Value;
using Document = rapidjson::Document;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

/// Throws on malformed text. Nesting of any depth is safe.
Document parse(std::string_view text);

/// Throws, naming the member, when the object lacks it.
const Value& member(const Value& object, const char* name);
/// Null when the object lacks it.
const Value* find_member(const Value& object, const char* name);

std::string text_of(const Value& string);
Record record_of(const Value& array);
List<Record> records_of(const Value& array);
/// An object whose members are all strings.
OrderedMap<std::string, std::string> texts_of(const Value& object);

void write(Writer& writer, std::string_view text);
void write(Writer& writer, const Record& record);
void write(Writer& writer, RecordView record);
void write(Writer& writer, const List<Record>& records);
void write(Writer& writer, const Records& records);

/// The compact text that `fill(Writer&)` writes.
template <class Fill>
std::string compose(Fill&& fill) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  fill(writer);
  return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace json
