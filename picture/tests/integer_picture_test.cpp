// The integer picture on Taha's textbook model (max 8x1 + 5x2, x1 + x2 <= 6,
// 9x1 + 5x2 <= 45, x1 and x2 integer; integer/tests/testdata/tree.lpx and
// cut_taha.lpx work it by hand): the steps of branch and bound and of
// Gomory's cut as data, and the window on the offscreen platform: the tree's
// rows, stepping that moves the tree's current row and the picture's node
// together, pixels on an integer point and on a cut line, the method choice,
// export to PNG, SVG and PDF, and print.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cmath>
#include <memory>
#include <string>

#include "graphical_method.h"
#include "integer_page.h"
#include "integer_scene.h"
#include "picture_test_support.h"
#include "picture_window.h"

namespace {

const char* const kTaha =
    "Taha\nmax 8x1 + 5x2;\ns.t.\nx1 + x2 < 6;\n9x1 + 5x2 < 45;\nint x1 x2 end\n";
const char* const kNoInteger = "Taha\nmax 8x1 + 5x2;\ns.t.\nx1 + x2 < 6;\n9x1 + 5x2 < 45;\nend\n";

PictureData picture_of(const char* text, SolutionMethod method) {
  QString message;
  std::optional<PictureData> picture = read_picture(text, method, nullptr, message);
  EXPECT_TRUE(picture.has_value()) << message.toStdString();
  return picture ? std::move(*picture) : PictureData();
}

bool near(Point2 p, Point2 q) { return std::fabs(p.x - q.x) < 1e-7 && std::fabs(p.y - q.y) < 1e-7; }

struct NodeRow {
  int number;
  int parent;
  const char* added;
  bool feasible;
  double value;
  Point2 optimum;
  const char* verdict;
  bool pruned;
};

// The tree as tree.lpx works it by hand: the relaxation at (3.75, 2.25);
// x1 <= 3 gives (3, 3), Z = 39, the incumbent; x1 >= 4 gives x2 = 1.8, Z = 41;
// x2 <= 1 gives x1 = 40/9, Z = 40.5556; x1 <= 4 gives (4, 1), Z = 37; x1 >= 5
// gives (5, 0), Z = 40, the new incumbent; x2 >= 2 is infeasible.
const NodeRow kTree[] = {
    {1, 0, "(relaxation)", true, 41.25, {3.75, 2.25}, "branched on x1 = 3.75", false},
    {2, 1, "x1 <= 3", true, 39, {3, 3}, "integer, new incumbent", true},
    {3, 1, "x1 >= 4", true, 41, {4, 1.8}, "branched on x2 = 1.8", false},
    {4, 3, "x2 <= 1", true, 365.0 / 9.0, {40.0 / 9.0, 1}, "branched on x1 = 4.4444", false},
    {5, 4, "x1 <= 4", true, 37, {4, 1}, "integer, not better", true},
    {6, 4, "x1 >= 5", true, 40, {5, 0}, "integer, new incumbent", true},
    {7, 3, "x2 >= 2", false, 0, {0, 0}, "infeasible", true},
};

TEST(IntegerPicture, BranchAndBoundNodesAsTheTreeWorksThem) {
  const PictureData data = picture_of(kTaha, SolutionMethod::kBranchAndBound);
  ASSERT_TRUE(data.integer.has_value()) << data.notes;
  const IntegerPicture& picture = *data.integer;
  ASSERT_EQ(picture.steps.size(), std::size(kTree));
  for (size_t k = 0; k < std::size(kTree); ++k) {
    const NodeRow& row = kTree[k];
    const IntegerStep& step = picture.steps[k];
    SCOPED_TRACE("node " + std::to_string(row.number));
    EXPECT_EQ(step.number, row.number);
    EXPECT_EQ(step.parent, row.parent);
    EXPECT_EQ(step.added, row.added);
    EXPECT_EQ(step.feasible, row.feasible);
    EXPECT_EQ(step.verdict, row.verdict);
    EXPECT_EQ(step.pruned, row.pruned);
    if (row.feasible) {
      EXPECT_NEAR(step.value, row.value, 1e-9);
      EXPECT_TRUE(near(step.optimum, row.optimum)) << step.optimum.x << ", " << step.optimum.y;
    }
  }
  EXPECT_EQ(picture.steps[4].bounds.size(), 3u);  // x1 >= 4, x2 <= 1, x1 <= 4
  EXPECT_EQ(picture.steps[4].region.size(), 2u);  // the segment x1 = 4, 0 <= x2 <= 1
  EXPECT_TRUE(picture.steps[6].region.empty());
  ASSERT_TRUE(picture.has_optimum);
  EXPECT_TRUE(near(picture.optimum, {5, 0}));
  EXPECT_DOUBLE_EQ(picture.optimum_value, 40);
  EXPECT_EQ(picture.points.size(), 25u);
  EXPECT_EQ(picture.outcome, "Integer optimum Z = 40 at (5, 0), node 6 of 7.");
}

// cut_taha.lpx: one cut, 3x1 + 2x2 <= 15, takes the LP optimum from
// (3.75, 2.25), Z = 41.25, to (5, 0), Z = 40, integer.
TEST(IntegerPicture, GomoryCutAsALineOfTheModel) {
  const PictureData data = picture_of(kTaha, SolutionMethod::kCuttingPlane);
  ASSERT_TRUE(data.integer.has_value()) << data.notes;
  const IntegerPicture& picture = *data.integer;
  ASSERT_EQ(picture.steps.size(), 2u);
  ASSERT_EQ(picture.cuts.size(), 1u);
  EXPECT_EQ(picture.steps[1].added, "3 x1 + 2 x2 <= 15");
  EXPECT_TRUE(near(picture.steps[0].optimum, {3.75, 2.25}));
  EXPECT_DOUBLE_EQ(picture.steps[0].value, 41.25);
  EXPECT_TRUE(near(picture.steps[1].optimum, {5, 0}));
  EXPECT_DOUBLE_EQ(picture.steps[1].value, 40);
  // On the cut's line: (3, 3) and (5, 0); the relaxation's optimum is cut off.
  EXPECT_NEAR(side_of(picture.cuts[0], {3, 3}), 0.0, 1e-12);
  EXPECT_NEAR(side_of(picture.cuts[0], {5, 0}), 0.0, 1e-12);
  EXPECT_FALSE(within(picture.cuts[0], {3.75, 2.25}));
  EXPECT_EQ(picture.steps[1].verdict, "integer: the optimum");
}

// A free integer variable y (integer/tests/testdata/free_integer.lpx and
// cut_free.lpx work both by hand): branch and bound solves 11 nodes, Gomory's
// method adds 2x1 + y <= 2, x1 + y <= 0 and x1 <= 1; both end at x1 = 1,
// y = -1, Z = 1 (glpsol: 1).
TEST(IntegerPicture, FreeIntegerVariableEndsAtTheSameOptimum) {
  struct FreeCase {
    const char* text;
    SolutionMethod method;
    size_t steps;
    std::vector<std::string> cuts;
  };
  const FreeCase kCases[] = {
      {"FreeInt\nmax 2x1 + y;\ns.t.\nx1 - y < 3.5;\nx1 + y < 0.6;\nint x1 y end\nunrst y end\n",
       SolutionMethod::kBranchAndBound,
       11,
       {}},
      {"Free\nmax 2x1 + y;\ns.t.\n2x1 - 2y < 7;\n2x1 + 2y < 1;\nint x1 y end\nunrst y end\n",
       SolutionMethod::kCuttingPlane,
       4,
       {"2 x1 + y <= 2", "x1 + y <= 0", "x1 <= 1"}},
  };
  for (const FreeCase& c : kCases) {
    const PictureData data = picture_of(c.text, c.method);
    ASSERT_TRUE(data.integer.has_value()) << data.notes;
    const IntegerPicture& picture = *data.integer;
    EXPECT_EQ(picture.steps.size(), c.steps);
    ASSERT_TRUE(picture.has_optimum);
    EXPECT_TRUE(near(picture.optimum, {1, -1})) << picture.optimum.x << ", " << picture.optimum.y;
    EXPECT_DOUBLE_EQ(picture.optimum_value, 1);
    EXPECT_EQ(picture.cut_texts, c.cuts);
    EXPECT_EQ(picture.cuts.size(), c.cuts.size());
    for (const Line& cut : picture.cuts) EXPECT_TRUE(within(cut, {1, -1}));
  }
}

TEST(IntegerPicture, MethodChoiceOffersTheIntegerMethodsForAnIntSection) {
  struct ChoiceCase {
    const char* text;
    SolutionMethod method;
    bool offered;
  };
  const ChoiceCase kCases[] = {{kTaha, SolutionMethod::kTableauBigM, true},
                               {kNoInteger, SolutionMethod::kTableauBigM, false},
                               {kNoInteger, SolutionMethod::kBranchAndBound, false}};
  for (const ChoiceCase& c : kCases) {
    std::unique_ptr<PictureWindow> window = window_of(c.text, c.method);
    ASSERT_TRUE(window);
    QComboBox* choice = window->method_choice();
    EXPECT_EQ(choice->findData(static_cast<int>(SolutionMethod::kBranchAndBound)) >= 0, c.offered);
    EXPECT_EQ(choice->findData(static_cast<int>(SolutionMethod::kCuttingPlane)) >= 0, c.offered);
    EXPECT_EQ(window->integer_page(), nullptr);
  }
  std::unique_ptr<PictureWindow> plain = window_of(kNoInteger, SolutionMethod::kBranchAndBound);
  EXPECT_TRUE(plain->notes().contains("integer variables")) << plain->notes().toStdString();

  // Choosing branch and bound in the window brings the integer page up front.
  std::unique_ptr<PictureWindow> window = window_of(kTaha, SolutionMethod::kTableauBigM);
  window->choose_method(SolutionMethod::kBranchAndBound);
  ASSERT_NE(window->integer_page(), nullptr);
  EXPECT_EQ(window->tabs()->currentWidget(), window->integer_page());
  EXPECT_EQ(window->current_canvas(), window->integer_page()->canvas());
  EXPECT_EQ(window->method_choice()->currentData().toInt(),
            static_cast<int>(SolutionMethod::kBranchAndBound));
}

// Every tree item by node number.
std::map<int, QTreeWidgetItem*> items_by_node(QTreeWidget* tree) {
  std::map<int, QTreeWidgetItem*> items;
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) items[(*it)->text(0).toInt()] = *it;
  return items;
}

