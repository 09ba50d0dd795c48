// The view of an archived game: its rulers and, for one of them, the annals and the people of her reign.
#include <algorithm>

#include "person/person.h"
#include "platform/scene.h"
#include "platform/task.h"
#include "save/archive.h"
#include "save/archive_screen.h"
#include "screens/person_screen.h"
#include "shell/history_row.h"
#include "shell/portraits.h"
#include "state/calendar.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

constexpr int no_page = -1;
/// Cards made at the press, more than the page shows at once; the rest follow, so many a frame.
constexpr int cards_at_once = 12;
constexpr int cards_a_frame = 16;
/// Rows of the annals likewise: more than the column shows, then so many a frame.
constexpr int rows_at_once = 16;
constexpr int rows_a_frame = 40;
/// Rulers likewise, each with a portrait.
constexpr int rulers_at_once = 6;
constexpr int rulers_a_frame = 6;

/// The rulers in order of reign.
IdList kings;
/// The reign whose annals are shown.
int shown_reign = 0;

std::string year_text(long long year) {
  const std::string text = dns::getyear(static_cast<int>(year));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string life_span(const person& p) {
  const long long last = p.live() ? dns::ints.get("year") : archive::last_year(p);
  if (last < 1) return "";
  return year_text(last - p.age()) + af("lifespan") + (p.live() ? af("pblank2") : year_text(last));
}

void add_person(Node page, const person& p, int ruler_id) {
  const Node cell = page.add("mpface", key("face", p.id));
  root::facecamera2.addface(p.id, cell["Image"]);
  cell["namebt"].set_text(dns::rename(p.id)).on_click([id = p.id] { root::showinfo(id); });
  cell["text1"].set_text(p.par == ruler_id && dns::has_text(key("pjob", p.pjob())) ? af("pjob", p.pjob())
                                                                                   : p.rejobints());
  cell["text2"].set_text(life_span(p));
}

/// A long reign has hundreds of officials: the page opens with its first cards, and the others follow over the next
/// frames. A page that has gone meanwhile is left.
Task add_rest(Node page, IdList ids, int ruler_id) {
  for (int next = cards_at_once; next < ids.size(); next += cards_a_frame) {
    co_await next_frame();
    if (!page.alive()) co_return;
    for (int i = next; i < std::min<int>(next + cards_a_frame, ids.size()); ++i) add_person(page, who(ids[i]), ruler_id);
  }
}

void fill_page(Node page, const IdList& ids, int ruler_id) {
  for (int i = 0; i < std::min<int>(cards_at_once, ids.size()); ++i) add_person(page, who(ids[i]), ruler_id);
  if (ids.size() > cards_at_once) start_task(add_rest(page, ids, ruler_id));
}

/// Opens one page and closes the others.
void refreshmemoryp(int open_page) {
  const Node column = panel("memory/rrect/content");
  for (int page = 0; page < archive::page_count; ++page) {
    column[key("bt", page, "/add/addtext")].show(page != open_page);
    column[key("bt", page, "/add/subtext")].show(page == open_page);
    column[key("bg", page)].show(page == open_page);
  }
}

void show_pages(int reign) {
  const Node column = panel("memory/rrect/content").clear();
  const auto pages = archive::persons_of(reign, kings);
  for (int page = 0; page < archive::page_count; ++page) {
    const Node header = column.add("mpbt0", key("bt", page)).set_text(af("mpbt", page));
    header["count"].set_text(std::to_string(pages.at(page).size()));
    const Node body = column.add("mpbg0", key("bg", page));
    // A page is filled only when it is first opened.
    header.on_click([page, body, ids = pages.at(page), ruler_id = kings[reign]] {
      if (body.child_count() == 0) fill_page(body, ids, ruler_id);
      refreshmemoryp(body.shown() ? no_page : page);
    });
  }
  refreshmemoryp(no_page);
  panel("memory/rrect").scroll_to_top();
}

TaskHandle annals_filling;  ///< the rows of a long reign's annals that are still to come

/// A long reign's annals run to hundreds of rows: the column opens with its first, and the others follow.
Task add_rest_of_annals(Node annals, archive::AnnalsReader reader) {
  while (!reader.done()) {
    co_await next_frame();
    if (!panel("memory").visible()) co_return;
    for (const Record& entry : reader.read(rows_a_frame)) add_history_row(annals, entry, HistoryStyle::Archive);
  }
}

void refreshmemory(int reign) {
  const Node view = panel("memory");
  const int ruler_id = kings[reign];
  view["title1/bt"].on_click([ruler_id] { root::showinfo(ruler_id); });
  shown_reign = reign;
  for (const Node row : view["lrect/content"].children()) row.set_selected(row.name() == key("bt", reign));

  annals_filling.cancel();
  const Node annals = view["crect/content"].clear();
  archive::AnnalsReader reader(who(ruler_id));
  for (const Record& entry : reader.read(rows_at_once)) add_history_row(annals, entry, HistoryStyle::Archive);
  if (!reader.done()) annals_filling = start_task(add_rest_of_annals(annals, std::move(reader)));
  view["crect"].scroll_to_top();
  show_pages(reign);
}

/// A ruler's row, but for her portrait.
Node add_ruler_row(Node column, int reign) {
  const Node row = column.add("mbt0", key("bt", reign)).on_click([reign] { refreshmemory(reign); });
  row.set_selected(reign == shown_reign);
  const int years = archive::reign_length(reign, reign == kings.size() - 1);
  row["text0"].set_text(dns::rename(kings[reign]));
  row["text1"].set_text(key(af("dname1"), " ", dns::helps.get(key("dyear", reign))));
  row["text2"].set_text(af("dname2") + (years == 1 ? af("memoryoneyear") : key(years, af("date1"))));
  return row;
}

void add_ruler(Node column, int reign) {
  root::facecamera2.addface(kings[reign], add_ruler_row(column, reign)["Image"]);
}

TaskHandle rulers_filling;  ///< the rulers of a long dynasty that are still to come

/// A dynasty of many reigns: the column opens with its first rulers, and the others follow.
Task add_rest_of_rulers(Node column) {
  for (int next = rulers_at_once; next < kings.size(); next += rulers_a_frame) {
    co_await next_frame();
    if (!panel("memory").visible()) co_return;
    for (int reign = next; reign < std::min<int>(next + rulers_a_frame, kings.size()); ++reign) add_ruler(column, reign);
  }
}

void returngame() {
  hide_panel("memory");
  panel("memorylist").show();
}

void fill_titles(Node view) {
  view["title"].set_text(dns::helps.get("dname") + af("dname0"));
  view["bts/backbt"].set_text(af("backbt")).on_click(returngame);
  for (int column = 0; column < 3; ++column) view[key("title", column, "/Text")].set_text(af("memoryt", column));
}

TaskHandle rehearsal;  ///< the first view made out of sight after a load

/// The screen's first opening costs more than any later one: Qt makes its first rows of each kind and shapes the
/// characters of their texts for the first time. After a load the first view is made out of sight instead, a part in
/// each idle frame, and then taken down; the portraits' parts are drawn meanwhile on other threads. It stops as soon
/// as the screen opens, or when another game comes in (see `forget_predynasty`).
///
/// It begins only once the main screen has been up for a moment: made at once, its parts would take the frames in
/// which the player first presses, and the main screen would answer late.
Task rehearse_first_view() {
  constexpr float quiet_after_load = 1.0f;
  co_await seconds(quiet_after_load);
  const Node view = panel("memory");
  if (view.visible()) co_return;
  kings = archive::rulers();
  if (kings.empty()) co_return;
  const int founder = kings[0];
  const auto interrupted = [view, founder] { return view.visible() || !dns::persons.contains(founder); };
  // A first row of a kind costs a few milliseconds, so that a handful of them is a frame's share.
  constexpr int rulers_a_part = 2;
  constexpr int rows_a_part = 4;
  co_await next_frame();
  if (interrupted()) co_return;
  fill_titles(view);
  shown_reign = 0;
  for (int reign = 0; reign < std::min<int>(rulers_at_once, kings.size()); ++reign) {
    if (reign > 0 && reign % rulers_a_part == 0) {
      co_await next_frame();
      if (interrupted()) co_return;
    }
    add_ruler_row(view["lrect/content"], reign);
    root::facecamera2.prepare(kings[reign]);
  }
  const Node annals = view["crect/content"];
  archive::AnnalsReader reader(who(founder));
  while (!reader.done() && annals.child_count() < rows_at_once) {
    co_await next_frame();
    if (interrupted()) co_return;
    for (const Record& entry : reader.read(rows_a_part)) add_history_row(annals, entry, HistoryStyle::Archive);
  }
  co_await next_frame();
  if (interrupted()) co_return;
  show_pages(0);
  co_await next_frame();
  if (interrupted()) co_return;
  for (const char* column : {"lrect", "crect", "rrect"}) view[column].clear();
}

}  // namespace

void root::showmemorycontent() {
  annals_filling.cancel();
  rulers_filling.cancel();
  rehearsal.cancel();
  const Node view = panel("memory").show();
  fill_titles(view);
  for (const char* column : {"lrect", "crect", "rrect"}) view[column].clear().scroll_to_top();

  kings = archive::rulers();
  view["title1/bt"].set_text(af("memoryt10")).show(!kings.empty());
  shown_reign = 0;
  for (int reign = 0; reign < std::min<int>(rulers_at_once, kings.size()); ++reign) add_ruler(view["lrect/content"], reign);
  if (kings.size() > rulers_at_once) rulers_filling = start_task(add_rest_of_rulers(view["lrect/content"]));
  if (!kings.empty()) refreshmemory(0);
}

void root::predynasty() {
  rehearsal.cancel();
  rehearsal = start_task(rehearse_first_view());
}

void root::forget_predynasty() { rehearsal.cancel(); }
