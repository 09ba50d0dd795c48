/*
 * Fills and refreshes the panel that shows one person: feelings, name, other lives, talents,
 * station, ties and, for the living ruler, her reign. showinfo settles whose record is shown and
 * stores the id in infoid; the fillers then take that record, while the refreshers look it up
 * again through on_screen. For that reason infoid must be set before any refresher runs. The panel
 * is reused from person to person, so each filler must also undo what the last person left behind.
 * Closing the screen clears infoid and refreshes the screens beneath.
 */
#include "screens/person_screen.h"

#include <algorithm>

#include "core/numbers.h"
#include "court/offices/appointments.h"
#include "court/offices/chart_screen.h"
#include "court/offices/post_screen.h"
#include "person/kinship.h"
#include "realm/debate_screen.h"
#include "screens/audience/offers.h"
#include "screens/audience_screen.h"
#include "screens/biography_screen.h"
#include "screens/family_screen.h"
#include "screens/person_actions.h"
#include "screens/person_facts.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/person_card.h"
#include "shell/portraits.h"
#include "shell/shop.h"
#include "shell/tutorial.h"
#include "shell/widgets.h"
#include "person/royal_family.h"
#include "state/calendar.h"
#include "state/codes/department.h"
#include "state/codes/flag.h"
#include "state/codes/rank.h"
#include "state/departments.h"
#include "state/realm.h"
#include "state/registry.h"
#include "state/codes/kinship.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

