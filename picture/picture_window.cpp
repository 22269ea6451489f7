// The picture window: pages, path controls, step pane, export and print.
#include "picture_window.h"

#include <QAbstractTableModel>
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
#include <QSlider>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "report_writer.h"

namespace {

const QColor kEnteringColumn{255, 244, 180};
const QColor kLeavingRow{200, 238, 200};
const QColor kPivotCell{255, 170, 90};

// The picture drawn over `page`, at the canvas's size scaled to fit, so a
// printed or exported picture looks as the window shows it.
void paint_fitted(QPainter& painter, const QRectF& page, const PictureCanvas& canvas) {
  const QSizeF size = QSizeF(canvas.size()).expandedTo(QSizeF(640, 480));
  const double scale = std::min(page.width() / size.width(), page.height() / size.height());
  painter.save();
  painter.translate(page.topLeft());
  painter.scale(scale, scale);
  canvas.render_picture(painter, QRectF(QPointF(0, 0), size));
  painter.restore();
}

QString number_text(double value) { return QString::number(shown_value(value), 'f', 4); }

}  // namespace

// A step's table for a view, served cell by cell, so that a tableau of any
// size shows at once: the numbers at four decimals, the entering column, the
// leaving row and the pivot element marked.
class StepTableModel : public QAbstractTableModel {
 public:
  // The table shown; with `reduced`, the strip of reduced costs instead.
  explicit StepTableModel(bool reduced, QObject* parent)
      : QAbstractTableModel(parent), reduced_(reduced) {}

