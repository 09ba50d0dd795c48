// The month log: the chronicle writes itself out, a line at a time, under the date of each month that it covers.

#include "core/guard.h"
#include "newgame/portrait.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "state/calendar.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "texts/history.h"
#include "turn/chronicle.h"
#include "turn/month_chain.h"

namespace {

constexpr int year_position = 1;
constexpr int month_position = 2;

bool shows_all = false;    ///< no more pauses, and the next press closes the log
bool written_out = false;  ///< the last entry is on the page
TaskHandle scribe;

/// The date stands once above the entries, and not before each.
Segments without_date(const Segments& line, const Record& entry) {
  const std::string date = dns::getyear(entry[year_position]) + dns::getmonth(entry[month_position]);
  if (line.empty() || !line[0].text.starts_with(date)) return line;
  Segments rest{line[0].text.substr(date.size())};
  for (int i = 1; i < line.size(); ++i) rest.add(line[i]);
  return rest;
}

int first_named(const Segments& line) {
  for (const Segment& segment : line) {
    if (segment.is_name && dns::personsface.contains(segment.id)) return segment.id;
  }
  return -1;
}

void add_line(Node page, const Segments& line) {
  const Node row = page.add("chronicleline");
  root::showtextwithbt(row["text1"], line);
  const int subject = first_named(line);
  row["Image"].show(subject != -1);
  if (subject != -1) root::facecamera2.addface(subject, row["Image"]);
}

void add_entry(Node page, const Record& entry, std::string& last_date) {
  const std::optional<Segments> line = history::re(entry);
  if (!line) return;
  const std::string date = dns::getdate(entry[year_position], entry[month_position]);
  if (date != last_date) page.add("chronicledate")["Text"].set_text(date);
  last_date = date;
  add_line(page, without_date(*line, entry));
}

void label_button() {
  panel("alllog/enterbt").set_text(af(root::onskip ? "skipbt1" : shows_all ? "closebt" : "showallbt"));
}

void close_log() {
  scribe.cancel();
  dns::ongame = true;
  panel("alllog").hide()["rect"].clear();
  dns::allhistory.clear();
  root::addday1();
}

Task write_out(List<Record> entries) {
  const Node page = panel("alllog/rect");
  std::string last_date;
  for (const Record& entry : entries) {
    guard("month log", [&] { add_entry(page, entry, last_date); });
    if (shows_all) continue;
    page.scroll_to_bottom();
    co_await seconds(0.2f);
  }
  page.scroll_to_bottom();
  written_out = true;
  if (root::onskip) {
    co_await seconds(1);
    if (root::onskip) {
      close_log();
      co_return;
    }
  }
  shows_all = true;
  label_button();
}

void press_button() {
  if (root::onskip) {
    root::onskip = false;
    shows_all = written_out;
  } else if (shows_all) {
    return close_log();
  } else {
    shows_all = true;
  }
  label_button();
}

}  // namespace

void root::showalllog0() {
  List<Record> entries;
  guard("month log", [&entries] { entries = turn::chronicle_of_month(); });
  dns::ongame = shows_all = written_out = false;

  const Node log = panel("alllog");
  log["title"].set_text(af("alllog"));
  log["rect"].clear();
  log["quiet"].set_text(af("noevent")).show(entries.empty());
  log["enterbt"].on_click(press_button);
  label_button();
  log.show();
  scribe.cancel();
  scribe = start_task(write_out(std::move(entries)));
}
