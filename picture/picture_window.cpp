// The picture window: pages, path controls, step pane, export and print.
#include "picture_window.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <unordered_set>

#include "exact_step_bar.h"
#include "integer_page.h"
#include "report_writer.h"
#include "solid_canvas.h"
#include "solid_corner_table.h"

namespace {

// Backgrounds that StepTableModel gives the entering column, the leaving row and the cell where
// the two cross.
const QColor kEnteringColumn{255, 244, 180};
const QColor kLeavingRow{200, 238, 200};
const QColor kPivotCell{255, 170, 90};
// The width of a table's column, the canvas's share of a new window and the window's size.
constexpr int kSectionWidth = 78;
// build_decision_page adds the pane's width to this share: a pane of 700 asks for a window of
// 1260, while a pane of 400 stays at the 1100 of kWindowWidth and leaves the canvas 700.
constexpr int kCanvasWidth = 560;
constexpr int kWindowWidth = 1100;
constexpr int kWindowHeight = 680;
// The widest the step pane opens when the screen is narrower: a wider table scrolls.
constexpr int kWidestPane = 1200;

// The picture drawn over `page`, at the canvas's size scaled to fit, so a
// printed or exported picture looks as the window shows it.
void paint_fitted(QPainter& painter, const QRectF& page, const PictureCanvas& canvas) {
  // A canvas smaller than 640 by 480 is laid out at that size, the same floor export_picture uses.
  // The smaller of the two ratios keeps the proportions: 800 by 600 on a page of 3200 by 1800
  // gives min(4, 3) = 3, so the picture covers 2400 by 1800 from the top left corner and the rest
  // of the page stays empty.
  const QSizeF size = QSizeF(canvas.size()).expandedTo(QSizeF(640, 480));
  const double scale = std::min(page.width() / size.width(), page.height() / size.height());
  painter.save();
  // Translate before scale, so that the page's corner is in device units and only the picture is
  // enlarged.
  painter.translate(page.topLeft());
  painter.scale(scale, scale);
  canvas.render_picture(painter, QRectF(QPointF(0, 0), size));
  painter.restore();
}

QString number_text(double value) { return QString::number(shown_value(value), 'f', 4); }

}  // namespace

// A step's table for a view, served cell by cell, so that a tableau of any
// size shows at once: the numbers at four decimals (or the exact texts given),
// the entering column, the leaving row and the pivot element marked.
class StepTableModel : public QAbstractTableModel {
 public:
  // The table shown; with `reduced`, the strip of reduced costs instead.
  explicit StepTableModel(bool reduced, QObject* parent)
      : QAbstractTableModel(parent), reduced_(reduced) {}

  // `texts`, when given, in place of the decimals: the same layout as `table`.
  void show(const StepTable* table, const StepTexts* texts = nullptr) {
    // The reset makes the views drop all they know of the old table, since the next one may have
    // other rows and columns. The model keeps only pointers: the table and the texts must live
    // until the next show(), and show(nullptr) empties the model before its table is destroyed.
    beginResetModel();
    table_ = table;
    texts_ = texts;
    endResetModel();
  }

