/*
 * Keeps finished games in slots on disk and draws rulers, annals and persons from the game that is
 * loaded. A slot is a copy of the live save set, committed together with its label. The label's
 * values are mirrored in dns::sf, where slot_key and is_used look them up, so read_slot_keys
 * should run before a list of slots is shown. A reign's number is an index into the list from
 * rulers(), and persons_of depends on that order.
 */
#include "save/archive.h"

#include <algorithm>
#include <climits>

#include "core/log.h"
#include "core/numbers.h"
#include "person/person.h"
#include "save/transaction.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

namespace archive {
namespace {

constexpr int founder = 1;
// Positions within one history entry, whose code comes fourth; the entry that read() makes up for
// an empty history follows the same layout.
constexpr int year_position = 1;
constexpr int code_position = 3;

/// The runs of history codes that concern the throne and the realm.
constexpr std::pair<int, int> told_codes[] = {{0, 0},     {19, 38},   {51, 53},   {292, 292}, {295, 300}, {312, 313},
                                              {315, 316}, {319, 321}, {324, 324}, {326, 326}, {330, 336}, {343, 343},
                                              {399, 399}, {451, 451}, {563, 564}, {566, 566}, {862, 862}, {864, 864}};

bool is_told(int code) {
  return std::ranges::any_of(told_codes, [code](const auto& run) { return between(code, run.first, run.second); });
}

void set_keys(int slot, const save::Label& label) {
  for (const auto& [name, value] : label) dns::sf[key("memory", slot, name)] = value;
}

int first_year(int reign) { return dns::ints[key("dyear", reign)]; }

/// How many rulers a person descends from through her mothers.
int royal_generation(const person& p) {
  int count = 0;
  const person* mother = dns::persons.find(p.mo);
  // The number of steps is capped at the number of persons, so a circle among the mothers' ids
  // cannot keep the loop running.
  for (int steps = 0; mother && steps < dns::persons.size(); ++steps) {
    count += mother->job() == Post::Ruler;
    mother = dns::persons.find(mother->mo);
  }
  return count;
}

}  // namespace

std::string suffix_of(int slot) { return slot == -1 ? save::stash_set : key("_memory", slot, ".sa"); }

void read_slot_keys() {
  for (int slot = 0; slot < slot_count; ++slot) {
    // The try stands inside the loop so that one unreadable slot is logged and the others are
    // still read. The keys of a slot that fails stay as they were.
    try {
      if (const save::SaveSet set(suffix_of(slot)); set.record()) set_keys(slot, set.record()->label);
    } catch (const std::runtime_error& error) {
      debug_log(error.what());
    }
  }
}

std::string slot_key(int slot, const std::string& name) { return dns::sf.get(key("memory", slot, name)); }

bool is_used(int slot) { return !slot_key(slot, "dname").empty(); }

void fill_slot(int slot, int ending) {
  const std::string suffix = suffix_of(slot);
  const save::Label label{{"dname", dns::helps.get("dname")},
                          {"name", dns::rename(founder)},
                          {"year", std::to_string(dns::ints.get("year"))},
                          {"r", std::to_string(ending)}};
  save::Transaction change;
  const save::SaveSet live(save::live_set);
  // Checked before anything is retired, so the slot's old game is not given up for a live set that
  // does not exist.
  if (!live.exists()) fail("there is no game to archive");
  change.retire(save::SaveSet(suffix));
  change.copy(live, suffix);
  change.record(suffix).label = label;
  change.commit();
  // Set only after the commit: if an earlier step throws, the keys still describe the game that
  // the slot holds.
  set_keys(slot, label);
}

IdList rulers() {
  // By the end of each reign; when two end in one year, the mother comes before the daughter.
  std::vector<std::array<int, 3>> order;
  for (const person& p : dns::persons) {
    // Arrays compare entry by entry, so a living ruler, with INT_MAX, sorts last. If two reigns
    // end in year 50, {50, 2, id} comes before {50, 3, id}: a daughter counts her reigning mother
    // as well as the mother's own forebears.
    if (p.job() == Post::Ruler) order.push_back({p.live() ? INT_MAX : last_year(p), royal_generation(p), p.id});
  }
  std::ranges::sort(order);
  IdList ids;
  for (const auto& entry : order) ids.push_back(entry.back());
  return ids;
}

int reign_length(int reign, bool is_last) {
  // A reign lasts until the next begins, so first years of 12 and 30 give 18. The last reign has
  // no successor and is measured to the current year instead.
  const double end = is_last ? dns::ints.get("year") : first_year(reign + 1);
  return std::max(1, to_int(end - first_year(reign)));
}

List<Record> annals(const person& ruler) { return AnnalsReader(ruler).read(INT_MAX); }

AnnalsReader::AnnalsReader(const person& ruler)
    : ruler_id_(ruler.id), history_(&ruler.history), entries_(ruler.history.size()), next_(ruler.history.begin()) {}

// The ruler is found again by id before history_ is used, since the person may be gone. Growth can
// move the entries and leave next_ dangling, hence the comparison of size.
bool AnnalsReader::unchanged() const {
  const person* ruler = dns::persons.find(ruler_id_);
  return ruler && &ruler->history == history_ && ruler->history.size() == entries_;
}

bool AnnalsReader::done() const { return finished_; }

List<Record> AnnalsReader::read(int count) {
  List<Record> told;
  if (finished_) return told;
  if (!unchanged()) {
    finished_ = true;
    return told;
  }
  // Stops once `count` entries are told. next_ then stands on the first entry not yet looked at,
  // where the next call goes on.
  for (; next_ != history_->end() && told.size() < count; ++next_) {
    if (is_told((*next_)[code_position])) told.push_back(*next_);
  }
  if (next_ != history_->end()) {
    // Remembered across calls: a last batch that finds nothing must not add the "nothing recorded"
    // entry when earlier batches told something.
    told_any_ = told_any_ || !told.empty();
    return told;
  }
  finished_ = true;
  if (!told_any_ && told.empty()) told.push_back({0, 0, 0, History::NothingRecorded});
  return told;
}

std::array<IdList, page_count> persons_of(int reign, const IdList& rulers) {
  const bool is_last = reign == rulers.size() - 1;
  const int began = first_year(reign);
  const int ended = first_year(reign + 1);
  std::array<IdList, page_count> pages;
  for (const person& p : dns::persons) {
    // Comes before the test of dates, so a ruler's spouse is listed whatever the year of death.
    // One person may stand on several pages.
    if (p.par == rulers[reign]) pages[Spouses].push_back(p.id);
    // Both bounds are open: in a reign from 12 to 30, the deaths of years 13 to 29 count. A
    // deadyear below 1 means that no year of death is recorded.
    const bool died_in_reign = p.deadyear >= 1 && p.deadyear > began && p.deadyear < ended;
    if (!(p.live() && is_last) && !died_in_reign) continue;
    if (dns::zongshipjob1.contains(p.pjob())) pages[Clan].push_back(p.id);
    if (p.has_high_grade()) pages[Officials].push_back(p.id);
    if (dns::onstars.contains(p.id)) pages[Starred].push_back(p.id);
  }
  return pages;
}

int last_year(const person& p) {
  if (p.deadyear >= 1) return p.deadyear;
  return p.history.empty() ? 0 : p.history.back()[year_position];
}

}  // namespace archive
