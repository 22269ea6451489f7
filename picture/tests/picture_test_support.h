// Helpers the picture window's tests share: a window made for a model's
// text, a canvas's picture drawn at a fixed size and probed at world points,
// and its picture exported as SVG and PDF and printed.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <string>

#include "graphical_method.h"
#include "picture_canvas.h"
#include "picture_window.h"

// The picture window of the model `text` solved by `method`; a failed
// expectation with the refusal's message when none is made.
inline std::unique_ptr<PictureWindow> window_of(
    const std::string& text, SolutionMethod method = SolutionMethod::kTableauBigM) {
  QString message;
  std::unique_ptr<PictureWindow> window(
      make_graphical_method(nullptr, text, method, nullptr, message));
  EXPECT_TRUE(window != nullptr) << message.toStdString();
  return window;
}

// A canvas's picture at 800 x 600, with the transform it was drawn with.
struct CanvasPicture {
  QImage image;
  ViewTransform transform;
  // The pixel whose square holds the world point p.
  QRgb at(Point2 p) const {
    const QPointF q = transform.to_pixel(p);
    return image.pixel(int(q.x()), int(q.y()));
  }
  // The pixel whose centre is nearest to the world point p.
  QRgb nearest(Point2 p) const {
    const QPointF q = transform.to_pixel(p);
    return image.pixel(int(std::round(q.x())), int(std::round(q.y())));
  }
  // How many pixels of `color` lie within `radius` of the world point p.
  int count_near(Point2 p, const QColor& color, int radius = 3) const {
    EXPECT_TRUE(transform.view.contains(p)) << "(" << p.x << ", " << p.y << ") out of view";
    const QPointF q = transform.to_pixel(p);
    int count = 0;
    for (int dx = -radius; dx <= radius; ++dx) {
      for (int dy = -radius; dy <= radius; ++dy) {
        count += image.pixel(int(q.x()) + dx, int(q.y()) + dy) == color.rgb() ? 1 : 0;
      }
    }
    return count;
  }
};

inline CanvasPicture render(const PictureCanvas& canvas) {
  CanvasPicture rendered{QImage(800, 600, QImage::Format_RGB32), {}};
  const QRectF area(0, 0, 800, 600);
  rendered.transform = canvas.transform_for(area);
  QPainter painter(&rendered.image);
  canvas.render_picture(painter, area);
  return rendered;
}

// Exports `window`'s picture into `folder` as `stem`.svg and `stem`.pdf and
// prints it to printed.pdf there: the SVG is an SVG drawing holding `label`,
// the PDF starts with its header, the printed file is not empty.
inline void expect_svg_pdf_and_print(PictureWindow& window, const QTemporaryDir& folder,
                                     const QString& stem, const char* label) {
  ASSERT_TRUE(window.export_picture(folder.filePath(stem + ".svg")));
  QFile svg(folder.filePath(stem + ".svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray drawing = svg.readAll();
  EXPECT_TRUE(drawing.contains("<svg"));
  EXPECT_TRUE(drawing.contains(label)) << label;
  ASSERT_TRUE(window.export_picture(folder.filePath(stem + ".pdf")));
  QFile pdf(folder.filePath(stem + ".pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.filePath("printed.pdf"));
  EXPECT_TRUE(window.print_picture(printer));
  EXPECT_GT(QFile(folder.filePath("printed.pdf")).size(), 0);
}
