#include "tools/playtest/observer.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include "core/guard.h"
#include "core/json.h"
#include "newgame/portrait_painter.h"
#include "person/person.h"
#include "platform/driver.h"
#include "platform/files.h"
#include "save/saving.h"
#include "save/transaction.h"
#include "screens/ending_screen.h"
#include "state/codes/event.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/realm.h"
#include "state/store.h"
#include "texts/gossip.h"
#include "texts/history.h"
#include "tools/playtest/invariants.h"
#include "turn/chronicle.h"
#include "turn/month_rules.h"

namespace playtest {
namespace {

constexpr int history_code_at = 3;

std::string today() { return key(root::year(), " ", root::month()); }

double median(List<double> values) {
  if (values.empty()) return 0;  // a decade whose every save failed
  std::ranges::sort(values);
  return values[values.size() / 2];
}

/// The record of someone who left the court and lives on under a new name in another record. It stays among the
/// living, ageing but never drawn for death, so that kin may yet recognise the new self and hand it back; the person's
/// own life and death go on in the other record, so counting this one would count the person twice.
bool lives_on_elsewhere(const person& p) { return p.leave() && p.nid() != -1; }

int peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<int>(usage.ru_maxrss / 1024);
}

/// Resident megabytes, as the system counts them.
long resident_megabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6)) / 1024;
  }
  return 0;
}

}  // namespace

void Observer::keep_memory_log(const std::string& path) {
  memory_log_.open(path);
  if (!memory_log_) fail("can't write " + path);
  memory_log_ << "year month resident_mb heap_used_mb heap_free_mb persons panel_items pictures picture_mb\n";
}

/// What the heaps hold beside what the process has resident: their free room is what the allocator keeps.
void Observer::log_memory() {
  if (!memory_log_.is_open()) return;
  const struct mallinfo2 heap = mallinfo2();
  constexpr std::size_t megabyte = 1 << 20;
  memory_log_ << root::year() << ' ' << root::month() << ' ' << resident_megabytes() << ' '
              << (heap.uordblks + heap.hblkhd) / megabyte << ' ' << heap.fordblks / megabyte << ' '
              << dns::persons.size();
  // What the screens hold: every item of the panels made, and the pixels of the pictures published for them.
  int items = 0;
  for (const driver::PanelCensus& panel : driver::census()) items += panel.items;
  const auto [pictures, picture_mb] = driver::published_pictures();
  memory_log_ << ' ' << items << ' ' << pictures << ' ' << static_cast<int>(picture_mb) << '\n' << std::flush;
}

void Observer::log_panels() {
  if (!memory_log_.is_open()) return;
  memory_log_ << "# the panels made at the end: name, shown, items, pictures of their own, MB\n";
  for (const driver::PanelCensus& panel : driver::census()) {
    memory_log_ << "# " << panel.name << ' ' << panel.shown << ' ' << panel.items << ' ' << panel.pictures << ' '
                << panel.picture_mb << '\n';
  }
  const auto [pictures, picture_mb] = driver::published_pictures();
  memory_log_ << "# published " << pictures << ' ' << picture_mb << " MB; portrait parts "
              << static_cast<double>(portrait_parts_bytes()) / (1 << 20) << " MB, portraits painted last "
              << static_cast<double>(painted_portraits_bytes()) / (1 << 20) << " MB\n"
              << std::flush;
}

void Observer::Faults::add(const std::string& fault) {
  if (count++ == 0) first = today() + ": " + fault;
}

Observer::Observer(const std::string& chronicle_path) {
  if (!chronicle_path.empty()) {
    chronicle_.open(chronicle_path);
    if (!chronicle_) fail("can't write " + chronicle_path);
  }
  save::on_saved = [this](double milliseconds) { saved(milliseconds); };
  save::on_landed = [this](bool committed) { landed(committed); };
  save::on_failed = [this](const std::string& report) { failed(report); };
  // Before the removal, so that a kill after it finds the line in the pipe.
  save::on_retiring = [] { std::cout << "retired" << std::endl; };
}

