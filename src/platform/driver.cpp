/*
 * Finds where a press would land by walking the item tree front to back, then sends pointer, key
 * and input method events and lets virtual time run until tasks rest. A click first flushes
 * pending scene changes, checks the item and scrolls it into view, and only then builds a
 * PressMap, since the map is a snapshot that goes stale once something moves. The point it yields
 * goes to press_at, which ends by taking the pointer away and settling. The remaining functions
 * read the same tree to report texts, cut labels and picture sizes. Passing a frame moves
 * animations and the task clock together; drawing moves animations alone.
 */
#include "platform/driver.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "core/error.h"
#include "platform/scene_internal.hpp"

using namespace scene_internal;

namespace driver {
namespace {

constexpr int kMostFramesToSettle = 600;
constexpr double kEntranceSeconds = 0.4;

QRectF scene_rect(const QQuickItem* item) { return item->mapRectToScene(QRectF({0, 0}, item->size())); }

// Among siblings of equal z the later one is drawn on top, so the sort must be stable before the
// reversal. Children A (z 0), B (z 1) and C (z 0) sort to A, C, B and come out as B, C, A.
QList<QQuickItem*> top_first(const QQuickItem* item) {
  QList<QQuickItem*> children = item->childItems();
  std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
  std::reverse(children.begin(), children.end());
  return children;
}

QString link_at(QQuickItem* label, QPointF local) {
  QString link;
  QMetaObject::invokeMethod(label, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(double, local.x()), Q_ARG(double, local.y()));
  return link;
}

// An item that has no such property counts as interactable as long as it is enabled.
bool is_interactable(const QQuickItem* item) {
  const QVariant interactable = item->property("interactable");
  return item->isEnabled() && (!interactable.isValid() || interactable.toBool());
}

/// Where presses land at this moment: the items that take them, topmost first.
class PressMap {
 public:
  // The areas are taken once, here. After a scroll or a flush a new map is needed.
  PressMap() { visit(stage_item(), scene_rect(stage_item())); }

  /// Also those that are scrolled out of sight, but none beneath an item that covers the stage.
  const std::vector<QQuickItem*>& takers() const { return takers_; }
  bool in_sight(const QQuickItem* item) const { return areas_.contains(item); }

  QQuickItem* taker_at(QPointF point) const {
    // The list is topmost first, so the first hit wins. A label counts only where a link lies
    // under the point; elsewhere the search goes on to what is beneath it.
    for (const auto& [item, area] : in_sight_) {
      if (!area.contains(point)) continue;
      if (!item->inherits("QQuickText") || !link_at(item, item->mapFromScene(point)).isEmpty()) return item;
    }
    return nullptr;
  }

  /// A point at which a press reaches the item: its middle if possible.
  std::optional<QPointF> point_on(const QQuickItem* item) const {
    const auto found = areas_.find(item);
    if (found == areas_.end()) return std::nullopt;
    const QRectF& area = found->second;
    // The area is the part left after clipping, so the tries stay within what shows. For an area
    // of 100 by 40 at the origin they run (50, 20), (25, 20), (75, 20), (2, 20), (98, 20), then
    // the same across at y = 10, and so on: 25 points before giving up.
    for (const double down : {0.5, 0.25, 0.75, 0.02, 0.98}) {
      for (const double across : {0.5, 0.25, 0.75, 0.02, 0.98}) {
        const QPointF point = area.topLeft() + QPointF(area.width() * across, area.height() * down);
        if (taker_at(point) == item) return point;
      }
    }
    return std::nullopt;
  }

  /// Whether nothing from outside lies over the middle of a scroll view.
  bool is_open(QQuickItem* view) const {
    // A nested view that is itself scrolled away has no point to test, so the view around it
    // answers instead. A view held still takes no presses and counts as out of sight here too.
    if (QQuickItem* outer = view_around(view); outer && !in_sight(view)) return is_open(outer);
    const QQuickItem* taker = taker_at(scene_rect(view).center());
    // A button or row inside the view may take the press at its middle without the view being
    // covered.
    return taker && (taker == view || view->isAncestorOf(taker));
  }

 private:
  static bool takes_presses(QQuickItem* item) {
    // A mouse area's own switch lets presses through to what lies beneath it.
    if (!item->acceptedMouseButtons().testFlag(Qt::LeftButton) || !item->property("enabled").toBool()) return false;
    if (item->inherits("QQuickText")) return is_wired(item, "linkActivated");
    return !item->inherits("QQuickFlickable") || item->property("interactive").toBool();
  }