  // A valid parent means a child of a cell, and a flat table has none. The strip of reduced costs
  // is a single row, or no row when the step has no reduced costs.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    if (parent.isValid() || table_ == nullptr) return 0;
    if (reduced_) return table_->reduced_costs.empty() ? 0 : 1;
    return static_cast<int>(table_->cells.size());
  }

  // The main table takes its width from the column heads, not from the cells, so a row may be
  // shorter than this count; data() leaves the rest of such a row blank.
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    if (parent.isValid() || table_ == nullptr) return 0;
    return static_cast<int>(reduced_ ? table_->reduced_costs.size() : table_->column_heads.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (table_ == nullptr || !index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    // The strip has its own index for the entering column, because its columns are those of
    // reduced_costs and not those of the main table.
    const bool entering = column == (reduced_ ? table_->entering_reduced : table_->entering_column);
    // The strip has no leaving row, so it can show the entering colour but never the pivot's
    // colour, bold font or tool tip.
    const bool leaving = !reduced_ && row == table_->leaving_row;
    switch (role) {
      case Qt::DisplayRole: {
        // Exact texts take precedence over the decimals. Only the words change: the size of the
        // table and the marks still come from table_.
        if (texts_ != nullptr) return exact_cell(row, column);
        if (reduced_) return number_text(table_->reduced_costs[column]);
        const StepCells::Row cells = table_->cells[row];
        return column < static_cast<int>(cells.size()) ? number_text(cells[column]) : QString();
      }
      case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
      case Qt::BackgroundRole:
        // The pivot cell is also in the entering column and the leaving row, so it has to be
        // tested before either of them.
        if (entering && leaving) return kPivotCell;
        if (entering) return kEnteringColumn;
        if (leaving) return kLeavingRow;
        return {};
      case Qt::FontRole:
        if (entering && leaving) {
          QFont bold;
          bold.setBold(true);
          return bold;
        }
        return {};
      case Qt::ToolTipRole:
        return entering && leaving ? QString("pivot element") : QVariant();
      default:
        return {};
    }
  }

  // Horizontal heads differ between the main table and the strip, while the strip's one row is
  // headed "d". A section beyond the names given gets an empty head instead of an access past the
  // end.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || table_ == nullptr) return {};
    const std::vector<std::string>& names =
        orientation == Qt::Horizontal ? (reduced_ ? table_->reduced_heads : table_->column_heads)
                                      : table_->row_heads;
    if (reduced_ && orientation == Qt::Vertical) return QString("d");
    return section < static_cast<int>(names.size()) ? QString::fromStdString(names[section])
                                                    : QVariant();
  }

 private:
  // Only the column is checked against the texts; the row is used as it comes, which is why the
  // texts must have a row for each row of the table.
  QString exact_cell(int row, int column) const {
    const std::vector<std::string>& cells =
        reduced_ ? texts_->reduced_costs : texts_->cells[static_cast<size_t>(row)];
    return column < static_cast<int>(cells.size())
               ? QString::fromStdString(cells[static_cast<size_t>(column)])
               : QString();
  }

  // Fixed at construction: two models, one of each kind, are shown the same step by
  // fill_step_pane.
  bool reduced_;
  // Neither pointer is owned. The table lies in the path held by the scene, so it must be let go
  // before that scene is replaced.
  const StepTable* table_ = nullptr;
  const StepTexts* texts_ = nullptr;
};

// The corner-point table: every point where two boundary lines meet, its
// coordinates, each objective's value, the lines through it and whether it
// is feasible; the point of the step shown is highlighted.
class CornerTableModel : public QAbstractTableModel {
 public:
  // The corner points are computed once here and kept, whereas names, objectives and lines are
  // read from `space` at each call. The space therefore has to outlive the model; show_picture and
  // the destructor delete the pages before the scenes for this reason.
  CornerTableModel(const DecisionSpace& space, QObject* parent)
      : QAbstractTableModel(parent), space_(space), points_(corner_points(space)) {}

