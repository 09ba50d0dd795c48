// Pictures as plain pixels: made from SVG, shown as sprites, written as PNG.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Rows from the top, four bytes a pixel (red, green, blue, alpha), not premultiplied.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Picture() = default;
  /// A transparent picture.
  Picture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {}

  std::uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4; }
  const std::uint8_t* pixel(int x, int y) const {
    return rgba.data() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4;
  }
};

/// Whether a sprite was published or ships with the program: "bg/bg1" is the resource "bg/bg1.svg" (or .png),
/// "icons/heart" is ui/icons/heart.svg.
bool has_sprite(std::string_view name);
/// A sprite stretched to the given size. Shipped sprites are cached. Throws on an unknown name.
std::shared_ptr<const Picture> rasterise(std::string_view sprite, int width, int height);
/// An SVG document stretched to the given size, not cached. Throws when it can't be read.
Picture rasterise_svg(std::string_view svg, int width, int height);

/// Makes pixels available to `Node::set_sprite` under a name, replacing what was published under it.
void publish_sprite(std::string_view name, const Picture& picture);
/// Frees a published sprite.
void withdraw_sprite(std::string_view name);
/// Keeps a published sprite that nothing shows packed, to be unpacked when it is asked for again.
void pack_sprite(std::string_view name);
/// Empties the cache of `rasterise`.
void release_unused_pictures();
/// The bytes of pixels kept for a shipped SVG drawn for the display, at every size it was drawn at.
std::int64_t drawn_bytes(std::string_view sprite);
/// Draws a shipped sprite on another thread, for a Sprite of this size on the stage, so that the screen that first
/// shows it opens at once. Without a display it does nothing unless drawing ahead was turned on.
void prepare_sprite(std::string_view sprite, float width, float height);
/// With no display only screenshots are painted, so drawing ahead is off there unless a tool that times the screens
/// wants them drawn as a player's display would have them. The same holds for compiling the interface ahead.
void draw_ahead_without_display(bool on);
/// Whether pictures are drawn and the interface compiled ahead of need: with a display, or when turned on above.
bool works_ahead();
/// Runs `work` on one of the threads that draw ahead of need, and says so; does nothing when nothing is drawn ahead.
bool draw_ahead(std::function<void()> work);
/// Drops the drawing ahead that has not begun and waits for what has: before the process ends, whose teardown would
/// otherwise take Qt's drawing away from under a thread still drawing.
void stop_drawing_ahead();

/// Writes a PNG file, making its folder. Throws on failure.
void save_png(const Picture& picture, const std::string& path);
