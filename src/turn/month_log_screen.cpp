// The month log: the chronicle writes itself out, a line at a time, under the date of each month that it covers.

#include "core/guard.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/portraits.h"
#include "state/calendar.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "texts/history.h"
#include "turn/chronicle.h"
#include "turn/month_chain_screen.h"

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

/// Adds entries to the page. Lines in a row about one person share a face.
struct Page {
  Node rows;
  std::string date;
  int subject = -1;

  void add(const Record& entry) {
    const std::optional<Segments> line = history::re(entry);
    if (!line) return;
    if (std::string dated = dns::getdate(entry[year_position], entry[month_position]); dated != date) {
      date = std::move(dated);
      subject = -1;
      rows.add("chronicledate")["Text"].set_text(date);
    }
    const Node row = rows.add("chronicleline");
    root::showtextwithbt(row["text1"], without_date(*line, entry));
    const int earlier_subject = std::exchange(subject, first_named(*line));
    if (subject == -1 || subject == earlier_subject) return;
    root::facecamera2.addface(subject, row.set("withFace", true)["Image"]);
  }
};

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
  Page page{panel("alllog/rect"), "", -1};
  for (const Record& entry : entries) {
    guard("month log", [&] { page.add(entry); });
    if (!shows_all) co_await seconds(0.2f);
  }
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
