/*
 * Lists the pending proposals and opens one for the ruler to refuse or to take to debate. Opening
 * the list first sweeps out moot proposals, and gives way to the debate if one is in progress. The
 * buttons carry a proposal's id and not a reference, because the store can change while a panel is
 * open. Refusing leads back to the list; discussing sets "nowpro" and hands over to the debate.
 */
#include "realm/proposals_screen.h"

#include <algorithm>

#include "person/person.h"
#include "realm/costs.h"
#include "realm/debate_screen.h"
#include "realm/proposal_titles.h"
#include "realm/proposals.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/portraits.h"
#include "shell/tutorial.h"
#include "state/codes/history.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

namespace {

std::string time_left(const pro& p) { return af("gov3") + dns::getprotime(p.time); }

void close_list() { panel("gov").hide()["rect"].clear(); }

void add_row(Node list, const pro& p) {
  const Node row = list.add("prolist", key("bt", p.id));
  root::facecamera2.addface(p.pid, row["Image"]);
  row["Text"].set_text(root::getpro(p.content));
  row["text0"].set_text(dns::rename(p.pid));
  row["text3"].set_text(time_left(p));
  row.on_click([id = p.id] { root::showprod(id); });
}

void refuse(int id) {
  // An id that has gone in the meantime is passed over, and the list is drawn afresh either way.
  if (dns::pros.contains(id)) root::refusepro(dns::pros[id]);
  root::showgov();
}

void discuss(int id) {
  if (!std::ranges::all_of(dns::gover1, dns::jobcontain)) return root::showtip(af("nogover"));
  // The detail leads to persons' screens, where the ruler may have made the proposal moot.
  root::clearpro(false);
  // Looked up only after the sweep: clearpro replaces the whole map, so a pointer taken earlier
  // would dangle.
  pro* p = dns::pros.find(id);
  if (!p) return drop_moot_proposal();
  // addf keeps the debate from entering the proposer's history again when the same proposal is
  // reopened. An envoy's offer gets no entry.
  if (!p->addf && !is_offer(p->content[0])) {
    who(p->pid).addhistory(History::ProposalDebated, p->pid);
    p->addf = true;
  }
  dns::ints["nowpro"] = id;
  root::showgov1();
}

}  // namespace

void describe_proposal(Node detail, const pro& p) {
  for (const int caption : {0, 1, 2}) detail[key("text", caption)].set_text(af("gov", caption));
  detail["text3"].set_text(time_left(p));
  root::facecamera0.addface(p.pid, detail["Image"].set_sprite(""));
  make_name_button(detail["text0/namebt"], p.pid);
  root::showtextwithbt(detail["text1content"], root::getpro1(p.content));
  detail["text2content"].set_text(dns::getprocontent(p.content));
}

void root::showgov() {
  tutorial::reach(tutorial::step::ProposalsOpened);
  dismain();
  clearpro(false);
  // This has to follow the sweep, which may just have dropped the proposal under debate.
  if (proposal_under_debate()) return showgov1();
  dns::ints["nowpro"] = -1;

  const Node gov = panel("gov").show();
  gov["detail"].hide();
  gov["title"].set_text(af("govtitle"));
  gov["empty"].set_text(af("govempty")).show(dns::pros.empty());
  gov["bts/backbt"].set_text(af("backbt")).on_click([] {
    close_list();
    showmain();
  });
  const Node list = gov["rect"].clear();
  for (const auto& [id, p] : dns::pros) add_row(list, p);
  list.scroll_to_top();
  if (!dns::pros.empty()) tutorial::aim(Overlay::Proposal, list.children().front());
}

void root::showprod(int id) {
  const pro& p = dns::pros[id];
  const Node detail = panel("gov/detail").show();
  detail.on_silent_click([detail] { detail.hide(); });
  describe_proposal(detail, p);
  // Must come after describe_proposal, which sets up this same button.
  detail["text0/namebt"].set_text(join_words(who(p.pid).rejobints(), dns::rename(p.pid)));
  detail["bt0"].set_text(af("govbt0")).on_click([id] { refuse(id); });
  detail["bt1"].set_text(af("govbt1")).on_click([id] { discuss(id); });
  tutorial::aim(Overlay::Discuss, detail["bt1"]);
  tutorial::reach(tutorial::step::ProposalShown);
}
