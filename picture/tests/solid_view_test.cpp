// The solid view of a three-variable model on the offscreen platform: pixels
// of the turned polytope (faces shaded, the optimum marked, the directions
// without end drawn, nothing shaded for an infeasible model), the faces'
// painting order, the camera under mouse drags and the wheel, the path with
// the step pane and the corner table, the labels, and export and print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "decision_scene.h"
#include "graphical_method.h"
#include "picture_test_support.h"
#include "picture_window.h"
#include "solid_canvas.h"
#include "solid_corner_table.h"
#include "test_support.h"

namespace {

const char* const kCube =
    "Cube\nmax x1 + x2 + x3;\ns.t.\nx1 < 1;\nx2 < 1;\nx3 < 1;\nx1 + x2 + x3 < 2.5;\nend\n";
const char* const kOpen = "Open\nmax x1 + x2 + x3;\ns.t.\nx1 - x2 < 1;\nx3 < 2;\nend\n";
const char* const kEmpty = "Empty\nmax x1;\ns.t.\nx1 + x2 + x3 < 1;\nx1 + x2 + x3 > 2;\nend\n";
const char* const kPlane = "Plane\nmax x1 + 2x2;\ns.t.\nx1 + x2 + x3 = 1;\nx1 < 0.5;\nend\n";
const char* const kFree =
    "Prism\nmax - x1 + x2 + 2x3;\ns.t.\nx1 < 2;\nx1 > -1;\nx2 + x3 < 2;\nunrst x1 end\n";

// The solid view's picture at a fixed size, with the projection it was drawn with.
struct Rendered {
  QImage image;
  SolidProjection projection;
  QRgb at(Point3 p) const {
    const QPointF q = projection.to_pixel(p);
    return image.pixel(int(q.x()), int(q.y()));
  }
  // How many pixels within `radius` of the pixel of p pass `test`.
  template <class Test>
  int count_near(Point3 p, Test test, int radius = 3) const {
    const QPointF q = projection.to_pixel(p);
    int count = 0;
    for (int dx = -radius; dx <= radius; ++dx) {
      for (int dy = -radius; dy <= radius; ++dy) {
        count += test(QColor(image.pixel(int(q.x()) + dx, int(q.y()) + dy))) ? 1 : 0;
      }
    }
    return count;
  }
  template <class Test>
  int count_all(Test test) const {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += test(QColor(image.pixel(x, y))) ? 1 : 0;
    }
    return count;
  }
};

Rendered render(const SolidCanvas& canvas) {
  Rendered rendered{QImage(800, 600, QImage::Format_RGB32), {}};
  const QRectF area(0, 0, 800, 600);
  rendered.projection = canvas.projection_for(area);
  QPainter painter(&rendered.image);
  canvas.render_picture(painter, area);
  return rendered;
}

// The faces' see-through blue over white: more blue than red, and more green than red.
bool shaded(const QColor& c) {
  return c != QColor(Qt::white) && c.blue() > c.red() + 20 && c.green() > c.red();
}

constexpr int kBlock = 7 * 7;

struct SolidPixelCase {
  const char* name;
  const char* text;
  Point3 inside;  // a point of the polytope away from its edges; unused when it is empty
  PolytopeKind kind;
};

const SolidPixelCase kPixelCases[] = {
    {"cube", kCube, {0.5, 0.5, 0.0}, PolytopeKind::kSolid},
    {"unbounded", kOpen, {0.4, 0.9, 1.0}, PolytopeKind::kSolid},
    {"equality_row", kPlane, {0.2, 0.4, 0.4}, PolytopeKind::kPolygon},
    {"free_variable", kFree, {0.5, 0.6, 0.6}, PolytopeKind::kSolid},
    {"infeasible", kEmpty, {}, PolytopeKind::kEmpty},
};

class SolidPixels : public ::testing::TestWithParam<SolidPixelCase> {};

