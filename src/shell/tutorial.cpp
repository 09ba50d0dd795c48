#include "shell/tutorial.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/error.h"
#include "shell/dialogs.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace {

using enum Overlay;
namespace step = tutorial::step;

struct Step {
  int number;
  int needs = 0;
  Overlay hides = None;
  Overlay shows = None;
  const char* tip = nullptr;
  const char* after_tip = "";
};

/// In the order of play.
constexpr Step kSteps[] = {
    {.number = step::CourtMenuOpened, .shows = ChartEntry},
    {.number = step::ChartOpened, .shows = VacantPost},
    {.number = step::ChooserOpened, .shows = CandidateGroup},
    {.number = step::CandidateGroupOpened, .shows = Candidate},
    {.number = step::CandidatePicked, .shows = Confirm},
    {.number = step::HolderConfirmed, .shows = Confirm},
    {.number = step::ChartConfirmed, .shows = Yes},
    {.number = step::PostChangesMade, .shows = ProposalsEntry},
    {.number = step::ProposalsOpened, .shows = Proposal},
    {.number = step::ProposalShown, .shows = Discuss},
    {.number = step::CouncilSits, .shows = Council, .tip = "tutor10", .after_tip = "tutor11"},
    {.number = step::Persuaded},
    {.number = step::PersuadedAgain, .needs = step::Persuaded, .shows = Overlay::Pause},
    {.number = step::AudienceOpened, .shows = PersonScreen},
    {.number = step::PersonScreenOpened, .shows = Relative, .tip = "tutor15"},
    {.number = step::PersonScreenOpenedAgain,
     .needs = step::PersonScreenOpened,
     .hides = Relative,
     .tip = "tutor16",
     .after_tip = "tutor16"},
    {.number = step::ConsortTaken, .hides = TakeConsort},
    {.number = step::RankChangeAsked, .shows = Yes},
    {.number = step::RankChanged, .shows = Call},
    {.number = step::CallMade, .shows = Audience},
    {.number = step::AudienceOpenedAgain, .needs = step::AudienceOpened, .shows = Night, .tip = "tutor22"},
    {.number = step::NightWinsKin},
    {.number = step::NightAccepted, .hides = Night},
    {.number = step::NightSpent},
    {.number = step::CallLeft, .shows = CourtMenu},
    {.number = step::CourtMenuOpenedAgain, .needs = step::CourtMenuOpened, .shows = ProposalsEntry},
    {.number = step::CouncilSitsAgain,
     .needs = step::CouncilSits,
     .shows = Council,
     .tip = "tutor27",
     .after_tip = "tutor28"},
    {.number = step::DecreeAnnounced, .hides = Pass},
    {.number = step::DecreeTipClosed,
     .needs = step::DecreeAnnounced,
     .shows = Accounts,
     .tip = "tutor29",
     .after_tip = "tutor30"},
    {.number = step::NextMonthBegun, .hides = Confirm},
    {.number = step::ExamShown, .shows = Exam, .tip = "tutor32", .after_tip = "tutor32"},
    {.number = step::VacanciesFilled, .needs = step::ExamShown, .tip = "tutor33"},
};

const Step& step_numbered(int number) {
  const Step* step = std::ranges::find(kSteps, number, &Step::number);
  if (step == std::end(kSteps)) fail(key("no tutorial step ", number));
  return *step;
}

void tutor11() {
  tutorial::show(Council);
  root::showtip(af("tutor11"), "tutor12");
}

/// The tip stays off the members' cards; then the ring goes to the one to call.
Task showtutor14() {
  co_await seconds(0.5f);
  tutorial::show(Council);
  root::showtip(af("tutor14"), "tutor14");
}

const Callbacks callbacks{
    {"tutor11", tutor11},
    {"tutor12", [] { root::showtip(af("tutor12"), "tutor13"); }},
    {"tutor13", [] { tutorial::show(Persuade); }},
    {"tutor14", [] { tutorial::show(Audience); }},
    {"tutor16", [] { tutorial::show(TakeConsort); }},
    {"tutor17", [] { tutorial::show(Overlay::Rank); }},
    {"tutor23", [] { tutorial::show(Leave); }},
    {"tutor28", [] { tutorial::show(Pass); }},
    {"tutor32", [] { tutorial::hide(Exam); }},
    {"tutor30", [] { tutorial::show(Confirm); }},
};

// ---- The overlay

