// Rendering the picture of a model of 2 variables and 200 constraints: the
// region, 200 labelled lines with their allowed sides, the corners, the
// objective's lines and the simplex path, into an 800 x 600 image as a
// repaint draws it.
//   QT_QPA_PLATFORM=offscreen bench_picture_render

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "bench_timing.h"
#include "graphical_method.h"
#include "picture_window.h"

namespace {

constexpr int kConstraints = 200;
constexpr double kTargetMs = 16.0;

// The tangents of a circle about (15, 15): every row is a side of the region.
std::string tangent_model(int count) {
  std::string text = "Tangents\nmax 3x1 + 2x2;\ns.t.\n";
  char row[128];
  for (int i = 0; i < count; ++i) {
    const double angle = 2.0 * M_PI * (i + 0.5) / count;
    const double a = std::cos(angle);
    const double b = std::sin(angle);
    const double rhs = 15.0 * a + 15.0 * b + 10.0;
    std::snprintf(row, sizeof row, "%s%.4fx1 %s %.4fx2 < %s%.4f;\n", a < 0 ? "- " : "",
                  std::fabs(a), b < 0 ? "-" : "+", std::fabs(b), rhs < 0 ? "-" : "",
                  std::fabs(rhs));
    text += row;
  }
  return text + "end\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const std::string text = tangent_model(kConstraints);
  QString message;
  std::unique_ptr<PictureWindow> window;
  const auto start = std::chrono::steady_clock::now();
  window.reset(
      make_graphical_method(nullptr, text, SolutionMethod::kTableauBigM, nullptr, message));
  const double build_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!window) {
    std::fprintf(stderr, "bench_picture_render: %s\n", qPrintable(message));
    return 2;
  }
  const DecisionScene& scene = *window->decision_scene();
  std::printf("bench_picture_render: 2 x %d model, %zu corners, %zu path steps\n", kConstraints,
              scene.space().region.corners.size(), scene.path().steps.size());
  std::printf("%-44s %8.3f ms\n", "reading, geometry, simplex path, window", build_ms);

  PictureCanvas& canvas = *window->decision_canvas();
  QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
  const QRectF area(image.rect());
  Timing fitted;
  fitted.measure(300, [&](int) {
    QPainter painter(&image);
    canvas.render_picture(painter, area);
  });
  fitted.report("render, whole picture in view", kTargetMs);

  // Zoomed in on the region's edge, as a teacher shows a corner.
  canvas.resize(800, 600);
  canvas.zoom(4.0, QPointF(600, 300));
  Timing zoomed;
  zoomed.measure(300, [&](int) {
    QPainter painter(&image);
    canvas.render_picture(painter, area);
  });
  zoomed.report("render, zoomed 4x on an edge", kTargetMs);
  // The figures are the result: a missed target shows in them, not in the exit status.
  return 0;
}