// Inside the polytope shaded, an empty one shades nothing; the optimum's
// marker sits at the optimum, at the first camera and turned.
TEST_P(SolidPixels, FacesShadedAndOptimumMarked) {
  const SolidPixelCase& c = GetParam();
  std::unique_ptr<PictureWindow> window = window_of(c.text);
  ASSERT_TRUE(window && window->solid_scene() && window->solid_canvas());
  EXPECT_EQ(window->decision_canvas(), window->solid_canvas());
  const DecisionPolytope& polytope = window->solid_scene()->polytope();
  ASSERT_EQ(polytope.kind, c.kind);
  SolidCanvas& canvas = *window->solid_canvas();
  for (double yaw : {0.0, 0.9}) {
    SCOPED_TRACE(yaw);
    canvas.turn(yaw, 0.0);
    const Rendered picture = render(canvas);
    if (c.kind == PolytopeKind::kEmpty) {
      EXPECT_EQ(picture.count_all(shaded), 0);
      continue;
    }
    ASSERT_TRUE(is_feasible(polytope, c.inside));
    EXPECT_GE(picture.count_near(c.inside, shaded), kBlock * 3 / 4);
    // Away from the solid, in the plot's bottom right corner, nothing is shaded.
    const QPoint corner = picture.projection.target.bottomRight().toPoint() - QPoint(12, 12);
    for (int dx = 0; dx < 7; ++dx) {
      for (int dy = 0; dy < 7; ++dy) {
        EXPECT_FALSE(shaded(QColor(picture.image.pixel(corner + QPoint(dx, dy)))));
      }
    }
    const SolidObjective& objective = polytope.objectives[0];
    if (objective.end == ObjectiveEnd::kOptimal) {
      EXPECT_EQ(picture.at(objective.optimum), kOptimumColor.rgb());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, SolidPixels, ::testing::ValuesIn(kPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The notes say infeasible, unbounded, an optimal face; an unbounded
// polytope draws its directions without end.
TEST(SolidView, SummariesAndDirectionsWithoutEnd) {
  EXPECT_NE(window_of(kEmpty)->solid_scene()->summary().indexOf("infeasible"), -1);
  std::unique_ptr<PictureWindow> open = window_of(kOpen);
  EXPECT_NE(open->solid_scene()->summary().indexOf("grows without bound"), -1);
  EXPECT_NE(open->solid_scene()->summary().indexOf("cut to a box"), -1);
  const Rendered picture = render(*open->solid_canvas());
  EXPECT_GT(picture.count_all([](const QColor& c) { return c.rgb() == kRayColor.rgb(); }), 0);
  EXPECT_EQ(window_of(kCube)->solid_scene()->summary(),
            "max Z = 2.5 at (0.5, 1, 1), and on the whole face of 3 corners");
}

// Behind first: at the first camera a cube shows three faces from behind,
// painted before the three in front.
TEST(SolidView, FacesArePaintedBackToFront) {
  std::unique_ptr<PictureWindow> window =
      window_of("Cube\nmax x1 + x2 + x3;\ns.t.\nx1 < 1;\nx2 < 1;\nx3 < 1;\nend\n");
  const SolidScene& scene = *window->solid_scene();
  const SolidProjection projection = window->solid_canvas()->projection();
  const std::vector<SolidScene::PaintedFace> order = scene.painting_order(projection);
  ASSERT_EQ(order.size(), 6u);
  for (size_t k = 0; k < order.size(); ++k) EXPECT_EQ(order[k].back, k < 3) << k;
  // Among the faces in front, each lies no farther than the one before.
  const SolidShape& shape = scene.polytope().shape;
  auto depth = [&](int face) {
    double sum = 0.0;
    for (int c : shape.faces[face].corners) sum += projection.depth(shape.corners[c].at);
    return sum / shape.faces[face].corners.size();
  };
  for (size_t k = 4; k < order.size(); ++k) {
    EXPECT_LE(depth(order[k].face), depth(order[k - 1].face) + 1e-12);
  }
}

// Dragging turns and tilts, the wheel zooms, the tilt stops short of a
// quarter turn, and Fit to view brings the first camera back.
TEST(SolidView, MouseTurnsAndWheelZooms) {
  std::unique_ptr<PictureWindow> window = window_of(kCube);
  SolidCanvas& canvas = *window->solid_canvas();
  canvas.resize(800, 600);
  const SolidCamera first = canvas.camera();
  auto mouse = [&canvas](QEvent::Type type, QPointF at, Qt::MouseButton button,
                         Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, canvas.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
  };
  mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, {340, 310}, Qt::NoButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, {350, 320}, Qt::NoButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, {350, 320}, Qt::LeftButton, Qt::NoButton);
  EXPECT_NEAR(canvas.camera().yaw, first.yaw - 50 * SolidCanvas::kTurnPerPixel, 1e-12);
  EXPECT_NEAR(canvas.camera().pitch, first.pitch + 20 * SolidCanvas::kTurnPerPixel, 1e-12);
  // A move without the button only shows tips.
  mouse(QEvent::MouseMove, {500, 500}, Qt::NoButton, Qt::NoButton);
  EXPECT_NEAR(canvas.camera().pitch, first.pitch + 20 * SolidCanvas::kTurnPerPixel, 1e-12);

  QWheelEvent wheel(QPointF(300, 300), canvas.mapToGlobal(QPointF(300, 300)), QPoint(),
                    QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&canvas, &wheel);
  EXPECT_NEAR(canvas.camera().zoom, 1.44, 1e-12);
  // Nearer, the solid's pixels spread: the optimum moves away from the centre.
  const QPointF centre = canvas.projection().target.center();
  const Point3 optimum = window->solid_scene()->polytope().objectives[0].optimum;
  const QPointF near = canvas.projection().to_pixel(optimum);
  canvas.zoom_by(1.0 / 1.44);
  const QPointF far = canvas.projection().to_pixel(optimum);
  EXPECT_GT(std::hypot(near.x() - centre.x(), near.y() - centre.y()),
            std::hypot(far.x() - centre.x(), far.y() - centre.y()));

  canvas.turn(0.0, 10.0);
  EXPECT_LT(canvas.camera().pitch, M_PI / 2);
  canvas.zoom_by(1e9);
  EXPECT_EQ(canvas.camera().zoom, SolidCanvas::kLargestZoom);
  window->fit_to_view();
  EXPECT_EQ(canvas.camera().yaw, first.yaw);
  EXPECT_EQ(canvas.camera().pitch, first.pitch);
  EXPECT_EQ(canvas.camera().zoom, first.zoom);
}

// The path in three variables: Next, Previous and the slider go through its
// bases, the step's label gives the point in three coordinates, the corner
// table highlights the corner of the step, and the last point is the optimum
// for each of the four methods.
TEST(SolidView, StepsThroughThePathWithTheCornerHighlighted) {
  for (SolutionMethod method : {SolutionMethod::kTableauBigM, SolutionMethod::kTableauTwoPhase,
                                SolutionMethod::kRevisedBigM, SolutionMethod::kRevisedTwoPhase}) {
    SCOPED_TRACE(solution_method_name(method));
    std::unique_ptr<PictureWindow> window = window_of(kCube, method);
    const SolidScene& scene = *window->solid_scene();
    const int last = static_cast<int>(scene.path().steps.size()) - 1;
    ASSERT_GE(last, 1);
    EXPECT_EQ(scene.step(), last);
    const SolidObjective& objective = scene.polytope().objectives[0];
    EXPECT_NEAR(objective.value_at(scene.path_point(last)), objective.value, 1e-9);
    auto* table = window->corner_table();
    ASSERT_TRUE(table);
    auto* corners = dynamic_cast<SolidCornerModel*>(table->model());
    ASSERT_TRUE(corners);
    EXPECT_EQ(corners->rowCount(), static_cast<int>(scene.polytope().corners.size()));
    EXPECT_EQ(corners->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "x3");
    ASSERT_GE(corners->highlighted(), 0);
    EXPECT_TRUE(
        same_point(scene.polytope().corners[corners->highlighted()].at, scene.path_point(last)));

    auto* slider = window->findChild<QSlider*>();
    ASSERT_TRUE(slider);
    slider->setValue(0);
    EXPECT_EQ(scene.step(), 0);
    EXPECT_EQ(corners->highlighted(), 0);  // the origin, the first corner
    QString step_text;
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (label->text().startsWith("Basic solution")) step_text = label->text();
    }
    EXPECT_TRUE(step_text.startsWith(QString("Basic solution 0 of %1").arg(last)))
        << step_text.toStdString();
    EXPECT_NE(step_text.indexOf("(0, 0, 0)"), -1) << step_text.toStdString();
    EXPECT_GT(window->step_table()->model()->rowCount(), 0);
    window->next_step();
    EXPECT_EQ(scene.step(), 1);
    window->previous_step();
    EXPECT_EQ(scene.step(), 0);
    // The point of the step shown is ringed in the path's colour.
    const Rendered picture = render(*window->solid_canvas());
    EXPECT_GT(
        picture.count_near(
            scene.path_point(0), [](const QColor& c) { return c.rgb() == kPathColor.rgb(); }, 11),
        0);
  }
}

// Another method keeps the solid turned as it was.
TEST(SolidView, ChoosingAMethodKeepsTheCamera) {
  std::unique_ptr<PictureWindow> window = window_of(kCube, SolutionMethod::kTableauBigM);
  window->solid_canvas()->turn(0.7, -0.2);
  const SolidCamera turned = window->solid_canvas()->camera();
  window->choose_method(SolutionMethod::kRevisedTwoPhase);
  EXPECT_EQ(window->path_method(), SolutionMethod::kRevisedTwoPhase);
  ASSERT_TRUE(window->solid_canvas());
  EXPECT_EQ(window->solid_canvas()->camera().yaw, turned.yaw);
  EXPECT_EQ(window->solid_canvas()->camera().pitch, turned.pitch);
  EXPECT_TRUE(window->method_choice()->isEnabled());
}

// The axes are named after the variables, a free one so marked; the optimum,
// the path's numbers and the directions without end have their labels, and
// no label covers another.
TEST(SolidView, LabelsNameTheAxesAndNeverOverlap) {
  struct LabelCase {
    const char* text;
    std::vector<const char*> present;
  };
  const LabelCase cases[] = {
      {kCube, {"x1", "x2", "x3", "max Z = 2.5", "A"}},
      {kFree, {"x1 (free)", "x2", "x3", "max Z = 5"}},
      {kOpen, {"x1", "x2", "x3", "Z grows without bound", "without end"}},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<PictureWindow> window = window_of(c.text);
    SolidCanvas& canvas = *window->solid_canvas();
    canvas.resize(800, 600);
    for (double zoom : {1.0, 2.0, 0.5}) {
      canvas.zoom_by(zoom);
      const LabelLayout layout = window->solid_scene()->lay_out_labels(
          canvas.projection(), QFontMetricsF(canvas.picture_font()));
      const std::vector<PlacedLabel>& labels = layout.labels();
      for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j) {
          EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect))
              << labels[i].text.toStdString() << " and " << labels[j].text.toStdString();
        }
      }
      if (zoom != 1.0) continue;
      for (const char* start : c.present) EXPECT_NE(layout.find(start), nullptr) << start;
    }
  }
}

// PNG, SVG and PDF export and print draw the solid as the window shows it.
TEST(SolidView, ExportsAndPrints) {
  std::unique_ptr<PictureWindow> window = window_of(kCube);
  SolidCanvas& canvas = *window->solid_canvas();
  canvas.resize(800, 600);
  canvas.turn(0.4, 0.1);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString png = folder.filePath("solid.png");
  ASSERT_TRUE(window->export_picture(png));
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(800, 600));
  const SolidProjection projection = canvas.projection_for(QRectF(0, 0, 800, 600));
  const QPointF optimum =
      projection.to_pixel(window->solid_scene()->polytope().objectives[0].optimum);
  EXPECT_EQ(image.pixel(int(optimum.x()), int(optimum.y())), kOptimumColor.rgb());

  expect_svg_pdf_and_print(*window, folder, "solid", "max Z = 2.5");
}

}  // namespace