  // Children with z of 0 or more lie in front of their parent and those below 0 behind it, so the
  // item is added between the two groups. This keeps the takers topmost first. The clip is passed
  // by value, so narrowing it for one branch leaves its siblings alone.
  void visit(QQuickItem* item, QRectF clip) {
    if (covered_ || !item->isVisible() || !item->isEnabled()) return;
    if (item->clip()) clip &= scene_rect(item);
    const QList<QQuickItem*> children = top_first(item);
    auto child = children.begin();
    for (; child != children.end() && (*child)->z() >= 0; ++child) visit(*child, clip);
    if (!covered_ && takes_presses(item)) add(item, clip & scene_rect(item));
    for (; child != children.end(); ++child) visit(*child, clip);
  }

  void add(QQuickItem* item, const QRectF& area) {
    // An item clipped away entirely is still listed, because scrolling may bring it into sight,
    // but it gets no area and can't be hit.
    takers_.push_back(item);
    if (area.isEmpty()) return;
    in_sight_.emplace_back(item, area);
    areas_[item] = area;
    // Once set, this ends the walk, so what lies beneath a full-stage item is never listed. A
    // label can't set it, since presses fall through between its links.
    covered_ = area.contains(scene_rect(stage_item())) && !item->inherits("QQuickText");
  }

