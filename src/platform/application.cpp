#include "platform/application.h"

#include <QAbstractEventDispatcher>
#include <QAnimationDriver>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QScreen>
#include <QThread>
#include <QVariantAnimation>
#include <algorithm>

#include "core/error.h"
#include "core/guard.h"
#include "platform/picture.h"
#include "platform/scene_internal.hpp"

using application::kHeight;
using application::kWidth;
using scene_internal::to_qt;

namespace {

/// Drives QML's animations from the virtual clock.
class VirtualAnimations : public QAnimationDriver {
 public:
  VirtualAnimations() {
    install();
    // While only pauses are running Qt falls back on a real timer, so one animation runs for ever.
    heartbeat_.setStartValue(0);
    heartbeat_.setEndValue(1);
    heartbeat_.setLoopCount(-1);
    heartbeat_.start();
  }
  qint64 elapsed() const override { return static_cast<qint64>(seconds_ * 1000); }
  void pass(double seconds) {
    if (!isRunning()) return;
    seconds_ += seconds;
    advance();
  }

 private:
  QVariantAnimation heartbeat_;
  double seconds_ = 0;
};

/// What the screens asked of the application.
struct Requests {
  std::function<void()> back_key;
  std::function<void(float, float)> pointer_held;
  bool quit = false;
  bool full_screen = false;
};

/// Never freed: Qt's objects don't survive the order in which statics die.
struct Host {
  QGuiApplication* app = nullptr;
  bool headless = true;
  QQmlEngine* engine = nullptr;
  QQmlPropertyMap* display = nullptr;
  QObject* theme = nullptr;
  QQuickWindow* window = nullptr;
  QQuickItem* frame = nullptr;  ///< the stage's height across the whole window: what shows of the scene
  QQuickItem* stage = nullptr;
  QQuickRenderControl* offscreen = nullptr;
  VirtualAnimations* animations = nullptr;
  QImage* canvas = nullptr;      ///< what the headless window is drawn into
  bool painting_always = false;  ///< with no display, pictures are still wanted as if one were there
  bool pointer_down = false;
  Requests requests;
};

Host& host() {
  static auto* const instance = new Host;
  return *instance;
}

/// Sees the back key and the pointer before the scene does.
class InputWatcher : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) return key_pressed(*static_cast<QKeyEvent*>(event));
    if (event->isPointerEvent() && event->type() != QEvent::Wheel) pointer_changed(*static_cast<QPointerEvent*>(event));
    return false;
  }

 private:
  static bool key_pressed(QKeyEvent& key) {
    if (key.key() != Qt::Key_Escape && key.key() != Qt::Key_Back) return false;
    if (const auto handler = host().requests.back_key; handler && !key.isAutoRepeat()) guard("back key", handler);
    key.accept();
    return true;
  }

  static void pointer_changed(const QPointerEvent& event) {
    if (event.points().isEmpty()) return;
    const QEventPoint& point = event.points().first();
    host().pointer_down = event.isSinglePointEvent()
                              ? static_cast<const QSinglePointEvent&>(event).buttons().testFlag(Qt::LeftButton)
                              : point.state() != QEventPoint::Released;
    const auto handler = host().requests.pointer_held;
    if (!host().pointer_down || !handler) return;
    const QPointF at = host().stage->mapFromScene(point.scenePosition());
    guard("pointer", [&] { handler(static_cast<float>(at.x()), static_cast<float>(at.y())); });
  }
};

void fit_stage() {
  const QQuickWindow& window = *host().window;
  const double scale = std::min(window.width() / double{kWidth}, window.height() / double{kHeight});
  if (scale <= 0) return;
  const double left = qRound((window.width() - kWidth * scale) / 2);
  const double top = qRound((window.height() - kHeight * scale) / 2);
  // A window wider than the stage shows what lies beside it, so that full-stage pictures reach its edges; the
  // controls stay on the stage. Above and below, the window's colour shows.
  host().frame->setPosition(QPointF(0, top));
  host().frame->setSize(QSizeF(window.width(), window.height() - 2 * top));
  host().stage->setScale(scale);
  host().stage->setPosition(QPointF(left, 0));
  host().display->insert("side", left / scale);
  // In steps, so that dragging the window's edge doesn't draw every sprite anew at every pixel.
  host().display->insert("density", std::ceil(scale * window.devicePixelRatio() * 4) / 4);
}