TEST(IntegerWindow, TreeRowsAndSteppingGoTogether) {
  std::unique_ptr<PictureWindow> window = window_of(kTaha, SolutionMethod::kBranchAndBound);
  ASSERT_TRUE(window);
  IntegerPage* page = window->integer_page();
  ASSERT_NE(page, nullptr);
  QTreeWidget* tree = page->tree();
  EXPECT_EQ(tree->topLevelItemCount(), 1);  // the root, the others below it
  std::map<int, QTreeWidgetItem*> items = items_by_node(tree);
  ASSERT_EQ(items.size(), std::size(kTree));
  for (const NodeRow& row : kTree) {
    QTreeWidgetItem* item = items[row.number];
    EXPECT_EQ(item->text(2), row.added);
    EXPECT_EQ(item->parent() == nullptr ? 0 : item->parent()->text(0).toInt(), row.parent);
    EXPECT_EQ(item->text(4).endsWith("(pruned)"),
              row.pruned && std::string(row.verdict) != "integer, new incumbent")
        << row.number;
    EXPECT_EQ(item->font(0).italic(), row.pruned) << row.number;
  }
  EXPECT_EQ(items[4]->text(3), "40.5556");
  EXPECT_EQ(items[7]->text(3), "-");

  const IntegerScene* scene = window->integer_scene();
  EXPECT_EQ(page->step(), 0);
  EXPECT_EQ(tree->currentItem(), items[1]);
  page->next_step();
  EXPECT_EQ(scene->step(), 1);
  EXPECT_EQ(tree->currentItem(), items[2]);
  EXPECT_EQ(page->slider()->value(), 1);
  page->slider()->setValue(3);
  EXPECT_EQ(scene->shown().number, 4);
  EXPECT_EQ(tree->currentItem(), items[4]);
  EXPECT_TRUE(page->step_label()->text().contains("Node 4 (x2 <= 1)"));
  // Clicking a row shows its node.
  tree->setCurrentItem(items[6]);
  EXPECT_EQ(scene->shown().number, 6);
  EXPECT_EQ(page->slider()->value(), 5);
  page->previous_step();
  EXPECT_EQ(tree->currentItem(), items[5]);
  page->show_step(99);
  EXPECT_EQ(scene->shown().number, 7);
}

