/*
 * Lets C++ drive a tree of QML items through `Node` handles that carry a number instead of a
 * pointer. One shared `Scene`, held without a lock, maps each number to an `Entry` and each item
 * back to its number; both go when the item is destroyed or retired, so an old handle finds
 * nothing. Panels and templates are made from QML by `instantiate`, and signals come back through
 * one `Relay` for each item and signal. Bound texts are read again by `refresh_bindings` while
 * their label is visible. Calls that measure or scroll finish pending layout first, and hiding a
 * panel starts a task that packs its pictures.
 */
#include "platform/scene.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "core/error.h"
#include "core/guard.h"
#include "platform/picture.h"
#include "platform/scene_internal.hpp"
#include "platform/task.h"

using namespace scene_internal;

namespace {

/// The name of a destroyed object until it is freed: no path can hold it.
const QString kDestroyed = QStringLiteral("/");
// Counted by `repeat_while_held`: frames 1 to 23 of a press do nothing, the 24th clicks, and so
// does each frame after it until the button is released.
constexpr int kFramesBeforeRepeat = 24;
// These two are written to the `textFormat` property by name, so they must equal the numbers of Qt
// Quick's own enum; the compiler can't check that.
constexpr int kPlainText = 0;
constexpr int kStyledText = 4;

/// Carries a signal declared in QML to a handler. It acts as the one slot that follows QObject's own methods.
class Relay : public QObject {
 public:
  // The item is the QObject parent, so the relay is freed with it. The connection is made by
  // index, to the first one after QObject's own methods, since this class declares no slot that
  // Qt's meta-object system knows of.
  Relay(Node node, const QMetaMethod& signal)
      : QObject(item_of(node)),
        node_(node),
        with_text_(signal.parameterCount() > 0 && signal.parameterType(0) == QMetaType::QString) {
    QMetaObject::connect(parent(), signal.methodIndex(), this, QObject::staticMetaObject.methodCount());
  }

  // QObject's version takes its own method count off the index, so the slot connected above
  // arrives here as 0. A negative result means that QObject has handled the call itself.
  int qt_metacall(QMetaObject::Call call, int index, void** arguments) override {
    index = QObject::qt_metacall(call, index, arguments);
    if (index != 0 || call != QMetaObject::InvokeMetaMethod) return index;
    // Qt puts the place for a return value at 0 and the signal's first parameter at 1. That one
    // may be read as a string only because the constructor checked its type.
    const std::string text = with_text_ ? static_cast<QString*>(arguments[1])->toStdString() : std::string();
    // A copy, since the handler may replace itself.
    if (const auto copy = handler) guard(node_.path(), [&] { copy(text); });
    // A negative index tells Qt that the call has been dealt with.
    return -1;
  }

  // Empty means that nobody listens: the signal is then dropped, and `is_wired` counts it as not
  // wired.
  std::function<void(const std::string&)> handler;

