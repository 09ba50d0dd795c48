/*
 * Turns a promotion, demotion or transfer into a mark and, for the first two, can go on to the
 * question that carries it out. `root::upjob` and `root::downjob` clear all marks, have the search
 * set a new one, then either give up or ask. The buttons first put a callback's name in
 * `root::ontofaceact`; a failed search clears it, so no outcome is told for a change that never
 * came.
 */
#include "court/offices/appointments.h"
#include "court/offices/post_search.h"
#include "court/offices/promotion.h"
#include "person/person.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/store.h"

namespace {

void tell_outcome(const char* text_key) {
  root::showtip({Name(root::infoid), af(text_key)});
  root::refreshinfopreandeff();
}

const Callbacks callbacks{{"infoact3_1", [] { tell_outcome("infoact3t"); }},
                          {"infoact4_1", [] { tell_outcome("infoact4t"); }}};

void give_up(const char* text_key) {
  root::ontofaceact.clear();
  root::showtip(af(text_key));
}

// Posts and ranks are both marked in `tempjob`, so the caller has to say which kind of change to
// ask for.
void confirm(bool is_rank) { is_rank ? root::cchangepjob(true) : root::cchangejob(true, Actor::Ruler); }

}  // namespace

void root::upjob(int pid, bool ask) {
  person& p = who(pid);
  clear_marks();
  if (!mark_promotion(p)) return give_up(rises_by_rank(p) ? "nohw" : "cantchangejob");
  if (ask) confirm(rises_by_rank(p));
}

void root::downjob(int pid, bool ask, int downnum) {
  person& p = who(pid);
  clear_marks();
  if (!mark_demotion(p, downnum)) return give_up("cantchangejob");
  if (ask) confirm(falls_by_rank(p));
}

void root::infoact3() {
  if (who(infoid).bahu()) return showtip(af("bahujob"));
  ontofaceact = "infoact3_1";
  upjob(infoid, true);
}

void root::infoact4() {
  if (who(infoid).bahu()) return showtip(af("bahujob"));
  ontofaceact = "infoact4_1";
  downjob(infoid, true, 1);
}

void root::tocjob(int pid) {
  person& p = who(pid);
  if (mark_court_post(p, dns::getjobl(p.tempjob))) return;
  // The old mark supplied the grade and is now withdrawn, whereas `root::topjob` leaves it
  // standing on failure.
  p.tempjob = Post::Unchanged;
  showtip(af("nojob"));
}

void root::topjob(int pid, int prov, int tempjobl) {
  if (!mark_outer_post(who(pid), prov, tempjobl)) showtip(af("cantchangejob"));
}