TEST(IntegerWindow, IntegerPointsNodeRegionAndCutLineArePainted) {
  std::unique_ptr<PictureWindow> window = window_of(kTaha, SolutionMethod::kBranchAndBound);
  ASSERT_TRUE(window);
  IntegerPage* page = window->integer_page();
  // Node 2 (x1 <= 3): the integer point (1, 1) inside it is filled, (4, 1) outside it is
  // hollow, and the node's region is shaded between them.
  page->show_step(1);
  const CanvasPicture node = render(*page->canvas());
  EXPECT_EQ(node.nearest({1, 1}), kIntegerPointColor.rgb());
  EXPECT_EQ(node.nearest({4, 1}), QColor(Qt::white).rgb());
  EXPECT_GE(node.count_near({2.5, 0.5}, kNodeRegionColor, 2), 20);
  EXPECT_EQ(node.count_near({4.5, 0.3}, kNodeRegionColor, 2), 0);
  // Node 6 (x1 >= 5 below x2 <= 1): (1, 1) is out of its region now.
  page->show_step(5);
  EXPECT_EQ(render(*page->canvas()).nearest({1, 1}), QColor(Qt::white).rgb());

  // The cut 3x1 + 2x2 = 15 through (4.2, 1.2); far from it no cut ink.
  window->choose_method(SolutionMethod::kCuttingPlane);
  ASSERT_NE(window->integer_page(), nullptr);
  window->integer_page()->show_step(1);
  const CanvasPicture cut = render(*window->integer_page()->canvas());
  EXPECT_GE(cut.count_near({4.2, 1.2}, kCutColor, 2), 3);
  EXPECT_EQ(cut.count_near({1.5, 1.5}, kCutColor, 2), 0);
  // Before any cut none is drawn.
  window->integer_page()->show_step(0);
  EXPECT_EQ(render(*window->integer_page()->canvas()).count_near({4.2, 1.2}, kCutColor, 2), 0);
}

TEST(IntegerWindow, ExportsPngSvgAndPdf) {
  std::unique_ptr<PictureWindow> window = window_of(kTaha, SolutionMethod::kCuttingPlane);
  ASSERT_TRUE(window);
  window->integer_page()->show_step(1);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString png = folder.filePath("integer.png");
  ASSERT_TRUE(window->export_picture(png));
  const QImage image(png);
  EXPECT_GE(image.width(), 640);
  bool cut_ink = false;
  for (int y = 0; y < image.height() && !cut_ink; ++y) {
    for (int x = 0; x < image.width() && !cut_ink; ++x)
      cut_ink = image.pixel(x, y) == kCutColor.rgb();
  }
  EXPECT_TRUE(cut_ink);
  // The SVG holds the cut's label; printing goes the same way, here to a PDF file.
  expect_svg_pdf_and_print(*window, folder, "integer", "cut 1");
}

}  // namespace