 private:
  Node node_;
  bool with_text_;
};

/// What is kept for each item that a handle was made for.
struct Entry {
  // Not owned. It can't dangle, because `forget` erases the entry when the item emits `destroyed`.
  QQuickItem* item = nullptr;
  bool is_instance = false;  ///< the root of a panel or a template
  // A picture is published under this node's `picture_name` and has to be withdrawn along with the
  // node.
  bool has_picture = false;
  // What `show` was last told, empty before its first call. It is the item's own switch, which Qt
  // doesn't report while an ancestor is hidden.
  std::optional<bool> shown;
  // The text as the caller gave it when the label holds a styled version of it; empty when the
  // label's own text is the source.
  std::optional<std::string> marked_up_text;
  std::map<std::string, Relay*, std::less<>> relays;  ///< by signal; the item owns them
};

struct Scene {
  // `entries` and `ids` mirror each other: `node_of` adds to both and `forget` removes from both.
  std::unordered_map<std::uint64_t, Entry> entries;
  // The pointer serves as a key and is not followed, so it can still be looked up while the item
  // is being destroyed.
  std::unordered_map<const QObject*, std::uint64_t> ids;
  // Never goes down, not even in `reset_scene`, so a handle kept from a destroyed item can't come
  // to mean a new one.
  std::uint64_t last_id = 0;
  // By the label's id. The order matters to `refresh_bindings`, which finds its way on by id.
  std::map<std::uint64_t, std::function<std::string()>> bindings;
  std::map<std::string, Node, std::less<>> panels;
  // By resource path. A component is compiled at the first use of its file and then makes each
  // later instance.
  std::map<std::string, QQmlComponent*> components;
  std::vector<QQmlComponent*> compiled_ahead;  ///< only held, so that what they compiled stays
  std::function<void()> click_sound;
  Presses presses;
};

// Never freed, so that `forget` still finds its maps if items are destroyed while the process
// ends.
Scene& scene() {
  static auto* const instance = new Scene;
  return *instance;
}

// Null once the item is gone. The pointer stays good when other entries are added, as
// unordered_map doesn't move its elements, but not after `forget`.
Entry* entry_of(Node node) {
  const auto found = scene().entries.find(node.id());
  return found == scene().entries.end() ? nullptr : &found->second;
}

// Looks up only. Unlike `node_of`, it makes no entry for an item that has none.
Entry* entry_of(const QObject* item) {
  const auto found = scene().ids.find(item);
  return found == scene().ids.end() ? nullptr : entry_of(Node(found->second));
}

// Node 7 publishes under "node/7". As ids are not used twice, a late request for an old name can't
// get another item's picture.
std::string picture_name(Node node) { return "node/" + std::to_string(node.id()); }

// Often runs twice for one item, first from `retire` and then from its `destroyed` signal; the
// second time it finds no id and returns. The picture goes first, since `has_picture` is lost with
// the entry.
void forget(const QObject* item) {
  const auto found = scene().ids.find(item);
  if (found == scene().ids.end()) return;
  const Node node(found->second);
  if (entry_of(node)->has_picture) withdraw_sprite(picture_name(node));
  scene().ids.erase(found);
  scene().bindings.erase(node.id());
  scene().entries.erase(node.id());
}

/// Instances are freed from the inside out, so that no binding sees its parent vanish.
void retire(QQuickItem* item) {
  // Children come before the check for an entry, since an item without a handle may hold items
  // that have one.
  for (QQuickItem* child : item->childItems()) retire(child);
  const Entry* entry = entry_of(item);
  if (!entry) return;
  // The item lives on until its deferred deletion and could still emit. A handler that is running
  // now goes on from the copy that its relay made.
  for (const auto& [signal, relay] : entry->relays) relay->handler = nullptr;
  // Other items belong to the instance they were declared in and are freed with it.
  if (entry->is_instance) item->deleteLater();
  // Comes last because it erases `entry`. From here on the handles are dead, though the item
  // itself may still exist.
  forget(item);
}

// Items without a name are looked through, items with another name are not. "Title" inside an
// unnamed column is found from the column's parent, but inside "Header" it takes the path
// "Header/Title". Direct children win over deeper ones.
QQuickItem* child_named(const QQuickItem* item, const QString& name) {
  const QList<QQuickItem*> children = item->childItems();
  for (QQuickItem* child : children) {
    if (child->objectName() == name) return child;
  }
  for (const QQuickItem* child : children) {
    if (!child->objectName().isEmpty()) continue;
    if (QQuickItem* found = child_named(child, name)) return found;
  }
  return nullptr;
}

// Uses the same rule as `child_named`: what an unnamed item holds counts as its parent's, and the
// search stops at a named one. Items destroyed or withdrawn are left out.
void collect_named(const QQuickItem* item, std::vector<Node>& nodes) {
  for (QQuickItem* child : item->childItems()) {
    if (child->objectName().isEmpty()) {
      collect_named(child, nodes);
    } else if (child->objectName() != kDestroyed) {
      nodes.push_back(node_of(child));
    }
  }
}

// Null when there is no such property or it holds no item, so callers can use it to ask whether a
// type declares one.
QQuickItem* item_property(const QQuickItem* item, const char* name) {
  return item->property(name).value<QQuickItem*>();
}

/// Where an item keeps its rows.
QQuickItem* container_of(QQuickItem* item) {
  // A type may name the place itself through a `container` property. Otherwise a scroll view's
  // rows go into its content item, which moves, and not into the view.
  if (QQuickItem* container = item_property(item, "container")) return container;
  return item->inherits("QQuickFlickable") ? item_property(item, "contentItem") : item;
}

// `kind` also gives the folder: "panel" and "shop" lead to "/ui/panels/shop.qml". Fails when the
// file doesn't exist, doesn't compile, or has a root that is no Item.
Node instantiate(const std::string& kind, std::string_view file, std::string_view name, QQuickItem* parent) {
  const std::string path = "/ui/" + kind + "s/" + std::string(file) + ".qml";
  auto found = scene().components.find(path);
  if (found == scene().components.end()) {
    if (!QFile::exists(":" + to_qt(path))) fail("no " + kind + " \"" + std::string(file) + "\"");
    found = scene().components.emplace(path, new QQmlComponent(&engine(), QUrl("qrc:" + to_qt(path)), &engine())).first;
  }
  QQmlComponent& component = *found->second;
  // A component that isn't ready gives no object, and its error text becomes the failure.
  QObject* object = component.isReady() ? component.beginCreate(engine().rootContext()) : nullptr;
  if (!object) fail(component.errorString().toStdString());
  auto* item = qobject_cast<QQuickItem*>(object);
  // Done between beginCreate and completeCreate, so that the item already has its name and parent
  // when its Component.onCompleted handlers run. A panel starts hidden, until `show`.
  if (item) {
    item->setObjectName(to_qt(name));
    if (kind == "panel") item->setVisible(false);
    // The QObject parent owns the item and the parent item shows it. Both are needed: without the
    // first nothing would free it, without the second it wouldn't be drawn.
    item->setParent(parent);
    item->setParentItem(parent);
  }
  // Runs before the type check, since each beginCreate must be matched by a completeCreate even if
  // the object is then thrown away.
  component.completeCreate();
  if (!item) {
    delete object;
    fail(path + " is not an Item");
  }
  const Node node = node_of(item);
  // Makes `retire` free this item on its own, even when it lies deep inside another one.
  entry_of(node)->is_instance = true;
  return node;
}

// Gives names as `instantiate` takes them: "shop.qml" becomes "shop".
std::vector<std::string> qml_names(const QString& folder) {
  std::vector<std::string> names;
  for (const QFileInfo& file : QDir(folder).entryInfoList({"*.qml"})) names.push_back(file.baseName().toStdString());
  return names;
}

void lay_out_below(QQuickItem* item) {
  const QList<QQuickItem*> children = item->childItems();
  // Once before the children, to hand widths down, and once after, to take their heights.
  if (!children.isEmpty()) item->ensurePolished();
  for (QQuickItem* child : children) lay_out_below(child);
  item->ensurePolished();
}

// The recursion comes before the polish, so the outermost ancestor is laid out first and sizes can
// pass inwards.
void lay_out_above(const QQuickItem* item) {
  if (QQuickItem* parent = item->parentItem()) {
    lay_out_above(parent);
    parent->ensurePolished();
  }
}

void lay_out(QQuickItem* item) {
  lay_out_above(item);
  lay_out_below(item);
}

[[noreturn]] void fail_at(Node node, const std::string& what) { fail("\"" + node.path() + "\" " + what); }

// A dead node gives an invalid value, which callers turn into false, 0 or "". On a live one an
// unknown property fails, so a misspelt name shows up.
QVariant read(Node node, const char* property) {
  const QQuickItem* item = item_of(node);
  if (!item) return {};
  QVariant value = item->property(property);
  // QObject knows plain names only; QQmlProperty also resolves grouped ones such as
  // "font.pixelSize".
  if (!value.isValid()) value = QQmlProperty::read(item, property);
  if (!value.isValid()) fail_at(node, std::string("has no property \"") + property + "\"");
  return value;
}

// Does nothing on a dead node and still returns it, so a chain of setters runs on. Writing through
// QQmlProperty also drops a QML binding on the property.
Node write(Node node, const char* property, const QVariant& value) {
  QQuickItem* item = item_of(node);
  if (item && !QQmlProperty::write(item, property, value)) {
    fail_at(node, std::string("has no property \"") + property + "\" that takes this value");
  }
  return node;
}

// Gives an empty handle for a dead node, but fails for a live one without text.
Node text_node(Node node) {
  QQuickItem* item = item_of(node);
  if (!item) return {};
  QQuickItem* text = text_item_of(item);
  if (!text) fail_at(node, "holds no text");
  return node_of(text);
}

void write_text(Node label, std::string_view text) {
  Entry* entry = entry_of(label);
  if (!entry) return;
  std::optional<QString> styled;
  // A text input has no `textFormat`, so it gets the text as it stands, markup included.
  if (entry->item->inherits("QQuickText")) {
    styled = to_styled_text(text);
    entry->item->setProperty("textFormat", styled ? kStyledText : kPlainText);
  }
  // Recorded before the text is set, so that whoever reacts to the change and asks for the source
  // gets the new one.
  entry->marked_up_text = styled ? std::optional<std::string>(text) : std::nullopt;
  entry->item->setProperty("text", styled ? *styled : to_qt(text));
}

// `node` must be alive. Searching from the end finds a signal declared by the item's own type
// before an inherited one of the same name.
Relay* make_relay(Node node, const char* signal) {
  QQuickItem* item = item_of(node);
  const QMetaObject& meta = *item->metaObject();
  for (int i = meta.methodCount() - 1; i >= 0; --i) {
    const QMetaMethod method = meta.method(i);
    if (method.methodType() == QMetaMethod::Signal && method.name() == signal) return new Relay(node, method);
  }
  fail_at(node, std::string("has no signal \"") + signal + "\"");
}

// One relay serves each signal, and a later handler replaces the earlier. An empty handler leaves
// the relay connected but silent. An unknown signal fails before anything is stored.
Node listen(Node node, const char* signal, std::function<void(const std::string&)> handler) {
  Entry* entry = entry_of(node);
  if (!entry) return node;
  auto found = entry->relays.find(signal);
  if (found == entry->relays.end()) found = entry->relays.emplace(signal, make_relay(node, signal)).first;
  found->second->handler = std::move(handler);
  return node;
}

void play_click() {
  if (scene().click_sound) scene().click_sound();
}

// `presses` tells one press from the next: after a quick release and new press between two frames
// the button is down again, but the count differs, so this run ends and only the one started by
// the new press repeats. A button destroyed meanwhile reads as not pressed, which ends it too.
Task repeat_while_held(Node button) {
  const float press = button.number("presses");
  for (int frame = 1;; ++frame) {
    co_await next_frame();
    if (!button.flag("pressed") || button.number("presses") != press) co_return;
    if (frame >= kFramesBeforeRepeat) button.click();
  }
}

// A scroll view stands for itself, another item for the nearest view around it. The layout is
// finished first, as the content's size depends on it.
QQuickItem* view_of(Node node) {
  QQuickItem* item = item_of(node);
  if (!item) return nullptr;
  QQuickItem* view = item->inherits("QQuickFlickable") ? item : view_around(item);
  if (!view) fail_at(node, "is in no scroll view");
  lay_out(view);
  return view;
}

// How far the content can move: 1000 high in a view of 400 gives 600. Content of 300 gives 0
// rather than -100, which also keeps the bounds of the clamp in `set_scroll_offset` in order.
QSizeF scroll_range(const QQuickItem* view) {
  const QSizeF content(view->property("contentWidth").toDouble(), view->property("contentHeight").toDouble());
  return (content - view->size()).expandedTo({0, 0});
}

QPointF scroll_offset(const QQuickItem* view) {
  return {view->property("contentX").toDouble(), view->property("contentY").toDouble()};
}

void set_scroll_offset(QQuickItem* view, QPointF offset) {
  const QSizeF range = scroll_range(view);
  view->setProperty("contentX", std::clamp(offset.x(), 0.0, range.width()));
  view->setProperty("contentY", std::clamp(offset.y(), 0.0, range.height()));
}

}  // namespace