  // Highlights the row at `point` (none when no row is there).
  void highlight(std::optional<Point2> point) {
    // The loop does not stop at a match, so the last row at the point wins. An empty `point` skips
    // the loop and leaves -1, which takes the highlight away.
    int row = -1;
    for (size_t k = 0; point && k < points_.size(); ++k) {
      if (same_point(points_[k].at, *point)) row = static_cast<int>(k);
    }
    // Steps of a degenerate pivot stay at one point, and then there is nothing to repaint.
    if (row == highlighted_) return;
    highlighted_ = row;
    // The old row must lose its look and the new one gain it, so the whole table is announced as
    // changed. The test for rows avoids building indexes in an empty table.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
  int highlighted() const { return highlighted_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(points_.size());
  }

  // Five fixed columns and one for each objective. With two objectives there are seven: corner, x,
  // y, Z1, Z2, rows, feasible.
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : 5 + static_cast<int>(space_.objectives.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const CornerPoint& point = points_[index.row()];
    const bool shown = index.row() == highlighted_;
    if (role == Qt::DisplayRole) return cell(point, index.row(), index.column());
    // Columns 1 to 2 + k hold numbers: the two coordinates and the k objective values. With one
    // objective these are columns 1 to 3, and corner_cell_look is told so along with whether the
    // row is highlighted.
    return corner_cell_look(role, index.column() >= 1 && index.column() <= 2 + objective_count(),
                            shown);
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    const int k = objective_count();
    if (section == 0) return QString("corner");
    if (section == 1) return QString::fromStdString(space_.x_name);
    if (section == 2) return QString::fromStdString(space_.y_name);
    // The objectives start at section 3, so section - 2 numbers them from 1: section 3 is Z1 and
    // section 4 is Z2. A single objective is plain Z.
    if (section < 3 + k) return k > 1 ? QString("Z%1").arg(section - 2) : QString("Z");
    return section == 3 + k ? QString("rows") : QString("feasible");
  }

 private:
  int objective_count() const { return static_cast<int>(space_.objectives.size()); }

  // A, B, ..., Z, then A27, A28, ...
  static QString corner_name(int row) {
    return row < 26 ? QString(QChar('A' + row)) : QString("A%1").arg(row + 1);
  }

  // The columns must keep the order of headerData and the count of columnCount; a new column has
  // to be added in all three, and in the range of numeric columns in data().
  QString cell(const CornerPoint& point, int row, int column) const {
    const int k = objective_count();
    if (column == 0) return corner_name(row);
    if (column == 1) return picture_number(point.at.x);
    if (column == 2) return picture_number(point.at.y);
    if (column < 3 + k) return picture_number(space_.objectives[column - 3].value_at(point.at));
    if (column == 3 + k) {
      QStringList names;
      // The point holds indexes into space_.lines. A line whose row is 0 is named by its equation,
      // the others by their label.
      for (int line : point.lines) {
        const BoundaryLine& boundary = space_.lines[line];
        names << QString::fromStdString(boundary.row == 0 ? boundary.equation : boundary.label);
      }
      return names.join(", ");
    }
    return point.feasible ? "yes" : "no";
  }

  // A reference into the DecisionScene, not a copy.
  const DecisionSpace& space_;
  std::vector<CornerPoint> points_;
  // The row of the step shown, -1 for none.
  int highlighted_ = -1;
};

// Builds the row of buttons, which stays for the life of the window, and leaves everything below
// it to show_picture, which can be called again for another picture.
PictureWindow::PictureWindow(PictureData picture, QWidget* parent) : QWidget(parent, Qt::Window) {
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  auto* fit = new QPushButton("&Fit to view");
  auto* exporter = new QPushButton("&Export...");
  auto* printer = new QPushButton("P&rint...");
  buttons->addWidget(fit);
  buttons->addWidget(exporter);
  buttons->addWidget(printer);
  buttons->addSpacing(16);
  // The path of any of the four simplex methods, whichever method the main window has chosen.
  auto* method_caption = new QLabel("&Method of the path:");
  method_choice_ = new QComboBox;
  method_choice_->setObjectName("method_choice");
  method_choice_->setPlaceholderText("choose a simplex method");
  for (const SolutionMethodRow& row : kSolutionMethods) {
    // The item carries the method as its data, so that the selection is looked up by method and
    // not by position, which changes when offer_integer_methods adds or removes items.
    if (row.has_path) method_choice_->addItem(row.name, static_cast<int>(row.method));
  }
  method_caption->setBuddy(method_choice_);
  buttons->addWidget(method_caption);
  buttons->addWidget(method_choice_);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(fit, &QPushButton::clicked, this, &PictureWindow::fit_to_view);
  connect(exporter, &QPushButton::clicked, this, &PictureWindow::export_dialog);
  connect(printer, &QPushButton::clicked, this, &PictureWindow::print_dialog);
  // `activated` comes from the user's choice only, so setting the index in show_picture does not
  // start another solve.
  connect(method_choice_, &QComboBox::activated, this, [this](int index) {
    choose_method(static_cast<SolutionMethod>(method_choice_->itemData(index).toInt()));
  });
  resize(kWindowWidth, kWindowHeight);
  show_picture(std::move(picture));
}

// Replaces all that is below the buttons. The order matters: remember the page and the number
// format, delete the old pages, replace the scenes they read, then build the new pages on the new
// scenes.
void PictureWindow::show_picture(PictureData picture) {
  Q_ASSERT(picture.has_picture());
  // Read before the old widgets are deleted, so that a change of method leaves the user on the
  // same tab position and with the same kind of numbers.
  const int page = tabs_ != nullptr ? tabs_->currentIndex() : 0;
  const bool fractions = exact_bar_ != nullptr && exact_bar_->fractions();
  // The models let go of the step's table while the path that holds it still exists.
  if (step_model_ != nullptr) step_model_->show(nullptr);
  if (reduced_model_ != nullptr) reduced_model_->show(nullptr);
  delete content_;  // the pages, their views and models
  // All of these pointed into the deleted content. They must be null, since the new picture may
  // not create each of them and other methods test them to learn what the window has.
  step_slider_ = nullptr;
  previous_button_ = next_button_ = nullptr;
  step_label_ = table_caption_ = reduced_caption_ = pivot_label_ = nullptr;
  step_table_ = reduced_table_ = corner_table_ = nullptr;
  step_model_ = reduced_model_ = nullptr;
  exact_bar_ = nullptr;
  corner_model_ = nullptr;
  decision_canvas_ = objective_canvas_ = nullptr;
  solid_canvas_ = nullptr;
  solid_corner_model_ = nullptr;
  integer_page_ = nullptr;
  objective_page_ = nullptr;

  // The model is kept because choose_method solves it again, and fill_objective_page and the
  // ExactStepBar work from it too.
  model_ = std::move(picture.model);
  method_ = picture.method;
  notes_ = QString::fromStdString(picture.notes);
  setWindowTitle("Graphical Method - " + QString::fromStdString(picture.title));
  // Only now, with the pages gone, can the scenes be destroyed.
  decision_.reset();
  objective_.reset();
  solid_.reset();
  integer_.reset();
  // Has to come before the next block, which moves the decision space out of the picture.
  if (picture.decision && picture.integer) {
    integer_ = std::make_unique<IntegerScene>(*picture.decision, std::move(*picture.integer));
  }
  if (picture.decision) {
    decision_ = std::make_unique<DecisionScene>(std::move(*picture.decision));
    if (picture.path) decision_->set_path(std::move(*picture.path));
  }
  // picture_of fills either the decision space or the polytope, never both, so the path is moved
  // out only once.
  if (picture.polytope) {
    solid_ = std::make_unique<SolidScene>(std::move(*picture.polytope));
    if (picture.path) solid_->set_path(std::move(*picture.path));
  }
  if (picture.objective) {
    objective_ = std::make_unique<ObjectiveScene>(std::move(*picture.objective));
  }
  const QSignalBlocker block(method_choice_);
  // The integer methods are put in the list before the search below, or a picture of an integer
  // method would not find its own entry.
  offer_integer_methods();
  // findData gives -1 for a method that is not in the list, and the box then shows its placeholder
  // text.
  method_choice_->setCurrentIndex(method_choice_->findData(static_cast<int>(method_)));
  // Without a decision space or a polytope there is nothing to draw a path over.
  method_choice_->setEnabled(decision_ != nullptr || solid_ != nullptr);

  // Has no parent until it is added to the window's layout at the end, which then makes the window
  // its owner.
  content_ = new QWidget;
  auto* content_layout = new QVBoxLayout(content_);
  content_layout->setContentsMargins(0, 0, 0, 0);
  tabs_ = new QTabWidget;
  content_layout->addWidget(tabs_, 1);
  if (integer_ != nullptr) {
    integer_page_ = new IntegerPage(integer_.get());
    tabs_->addTab(integer_page_, "Integer picture");
  }
  if (decision_ != nullptr || solid_ != nullptr) {
    tabs_->addTab(build_decision_page(), "Decision space");
  }
  // The tab exists even when its space is still to be computed; its page then has an empty layout
  // until the tab is first opened.
  if (objective_ != nullptr || picture.objective_later) {
    objective_page_ = new QWidget;
    new QVBoxLayout(objective_page_);
    if (objective_ != nullptr) fill_objective_page();
    tabs_->addTab(objective_page_, "Objective space");
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
      if (tabs_->currentWidget() == objective_page_) fill_objective_page();
    });
  }
  if (!notes_.isEmpty()) {
    auto* note = new QLabel(notes_);
    note->setWordWrap(true);
    content_layout->addWidget(note);
  }
  // Clamped because the new picture may have fewer tabs: index 2 of three becomes 1 when only two
  // are left. If this lands on an objective page not yet filled, the connection made above fills
  // it.
  tabs_->setCurrentIndex(std::min(page, tabs_->count() - 1));
  if (exact_bar_ != nullptr && fractions) exact_bar_->set_fractions(true);
  static_cast<QVBoxLayout*>(layout())->addWidget(content_, 1);
}

