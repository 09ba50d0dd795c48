#include "platform/picture.h"

#include <zstd.h>

#include <QCache>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <optional>

#include "core/error.h"
#include "core/guard.h"
#include "core/resources.h"
#include "platform/application.h"
#include "platform/scene_internal.hpp"

using scene_internal::to_picture;
using scene_internal::to_qt;

namespace {

constexpr qsizetype kCacheBytes = qsizetype{64} << 20;
/// Shipped SVG as the display asked for it. Qt keeps a picture only while something shows it, and forgets
/// at once one larger than its small cache, so a full-stage picture would be drawn anew at every showing.
/// A backdrop shown at the size of its shipped pixels is kept as those pixels, packed, and costs nothing here.
constexpr qsizetype kDrawnBytes = qsizetype{48} << 20;
constexpr int kLargestSide = 4096;

struct Published {
  QImage image;
  std::function<Picture()> paint;  ///< makes `image` when it is first asked for
  int revision = 0;
  /// While nothing shows it: `image`'s rows as a zstd frame, and the image itself freed. Flat art packs to a sixth
  /// or less.
  std::string packed;
  QSize packed_size;
};

/// The image of a published picture, unpacked if it was packed.
const QImage& image_of(Published& sprite) {
  if (sprite.packed.empty()) return sprite.image;
  QImage image(sprite.packed_size, QImage::Format_ARGB32_Premultiplied);
  const auto length = static_cast<std::size_t>(image.sizeInBytes());
  const std::size_t read = ZSTD_decompress(image.bits(), length, sprite.packed.data(), sprite.packed.size());
  if (ZSTD_isError(read) || read != length) fail("a packed picture can't be read");
  sprite.image = std::move(image);
  std::string().swap(sprite.packed);
  return sprite.image;
}

struct Sprites {
  std::map<std::string, Published, std::less<>> published;
  int last_revision = 0;
  QCache<QString, std::shared_ptr<const Picture>> rasterised{kCacheBytes};
};

/// A backdrop drawn at build time at the document's own size (see tools/build/draw_backdrops.cpp).
struct ShippedPixels {
  QSize size;
  std::string_view packed;  ///< a zstd frame of the rows
};

/// What is kept of a picture drawn for the display. One that is its shipped pixels as they are is unpacked from them
/// again when it is next shown (a few milliseconds for the whole stage), rather than held: each place and season has a
/// backdrop of 5.5 MB. Drawn ahead of need, it is held until it is first shown.
struct DrawnImage {
  QImage image;
  std::optional<ShippedPixels> pixels;  ///< the image itself, packed, when it came from them at their size
};

/// Shipped SVG drawn for the display, shared with the threads that draw ahead of need.
struct Drawn {
  std::mutex mutex;
  QCache<QString, DrawnImage> images{kDrawnBytes};
  std::map<QString, std::shared_future<QImage>> drawing;  ///< begun ahead of need, not yet done, by the size asked
  std::map<std::string, QSize, std::less<>> own_sizes;    ///< of the documents drawn
};

Sprites& sprites() {
  static auto* const instance = new Sprites;
  return *instance;
}

Drawn& drawn() {
  static auto* const instance = new Drawn;
  return *instance;
}

QImage to_image(const Picture& picture) {
  if (picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
    fail("a picture's size doesn't match its pixels");
  }
  return QImage(picture.rgba.data(), picture.width, picture.height, QImage::Format_RGBA8888)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString ui_file(std::string_view name) { return ":/ui/" + to_qt(name) + ".svg"; }

QByteArray bytes_of(std::string_view bytes) { return {bytes.data(), static_cast<qsizetype>(bytes.size())}; }

/// The size a document of its own size `own` is drawn at when `size` is asked for; an empty size means its own.
QSize drawn_size(QSize own, QSize size, Qt::AspectRatioMode fit) {
  size = size.isEmpty() ? own : own.scaled(size, fit);
  if (std::max(size.width(), size.height()) > kLargestSide) size.scale(kLargestSide, kLargestSide, Qt::KeepAspectRatio);
  return size.expandedTo({1, 1});
}

/// `fit` says how the document's own proportions meet `size`; `own` is told the document's own size.
QImage draw_svg(const QByteArray& document, QSize size, Qt::AspectRatioMode fit, std::string_view name,
                QSize* own = nullptr) {
  application::ensure_started();
  QSvgRenderer renderer(document);
  if (!renderer.isValid()) fail("can't read the SVG of \"" + std::string(name) + "\"");
  if (own) *own = renderer.defaultSize();
  QImage image(drawn_size(renderer.defaultSize(), size, fit), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image;
}

/// A shipped SVG document: one of the packed assets, or one of the interface's own under ui/. Empty when there is none.
QByteArray svg_document(const std::string& name) {
  if (has_resource(name + ".svg")) return bytes_of(resource(name + ".svg"));
  if (QFile file(ui_file(name)); file.open(QIODevice::ReadOnly)) return file.readAll();
  return {};
}

bool is_shipped_svg(const std::string& name) { return has_resource(name + ".svg") || QFile::exists(ui_file(name)); }

std::optional<ShippedPixels> shipped_pixels(const std::string& name) {
  const std::string file = name + ".pixels";
  if (!has_resource(file)) return std::nullopt;
  const std::string_view bytes = resource(file);
  if (bytes.size() < 12 || !bytes.starts_with("VPX1")) return std::nullopt;
  const auto number = [bytes](std::size_t at) {
    quint32 value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= quint32{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return static_cast<int>(value);
  };
  return ShippedPixels{{number(4), number(8)}, bytes.substr(12)};
}

/// The backdrop at `size`, which is no larger than the pixels; null if they can't be read.
QImage from_pixels(const ShippedPixels& pixels, QSize size) {
  QImage image(pixels.size, QImage::Format_ARGB32_Premultiplied);
  const auto length = static_cast<std::size_t>(image.sizeInBytes());
  const std::size_t read = ZSTD_decompress(image.bits(), length, pixels.packed.data(), pixels.packed.size());
  if (ZSTD_isError(read) || read != length) return {};
  return size == pixels.size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

/// A shipped SVG drawn for the display: from its pixels when it has them and the size is no larger than theirs,
/// else from the document. A picture less than half as wide, such as a place's button, is drawn from the document
/// too: it is drawn ahead of need, and the whole backdrop read only to be shrunk would hold memory for nothing.
/// `unpacked` is given the pixels when the image is they, unscaled, so that it can be unpacked again rather than kept.
QImage draw_shipped(const std::string& name, QSize size, QSize* own, std::optional<ShippedPixels>* unpacked) {
  if (const std::optional<ShippedPixels> pixels = shipped_pixels(name)) {
    const QSize wanted = drawn_size(pixels->size, size, Qt::KeepAspectRatioByExpanding);
    if (wanted.width() <= pixels->size.width() && wanted.height() <= pixels->size.height() &&
        2 * wanted.width() >= pixels->size.width()) {
      if (QImage image = from_pixels(*pixels, wanted); !image.isNull()) {
        *own = pixels->size;
        if (wanted == pixels->size) *unpacked = pixels;
        return image;
      }
    }
  }
  return draw_svg(svg_document(name), size, Qt::KeepAspectRatioByExpanding, name, own);
}

QString drawn_key(const std::string& name, QSize size) {
  return to_qt(name) + QString::asprintf(" %d %d", size.width(), size.height());
}

/// Under the size drawn, so that asking for the document's own size, or for a size that comes to the same, finds it.
/// Called with the mutex held. `held` keeps the image itself even when it can be unpacked again.
void keep_drawn(const std::string& name, QSize own, const QImage& image, const std::optional<ShippedPixels>& pixels,
                bool held) {
  drawn().own_sizes[name] = own;
  const QString key = drawn_key(name, image.size());
  if (pixels && !held) {
    drawn().images.insert(key, new DrawnImage{{}, pixels}, 1);
  } else {
    drawn().images.insert(key, new DrawnImage{image, pixels}, std::max<qsizetype>(1, image.sizeInBytes()));
  }
}

/// The image kept under the key, and what it can be unpacked from instead; the image is let go of once handed out
/// when it can be. Called with the mutex held.
std::optional<DrawnImage> take_drawn(const QString& key) {
  DrawnImage* const kept = drawn().images.object(key);
  if (!kept) return std::nullopt;
  DrawnImage taken = *kept;
  if (taken.pixels && !taken.image.isNull()) drawn().images.insert(key, new DrawnImage{{}, taken.pixels}, 1);
  return taken;
}

/// A shipped SVG as the display shows it: from the cache, from a drawing begun ahead of need, or drawn now.
QImage drawn_svg(const std::string& name, QSize size) {
  std::shared_future<QImage> pending;
  std::optional<DrawnImage> kept;
  {
    const std::lock_guard lock(drawn().mutex);
    if (const auto own = drawn().own_sizes.find(name); own != drawn().own_sizes.end()) {
      kept = take_drawn(drawn_key(name, drawn_size(own->second, size, Qt::KeepAspectRatioByExpanding)));
    }
    if (!kept) {
      if (const auto found = drawn().drawing.find(drawn_key(name, size)); found != drawn().drawing.end()) {
        pending = found->second;
      }
    }
  }
  if (kept && !kept->image.isNull()) return kept->image;
  // An image that could not be made is kept as a null one, with no pixels: it is drawn again.
  if (kept && kept->pixels) {
    if (QImage image = from_pixels(*kept->pixels, kept->pixels->size); !image.isNull()) return image;
  }
  if (pending.valid()) {
    if (QImage image = pending.get(); !image.isNull()) {
      // Held by the drawing ahead until shown, which is now.
      const std::lock_guard lock(drawn().mutex);
      take_drawn(drawn_key(name, image.size()));
      return image;
    }
  }
  QSize own;
  std::optional<ShippedPixels> pixels;
  QImage image = draw_shipped(name, size, &own, &pixels);
  const std::lock_guard lock(drawn().mutex);
  keep_drawn(name, own, image, pixels, false);
  return image;
}

/// Only SVG is drawn to `size`; pixels come as they are.
QImage load_sprite(const std::string& name, QSize size, Qt::AspectRatioMode fit) {
  if (const auto found = sprites().published.find(name); found != sprites().published.end()) {
    Published& sprite = found->second;
    if (sprite.paint) sprite.image = to_image(std::exchange(sprite.paint, {})());
    return image_of(sprite);
  }
  if (has_resource(name + ".svg")) return draw_svg(bytes_of(resource(name + ".svg")), size, fit, name);
  if (has_resource(name + ".png")) return QImage::fromData(bytes_of(resource(name + ".png")));
  if (QFile file(ui_file(name)); file.open(QIODevice::ReadOnly)) return draw_svg(file.readAll(), size, fit, name);
  fail("no sprite \"" + name + "\"");
}

/// Serves "image://sprite/NAME?REVISION".
class SpriteProvider : public QQuickImageProvider {
 public:
  SpriteProvider() : QQuickImageProvider(Image) {}

  QImage requestImage(const QString& id, QSize* size, const QSize& requested) override {
    const std::string name = id.section('?', 0, 0).toStdString();
    const bool withdrawn = id.section('?', 1).toInt() > 0 && !has_sprite(name);
    QImage image;
    if (!withdrawn) {
      guard("sprite", [&] {
        image = sprites().published.contains(name) || !is_shipped_svg(name)
                    ? load_sprite(name, requested, Qt::KeepAspectRatioByExpanding)
                    : drawn_svg(name, requested);
      });
    }
    if (image.isNull()) image = to_image(Picture(1, 1));
    if (size) *size = image.size();
    return image;
  }
};

}  // namespace

bool has_sprite(std::string_view name) {
  const std::string stem(name);
  return sprites().published.contains(name) || has_resource(stem + ".svg") || has_resource(stem + ".png") ||
         QFile::exists(ui_file(name));
}

std::shared_ptr<const Picture> rasterise(std::string_view sprite, int width, int height) {
  const QString key =
      to_qt(sprite) + QString::asprintf(" %d %d %d", width, height, scene_internal::sprite_revision(sprite));
  if (const auto* cached = sprites().rasterised.object(key)) return *cached;
  const QImage image = load_sprite(std::string(sprite), {width, height}, Qt::IgnoreAspectRatio);
  auto picture = std::make_shared<const Picture>(
      to_picture(image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  sprites().rasterised.insert(key, new std::shared_ptr<const Picture>(picture), std::ssize(picture->rgba));
  return picture;
}

Picture rasterise_svg(std::string_view svg, int width, int height) {
  return to_picture(draw_svg(bytes_of(svg), {width, height}, Qt::IgnoreAspectRatio, svg.substr(0, 60)));
}

void publish_sprite(std::string_view name, const Picture& picture) {
  sprites().published[std::string(name)] = {to_image(picture), {}, ++sprites().last_revision};
}

void withdraw_sprite(std::string_view name) { sprites().published.erase(std::string(name)); }

void pack_sprite(std::string_view name) {
  const auto found = sprites().published.find(name);
  if (found == sprites().published.end()) return;
  Published& sprite = found->second;
  // Qt may hold the pixels until it next draws; it lets go of them then, and asks again only to show them.
  if (sprite.image.isNull() || !sprite.packed.empty()) return;
  const auto length = static_cast<std::size_t>(sprite.image.sizeInBytes());
  std::string packed(ZSTD_compressBound(length), '\0');
  const std::size_t size = ZSTD_compress(packed.data(), packed.size(), sprite.image.constBits(), length, 1);
  if (ZSTD_isError(size) || size > length / 2) return;
  packed.resize(size);
  packed.shrink_to_fit();
  sprite.packed = std::move(packed);
  sprite.packed_size = sprite.image.size();
  sprite.image = QImage();
}

void release_unused_pictures() { sprites().rasterised.clear(); }

std::int64_t drawn_bytes(std::string_view sprite) {
  const QString prefix = to_qt(sprite) + ' ';
  const std::lock_guard lock(drawn().mutex);
  std::int64_t bytes = 0;
  for (const QString& key : drawn().images.keys()) {
    if (key.startsWith(prefix)) bytes += drawn().images.object(key)->image.sizeInBytes();
  }
  return bytes;
}

namespace {
bool drawing_ahead_without_display = false;

/// Work ahead of need has threads of its own, so that Qt's, on which the screen's thread shares out the drawing of a
/// large picture and waits, are free for it. They keep the screen's priority: the screen may be waiting for them.
/// Made at the first such work, and never freed, as Qt's own objects are not.
std::atomic<QThreadPool*> ahead_of_need{nullptr};

void start_ahead_of_need(std::function<void()> work) {
  static QThreadPool* const threads = [] {
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    ahead_of_need = pool;
    return pool;
  }();
  threads->start(std::move(work));
}
}  // namespace

void stop_drawing_ahead() {
  if (QThreadPool* const threads = ahead_of_need.load()) {
    threads->clear();
    threads->waitForDone();
  }
}

void draw_ahead_without_display(bool on) { drawing_ahead_without_display = on; }

bool works_ahead() { return !application::is_headless() || drawing_ahead_without_display; }

bool draw_ahead(std::function<void()> work) {
  if (!works_ahead()) return false;
  start_ahead_of_need(std::move(work));
  return true;
}

void prepare_sprite(std::string_view sprite, float width, float height) {
  if (!works_ahead()) return;
  const std::string name(sprite);
  if (!is_shipped_svg(name)) return;
  const double density = scene_internal::density();
  const QSize size(static_cast<int>(std::ceil(width * density)), static_cast<int>(std::ceil(height * density)));
  const QString key = drawn_key(name, size);
  const std::lock_guard lock(drawn().mutex);
  if (drawn().drawing.contains(key)) return;
  if (const auto own = drawn().own_sizes.find(name); own != drawn().own_sizes.end()) {
    if (drawn().images.contains(drawn_key(name, drawn_size(own->second, size, Qt::KeepAspectRatioByExpanding)))) return;
  }
  auto promise = std::make_shared<std::promise<QImage>>();
  drawn().drawing[key] = promise->get_future().share();
  start_ahead_of_need([name, size, key, promise] {
    QImage image;
    QSize own;
    std::optional<ShippedPixels> pixels;
    try {
      image = draw_shipped(name, size, &own, &pixels);
    } catch (...) {
      // Drawn again when shown, where the fault is reported.
    }
    const std::lock_guard lock(drawn().mutex);
    if (!image.isNull()) keep_drawn(name, own, image, pixels, true);
    promise->set_value(image);
    drawn().drawing.erase(key);
  });
}

void save_png(const Picture& picture, const std::string& path) {
  application::ensure_started();
  QFileInfo(to_qt(path)).absoluteDir().mkpath(".");
  if (!to_image(picture).save(to_qt(path), "PNG")) fail("can't write " + path);
}

namespace scene_internal {

QQuickImageProvider* make_sprite_provider() { return new SpriteProvider; }

void publish_painter(std::string_view name, std::function<Picture()> paint) {
  sprites().published[std::string(name)] = {{}, std::move(paint), ++sprites().last_revision};
}

int sprite_revision(std::string_view name) {
  const auto found = sprites().published.find(name);
  return found == sprites().published.end() ? 0 : found->second.revision;
}

namespace {
qsizetype bytes_of(const Published& sprite) {
  return sprite.image.sizeInBytes() + static_cast<qsizetype>(sprite.packed.capacity());
}
}  // namespace

qsizetype published_bytes(std::string_view name) {
  const auto found = sprites().published.find(name);
  return found == sprites().published.end() ? 0 : bytes_of(found->second);
}

void for_each_published(const std::function<void(const std::string&, qsizetype)>& visit) {
  for (const auto& [name, sprite] : sprites().published) visit(name, bytes_of(sprite));
}

Picture to_picture(const QImage& image) {
  const QImage straight = image.convertToFormat(QImage::Format_RGBA8888);
  Picture picture(straight.width(), straight.height());
  if (!straight.isNull()) std::memcpy(picture.rgba.data(), straight.constBits(), picture.rgba.size());
  return picture;
}

}  // namespace scene_internal
