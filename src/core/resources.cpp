/*
 * Keeps one table from name to bytes for the whole program, which `set_resource` fills and the
 * other functions read.
 */
#include "core/resources.h"

#include "core/ordered.h"

namespace {

// Built on first use, so a call made while other files' globals are still being initialised finds
// it ready.
OrderedMap<std::string, std::string_view>& shipped() {
  static OrderedMap<std::string, std::string_view> resources;
  return resources;
}

}  // namespace

std::string_view resource(std::string_view name) {
  const std::string_view* bytes = shipped().find(name);
  if (!bytes) fail("no resource \"" + std::string(name) + "\"");
  return *bytes;
}

bool has_resource(std::string_view name) { return shipped().contains(name); }

List<std::string> resource_names(std::string_view prefix) {
  List<std::string> names = shipped().keys();
  names.remove_if([prefix](const std::string& name) { return !name.starts_with(prefix); });
  return names;
}

void set_resource(std::string_view name, std::string_view bytes) { shipped().set(name, bytes); }