struct Aim {
  Overlay overlay;
  Node control;
};

std::vector<Aim> aims;
Overlay current = None;
Node ringed;                   ///< the control that the overlay points at now
std::string ringed_path;       ///< where it stands: a screen that builds its buttons anew puts the new one there
std::uint64_t presses_seen = 0;  ///< of all presses, those counted so far
int presses_in_vain = 0;         ///< of the ringed control, since the overlay came up

/// Presses go to this panel first, tips and notices aside.
Node front_panel() {
  const float overlay_layer = panel("tutor").number("z");
  Node front;
  for (const std::string& name : shown_panels()) {
    if (panel(name).number("z") < overlay_layer) front = panel(name);
  }
  return front;
}

bool is_uncovered(Node control) {
  Node home = control;
  while (home.parent() != stage()) home = home.parent();
  const Node front = front_panel();
  // The top bar and the main menu leave the rest of the stage free.
  const bool front_is_narrow = front.name() == "top" || front.name() == "sysbt";
  return home == front || front_is_narrow;
}

Node control_in_front() {
  for (auto aim = aims.rbegin(); aim != aims.rend(); ++aim) {
    const Node control = aim->control;
    if (aim->overlay != current || !control.visible() || !is_uncovered(control)) continue;
    if (!control.has("interactable") || control.interactable()) return control;
  }
  return {};
}

/// The control with the marks on its corners (a badge, a cost) that stand a little out of it, so that the ring
/// goes round them rather than across them.
Node::Area area_with_marks(Node control) {
  constexpr float farthest_mark = 24;
  const Node::Area own = control.area();
  float left = own.x, top = own.y, right = own.x + own.width, bottom = own.y + own.height;
  for (const Node& mark : control.children()) {
    const Node::Area area = mark.area();
    if (!mark.visible() || area.width <= 0 || area.height <= 0) continue;
    left = std::min(left, std::max(area.x, own.x - farthest_mark));
    top = std::min(top, std::max(area.y, own.y - farthest_mark));
    right = std::max(right, std::min(area.x + area.width, own.x + own.width + farthest_mark));
    bottom = std::max(bottom, std::min(area.y + area.height, own.y + own.height + farthest_mark));
  }
  return {left, top, right - left, bottom - top};
}

Node holding;  ///< the control whose views hold still and whose own buttons give way to it

/// While the ring is on a control, nothing else can be scrolled into the ring or pressed inside it.
void hold_around(Node control) {
  if (control == holding) return;
  if (holding.has("ringed")) holding.set("ringed", false);
  holding = control.has("ringed") ? control : Node();
  if (holding) holding.set("ringed", true);
}

/// The tip on screen leaves the ringed control in sight, and so do the notices. A tip forgets the place when it goes.
void keep_tips_off(const Node::Area& area) {
  for (const char* name : {"helps", "lotexta"}) {
    if (is_panel_shown(name)) panel(name).set("clearTop", area.y).set("clearBottom", area.y + area.height);
  }
}

// ---- Where the caption goes

/// What a place of the caption would hide of the screen in front.
struct Hidden {
  float own = 0;    ///< of the card of the ringed control: the step points at it
  float cards = 0;  ///< of other cards of a list
  float rest = 0;   ///< of loose words and pictures
  /// Nothing first, then only loose words, then the fewest cards; within each, the least area.
  std::pair<int, float> rank() const {
    const int kind = own > 0 ? 3 : cards > 0 ? 2 : rest > 0 ? 1 : 0;
    return {kind, 4 * own + cards + rest};
  }
};

/// How much of `box` lies over `area`.
float overlap(const Node::Area& box, const Node::Area& area) {
  const float across = std::min(box.x + box.width, area.x + area.width) - std::max(box.x, area.x);
  const float down = std::min(box.y + box.height, area.y + area.height) - std::max(box.y, area.y);
  return across > 0 && down > 0 ? across * down : 0;
}

/// The bars of the scroll view that shows a list, while it has more to show, count as its cards: they tell that it
/// goes on, and they are pressed. They belong to the view, which may have no name, and not to what it holds.
void add_bars(const Node::Area& box, Node list, Hidden& hidden) {
  constexpr float bar = 14;
  const Node view = list.view();
  if (!view || !view.visible() || !view.has("rangeY")) return;
  const Node::Area seen = view.seen_area();
  if (view.number("rangeY") > 1) hidden.cards += overlap(box, {seen.x + seen.width - bar, seen.y, bar, seen.height});
  if (view.number("rangeX") > 1) hidden.cards += overlap(box, {seen.x, seen.y + seen.height - bar, seen.width, bar});
}