namespace {

constexpr int rebirth_item = 1;

Node sheet() { return panel("info/bg/content"); }

/// Null while the screen is closed.
person* on_screen() { return dns::root0 ? dns::persons.find(root::infoid) : nullptr; }

Node explains(Node button, std::string tip_key) {
  return button.on_click([tip_key] { root::showtip(af(tip_key)); });
}

// The handler keeps the id by value, so it does not depend on the record that was on screen when
// the button was filled.
Node opens(Node button, int id) {
  return button.on_click([id] { root::showinfo(id); });
}

// ---- The board

void fill_feelings(const person& p) {
  const bool has_ruler = dns::persons.contains(dns::kingid());
  // The loyalty row needs a ruler to be loyal to. It is also hidden on her own screen and while
  // the flag "rm" is set.
  const Node loyalty = sheet()["lo"].show(has_ruler && !dns::flags["rm"] && p.id != dns::kingid());
  loyalty["label"].set_text(af("infolo"));
  showloyalty(explains(loyalty["bt"], "helplo")["Text"], p.id);

  const Node love = sheet()["heart"].show(audience::shows_love(p));
  love["label"].set_text(af("infolove"));
  showlove(explains(love["bt"], "helplove")["Text"], p.id);
}

void fill_name(const person& p) {
  const bool present = p.live() && !p.leave();
  sheet()["face"].set("gone", !present);
  const Node name = sheet()["text0"].set_text(dns::rename(p.id));
  // Having left comes before having abdicated, and the general note covers the rest. A ruler who
  // went through abdicate() is marked not live and carries Flag::Abdicated, so she gets "infot03"
  // unless `leave` also holds.
  name["text0"].show(!present).set_text(af(p.leave() ? "infot01" : p.hasflag(Flag::Abdicated) ? "infot03" : "infot00"));
  // The star of someone who is gone can still be taken off.
  name["starbt"].show(present ? p.id != dns::kingid() : p.onstar()).on_click([id = p.id] {
    // The star is read at the moment of the press, so each press reverses its present state. Only
    // the id is captured, not the reference to the record.
    who(id).setonstar(!who(id).onstar());
    root::refreshinfostar();
  });
  root::refreshinfostar();
  sheet()["text1"].set_text(key(af("age"), p.age(), af("age1")));
  sheet()["text4"].set_text(key(af("brith"), " ", p.birthm, af("date2"), p.birthd, af("date3")));
}

void fill_other_lives(const person& p) {
  opens(sheet()["pastbt"], p.pastlife()).set_text(af("pastlbt")).show(p.pastlife() != -1);
  opens(sheet()["nextbt"], p.nextlife()).set_text(af("nextlbt")).show(p.nextlife() != -1);
  // Rebirth is offered for the dead who have no next life yet. It needs dns::ongame, so the button
  // is hidden during a succession.
  sheet()["reinbt"]
      .set_text(af("reinbt"))
      .show(p.nextlife() == -1 && !p.live() && !root::isfree && dns::ongame)
      .on_click([] { root::usedan(root::infoid, "nextlife", rebirth_item); });
}

// Reached through the key "nextlife" that fill_other_lives hands to usedan. The screen is redrawn
// before the tip, so that the links to other lives are read anew.
void tell_of_rebirth() {
  root::showinfo(root::infoid);
  root::showtip({af("nextlife0"), Name(root::infoid), af("nextlife1")});
}

const Callbacks callbacks{{"nextlife", tell_of_rebirth}};

// ---- Station and talents

void fill_fact(const char* name, const char* label, const std::string& text) {
  // The blank look depends on the text being exactly af("pblank1"). A caller with nothing to tell
  // must pass that phrase, as fill_reign does when there is no heir; an empty string would not
  // count as blank.
  sheet()[name].set_text(text).set("blank", text == af("pblank1"))["label"].set_text(af(label));
}

/// The bar is full when the value reaches `full`.
Node fill_figure(const char* name, const char* label, const char* tip, float value, float full = 100) {
  // A value of 30 against a `full` of 120 gives a fraction of 0.25, while the text still says 30.
  // The fraction is not capped here: 150 against 100 gives 1.5. `full` must not be zero.
  const Node figure = explains(sheet()[name], tip).set_text(af(label)).set("fraction", value / full);
  figure["text0"].set_text(language().digits(to_int(value)));
  return figure;
}

// ---- Ties

Node fill_name_chip(Node chip, int id) {
  // The old sprite goes first, so that the face of whoever held this slot before does not linger
  // until the new one is drawn.
  root::facecamera2.addface(id, chip["Image"].set_sprite(""));
  return opens(chip, id).set_text(dns::rename(id)).set("faded", !who(id).live());
}

void fill_relative(Node button, int id, const char* blank = "pblank1") {
  const bool known = dns::persons.contains(id);
  button.set_interactable(known);
  // The button may still open a relative of the last person shown. For an unknown id the handler
  // is therefore replaced with an empty one, along with the text. The check also guards
  // fill_name_chip, which reads the record through who(id).
  known ? fill_name_chip(button, id) : button.set_text(af(blank)).on_click({});
}

// Returns the whole row, so that fill_partner can add the text of a betrothal to it.
Node fill_tie(const char* name, const std::string& label, int id, const char* blank = "pblank1") {
  const Node tie = sheet()[name];
  tie["label"].set_text(plain_text(label));
  fill_relative(tie["namebt"], id, blank);
  return tie;
}

void fill_partner(const person& p) {
  // Only one of the two rows is visible. With `waitm` at 3 and a partner set, the betrothal row
  // shows the 3; at 0 the partner appears in the ordinary row. Someone awaiting the wedding feast
  // is shown in the ordinary row as well, whatever `waitm` says.
  const bool betrothed = p.waitm >= 1 && p.par != -1 && !p.hasflag(Flag::AwaitingWeddingFeast);
  sheet()["text13"].show(!betrothed);
  sheet()["text14"].show(betrothed);
  if (!betrothed) {
    fill_tie("text13", af("infot13"), p.par);
    return;
  }
  fill_tie("text14", af("srela", p.sex == Sex::Male ? Kinship::Fiancee : Kinship::Fiance), p.par)["Text"].set_text(
      who(p.par).live() ? key(af("infot14"), p.waitm, af("infot140")) : af("infot141"));
}

/// Empties a group, and gives the row for its chips.
Node begin_group(const char* name, const char* title, bool empty) {
  const Node group = sheet()[name];
  group["label"].set_text(af(title));
  group["Text"].set_text(af("pblank1")).show(empty);
  return group["tags/content"].clear();
}

Node fill_group(const char* name, const char* title, const IdList& members) {
  const Node chips = begin_group(name, title, members.empty());
  // The chip's name carries the member's id, and fill_children finds a chip again by that name.
  // The two keys must stay alike.
  for (const int id : members) fill_name_chip(chips.add("namebt1", key("tagbt", id)), id);
  return chips;
}

const char* tone_of_trait(int tag) {
  if (is_one_of(tag, Tag::PhoenixBlood, Tag::Robust, Tag::Beautiful, Tag::Affable, Tag::Clever, Tag::MartialGenius,
                Tag::LiteraryGenius)) {
    return "gift";
  }
  const bool flaw =
      is_one_of(tag, Tag::Frail, Tag::Ugly, Tag::Forbidding, Tag::Dull) || between(tag, Tag::Blind, Tag::Ill);
  return flaw ? "flaw" : "plain";
}

void fill_traits(const person& p) {
  List<int> traits;
  // Walking the tag numbers from 0 to tagnum - 1 gives the chips a fixed order, whatever order the
  // traits were gained in.
  for (int tag = 0; tag < dns::tagnum; ++tag) {
    if (p.hastag(tag)) traits.push_back(tag);
  }
  const Node chips = begin_group("group2", "infog2", traits.empty());
  for (const int tag : traits) {
    // Only the label changes late in a pregnancy, through the suffix "_1". The help text and the
    // chip's name stay those of the plain tag.
    const bool near_term = tag == Tag::Pregnant && p.hasflag(Flag::Pregnancy8);
    explains(chips.add("traitchip", key("tagbt", tag)), key("tag", tag, "c"))
        .set_text(af("tag", tag, near_term ? "_1" : ""))
        .set("tone", tone_of_trait(tag));
  }
}

void fill_children(const person& p) {
  // Kept in a local list because `eligible` is an iterator into it and is compared with its end.
  // Two separate calls to keys() could not be relied on for that.
  const IdList children = p.cds.keys();
  const Node chips = fill_group("group0", "infog0", children);
  const auto eligible =
      std::ranges::find_if(children, [](int id) { return dns::checklive(id) && may_be_asked_as_consort(who(id)); });
  if (eligible != children.end()) tutorial::aim(Overlay::Relative, chips[key("tagbt", *eligible)]);
}

// The mentor, companions and followers are filled by refreshers that read infoid rather than `p`.
// Both must name the same person, which showinfo sees to.
void fill_ties(const person& p) {
  fill_tie("text10", af("srela", Kinship::Mother), p.mo, "pblank0");
  fill_tie("text11", af("srela", Kinship::Father), p.fa, "pblank0");
  root::refreshinfoma();
  root::refreshinfofr();
  fill_partner(p);
  fill_traits(p);
  fill_children(p);
  fill_group("group1", "infog1", p.apps.keys());
  root::refreshinfogroup3();
}

// ---- The ruler's own

/// Where another's screen shows feelings toward her and what she may do with them, hers shows her reign.
void fill_reign(const person& p) {
  // For anyone else both parts are hidden and left unfilled; a ruler who is no longer live counts
  // as anyone else here.
  const bool own = p.id == dns::kingid() && p.live();
  const Node reign = sheet()["reign"].show(own);
  sheet()["realm"].show(own);
  if (!own) return;
  std::string era = dns::getyear(root::year());
  while (era.ends_with(' ')) era.pop_back();
  reign["label"].set_text(af("inforeign0"));
  reign["Text"].set_text(era);

  const int heir = dns::repjobp(Rank::Heir);
  fill_fact("realm/heir", "inforeign1", heir == -1 ? af("pblank1") : dns::rename(heir));
  fill_fact("realm/consorts", "inforeign2", key(dns::getallwife().size()));
  const IdList children = p.cds.keys();
  // Only living children are counted, so the number can be smaller than the row of children, which
  // also shows the dead in a faded chip.
  fill_fact("realm/children", "inforeign3", key(std::ranges::count_if(children, dns::checklive)));
  float support = 0;
  for (int department = Department::StateAffairs; department <= Department::Guards; ++department) {
    support += dns::getofficeco(department);
  }
  // The sum runs from StateAffairs to Guards, and dividing by the number of Guards gives a mean
  // only while StateAffairs is numbered 1. A department placed outside that range would not be
  // counted.
  fill_fact("realm/support", "inforeign4", key(scaled(100, support / static_cast<float>(Department::Guards)), "%"));
}

}  // namespace

