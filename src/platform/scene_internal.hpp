// What the sources of the scene share among themselves. It needs Qt, so nothing outside this folder includes it.
#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture.h"
#include "platform/scene.h"

namespace scene_internal {

inline constexpr double kFrameSeconds = 1.0 / 60;

inline QString to_qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// application.cpp
QQmlEngine& engine();
QQuickWindow& window();
QQuickItem* stage_item();
QObject* theme();
void reset_application();
/// With no display: delivers posted events, frees what was destroyed and lays everything out.
void flush();
void advance_animations(double seconds);
QImage render_stage();
/// As `render_stage`, keeping no copy.
void paint_stage();
/// Without a display, pictures are wanted all the time, as on one, and not only while a screenshot is taken.
void paint_always_without_display();
/// Display pixels to a stage unit, as the sprites are drawn.
double density();

// scene.cpp
Node node_of(QQuickItem* item);
/// Null for a dead handle.
QQuickItem* item_of(Node node);
/// The label or text input that holds an item's text, or null.
QQuickItem* text_item_of(QQuickItem* item);
/// The nearest scroll view around an item, or null.
QQuickItem* view_around(QQuickItem* item);
bool is_wired(QQuickItem* item, const char* signal);
/// An item's text as it was set, markup included.
std::string source_text(QQuickItem* label);
void refresh_bindings();

// markup.cpp
struct Link {
  std::string target;
  std::string text;
};
/// Qt's styled text for a text with markup; nothing for a plain one.
std::optional<QString> to_styled_text(std::string_view text);
std::vector<Link> links_in(std::string_view text);

// picture.cpp
QQuickImageProvider* make_sprite_provider();
void publish_painter(std::string_view name, std::function<Picture()> paint);
/// Changes whenever the name is published again; 0 for a shipped sprite.
int sprite_revision(std::string_view name);
Picture to_picture(const QImage& image);
/// The bytes of the pixels published under a name; 0 for none, or for a painter not yet asked.
qsizetype published_bytes(std::string_view name);
/// Every published picture's name and bytes.
void for_each_published(const std::function<void(const std::string&, qsizetype)>& visit);

// task.cpp
/// Moves the virtual clock on and resumes the tasks that are due.
void advance_clock(int frames);
bool task_waits_for_frame();
/// At least 1; nothing when no task is waiting.
std::optional<int> frames_to_next_task();
void cancel_all_tasks();

}  // namespace scene_internal
