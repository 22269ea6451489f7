// The picture window for a model of 2 variables and 200 constraints: the
// time from the request (Run > Graphical Method) to the first completed paint
// of the picture, and the render of the picture (the region, 200 labelled
// lines with their allowed sides, the corners, the objective's lines and the
// simplex path) as the window repaints it and into an 800 x 600 image as an
// export draws it, each as median and 95th percentile of many runs.
//   QT_QPA_PLATFORM=offscreen bench_picture_render [repaints]

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench_timing.h"
#include "graphical_method.h"
#include "paint_counter.h"
#include "picture_window.h"
#include "tangent_model.h"

namespace {

constexpr int kConstraints = 200;
constexpr double kTargetMs = 16.0;
// A wait the user notices: from the request to the picture on screen.
constexpr double kFirstPaintTargetMs = 100.0;
constexpr int kFirstPaintRuns = 9;
constexpr int kRepaints = 500;  // of each kind, unless told

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const std::string text = tangent_model(kConstraints);
  const int repaints = argc > 1 ? std::max(1, std::atoi(argv[1])) : kRepaints;

  // From the request to the first completed paint of the picture, each run a new window.
  Timing to_first_paint;
  Timing to_window;
  std::unique_ptr<PictureWindow> window;
  for (int run = 0; run < kFirstPaintRuns; ++run) {
    window.reset();
    QCoreApplication::processEvents();
    QString message;
    const auto start = std::chrono::steady_clock::now();
    window.reset(
        make_graphical_method(nullptr, text, SolutionMethod::kTableauBigM, nullptr, message));
    const auto built = std::chrono::steady_clock::now();
    if (!window) {
      std::fprintf(stderr, "bench_picture_render: %s\n", qPrintable(message));
      return 2;
    }
    PaintCounter painted(window->decision_canvas());
    window->show();
    if (!painted.wait_for_paint()) return 3;
    const auto end = std::chrono::steady_clock::now();
    to_first_paint.samples_ms.push_back(
        std::chrono::duration<double, std::milli>(end - start).count());
    to_window.samples_ms.push_back(
        std::chrono::duration<double, std::milli>(built - start).count());
  }
  const DecisionScene& scene = *window->decision_scene();
  std::printf("bench_picture_render: 2 x %d model, %zu corners, %zu path steps\n", kConstraints,
              scene.space().region.corners.size(), scene.path().steps.size());
  to_first_paint.report("request to the first paint of the picture", kFirstPaintTargetMs);
  to_window.report("  of it: reading, geometry, path, window", 0);

  // The window as shown: repaints of the whole picture in view.
  PictureCanvas& canvas = *window->decision_canvas();
  (void)QTest::qWaitForWindowExposed(window.get());
  std::printf("%-44s %d x %d\n", "canvas in the window", canvas.width(), canvas.height());
  Timing whole;
  whole.measure(repaints, [&](int) { canvas.repaint(); });
  whole.report("repaint, whole picture in view", kTargetMs);

  // Next and Previous in turn: the path's marks and labels change, the rest does not.
  const int last = static_cast<int>(scene.path().steps.size()) - 1;
  Timing steps;
  steps.measure(repaints, [&](int k) {
    window->show_step(k % 2 == 0 ? last - 1 : last);
    canvas.repaint();
  });
  steps.report("step change and repaint", kTargetMs);

  // Dragged: a new view every repaint.
  Timing panned;
  const Box fitted = canvas.view();
  panned.measure(repaints, [&](int k) {
    const double shift = fitted.width() * 0.001 * (k % 20 - 10);
    canvas.set_view({fitted.x0 + shift, fitted.y0, fitted.x1 + shift, fitted.y1});
    canvas.repaint();
  });
  panned.report("pan and repaint, whole picture in view", kTargetMs);
  canvas.set_view(fitted);

  // As an export draws it: into an image, nothing kept from one drawing to the next.
  QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
  const QRectF area(image.rect());
  Timing fitted_image;
  fitted_image.measure(repaints, [&](int) {
    QPainter painter(&image);
    canvas.render_picture(painter, area);
  });
  fitted_image.report("render into an image, whole picture in view", kTargetMs);

  // Zoomed in on the region's edge, as a teacher shows a corner.
  canvas.zoom(4.0, QPointF(canvas.width() * 0.75, canvas.height() / 2.0));
  Timing zoomed;
  zoomed.measure(repaints, [&](int) { canvas.repaint(); });
  zoomed.report("repaint, zoomed 4x on an edge", kTargetMs);
  // The figures are the result: a missed target shows in them, not in the exit status.
  return 0;
}
