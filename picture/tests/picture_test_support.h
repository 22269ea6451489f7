// Helpers the picture window's tests share: a window made for a model's
// text, and its picture exported as SVG and PDF and printed.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "graphical_method.h"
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
