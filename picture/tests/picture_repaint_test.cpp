// The canvas's repaints, which keep the picture's lower layer and its labels
// from one repaint to the next, against a drawing made afresh: after each
// change (a step, a zoom, a pan, a new size, another method) the two are the
// same to the pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "graphical_method.h"
#include "picture_window.h"

namespace {

const char* const kTextbook =
    "Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n";
const char* const kDiet = "Diet\nmin 2x1 + 3x2;\ns.t.\nx1 + x2 > 4;\nx1 + 3x2 > 6;\nx1 < 5;\nend\n";

// The pixels where two pictures differ, and by how much at most.
std::string difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  int count = 0;
  int most = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (p == q) continue;
      ++count;
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return std::to_string(count) + " pixels differ, by " + std::to_string(most) + " at most";
}

// What the canvas shows as it repaints itself.
QImage repainted(PictureCanvas& canvas) {
  return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The same picture drawn afresh at the canvas's size, nothing kept.
QImage drawn_afresh(const PictureCanvas& canvas) {
  QImage image(canvas.size(), QImage::Format_RGB32);
  QPainter painter(&image);
  canvas.render_picture(painter, QRectF(image.rect()));
  return image;
}

struct RepaintCase {
  const char* name;
  const char* text;
  std::function<void(PictureWindow&)> change;
};

const RepaintCase kRepaintCases[] = {
    {"nothing_changed", kTextbook, [](PictureWindow&) {}},
    {"first_step", kTextbook, [](PictureWindow& window) { window.show_step(0); }},
    {"next_step_of_big_m", kDiet,
     [](PictureWindow& window) {
       window.show_step(0);
       window.next_step();
     }},
    {"zoomed", kTextbook,
     [](PictureWindow& window) { window.decision_canvas()->zoom(2.0, QPointF(300, 250)); }},
    {"panned", kTextbook,
     [](PictureWindow& window) {
       PictureCanvas& canvas = *window.decision_canvas();
       const Box view = canvas.view();
       canvas.set_view({view.x0 + 0.5, view.y0 - 0.25, view.x1 + 0.5, view.y1 - 0.25});
     }},
    {"resized", kTextbook,
     [](PictureWindow& window) { window.decision_canvas()->resize(640, 480); }},
    {"font_changed", kTextbook,
     [](PictureWindow& window) {
       QFont font = window.decision_canvas()->font();
       font.setPixelSize(17);
       window.decision_canvas()->setFont(font);
     }},
    {"another_method", kDiet,
     [](PictureWindow& window) {
       window.choose_method(SolutionMethod::kRevisedTwoPhase);
       window.decision_canvas()->resize(800, 600);
     }},
};

class PictureRepaint : public ::testing::TestWithParam<RepaintCase> {};

TEST_P(PictureRepaint, EqualsTheDrawingMadeAfresh) {
  const RepaintCase& c = GetParam();
  QString message;
  std::unique_ptr<PictureWindow> window(
      make_graphical_method(nullptr, c.text, SolutionMethod::kTableauBigM, nullptr, message));
  ASSERT_TRUE(window) << message.toStdString();
  window->decision_canvas()->resize(800, 600);
  const QImage before = repainted(*window->decision_canvas());
  ASSERT_EQ(before, drawn_afresh(*window->decision_canvas()))
      << "before the change: " << difference(before, drawn_afresh(*window->decision_canvas()));
  c.change(*window);
  PictureCanvas& canvas = *window->decision_canvas();
  const QImage after = repainted(canvas);
  EXPECT_EQ(after, drawn_afresh(canvas)) << difference(after, drawn_afresh(canvas));
  EXPECT_EQ(repainted(canvas), after) << "a second repaint";
}

INSTANTIATE_TEST_SUITE_P(Changes, PictureRepaint, ::testing::ValuesIn(kRepaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
