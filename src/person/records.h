#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>

#include "person/person.h"

// What the rules do to two or more persons at once. `titled(p)` is in person.h.

/// A person given as a reference or as an id, so that one list may mix the two.
class PersonRef {
 public:
  PersonRef(person& p) : person_(&p) {}
  /// Throws when the id names nobody.
  PersonRef(int id);
  PersonRef(const CircleField& id) : PersonRef(id.value()) {}  // NOLINT(google-explicit-constructor): a link is an id
  person& operator*() const { return *person_; }
  person* operator->() const { return person_; }

 private:
  person* person_;
};

/// Writes one entry to each person in order; somebody listed twice gets it once.
void record_for(std::initializer_list<PersonRef> persons, std::span<const int> entry);
inline void record_for(std::initializer_list<PersonRef> persons, const Record& entry) {
  record_for(persons, std::span<const int>(std::to_address(entry.begin()), static_cast<std::size_t>(entry.size())));
}

/// `record_for({p, lover, head_id}, History::X, titled(p), lover.id)`
template <class... Fields>
void record_for(std::initializer_list<PersonRef> persons, int code, const Fields&... fields) {
  if constexpr (fixed_record<int, Fields...>) {
    const auto entry = record_array(code, fields...);
    record_for(persons, std::span<const int>(entry));
  } else {
    thread_local Record entry;  // copied at once, so its room serves the next entry
    record_for(persons, record_into(entry, code, fields...));
  }
}

/// The commonest entry: [code, a's title, a, b's title, b, more...], written to `a` and then to `b`.
template <class... Fields>
void record_for_both(int code, PersonRef a, PersonRef b, const Fields&... more) {
  record_for({a, b}, code, titled(*a), titled(*b), more...);
}

/// [code, p's title, p, more...], written to `p` alone.
template <class... Fields>
void record_titled(int code, PersonRef p, const Fields&... more) {
  p->addhistory(code, titled(*p), more...);
}

/// Loyalty of `a` toward `b`, then of `b` toward `a`, each spreading to kin.
inline void addlo_both(PersonRef a, PersonRef b, int add, bool canheat = true) {
  a->addlo(b->id, add, false, canheat);
  b->addlo(a->id, add, false, canheat);
}

/// The same without the spreading.
inline void addlo0_both(PersonRef a, PersonRef b, int add, bool canheat = true) {
  a->addlo0(b->id, add, canheat);
  b->addlo0(a->id, add, canheat);
}

/// Love of `a` for `b`, then of `b` for `a`.
inline void addlove_both(PersonRef a, PersonRef b, int add, bool h = false) {
  a->addlove(b->id, add, h);
  b->addlove(a->id, add, h);
}
