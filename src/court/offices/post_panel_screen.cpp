/*
 * Lets the player pick a post for the shown person in the panel "infoalljob". The choice lives in
 * the person's `tempjob` until it is confirmed: a click on a post, a quick move or a transfer
 * changes that mark, and `refresh` redraws the title, the moves and the list from it. The list
 * object is made anew for each use, so the state shared between calls is the marks, `root::infoid`
 * and `root::ontofaceact`. `root::infoact7` clears old marks before the first `refresh`, and
 * hiding the panel clears them again.
 */
#include "court/offices/post_panel_screen.h"

#include "core/numbers.h"
#include "court/offices/appointments.h"
#include "court/offices/post_list_screen.h"
#include "court/offices/post_screen.h"
#include "court/offices/promotion.h"
#include "person/person.h"
#include "screens/audience_screen.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

/// Title codes above this are borrowed from kin.
constexpr int last_own_title = 29'999;

void refresh();

// Looked up at each call, because the handlers are wired once and must act on whoever is shown at
// the time of the click.
person& subject() { return who(root::infoid); }

/// Replaces every mark by this one.
void mark_only(int post) {
  dns::cjobnum();
  subject().tempjob = post;
}

/// The same, and the last holder of a post that is full without the subject has to make way.
void mark_with_seat(int post) {
  mark_only(post);
  const int seats = dns::post_row(post).seats;
  // No seats means no limit. With 2 seats and 2 holders, a newcomer displaces one of them; a
  // subject who is already one of the two displaces nobody.
  const bool full = seats > 0 && dns::post_holders(post).size() >= seats;
  if (full && post != subject().job()) displace_last_holder(post, root::infoid);
}

void choose_post(int post) {
  mark_with_seat(post);
  refresh();
}

PostList posts() { return {panel("infoalljob"), choose_post, root::infoid}; }

void turn_to_pending_post() {
  const int post = subject().tempjob;
  if (dns::getjobt(post) == -1) return;
  posts().open(dns::getjobt(post));
  panel("infoalljob/content")[key("jbt", post)].reveal();
}

/// Lets a search move the subject on from the pending post. When it finds nothing, what it leaves is marked afresh.
template <class Search>
void transfer(Search search) {
  // The argument is copied before the marks are cleared, so the pending post survives while every
  // other mark goes. The search relies on both that and the run of `dns::ctempjobnum` after it.
  mark_only(subject().tempjob);
  dns::ctempjobnum();
  search();
  // Marks afresh from whatever the search left in `tempjob`, so a post found by a search goes
  // through the same seat check as a clicked one.
  choose_post(subject().tempjob);
  turn_to_pending_post();
}

void transfer_to_court() {
  transfer([] { root::tocjob(root::infoid); });
}

void offer_provinces_or_armies() {
  const Node list = panel("postinglist").show();
  const auto close = [list] { list.hide(); };
  list.on_click(close)["closebt"].on_click(close);
  list["title"].set_text(af("infojobbt3"));
  const Node content = list["content"].clear();
  const bool military = subject().isgen == 1;
  // Armies are numbered 0 and 1 and provinces 1 to 9, as `root::topjob` takes them.
  for (int place = military ? 0 : 1; place <= (military ? 1 : 9); ++place) {
    const Node button = content.add("postingbt", key("bt", place));
    button.set_text(military ? af("army", place) + af("army") : af("province", place)).on_click([list, place] {
      list.hide();
      // The grade is that of the post pending at the click, which `transfer` has just marked
      // again. Only the place is fixed when the button is made.
      transfer([place] { root::topjob(root::infoid, place, dns::getjobl(subject().tempjob)); });
    });
  }
}

// From `Post::Heir` up, the pending post's own grade counts. A dismissal counts as 0, and any
// other mark leaves the person at the grade already held.
int pending_grade() {
  const int post = subject().tempjob;
  if (post >= Post::Heir) return dns::getjobl(post);
  return post == Post::Dismissed ? 0 : subject().jobl();
}

// The number picks both the key and the label of a button. Moves made by `marking` displace
// nobody, unlike a click in the list.
void offer_quick_moves(Node moves) {
  const auto offer = [moves](int number, Node::Handler action) {
    moves.add("rrectlistbt", key("bt", number)).set_text(af("infojobbt", number)).on_click(std::move(action));
  };
  const auto marking = [](int post) {
    return [post] {
      mark_only(post);
      refresh();
    };
  };
  const int post = subject().tempjob;
  const int grade = pending_grade();
  if (grade >= 4 && is_province_post(post) && dns::rejobstate(post) != Post::Governor) offer(2, transfer_to_court);
  if (grade >= 4 && between(post, Post::Heir, Post::Academician)) offer(3, offer_provinces_or_armies);
  // Grade 0 or 7 gets these three moves, grade 3 does not.
  if (!between(grade, 1, 5) && post != Post::Academician) {
    offer(4, marking(Post::Academician));
    offer(5, marking(Post::NorthCaptain));
    offer(6, marking(Post::SouthCaptain));
  }
  if (grade >= 1) offer(7, marking(Post::Dismissed));
}

void refresh() {
  // A follow-up left by `confirm` must not outlast the player's going on to choose something else.
  root::ontofaceact.clear();
  person& p = subject();
  // Comes before the quick moves and the list, which work from the mark: without one, the present
  // post stands in as the pending one.
  if (p.tempjob == Post::Unchanged) p.tempjob = p.job();
  const Node sheet = panel("infoalljob");
  const std::string title = p.rejobint(true) <= last_own_title ? p.rejobints(true) : af("pblank1");
  sheet["rrect/lists"].set_text(af("infoalljobt0") + "<color=vermilion>" + title + "</color>");
  offer_quick_moves(sheet["rrect/content"].clear());
  dns::ctempjobnum();
  posts().refresh();
}

/// Whatever hid the panel, no preview may outlive it.
void follow_visibility() {
  if (is_panel_shown("infoalljob")) return;
  root::ontofaceact.clear();
  dns::cjobnum();
}

void confirm() {
  // Named before the change is requested, so that it is in place when the change is done;
  // `callbacks` ties the name to the function.
  root::ontofaceact = "disinfoalljob";
  root::cchangejob(true, Actor::Ruler);
  if (subject().tempjob == Post::Unchanged) refresh();  // the change could not be made
}

void disinfoalljob() {
  hide_panel("infoalljob");
  root::refreshinfojob();
  root::refreshtofacejob();
  root::refreshinfopreandeff();
  root::refreshinfoactbt(true);
  root::refreshtofacebt();
}

const Callbacks callbacks{{"disinfoalljob", disinfoalljob}};

}  // namespace

void build_post_panel() {
  const Node sheet = panel("infoalljob");
  const auto close = [sheet] { sheet.hide(); };
  build_post_list(sheet);
  sheet.on("visibleChanged", follow_visibility);
  sheet["closebt"].on_click(close);
  sheet["bts/backbt"].set_text(af("backbt")).on_click(close);
  sheet["bts/enterbt"].set_text(af("enterbt")).on_click(confirm);
}

void root::infoact7() {
  if (subject().bahu()) return showtip(af("bahujob"));
  // Tabs are the sign that the panel has been built, so the labels and handlers are set up only on
  // the first opening.
  if (panel("infoalljob/departments").child_count() == 0) build_post_panel();
  dns::cjobnum();
  panel("infoalljob").show()["title"].set_text(plain_text({Name(infoid), af("infoalljob")}));
  refresh();
  turn_to_pending_post();
}