// Fills the page at its first showing, or when objective_scene() or objective_canvas() first asks
// for it. A space that came with the picture is only drawn, otherwise it is computed here from
// model_.
void PictureWindow::fill_objective_page() {
  // A layout with something in it marks the page as done. The label with a refusal counts too, so
  // a refused model is not computed again at each visit.
  if (objective_page_ == nullptr || !objective_page_->layout()->isEmpty()) return;
  QLayout* page_layout = objective_page_->layout();
  if (objective_ == nullptr) {
    ObjectiveSpace space;
    std::string refusal;
    if (!compute_objective_space(model_, space, refusal)) {
      // objective_ and objective_canvas_ stay null in this case, so their getters give null and
      // the page has no canvas to export or print.
      page_layout->addWidget(new QLabel(QString::fromStdString(refusal)));
      return;
    }
    objective_ = std::make_unique<ObjectiveScene>(std::move(space));
  }
  objective_canvas_ = new PictureCanvas;
  objective_canvas_->set_scene(objective_.get());
  static_cast<QVBoxLayout*>(page_layout)->addWidget(objective_canvas_, 1);
  page_layout->addWidget(new QLabel(objective_->summary()));
}

const ObjectiveScene* PictureWindow::objective_scene() const {
  const_cast<PictureWindow*>(this)->fill_objective_page();  // built on first use
  return objective_.get();
}