  std::vector<QQuickItem*> takers_;
  std::vector<std::pair<QQuickItem*, QRectF>> in_sight_;
  std::unordered_map<const QQuickItem*, QRectF> areas_;
  bool covered_ = false;
};

/// Whether the player can scroll this view, or one around it: a view that is held still brings nothing into sight.
bool can_move(QQuickItem* view) {
  for (; view; view = view_around(view)) {
    if (view->property("interactive").toBool()) return true;
  }
  return false;
}

bool can_reach(const PressMap& map, QQuickItem* item) {
  if (item->width() <= 0 || item->height() <= 0) return false;
  if (item->inherits("QQuickText") && map.in_sight(item)) {
    // The label lets presses through between its links, so it is free when what takes them lies beneath it.
    const auto place = [&](QQuickItem* taker) { return std::ranges::find(map.takers(), taker); };
    // Compares positions in the topmost-first list. With takers popup, label, panel, the panel at
    // the label's middle gives 2 >= 1 and the label is free, while the popup gives 0 and it is
    // not. No taker at all gives the end of the list, which also passes.
    if (place(map.taker_at(scene_rect(item).center())) >= place(item)) return true;
  } else if (map.point_on(item)) {
    return true;
  }
  QQuickItem* view = view_around(item);
  // Scrolling is considered only for an item that is not wholly inside its view. One that is
  // wholly inside and still can't be hit is covered.
  return view && !scene_rect(view).contains(scene_rect(item)) && can_move(view) && map.is_open(view);
}

std::string label_of(QQuickItem* item) {
  QQuickItem* label = text_item_of(item);
  return label ? without_markup(source_text(label)) : std::string();
}

void add_targets(const PressMap& map, QQuickItem* item, std::vector<Target>& targets) {
  using Kind = Target::Kind;
  const bool is_input = item->inherits("QQuickTextInput");
  const bool is_label = item->inherits("QQuickText");
  const bool is_slider = is_wired(item, "moved");
  if (!is_input && !is_label && !is_slider && !is_wired(item, "activated")) return;
  if (!is_interactable(item) || !can_reach(map, item)) return;
  Node node = node_of(item);
  if (is_label) {
    // A label yields one target for each link, all with the label's own node, so a label without
    // links yields none.
    for (const Link& link : links_in(source_text(item))) targets.push_back({Kind::Link, node, node.path(), link.text, link.target});
    return;
  }
  // An unnamed input is reported through its parent. Clicking or typing goes back from there to
  // the input with text_item_of.
  if (is_input && item->objectName().isEmpty()) node = node.parent();
  targets.push_back({is_input ? Kind::Field : is_slider ? Kind::Slider : Kind::Button, node, node.path(), label_of(item), {}});
}

void send_input(QInputEvent& event) {
  static quint64 time = 0;
  // Each event is stamped 16 ms after the last, whatever the virtual clock says, so intervals and
  // speeds worked out from the stamps don't depend on real time.
  event.setTimestamp(time += 16);
  QCoreApplication::sendEvent(&window(), &event);
}

void send_mouse(QEvent::Type type, QPointF point) {
  // A move is caused by no button but has the left one held; a release is caused by the left one
  // and leaves none held.
  QMouseEvent event(type, point, point, point, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  send_input(event);
}

// Takes the pointer off the window, so that no item stays hovered after an action.
void leave() {
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(&window(), &event);
  settle();
}

void press_at(QPointF point, int held_frames = 0) {
  send_mouse(QEvent::MouseButtonPress, point);
  // With 0 frames nothing runs here, not even a flush, so the release follows the press at once.
  frames(held_frames);
  send_mouse(QEvent::MouseButtonRelease, point);
  leave();
}

[[noreturn]] void refuse(Node node, const std::string& reason) { fail("can't press \"" + node.path() + "\": " + reason); }

QQuickItem* visible_item(Node node) {
  // Pending changes must be applied first, or the checks below would judge an outdated scene.
  flush();
  QQuickItem* item = item_of(node);
  if (!item) fail("can't press an object that was destroyed");
  if (!item->isVisible()) refuse(node, "it is hidden");
  if (!is_interactable(item)) refuse(node, "it is not interactable");
  return item;
}

[[noreturn]] void refuse_as_covered(Node node, const PressMap& map, QPointF point) {
  QQuickItem* cover = map.taker_at(point);
  refuse(node, cover ? "it is covered by \"" + node_of(cover).path() + "\"" : "it is out of sight");
}

QPointF point_to_press(Node node) {
  const QQuickItem* item = visible_item(node);
  if (view_around(item_of(node))) {
    node.reveal();
    flush();
  }
  // Built after the scroll and its flush, because the areas depend on where the item has come to
  // rest.
  const PressMap map;
  const std::optional<QPointF> point = map.point_on(item);
  if (!point) refuse_as_covered(node, map, scene_rect(item).center());
  return *point;
}

std::optional<QPointF> find_link(QQuickItem* label, const QString& target) {
  // Samples a grid 8 apart across and 12 down and returns the first hit in reading order. A label
  // of 20 by 20 is tried at x = 3, 11, 19 and y = 6, 18.
  for (int y = 6; y < label->height(); y += 12) {
    for (int x = 3; x < label->width(); x += 8) {
      if (link_at(label, QPointF(x, y)) == target) return QPointF(x, y);
    }
  }
  return std::nullopt;
}

void pass_frames(int count) {
  advance_animations(count * kFrameSeconds);
  advance_clock(count);
}

void for_each_label(QQuickItem* item, const std::function<void(QQuickItem*)>& visit) {
  if (!item || !item->isVisible()) return;
  if (item->inherits("QQuickText") || item->inherits("QQuickTextInput")) visit(item);
  for (QQuickItem* child : item->childItems()) for_each_label(child, visit);
}

/// A Portrait and the Sprite inside it both name the picture, which is counted once.
void count_items(const QQuickItem* item, PanelCensus& census, std::set<std::string>& pictures) {
  ++census.items;
  if (const QVariant sprite = item->property("sprite"); sprite.isValid()) {
    const std::string name = sprite.toString().toStdString();
    // The prefix is tested first, so other sprites never enter the set, and a name already in it
    // adds nothing.
    if (name.starts_with("node/") && pictures.insert(name).second) {
      ++census.pictures;
      census.picture_mb += static_cast<double>(published_bytes(name)) / (1 << 20);
    }
  }
  for (const QQuickItem* child : item->childItems()) count_items(child, census, pictures);
}

void describe(QQuickItem* item, int depth, std::string& lines) {
  if (!item->isVisible()) return;
  if (!item->objectName().isEmpty()) {
    // The depth grows only after a named item has used it. Unnamed items print no line, and their
    // children keep the same indent.
    lines += std::string(2 * static_cast<std::size_t>(depth++), ' ') + item->objectName().toStdString();
    // A label with a name of its own gets its own line, so its text is not repeated on the line of
    // the item that holds it.
    if (QQuickItem* label = text_item_of(item); label == item || (label && label->objectName().isEmpty())) {
      lines += " \"" + to_qt(label_of(item)).replace('\n', "\\n").toStdString() + "\"";
    }
    if (const QString sprite = item->property("sprite").toString(); !sprite.isEmpty()) lines += " <" + sprite.toStdString() + ">";
    if (is_wired(item, "activated")) lines += is_interactable(item) ? " [button]" : " [disabled]";
    if (item->property("selected").toBool()) lines += " [selected]";
    lines += '\n';
  }
  for (QQuickItem* child : item->childItems()) describe(child, depth, lines);
}

}  // namespace

std::vector<Target> pressable() {
  flush();
  const PressMap map;
  std::vector<Target> targets;
  for (QQuickItem* item : map.takers()) add_targets(map, item, targets);
  // Within a panel, in reading order.
  const auto panel_of = [](const Target& target) { return target.path.substr(0, target.path.find('/')); };
  // The map lists items topmost first, so each run of targets from one panel is reversed while the
  // panels keep their order: shop/b, shop/a, map/y, map/x becomes shop/a, shop/b, map/x, map/y.
  for (auto first = targets.begin(); first != targets.end();) {
    const std::string name = panel_of(*first);
    const auto end = std::find_if(first, targets.end(), [&](const Target& target) { return panel_of(target) != name; });
    std::reverse(first, end);
    first = end;
  }
  return targets;
}

bool can_press(std::string_view path) {
  flush();
  QQuickItem* item = item_of(stage().find(path));
  // Only the activated signal counts, so a field, or a slider wired for moved alone, gives false
  // here even when pressable lists it.
  if (!item || !item->isVisible() || !is_interactable(item) || !is_wired(item, "activated")) return false;
  return can_reach(PressMap(), item);
}

Node at(std::string_view path) {
  const Node node = stage().find(path);
  if (!node) fail("there is no \"" + std::string(path) + "\"");
  return node;
}

void click(std::string_view path) { click(at(path)); }

void click(Node node) { hold(node, 0); }

void click(const Target& target) {
  switch (target.kind) {
    case Target::Kind::Button: return click(target.node);
    case Target::Kind::Link: return click_link(target.node, target.link);
    case Target::Kind::Field: return press_at(point_to_press(node_of(text_item_of(visible_item(target.node)))));
    case Target::Kind::Slider: return slide(target.node, 0.5f);
  }
}

void hold(Node node, int frames) {
  const QPointF point = point_to_press(node);
  // Checked after the point is found, so a covered item is reported as covered even if it has no
  // handler. A pointerDown handler alone is enough.
  if (!is_wired(item_of(node), "activated") && !is_wired(item_of(node), "pointerDown")) refuse(node, "it has no handler");
  press_at(point, frames);
}

void double_click(Node node) {
  // The point is worked out once. The second click goes to the same spot even if the first one's
  // handler moved or hid the item.
  const QPointF point = point_to_press(node);
  if (!is_wired(item_of(node), "activated")) refuse(node, "it has no handler");
  for (int click = 0; click < 2; ++click) {
    send_mouse(QEvent::MouseButtonPress, point);
    send_mouse(QEvent::MouseButtonRelease, point);
  }
  leave();
}

void click_link(Node label, std::string_view link) {
  QQuickItem* item = text_item_of(visible_item(label));
  if (!item || !is_wired(item, "linkActivated")) refuse(label, "it has no handler for links");
  std::optional<QPointF> local;
  for (const Link& candidate : links_in(source_text(item))) {
    // The first matching link that is found on the label wins. A match with no sampled point
    // leaves this empty, so a later link of the same text can still be taken.
    if (!local && (candidate.target == link || candidate.text == link)) local = find_link(item, to_qt(candidate.target));
  }
  if (!local) refuse(label, "it shows no link \"" + std::string(link) + "\"");

  // The label may be taller than its view, so it is the link that is brought into sight.
  QQuickItem spot(item);
  // A box of 2 by 2 centred on the link's point gives reveal something small to aim at.
  spot.setPosition(*local - QPointF(1, 1));
  spot.setSize({2, 2});
  node_of(&spot).reveal();
  // The spot lives on the stack. Were it still a child when a handler destroyed the label, Qt
  // would delete it as well, so it is detached before any flush or press.
  spot.setParentItem(nullptr);
  spot.setParent(nullptr);
  flush();

  const PressMap map;
  const QPointF point = item->mapToScene(*local);
  if (map.taker_at(point) != item) refuse_as_covered(label, map, point);
  press_at(point);
}

void type(std::string_view path, std::string_view text) { type(at(path), text); }

void type(Node field, std::string_view text) {
  QQuickItem* input = text_item_of(visible_item(field));
  if (!input || !input->inherits("QQuickTextInput")) refuse(field, "it is no field");
  press_at(point_to_press(node_of(input)));
  QMetaObject::invokeMethod(input, "selectAll");
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QInputMethodEvent commit;
  commit.setCommitString(to_qt(text));
  // The commit string replaces the selection made above. An empty one counts as no input and would
  // leave the old text, so a Backspace erases it instead.
  QCoreApplication::sendEvent(input, text.empty() ? static_cast<QEvent*>(&erase) : &commit);
  settle();
}

void slide(Node slider, float fraction) {
  const double y = point_to_press(slider).y();
  const double inset = slider.number("inset");
  const QQuickItem* item = item_of(slider);
  // The track runs between the insets: with width 220, inset 10 and fraction 0.25 the press lands
  // at x = 10 + 200 * 0.25 = 60. Only x is taken from this mapping; y comes from the reachable
  // point.
  press_at({item->mapToScene({inset + (item->width() - 2 * inset) * fraction, 0}).x(), y});
}

void wheel(Node view, int notches) {
  const QPointF point = scene_rect(visible_item(view)).center();
  // One notch is 120 units of angle, and a negative y scrolls down, so 2 notches send -240.
  QWheelEvent event(point, point, {}, {0, -120 * notches}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  send_input(event);
  leave();
}

void drag(Node node, float dx, float dy) {
  constexpr int kSteps = 12;
  const QPointF from = scene_rect(visible_item(node)).center();
  const QPointF way(dx, dy);
  send_mouse(QEvent::MouseButtonPress, from);
  for (int step = 1; step <= 2 * kSteps; ++step) {
    // The second half rests at the end, so that nothing is flung.
    send_mouse(QEvent::MouseMove, from + way * std::min(step, kSteps) / kSteps);
    frames(1);
  }
  send_mouse(QEvent::MouseButtonRelease, from + way);
  leave();
}

void press_back_key() {
  QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  send_input(event);
  settle();
}

void frames(int count) {
  if (count <= 0) return;
  for (int frame = 0; frame < count; ++frame) pass_frames(1);
  flush();
}

void settle() {
  // The limit ends the loop when a task asks for another frame each time. The flush follows even
  // if no frame ran.
  for (int frame = 0; frame < kMostFramesToSettle && task_waits_for_frame(); ++frame) pass_frames(1);
  flush();
}

void wait(float seconds) {
  wait_until([] { return false; }, seconds);
}

bool wait_until(const std::function<bool()>& done, float limit_seconds) {
  // The 0.01 absorbs rounding: a quotient of 60.000001 gives 60 frames rather than 61, while 60.5
  // still gives 61. With a limit of 0 the condition is still tested once.
  int left = static_cast<int>(std::ceil(limit_seconds / kFrameSeconds - 0.01));
  flush();
  while (!done()) {
    if (left <= 0) return false;
    // Jumps straight to the next task, or over all that is left when none is due. With 60 left and
    // a task due in 25, 25 frames pass, the condition is tested, and 35 remain.
    const int step = std::min(left, frames_to_next_task().value_or(left));
    pass_frames(step);
    flush();
    left -= step;
  }
  return true;
}

Picture grab() {
  flush();
  // Only animations move here, not the clock, so each call leaves them 0.4 seconds further on.
  advance_animations(kEntranceSeconds);
  return to_picture(render_stage());
}

void paint() {
  flush();
  advance_animations(kEntranceSeconds);
  scene_internal::paint_stage();
}

void paint_as_display() { scene_internal::paint_always_without_display(); }

void shot(const std::string& png_path) { save_png(grab(), png_path); }

std::string tree() {
  flush();
  std::string lines;
  describe(stage_item(), 0, lines);
  return lines;
}

std::string visible_text(Node node) {
  flush();
  std::string lines;
  for_each_label(item_of(node), [&](QQuickItem* label) {
    if (const std::string text = label_of(label); !text.empty()) lines += text + '\n';
  });
  return lines;
}

std::vector<PanelCensus> census() {
  std::vector<PanelCensus> panels;
  for (const QQuickItem* root : stage_item()->childItems()) {
    PanelCensus panel{root->objectName().toStdString(), root->isVisible()};
    // A fresh set for each panel, so a picture shown in two panels is counted in both.
    std::set<std::string> pictures;
    count_items(root, panel, pictures);
    panels.push_back(panel);
  }
  return panels;
}

std::pair<int, double> published_pictures() {
  std::pair<int, double> total;
  for_each_published([&](const std::string&, qsizetype bytes) {
    ++total.first;
    total.second += static_cast<double>(bytes) / (1 << 20);
  });
  return total;
}

std::vector<std::string> clipped_labels() {
  constexpr double kSlack = 6;
  flush();
  std::vector<std::string> found;
  for_each_label(stage_item(), [&](QQuickItem* label) {
    if (!label->inherits("QQuickText") || label_of(label).empty()) return;
    // For a label 100 wide, content of 105 is let pass and 107 is reported. Shortened text is
    // reported whatever its size.
    if (label->property("truncated").toBool() || label->property("contentWidth").toDouble() > label->width() + kSlack ||
        label->property("contentHeight").toDouble() > label->height() + kSlack) {
      found.push_back(node_of(label).path() + ": " + label_of(label));
    }
  });
  return found;
}

}  // namespace driver