// An unknown id changes nothing, and the screen stays as it was. Otherwise the panel is filled
// first and shown afterwards. Calling this for the person already on screen is the way to redraw
// everything.
void root::showinfo(int p0n) {
  const person* named = dns::persons.find(p0n);
  if (!named) return;
  // A record with a `toid` stands for another person, and that one is shown instead. infoid can
  // therefore differ from the id passed in.
  const person& p = named->toid() != -1 ? who(named->toid()) : *named;
  infoid = p.id;
  hide_panel("infolog");
  hide_panel("chooselist1");

  sheet()["face"].set_sprite("");
  fill_feelings(p);
  fill_name(p);
  fill_other_lives(p);
  fill_figure("text5", "skill0", "helpskill0", p.skill0());
  fill_figure("text6", "skill1", "helpskill1", p.skill1());
  refreshinfojob();
  fill_ties(p);
  fill_reign(p);
  sheet()["historybt"].set_text(af("logbt0")).on_click(showinfohistory);
  sheet()["famibt"].set_text(af("famibt")).on_click(showinfofami);
  sheet()["backbt"].on_click(disshowinfo);
  refreshinfoactbt(true);
  panel("info").show().raise();
  sheet()["text10"].reveal();
  // The second step is tried only when the first call returns false, so a single opening does not
  // count for both.
  if (!tutorial::reach(tutorial::step::PersonScreenOpened)) tutorial::reach(tutorial::step::PersonScreenOpenedAgain);
}