namespace scene_internal {

// An item gets its number the first time it is asked for and keeps it: with `last_id` at 4 a new
// item becomes 5 in both maps, and asking again gives 5 without touching the counter.
Node node_of(QQuickItem* item) {
  if (!item) return {};
  const auto [found, is_new] = scene().ids.try_emplace(item, scene().last_id + 1);
  if (is_new) {
    scene().entries[++scene().last_id].item = item;
    QObject::connect(item, &QObject::destroyed, forget);
  }
  return Node(found->second);
}

QQuickItem* item_of(Node node) {
  const Entry* entry = entry_of(node);
  return entry ? entry->item : nullptr;
}

// Tries the item itself, then a `textItem` that its type declares, then a child named "Text". That
// child may be a composite in turn, hence the recursion.
QQuickItem* text_item_of(QQuickItem* item) {
  if (item->inherits("QQuickText") || item->inherits("QQuickTextInput")) return item;
  if (QQuickItem* declared = item_property(item, "textItem")) return declared;
  QQuickItem* child = child_named(item, QStringLiteral("Text"));
  return child ? text_item_of(child) : nullptr;
}

// Starts at the parent, so a view passed in gives the next one outwards. `reveal` climbs nested
// views that way.
QQuickItem* view_around(QQuickItem* item) {
  do item = item->parentItem();
  while (item && !item->inherits("QQuickFlickable"));
  return item;
}

bool is_wired(QQuickItem* item, const char* signal) {
  const Entry* entry = entry_of(item);
  if (!entry) return false;
  const auto found = entry->relays.find(signal);
  return found != entry->relays.end() && found->second->handler;
}

// For a styled label the `text` property holds the converted markup, which would never equal what
// the caller set.
std::string source_text(QQuickItem* label) {
  const Entry* entry = entry_of(label);
  return entry && entry->marked_up_text ? *entry->marked_up_text : label->property("text").toString().toStdString();
}

// Hidden labels are not computed and keep their old text until they show again. A source that
// fails loses its binding, so the same fault isn't met at each refresh.
void refresh_bindings() {
  auto& bindings = scene().bindings;
  for (auto next = bindings.begin(); next != bindings.end();) {
    const Node label(next->first);
    const auto refresh = [&] {
      const std::string text = next->second();
      // Writes only when the text differs, which spares the label a new layout.
      if (text != source_text(item_of(label))) write_text(label, text);
    };
    if (label.visible() && !guard("bound text", refresh)) bindings.erase(label.id());
    // Looked up again by id rather than stepped to, because the source just called may have added
    // or removed bindings.
    next = bindings.upper_bound(label.id());
  }
}

}  // namespace scene_internal

