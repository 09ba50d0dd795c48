// draw_backdrops FOLDER: beside each NAME.svg under FOLDER writes NAME.pixels, the document drawn at its own size.
//
// A backdrop fills the stage and is drawn from thousands of shapes, which takes a tenth of a second or more; its
// pixels come back in a few milliseconds. The game reads them for any size up to the document's own (see
// platform/picture.cpp). The form: "VPX1", width and height as 32-bit little-endian numbers, then one zstd frame of
// the rows, four bytes a pixel as QImage::Format_ARGB32_Premultiplied holds them in memory.
#include <zstd.h>

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLevel = 12;

void put_number(QByteArray& out, quint32 value) {
  for (int shift = 0; shift < 32; shift += 8) out.append(static_cast<char>((value >> shift) & 0xff));
}

bool draw(const QString& svg_path) {
  QSvgRenderer renderer(svg_path);
  if (!renderer.isValid()) return false;
  // As the game draws a document at its own size.
  QImage image(renderer.defaultSize().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();

  const auto size = static_cast<std::size_t>(image.sizeInBytes());
  std::vector<char> packed(ZSTD_compressBound(size));
  const std::size_t written = ZSTD_compress(packed.data(), packed.size(), image.constBits(), size, kLevel);
  if (ZSTD_isError(written)) return false;

  QByteArray out("VPX1");
  put_number(out, static_cast<quint32>(image.width()));
  put_number(out, static_cast<quint32>(image.height()));
  out.append(packed.data(), static_cast<qsizetype>(written));
  QString pixels_path = svg_path;
  pixels_path.replace(pixels_path.size() - 4, 4, ".pixels");
  QFile file(pixels_path);
  return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_backdrops FOLDER\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QDirIterator files(QString::fromLocal8Bit(argv[1]), {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    if (!draw(path)) {
      std::fprintf(stderr, "draw_backdrops: can't draw %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