/// Adds what of `box` the named pictures and words of `within` cover, leaving out `spared` and what it holds, and
/// counting three times a portrait: a face hidden is worse than a line of words. Backgrounds, which fill much of the
/// stage, don't count, and neither does what a scroll view holds out of sight. The rows of a list ("content") are its
/// cards.
void add_covered(const Node::Area& box, Node within, Node spared, Node own, Hidden& hidden, float* into = nullptr) {
  constexpr float background = 1600.0f * 900 / 5;
  if (within == spared || !within.visible()) return;
  if (within == own) into = &hidden.own;
  const std::vector<Node> inside = within.children();
  if (inside.empty()) {
    const Node::Area area = within.seen_area();
    if (area.width * area.height >= background) return;
    const float face = within.name() == "Image" ? 3 : 1;
    *(into ? into : &hidden.rest) += face * overlap(box, area);
    return;
  }
  const bool is_list = within.name() == "content";
  if (is_list) add_bars(box, within, hidden);
  for (const Node& child : inside) {
    float* card = child == own ? &hidden.own : is_list && !into ? &hidden.cards : into;
    add_covered(box, child, spared, own, hidden, card);
  }
}

/// The row of a list that holds the control, if it is in one.
Node card_of(Node control) {
  for (Node row = control; row && row.parent(); row = row.parent()) {
    if (row.parent().name() == "content") return row;
  }
  return {};
}

/// The scroll view that shows the card's list and nothing around it, if the list is in one: none when the view holds
/// more of the screen than the list.
Node view_of_card(Node card) {
  if (!card) return {};
  const Node list = card.parent();
  const Node view = list.view();
  if (!view) return {};
  return list.parent() == (view.name().empty() ? view.parent() : view) ? view : Node();
}

enum Side { Above, Below, Right, Left };

struct Placing {
  Node::Area hole;
  float width = 0;
  Node front;
  bool operator==(const Placing& other) const {
    return hole.x == other.hole.x && hole.y == other.hole.y && hole.width == other.hole.width &&
           hole.height == other.hole.height && width == other.width && front == other.front;
  }
};
Placing placed;  ///< what the caption was last placed for

/// Above the ring, below it or beside it, or beside the list that holds it: the first place that hides nothing of the
/// screen in front, or else the one that hides the fewest cards and least of the rest. Measured again only when the
/// ring, the caption or the screen changes.
void place_caption(Node overlay, const Node::Area& hole, Node control) {
  constexpr float gap = 24, beside_gap = 18, height = 58, margin = 8, arrow_room = 20;
  const Node hint = overlay["Text"];
  const Placing now{hole, hint.preferred_width() + 44, front_panel()};
  if (now == placed) return;
  placed = now;
  const float stage_width = overlay.width(), stage_height = overlay.height();
  const Node card = card_of(control);
  const float middle_x = hole.x + hole.width / 2, middle_y = hole.y + hole.height / 2;
  const float centred_x = std::clamp(middle_x - now.width / 2, margin, stage_width - now.width - margin);
  // Slid along the ring's edge, so that the caption reaches over one neighbour rather than two.
  const float from_left = hole.x, to_right = hole.x + hole.width - now.width;
  const float above = hole.y - height - gap, below = hole.y + hole.height + gap, level = middle_y - height / 2;
  struct Spot {
    Side side;
    Node::Area box;
  };
  std::vector<Spot> spots{
      {Above, {centred_x, above, now.width, height}},
      {Below, {centred_x, below, now.width, height}},
      {Right, {hole.x + hole.width + beside_gap, level, now.width, height}},
      {Left, {hole.x - beside_gap - now.width, level, now.width, height}},
  };
  for (const float x : {from_left, to_right}) {
    if (middle_x < x + arrow_room || middle_x > x + now.width - arrow_room) continue;
    spots.push_back({Above, {x, above, now.width, height}});
    spots.push_back({Below, {x, below, now.width, height}});
  }
  const Node view = view_of_card(card);
  if (view) {
    const Node::Area list = view.seen_area();
    spots.push_back({Right, {list.x + list.width + beside_gap, level, now.width, height}});
    spots.push_back({Left, {list.x - beside_gap - now.width, level, now.width, height}});
  }
  // Where the cards stand close on every side of the ring: beyond the list, pointing down or up across it.
  if (card) {
    const Node::Area list = view ? view.seen_area() : card.parent().seen_area();
    spots.push_back({Above, {centred_x, list.y - height - gap, now.width, height}});
    spots.push_back({Below, {centred_x, list.y + list.height + gap, now.width, height}});
  }
  std::optional<std::pair<int, float>> best;
  for (const Spot& spot : spots) {
    const Node::Area& box = spot.box;
    if (box.x < margin || box.y < margin || box.x + box.width > stage_width - margin ||
        box.y + box.height > stage_height - margin) {
      continue;
    }
    Hidden hidden;
    if (now.front) add_covered(box, now.front, control, card, hidden);
    if (now.front.name() != "top" && is_panel_shown("top")) add_covered(box, panel("top"), control, card, hidden);
    if (best && hidden.rank() >= *best) continue;
    best = hidden.rank();
    overlay.set("captionX", box.x).set("captionY", box.y).set("captionSide", static_cast<int>(spot.side));
    if (best->first == 0) break;
  }
  if (!best) overlay.set("captionX", centred_x).set("captionY", below).set("captionSide", Below);
}