// ---- The tree

bool Node::alive() const { return item_of(*this) != nullptr; }

// An empty path or an empty part, as in "a//b", gives an empty handle, and so does a name that
// isn't found.
Node Node::find(std::string_view path) const {
  QQuickItem* item = item_of(*this);
  for (const QString& name : to_qt(path).split('/')) {
    if (!item || name.isEmpty()) return {};
    item = child_named(item, name);
  }
  return node_of(item);
}

// Fails for a missing child of a live node, but passes emptiness on for a dead one, so a long
// chain on something already destroyed does nothing.
Node Node::operator[](std::string_view path) const {
  const Node found = find(path);
  if (!found && alive()) fail_at(*this, "has no \"" + std::string(path) + "\"");
  return found;
}

// Skips unnamed items, as `find` does on the way down. The stage has no parent.
Node Node::parent() const {
  QQuickItem* item = item_of(*this);
  if (!item || item == stage_item()) return {};
  do item = item->parentItem();
  while (item && item != stage_item() && item->objectName().isEmpty());
  return node_of(item);
}

// Starts at the container, so a list with a header gives its rows; `find` starts at the item
// itself and can reach the header.
std::vector<Node> Node::children() const {
  std::vector<Node> nodes;
  if (QQuickItem* item = item_of(*this)) collect_named(container_of(item), nodes);
  return nodes;
}

int Node::child_count() const { return static_cast<int>(children().size()); }

std::string Node::name() const { return string("objectName"); }

// Leaves out unnamed items and the stage, so the result can be handed to `find` on the stage as
// long as names don't repeat.
std::string Node::path() const {
  QString path;
  for (const QQuickItem* item = item_of(*this); item && item != stage_item(); item = item->parentItem()) {
    if (!item->objectName().isEmpty()) path = path.isEmpty() ? item->objectName() : item->objectName() + '/' + path;
  }
  return path.toStdString();
}

Node Node::set_name(std::string_view name) const { return set("objectName", name); }

Node Node::add(std::string_view template_name, std::string_view name) const {
  QQuickItem* item = item_of(*this);
  if (!item) return {};
  return instantiate("template", template_name, name.empty() ? template_name : name, container_of(item));
}

