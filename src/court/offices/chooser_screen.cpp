/*
 * Runs one chooser panel for several kinds of choice. The `Picker` given to `open_chooser` brings
 * the mode, the texts and the callbacks, and stays in `current` while the panel is in use.
 * Candidates for all pages are worked out at opening, but cards are made by a task once a page is
 * turned to. The holder of a post is chosen through callbacks kept here: the pick waits in
 * `root::temppid` until confirming turns it into a mark.
 */
#include "court/offices/chooser_screen.h"

#include "core/numbers.h"
#include "court/offices/appointments.h"
#include "court/offices/candidates.h"
#include "court/offices/chart_screen.h"
#include "person/person.h"
#include "platform/task.h"
#include "shell/controller.h"
#include "shell/person_card.h"
#include "shell/portraits.h"
#include "shell/tutorial.h"
#include "shell/widgets.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

namespace {

constexpr int cards_per_frame = 5;
constexpr int cards_in_sight = 10;

Picker current;
// Card number n of a page stands for entry n of its list here; `mark_picked_cards` relies on that
// order.
List<IdList> pages;
TaskHandle filling;

Node page_node(int page) { return panel("chooselist1/content")[key("bg", page)]; }

std::string figure(std::string_view label_key, float value) { return join_words(af(label_key), key(to_int(value))); }

std::string skills_of(const person& p) { return figure("skill0", p.skill0()) + "  " + figure("skill1", p.skill1()); }

void tap_card(int id) {
  if (current.mode == Choice::Holder) tutorial::reach(tutorial::step::CandidatePicked);
  current.pick(id);
}

void add_card(Node page, int id) {
  const person& p = who(id);
  const Node card = add_person_card(page, id, "choosemapeopleface");
  const auto tap = [id] { tap_card(id); };
  // The name is a button of its own, so it gets the same handler and a tap on either picks the
  // person.
  card.on_click(tap).set_selected(current.is_picked(id))["namebt"].on_click(tap);
  card["text2"].set_text(skills_of(p));
  card["text3"].set_text(join_words(af("infot8"), language().digits(p.eff)));

  const bool may_love = is_adult(p) && p.checkcanlove(dns::kingid(), true);
  const bool with_loyalty = !dns::flags["rm"];
  card.set("withLove", may_love).set("withLoyalty", with_loyalty);
  if (may_love) showlove(card["text4"], id);
  card["lo"].set_text(af("loyalty"));
  if (with_loyalty) showloyalty(card["text5"], id);
}

/// The tutorial's choice: someone for whom the post is a rise, and who leaves no minister's seat empty.
int model_candidate(const IdList& ids) {
  const int grade = dns::getjobl(dns::ints["tempjob"]);
  for (const int id : ids) {
    // A larger number is a lower grade: for a post of grade 3, someone at 5 would rise. If nobody
    // fits, the first candidate serves, or -1 for an empty page.
    if (who(id).jobl() > grade && !dns::minister1.contains(who(id).job())) return id;
  }
  return ids.at_or(0, -1);
}

/// Makes the cards that a page still lacks: those in sight at once, the rest a few in each frame.
Task fill_page(Node page, IdList ids) {
  // `ids` is the task's own copy, since the task lives on between frames and `pages` may be
  // cleared meanwhile.
  const int model = tutorial::shown() == Overlay::Candidate ? model_candidate(ids) : -1;
  // Starts from the cards already there, so a page closed halfway goes on where it stopped. With
  // 23 candidates it pauses after 10, 15 and 20, and ends at the next check if the page is no
  // longer visible.
  for (int made = page["content"].child_count(); made < ids.size() && page.visible();) {
    const int id = ids[made++];
    add_card(page, id);
    if (id == model) tutorial::aim(Overlay::Candidate, page["content"][key("face", id)]);
    if (made >= cards_in_sight && made % cards_per_frame == 0) co_await next_frame();
  }
}

/// Opens one page and closes the others; -1 closes all.
void turn_to(int open) {
  // Stops the page being filled before another is opened, so that one task at most is making
  // cards.
  filling.cancel();
  const Node chooser = panel("chooselist1");
  for (int page = 0; page < pages.size(); ++page) {
    chooser["content"][key("bt", page)].set_selected(page == open);
    page_node(page).show(page == open);
  }
  chooser["hint"].set_text(open == -1 ? af("choosegroup") : pages[open].empty() ? af("choosenobody") : "");
  // Comes after the page is shown, because `fill_page` makes no cards for a page that isn't
  // visible.
  if (open != -1) filling = start_task(fill_page(page_node(open), pages[open]));
}

void toggle_page(int page) {
  if (page_node(page).shown()) return turn_to(-1);
  if (current.mode == Choice::Holder) tutorial::reach(tutorial::step::CandidateGroupOpened);
  turn_to(page);
}

void mark_picked_cards() {
  for (int page = 0; page < pages.size(); ++page) {
    int index = 0;
    // Goes by the cards, not the list, as a page may be unopened or only partly filled.
    for (const Node card : page_node(page)["content"].children()) {
      card.set_selected(current.is_picked(pages[page][index++]));
    }
  }
}

std::string particulars_of(const person& p, bool with_grade) {
  std::string text = skills_of(p) + "\n" + figure("infot7", p.pre());
  if (!dns::flags["rm"]) text += "  " + join_words(af("loyalty"), key(p.getshowloyalty(dns::kingid())));
  return text + "\n" + station_of(p.id) + (with_grade && p.jobl() > 0 ? language().grade(p.jobl()) : "");
}

// ---- Choosing the holder of a post

void pick_holder(int id) {
  // Set before `show_pick`, which marks the cards by asking `is_picked`, and that compares with
  // `temppid`.
  root::temppid = id;
  const bool bare_grade = id != -1 && who(id).job() < Post::PalaceGuard;
  show_pick(panel("chooselist1/img0"), af("pforjpick"), id, bare_grade);
}

void confirm_holder() {
  tutorial::reach(tutorial::step::HolderConfirmed);
  // Checked again on confirming; a choice that fails closes the chooser without leaving a mark.
  if (may_take_post(root::temppid)) {
    root::settempjob(root::temppid, dns::ints["tempjob"]);
    root::refreshsetjob();
  }
  root::dischoosepforma();
}

void cancel_holder() {
  root::temppid = -1;
  root::dischoosepforma();
}

}  // namespace

