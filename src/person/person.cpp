/*
 * Holds setters of the person record that do more than store, and the notices that keep shared
 * state in step with it. Those for age and presence write the field first and then pass the record
 * to `dns::persons`, which thus sees the new value. Edits to a circle go to the shared
 * `circle_log` instead.
 */
#include "person/person.h"

#include <algorithm>
#include <cstddef>

#include "core/numbers.h"
#include "state/codes/event.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

constexpr int MostStarred = 100;
constexpr int HighestSkill = 100 * 100;

int hundredths(float value) { return to_int(value * 100.0f); }

}  // namespace

void person::setage(int years) {
  age_ = years;
  dns::persons.note_age(*this);
  if (job_ == Post::Ruler) root::refreshface();
}

// A link finds its record's id from its own place (`owner_of`), a set of ties from the revision before the id.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(person, id) == sizeof(std::uint64_t) && alignof(person) == 64);
static_assert(offsetof(person, waitm) + sizeof(WeddingWait) <= 64 && offsetof(person, fa) < 64 &&
              offsetof(person, mo) < 64 && offsetof(person, ma) < 64 && offsetof(person, par) < 64);
static_assert(offsetof(person, pos) + sizeof(PlaceInt) <= 64);
#pragma GCC diagnostic pop

void note_place_changed(const void* field) {
  // Rounds down to a multiple of 64, as 0x1030 to 0x1000. That is the record's start only because
  // records are aligned to 64 and the place lies in their first 64 bytes.
  const auto line = reinterpret_cast<std::uintptr_t>(field) & ~std::uintptr_t{63};
  dns::persons.note_place(*reinterpret_cast<const person*>(line));
}

namespace {

void log_circle_edit(ReadMarks marks) {
  // Kept short, but never shorter than `circle_log_reach`: a plan older than the log plans anew.
  if (circle_log.size() > 4096) {
    // Leaves the newest `circle_log_reach + 1` entries. `circle_log_from` grows by the number
    // dropped, so that sum of it and an index still names the same entry.
    const std::size_t dropped = circle_log.size() - (circle_log_reach + 1);
    circle_log.erase(circle_log.begin(), circle_log.begin() + static_cast<std::ptrdiff_t>(dropped));
    circle_log_from += dropped;
  }
  if (circle_log.empty()) {
    circle_log.push_back(marks);
  } else {
    // The last entry is an open one holding `everybody_marks`: an edit puts its own marks there,
    // then opens the next.
    circle_log.back() = marks;
  }
  circle_log.push_back(everybody_marks);
  ++circle_edits;
}

}  // namespace

void note_circle_edit(int owner) { log_circle_edit(read_marks_of(owner)); }

void note_link_edit(int owner) { log_circle_edit(linked_marks_of(owner)); }

void person::setlive(bool value) {
  store(live_, value);
  presence_changed();
}

void person::setleave(bool value) {
  // Tested before the store, while `leave_` holds the old value, so setting true twice announces
  // once.
  if (value && !leave_ && mo != -1 && mo == dns::kingid()) dns::addevent(Event::RulersChildLeft, id);
  store(leave_, value);
  presence_changed();
}

void person::presence_changed() const { dns::persons.note_presence(*this); }

bool person::onstar() const { return id != dns::kingid() && dns::onstars.contains(id); }

void person::setonstar(bool value) {
  if (id == dns::kingid()) return;
  if (!value) {
    dns::onstars.erase(id);
  } else if (dns::onstars.size() >= MostStarred) {
    root::showtip(af("onstarf"));
  } else {
    dns::onstars.insert(id);
  }
}

void person::setskill0(float value) { skill0_ = std::min(hundredths(value), HighestSkill); }
void person::setskill1(float value) { skill1_ = std::min(hundredths(value), HighestSkill); }
void person::setskills0(float value) { skills0_ = hundredths(value); }
void person::setskills1(float value) { skills1_ = hundredths(value); }
void person::setbl(float value) { bl_ = hundredths(value); }
// Clamped before scaling: 150 is stored as 10000.
void person::setpre(float value) { pre_ = hundredths(std::clamp(value, -100.0f, 100.0f)); }

bool is_adult(int id) {
  const person* p = dns::persons.find(id);
  return p && is_adult(*p);
}

Titled titled(int id) { return titled(who(id)); }