Node Node::set_parent(Node parent) const {
  QQuickItem* item = item_of(*this);
  if (!item || !parent) return *this;
  QQuickItem* container = container_of(item_of(parent));
  // Ownership moves together with the place on the screen; otherwise the item would be freed with
  // its former owner.
  item->setParent(container);
  item->setParentItem(container);
  return raise();
}

Node Node::clear() const {
  // `children` returns a list of its own, so destroying the items doesn't disturb the loop.
  for (const Node child : children()) child.destroy();
  return *this;
}

void Node::destroy() const {
  QQuickItem* item = item_of(*this);
  if (!item) return;
  if (item == stage_item()) fail("the stage can't be destroyed");
  // Comes first, so that hiding the item below reaches none of its handlers. The handle is dead
  // afterwards, which is why the rest uses the pointer.
  retire(item);
  item->setObjectName(kDestroyed);
  item->setVisible(false);
  // `retire` queues instances only, so another named item needs this call. A second one for the
  // same object changes nothing.
  item->deleteLater();
}

namespace {

/// An item withdrawn is never shown again, so the pictures of its own and of all it holds go at once rather than
/// with the item: a list taken down a few items a frame would hold its cards' portraits whole until the last card
/// went, and where frames pass only now and then, as without a display, for a month or more.
void let_go_of_pictures(QQuickItem* item) {
  if (const auto found = scene().ids.find(item); found != scene().ids.end()) {
    const Node node(found->second);
    if (Entry* entry = entry_of(node); entry->has_picture) {
      entry->has_picture = false;
      withdraw_sprite(picture_name(node));
      write(node, "sprite", QString());
    }
  }
  for (QQuickItem* child : item->childItems()) let_go_of_pictures(child);
}

/// Withdrawn itself or within an item withdrawn.
bool withdrawn(const QQuickItem* item) {
  for (; item; item = item->parentItem()) {
    if (item->objectName() == kDestroyed) return true;
  }
  return false;
}

}  // namespace

// Unlike `destroy`, this leaves the item and its handle alive; the caller still has to destroy it.
// Without a name that a path can hold, it is no longer found or listed among children.
Node Node::withdraw() const {
  QQuickItem* item = item_of(*this);
  if (!item) return *this;
  if (item == stage_item()) fail("the stage can't be withdrawn");
  item->setObjectName(kDestroyed);
  item->setVisible(false);
  let_go_of_pictures(item);
  return *this;
}

// ---- Showing

namespace {

constexpr int kPicturesPackedAFrame = 8;

/// Items withdrawn on the way out, such as the cards of a list that is taken down, are passed over: they let go of
/// their pictures when withdrawn.
void collect_pictures(const QQuickItem* item, std::vector<std::string>& names) {
  for (const QQuickItem* child : item->childItems()) {
    if (child->objectName() == kDestroyed) continue;
    if (const auto found = scene().ids.find(child); found != scene().ids.end()) {
      if (entry_of(Node(found->second))->has_picture) names.push_back(picture_name(Node(found->second)));
    }
    collect_pictures(child, names);
  }
}

/// From the next frame on, when Qt has let go of them, a few a frame, unless the panel comes back meanwhile.
Task pack_while_hidden(Node panel, std::vector<std::string> names) {
  // Waits before the pictures 0, 8, 16 and so on, so 20 of them take three frames. The names are
  // the task's own copy, as it outlives its caller, and a name withdrawn meanwhile is passed over
  // by `pack_sprite`.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i % kPicturesPackedAFrame == 0) co_await next_frame();
    if (panel.visible()) co_return;
    pack_sprite(names[i]);
  }
}

/// A hidden panel keeps its portraits and other pictures of its own packed: a court's lists show hundreds, and the
/// panels that are made once and filled again at each opening would otherwise hold them for the rest of the game.
void pack_pictures_of(Node panel) {
  std::vector<std::string> names;
  collect_pictures(item_of(panel), names);
  if (!names.empty()) start_unwaited_task(pack_while_hidden(panel, std::move(names)));
}

}  // namespace

Node Node::show(bool on) const {
  Entry* entry = entry_of(*this);
  if (!entry) return *this;
  QQuickItem* item = entry->item;
  const bool panel = item->parentItem() == stage_item();
  // Only a panel that was hidden comes to the front; showing one that is already open keeps the
  // order.
  if (on && !item->isVisible() && panel) raise();
  // Worked out before the switch, after which the item would no longer count as visible.
  const bool hides_panel = !on && item->isVisible() && panel;
  // The first write goes through QML, which drops a binding that would undo it.
  if (std::exchange(entry->shown, on).has_value()) {
    item->setVisible(on);
  } else {
    write(*this, "visible", on);
  }
  // After the panel's own listeners, which may have taken down what it held.
  if (hides_panel) pack_pictures_of(*this);
  return *this;
}

