// Renders the SVG drawings of this folder into the PNG icons that the program loads, at their
// size and at twice their size ("@2x"), so the program needs no SVG support at run time.
//   render_icons FOLDER

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool render(const QString& svg_path, const QString& png_path, QSize size) {
  QSvgRenderer renderer(svg_path);
  if (!renderer.isValid()) return false;
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image.save(png_path);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_icons FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  for (const QString& name : folder.entryList({"*.svg"}, QDir::Files, QDir::Name)) {
    const QString base = folder.filePath(QFileInfo(name).completeBaseName());
    // The About picture is 1935 x 960 twips; the toolbar icons are 16 pixels square.
    const QSize size = name == "about.svg" ? QSize(129, 64) : QSize(16, 16);
    if (!render(folder.filePath(name), base + ".png", size) ||
        !render(folder.filePath(name), base + "@2x.png", size * 2)) {
      std::fprintf(stderr, "cannot render %s\n", qPrintable(name));
      return 1;
    }
  }
  return 0;
}