// Null when the picture has no objective page or its space was refused.
PictureCanvas* PictureWindow::objective_canvas() const {
  const_cast<PictureWindow*>(this)->fill_objective_page();
  return objective_canvas_;
}

// The method asked for, if it is a simplex or an integer method, and nothing for any other. It
// does not tell whether the solve gave a path.
std::optional<SolutionMethod> PictureWindow::path_method() const {
  if (!simplex_method(method_) && !integer_method(method_)) return std::nullopt;
  return method_;
}

void PictureWindow::offer_integer_methods() {
  // Backwards, because removing an item shifts those after it. Old integer entries go first, so
  // repeated calls add no duplicates.
  for (int i = method_choice_->count() - 1; i >= 0; --i) {
    if (integer_method(static_cast<SolutionMethod>(method_choice_->itemData(i).toInt())))
      method_choice_->removeItem(i);
  }
  if (model_.integer_count == 0) return;
  for (const SolutionMethodRow& row : kSolutionMethods) {
    if (integer_method(row.method)) method_choice_->addItem(row.name, static_cast<int>(row.method));
  }
}

// Solves the same model again by `method` and rebuilds the pages. The present method, or one that
// is neither simplex nor integer, changes nothing.
void PictureWindow::choose_method(SolutionMethod method) {
  if ((!simplex_method(method) && !integer_method(method)) || method == method_) return;
  // The canvases are deleted by show_picture, so the view and the camera are copied before it and
  // given to the new canvases after it. The model is the same, so the old view still fits the
  // picture.
  const Box view = decision_canvas_ != nullptr ? decision_canvas_->view() : Box();
  const bool keep_view = decision_canvas_ != nullptr;
  const SolidCamera camera = solid_canvas_ != nullptr ? solid_canvas_->camera() : SolidCamera();
  // Deletes the content while the combo box's signal may still be running, which works because the
  // box belongs to the window and not to content_.
  show_picture(compute_first_picture(model_, method));
  if (keep_view && decision_canvas_ != nullptr) decision_canvas_->set_view(view);
  if (solid_canvas_ != nullptr) solid_canvas_->set_camera(camera);
}

// The members are destroyed before the QWidget base deletes its children, so without the explicit
// delete the pages would outlive the scenes they point to.
PictureWindow::~PictureWindow() {
  // The pages, whose views and models read the scenes, go before the scenes.
  if (step_model_ != nullptr) step_model_->show(nullptr);
  if (reduced_model_ != nullptr) reduced_model_->show(nullptr);
  delete content_;
}