void root::preinfo() {
  panel("info");
  const person* ruler = dns::persons.find(dns::kingid());
  if (!ruler) return;
  // The cameras match those used later: facecamera0 draws the large face in refreshinfojob, and
  // facecamera2 the small ones in fill_name_chip. A face prepared with the other camera would not
  // help.
  facecamera0.prepare(ruler->id);
  IdList shown{ruler->mo, ruler->fa, ruler->ma, ruler->par, ruler->fr0, ruler->fr1};
  shown.append(ruler->cds.keys());
  shown.append(ruler->apps.keys());
  shown.append(chief_followers(*ruler));
  for (const int id : shown) facecamera2.prepare(id);
}

void root::disshowinfo() {
  ontofaceact.clear();
  hide_panel("info");
  // Cleared before the calls below, so that a refresher of this screen reached from them finds
  // nobody to draw.
  infoid = -1;
  refreshsetjob();  // what was done here may have swayed a holder, or rebuilt the indexes and dropped the marks
  // What was done here may have overtaken an audience or a debate beneath.
  refreshtofacebt();
  refreshseats();
}

void root::refreshinfostar() {
  const person* p = on_screen();
  if (p) sheet()["text0/starbt"].set_text(af(p->onstar() ? "starbt0" : "starbt1")).set_selected(p->onstar());
}

void root::refreshinfopreandeff() {
  person* p = on_screen();
  if (!p) return;
  // Power is worked out anew for the person and for the ruler, since both sides of the comparison
  // may have changed. Without a ruler the person is measured against their own power, which avoids
  // a warning. With 150 against the ruler's 100 the figure warns. The lower bound of 1 keeps the
  // division sound when the ruler's power is 0.
  const int power = p->reseteff();
  const int rulers_power = dns::persons.contains(dns::kingid()) ? ruler().reseteff() : power;
  fill_figure("text7", "infot7", "helppre", p->pre());
  fill_figure("text8", "infot8", "helpeff", static_cast<float>(power), static_cast<float>(std::max(1, rulers_power)))
      .set("warns", power > rulers_power);
}

void root::refreshinfojob() {
  person* p = on_screen();
  if (!p) return;
  // Comes first because the lines and figures below read the grade. It writes to the record, so
  // merely opening the screen can change a person's grade.
  align_grade_with_post(*p);
  fill_fact("text2", "infot2", rank_line(*p));
  fill_fact("text3", "infot3", post_line(*p));
  // A new post may bring a new robe and a new home.
  facecamera0.addface(p->id, sheet()["face"]);
  refreshinfopos();
  refreshinfopreandeff();
}

// Concerns the audience panel, not this screen, and so checks tofaceid instead of infoid.
void root::refreshtofacejob() {
  if (dns::root0 && tofaceid != -1) panel("infotoface/face/text1").set_text(station_of(tofaceid));
}

void root::refreshinfopos() {
  if (const person* p = on_screen()) fill_fact("text9", "infot9", plain_text(dns::reposs(p->pos)));
}

void root::refreshinfoma() {
  if (const person* p = on_screen()) fill_tie("text12", af("srela", Kinship::Mentor), p->ma);
}

void root::refreshinfofr() {
  const person* p = on_screen();
  if (!p) return;
  // The row is for children of the ruler only. It is hidden for others, since the panel may have
  // shown such a child before.
  const Node companions = sheet()["text15"].show(is_rulers_child(*p));
  companions["label"].set_text(af("infot15"));
  fill_relative(companions["namebt0"], p->fr0);
  fill_relative(companions["namebt1"], p->fr1);
}

void root::refreshinfogroup3() {
  if (const person* p = on_screen()) fill_group("group3", "infog3", chief_followers(*p));
}
