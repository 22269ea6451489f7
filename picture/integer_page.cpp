// The integer picture's page: canvas, step controls and the tree beside them.
#include "integer_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "integer_scene.h"
#include "picture_canvas.h"

namespace {

const QColor kPrunedRow{245, 222, 222};
const QColor kIncumbentRow{214, 240, 214};
constexpr int kCanvasWidth = 560;     // the canvas's share of a new page
constexpr int kTreeWidthLimit = 470;  // the tree's opening width at most

enum TreeColumn {
  kStepColumn,
  kParentColumn,
  kAddedColumn,
  kValueColumn,
  kVerdictColumn,
  kBoundColumn
};

// "Node 4 (x2 <= 1)", "Node 1, the LP relaxation", "After cut 2", "The LP relaxation".
QString step_name(const IntegerPicture& picture, const IntegerStep& step) {
  if (picture.method == SolutionMethod::kCuttingPlane) {
    return step.number == 0 ? QString("The LP relaxation")
                            : QString("After cut %1").arg(step.number);
  }
  // Parent 0 marks the root, which has no branch to put in brackets.
  if (step.parent == 0) return "Node 1, the LP relaxation";
  return QString("Node %1 (%2)").arg(step.number).arg(QString::fromStdString(step.added));
}

}  // namespace

// The order matters: the tree is filled before its width is measured, and signals are connected
// only once every widget and `items_` exist, so building the page cannot call show_step too early.
// The closing show_step(0) then brings slider, tree row, buttons and label into line.
IntegerPage::IntegerPage(IntegerScene* scene, QWidget* parent) : QWidget(parent), scene_(scene) {
  setObjectName("integer_page");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Horizontal);
  layout->addWidget(splitter);

  auto* left = new QWidget;
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);
  canvas_ = new PictureCanvas;
  canvas_->set_scene(scene_);
  left_layout->addWidget(canvas_, 1);
  auto* summary = new QLabel(scene_->summary());
  summary->setWordWrap(true);
  left_layout->addWidget(summary);
  auto* controls = new QHBoxLayout;
  previous_button_ = new QPushButton("&Previous");
  next_button_ = new QPushButton("&Next");
  slider_ = new QSlider(Qt::Horizontal);
  // Slider values are step indexes: five steps give the range 0 to 4. With no steps the maximum
  // would be -1, and Qt then keeps 0 as the one legal value.
  slider_->setRange(0, static_cast<int>(scene_->picture().steps.size()) - 1);
  slider_->setPageStep(1);
  controls->addWidget(previous_button_);
  controls->addWidget(slider_, 1);
  controls->addWidget(next_button_);
  left_layout->addLayout(controls);
  step_label_ = new QLabel;
  step_label_->setWordWrap(true);
  left_layout->addWidget(step_label_);
  splitter->addWidget(left);

  tree_ = new QTreeWidget;
  tree_->setObjectName("integer_tree");
  tree_->setRootIsDecorated(true);
  tree_->setUniformRowHeights(true);
  fill_tree();
  splitter->addWidget(tree_);
  // Extra width from resizing the page goes to the canvas, while the tree keeps its own.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  // The tree opens as wide as its columns (up to a limit), the canvas takes the rest.
  tree_->setMinimumWidth(std::min(tree_width(), kTreeWidthLimit));
  splitter->setSizes({kCanvasWidth, tree_->minimumWidth()});

  connect(previous_button_, &QPushButton::clicked, this, &IntegerPage::previous_step);
  connect(next_button_, &QPushButton::clicked, this, &IntegerPage::next_step);
  connect(slider_, &QSlider::valueChanged, this, &IntegerPage::show_step);
  // The current item is null when the tree has no current row. The step comes from the item's
  // stored data because a nested row's position under its parent does not tell its place in the
  // solving order.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr) show_step(item->data(kStepColumn, Qt::UserRole).toInt());
  });
  show_step(0);
}