// Builds the canvas with its step controls on the left and the tables on the right. Either solid_
// or decision_ must be set.
QWidget* PictureWindow::build_decision_page() {
  auto* splitter = new QSplitter(Qt::Horizontal);
  auto* left = new QWidget;
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);
  if (solid_ != nullptr) {
    solid_canvas_ = new SolidCanvas;
    solid_canvas_->set_solid(solid_.get());
    // The solid canvas also serves as the decision canvas, so repainting, fitting, exporting and
    // printing need no case of their own for three variables.
    decision_canvas_ = solid_canvas_;
  } else {
    decision_canvas_ = new PictureCanvas;
    decision_canvas_->set_scene(decision_.get());
  }
  left_layout->addWidget(decision_canvas_, 1);
  auto* summary = new QLabel(solid_ != nullptr ? solid_->summary() : decision_->summary());
  summary->setWordWrap(true);
  left_layout->addWidget(summary);
  splitter->addWidget(left);

  // The pane: the step's tableau or basis inverse, the reduced costs, the
  // pivot, and the corner points.
  auto* pane = new QWidget;
  auto* pane_layout = new QVBoxLayout(pane);
  pane_layout->setContentsMargins(0, 0, 0, 0);
  // With no steps, for instance when the solve was refused, the slider, the buttons and the step
  // tables are not made and stay null; the pane then has the corner points alone.
  const SimplexPath& path = drawn_path();
  if (!path.steps.empty()) {
    // Next / Previous / the slider step through the bases of the solve.
    auto* controls = new QHBoxLayout;
    previous_button_ = new QPushButton("&Previous");
    next_button_ = new QPushButton("&Next");
    step_slider_ = new QSlider(Qt::Horizontal);
    // The slider's values are indexes into path.steps, so three steps give 0 to 2.
    step_slider_->setRange(0, static_cast<int>(path.steps.size()) - 1);
    step_slider_->setPageStep(1);
    controls->addWidget(previous_button_);
    controls->addWidget(step_slider_, 1);
    controls->addWidget(next_button_);
    left_layout->addLayout(controls);
    step_label_ = new QLabel;
    step_label_->setWordWrap(true);
    left_layout->addWidget(step_label_);
    connect(previous_button_, &QPushButton::clicked, this, &PictureWindow::previous_step);
    connect(next_button_, &QPushButton::clicked, this, &PictureWindow::next_step);
    connect(step_slider_, &QSlider::valueChanged, this, &PictureWindow::show_step);

    pane_layout->addWidget(new QLabel(QString("<b>%1</b>").arg(method_name(path.method))));
    exact_bar_ = new ExactStepBar(model_, path);
    pane_layout->addWidget(exact_bar_);
    // A change between decimals and exact numbers shows the same step again, which fills the
    // tables and the pivot line anew.
    connect(exact_bar_, &ExactStepBar::numbers_changed, this, [this] { show_step(drawn_step()); });
    table_caption_ = new QLabel;
    pane_layout->addWidget(table_caption_);
    step_table_ = new QTableView;
    step_model_ = new StepTableModel(false, step_table_);
    step_table_->setModel(step_model_);
    step_table_->horizontalHeader()->setDefaultSectionSize(kSectionWidth);
    pane_layout->addWidget(step_table_, 3);
    reduced_caption_ = new QLabel("reduced costs");
    pane_layout->addWidget(reduced_caption_);
    reduced_table_ = new QTableView;
    reduced_model_ = new StepTableModel(true, reduced_table_);
    reduced_table_->setModel(reduced_model_);
    reduced_table_->horizontalHeader()->setDefaultSectionSize(kSectionWidth);
    reduced_table_->setMaximumHeight(70);
    pane_layout->addWidget(reduced_table_);
    pivot_label_ = new QLabel;
    pivot_label_->setWordWrap(true);
    pane_layout->addWidget(pivot_label_);
    pane_layout->addWidget(exact_bar_->notes_label());
  }
  pane_layout->addWidget(new QLabel("<b>Corner points</b>"));
  corner_table_ = new QTableView;
  corner_table_->setObjectName("corner_table");
  if (solid_ != nullptr) {
    solid_corner_model_ = new SolidCornerModel(solid_->polytope(), corner_table_);
    corner_table_->setModel(solid_corner_model_);
  } else {
    corner_model_ = new CornerTableModel(decision_->space(), corner_table_);
    corner_table_->setModel(corner_model_);
  }
  corner_table_->verticalHeader()->hide();
  corner_table_->verticalHeader()->setDefaultSectionSize(corner_table_->fontMetrics().height() + 6);
  corner_table_->setSelectionMode(QAbstractItemView::NoSelection);
  corner_table_->resizeColumnsToContents();
  // Room for the bold text of the highlighted row.
  for (int column = 0; column < corner_table_->model()->columnCount(); ++column) {
    corner_table_->setColumnWidth(column, corner_table_->columnWidth(column) + 12);
  }
  pane_layout->addWidget(corner_table_, 2);
  splitter->addWidget(pane);
  // When the window is resized the canvas takes the change in width and the pane keeps its own.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);

  // Waits until here because show_step also highlights a row of the corner table, whose model must
  // exist by then.
  if (!path.steps.empty()) show_step(drawn_step());
  // The pane opens wide enough for every column of the tables, the RHS included, as far as
  // the screen has room beside the canvas.
  const QScreen* shown_on = screen();
  // The larger of 1200 and what the screen leaves beside the canvas: a screen 1920 wide gives
  // 1360, one 1366 wide gives 1200.
  const int room =
      std::max(kWidestPane,
               (shown_on != nullptr ? shown_on->availableGeometry().width() : 0) - kCanvasWidth);
  // The wider of the two tables decides, but not beyond `room`; past that the tables scroll.
  const int pane_width =
      std::min(room, std::max(step_pane_width(), corner_table_->horizontalHeader()->length() +
                                                     corner_table_->frameWidth() * 2 + 24));
  // The present size is part of the maximum, so a rebuild can enlarge the window but does not
  // shrink one the user has made bigger.
  const int window_width = std::max(width(), std::max(kWindowWidth, pane_width + kCanvasWidth));
  resize(window_width, std::max(height(), kWindowHeight));
  splitter->setSizes({window_width - pane_width, pane_width});
  return splitter;
}