void open_chooser(Picker picker) {
  current = std::move(picker);
  const Node chooser = panel("chooselist1").show().on_click(current.cancel);
  chooser["title"].set_text(current.title);
  chooser["closebt"].on_click(current.cancel);
  chooser["bts/backbt"].set_text(af("enterbt")).on_click(current.confirm);
  // Hides all three rows for a start; `show_pick` brings back those the current choice uses.
  for (const char* row : {"img0", "bt0", "bt1"}) chooser[row].hide();

  const int count = candidate_pages(current.mode);
  const Node content = chooser["content"].clear();
  pages.clear();
  for (int page = 0; page < count; ++page) {
    // `root::infoid` is the child the choice is for; in the mode for holders `candidates_for`
    // doesn't use it.
    pages.push_back(candidates_for(current.mode, page, root::infoid));
    const Node tab = content.add("choosergroup", key("bt", page)).set("place", page).set("places", count);
    tab.set_text(key(af(current.page_key, page), " · ", pages[page].size())).on_click([page] { toggle_page(page); });
    content.add("choosemapeoplebg0", key("bg", page));
  }
  turn_to(-1);
}

void show_pick(Node row, const std::string& role, int id, bool with_grade) {
  const bool picked = id != -1;
  row.show().set("filled", picked).set_text(picked ? dns::rename(id) : af("pblank1"));
  row["role"].set_text(role);
  row["about"].set_text(picked ? particulars_of(who(id), with_grade) : "");
  if (picked) root::facecamera2.addface(id, row["Image"]);
  mark_picked_cards();
}

void root::choosepforj(int job) {
  // Set before opening, since both `confirm_holder` and the tutorial's choice read the post from
  // here.
  dns::ints["tempjob"] = job;
  open_chooser({.mode = Choice::Holder,
                .title = dns::rejob0(job, true),
                .page_key = "pforjbt",
                .pick = pick_holder,
                .is_picked = [](int id) { return id == temppid; },
                .confirm = confirm_holder,
                .cancel = cancel_holder});
  // Keeps an earlier pick if that person may still take a post. It must follow `open_chooser`,
  // which hides the row shown here.
  pick_holder(may_take_post(temppid) ? temppid : -1);

  const Node chooser = panel("chooselist1");
  tutorial::aim(Overlay::CandidateGroup, chooser["content/bt0"]);
  tutorial::aim(Overlay::Confirm, chooser["bts/backbt"]);
  // At this step of the tutorial a tap on the chooser itself no longer cancels; the close button
  // still does.
  if (tutorial::reach(tutorial::step::ChooserOpened)) chooser.on_click({});
}

void root::dischoosepforma() {
  // The task goes first, so that it can't add cards to a page that is being cleared.
  filling.cancel();
  pages.clear();
  panel("chooselist1").hide()["content"].clear();
}
