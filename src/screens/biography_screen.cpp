#include "screens/biography_screen.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/numbers.h"
#include "person/person.h"
#include "platform/task.h"
#include "shell/controller.h"
#include "shell/history_row.h"
#include "shell/person_card.h"
#include "shell/portraits.h"
#include "state/calendar.h"
#include "state/codes/history.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

namespace {

enum Field { Year = 1, Month = 2, Code = 3 };

bool hlolog = true;  ///< changes of loyalty are left out

struct Biography {
  int id = -1;
  bool by_month = false;
  // Pages are counted in years, or in months from the first of year 0.
  int first_page = 0;
  int last_page = 0;
  int page = 0;
  List<Record> entries;  ///< of this page
  int entries_shown = 0;
  /// Where each page's entries stand in the history, read once when the book opens: an old ruler's history holds
  /// hundreds of thousands, and turning a page reads only that page's.
  std::map<int, std::vector<int>> pages;
  int indexed = 0;  ///< the length of the history when it was read

  int page_of(const Record& entry) const { return by_month ? entry[Year] * 12 + entry[Month] - 1 : entry[Year]; }
} book;

void index_pages(const person& p) {
  book.pages.clear();
  book.indexed = p.history.size();
  std::vector<int>* last = nullptr;  // entries come mostly in order, so the page is nearly always the last one's
  int last_page = 0;
  int at = 0;
  for (const Record& entry : p.history) {  // in order: each entry is unpacked once
    const int i = at++;
    if (entry.empty()) continue;
    const int page = book.page_of(entry);
    if (!last || page != last_page) {
      last = &book.pages[page];
      last_page = page;
    }
    last->push_back(i);
  }
}

std::string page_title() {
  if (!book.by_month) return dns::getyear(book.page);
  const int month = (book.page % 12 + 12) % 12;
  return dns::getdate((book.page - month) / 12, month + 1);
}

bool is_left_out(const Record& entry) {
  return is_one_of(entry[Code], History::LoyaltyRose, History::LoyaltyFell) &&
         (hlolog || !dns::ongame || dns::flags["rm"]);
}

void show_rows(int count) {
  const int end = std::min(book.entries.size(), book.entries_shown + count);
  while (book.entries_shown < end) add_history_row(panel("infolog/rect"), book.entries[book.entries_shown++]);
}

void show_more_rows() { show_rows(dns::infonum); }

TaskHandle rest_of_page;  ///< the rows of a page's first batch that come after the first screenful

/// A page opens with the rows that fill the view; the rest of its first batch follows in the next frame.
Task show_rest_of_batch() {
  co_await next_frame();
  if (panel("infolog").visible()) show_rows(dns::infonum - book.entries_shown);
}

void empty_page() {
  rest_of_page.cancel();
  panel("infolog/rect").clear();
  book.entries.clear();
  book.entries_shown = 0;
}

void fill_page() {
  empty_page();
  panel("infolog/pagetext").set_text(page_title());
  const person& p = who(book.id);
  if (book.indexed != p.history.size()) index_pages(p);
  if (const auto found = book.pages.find(book.page); found != book.pages.end()) {
    for (const int i : found->second) {
      Record entry = p.history[i];
      if (!is_left_out(entry)) book.entries.push_back(std::move(entry));
    }
  }
  if (book.entries.empty()) book.entries.push_back({0, 0, 0, History::NothingHappened});
  constexpr int screenful = 16;
  show_rows(screenful);
  if (book.entries_shown < book.entries.size()) rest_of_page = start_task(show_rest_of_batch());
  panel("infolog/rect").scroll_to_top();
}

void turn_page(int step) {
  book.page += step;
  if (book.page > book.last_page) book.page = book.first_page;
  if (book.page < book.first_page) book.page = book.last_page;
  fill_page();
}

/// False when there is nothing to read.
bool find_first_and_last_page(const person& p) {
  index_pages(p);
  if (book.pages.empty()) return false;
  book.first_page = book.pages.begin()->first;
  book.last_page = book.pages.rbegin()->first;
  return true;
}

void label_loyalty_switch() { panel("infolog/lobt").set_text(af(hlolog ? "lobt0" : "lobt1")); }

void flip_loyalty_switch() {
  hlolog = !hlolog;
  label_loyalty_switch();
  fill_page();
}

}  // namespace

void root::showinfohistory() {
  const person& p = who(infoid);
  book.id = p.id;
  book.by_month = p.id == dns::kingid();
  const bool has_pages = find_first_and_last_page(p);
  const bool has_switch = book.by_month && !dns::flags["rm"];
  if (!has_switch) hlolog = true;

  const Node pages = panel("infolog").show();
  pages["line/title"].set_text(dns::rename(p.id));
  pages["line/station"].set_text(station_of(p.id));
  facecamera0.addface(p.id, pages["line/Image"].set_sprite(""));
  pages["prebt"].show(has_pages).on_click([] { turn_page(-1); });
  pages["nextbt"].show(has_pages).on_click([] { turn_page(1); });
  pages["lobt"].show(has_switch && has_pages).on_click(flip_loyalty_switch);
  label_loyalty_switch();
  pages["rect"].on_scroll_end(show_more_rows);
  pages["backbt"].on_click([pages] {
    pages.hide();
    empty_page();
    book.pages.clear();
    book.indexed = 0;
  });

  book.page = book.last_page;
  if (has_pages) return fill_page();
  empty_page();
  pages["pagetext"].set_text(af("infolognone"));
}