void IntegerPage::fill_tree() {
  const IntegerPicture& picture = scene_->picture();
  const bool tree = picture.method == SolutionMethod::kBranchAndBound;
  tree_->setColumnCount(tree ? 6 : 4);
  if (tree) {
    tree_->setHeaderLabels({"node", "parent", "branch added", "LP value", "verdict", "bound"});
  } else {
    tree_->setHeaderLabels({"cuts", "cut added", "LP value", "verdict"});
  }
  // Node numbers start at 1, so the vector has one slot more than there are steps and slot 0 stays
  // unused.
  std::vector<QTreeWidgetItem*> by_node(picture.steps.size() + 1, nullptr);
  for (size_t k = 0; k < picture.steps.size(); ++k) {
    const IntegerStep& step = picture.steps[k];
    QStringList cells;
    const QString value = step.feasible ? picture_number(step.value) : QString("-");
    if (tree) {
      cells << QString::number(step.number) << QString::number(step.parent)
            << QString::fromStdString(step.added) << value << QString::fromStdString(step.verdict)
            << (step.has_bound ? picture_number(step.bound) : QString("-"));
    } else {
      cells << QString::number(step.number) << QString::fromStdString(step.added) << value
            << QString::fromStdString(step.verdict);
    }
    QTreeWidgetItem* parent = nullptr;
    // A child is attached to a row made earlier in this loop, so parents have to come before their
    // children in `steps`. The root, every cut, and a node whose parent has no row yet go to the
    // top level.
    if (tree && step.parent > 0 && step.parent < static_cast<int>(by_node.size()))
      parent = by_node[step.parent];
    auto* item =
        parent != nullptr ? new QTreeWidgetItem(parent, cells) : new QTreeWidgetItem(tree_, cells);
    item->setData(kStepColumn, Qt::UserRole, static_cast<int>(k));
    if (tree && step.number < static_cast<int>(by_node.size())) by_node[step.number] = item;
    const int columns = tree_->columnCount();
    // A new incumbent counts as pruned too, since it gets no children; testing `incumbent` first
    // gives it the green row and its own tooltip.
    if (step.incumbent || step.pruned) {
      const QColor background = step.incumbent ? kIncumbentRow : kPrunedRow;
      for (int c = 0; c < columns; ++c) item->setBackground(c, background);
      item->setToolTip(0, step.incumbent ? "the incumbent" : "pruned: no children");
    }
    // Only branch and bound sets `pruned`, so kVerdictColumn, an index in the six-column layout,
    // is not applied to the four-column list of cuts. A verdict "infeasible" becomes "infeasible
    // (pruned)".
    if (step.pruned) {
      QFont font = item->font(0);
      font.setItalic(true);
      for (int c = 0; c < columns; ++c) item->setFont(c, font);
      if (!step.incumbent)
        item->setText(kVerdictColumn, QString::fromStdString(step.verdict) + " (pruned)");
    }
    // Pushed once per step, so items_[k] is the row of step k, which show_step and item_of rely
    // on.
    items_.push_back(item);
  }
  // Expanded before the columns are sized, because rows hidden under a collapsed parent would not
  // count towards the width.
  tree_->expandAll();
  for (int c = 0; c < tree_->columnCount(); ++c) tree_->resizeColumnToContents(c);
}

// Adds the frame on both sides and 24 pixels to the column widths: six columns of 60 with a frame
// of 1 need 2 + 24 + 360 = 386, below kTreeWidthLimit. The columns must already be sized to their
// contents.
int IntegerPage::tree_width() const {
  int width = tree_->frameWidth() * 2 + 24;
  for (int c = 0; c < tree_->columnCount(); ++c) width += tree_->columnWidth(c);
  return width;
}

// The scene holds the current step; the page keeps no copy that could drift from it.
int IntegerPage::step() const { return scene_->step(); }

// Gives nullptr for an index outside the steps.
QTreeWidgetItem* IntegerPage::item_of(int step) const {
  return step >= 0 && step < static_cast<int>(items_.size()) ? items_[step] : nullptr;
}

// Buttons, slider and tree all end up here, so this is the one place that changes the step and
// keeps the views in agreement. The index is clamped: with five steps, 7 becomes 4 and -1 becomes
// 0.
void IntegerPage::show_step(int step) {
  const IntegerPicture& picture = scene_->picture();
  const int last = static_cast<int>(picture.steps.size()) - 1;
  // Without steps there is no row or record to index below.
  if (last < 0) return;
  step = std::max(0, std::min(step, last));
  scene_->set_step(step);
  {
    // Both setters emit change signals that are connected back to show_step; the blockers stop
    // that re-entry and release the signals at the end of this block.
    const QSignalBlocker block_slider(slider_);
    slider_->setValue(step);
    const QSignalBlocker block_tree(tree_);
    tree_->setCurrentItem(items_[step]);
  }
  previous_button_->setEnabled(step > 0);
  next_button_->setEnabled(step < last);
  const IntegerStep& shown = picture.steps[step];
  const QString name = step_name(picture, shown);
  // Steps are indexed from 0 but counted from 1 for the reader: index 2 of five steps starts "3 of
  // 5: ".
  QString text = QString("%1 of %2: ").arg(step + 1).arg(last + 1) + name + ": ";
  text += shown.feasible ? QString("LP optimum %1, Z = %2")
                               .arg(picture_point(shown.optimum), picture_number(shown.value))
                         : QString("no feasible point");
  text += ", " + QString::fromStdString(shown.verdict) + ".";
  step_label_->setText(text);
  // The scene was changed behind the canvas, so a repaint has to be requested.
  canvas_->update();
}

// No range check is needed in these two slots, as show_step clamps.
void IntegerPage::next_step() { show_step(step() + 1); }

void IntegerPage::previous_step() { show_step(step() - 1); }