  void show(const StepTable* table) {
    beginResetModel();
    table_ = table;
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    if (parent.isValid() || table_ == nullptr) return 0;
    if (reduced_) return table_->reduced_costs.empty() ? 0 : 1;
    return static_cast<int>(table_->cells.size());
  }

  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    if (parent.isValid() || table_ == nullptr) return 0;
    return static_cast<int>(reduced_ ? table_->reduced_costs.size() : table_->column_heads.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (table_ == nullptr || !index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    const bool entering = column == (reduced_ ? table_->entering_reduced : table_->entering_column);
    const bool leaving = !reduced_ && row == table_->leaving_row;
    switch (role) {
      case Qt::DisplayRole: {
        if (reduced_) return number_text(table_->reduced_costs[column]);
        const std::vector<double>& cells = table_->cells[row];
        return column < static_cast<int>(cells.size()) ? number_text(cells[column]) : QString();
      }
      case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
      case Qt::BackgroundRole:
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
  bool reduced_;
  const StepTable* table_ = nullptr;
};

PictureWindow::PictureWindow(const LpModel& model, SolutionMethod method, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setWindowTitle("Graphical Method - " + QString::fromStdString(model.title));
  QStringList notes;
  DecisionSpace space;
  std::string refusal;
  if (build_decision_space(model, space, refusal)) {
    decision_ = std::make_unique<DecisionScene>(std::move(space));
    SimplexPath path;
    if (trace_simplex_path(model, method, path, refusal)) {
      decision_->set_path(path);
    } else {
      notes << QString::fromStdString(refusal);
    }
  } else {
    notes << QString::fromStdString(refusal);
  }
  if (model.objective_count == 2) {
    ObjectiveSpace objective_space;
    if (compute_objective_space(model, objective_space, refusal)) {
      objective_ = std::make_unique<ObjectiveScene>(std::move(objective_space));
    } else {
      notes << QString::fromStdString(refusal);
    }
  } else if (decision_ == nullptr) {
    notes << "The objective space is drawn for models with two objective rows.";
  }
  notes_ = notes.join('\n');

  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  auto* fit = new QPushButton("&Fit to view");
  auto* exporter = new QPushButton("&Export...");
  auto* printer = new QPushButton("P&rint...");
  buttons->addWidget(fit);
  buttons->addWidget(exporter);
  buttons->addWidget(printer);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(fit, &QPushButton::clicked, this, &PictureWindow::fit_to_view);
  connect(exporter, &QPushButton::clicked, this, &PictureWindow::export_dialog);
  connect(printer, &QPushButton::clicked, this, &PictureWindow::print_dialog);

  tabs_ = new QTabWidget;
  layout->addWidget(tabs_, 1);
  if (decision_ != nullptr) tabs_->addTab(build_decision_page(), "Decision space");
  if (objective_ != nullptr) {
    auto* page = new QWidget;
    auto* page_layout = new QVBoxLayout(page);
    objective_canvas_ = new PictureCanvas;
    objective_canvas_->set_scene(objective_.get());
    page_layout->addWidget(objective_canvas_, 1);
    page_layout->addWidget(new QLabel(objective_->summary()));
    tabs_->addTab(page, "Objective space");
  }
  if (!notes_.isEmpty()) {
    auto* note = new QLabel(notes_);
    note->setWordWrap(true);
    layout->addWidget(note);
  }
  resize(1100, 680);
}

PictureWindow::~PictureWindow() {
  // The views outlive the scenes whose tables they show: they let go first.
  if (step_model_ != nullptr) step_model_->show(nullptr);
  if (reduced_model_ != nullptr) reduced_model_->show(nullptr);
}

QWidget* PictureWindow::build_decision_page() {
  auto* splitter = new QSplitter(Qt::Horizontal);
  auto* left = new QWidget;
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);
  decision_canvas_ = new PictureCanvas;
  decision_canvas_->set_scene(decision_.get());
  left_layout->addWidget(decision_canvas_, 1);
  auto* summary = new QLabel(decision_->summary());
  summary->setWordWrap(true);
  left_layout->addWidget(summary);
  splitter->addWidget(left);

  const SimplexPath& path = decision_->path();
  if (path.steps.empty()) return splitter;

  // Next / Previous / the slider step through the bases of the solve.
  auto* controls = new QHBoxLayout;
  previous_button_ = new QPushButton("&Previous");
  next_button_ = new QPushButton("&Next");
  step_slider_ = new QSlider(Qt::Horizontal);
  step_slider_->setRange(0, static_cast<int>(path.steps.size()) - 1);
  step_slider_->setPageStep(1);
  controls->addWidget(previous_button_);
  controls->addWidget(step_slider_, 1);
  controls->addWidget(next_button_);
  left_layout->addLayout(controls);
  step_label_ = new QLabel;
  left_layout->addWidget(step_label_);
  connect(previous_button_, &QPushButton::clicked, this, &PictureWindow::previous_step);
  connect(next_button_, &QPushButton::clicked, this, &PictureWindow::next_step);
  connect(step_slider_, &QSlider::valueChanged, this, &PictureWindow::show_step);

  // The pane: the step's tableau or basis inverse, the reduced costs, the pivot.
  auto* pane = new QWidget;
  auto* pane_layout = new QVBoxLayout(pane);
  pane_layout->setContentsMargins(0, 0, 0, 0);
  pane_layout->addWidget(new QLabel(QString("<b>%1</b>").arg(method_name(path.method))));
  table_caption_ = new QLabel;
  pane_layout->addWidget(table_caption_);
  step_table_ = new QTableView;
  step_model_ = new StepTableModel(false, this);
  step_table_->setModel(step_model_);
  step_table_->horizontalHeader()->setDefaultSectionSize(78);
  pane_layout->addWidget(step_table_, 1);
  reduced_caption_ = new QLabel("reduced costs");
  pane_layout->addWidget(reduced_caption_);
  reduced_table_ = new QTableView;
  reduced_model_ = new StepTableModel(true, this);
  reduced_table_->setModel(reduced_model_);
  reduced_table_->horizontalHeader()->setDefaultSectionSize(78);
  reduced_table_->setMaximumHeight(70);
  pane_layout->addWidget(reduced_table_);
  pivot_label_ = new QLabel;
  pivot_label_->setWordWrap(true);
  pane_layout->addWidget(pivot_label_);
  splitter->addWidget(pane);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);

  show_step(decision_->step());
  return splitter;
}

PictureCanvas* PictureWindow::current_canvas() const {
  QWidget* page = tabs_->currentWidget();
  if (page == nullptr) return nullptr;
  if (decision_canvas_ != nullptr && page->isAncestorOf(decision_canvas_)) return decision_canvas_;
  return objective_canvas_;
}

void PictureWindow::show_step(int step) {
  if (decision_ == nullptr || decision_->path().steps.empty()) return;
  const SimplexPath& path = decision_->path();
  const int last = static_cast<int>(path.steps.size()) - 1;
  step = std::max(0, std::min(step, last));
  decision_->set_step(step);
  const PathStep& shown = path.steps[step];
  const QSignalBlocker block(step_slider_);
  step_slider_->setValue(step);
  previous_button_->setEnabled(step > 0);
  next_button_->setEnabled(step < last);
  QString text = QString("Basic solution %1 of %2 (%3): %4, objective %5")
                     .arg(step)
                     .arg(last)
                     .arg(phase_name(shown.phase), picture_point(decision_->path_point(step)),
                          picture_number(shown.objective));
  if (!decision_->path_point_feasible(step)) text += ", outside the feasible region";
  if (step == last)
    text += QString(". The solve ends %1.")
                .arg(path.outcome == SolveOutcome::kStopped ? "at the pass limit"
                                                            : outcome_name(path.outcome));
  step_label_->setText(text);
  fill_step_pane(shown);
  decision_canvas_->update();
}

void PictureWindow::fill_step_pane(const PathStep& step) {
  const StepTable& table = step.table;
  table_caption_->setText(QString::fromStdString(table.caption));
  step_model_->show(&table);
  reduced_model_->show(&table);
  const bool reduced = !table.reduced_costs.empty();
  reduced_caption_->setVisible(reduced);
  reduced_table_->setVisible(reduced);
  const QString note = QString::fromStdString(step.pivot_note);
  pivot_label_->setText(note.isEmpty()              ? QString("No pivot leaves this basis.")
                        : step.pivot_element != 0.0 ? "Next pivot: " + note + "."
                                                    : "Then " + note + ".");
}

void PictureWindow::next_step() {
  if (decision_ != nullptr) show_step(decision_->step() + 1);
}

void PictureWindow::previous_step() {
  if (decision_ != nullptr) show_step(decision_->step() - 1);
}

void PictureWindow::fit_to_view() {
  if (PictureCanvas* canvas = current_canvas()) canvas->fit_to_view();
}

bool PictureWindow::export_picture(const QString& path) const {
  const PictureCanvas* canvas = current_canvas();
  if (canvas == nullptr) return false;
  const QString suffix = QFileInfo(path).suffix().toLower();
  const QSize size = canvas->size().expandedTo(QSize(640, 480));
  if (suffix == "png") {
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
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(windowTitle());
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    canvas->render_picture(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return QFileInfo(path).size() > 0;
  }
  if (suffix == "pdf") {
    QPdfWriter writer(path);
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setTitle(windowTitle());
    QPainter painter;
    if (!painter.begin(&writer)) return false;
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
  if (QFileInfo(path).suffix().isEmpty()) {
    path += filter.startsWith("SVG") ? ".svg" : filter.startsWith("PDF") ? ".pdf" : ".png";
  }
  if (!export_picture(path)) {
    QMessageBox::warning(
        this, "Export picture",
        QString("The picture could not be written to %1 (PNG, SVG or PDF).").arg(path));
  }
}

void PictureWindow::print_dialog() {
  const PictureCanvas* canvas = current_canvas();
  if (canvas == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter painter;
  if (!painter.begin(&printer)) {
    QMessageBox::warning(this, "Print", "The printer could not be started.");
    return;
  }
  paint_fitted(painter, QRectF(painter.viewport()), *canvas);
}
