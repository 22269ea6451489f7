// The picture window on the offscreen platform: pixels of the rendered
// pictures (inside the region shaded, outside not, the optimum marker at the
// optimum), the path controls and the step pane, zoom and fit, export, and
// the entry point's refusals.
#include "picture_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "graphical_method.h"
#include "test_support.h"

namespace {

const char* const kTextbook =
    "Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n";
const char* const kUnbounded = "Open\nmax x1 + x2;\ns.t.\nx1 - x2 < 2;\nx1 > 1;\nend\n";
const char* const kInfeasible = "Empty\nmax x1;\ns.t.\nx1 + x2 < 2;\nx1 + x2 > 3;\nend\n";
const char* const kTwoObjectives =
    "Bicriteria\nmax 3x1 + x2;\nmax x1 + 3x2;\ns.t.\nx1 + x2 < 4;\nx1 < 3;\nx2 < 3;\nend\n";

std::unique_ptr<PictureWindow> window_of(const char* text,
                                         SolutionMethod method = SolutionMethod::kTableauBigM) {
  QString message;
  std::unique_ptr<PictureWindow> window(
      make_graphical_method(nullptr, text, method, nullptr, message));
  EXPECT_TRUE(window != nullptr) << message.toStdString();
  return window;
}

// A canvas's picture at a fixed size, with the transform it was drawn with.
struct Rendered {
  QImage image;
  ViewTransform transform;
  QRgb at(Point2 p) const {
    const QPointF q = transform.to_pixel(p);
    return image.pixel(int(q.x()), int(q.y()));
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

Rendered render(const PictureCanvas& canvas) {
  Rendered rendered{QImage(800, 600, QImage::Format_RGB32), {}};
  const QRectF area(0, 0, 800, 600);
  rendered.transform = canvas.transform_for(area);
  QPainter painter(&rendered.image);
  canvas.render_picture(painter, area);
  return rendered;
}

constexpr int kBlock = 7 * 7;

struct PixelCase {
  const char* name;
  const char* text;
  Point2 inside;   // shaded
  Point2 outside;  // not shaded
};

const PixelCase kPixelCases[] = {
    {"textbook", kTextbook, {1.0, 2.5}, {3.8, 5.5}},
    {"unbounded", kUnbounded, {1.6, 1.4}, {2.8, 0.3}},
    {"infeasible", kInfeasible, {-100, -100}, {1.0, 0.5}},
};

class PicturePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PicturePixels, RegionShadedInsideOnlyAndOptimumMarked) {
  const PixelCase& c = GetParam();
  std::unique_ptr<PictureWindow> window = window_of(c.text);
  ASSERT_TRUE(window);
  const Rendered picture = render(*window->decision_canvas());
  const DecisionSpace& space = window->decision_scene()->space();
  if (space.region.kind != RegionKind::kEmpty) {
    ASSERT_TRUE(is_feasible(space, c.inside));
    EXPECT_GE(picture.count_near(c.inside, kRegionColor), kBlock * 3 / 4);
  }
  ASSERT_FALSE(is_feasible(space, c.outside));
  EXPECT_EQ(picture.count_near(c.outside, kRegionColor), 0);
  const ObjectiveLine& objective = space.objectives[0];
  if (objective.end == ObjectiveEnd::kOptimal) {
    EXPECT_EQ(picture.at(objective.optimum), kOptimumColor.rgb());
  }
}

INSTANTIATE_TEST_SUITE_P(Models, PicturePixels, ::testing::ValuesIn(kPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureWindow, SummariesSayInfeasibleUnboundedAndOptimal) {
  EXPECT_NE(window_of(kInfeasible)->decision_scene()->summary().indexOf("infeasible"), -1);
  EXPECT_NE(window_of(kUnbounded)->decision_scene()->summary().indexOf("without bound"), -1);
  EXPECT_EQ(window_of(kTextbook)->decision_scene()->summary(), "max Z = 36 at (2, 6)");
}

// Both objectives of a two-variable model have their optimum marked; the
// objective space shows the points of the bicriteria method.
TEST(PictureWindow, TwoObjectivesInBothSpaces) {
  std::unique_ptr<PictureWindow> window = window_of(kTwoObjectives);
  ASSERT_EQ(window->tabs()->count(), 2);
  const Rendered decision = render(*window->decision_canvas());
  const DecisionSpace& space = window->decision_scene()->space();
  ASSERT_EQ(space.objectives.size(), 2u);
  EXPECT_EQ(decision.at(space.objectives[0].optimum), kOptimumColor.rgb());
  EXPECT_EQ(decision.at(space.objectives[1].optimum), kSecondObjectiveColor.rgb());

  const ObjectiveScene& scene = *window->objective_scene();
  ASSERT_GE(scene.space().points.size(), 2u);
  const Rendered objective = render(*window->objective_canvas());
  for (size_t k = 0; k < scene.space().points.size(); ++k) {
    EXPECT_GT(objective.count_near(scene.point(static_cast<int>(k)), kFrontierColor, 2), 0);
  }
  EXPECT_GT(objective.count_near(scene.ideal(), kIdealColor, 2), 0);
  QString labels;
  for (size_t k = 0; k < scene.space().points.size(); ++k) {
    labels += scene.metric_labels(static_cast<int>(k));
  }
  EXPECT_TRUE(labels.contains("L1") && labels.contains("L2") && labels.contains("L\u221e"));
}

// Next, Previous and the slider move through the bases; the pane shows each
// step's tableau with the pivot cell marked.
TEST(PictureWindow, StepsThroughThePathWithThePivotMarked) {
  std::unique_ptr<PictureWindow> window = window_of(kTextbook, SolutionMethod::kTableauBigM);
  window->show();  // and closed shown at the end, its pane letting go of the tables first
  const DecisionScene& scene = *window->decision_scene();
  const int last = static_cast<int>(scene.path().steps.size()) - 1;
  ASSERT_EQ(last, 2);
  EXPECT_EQ(scene.step(), last);  // the window opens at the optimum
  auto* slider = window->findChild<QSlider*>();
  ASSERT_TRUE(slider);
  slider->setValue(0);
  EXPECT_EQ(scene.step(), 0);
  const QAbstractItemModel& table = *window->step_table()->model();
  // Tableau 0: x2 enters, the slack of row 2 leaves, pivot element 2.
  const StepTable& marks = scene.path().steps[0].table;
  const QModelIndex pivot = table.index(marks.leaving_row, marks.entering_column);
  EXPECT_EQ(pivot.data().toString(), "2.0000");
  EXPECT_TRUE(pivot.data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(table.headerData(marks.entering_column, Qt::Horizontal).toString(), "x2");
  EXPECT_EQ(table.headerData(marks.leaving_row, Qt::Vertical).toString(), "SK2");
  EXPECT_EQ(table.rowCount(), 4);
  window->next_step();
  EXPECT_EQ(scene.step(), 1);
  EXPECT_EQ(slider->value(), 1);
  window->previous_step();
  window->previous_step();
  EXPECT_EQ(scene.step(), 0);

  // The path's points on the picture: the step shown ringed at its basic solution.
  const Rendered picture = render(*window->decision_canvas());
  EXPECT_GT(picture.count_near(scene.path_point(0), kPathColor, 5), 0);
}

// A Big-M path that starts outside the region draws that point hollow.
TEST(PictureWindow, BasicSolutionsOutsideTheRegionAreHollow) {
  std::unique_ptr<PictureWindow> window =
      window_of("Diet\nmin 2x1 + 3x2;\ns.t.\nx1 + x2 > 4;\nx1 + 3x2 > 6;\nx1 < 5;\nend\n",
                SolutionMethod::kTableauBigM);
  const DecisionScene& scene = *window->decision_scene();
  ASSERT_FALSE(scene.path_point_feasible(0));
  window->show_step(static_cast<int>(scene.path().steps.size()) - 1);
  const Rendered picture = render(*window->decision_canvas());
  const QPointF centre = picture.transform.to_pixel(scene.path_point(0));
  EXPECT_EQ(picture.image.pixel(int(centre.x()), int(centre.y())), QColor(Qt::white).rgb());
}

TEST(PictureWindow, ZoomPanAndFit) {
  std::unique_ptr<PictureWindow> window = window_of(kTextbook);
  PictureCanvas* canvas = window->decision_canvas();
  canvas->resize(800, 600);
  const Box fitted = canvas->view();
  canvas->zoom(2.0, canvas->transform().to_pixel({2.0, 3.0}));
  EXPECT_NEAR(canvas->view().width(), fitted.width() / 2, 1e-9);
  const QPointF still = canvas->transform().to_pixel({2.0, 3.0});
  EXPECT_NEAR(canvas->transform().to_world(still).x, 2.0, 1e-9);
  // A zoom past double precision is refused rather than drawn as nonsense.
  for (int i = 0; i < 200; ++i) canvas->zoom(10.0, QPointF(300, 300));
  EXPECT_GT(canvas->view().width(), 0.0);
  window->fit_to_view();
  EXPECT_DOUBLE_EQ(canvas->view().x0, fitted.x0);
  EXPECT_DOUBLE_EQ(canvas->view().y1, fitted.y1);
}

TEST(PictureWindow, ExportsPngSvgAndPdf) {
  std::unique_ptr<PictureWindow> window = window_of(kTextbook);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString png = folder.filePath("picture.png");
  ASSERT_TRUE(window->export_picture(png));
  const QImage image(png);
  EXPECT_GE(image.width(), 640);
  EXPECT_TRUE(window->export_picture(folder.filePath("picture.svg")));
  QFile svg(folder.filePath("picture.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("<svg"));
  EXPECT_TRUE(window->export_picture(folder.filePath("picture.pdf")));
  QFile pdf(folder.filePath("picture.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_FALSE(window->export_picture(folder.filePath("picture.bmpx")));
  EXPECT_FALSE(window->export_picture(folder.filePath("no/such/folder/picture.png")));
}

// A model error names the box and line through the caller's mapping; a model
// with nothing to draw says why.
TEST(GraphicalMethod, RefusalsNameTheirCause) {
  QString message;
  const std::string text = "Broken\nmax 3x1 + 2x2;\ns.t.\nx1 + x2 < ;\nend\n";
  auto where = [](int line) { return QString("constraints box, line %1").arg(line - 3); };
  EXPECT_EQ(make_graphical_method(nullptr, text, SolutionMethod::kTableauBigM, where, message),
            nullptr);
  EXPECT_TRUE(message.startsWith("constraints box, line 1: ")) << message.toStdString();

  EXPECT_EQ(
      make_graphical_method(nullptr, "Three\nmax x1 + x2 + x3;\ns.t.\nx1 + x2 + x3 < 4;\nend\n",
                            SolutionMethod::kTableauBigM, nullptr, message),
      nullptr);
  EXPECT_NE(message.indexOf("two variables"), -1);
  EXPECT_NE(message.indexOf("two objective rows"), -1);

  // Three variables but two objectives: the objective space alone.
  std::unique_ptr<PictureWindow> window(
      make_graphical_method(nullptr, "Three\nmax x1 + x2;\nmax x3;\ns.t.\nx1 + x2 + x3 < 4;\nend\n",
                            SolutionMethod::kRevisedBigM, nullptr, message));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->tabs()->count(), 1);
  EXPECT_EQ(window->decision_canvas(), nullptr);
  EXPECT_NE(window->objective_canvas(), nullptr);
}

// Notes every event sent to a picture window, as building one sends them.
class PictureWindowWatch : public QObject {
 public:
  PictureWindowWatch() { qApp->installEventFilter(this); }
  ~PictureWindowWatch() override { qApp->removeEventFilter(this); }
  bool seen() const { return seen_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    seen_ = seen_ || qobject_cast<PictureWindow*>(watched) != nullptr;
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

// A model without a picture builds no window at all; one with a picture does.
TEST(GraphicalMethod, NoWindowIsBuiltForAModelWithoutPicture) {
  QString message;
  {
    const PictureWindowWatch watch;
    EXPECT_EQ(
        make_graphical_method(nullptr, "Three\nmax x1 + x2 + x3;\ns.t.\nx1 + x2 + x3 < 4;\nend\n",
                              SolutionMethod::kTableauBigM, nullptr, message),
        nullptr);
    EXPECT_FALSE(watch.seen());
  }
  EXPECT_NE(message.indexOf("two variables"), -1);
  const PictureWindowWatch watch;
  std::unique_ptr<PictureWindow> window = window_of(kTextbook);
  EXPECT_TRUE(watch.seen());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