/// `import Ui` gives the Theme and everything in ui/controls/.
void register_controls() {
  qmlRegisterSingletonType(QUrl("qrc:/ui/Theme.qml"), "Ui", 1, 0, "Theme");
  for (const QFileInfo& file : QDir(":/ui/controls").entryInfoList({"*.qml"})) {
    qmlRegisterType(QUrl("qrc" + file.filePath()), "Ui", 1, 0, file.baseName().toUtf8().constData());
  }
}

void make_engine() {
  register_controls();
  QQmlEngine* engine = host().engine = new QQmlEngine;
  engine->addImageProvider("sprite", scene_internal::make_sprite_provider());
  QObject::connect(engine, &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
    for (const QQmlError& warning : warnings) note_error("QML", warning.toString().toStdString());
  });
  host().display = new QQmlPropertyMap(engine);
  host().display->insert("density", 1.0);
  host().display->insert("side", 0.0);  // how far, in stage units, the window reaches past each side of the stage
  host().display->insert("painting", !host().headless || host().painting_always);
  host().display->insert("headless", host().headless);
  engine->rootContext()->setContextProperty("display", host().display);
  host().theme = engine->singletonInstance<QJSValue>(qmlTypeId("Ui", 1, 0, "Theme")).toQObject();
  if (!host().theme) fail("can't load ui/Theme.qml");
}

void make_window() {
  if (host().headless) host().offscreen = new QQuickRenderControl;
  QQuickWindow* window = host().window = host().headless ? new QQuickWindow(host().offscreen) : new QQuickWindow;
  window->setColor(host().theme->property("night").value<QColor>());
  window->installEventFilter(new InputWatcher(window));

  QSize size = QSizeF(kWidth, kHeight).toSize();
  if (!host().headless) {
    size.scale(size.boundedTo(window->screen()->availableSize() * 0.9), Qt::KeepAspectRatio);
    window->setMinimumSize({640, 360});
  }
  window->resize(size);
  window->contentItem()->setSize(size);

  QQuickItem* frame = host().frame = new QQuickItem(window->contentItem());
  frame->setClip(true);
  QQuickItem* stage = host().stage = new QQuickItem(frame);
  stage->setSize({kWidth, kHeight});
  stage->setTransformOrigin(QQuickItem::TopLeft);
  QObject::connect(window, &QWindow::widthChanged, stage, fit_stage);
  QObject::connect(window, &QWindow::heightChanged, stage, fit_stage);
  fit_stage();
}

/// QML is compiled in memory at each start, which costs no more than reading it back, rather than kept in the user's
/// cache folder: when that disk fills while a compiled file is written, the file is left cut short, and reading it
/// back crashes the process, in that run or the next.
void keep_compiled_qml_in_memory() { qputenv("QML_DISABLE_DISK_CACHE", "1"); }

Host& host_with_scene() {
  if (!host().window) {
    application::ensure_started();
    make_engine();
    make_window();
  }
  return host();
}

}  // namespace

namespace application {

void start(int& argc, char** argv, const std::string& title) {
  if (host().app) fail("the application was started already");
  host().headless = false;
  keep_compiled_qml_in_memory();
  host().app = new QGuiApplication(argc, argv);
  if (QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL && !QOpenGLContext().create()) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   scene_internal::refresh_bindings);
  set_title(title);
  if (has_sprite("icons/seal")) {
    const auto seal = rasterise("icons/seal", 128, 128);
    QGuiApplication::setWindowIcon(
        QPixmap::fromImage(QImage(seal->rgba.data(), 128, 128, QImage::Format_RGBA8888).copy()));
  }
}

