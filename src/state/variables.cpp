/*
 * Keeps the game's named values in insertion order and stamps each change of the key set, so that
 * a remembered miss in `get_from` can be trusted until a key is added. Saving writes keys and
 * values as two parallel lists, which `setre` joins again by position.
 */
#include "state/variables.h"

#include <atomic>

#include "state/list_json.h"

template <class T>
T Variables<T>::get(std::string_view name) const {
  return entries_.value_or(name, T{});
}

namespace detail {
// The first stamp is 1, which leaves 0 for hints that remember nothing. Relaxed order is enough,
// as only uniqueness matters.
std::uint64_t fresh_keys_stamp() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace detail

template <class T>
void Variables<T>::set(std::string_view name, T value) {
  const int before = entries_.size();
  entries_.set(name, std::move(value));
  // Overwriting a value leaves the size and the stamp alone, so remembered misses stay valid.
  if (entries_.size() != before) keys_stamp_ = detail::fresh_keys_stamp();
}

template <class T>
bool Variables<T>::contains(std::string_view name) const {
  return entries_.contains(name);
}

template <class T>
void Variables<T>::clear() {
  entries_.clear();
  keys_stamp_ = detail::fresh_keys_stamp();
}

template <class T>
std::string Variables<T>::keytojson() const {
  std::vector<std::string> names;
  for (const auto& entry : entries_) names.push_back(entry.first);
  return list_to_json(names);
}

template <class T>
std::string Variables<T>::valuetojson() const {
  std::vector<T> values;
  for (const auto& entry : entries_) values.push_back(entry.second);
  return list_to_json(values);
}

// Both texts are parsed before the store is cleared, so unreadable ones leave it untouched. A
// missing value or repeated key is found later, when the store is already partly refilled.
template <class T>
bool Variables<T>::setre(std::string_view keys, std::string_view values) {
  const auto names = list_from_json<std::string>(keys);
  const auto contents = list_from_json<T>(values);
  if (!names || !contents) return false;
  clear();
  for (std::size_t i = 0; i < names->size(); ++i) {
    if (i >= contents->size() || contains((*names)[i])) return false;
    set((*names)[i], (*contents)[i]);
  }
  return true;
}

template class Variables<int>;
template class Variables<float>;
template class Variables<bool>;
template class Variables<std::string>;

namespace dns {

mydicint ints;
mydicfloat floats;
mydicbool flags;
mydicstring helps;
mydicstring sf;

}  // namespace dns