Observer::~Observer() {
  save::on_saved = {};
  save::on_landed = {};
  save::on_failed = {};
  save::on_retiring = {};
}

void Observer::landed(bool committed) {
  if (landing_.empty()) return;
  // Only now does a kill find this save on disk.
  if (committed) {
    std::cout << "saved " << landing_.front().date << " in " << std::round(landing_.front().milliseconds * 10) / 10
              << " ms" << std::endl;
    failures_in_a_row_ = 0;
  } else {
    std::cout << "save failed " << landing_.front().date << std::endl;
    failed_saves_.add("the save of " + landing_.front().date + " did not commit");
    ++failures_in_a_row_;
  }
  landing_.pop_front();
}

void Observer::saved(double milliseconds) {
  landing_.push_back({today(), milliseconds});
  month_passed(&milliseconds);
}

void Observer::failed(const std::string& report) {
  std::cout << "save failed " << today() << std::endl;
  failed_saves_.add("save failed: " + report);
  ++failures_in_a_row_;
  month_passed(nullptr);
}

void Observer::month_passed(const double* save_milliseconds) {
  const double rules_ms = turn::take_rules_milliseconds();
  const int date = root::year() * 12 + root::month();
  const int last_date = std::exchange(last_date_, date);
  if (date < last_date) {
    ++endings_[std::clamp(root::gameovernum, 0, 4)];
    if (!decades_.empty()) ++decades_.back().endings;
    newborns_.clear();  // the next game numbers its persons afresh
    std::cout << "ended " << root::gameovernum << " after " << last_date / 12 << " years" << std::endl;
  }
  if (last_date == -1 || date <= last_date) return;

  if (months_++ % 120 == 0) {
    if (!decades_.empty()) print(decades_.back());
    List<double> ages;
    int former_selves = 0;
    for (const int id : dns::liveperson) {
      const person& p = dns::persons.at(id);
      if (lives_on_elsewhere(p)) {
        ++former_selves;
      } else {
        ages.push_back(p.age());
      }
    }
    decades_.push_back({root::year(), dns::liveperson.size(), former_selves, dns::persons.size(), root::money(),
                        ages.empty() ? 0 : static_cast<int>(median(ages)),
                        ages.empty() ? 0 : static_cast<int>(std::ranges::max(ages))});
  }
  for (const int id : dns::liveperson) {
    if (dns::persons.at(id).age() == 0 && newborns_.insert(id).second) ++decades_.back().births;
  }
  for (const Record& event : dns::events) {
    decades_.back().wars += event[0] == Event::WarDeclared;
    decades_.back().battles += event[0] == Event::Battle;
  }
  log_memory();
  decades_.back().rules_ms.push_back(rules_ms);
  if (save_milliseconds) decades_.back().save_ms.push_back(*save_milliseconds);
  read_records();
}

/// Words every record of the month, since the screens show only a few of them.
void Observer::read_records() {
  for (const Record& entry : dns::allhistory) {
    history_codes_.insert(entry[history_code_at]);
    history::re(entry);
  }
  for (const Record& entry : dns::gossips) {
    gossip_codes_.insert(entry[gossip::CodeAt]);
    if (!dns::liveperson.empty()) gossip::re(dns::liveperson.front(), entry);
  }
  for (const Record& event : dns::events) event_codes_.insert(event[0]);
  if (!chronicle_.is_open()) return;
  for (const Record& entry : turn::chronicle_of_month()) {
    if (const auto line = history::re(entry)) chronicle_ << plain_text(*line) << '\n';
  }
}

void Observer::inspect() {
  save::settle_if_done();
  if (last_date_ == -1) last_date_ = root::year() * 12 + root::month();
  if (std::exchange(last_ruler_, dns::kingid()) != dns::kingid()) ++reigns_;
  for (const std::string& fault : broken_invariants()) violations_.add(fault);
  if (whims) note_whims(whims_file, whims());
}

