// The scene: named objects, found by path and filled by the screens. docs/screens.md shows how to use it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Picture;

/// A weak handle to an object of the scene, as cheap to copy as an int. Once the object is destroyed, setters do
/// nothing, getters give empty values and its children are dead handles too. Setters return the node, to be chained.
/// An unknown path, template, sprite, property, signal or animation throws an error that names it.
class Node {
 public:
  using Handler = std::function<void()>;

  Node() = default;
  explicit Node(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  bool alive() const;
  explicit operator bool() const { return alive(); }
  bool operator==(const Node&) const = default;

  // ---- The tree. Paths are `objectName`s joined by "/"; items without a name are looked through.
  Node operator[](std::string_view path) const;
  /// Like `[]`, but gives a dead handle when there is no such object.
  Node find(std::string_view path) const;
  Node parent() const;
  /// The nearest named objects below, in order. For a list or a grid: its rows.
  std::vector<Node> children() const;
  int child_count() const;
  std::string name() const;
  std::string path() const;
  Node set_name(std::string_view name) const;
  /// Appends an instance of ui/templates/TEMPLATE.qml, named `name` or else after the template.
  Node add(std::string_view template_name, std::string_view name = {}) const;
  /// Moves this object to the end of another's children.
  Node set_parent(Node parent) const;
  /// Destroys `children()`.
  Node clear() const;
  /// The object leaves the scene at once and is freed later, so a handler may destroy its own button.
  void destroy() const;
  /// The object leaves sight, look-up by name and its parent's `children()` at once, as with `destroy`, but stays
  /// until it is destroyed: for taking down many objects over several frames. The pictures published for it and for
  /// all it holds go at once, and it takes no new ones.
  Node withdraw() const;

  // ---- Showing. A panel that was hidden comes up over the others of its layer.
  Node show(bool on = true) const;
  Node hide() const { return show(false); }
  /// Its own switch, whatever its ancestors' are.
  bool shown() const;
  /// Shown, and so are all its ancestors.
  bool visible() const;
  /// Puts it after its siblings: on top, or last in a list.
  Node raise() const;

  // ---- Text: of a label, a field, or whatever has a child "Text" (a button).
  /// Labels understand `<color=#rrggbb>` or `<color=jade>` (a Theme colour), `<b>`, `<i>` and `<link=target>`, each
  /// with its closing tag. Everything else is shown as it stands.
  Node set_text(std::string_view text) const;
  /// The text as it was set, or as the player typed it.
  std::string text() const;
  /// Keeps the text in step with a value: asked now, and after every handler and task step while visible.
  /// `set_text` ends the binding.
  Node bind_text(std::function<std::string()> source) const;
  /// Called with the target of the `<link=target>` that was pressed, after the click sound.
  Node on_link(std::function<void(const std::string&)> handler) const;

  // ---- Images: a Sprite, or a Portrait.
  /// A shipped or published sprite such as "bg/bg1"; "" shows nothing.
  Node set_sprite(std::string_view name) const;
  std::string sprite() const;
  /// Pixels of its own, freed with the node or once it, or an item holding it, is withdrawn.
  Node set_picture(const Picture& picture) const;
  /// The same, but painted only when needed: with no display, that is at the next screenshot.
  Node set_picture(std::function<Picture()> paint) const;

  // ---- Buttons. Every `on_...` replaces the earlier handler; an empty handler removes it.
  /// Plays the click sound, then calls the handler.
  Node on_click(Handler handler) const;
  Node on_silent_click(Handler handler) const;
  /// Like `on_click`, and once held for 24 frames it clicks again in every frame.
  Node on_repeating_click(Handler handler) const;
  Node on_pointer_down(Handler handler) const;
  Node on_pointer_up(Handler handler) const;
  /// A button that is not interactable is greyed and swallows presses. Its children are not affected.
  Node set_interactable(bool on) const;
  bool interactable() const;
  /// The chosen look of a Tab, Toggle, Card or Button.
  Node set_selected(bool on) const { return set("selected", on); }
  /// Runs the click handler as a press would, if interactable.
  void click() const;

  // ---- Fields, sliders and meters. Handlers hear only what the player does.
  Node on_edit(std::function<void(const std::string&)> handler) const;
  /// Enter was pressed in a field.
  Node on_submit(Handler handler) const { return on("accepted", std::move(handler)); }
  Node focus() const;
  Node set_range(float from, float to) const { return set("from", from).set("to", to); }
  Node set_value(float value) const { return set("value", value); }
  float value() const { return number("value"); }
  Node on_value(std::function<void(float)> handler) const;

  // ---- Geometry, in stage units from the parent's top left corner, y downwards. Getters lay out first.
  Node set_position(float x, float y) const { return set("x", x).set("y", y); }
  Node set_size(float width, float height) const { return set_width(width).set_height(height); }
  Node set_width(float width) const { return set("width", width); }
  Node set_height(float height) const { return set("height", height); }
  Node set_scale(float scale) const { return set("scale", scale); }
  float x() const { return measure("x"); }
  float y() const { return measure("y"); }
  float width() const { return measure("width"); }
  float height() const { return measure("height"); }
  /// What the content needs: a label's unwrapped width, and its height at the present width.
  float preferred_width() const { return measure("implicitWidth"); }
  float preferred_height() const { return measure("implicitHeight"); }

  struct Area {
    float x = 0, y = 0, width = 0, height = 0;
  };
  /// Where it lies on the stage.
  Area area() const;
  /// The part of its area that the views around it leave in sight; empty when it is scrolled out of them.
  Area seen_area() const;

  // ---- Scroll views. Rows added just before are taken into account.
  /// Each from 0 (left, top) to 1 (right, bottom).
  Node scroll_to(float across, float down) const;
  Node scroll_to_top() const { return scroll_to(0, 0); }
  Node scroll_to_bottom() const { return scroll_to(0, 1); }
  /// 0 at the top, 1 at the bottom.
  float scrolled() const;
  /// The player scrolled to the end of content that is taller than the view.
  Node on_scroll_end(Handler handler) const { return on("reachedEnd", std::move(handler)); }
  /// Scrolls the views around this object until it is in sight.
  Node reveal() const;
  /// The nearest scroll view around this object, named or not; none when it is in none.
  Node view() const;

  // ---- Anything else that the QML declares.
  /// Plays from its start the animation with this `objectName`, declared in or below this object.
  Node play(std::string_view animation) const;
  Node set(const char* property, bool value) const;
  Node set(const char* property, int value) const;
  Node set(const char* property, double value) const;
  Node set(const char* property, std::string_view value) const;
  Node set(const char* property, const char* value) const { return set(property, std::string_view(value)); }
  bool has(const char* property) const;
  bool flag(const char* property) const;
  float number(const char* property) const;
  std::string string(const char* property) const;
  Node on(const char* signal, Handler handler) const;

 private:
  float measure(const char* property) const;
  std::uint64_t id_ = 0;
};

/// The panel ui/panels/NAME.qml, made hidden on first use. A path may follow the name: "top/face/Image".
Node panel(std::string_view path);
/// These two don't make a panel that was never used.
bool is_panel_shown(std::string_view name);
void hide_panel(std::string_view name);
/// The panels on screen, from the bottom up.
std::vector<std::string> shown_panels();
/// Everything in ui/panels/ and in ui/templates/.
std::vector<std::string> panel_names();
std::vector<std::string> template_names();
/// Compiles every panel and template on Qt's loader thread, so that none waits for it when first shown. Where
/// nothing is drawn ahead (see `works_ahead`), it does nothing.
void compile_interface_ahead();
/// The parent of all panels.
Node stage();
/// Where a press would do something now: the areas in sight of the buttons, links, fields and sliders that are
/// wired and enabled. Nothing beneath an item that takes presses over the whole stage, such as a screen's scrim,
/// counts, and neither does the scrim.
std::vector<Node::Area> control_areas();

/// What `on_click` and `on_link` play.
void set_click_sound(std::function<void()> play);
/// The buttons pressed so far: how many presses, and the path of the last button, taken before its handler ran.
struct Presses {
  std::uint64_t count = 0;
  std::string last;
};
const Presses& presses_so_far();
/// A text without the tags that labels understand.
std::string without_markup(std::string_view text);
/// Destroys every panel, ends every task and forgets the application's handlers.
void reset_scene();
