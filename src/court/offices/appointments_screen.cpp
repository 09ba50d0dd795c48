/*
 * Asks about marked changes of post or rank and carries them out. A first function previews the
 * marks and puts the question; the answer comes back by name through `callbacks` to a second one,
 * which applies them, redraws the screens and sends `ontofaceact`. A refusal takes the same way
 * out as the answer "no".
 */
#include "court/offices/appointments.h"
#include "court/offices/post_screen.h"
#include "person/person.h"
#include "screens/audience_screen.h"
#include "screens/person_screen.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/tutorial.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

// The questions below name their answers by these strings, so a renamed key must change there too.
const Callbacks callbacks{
    {"cchangejob1", root::cchangejob1}, {"cchangepjob1", root::cchangepjob1}, {"discchangjob", root::discchangjob}};

std::string title_and_name(const person& p) {
  return p.rejobint() == 0 ? dns::rename(p.id) : join_words(p.rejobints(), dns::rename(p.id));
}

std::string loyalty_line(const person& p) {
  // Only the plus is written here, since a negative number prints its own sign; zero is left out
  // by `with_loyalty_preview`.
  const char* opening = p.temployalty > 0 ? "<color=jade>+" : "<color=vermilion>";
  return key(title_and_name(p), "　", af("loyalty"), " ", opening, p.temployalty, "</color>\n");
}

void refresh_screens() {
  if (!dns::root0) return;
  root::refreshtofacejob();
  root::refreshinfojob();
  root::refreshtofacebt();
  root::refreshinfoactbt(true);
  root::refreshyearin();
  root::refreshyearout();
  root::refreshmain();
}

void follow_up() { send(std::string(root::ontofaceact)); }

void refuse(const std::string& reason) {
  root::discchangjob();
  root::showtip(reason);
}

}  // namespace

std::string with_loyalty_preview(const std::string& question) {
  if (dns::flags["rm"]) return question;
  std::string lines;
  for (const int id : dns::liveperson) {
    if (who(id).temployalty != 0 && dns::checklive(id) && id != dns::kingid()) lines += loyalty_line(who(id));
  }
  return question + af("askchangejob1") + (lines.empty() ? af("noeff") : lines);
}

void root::cchangejob(bool ask, int npcid) {
  const PostPreview preview = preview_post_changes(npcid);
  if (preview.overbearing != -1) return refuse(title_and_name(who(preview.overbearing)) + af("bahu0"));
  // Refuses only when nothing is left to do: with one change dropped and one remaining, the
  // question is still asked.
  if (preview.dropped > 0 && preview.changes == 0) return refuse(af("cantsetjob"));
  if (!ask) return cchangejob1(npcid);
  showaskwithrect(with_loyalty_preview(af("askchangejob")), "cchangejob1", Actor::Ruler, "discchangjob");
}

void root::cchangejob1(int npcid) {
  tutorial::reach(tutorial::step::PostChangesMade);
  apply_post_changes(npcid);
  // Cleared here as well as by the chart's visibility handler, since without `dns::root0` no panel
  // is hidden.
  dns::onchangejob = false;
  if (dns::root0) hide_panel("setjob");
  refresh_screens();
  follow_up();
}

void root::cchangepjob(bool ask) {
  tutorial::reach(tutorial::step::RankChangeAsked);
  preview_rank_changes();
  if (!ask) return cchangepjob1();
  showaskwithrect(with_loyalty_preview(af("askchangepjob")), "cchangepjob1", {}, "discchangjob");
}

void root::cchangepjob1() {
  apply_rank_changes();
  refresh_screens();
  tutorial::reach(tutorial::step::RankChanged);
  follow_up();
}

void root::discchangjob() {
  // Dropped first, so that what was to follow this change isn't sent after a later one.
  ontofaceact.clear();
  const bool still_choosing = dns::onchangejob || (dns::root0 && is_panel_shown("infoalljob"));
  if (!still_choosing) clear_marks();
}