// Tells the item's own switch, whatever its ancestors do; `visible` tells whether both are on.
// Under a visible parent the two are the same, and after a `show` the answer is on record.
bool Node::shown() const {
  const Entry* entry = entry_of(*this);
  if (!entry) return false;
  QQuickItem* parent = entry->item->parentItem();
  if (!parent || parent->isVisible()) return entry->item->isVisible();
  if (entry->shown) return *entry->shown;

  // Qt tells only the combined state, so the hidden ancestors are shown for a moment.
  std::vector<QQuickItem*> hidden;
  // Outermost first: an item switched on under a hidden parent still reads as hidden, so the inner
  // ones can be judged only after the outer ones.
  for (; parent && !parent->isVisible(); parent = parent->parentItem()) hidden.insert(hidden.begin(), parent);
  std::vector<QQuickItem*> switched;
  for (QQuickItem* ancestor : hidden) {
    // It became visible through its parent, so its own switch was on already. It must not be
    // listed, or it would be left switched off below.
    if (ancestor->isVisible()) continue;
    ancestor->setVisible(true);
    switched.push_back(ancestor);
  }
  const bool own_switch = entry->item->isVisible();
  for (QQuickItem* ancestor : switched) ancestor->setVisible(false);
  return own_switch;
}

bool Node::visible() const {
  const QQuickItem* item = item_of(*this);
  return item && item->isVisible();
}

// Among siblings of equal z the last child is drawn on top; a sibling with a higher z still covers
// it.
Node Node::raise() const {
  QQuickItem* item = item_of(*this);
  if (!item || !item->parentItem()) return *this;
  const QQuickItem* last = item->parentItem()->childItems().constLast();
  if (last != item) item->stackAfter(last);
  return *this;
}

// ---- Text

Node Node::set_text(std::string_view text) const {
  const Node label = text_node(*this);
  // Otherwise the next refresh would replace the text set here.
  scene().bindings.erase(label.id());
  write_text(label, text);
  return *this;
}

std::string Node::text() const {
  QQuickItem* label = item_of(text_node(*this));
  return label ? source_text(label) : std::string();
}

Node Node::bind_text(std::function<std::string()> source) const {
  if (!alive()) return *this;
  // Before the binding is stored, because `set_text` erases it. A source that fails at once thus
  // leaves no binding.
  set_text(source());
  scene().bindings[text_node(*this).id()] = std::move(source);
  return *this;
}

Node Node::on_link(std::function<void(const std::string&)> handler) const {
  if (handler) {
    handler = [handler](const std::string& target) {
      play_click();
      handler(target);
    };
  }
  listen(text_node(*this), "linkActivated", std::move(handler));
  return *this;
}

// ---- Images

Node Node::set_sprite(std::string_view name) const {
  // The name is checked before anything changes, so a wrong one leaves the old picture in place.
  // An empty name clears it. The revision makes a picture published anew under the same name count
  // as another one.
  if (!alive()) return *this;
  if (!name.empty() && !has_sprite(name)) fail("no sprite \"" + std::string(name) + "\"");
  // Cleared first, so that the old name is never asked for with the new revision.
  if (const int revision = sprite_revision(name); revision != read(*this, "revision").toInt()) {
    set("sprite", "").set("revision", revision);
  }
  return set("sprite", name);
}

std::string Node::sprite() const { return string("sprite"); }

Node Node::set_picture(const Picture& picture) const {
  // A portrait painted late for a card already withdrawn is not kept.
  if (!alive() || withdrawn(item_of(*this))) return *this;
  entry_of(*this)->has_picture = true;
  publish_sprite(picture_name(*this), picture);
  return set_sprite(picture_name(*this));
}

// Nothing is painted here: `paint` runs when the image is first asked for, so what it captures
// must last until then. A picture withdrawn before that is never painted.
Node Node::set_picture(std::function<Picture()> paint) const {
  if (!alive() || withdrawn(item_of(*this))) return *this;
  entry_of(*this)->has_picture = true;
  publish_painter(picture_name(*this), std::move(paint));
  return set_sprite(picture_name(*this));
}

// ---- Buttons

Node Node::on_click(Handler handler) const {
  if (!handler) return on_silent_click({});
  return on_silent_click([handler = std::move(handler)] {
    play_click();
    handler();
  });
}

// The press is counted and its path noted before the handler runs, since the handler may destroy
// the button. It holds a handle, not a pointer, for the same reason.
Node Node::on_silent_click(Handler handler) const {
  if (!handler) return on("activated", {});
  return on("activated", [button = *this, handler = std::move(handler)] {
    Presses& presses = scene().presses;
    ++presses.count;
    presses.last = button.path();
    handler();
  });
}

// Each change of `presses` starts a task that ends itself on release. Its repeats go through
// `click`, so each one sounds, counts and runs the handler as a press does.
Node Node::on_repeating_click(Handler handler) const {
  on("pressesChanged", handler ? Handler([button = *this] { start_task(repeat_while_held(button)); }) : Handler());
  return on_click(std::move(handler));
}

Node Node::on_pointer_down(Handler handler) const { return on("pointerDown", std::move(handler)); }
Node Node::on_pointer_up(Handler handler) const { return on("pointerUp", std::move(handler)); }
Node Node::set_interactable(bool on) const { return set("interactable", on); }
bool Node::interactable() const { return flag("interactable"); }

// Emits the signal that a press ends in, so the same handlers run. A disabled or dead button does
// nothing.
void Node::click() const {
  if (interactable()) QMetaObject::invokeMethod(item_of(*this), "activated");
}

// ---- Fields and sliders