// The width at which the step table of every step fits, so that the pane need not change while
// stepping. Zero when there is no step table, which leaves the choice to the corner table.
int PictureWindow::step_pane_width() const {
  if (step_table_ == nullptr) return 0;
  int columns = 0;
  for (const PathStep& step : drawn_path().steps) {
    columns = std::max(columns, static_cast<int>(step.table.column_heads.size()));
  }
  // Each name measured once: the same few names head the rows of every step.
  std::unordered_set<std::string> names;
  for (const PathStep& step : drawn_path().steps) {
    names.insert(step.table.row_heads.begin(), step.table.row_heads.end());
  }
  const QFontMetrics metrics(step_table_->font());
  int heads = 0;
  for (const std::string& head : names) {
    heads = std::max(heads, metrics.horizontalAdvance(QString::fromStdString(head)));
  }
  // Eight columns with a widest row name of 40 pixels come to 8 * 78 + 40 + 24 = 688, to which the
  // frame, a vertical scroll bar and 8 pixels are added.
  return columns * kSectionWidth + heads + 24 + step_table_->frameWidth() * 2 +
         step_table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
}

// The canvas of the tab on top, which fit, export and print act on. It can be null, on an
// objective page whose space was refused, so callers have to test it.
PictureCanvas* PictureWindow::current_canvas() const {
  QWidget* page = tabs_->currentWidget();
  if (page == nullptr) return nullptr;
  if (integer_page_ != nullptr && page == integer_page_) return integer_page_->canvas();
  if (decision_canvas_ != nullptr && page->isAncestorOf(decision_canvas_)) return decision_canvas_;
  return objective_canvas_;
}

// Needs solid_ or decision_ to be set. The reference is into the scene and ends with the next
// show_picture.
const SimplexPath& PictureWindow::drawn_path() const {
  return solid_ != nullptr ? solid_->path() : decision_->path();
}

int PictureWindow::drawn_step() const {
  return solid_ != nullptr ? solid_->step() : decision_->step();
}

// The one place where the step changes: the buttons, the slider and a change of number format all
// end here. The scene gets the step first, then the controls, the texts, the tables, the highlight
// and the canvas follow it.
void PictureWindow::show_step(int step) {
  if ((decision_ == nullptr && solid_ == nullptr) || drawn_path().steps.empty()) return;
  const SimplexPath& path = drawn_path();
  const int last = static_cast<int>(path.steps.size()) - 1;
  // Clamping lets next_step and previous_step pass step + 1 or step - 1 without a check of their
  // own at the ends.
  step = std::max(0, std::min(step, last));
  if (solid_ != nullptr) {
    solid_->set_step(step);
  } else {
    decision_->set_step(step);
  }
  const PathStep& shown = path.steps[step];
  // Without the blocker, setValue would emit valueChanged and call show_step again from within
  // itself.
  const QSignalBlocker block(step_slider_);
  step_slider_->setValue(step);
  previous_button_->setEnabled(step > 0);
  next_button_->setEnabled(step < last);
  // Counted from 0, the starting basis: a path of four steps runs from "0 of 3" to "3 of 3".
  QString text = QString("Basic solution %1 of %2 (%3): %4, objective %5")
                     .arg(step)
                     .arg(last)
                     .arg(phase_name(shown.phase),
                          solid_ != nullptr ? picture_point(solid_->path_point(step))
                                            : picture_point(decision_->path_point(step)),
                          picture_number(shown.objective));
  if (solid_ != nullptr ? !solid_->path_point_feasible(step)
                        : !decision_->path_point_feasible(step)) {
    text += ", outside the feasible region";
  }
  if (shown.degenerate) text += " (degenerate pivot: the basis changes, the point stays)";
  if (step == last)
    text += QString(". The solve ends %1.")
                .arg(path.outcome == SolveOutcome::kStopped ? "at the pass limit"
                                                            : outcome_name(path.outcome));
  step_label_->setText(text);
  // Comes after set_step, because the pane asks for the exact texts of drawn_step().
  fill_step_pane(shown);
  if (solid_ != nullptr) {
    solid_corner_model_->highlight(solid_->path_point(step));
  } else {
    corner_model_->highlight(decision_->path_point(step));
  }
  // The scene does not repaint by itself, so the canvas is told that its step has changed.
  decision_canvas_->update();
}

