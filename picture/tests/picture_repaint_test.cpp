// The canvas's repaints, which keep the picture's lower layer and its labels
// from one repaint to the next, against a drawing made afresh: after each
// change (a step, a zoom, a pan, a new size, another method) the two are the
// same to the pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "graphical_method.h"
#include "picture_window.h"
#include "tangent_model.h"

namespace {

const char* const kTextbook =
    "Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n";
const char* const kDiet = "Diet\nmin 2x1 + 3x2;\ns.t.\nx1 + x2 > 4;\nx1 + 3x2 > 6;\nx1 < 5;\nend\n";
// A long path along the region's edge, the labels of its points crowded among the rows' labels.
const std::string kTangents = tangent_model(60);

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

// The picture `shown` shows, drawn by a new window of `text` brought to the
// same method, step, canvas size, font and view: nothing kept from before.
QImage drawn_afresh(const std::string& text, const PictureWindow& shown) {
  QString message;
  std::unique_ptr<PictureWindow> window(make_graphical_method(
      nullptr, text, shown.path_method().value_or(SolutionMethod::kTableauBigM), nullptr, message));
  EXPECT_TRUE(window) << message.toStdString();
  if (!window) return {};
  PictureCanvas& canvas = *window->decision_canvas();
  const PictureCanvas& like = *shown.decision_canvas();
  canvas.resize(like.size());
  canvas.setFont(like.font());
  canvas.set_view(like.view());
  window->show_step(shown.decision_scene()->step());
  QImage image(canvas.size(), QImage::Format_RGB32);
  QPainter painter(&image);
  canvas.render_picture(painter, QRectF(image.rect()));
  return image;
}

struct RepaintCase {
  const char* name;
  std::string text;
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
    {"each_step_of_a_crowded_path", kTangents,
     [](PictureWindow& window) {
       PictureCanvas& canvas = *window.decision_canvas();
       const int last = static_cast<int>(window.decision_scene()->path().steps.size()) - 1;
       for (int k = last - 1; k >= 0; --k) {
         window.show_step(k);
         const QImage shown = repainted(canvas);
         const QImage fresh = drawn_afresh(kTangents, window);
         ASSERT_EQ(shown, fresh) << "step " << k << ": " << difference(shown, fresh);
       }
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
  const QImage fresh_before = drawn_afresh(c.text, *window);
  ASSERT_EQ(before, fresh_before) << "before the change: " << difference(before, fresh_before);
  c.change(*window);
  PictureCanvas& canvas = *window->decision_canvas();
  const QImage after = repainted(canvas);
  const QImage fresh = drawn_afresh(c.text, *window);
  EXPECT_EQ(after, fresh) << difference(after, fresh);
  EXPECT_EQ(repainted(canvas), after) << "a second repaint";
}

INSTANTIATE_TEST_SUITE_P(Changes, PictureRepaint, ::testing::ValuesIn(kRepaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