/// Keeps the ring on its control, and gives the caption beside it.
std::string follow_control() {
  constexpr float most_presses = 3;
  const Node overlay = panel("tutor");
  const bool only_shows = current == Council || current == Accounts || current == Exam;
  const Node control = only_shows && !is_panel_shown("helps") ? Node() : control_in_front();
  if (control && control != ringed) {
    ringed = control;
    // A control rebuilt where it stood is the same control, and its presses still count.
    if (control.path() != ringed_path) presses_in_vain = 0;
    ringed_path = control.path();
  }
  const Presses& presses = presses_so_far();
  if (presses.count != presses_seen) {
    presses_seen = presses.count;
    if (presses.last == ringed_path) ++presses_in_vain;
  }
  // A control that leads nowhere, because its step was taken out of turn or its action is refused, must not hold the
  // player.
  if (presses_in_vain >= most_presses && !control.flag("pressed")) current = None;

  const bool points = control && current != None;
  overlay.set("active", points || current == Overlay::Pause).set("pointing", points);
  hold_around(points ? control : Node());
  if (!points) {
    keep_tips_off({});
    return {};
  }
  const Node::Area area = area_with_marks(control.reveal());
  keep_tips_off(area);
  overlay.set("holeX", area.x).set("holeY", area.y).set("holeWidth", area.width).set("holeHeight", area.height);
  if (only_shows || is_panel_shown("helps")) return "";
  place_caption(overlay, area, control);
  return af("tutorhint", static_cast<int>(current));
}

}  // namespace

void tutorial::begin() {
  show(CourtMenu);
  root::showtip(af("tutor0"));
}

bool tutorial::is_due(int step) {
  const int needs = step_numbered(step).needs;
  return dns::flags["ontutor"] && !dns::flags[key("tutor", step)] && (needs == 0 || dns::flags[key("tutor", needs)]);
}

bool tutorial::reach(int step) {
  if (!is_due(step)) return false;
  dns::flags[key("tutor", step)] = true;
  const Step& due = step_numbered(step);
  if (due.hides != None) hide(due.hides);
  if (due.shows != None) show(due.shows);
  if (due.shows == Overlay::Pause) start_task(showtutor14());
  if (due.tip) root::showtip(af(due.tip), due.after_tip);
  return true;
}

void tutorial::aim(Overlay overlay, Node control) {
  std::erase_if(aims, [&](const Aim& aim) { return !aim.control || (aim.overlay == overlay && aim.control == control); });
  aims.push_back({overlay, control});
}

void tutorial::show(Overlay overlay) {
  if (!dns::root0) return;
  current = overlay;
  ringed = {};
  ringed_path.clear();
  presses_seen = presses_so_far().count;
  presses_in_vain = 0;
  if (overlay == None) {
    hold_around({});
    keep_tips_off({});
    return hide_panel("tutor");
  }
  panel("tutor").show()["Text"].bind_text(follow_control);
}

void tutorial::hide(Overlay overlay) {
  if (shown() == overlay) show(None);
}

Overlay tutorial::shown() { return is_panel_shown("tutor") ? current : None; }