void PictureWindow::fill_step_pane(const PathStep& step) {
  const StepTable& table = step.table;
  table_caption_->setText(QString::fromStdString(table.caption));
  // Null when there are no exact texts to show, and the models then write the decimals.
  const StepTexts* texts = exact_bar_->texts(drawn_step());
  step_model_->show(&table, texts);
  reduced_model_->show(&table, texts);
  exact_bar_->show_notes(drawn_step());
  // A step without reduced costs hides the strip together with its caption.
  const bool reduced = !table.reduced_costs.empty();
  reduced_caption_->setVisible(reduced);
  reduced_table_->setVisible(reduced);
  QString note = QString::fromStdString(step.pivot_note);
  // The exact wording of the pivot replaces the decimal one when the bar has it.
  if (const QString exact = exact_bar_->pivot_note(drawn_step()); !exact.isEmpty()) {
    note = exact;
  }
  // Three cases: no note means that no pivot follows, a pivot element other than zero announces
  // the next pivot, and a note with a zero element tells of a step that is not a pivot.
  pivot_label_->setText(note.isEmpty()              ? QString("No pivot leaves this basis.")
                        : step.pivot_element != 0.0 ? "Next pivot: " + note + "."
                                                    : "Then " + note + ".");
}

void PictureWindow::next_step() {
  if (decision_ != nullptr || solid_ != nullptr) show_step(drawn_step() + 1);
}

void PictureWindow::previous_step() {
  if (decision_ != nullptr || solid_ != nullptr) show_step(drawn_step() - 1);
}

void PictureWindow::fit_to_view() {
  if (PictureCanvas* canvas = current_canvas()) canvas->fit_to_view();
}

// Writes the current tab's picture in the format named by the suffix, in either case of letters.
// False means no canvas, an unknown suffix or a file that could not be written.
bool PictureWindow::export_picture(const QString& path) const {
  const PictureCanvas* canvas = current_canvas();
  if (canvas == nullptr) return false;
  const QString suffix = QFileInfo(path).suffix().toLower();
  const QSize size = canvas->size().expandedTo(QSize(640, 480));
  if (suffix == "png") {
    // A new QImage holds undefined pixels and is not filled here, so render_picture has to paint
    // the whole area, its ground included.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    canvas->render_picture(painter, QRectF(image.rect()));
    painter.end();
    return image.save(path, "PNG");
  }
  if (suffix == "svg") {
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(size);
    // The view box equals the size, so one unit of the drawing is one pixel of the canvas.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(windowTitle());
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    canvas->render_picture(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // The painter must end before the file is looked at, because the generator finishes its output
    // then.
    painter.end();
    return QFileInfo(path).size() > 0;
  }
  if (suffix == "pdf") {
    QPdfWriter writer(path);
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setTitle(windowTitle());
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    // The writer's page has far more pixels than the canvas, so the picture is scaled to it
    // instead of drawn at its own size in a corner.
    paint_fitted(painter, QRectF(painter.viewport()), *canvas);
    painter.end();
    return QFileInfo(path).size() > 0;
  }
  return false;
}

void PictureWindow::export_dialog() {
  QString filter;
  QString path = QFileDialog::getSaveFileName(
      this, "Export picture", "picture.png",
      "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)", &filter);
  if (path.isEmpty()) return;
  // A name without a suffix gets that of the filter chosen, PNG if it is neither SVG nor PDF. A
  // suffix the user typed is kept, and export_picture refuses one it does not know.
  if (QFileInfo(path).suffix().isEmpty()) {
    path += filter.startsWith("SVG") ? ".svg" : filter.startsWith("PDF") ? ".pdf" : ".png";
  }
  if (!export_picture(path)) {
    QMessageBox::warning(
        this, "Export picture",
        QString("The picture could not be written to %1 (PNG, SVG or PDF).").arg(path));
  }
}

bool PictureWindow::print_picture(QPrinter& printer) const {
  const PictureCanvas* canvas = current_canvas();
  if (canvas == nullptr) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  paint_fitted(painter, QRectF(painter.viewport()), *canvas);
  // The result of end() is passed on, so a failure to finish the job is reported as well as a
  // failure to start it.
  return painter.end();
}

void PictureWindow::print_dialog() {
  // Asked before the dialog opens, so that the user does not choose a printer for a page with
  // nothing to print.
  if (current_canvas() == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!print_picture(printer)) {
    QMessageBox::warning(this, "Print", "The printer could not be started.");
  }
}