Node Node::on_edit(std::function<void(const std::string&)> handler) const {
  return listen(*this, "edited", std::move(handler));
}

Node Node::focus() const {
  if (QQuickItem* input = item_of(text_node(*this))) input->forceActiveFocus();
  return *this;
}

Node Node::on_value(std::function<void(float)> handler) const {
  if (!handler) return on("moved", {});
  return on("moved", [slider = *this, handler = std::move(handler)] { handler(slider.value()); });
}

// ---- Geometry and scrolling

float Node::measure(const char* property) const {
  // Changes made just before may still wait for Qt's next layout, and the property would hold the
  // old size.
  if (QQuickItem* item = item_of(*this)) lay_out(item);
  return number(property);
}

// In stage coordinates and uncut: an item scrolled out of its view still reports its full size.
Node::Area Node::area() const {
  QQuickItem* item = item_of(*this);
  if (!item) return {};
  lay_out(item);
  const QRectF place = item->mapRectToItem(stage_item(), QRectF({0, 0}, item->size()));
  return {static_cast<float>(place.x()), static_cast<float>(place.y()), static_cast<float>(place.width()),
          static_cast<float>(place.height())};
}

Node::Area Node::seen_area() const {
  QQuickItem* item = item_of(*this);
  if (!item) return {};
  lay_out(item);
  QRectF seen = item->mapRectToItem(stage_item(), QRectF({0, 0}, item->size()));
  for (QQuickItem* around = item->parentItem(); around && around != stage_item(); around = around->parentItem()) {
    // Only ancestors that clip cut anything off: an item from 380 to 480 in a clipping list that
    // ends at 400 keeps a height of 20.
    if (around->clip()) seen &= around->mapRectToItem(stage_item(), QRectF({0, 0}, around->size()));
  }
  // With nothing left to see the size is exactly 0, and the position no longer says where the item
  // is.
  if (seen.isEmpty()) return {static_cast<float>(seen.x()), static_cast<float>(seen.y()), 0, 0};
  return {static_cast<float>(seen.x()), static_cast<float>(seen.y()), static_cast<float>(seen.width()),
          static_cast<float>(seen.height())};
}

// Takes shares of the range, not pixels: 0.5 of a range of 600 scrolls to 300, and anything past
// the ends stops there.
Node Node::scroll_to(float across, float down) const {
  if (QQuickItem* view = view_of(*this)) {
    const QSizeF range = scroll_range(view);
    set_scroll_offset(view, {range.width() * across, range.height() * down});
  }
  return *this;
}

float Node::scrolled() const {
  const QQuickItem* view = view_of(*this);
  // Content that fits has a range of 0, which must not be divided by.
  if (!view || scroll_range(view).height() <= 0) return 0;
  return static_cast<float>(scroll_offset(view).y() / scroll_range(view).height());
}

Node Node::view() const {
  QQuickItem* item = item_of(*this);
  return item ? node_of(view_around(item)) : Node();
}

Node Node::reveal() const {
  QQuickItem* item = item_of(*this);
  if (!item) return *this;
  // From the innermost view outwards, mapping the item anew each time, since scrolling one view
  // moves the item within the next.
  for (QQuickItem* view = view_around(item); view; view = view_around(view)) {
    lay_out(view);
    const QRectF place = item->mapRectToItem(view, QRectF({0, 0}, item->size()));
    if (QRectF({0, 0}, view->size()).contains(place)) continue;
    // Puts the item's centre in the middle of the view: at offset 100, in a view 400 high, a
    // centre at 530 gives 100 + 530 - 200 = 430, which is then held within the range.
    set_scroll_offset(view, scroll_offset(view) + place.center() - QPointF(view->width() / 2, view->height() / 2));
  }
  return *this;
}

// ---- Anything else

Node Node::play(std::string_view animation) const {
  // Other objects may share the name, so the type is checked. Restarting makes an animation that
  // is still running begin again.
  const QQuickItem* item = item_of(*this);
  if (!item) return *this;
  for (QObject* found : item->findChildren<QObject*>(to_qt(animation))) {
    if (found->inherits("QQuickAbstractAnimation") && QMetaObject::invokeMethod(found, "restart")) return *this;
  }
  fail_at(*this, "has no animation \"" + std::string(animation) + "\"");
}

Node Node::set(const char* property, bool value) const { return write(*this, property, value); }
Node Node::set(const char* property, int value) const { return write(*this, property, value); }
Node Node::set(const char* property, double value) const { return write(*this, property, value); }
Node Node::set(const char* property, std::string_view value) const { return write(*this, property, to_qt(value)); }
// Asks for plain properties only: a grouped name such as "font.pixelSize", which `read` resolves,
// counts as missing here.
bool Node::has(const char* property) const { return alive() && item_of(*this)->property(property).isValid(); }
bool Node::flag(const char* property) const { return read(*this, property).toBool(); }
float Node::number(const char* property) const { return read(*this, property).toFloat(); }
std::string Node::string(const char* property) const { return read(*this, property).toString().toStdString(); }

Node Node::on(const char* signal, Handler handler) const {
  // An empty handler is passed on empty. Wrapped in a lambda it would look set, `is_wired` would
  // say yes, and the call would fail.
  if (!handler) return listen(*this, signal, {});
  return listen(*this, signal, [handler = std::move(handler)](const std::string&) { handler(); });
}

