// Plays the scene as a player would, with no display and on the virtual clock. Nothing is drawn until `shot`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/picture.h"
#include "platform/scene.h"

namespace driver {

/// Something a player could press now, after scrolling if need be.
struct Target {
  enum class Kind { Button, Link, Field, Slider };
  Kind kind = Kind::Button;
  Node node;
  std::string path;  ///< starts with the panel's name
  std::string text;  ///< its label, without markup
  std::string link;  ///< the target of a link
};

/// Every wired button, link and slider and every field that is visible, interactable and not covered; top panel first.
std::vector<Target> pressable();
bool can_press(std::string_view path);
/// The object at a path such as "shop/line/title". Throws when there is none; never makes a panel.
Node at(std::string_view path);

// Each of these scrolls its target into view, sends real pointer events and settles. It throws, saying why, when the
// target is missing, hidden, not interactable, not wired or covered.
void click(std::string_view path);
void click(Node node);
void click(const Target& target);
/// Two clicks on one spot with no frame between them, as a quick finger gives: the first one's handler has run, and
/// whatever it hid or destroyed may still be there, or something else may lie under the spot.
void double_click(Node node);
/// Presses the link with this target or this text.
void click_link(Node label, std::string_view link);
void hold(Node node, int frames);
/// Replaces a field's text through the input method.
void type(std::string_view path, std::string_view text);
void type(Node field, std::string_view text);
/// Presses a slider at a fraction of its length.
void slide(Node slider, float fraction);
/// Turns the wheel over a view; positive notches go down.
void wheel(Node view, int notches);
/// Drags from the middle of an object.
void drag(Node node, float dx, float dy);
void press_back_key();

/// Runs exactly so many frames.
void frames(int count);
/// Runs frames until no task waits for the next one (600 at most). Waits of seconds are left waiting.
void settle();
void wait(float seconds);
/// Lets virtual time pass until `done` holds. False when it still doesn't after `limit_seconds`.
bool wait_until(const std::function<bool()>& done, float limit_seconds = 10);

/// The stage as it looks once entrance animations are over. No task runs meanwhile.
Picture grab();
/// Draws the stage as `grab` does, as a display would, keeping no picture of it.
void paint();
/// For timing screens as a display shows them: pictures are wanted at once rather than only while the stage is drawn.
void paint_as_display();
void shot(const std::string& png_path);
/// The visible named objects, one a line, with their texts and states.
std::string tree();
/// Every visible text below a node, without markup, one a line.
std::string visible_text(Node node = stage());
/// The visible labels whose text is cut short or spills out of them, as "path: text".
std::vector<std::string> clipped_labels();

/// What a panel holds, shown or hidden: its items, named or not, and the pictures of its own that they show.
struct PanelCensus {
  std::string name;
  bool shown = false;
  int items = 0;
  int pictures = 0;
  double picture_mb = 0;
};
/// Every panel that has been made, in the order of the stage.
std::vector<PanelCensus> census();
/// All the pictures published, for sprites and nodes: how many, and their pixels in MB.
std::pair<int, double> published_pictures();

}  // namespace driver
