/*
 * Keeps a table from names to operations, filled as Callbacks objects are constructed and searched
 * by send, which picks the overload that fits the argument's kind.
 */
#include "platform/callbacks.h"

#include <map>
#include <vector>

#include "core/error.h"

namespace {

// Created on first use, so it exists even when a static Callbacks object in another source file is
// constructed early.
std::map<std::string, std::vector<Callback>, std::less<>>& registry() {
  static std::map<std::string, std::vector<Callback>, std::less<>> callbacks;
  return callbacks;
}

const Callback* taking(const std::vector<Callback>& overloads, std::size_t kind) {
  for (const Callback& callback : overloads) {
    if (callback.takes == kind) return &callback;
  }
  return nullptr;
}

}  // namespace

Callbacks::Callbacks(std::initializer_list<Callback> entries) {
  for (const Callback& entry : entries) {
    std::vector<Callback>& overloads = registry()[entry.name];
    if (taking(overloads, entry.takes)) fail("the callback \"" + entry.name + "\" is registered twice");
    overloads.push_back(entry);
  }
}

void send(std::string_view name, const Argument& argument) {
  if (name.empty()) return;
  const auto found = registry().find(name);
  if (found == registry().end()) fail("no callback \"" + std::string(name) + "\"");
  const Callback* callback = taking(found->second, argument.index());
  // Falls back to the overload without a parameter: an int sent to a name registered only that way
  // is dropped.
  if (!callback) callback = taking(found->second, 0);
  if (!callback) fail("the callback \"" + std::string(name) + "\" needs another kind of argument");
  callback->call(argument);
}

bool has_callback(std::string_view name) { return registry().contains(name); }