// ---- Panels

Node stage() { return node_of(stage_item()); }

// "shop/List/Title" finds or makes the panel "shop" and then looks up "List/Title" in it. A new
// panel stays hidden until it is shown.
Node panel(std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string name(path.substr(0, slash));
  const auto found = scene().panels.find(name);
  Node made = found == scene().panels.end() ? Node() : found->second;
  if (!made) scene().panels[name] = made = instantiate("panel", name, name, stage_item());
  return slash == std::string_view::npos ? made : made[path.substr(slash + 1)];
}

// Never makes the panel, so asking costs nothing for one that hasn't been opened.
bool is_panel_shown(std::string_view name) {
  const auto found = scene().panels.find(name);
  return found != scene().panels.end() && found->second.visible();
}

void hide_panel(std::string_view name) {
  if (const auto found = scene().panels.find(name); found != scene().panels.end()) found->second.hide();
}

// From back to front: children come in stacking order, and the stable sort by z keeps that order
// among equals.
std::vector<std::string> shown_panels() {
  std::vector<Node> panels = stage().children();
  std::ranges::stable_sort(panels, {}, [](Node node) { return item_of(node)->z(); });
  std::vector<std::string> names;
  for (const Node node : panels) {
    if (node.visible()) names.push_back(node.name());
  }
  return names;
}

namespace {

QRectF stage_rect(const QQuickItem* item) { return item->mapRectToItem(stage_item(), QRectF({0, 0}, item->size())); }

// Text counts only when it has a link handler, and buttons and sliders only when somebody listens,
// so decoration built from the same types is left out.
bool is_control(QQuickItem* item) {
  if (item->inherits("QQuickTextInput")) return true;
  if (item->inherits("QQuickText")) return is_wired(item, "linkActivated");
  return is_wired(item, "activated") || is_wired(item, "moved");
}

/// Topmost first, as presses find them, disabled ones too; returns false once an item that takes presses covers the
/// stage.
bool collect_controls(QQuickItem* item, QRectF clip, const QRectF& whole, std::vector<Node::Area>& areas) {
  // A hidden or fully transparent item takes all it holds with it.
  if (!item->isVisible() || item->opacity() <= 0) return true;
  const QRectF own = stage_rect(item);
  // `clip` is a copy, so the cut holds for this item and what is below it, not for its siblings.
  if (item->clip()) clip &= own;
  if (clip.isEmpty()) return true;
  QList<QQuickItem*> children = item->childItems();
  std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() > b->z(); });
  auto child = children.begin();
  // Children with a z of 0 or more lie in front of their parent, those below 0 behind it; hence
  // the parent is judged between the two loops.
  for (; child != children.end() && (*child)->z() >= 0; ++child) {
    if (!collect_controls(*child, clip, whole, areas)) return false;
  }
  const bool takes_presses =
      item->isEnabled() && item->acceptedMouseButtons().testFlag(Qt::LeftButton) && !item->inherits("QQuickText");
  // False ends the whole walk, as what lies behind can't be pressed. Text is exempt, since it
  // accepts the button for its links alone.
  if (takes_presses && own.contains(whole)) return false;
  if (const QRectF seen = clip & own; !seen.isEmpty() && is_control(item)) {
    areas.push_back({static_cast<float>(seen.x()), static_cast<float>(seen.y()), static_cast<float>(seen.width()),
                     static_cast<float>(seen.height())});
  }
  for (; child != children.end(); ++child) {
    if (!collect_controls(*child, clip, whole, areas)) return false;
  }
  return true;
}

}  // namespace

std::vector<Node::Area> control_areas() {
  std::vector<Node::Area> areas;
  const QRectF whole = stage_rect(stage_item());
  collect_controls(stage_item(), whole, whole, areas);
  return areas;
}

std::vector<std::string> panel_names() { return qml_names(":/ui/panels"); }
std::vector<std::string> template_names() { return qml_names(":/ui/templates"); }

void compile_interface_ahead() {
  // Runs once; later calls find the list filled.
  if (!works_ahead() || !scene().compiled_ahead.empty()) return;
  // Qt's loader keeps what it compiled while a component refers to it; `instantiate` then finds it there, or waits
  // for it if it is still on its way.
  for (const auto& [folder, names] : {std::pair{"panels", panel_names()}, std::pair{"templates", template_names()}}) {
    for (const std::string& name : names) {
      // Must be spelled as `instantiate` spells it, because Qt's loader finds what it compiled by
      // URL.
      const QUrl url("qrc:/ui/" + QString(folder) + "/" + to_qt(name) + ".qml");
      scene().compiled_ahead.push_back(new QQmlComponent(&engine(), url, QQmlComponent::Asynchronous, &engine()));
    }
  }
}

void set_click_sound(std::function<void()> play) { scene().click_sound = std::move(play); }
const Presses& presses_so_far() { return scene().presses; }

void reset_scene() {
  // Before the items go, so that no task wakes up with handles to a scene being taken down.
  cancel_all_tasks();
  reset_application();
  // No item has a handle yet, so there is nothing to clear.
  if (scene().entries.empty()) return;
  stage().clear();
  scene().panels.clear();
  // Frees the destroyed items now instead of when the event loop next gets to them. Compiled
  // components, the click sound and the count of presses stay.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