// Written aside and then put in place, so that a kill or a full disk leaves the last note whole; and a note that can't
// be written only leaves a later run to whims of its own, which is no reason to end this one.
void Observer::note_whims(const char* file, const std::string& whims) {
  const std::string draft = std::string(file) + ".new";
  try {
    platform::write_file(draft, today() + "\n" + whims);
    platform::rename_file(draft, file);
  } catch (const platform::FileError&) {
  }
}

std::string Observer::whims_of_today(const char* file) {
  if (!platform::file_exists(file)) return "";
  const std::string text = platform::read_file(file);
  const std::string date = today() + "\n";
  return text.starts_with(date) ? text.substr(date.size()) : "";
}

/// A decade's figures as it closes, so that a long run can be read before it ends.
void Observer::print(const Decade& decade) {
  std::cout << "decade from " << decade.year << ": living " << decade.living << ", former selves "
            << decade.former_selves << ", median age " << decade.median_age << ", oldest " << decade.oldest
            << ", births " << decade.births << ", rules " << median(decade.rules_ms) << " ms, save "
            << median(decade.save_ms) << " ms" << std::endl;
}

void Observer::note_stuck(const std::string& where) { stuck_.add(where); }

bool Observer::report() {
  save::settle();
  // A failed save is an error of the run, though the game only tells the player and goes on.
  const Faults errors{caught_errors().count + failed_saves_.count,
                      caught_errors().count > 0 ? caught_errors().first : failed_saves_.first};
  const struct {
    const char* name;
    Faults faults;
  } kinds[] = {{"errors", errors},
               {"missing_texts", {dns::missing_texts.count, dns::missing_texts.first_key}},
               {"stuck", stuck_},
               {"violations", violations_}};
  for (const auto& [name, faults] : kinds) {
    if (faults.count > 0) std::cout << "first of the " << name << ": " << faults.first << '\n';
  }
  std::cout << json::compose([&](json::Writer& out) {
    const auto count = [&out](const char* name, int value) { out.Key(name), out.Int(value); };
    const auto time = [&out](const char* name, const List<double>& values) {
      out.Key(name), out.Double(median(values));
    };
    out.SetMaxDecimalPlaces(1);
    out.StartObject();
    count("months", months_);
    count("failed_saves", failed_saves_.count);
    for (const auto& [name, faults] : kinds) count(name, faults.count);
    count("reigns", reigns_);
    // Bankrupt, no heir, overthrown, conquered, and a new game that the player chose.
    out.Key("endings");
    out.StartArray();
    for (const int ending : endings_) out.Int(ending);
    out.EndArray();
    count("history_codes", static_cast<int>(history_codes_.size()));
    count("peak_mb", peak_megabytes());
    out.Key("decades");
    out.StartArray();
    for (const Decade& decade : decades_) {
      out.StartObject();
      count("year", decade.year);
      count("living", decade.living);
      count("former_selves", decade.former_selves);
      count("persons", decade.persons);
      count("money", decade.money);
      count("median_age", decade.median_age);
      count("oldest", decade.oldest);
      count("births", decade.births);
      count("wars", decade.wars);
      count("battles", decade.battles);
      count("endings", decade.endings);
      time("rules_ms", decade.rules_ms);
      time("save_ms", decade.save_ms);
      out.EndObject();
    }
    out.EndArray();
    out.EndObject();
  }) << std::endl;
  return std::ranges::all_of(kinds, [](const auto& kind) { return kind.faults.count == 0; });
}

void Observer::write_codes(const std::string& path) {
  // What was written before the first month, at the founding, stands only in the histories.
  for (const person& p : dns::persons) {
    for (const Record& entry : p.history) history_codes_.insert(entry[history_code_at]);
  }
  std::ofstream file(path);
  for (const auto& [kind, codes] :
       {std::pair{"history", &history_codes_}, {"gossip", &gossip_codes_}, {"event", &event_codes_}}) {
    file << kind;
    for (const int code : *codes) file << ' ' << code;
    file << '\n';
  }
  if (!file.flush()) fail("can't write " + path);
}

}  // namespace playtest