void ensure_started() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "vermilion";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  keep_compiled_qml_in_memory();
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  host().app = new QGuiApplication(argc, argv);
  host().animations = new VirtualAnimations;
}

bool is_headless() { return host().headless; }

int run() {
  if (quit_requested()) return 0;
  scene_internal::window().setVisible(true);
  const int code = QGuiApplication::exec();
  stop_drawing_ahead();
  reset_scene();
  // Stops the render thread.
  delete std::exchange(host().window, nullptr);
  return code;
}

void quit() {
  host().requests.quit = true;
  if (!is_headless()) QCoreApplication::exit(0);
}

bool quit_requested() { return host().requests.quit; }

bool process_events_until(const std::function<bool()>& done, float timeout_seconds) {
  ensure_started();
  const QDeadlineTimer deadline(static_cast<qint64>(timeout_seconds * 1000));
  while (true) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (done()) return true;
    if (deadline.hasExpired()) return false;
    QThread::msleep(1);
  }
}

void set_title(const std::string& title) { scene_internal::window().setTitle(to_qt(title)); }

void set_full_screen(bool on) {
  host().requests.full_screen = on;
  if (!is_headless()) scene_internal::window().setWindowStates(on ? Qt::WindowFullScreen : Qt::WindowNoState);
}

bool is_full_screen() { return host().requests.full_screen; }

void set_window_size(int width, int height) {
  if (!is_headless() && !is_full_screen()) scene_internal::window().resize(width, height);
}

void set_headless_window_size(int width, int height) {
  if (!is_headless()) return;
  QQuickWindow& window = scene_internal::window();
  window.resize(width, height);
  window.contentItem()->setSize(QSizeF(width, height));
  fit_stage();
}

void on_back_key(std::function<void()> handler) { host().requests.back_key = std::move(handler); }
void on_pointer_held(std::function<void(float, float)> handler) { host().requests.pointer_held = std::move(handler); }
bool is_pointer_held() { return host().pointer_down; }

}  // namespace application

namespace scene_internal {

QQmlEngine& engine() { return *host_with_scene().engine; }

double density() { return host().display ? host().display->value("density").toDouble() : 1.0; }

QQuickWindow& window() { return *host_with_scene().window; }
QQuickItem* stage_item() { return host_with_scene().stage; }
QObject* theme() { return host_with_scene().theme; }

void reset_application() { host().requests = {}; }

void flush() {
  refresh_bindings();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (host().offscreen) host().offscreen->polishItems();
  QCoreApplication::sendPostedEvents();
}

void advance_animations(double seconds) {
  if (!host().animations) return;
  QCoreApplication::sendPostedEvents();  // animations start from a posted event
  host().animations->pass(seconds);
}

/// Into the headless window's canvas.
void render_canvas() {
  // The renderer repaints only what changed, so it keeps one canvas while the window keeps its size.
  QImage*& canvas = host().canvas;
  if (!canvas || canvas->size() != host().window->size()) {
    delete canvas;
    canvas = new QImage(host().window->size(), QImage::Format_ARGB32_Premultiplied);
  }
  host().window->setRenderTarget(QQuickRenderTarget::fromPaintDevice(canvas));
  if (!host().painting_always) host().display->insert("painting", true);
  flush();
  host().offscreen->sync();
  host().offscreen->render();
  if (!host().painting_always) host().display->insert("painting", false);
}

QImage render_stage() {
  if (!host_with_scene().offscreen) return host().window->grabWindow();
  render_canvas();
  return host().canvas->copy();
}

void paint_stage() {
  if (!host_with_scene().offscreen) return;
  render_canvas();
}

void paint_always_without_display() {
  host().painting_always = true;
  if (host().display) host().display->insert("painting", true);
}

}  // namespace scene_internal
