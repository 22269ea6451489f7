// The picture window on the offscreen platform: pixels of the rendered
// pictures (inside the region shaded, outside not, the optimum marker at the
// optimum), labels that never overlap, the path controls, the step pane and
// the corner points, the method choice, zoom and fit, export and print with
// the text in proportion, one window per model, and the entry point's refusals.
#include "picture_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "graphical_method.h"
#include "picture_test_support.h"
#include "test_support.h"

namespace {

const char* const kTextbook =
    "Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n";
const char* const kUnbounded = "Open\nmax x1 + x2;\ns.t.\nx1 - x2 < 2;\nx1 > 1;\nend\n";
const char* const kInfeasible = "Empty\nmax x1;\ns.t.\nx1 + x2 < 2;\nx1 + x2 > 3;\nend\n";
const char* const kTwoObjectives =
    "Bicriteria\nmax 3x1 + x2;\nmax x1 + 3x2;\ns.t.\nx1 + x2 < 4;\nx1 < 3;\nx2 < 3;\nend\n";
// Ties in the first ratio test: the second pivot leaves the point where it is.
const char* const kDegenerate =
    "Degenerate\nmax 3x1 + 9x2;\ns.t.\nx1 + 4x2 < 8;\nx1 + 2x2 < 4;\nend\n";
const char* const kOpen =
    "Open\nmax x1 + x2;\ns.t.\nx1 - x2 < 2;\nx1 + 2x2 > 2;\n- x1 + x2 < 3;\nend\n";

std::string example(const char* name) {
  return read_file(std::string(ORDAMEX_EXAMPLES_DIR) + "/" + name);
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
  const CanvasPicture picture = render(*window->decision_canvas());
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
  const CanvasPicture decision = render(*window->decision_canvas());
  const DecisionSpace& space = window->decision_scene()->space();
  ASSERT_EQ(space.objectives.size(), 2u);
  EXPECT_EQ(decision.at(space.objectives[0].optimum), kOptimumColor.rgb());
  EXPECT_EQ(decision.at(space.objectives[1].optimum), kSecondObjectiveColor.rgb());

  const ObjectiveScene& scene = *window->objective_scene();
  ASSERT_GE(scene.space().points.size(), 2u);
  const CanvasPicture objective = render(*window->objective_canvas());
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
  const CanvasPicture picture = render(*window->decision_canvas());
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
  const CanvasPicture picture = render(*window->decision_canvas());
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

  EXPECT_EQ(make_graphical_method(
                nullptr, "Four\nmax x1 + x2 + x3 + x4;\ns.t.\nx1 + x2 + x3 + x4 < 4;\nend\n",
                SolutionMethod::kTableauBigM, nullptr, message),
            nullptr);
  EXPECT_NE(message.indexOf("two or three variables"), -1);
  EXPECT_NE(message.indexOf("two objective rows"), -1);

  // Four variables but two objectives: the objective space alone.
  std::unique_ptr<PictureWindow> window(make_graphical_method(
      nullptr, "Four\nmax x1 + x2;\nmax x3 + x4;\ns.t.\nx1 + x2 + x3 + x4 < 4;\nend\n",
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
    EXPECT_EQ(make_graphical_method(
                  nullptr, "Four\nmax x1 + x2 + x3 + x4;\ns.t.\nx1 + x2 + x3 + x4 < 4;\nend\n",
                  SolutionMethod::kTableauBigM, nullptr, message),
              nullptr);
    EXPECT_FALSE(watch.seen());
  }
  EXPECT_NE(message.indexOf("two or three variables"), -1);
  const PictureWindowWatch watch;
  std::unique_ptr<PictureWindow> window = window_of(kTextbook);
  EXPECT_TRUE(watch.seen());
}

// The labels of a canvas as its picture places them at the canvas's size.
LabelLayout labels_of(const PictureCanvas& canvas, const Scene& scene) {
  return scene.lay_out_labels(canvas.transform(), QFontMetricsF(canvas.picture_font()));
}

std::string rect_text(const QRectF& r) {
  return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + " " +
         std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

// No label covers another, a marker or the note, and every one lies in the plot.
void expect_apart(const LabelLayout& layout, const QRectF& plot, const std::string& where) {
  const std::vector<PlacedLabel>& labels = layout.labels();
  for (size_t i = 0; i < labels.size(); ++i) {
    const std::string name = where + ": \"" + labels[i].text.toStdString() + "\"";
    EXPECT_TRUE(plot.contains(labels[i].rect)) << name << " " << rect_text(labels[i].rect);
    for (size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect))
          << name << " and \"" << labels[j].text.toStdString() << "\"";
    }
    for (const QRectF& obstacle : layout.obstacles()) {
      if (obstacle == labels[i].rect) continue;  // the note is its own obstacle
      EXPECT_FALSE(labels[i].rect.intersects(obstacle))
          << name << " covers " << rect_text(obstacle);
    }
  }
}

struct LabelCase {
  const char* name;
  std::string text;
  bool objective_space;
  std::vector<const char*> present;  // labels the fitted picture must show
};

std::vector<LabelCase> label_cases() {
  return {
      {"wyndor",
       kTextbook,
       false,
       {"G  1", "G  2", "G  3: 3x1 + 2x2 = 18", "max Z = 36", "Z = 26"}},
      {"two_objectives",
       example("two_objectives.lpx"),
       false,
       {"G  1", "G  2", "G  3", "max Z1 = 10", "max Z2 = 10"}},
      {"two_objectives_space", example("two_objectives.lpx"), true, {"E1", "E2", "ideal"}},
      {"unbounded", kOpen, false, {"G  1", "G  2", "G  3", "Z grows without bound"}},
      {"diet", example("diet.lpx"), false, {"G  1", "G  2", "G  3", "min Z"}},
      {"free_variable", example("free_variable.lpx"), false, {"G  1", "G  2", "G  3", "max Z"}},
      {"sample", example("sample.lpx"), false, {"G  1", "G  2", "max Z"}},
  };
}

class PictureLabels : public ::testing::TestWithParam<LabelCase> {};

// Fitted, zoomed in and zoomed out, no two labels meet; fitted, every row,
// optimum and point the picture is about has its label.
TEST_P(PictureLabels, NeverOverlapAtThreeZoomLevels) {
  const LabelCase& c = GetParam();
  std::unique_ptr<PictureWindow> window = window_of(c.text);
  ASSERT_TRUE(window);
  PictureCanvas* canvas =
      c.objective_space ? window->objective_canvas() : window->decision_canvas();
  const Scene* scene = c.objective_space ? static_cast<const Scene*>(window->objective_scene())
                                         : window->decision_scene();
  ASSERT_TRUE(canvas != nullptr && scene != nullptr);
  canvas->resize(800, 600);
  canvas->fit_to_view();
  const LabelLayout fitted = labels_of(*canvas, *scene);
  expect_apart(fitted, canvas->transform().target, "fitted");
  for (const char* start : c.present) {
    EXPECT_TRUE(fitted.find(start) != nullptr) << start;
  }
  const QPointF centre = canvas->transform().target.center();
  canvas->zoom(2.0, centre);
  expect_apart(labels_of(*canvas, *scene), canvas->transform().target, "zoomed in");
  canvas->zoom(0.25, centre);
  expect_apart(labels_of(*canvas, *scene), canvas->transform().target, "zoomed out");
}

INSTANTIATE_TEST_SUITE_P(Examples, PictureLabels, ::testing::ValuesIn(label_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Zoomed in on the origin, the optimum and the path's far points are out of
// view, and so are their labels; the rows' lines in view keep theirs.
TEST(PictureLabelsOutOfView, AreLeftOut) {
  std::unique_ptr<PictureWindow> window = window_of(kTextbook);
  PictureCanvas* canvas = window->decision_canvas();
  canvas->resize(800, 600);
  canvas->set_view({-0.5, -0.5, 1.5, 1.5});
  const LabelLayout layout = labels_of(*canvas, *window->decision_scene());
  expect_apart(layout, canvas->transform().target, "origin");
  EXPECT_EQ(layout.find("max Z"), nullptr);
  for (const PlacedLabel& label : layout.labels()) {
    EXPECT_NE(label.text, "1") << "the point (0, 6) is out of view";
    EXPECT_NE(label.text, "2") << "the point (2, 6) is out of view";
  }
  EXPECT_NE(layout.find("0"), nullptr);  // the origin, in view
}

// The words of a PDF as pdftotext -bbox gives them: text and box in points.
struct PdfWord {
  QString text;
  QRectF box;
};

std::vector<PdfWord> pdf_words(const QString& pdftotext, const QString& pdf) {
  QProcess process;
  process.start(pdftotext, {"-bbox", pdf, "-"});
  EXPECT_TRUE(process.waitForFinished(30000));
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  static const QRegularExpression kWord(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
      "</word>");
  std::vector<PdfWord> words;
  for (const QRegularExpressionMatch& m : kWord.globalMatch(html)) {
    const double x0 = m.captured(1).toDouble();
    const double y0 = m.captured(2).toDouble();
    words.push_back({m.captured(5),
                     QRectF(x0, y0, m.captured(3).toDouble() - x0, m.captured(4).toDouble() - y0)});
  }
  return words;
}

enum class PdfRoute { kExport, kPrint };

class PicturePdf : public ::testing::TestWithParam<PdfRoute> {};

// Export as PDF and Print to PDF draw the text in the proportion to the plot
// that the PNG has: the tick labels under the plot fix the scale of the
// page, and every word is as tall as the picture's font at that scale.
TEST_P(PicturePdf, TextIsInProportionToThePlot) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (Debian poppler-utils) is not installed";
  std::unique_ptr<PictureWindow> window = window_of(kTextbook);
  PictureCanvas& canvas = *window->decision_canvas();
  canvas.resize(800, 600);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString pdf = folder.filePath("picture.pdf");
  if (GetParam() == PdfRoute::kExport) {
    ASSERT_TRUE(window->export_picture(pdf));
  } else {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(window->print_picture(printer));
  }
  // What the PNG draws: the font's height in pixels of the 800 x 600 picture.
  const ViewTransform png = canvas.transform_for(QRectF(0, 0, 800, 600));
  const double font_height = QFontMetricsF(canvas.picture_font()).height();

  const std::vector<PdfWord> words = pdf_words(pdftotext, pdf);
  ASSERT_FALSE(words.empty());
  // The x ticks: the row of numbers with most words.
  std::map<int, std::vector<PdfWord>> rows;
  for (const PdfWord& word : words) {
    bool number = false;
    word.text.toDouble(&number);
    if (number) rows[int(std::lround(word.box.top()))].push_back(word);
  }
  std::vector<PdfWord> ticks;
  for (const auto& row : rows) {
    if (row.second.size() > ticks.size()) ticks = row.second;
  }
  ASSERT_GE(ticks.size(), 4u);
  const PdfWord& first = ticks.front();
  const PdfWord& last = ticks.back();
  const double pixels =
      png.to_pixel({last.text.toDouble(), 0}).x() - png.to_pixel({first.text.toDouble(), 0}).x();
  ASSERT_GT(pixels, 100.0);
  const double points_per_pixel = (last.box.center().x() - first.box.center().x()) / pixels;
  ASSERT_GT(points_per_pixel, 0.0);
  int labels = 0;
  for (const PdfWord& word : words) {
    const double height = word.box.height() / points_per_pixel;
    EXPECT_GT(height, 0.6 * font_height) << word.text.toStdString();
    EXPECT_LT(height, 1.6 * font_height) << word.text.toStdString();
    labels += word.text == "G" ? 1 : 0;
  }
  EXPECT_EQ(labels, 3);  // the rows' labels are all on the page
}

INSTANTIATE_TEST_SUITE_P(Routes, PicturePdf, ::testing::Values(PdfRoute::kExport, PdfRoute::kPrint),
                         [](const auto& info) {
                           return std::string(info.param == PdfRoute::kExport ? "Export"
                                                                              : "PrintToPdf");
                         });

// The corner points: every meeting of two lines with its value, rows and
// feasibility, the point of the step shown highlighted.
TEST(PictureWindow, CornerTableFollowsThePath) {
  std::unique_ptr<PictureWindow> window = window_of(kTextbook);
  const QAbstractItemModel& corners = *window->corner_table()->model();
  ASSERT_EQ(corners.rowCount(), 8);
  QStringList heads;
  for (int c = 0; c < corners.columnCount(); ++c) {
    heads << corners.headerData(c, Qt::Horizontal).toString();
  }
  EXPECT_EQ(heads, QStringList({"corner", "x1", "x2", "Z", "rows", "feasible"}));
  auto highlighted = [&corners] {
    QStringList rows;
    for (int r = 0; r < corners.rowCount(); ++r) {
      if (!corners.index(r, 0).data(Qt::BackgroundRole).isValid()) continue;
      QStringList cells;
      for (int c = 1; c < corners.columnCount(); ++c)
        cells << corners.index(r, c).data().toString();
      rows << cells.join(" | ");
    }
    return rows;
  };
  window->show_step(0);
  EXPECT_EQ(highlighted(), QStringList({"0 | 0 | 0 | x1 = 0, x2 = 0 | yes"}));
  window->show_step(2);
  EXPECT_EQ(highlighted(), QStringList({"2 | 6 | 36 | G  2, G  3 | yes"}));
  int infeasible = 0;
  for (int r = 0; r < corners.rowCount(); ++r) infeasible += corners.index(r, 5).data() == "no";
  EXPECT_EQ(infeasible, 3);
}

// A pivot that does not move the point says so in the step's text and draws a loop labelled so.
TEST(PictureWindow, DegeneratePivotIsNamedAndShown) {
  for (const SolutionMethodRow& row : kSolutionMethods) {
    if (!row.has_path) continue;
    std::unique_ptr<PictureWindow> window = window_of(kDegenerate, row.method);
    const DecisionScene& scene = *window->decision_scene();
    int degenerate = -1;
    for (size_t k = 0; k < scene.path().steps.size(); ++k) {
      if (scene.path().steps[k].degenerate) degenerate = static_cast<int>(k);
    }
    ASSERT_GT(degenerate, 0) << row.name;
    EXPECT_TRUE(same_point(scene.path_point(degenerate), scene.path_point(degenerate - 1)));
    window->show_step(degenerate);
    QString texts;
    for (QLabel* label : window->findChildren<QLabel*>()) texts += label->text() + "\n";
    EXPECT_TRUE(texts.contains("degenerate pivot: the basis changes, the point stays"))
        << row.name << "\n"
        << texts.toStdString();
    PictureCanvas* canvas = window->decision_canvas();
    canvas->resize(800, 600);
    EXPECT_NE(labels_of(*canvas, scene)
                  .find(QString("%1,%2 (degenerate)").arg(degenerate - 1).arg(degenerate)),
              nullptr)
        << row.name;
    window->show_step(degenerate - 1);
    texts.clear();
    for (QLabel* label : window->findChildren<QLabel*>()) texts += label->text();
    EXPECT_FALSE(texts.contains("degenerate pivot")) << row.name;
  }
  std::unique_ptr<PictureWindow> window = window_of(kTextbook);
  for (const PathStep& step : window->decision_scene()->path().steps) {
    EXPECT_FALSE(step.degenerate);
  }
}

// A multi-objective method chosen in the main window draws no path at first;
// the window's own choice of the four simplex methods draws one.
TEST(PictureWindow, ChoosesItsOwnSimplexMethod) {
  std::unique_ptr<PictureWindow> window = window_of(kTextbook, SolutionMethod::kGoalAttainment);
  QComboBox* choice = window->method_choice();
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->currentIndex(), -1);
  EXPECT_TRUE(window->decision_scene()->path().steps.empty());
  EXPECT_TRUE(window->notes().contains("four simplex methods"));
  QStringList names;
  for (int k = 0; k < choice->count(); ++k) names << choice->itemText(k);
  EXPECT_EQ(names, QStringList({"Tableau Simplex method", "Two Phase Tableau Simplex method",
                                "Revised Simplex method", "Two Phase Revised Simplex method"}));
  const int revised = choice->findText("Revised Simplex method");
  choice->setCurrentIndex(revised);
  emit choice->activated(revised);
  const SimplexPath& path = window->decision_scene()->path();
  ASSERT_EQ(path.steps.size(), 3u);
  EXPECT_EQ(path.method, SolutionMethod::kRevisedBigM);
  EXPECT_TRUE(window->path_method() == SolutionMethod::kRevisedBigM);
  EXPECT_TRUE(window->notes().isEmpty()) << window->notes().toStdString();
  EXPECT_EQ(window->step_table()->model()->headerData(0, Qt::Horizontal).toString(), "value");
}

// The step pane opens wide enough to show every column, the right-hand side included.
TEST(PictureWindow, StepPaneShowsTheRhsColumn) {
  const std::string kDiet =
      "Diet\nmin 2x1 + 3x2;\ns.t.\nx1 + x2 > 4;\nx1 + 3x2 > 6;\nx1 < 5;\nend\n";
  for (const std::string& text : {std::string(kTextbook), kDiet}) {
    std::unique_ptr<PictureWindow> window = window_of(text, SolutionMethod::kTableauBigM);
    window->show_step(0);
    window->show();
    QApplication::processEvents();
    QTableView* table = window->step_table();
    const QHeaderView& header = *table->horizontalHeader();
    const int last = header.count() - 1;
    EXPECT_EQ(table->model()->headerData(last, Qt::Horizontal).toString(), "RHS");
    EXPECT_LE(header.sectionViewportPosition(last) + header.sectionSize(last),
              table->viewport()->width())
        << text;
    EXPECT_GE(window->decision_canvas()->width(), 360);
  }
}

// Graphical Method again over the same main window refreshes and raises the
// open picture window; the window keeps its own simplex method when a
// multi-objective method is asked for.
TEST(GraphicalMethod, OneWindowPerModel) {
  QWidget main_window;
  auto pictures = [&main_window] {
    int open = 0;
    for (PictureWindow* window : main_window.findChildren<PictureWindow*>()) {
      open += window->isVisible() ? 1 : 0;
    }
    return open;
  };
  PictureWindow* first =
      show_graphical_method(&main_window, kTextbook, SolutionMethod::kTableauTwoPhase, nullptr);
  ASSERT_TRUE(first);
  EXPECT_EQ(pictures(), 1);
  const std::string edited =
      "Edited\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 20;\nend\n";
  PictureWindow* second =
      show_graphical_method(&main_window, edited, SolutionMethod::kBicriteria, nullptr);
  EXPECT_EQ(second, first);
  EXPECT_EQ(pictures(), 1);
  EXPECT_EQ(first->windowTitle(), "Graphical Method - Edited");
  EXPECT_TRUE(first->path_method() == SolutionMethod::kTableauTwoPhase);
  EXPECT_EQ(first->decision_scene()->summary(), "max Z = 38 at (2.6667, 6)");
  show_graphical_method(&main_window, kTextbook, SolutionMethod::kRevisedBigM, nullptr);
  EXPECT_TRUE(first->path_method() == SolutionMethod::kRevisedBigM);
  EXPECT_EQ(first->method_choice()->currentText(), "Revised Simplex method");
  // Closed, the next one is a new window.
  first->close();
  QApplication::processEvents();
  PictureWindow* third =
      show_graphical_method(&main_window, kTextbook, SolutionMethod::kTableauBigM, nullptr);
  ASSERT_TRUE(third);
  EXPECT_EQ(pictures(), 1);
  third->close();
}

}  // namespace
